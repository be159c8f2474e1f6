/// A running engine whose world is drawn from text rows: '#' is a hard wall, anything else free.
#ifndef VL_TEST_PATH_WORLD_H
#define VL_TEST_PATH_WORLD_H

#include "EngineFixture.h"
#include "Object.h"
#include "Path.h"
#include "WorldManager.h"

#include <string>
#include <utility>
#include <vector>

namespace vltest
{

class PathWorld : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        writeConfig("headless:true,\nframe_time:5,\n");
        ASSERT_EQ(startEngine(), 0);
    }

    /// Empties the world, sizes its boundary to the rows and puts a hard object on every '#'.
    void buildWorld(const std::vector<std::string>& rows) const
    {
        vl::WorldManager& world = vl::WorldManager::getInstance();
        world.shutDown();
        ASSERT_EQ(world.startUp(), 0);
        const float width = rows.empty() ? 0.0f : static_cast<float>(rows[0].size());
        world.setBoundary(vl::Box(vl::Vector(), width, static_cast<float>(rows.size())));
        for (std::size_t y = 0; y < rows.size(); y++)
        {
            for (std::size_t x = 0; x < rows[y].size(); x++)
            {
                if (rows[y][x] == '#')
                {
                    placeObject(static_cast<int>(x), static_cast<int>(y));
                }
            }
        }
    }

    /// A new object on the cell; hard, as objects are by default.
    static vl::Object* placeObject(int x, int y)
    {
        vl::Object* p_o = new vl::Object;
        p_o->setPosition(vl::Vector(static_cast<float>(x), static_cast<float>(y)));
        return p_o;
    }

    /// The path's points as whole cells.
    static std::vector<std::pair<int, int>> cellsOf(const vl::Path& path)
    {
        std::vector<std::pair<int, int>> cells;
        for (const vl::Vector& point : path.getPoints())
        {
            cells.emplace_back(static_cast<int>(point.getX()), static_cast<int>(point.getY()));
        }
        return cells;
    }
};

} // namespace vltest

#endif
