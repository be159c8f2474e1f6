// The title screen and the level flow: keys, level loads, clearing the world, the end screen.
#include "GameStart.h"

#include "GameFixture.h"
#include "GameManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace
{

using vl::WorldManager;

// Drives the object that holds both the title screen and the level flow, by sending it keys or
// calling loadLevel(), and reads the result from its getters, the world's object counts and the
// log. Each load logs one clearing line, so counting those lines counts the loads. Clearing only
// marks objects; they leave in the next world update, which is why the tests run a frame between a
// load and a count of what remains. Two tests need another configuration and restart the engine
// for it.
class GameStartTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        p_game_start = new GameStart();
    }

    // Objects of every type a level load clears, and one of a type it leaves alone.
    static void fillWorld()
    {
        // Nine types that a load clears, and "Stranger", which it does not know. They are plain
        // objects with only the type set, as clearing goes by the type name.
        for (const char* type : {"Hero", "Ball", "Bullet", "Switch", "Door", "Flag", "Reticle",
                                 "Turret", "Wall", "Stranger"})
        {
            (new vl::Object())->setType(type);
        }
    }

    GameStart* p_game_start = nullptr;
};

TEST_F(GameStartTest, KeysOnTheTitleScreen)
{
    // Only a press counts, not a hold or a release. Backspace also marks the game as started, but
    // the object stays visible because it shows the end screen itself, with another sprite.
    const struct
    {
        vl::Key key;
        vl::KeyboardAction action;
        bool started;
        int level;
        bool visible;
        const char* sprite;
    } cases[] = {
        {vl::SPACE, vl::KEY_PRESSED, true, LEVEL_1, false, "title"},
        {vl::R, vl::KEY_PRESSED, true, LEVEL_1, false, "title"},
        {vl::BACKSPACE, vl::KEY_PRESSED, true, END_SCREEN, true, "gameover"},
        {vl::ENTER, vl::KEY_PRESSED, false, LEVEL_1, true, "title"},
        {vl::SPACE, vl::KEY_RELEASED, false, LEVEL_1, true, "title"},
        {vl::SPACE, vl::KEY_HELD, false, LEVEL_1, true, "title"},
    };
    // The title from SetUp() would answer the same keys. It leaves in the first case's frame(), as
    // each case's own title does.
    WorldManager::getInstance().markForDelete(p_game_start);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " action " << c.action);
        GameStart* p_title = new GameStart();
        sendKey(c.key, c.action);
        EXPECT_EQ(p_title->isStarted(), c.started);
        EXPECT_EQ(p_title->getLevel(), c.level);
        EXPECT_EQ(p_title->isVisible(), c.visible);
        EXPECT_EQ(spriteOf(p_title), c.sprite);
        WorldManager::getInstance().markForDelete(p_title);
        frame();
    }
}

TEST_F(GameStartTest, SpaceStartsLevelOneOnceAndRRestartsIt)
{
    sendKey(vl::SPACE);
    ASSERT_EQ(logCount("Clearing All entities"), 1);
    frame(3);
    sendKey(vl::SPACE); // the hero's key from now on
    // Still one load: once the game has started, Space no longer begins a level.
    EXPECT_EQ(logCount("Clearing All entities"), 1);
    sendKey(vl::R);
    EXPECT_EQ(logCount("Clearing All entities"), 2);
    EXPECT_EQ(p_game_start->getLevel(), LEVEL_1);
    EXPECT_TRUE(p_game_start->isStarted());
}

TEST_F(GameStartTest, EveryLoadClearsAndTheLaterLevelsAreLogged)
{
    const struct
    {
        int level;
        const char* line; // "" for none
    } cases[] = {{LEVEL_1, ""}, {LEVEL_2, "Level 2"}, {LEVEL_3, "Level 3"}, {END_SCREEN, ""}};
    int loads = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Lines of earlier levels stay in the log, so the check below compares with the count
        // before this load.
        const int level_lines = logCount("Level ");
        p_game_start->loadLevel(c.level);
        loads++;
        EXPECT_EQ(logCount("Clearing All entities"), loads);
        EXPECT_EQ(logCount("Level "), level_lines + (*c.line != '\0' ? 1 : 0));
        if (*c.line != '\0')
        {
            // Right after the clearing, before the level's own pieces write anything.
            const std::vector<std::string> messages = logMessages();
            const auto clearing =
                std::find(messages.rbegin(), messages.rend(), std::string("Clearing All entities"));
            // The search runs from the newest message back, so clearing - 1 is the message written
            // just after the clearing. If the clearing were the newest, that would step outside
            // the list, hence the assertion first.
            ASSERT_NE(clearing, messages.rbegin());
            EXPECT_EQ(*(clearing - 1), c.line);
        }
        frame();
    }
}

TEST_F(GameStartTest, ClearingMarksEveryLevelPieceButLeavesThemUntilTheUpdate)
{
    fillWorld();
    const int before = WorldManager::getInstance().getAllObjects().getCount();
    clearAllEntities();
    EXPECT_TRUE(logHas("Clearing All entities"));
    // The count has not changed yet: the pieces are marked, not gone.
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(), before);
    frame();
    const vl::ObjectList left = WorldManager::getInstance().getAllObjects();
    ASSERT_EQ(left.getCount(), 2);
    EXPECT_EQ(countOf("GameStart"), 1);
    EXPECT_EQ(countOf("Stranger"), 1);
}

