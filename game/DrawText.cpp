/// Text in cells.
#include "DrawText.h"

#include "DisplayManager.h"

// Character i goes to the cell i columns right of the first, all on one row, with no wrapping
// here.
int drawText(vl::Vector first, const std::string& text, vl::Color color)
{
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    int result = 0;
    for (std::size_t i = 0; i < text.size(); i++)
    {
        const vl::Vector cell(first.getX() + static_cast<float>(i), first.getY());
        if (display.drawChar(cell, text[i], color) != 0)
        {
            // One failed character does not end the loop; the rest are still tried.
            result = -1;
        }
    }
    return result;
}

int drawCentred(vl::Vector middle, const std::string& text, vl::Color color)
{
    // Integer division: 5 and 4 characters both start 2 cells left of the middle.
    const float half = static_cast<float>(text.size() / 2);
    return drawText(vl::Vector(middle.getX() - half, middle.getY()), text, color);
}
