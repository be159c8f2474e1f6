// Doors and switches: pressing, holding, releasing, closing, the doorway, stopped time, sound.
#include "Switch.h"

#include "Door.h"
#include "EventStart.h"
#include "EventStop.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{

using vl::Vector;

const Vector DOOR_AT(50, 10);
const Vector SWITCH_AT(10, 10); // left of x = 32, where the switch's jitter moves it
// A parking cell away from both the switch and the doorway: an object put here presses nothing and
// keeps no door open.
const Vector AWAY(20, 20);

class SwitchTest : public vltest::GameFixture
{
protected:
    // Every test starts with a shut door, an unpressed switch and the hero parked at AWAY, so the
    // first contact is the one the test makes itself.
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        // Built as the levels build them: the door first.
        p_door = new Door(DOOR_AT);
        p_switch = new Switch(p_door);
        p_switch->setPosition(SWITCH_AT);
        p_hero = walker("Hero", AWAY);
    }

    // A stand-in of the hero's or a ball's size and solidness.
    static vl::Object* walker(const std::string& type, Vector where)
    {
        // Only the type string differs between one walker and the next. Sprite and size are the
        // same, so when a Hero opens the door and a Bullet does not, the type must be the reason.
        vl::Object* p_o = new vl::Object();
        p_o->setType(type);
        p_o->setSprite("heroR");
        p_o->setPosition(where);
        return p_o;
    }

    // Open means passable and drawn open at once. The negation is weaker, as it holds when either
    // one changes, so tests that need a shut door also check for HARD.
    bool doorOpen() const
    {
        return p_door->getSolidness() == vl::SOFT && spriteOf(p_door) == "door1";
    }

    // Frames until the condition holds, at most limit (limit + 1 when it never does).
    template <typename Condition> int framesUntil(Condition condition, int limit = 200)
    {
        // The frame runs before the condition is tested, so the result is the number of frames
        // run. A condition that holds already still costs one frame and gives 1, not 0.
        for (int n = 1; n <= limit; n++)
        {
            frame();
            if (condition())
            {
                return n;
            }
        }
        return limit + 1;
    }

    // One frame standing on the switch, then away from it.
    void tapSwitch()
    {
        p_hero->setPosition(SWITCH_AT);
        frame();
        // Moving away after the frame makes this the last contact: the countdown stands at 30 on
        // return, and the caller's next frame is the first without a presser.
        p_hero->setPosition(AWAY);
    }

    vl::Sound& switchSound() const
    {
        // The dereference needs a sound loaded under this label, which is why it is called only
        // after startGame().
        return *vl::ResourceManager::getInstance().getSound("switch");
    }

    Door* p_door = nullptr;
    Switch* p_switch = nullptr;
    vl::Object* p_hero = nullptr;
};

TEST_F(SwitchTest, AHeroOrABallOnTheSwitchOpensTheDoorAndHoldsItOpen)
{
    for (const char* type : {"Hero", "Ball"})
    {
        SCOPED_TRACE(type);
        vl::Object* p_presser = walker(type, SWITCH_AT);
        frame();
        EXPECT_TRUE(doorOpen());
        EXPECT_EQ(p_door->getAltitude(), 0);
        EXPECT_EQ(spriteOf(p_switch), "switch1");
        // More than three times the 30 steps a switch stays pressed after contact, so an open door
        // here shows that standing on it keeps renewing the countdown.
        frame(100);
        EXPECT_TRUE(doorOpen());
        EXPECT_EQ(p_switch->getCountdown(), 30);
        p_presser->setPosition(AWAY);
        // Release takes 30 steps and the door 3 more, so 40 frames cover the 33 needed and the
        // second type starts from a shut door.
        frame(40);
        EXPECT_FALSE(doorOpen());
    }
}

TEST_F(SwitchTest, OtherObjectsDoNotPressIt)
{
    walker("Bullet", SWITCH_AT);
    frame(5);
    EXPECT_EQ(p_door->getSolidness(), vl::HARD);
    EXPECT_EQ(spriteOf(p_door), "door0");
    EXPECT_EQ(spriteOf(p_switch), "switch0");
}

TEST_F(SwitchTest, ReleasesThirtyStepsAfterTheLastContactAndTheDoorShutsThreeLater)
{
    tapSwitch();
    ASSERT_TRUE(doorOpen());
    EXPECT_EQ(framesUntil([this] { return spriteOf(p_switch) == "switch0"; }), 30);
    EXPECT_EQ(p_switch->getCountdown(), 0);
    // The door's own count starts in the step that releases the switch. It is still open at 3 and
    // shuts when the count reaches 0, 33 steps after the last contact.
    EXPECT_EQ(p_door->getCloseCountdown(), 3);
    EXPECT_TRUE(doorOpen());
    EXPECT_EQ(framesUntil([this] { return !doorOpen(); }), 3);
    EXPECT_EQ(p_door->getSolidness(), vl::HARD);
    EXPECT_EQ(p_door->getCloseCountdown(), 0);
}

