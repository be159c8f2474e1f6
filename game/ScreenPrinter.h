/// Prints the screen as text whenever the game reaches a new screen (title, a level, the end):
/// how the game shows itself on a machine without a display. Needs `screen_capture:true,`.
#ifndef SCREEN_PRINTER_H
#define SCREEN_PRINTER_H

#include "GameStart.h"
#include "Object.h"

#include <cstdio>
#include <string>

class ScreenPrinter : public vl::Object
{
public:
    /// Follows the controller's screens (not owned) and prints to out. Without replayed input
    /// nothing can ever leave the first screen, so the game then ends once it is printed.
    ScreenPrinter(const GameStart* p_new_game_start, std::FILE* p_new_out = stdout);

    int eventHandler(const vl::Event* p_event) override;

    /// The heading of the screen the controller shows now: "Title", "Level 1" ... "End".
    std::string screenName() const;

private:
    void print(const std::string& name) const;

    const GameStart* p_game_start; // not owned
    std::FILE* p_out;              // not owned
    std::string printed;           // the last screen printed
    bool stop_after_first;         // no replayed input
};

#endif
