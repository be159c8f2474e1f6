// The three layouts: what each level is made of, where the hero starts, how runs are built.
#include "Levels.h"

#include "GameFixture.h"
#include "GameStart.h"
#include "ObjectListIterator.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

using vl::Vector;
using vl::WorldManager;

class LevelsTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
    }

    // Counts the objects by type, each new type starting from zero. Comparing the whole map makes
    // a type that should not be there fail the test just like a wrong count.
    static std::map<std::string, int> census()
    {
        std::map<std::string, int> counts;
        const vl::ObjectList all = WorldManager::getInstance().getAllObjects(true);
        vl::ObjectListIterator it(&all);
        for (it.first(); !it.isDone(); it.next())
        {
            counts[it.currentObject()->getType()]++;
        }
        return counts;
    }

    static int shootThroughWalls()
    {
        int count = 0;
        const vl::ObjectList walls = WorldManager::getInstance().objectsOfType("Wall");
        vl::ObjectListIterator it(&walls);
        for (it.first(); !it.isDone(); it.next())
        {
            // The comparison adds 1 for a match and 0 otherwise.
            count += static_cast<Wall*>(it.currentObject())->getWallType() == WALL_SHOOT_THROUGH;
        }
        return count;
    }

    // Returns null if no object has the type, so use the result directly only where the level is
    // known to hold one.
    static vl::Object* first(const std::string& type)
    {
        const vl::ObjectList list = WorldManager::getInstance().objectsOfType(type);
        vl::ObjectListIterator it(&list);
        return it.isDone() ? nullptr : it.currentObject();
    }
};

TEST_F(LevelsTest, EachLevelHasItsPieces)
{
    using Census = std::map<std::string, int>;
    const struct
    {
        int level;
        Census expected;
        // These walls are also part of the "Wall" count: in level 1, 219 of the 683 let shots
        // through.
        int shoot_through;
        Vector hero_at;
    } cases[] = {
        {LEVEL_1,
         {{"Wall", 683},
          {"Door", 4},
          {"Switch", 4},
          {"Ball", 2},
          {"Turret", 1},
          {"Flag", 1},
          {"Hero", 1},
          {"Reticle", 1},
          {"GameStart", 1}},
         219,
         {15, 3}},
        {LEVEL_2,
         {{"Wall", 335},
          {"Door", 1},
          {"Switch", 1},
          {"Ball", 1},
          {"Turret", 2},
          {"Flag", 1},
          {"Hero", 1},
          {"Reticle", 1},
          {"GameStart", 1}},
         77,
         {20, 6}},
        {LEVEL_3,
         {{"Wall", 371},
          {"Door", 1},
          {"Switch", 1},
          {"Ball", 1},
          {"Turret", 2},
          {"Flag", 1},
          {"Hero", 1},
          {"Reticle", 1},
          {"GameStart", 1}},
         38,
         {5, 3}},
    };
    // One GameStart loads all three levels in turn in the same world. It must outlive each change,
    // and anything left over from the level before would show up in the next census.
    auto* p_game_start = new GameStart();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        p_game_start->loadLevel(c.level);
        frame(); // the previous level's pieces go
        EXPECT_EQ(census(), c.expected);
        EXPECT_EQ(shootThroughWalls(), c.shoot_through);
        // Levels 1 and 3 place the hero themselves; level 2's (20, 6) equals the position a new
        // hero takes.
        EXPECT_EQ(first("Hero")->getPosition(), c.hero_at);
    }
}

TEST_F(LevelsTest, TheBorderHasNoPostsAndRunsEndInPosts)
{
    buildBorder();
    const vl::ObjectList walls = WorldManager::getInstance().objectsOfType("Wall");
    // The total is 160 + 48: two rows of 80 cells and two columns of 24.
    ASSERT_EQ(walls.getCount(), 208);
    std::map<int, int> orientations;
    vl::ObjectListIterator it(&walls);
    for (it.first(); !it.isDone(); it.next())
    {
        orientations[static_cast<Wall*>(it.currentObject())->getOrientation()]++;
    }
    // The whole map is compared, so even a single post would add a third key and fail.
    EXPECT_EQ(orientations, (std::map<int, int>{{WALL_HORIZONTAL, 160}, {WALL_VERTICAL, 48}}));

    // Level 3's first run after the border: row y = 5 from x = 10 to 69.
    buildLevel3();
    // A new list is needed, because the one above was filled before the level's walls were built.
    const vl::ObjectList all = WorldManager::getInstance().objectsOfType("Wall");
    // Keyed by column, so walls sharing a cell count once and the last one listed gives the
    // orientation.
    std::map<float, int> row5;
    for (it = vl::ObjectListIterator(&all), it.first(); !it.isDone(); it.next())
    {
        const auto* p_wall = static_cast<Wall*>(it.currentObject());
        const Vector at = p_wall->getPosition();
        if (at.getY() == 5 && at.getX() >= 10 && at.getX() <= 69)
        {
            row5[at.getX()] = p_wall->getOrientation();
        }
    }
    // Columns 10 to 69 make 69 - 10 + 1 = 60 entries, so the run has no gap. The size is checked
    // before the lookups below, as the [] operator would add an entry for a missing column.
    EXPECT_EQ(row5.size(), 60u);
    EXPECT_EQ(row5[10], WALL_POST);
    // Columns 11 and 68 are the neighbours of the two ends, which shows that each post is just one
    // cell long.
    EXPECT_EQ(row5[11], WALL_HORIZONTAL);
    EXPECT_EQ(row5[68], WALL_HORIZONTAL);
    EXPECT_EQ(row5[69], WALL_POST);
}

} // namespace