TEST_F(SwitchTest, TheHeroOrABallInTheDoorwayKeepsAClosingDoorOpen)
{
    const struct
    {
        const char* type;
        bool holds;
    } cases[] = {{"Hero", true}, {"Ball", true}, {"Bullet", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        tapSwitch();
        // The visitor enters while the door is still open from the tap.
        vl::Object* p_visitor = walker(c.type, DOOR_AT);
        // The 30 steps release the switch and 20 more go well past the door's 3, so an empty
        // doorway would be shut by now.
        frame(30 + 20);
        EXPECT_EQ(doorOpen(), c.holds);
        p_visitor->setPosition(AWAY);
        // The Bullet's door has shut already, and framesUntil would return 1 for it. For the
        // others the full 3 steps run from the moment the doorway is empty, however long it was
        // blocked.
        if (c.holds)
        {
            EXPECT_EQ(framesUntil([this] { return !doorOpen(); }), 3);
        }
        vl::WorldManager::getInstance().markForDelete(p_visitor);
        frame();
    }
}

TEST_F(SwitchTest, StoppedTimePausesTheCountdownUntilTimeResumes)
{
    tapSwitch();
    frame(10);
    ASSERT_EQ(p_switch->getCountdown(), 20);

    const EventStop stop;
    // The event goes straight to the world and the hero here is a plain object without a timer, so
    // time stays stopped until the test sends EventStart.
    vl::WorldManager::getInstance().onEvent(&stop);
    EXPECT_TRUE(p_switch->isFrozen());
    // Ten times the 20 steps left, so a countdown that still ran would have released the switch
    // and shut the door.
    frame(200);
    EXPECT_EQ(p_switch->getCountdown(), 20);
    EXPECT_TRUE(doorOpen());

    const EventStart start;
    vl::WorldManager::getInstance().onEvent(&start);
    EXPECT_FALSE(p_switch->isFrozen());
    // The count goes on from 20 and does not start again at 30.
    EXPECT_EQ(framesUntil([this] { return spriteOf(p_switch) == "switch0"; }), 20);
    EXPECT_EQ(framesUntil([this] { return !doorOpen(); }), 3);

    const std::vector<std::string> expected = {"Event_TS_Stop", "Switch Stopped", "Event_TS_Start",
                                               "Switch Starts To Move..."};
    std::vector<std::string> lines;
    for (const std::string& message : logMessages())
    {
        // Keeps the time events and the switch's own messages in log order. Comparing the whole
        // list also shows that each was logged once.
        if (message.rfind("Event_TS_", 0) == 0 || message.rfind("Switch ", 0) == 0)
        {
            lines.push_back(message);
        }
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(SwitchTest, OnlyAPressMoreThanTwoStepsAfterTheLastOneIsHeard)
{
    tapSwitch();
    EXPECT_EQ(switchSound().getStatus(), sf::SoundSource::Playing);
    const struct
    {
        int frames_between; // from the last contact to the next one
        bool heard;
    } cases[] = {{1, false}, {2, false}, {3, true}, {30, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frames_between);
        // Silenced first, so a playing sound can only come from the tap below.
        switchSound().stop();
        // The tap brings the contact frame itself, hence one less: for 3, two frames pass without
        // contact and the third presses. Each case counts from the tap of the case before it.
        frame(c.frames_between - 1);
        tapSwitch();
        EXPECT_EQ(switchSound().getStatus() == sf::SoundSource::Playing, c.heard);
    }
}

TEST_F(SwitchTest, TwoSwitchesOnOneCellOpenBothDoors)
{
    // Both switches share the cell, so a single contact has to reach each of them and not stop at
    // the first.
    Door* p_second_door = new Door(Vector(60, 10));
    (new Switch(p_second_door))->setPosition(SWITCH_AT);
    tapSwitch();
    EXPECT_TRUE(doorOpen());
    EXPECT_EQ(p_second_door->getSolidness(), vl::SOFT);
}

// The jitter of a switch no longer moves it right of x = 32: there it feels only what moves
// onto it, and lets go of a hero standing still.
TEST_F(SwitchTest, AStillHeroKeepsOnlyASwitchLeftOfXThirtyTwoPressed)
{
    const struct
    {
        float x;
        // Whether the switch is still pressed after 40 frames with a motionless hero, which is
        // longer than its 30-step release.
        bool pressed_after_40;
    } cases[] = {{31.0f, true}, {33.0f, false}, {76.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        const Vector at(c.x, 15);
        Switch* p_plate = new Switch(new Door(Vector(c.x, 5)));
        p_plate->setPosition(at);
        // Moved rather than placed, because right of x = 32 only an object moving onto the switch
        // is felt. The first press must work on both sides for the later difference to mean
        // anything.
        vl::WorldManager::getInstance().moveObject(p_hero, at);
        frame();
        EXPECT_EQ(spriteOf(p_plate), "switch1");
        frame(40);
        EXPECT_EQ(spriteOf(p_plate), c.pressed_after_40 ? "switch1" : "switch0");
        p_hero->setPosition(AWAY);
        vl::WorldManager::getInstance().markForDelete(p_plate);
        frame();
    }
}

} // namespace
