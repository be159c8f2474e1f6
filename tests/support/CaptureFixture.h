// The engine started headless with screen capture on, for display tests that read back what
// was drawn as text.
#ifndef VL_TEST_CAPTURE_FIXTURE_H
#define VL_TEST_CAPTURE_FIXTURE_H

#include "DisplayManager.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CaptureFixture : public vltest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        writeConfig("headless:true,\nscreen_capture:true,\n");
        ASSERT_EQ(startEngine(), 0);
    }

    /// Rows top to bottom of the cells drawn so far this frame, each cut to columns [x, x + width).
    std::vector<std::string> drawn(int x, int y, int width, int height) const
    {
        const std::vector<std::string> lines =
            vl::DisplayManager::getInstance().getDrawingGrid().getLines();
        std::vector<std::string> part;
        for (int row = y; row < y + height; row++)
        {
            part.push_back(lines.at(row).substr(x, width));
        }
        return part;
    }
};

#endif