TEST_F(GameStartTest, LevelNumberTwoLeavesAnEmptyWorldAndRKeepsItSo)
{
    fillWorld();
    // The plain number 2 is not the constant LEVEL_2: that one logs its name, while this load logs
    // no level line and makes no pieces.
    p_game_start->loadLevel(2);
    frame();
    EXPECT_FALSE(p_game_start->isVisible());
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(), 2); // with the stranger
    sendKey(vl::R);
    // Had the restart made any pieces, they would be in the count below.
    frame();
    EXPECT_EQ(p_game_start->getLevel(), 2);
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(), 2);
    EXPECT_EQ(logCount("Level "), 0);
}

TEST_F(GameStartTest, EndScreenPlaysWooshAndRRestartsItsCountdown)
{
    p_game_start->loadLevel(END_SCREEN);
    EXPECT_EQ(p_game_start->getEndCountdown(), 120);
    EXPECT_EQ(vl::ResourceManager::getInstance().getSound("woosh")->getStatus(),
              sf::SoundSource::Playing);
    frame(50);
    // One off per step: 120 - 50 = 70.
    EXPECT_EQ(p_game_start->getEndCountdown(), 70);
    sendKey(vl::R);
    EXPECT_EQ(p_game_start->getLevel(), END_SCREEN);
    EXPECT_TRUE(p_game_start->isVisible());
    // R loads the current screen again, and loading the end screen sets the countdown back to its
    // full length.
    EXPECT_EQ(p_game_start->getEndCountdown(), 120);
    EXPECT_FALSE(vl::GameManager::getInstance().getGameOver());
}

TEST_F(GameStartTest, EscapeEndsTheGameFromEveryScreen)
{
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    for (int level : {0, LEVEL_1, LEVEL_2, LEVEL_3, END_SCREEN})
    {
        SCOPED_TRACE(level);
        if (level != 0) // 0: the title
        {
            p_game_start->loadLevel(level);
            frame();
        }
        // The Escape of the previous round left the game over, which would spoil the check before
        // the press.
        game_manager.setGameOver(false);
        sendKey(vl::ESCAPE, vl::KEY_HELD);
        sendKey(vl::ESCAPE, vl::KEY_RELEASED);
        // Holding or releasing the key does nothing, so an Escape still down from elsewhere cannot
        // end the game.
        EXPECT_FALSE(game_manager.getGameOver());
        sendKey(vl::ESCAPE);
        EXPECT_TRUE(game_manager.getGameOver());
    }
}

// What the end screen says, in the capture grid: winning and giving up are told apart.
TEST_F(GameStartTest, TheEndScreenSaysHowTheGameEnded)
{
    const char* const won = "every door opened, every flag reached";
    const struct
    {
        int from; // 0: the title
        vl::Key key;
        const char* verdict;
    } cases[] = {
        {LEVEL_3, vl::UNDEFINED_KEY, won}, // its flag
        {0, vl::BACKSPACE, "you gave up before the first level"},
        {LEVEL_1, vl::BACKSPACE, "you gave up on level 1 of 3"},
        {LEVEL_2, vl::BACKSPACE, "you gave up on level 2 of 3"},
        {LEVEL_3, vl::BACKSPACE, "you gave up on level 3 of 3"},
    };
    // SetUp() started the engine without the screen capture, and the configuration has to be in
    // place before a start, so the engine is restarted.
    vl::GameManager::getInstance().shutDown();
    startGame("screen_capture:true,\n");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.verdict);
        GameStart* p_game = new GameStart();
        if (c.from != 0)
        {
            p_game->loadLevel(c.from);
        }
        if (c.key == vl::UNDEFINED_KEY)
        {
            p_game->reachFlag();
        }
        else
        {
            sendKey(c.key);
        }
        // Removes the pieces the load marked, so they are not drawn with the end screen.
        frame();
        EXPECT_EQ(p_game->getVerdict(), c.verdict);
        // The verdict is drawn in row 12; at() throws if the capture has fewer rows.
        std::string row = screen().at(12);
        // Cuts the trailing blanks; the next line skips the leading ones, leaving just the text
        // that was centred in the row.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row.substr(row.find_first_not_of(' ')), c.verdict);
        // Shown again, it says the same.
        sendKey(vl::BACKSPACE);
        // A second Backspace, now on the end screen, must not replace the verdict: after giving up
        // on level 1 it still names level 1.
        EXPECT_EQ(p_game->getVerdict(), c.verdict);
        vl::WorldManager::getInstance().markForDelete(p_game);
        frame();
    }
}

// Through the real loop with recorded input: Space at frame 3, Backspace at frame 10; the game
// ends by itself during the 120th step after the end screen appeared.
TEST_F(GameStartTest, BackspaceLeadsToTheEndScreenAndTheGameEnds120StepsLater)
{
    vl::GameManager::getInstance().shutDown();
    std::ofstream(path("keys.txt")) << "frame 3 key pressed SPACE\n"
                                       "frame 10 key pressed BACKSPACE\n";
    startGame("frame_time:0,\ninput_replay:" + path("keys.txt") + ",\n");
    // A new object for the restarted engine; the one from SetUp() belonged to the run that was
    // shut down.
    p_game_start = new GameStart();
    vl::GameManager::getInstance().run();
    // run() returns only when the game is over. The Backspace comes at 10 and the countdown is
    // 120, so this total of 131 moves if either changes.
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 10 + 121);
    EXPECT_EQ(p_game_start->getLevel(), END_SCREEN);
    // One clearing for level 1 and one for the end screen; the countdown running out loads nothing
    // more.
    EXPECT_EQ(logCount("Clearing All entities"), 2);
}

} // namespace
