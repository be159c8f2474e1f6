/// Writing a line of text into the character cells, for the game's own words on screen.
#ifndef DRAW_TEXT_H
#define DRAW_TEXT_H

#include "Color.h"
#include "Vector.h"

#include <string>

/// Draws the text from the cell `first` rightwards; 0, or -1 when a character was not drawn.
int drawText(vl::Vector first, const std::string& text, vl::Color color);

/// Draws the text centred on the cell `middle` (an even length leans left).
int drawCentred(vl::Vector middle, const std::string& text, vl::Color color);

#endif
