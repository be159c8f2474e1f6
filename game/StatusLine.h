/// The line under the play field: which level this is, and the time stop: ready, or stopped
/// with the time left until it runs again (and Space works again).
#ifndef STATUS_LINE_H
#define STATUS_LINE_H

#include "GameStart.h"
#include "ViewObject.h"

#include <string>

class StatusLine : public vl::ViewObject
{
public:
    /// Follows the controller's level (not owned); drawn in the first row below the world.
    explicit StatusLine(const GameStart* p_new_game_start);

    /// Blank on the title and end screens; the level and the time stop in a level.
    int draw() override;

    /// The row last drawn, one character per cell of the world's width.
    std::string getLine() const;

private:
    /// Writes the text into the row from column x, in the colour.
    void put(int x, const std::string& text, vl::Color part_color);

    /// The time stop's part of the line, from the hero's timer.
    void putTimeStop(int x, int timer);

    const GameStart* p_game_start; // not owned
    std::string text;              // the row being composed
    std::vector<vl::Color> colors; // one for each character of the row
};

#endif
