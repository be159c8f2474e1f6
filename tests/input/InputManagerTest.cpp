// The input manager's start-up rules and key events, without a window.
#include "InputManager.h"

#include "Config.h"
#include "EngineFixture.h"
#include "LogManager.h"

#include <gtest/gtest.h>

namespace
{

// Checks when the input manager agrees to start and what a keyboard event built from an SFML code
// carries. The managers are singletons, so each step sees what the earlier ones set up:
// configuration and log first, then start-up, then the logged text. One test starts the managers
// by hand, the others go through startEngine().
class InputManagerTest : public vltest::EngineFixture
{
};

TEST_F(InputManagerTest, NeedsTheDisplayUnlessHeadless)
{
    writeConfig("headless:false,\n");
    vl::Config::getInstance().loadConfig("");
    // Only the log manager is started, so the display manager is still down when input start-up
    // asks for it.
    ASSERT_EQ(vl::LogManager::getInstance().startUp(), 0);
    EXPECT_EQ(vl::InputManager::getInstance().startUp(), -1);
    EXPECT_FALSE(vl::InputManager::getInstance().isStarted());
    EXPECT_TRUE(logHas("InputManager::startUp(): Error starting InputManager. DisplayManager must "
                       "be started first."));
    vl::LogManager::getInstance().shutDown();
}

TEST_F(InputManagerTest, StartsHeadlessWithoutAWindowButOnlyOnce)
{
    vl::LogManager::getInstance().setLogLevel(1);
    ASSERT_EQ(startEngine(), 0);
    EXPECT_TRUE(logHas("InputManager::startUp(): not doing input since in headless mode."));
    EXPECT_EQ(vl::InputManager::getInstance().startUp(), -1);
    EXPECT_TRUE(logHas("InputManager::startup(): Warning! InputManager already started."));
    EXPECT_TRUE(vl::InputManager::getInstance().isStarted());
}

TEST_F(InputManagerTest, KeyEventsCarryTheConvertedKeyAndLogItAtLevel15)
{
    vl::LogManager::getInstance().setLogLevel(15);
    ASSERT_EQ(startEngine(), 0);
    const vl::EventKeyboard unknown = vl::InputManager::getInstance().toEventKeyboard(-1);
    EXPECT_EQ(unknown.getKey(), 96);
    EXPECT_EQ(unknown.getKeyboardAction(), vl::UNDEFINED_KEYBOARD_ACTION);
    EXPECT_TRUE(logHas("InputManager::toEventKeyboard(): Keyboard event '`' (-1)"));

    EXPECT_EQ(vl::InputManager::getInstance().toEventKeyboard(3).getKey(), vl::D); // SFML's D
    // D is engine key 39, which is also the character code of the apostrophe, so the log shows
    // that character and not the letter.
    EXPECT_TRUE(logHas("InputManager::toEventKeyboard(): Keyboard event '\'' (3)"));
}

} // namespace
