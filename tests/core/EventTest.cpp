// Event kinds: their type names, initial values and the network label check.
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventNetwork.h"
#include "EventOut.h"
#include "EventPath.h"
#include "EventStep.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Checks events on their own, without starting the engine. One event of each kind is asked for its
// type name through a base pointer, input events are read before anything is set, and network
// events are built from labels inside and outside the valid range, with standard error captured to
// see which ones are reported.
TEST(EventTest, EachKindCarriesItsTypeName)
{
    // A plain array, because the pairs hold unique_ptrs: a std::vector filled from such a list
    // would have to copy them.
    const std::pair<std::unique_ptr<vl::Event>, const char*> cases[] = {
        {std::make_unique<vl::Event>(), "vl-undefined"},
        {std::make_unique<vl::EventStep>(3), "vl-step"},
        {std::make_unique<vl::EventKeyboard>(), "vl-keyboard"},
        {std::make_unique<vl::EventMouse>(), "vl-mouse"},
        {std::make_unique<vl::EventCollision>(nullptr, nullptr, vl::Vector()), "vl-collision"},
        {std::make_unique<vl::EventOut>(), "vl-out"},
        {std::make_unique<vl::EventPath>(), "vl-path"},
        {std::make_unique<vl::EventNetwork>(vl::ACCEPT), "vl-network"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.first->getType(), c.second);
    }
}

TEST(EventTest, InputEventsStartUndefined)
{
    const vl::EventKeyboard keyboard;
    EXPECT_EQ(keyboard.getKey(), vl::UNDEFINED_KEY);
    EXPECT_EQ(keyboard.getKeyboardAction(), vl::UNDEFINED_KEYBOARD_ACTION);

    const vl::EventMouse mouse;
    EXPECT_EQ(mouse.getMouseAction(), vl::UNDEFINED_MOUSE_ACTION);
    EXPECT_EQ(mouse.getMouseButton(), vl::UNDEFINED_MOUSE_BUTTON);
    EXPECT_TRUE(mouse.getMousePosition() == vl::Vector(0, 0));
}

// Labels -1 to 3 are kept. -1 is the undefined label itself and passes silently, while 4, 7 and -2
// turn into -1 with a message.
TEST(EventTest, NetworkLabelOutsideTheRangeBecomesUndefined)
{
    struct Case
    {
        int label;
        int expected;
        bool reported;
    };
    for (const Case& c :
         {Case{-1, -1, false}, Case{0, 0, false}, Case{1, 1, false}, Case{3, 3, false},
          Case{4, -1, true}, Case{7, -1, true}, Case{-2, -1, true}})
    {
        SCOPED_TRACE(c.label);
        CaptureStderr();
        // The constructor does the check, so the event must be built between the start and the end
        // of the capture.
        const vl::EventNetwork event(static_cast<vl::NetworkLabel>(c.label));
        const std::string err = GetCapturedStderr();
        EXPECT_EQ(static_cast<int>(event.getLabel()), c.expected);
        // The message names the label that was given, such as 7, and not the -1 that replaces it.
        const std::string message =
            "EventNetwork::setLabel(): Undefined type (" + std::to_string(c.label) + ").";
        EXPECT_EQ(err.find(message) != std::string::npos, c.reported) << err;
        EXPECT_EQ(err.empty(), !c.reported);
    }
}

} // namespace
