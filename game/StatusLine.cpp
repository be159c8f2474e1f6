/// The status line.
#include "StatusLine.h"

#include "DisplayManager.h"
#include "GameManager.h"
#include "Hero.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <cstdio>

namespace
{

const int LEVEL_X = 2;      // in line with the play field's left wall
const int TIME_STOP_X = 17; // after "Level 1 of 3" and some room
const int QUIT_X = 70;
const int BAR_CELLS = 15; // the time left, as a bar

// The time of the given number of steps at the configured frame time, rounded up to a tenth
// of a second, as "1.9 s": a stop never claims to be over before it is.
std::string seconds(int steps)
{
    const long long tenths =
        (static_cast<long long>(steps) * vl::GameManager::getInstance().getFrameTime() + 99) / 100;
    char text[32];
    std::snprintf(text, sizeof(text), "%lld.%lld s", tenths / 10, tenths % 10);
    return text;
}

} // namespace

StatusLine::StatusLine(const GameStart* p_new_game_start)
    : p_game_start(p_new_game_start)
{
    setType("StatusLine");
}

int StatusLine::draw()
{
    const vl::Box world = vl::WorldManager::getInstance().getBoundary();
    const int width = static_cast<int>(world.getHorizontal());
    text.assign(width, ' ');
    colors.assign(width, vl::WHITE);
    const int level = p_game_start->getLevel();
    const vl::ObjectList heroes = vl::WorldManager::getInstance().objectsOfType("Hero");
    vl::ObjectListIterator it(&heroes);
    if (p_game_start->isStarted() && level <= LEVEL_3 && !it.isDone())
    {
        put(LEVEL_X, "Level " + std::to_string((level + 1) / 2) + " of 3", vl::WHITE);
        putTimeStop(TIME_STOP_X, static_cast<const Hero*>(it.currentObject())->getTimeStopTimer());
        put(QUIT_X, "ESC quit", vl::WHITE);
    }
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    const vl::Vector corner = vl::WorldManager::getInstance().getView().getCorner();
    const float row = corner.getY() + world.getVertical();
    int result = 0;
    for (int x = 0; x < width; x++)
    {
        if (text[x] == ' ')
        {
            continue;
        }
        const vl::Vector cell(corner.getX() + static_cast<float>(x), row);
        if (display.drawChar(cell, text[x], colors[x]) != 0)
        {
            result = -1;
        }
    }
    return result;
}

std::string StatusLine::getLine() const
{
    return text;
}

void StatusLine::put(int x, const std::string& part, vl::Color part_color)
{
    for (std::size_t i = 0; i < part.size() && x + i < text.size(); i++)
    {
        text[x + i] = part[i];
        colors[x + i] = part_color;
    }
}

void StatusLine::putTimeStop(int x, int timer)
{
    // Time runs again in the step where the timer reaches 1, and Space works from 0 on. What is
    // drawn now is seen during the next frame, after its step has counted the timer down once.
    const int span = TIME_STOP_STEPS - 1;
    if (timer <= 1)
    {
        put(x, "SPACE stops time for " + seconds(span), vl::GREEN);
        return;
    }
    const int left = timer - 1;
    const int filled = (left * BAR_CELLS + span - 1) / span;
    const std::string label = "TIME STOPPED ";
    put(x, label, vl::CYAN);
    put(x + static_cast<int>(label.size()), std::string(filled, '#'), vl::CYAN);
    put(x + static_cast<int>(label.size()) + filled, std::string(BAR_CELLS - filled, '.'),
        vl::BLUE);
    put(x + static_cast<int>(label.size()) + BAR_CELLS + 1, seconds(left) + ", then SPACE again",
        vl::CYAN);
}
