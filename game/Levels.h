/// The three playable layouts, fixed in the program and drawn for an 80 by 24 cell world.
#ifndef LEVELS_H
#define LEVELS_H

/// The 208 border walls (rows y = 0 and 23, columns x = 1 and 79), built for 80 by 24 cells
/// whatever the window size.
void buildBorder();

void buildLevel1();
void buildLevel2();
void buildLevel3();

#endif
