/// The three playable layouts, fixed in the program and drawn for an 80 by 24 cell world.
#ifndef LEVELS_H
#define LEVELS_H

/// The size of the world every layout is drawn for.
const int LEVEL_WIDTH = 80;
const int LEVEL_HEIGHT = 24;

/// Makes the world (and the view) exactly the layouts' 80 by 24 cells, whatever the window's
/// size: the hero's start and the edges of its moves depend on the world's size, so the levels
/// play the same in a window that has rows to spare below them (the status line's).
void fitWorldToLevels();

/// The 208 border walls (rows y = 0 and 23, columns x = 1 and 79), built for 80 by 24 cells
/// whatever the window size.
void buildBorder();

void buildLevel1();
void buildLevel2();
void buildLevel3();

#endif
