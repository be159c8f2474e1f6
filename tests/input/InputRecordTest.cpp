// Recorded input lines: the text written for each event and what reading accepts.
#include "InputRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using vl::InputRecord;

// Turns events into text lines and back, and checks that nothing is lost or half changed on the
// way. Two helpers build the keyboard and mouse events; the tests wrap them in a record with a
// frame number, write it with toLine() and read it with parse(). A null result from parse() means
// the line was accepted, anything else that it was refused, so success is tested against nullptr
// throughout.
vl::EventKeyboard keyEvent(vl::KeyboardAction action, int key)
{
    vl::EventKeyboard event;
    event.setKeyboardAction(action);
    event.setKey(static_cast<vl::Key>(key));
    return event;
}

vl::EventMouse mouseEvent(vl::MouseAction action, vl::MouseButton button, float x, float y)
{
    vl::EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(vl::Vector(x, y));
    return event;
}

TEST(InputRecordTest, WritesOneReadableLinePerEvent)
{
    EXPECT_EQ(InputRecord(12, keyEvent(vl::KEY_PRESSED, vl::D)).toLine(), "frame 12 key pressed D");
    EXPECT_EQ(InputRecord(0, keyEvent(vl::KEY_HELD, vl::LEFT_ARROW)).toLine(),
              "frame 0 key held LEFT_ARROW");
    // Key 153 has no name (it is SFML code 56 plus 97), so the line carries the number instead.
    EXPECT_EQ(InputRecord(3, keyEvent(vl::KEY_RELEASED, 153)).toLine(), "frame 3 key released 153");
    // A move has no button, so the position follows the action directly; clicked and held lines
    // put the button name in between.
    EXPECT_EQ(InputRecord(4, mouseEvent(vl::MOVED, vl::UNDEFINED_MOUSE_BUTTON, 5, 2)).toLine(),
              "frame 4 mouse moved 5 2");
    EXPECT_EQ(InputRecord(4, mouseEvent(vl::CLICKED, vl::LEFT, 7.5f, 0.25f)).toLine(),
              "frame 4 mouse clicked LEFT 7.5 0.25");
    EXPECT_EQ(InputRecord(9, mouseEvent(vl::HELD, vl::MIDDLE, 0, 23)).toLine(),
              "frame 9 mouse held MIDDLE 0 23");
    EXPECT_EQ(InputRecord::quit(40).toLine(), "frame 40 quit");
}

TEST(InputRecordTest, ReadingAWrittenLineGivesTheSameEvent)
{
    // Cell positions are pixels divided by 12.8 or 32: not exact in binary, so they must
    // survive the text form bit for bit.
    const vl::EventMouse clicked = mouseEvent(vl::CLICKED, vl::RIGHT, 101 / 12.8f, 1 / 3.0f);
    const vl::EventMouse moved = mouseEvent(vl::MOVED, vl::UNDEFINED_MOUSE_BUTTON, -0.1f, 1e-7f);
    const vl::EventKeyboard held = keyEvent(vl::KEY_HELD, vl::BACKSPACE);

    // One record is reused for all four lines, so each parse() must also replace the kind, frame
    // and event left by the line before.
    InputRecord read;
    ASSERT_EQ(read.parse(InputRecord(7, clicked).toLine()), nullptr);
    ASSERT_EQ(read.getKind(), InputRecord::MOUSE);
    EXPECT_EQ(read.getFrame(), 7);
    const auto* p_mouse = static_cast<const vl::EventMouse*>(read.getEvent());
    EXPECT_EQ(p_mouse->getMouseAction(), vl::CLICKED);
    EXPECT_EQ(p_mouse->getMouseButton(), vl::RIGHT);
    EXPECT_EQ(p_mouse->getMousePosition(), clicked.getMousePosition());

    // The record still holds the RIGHT click here. A moved line names no button, so parse() has to
    // set it back to undefined or the old one would show below.
    ASSERT_EQ(read.parse(InputRecord(8, moved).toLine()), nullptr);
    p_mouse = static_cast<const vl::EventMouse*>(read.getEvent());
    EXPECT_EQ(p_mouse->getMouseButton(), vl::UNDEFINED_MOUSE_BUTTON);
    EXPECT_EQ(p_mouse->getMousePosition(), moved.getMousePosition());

    // The largest 32-bit int is still a valid frame number; only larger ones are refused.
    ASSERT_EQ(read.parse(InputRecord(2147483647, held).toLine()), nullptr);
    ASSERT_EQ(read.getKind(), InputRecord::KEYBOARD);
    EXPECT_EQ(read.getFrame(), 2147483647);
    const auto* p_key = static_cast<const vl::EventKeyboard*>(read.getEvent());
    EXPECT_EQ(p_key->getKeyboardAction(), vl::KEY_HELD);
    EXPECT_EQ(p_key->getKey(), vl::BACKSPACE);

    ASSERT_EQ(read.parse("frame 5 quit"), nullptr);
    EXPECT_EQ(read.getKind(), InputRecord::QUIT);
    EXPECT_EQ(read.getEvent(), nullptr);
}

TEST(InputRecordTest, HandEditedLinesMayUseAnyCaseAndSpacing)
{
    InputRecord read;
    // The carriage return at the end is what remains of a Windows line ending once the line feed
    // is cut off, so it has to count as spacing.
    ASSERT_EQ(read.parse("  FRAME\t3  Key   HELD  d \r"), nullptr);
    const auto* p_key = static_cast<const vl::EventKeyboard*>(read.getEvent());
    EXPECT_EQ(p_key->getKey(), vl::D);
    ASSERT_EQ(read.parse("frame 3 mouse clicked left 1 2"), nullptr);
    EXPECT_EQ(static_cast<const vl::EventMouse*>(read.getEvent())->getMouseButton(), vl::LEFT);
}

TEST(InputRecordTest, RefusesLinesItCannotReadAndKeepsWhatItHad)
{
    // The explicit length 22 (20 characters of text, the NUL and one more byte) keeps the string
    // from ending at the NUL. Some entries are near misses: 1e99 is a valid double but too large
    // for a float, and the last line has a good beginning followed by far too many words.
    const std::string bad_lines[] = {
        "",
        "garbage",
        std::string("frame 1 key pressed \0\xff", 22),
        "frame 99999999999999999999 quit",
        "frame -1 quit",
        "frame 1.5 quit",
        "frame x quit",
        "frame 1",
        "frame 1 jump",
        "frame 1 quit now",
        "frame 1 key pressed",
        "frame 1 key tapped D",
        "frame 1 key pressed NOT_A_KEY",
        "frame 1 key pressed 1000000",
        "frame 1 mouse moved 5",
        "frame 1 mouse moved 5 2 1 0",
        "frame 1 mouse dragged 5 2",
        "frame 1 mouse clicked SIDE 5 2",
        "frame 1 mouse moved nan 2",
        "frame 1 mouse moved 5 inf",
        "frame 1 mouse moved 1e99 2",
        "frame 1 mouse moved 5 2x",
        "frame 1 key pressed D D D D D D D D D D D D D D D D D D D D D",
    };
    for (const std::string& line : bad_lines)
    {
        SCOPED_TRACE(line);
        InputRecord read;
        // The record first gets a good line, so that a refused one which had already changed the
        // frame, the action or the key would show up in toLine() below.
        ASSERT_EQ(read.parse("frame 3 key pressed A"), nullptr);
        EXPECT_NE(read.parse(line), nullptr);
        EXPECT_EQ(read.toLine(), "frame 3 key pressed A");
    }
}

} // namespace
