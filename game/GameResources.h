/// The game's sprites and sounds, loaded under the labels game code asks for.
#ifndef GAME_RESOURCES_H
#define GAME_RESOURCES_H

#include <string>

/// Loads the 17 sprites and 5 sounds from sprites/ and sounds/ of the working directory. A
/// file that cannot be read is logged by the resource manager and the game runs on without it.
void loadResources();

/// Plays the sound once if it was loaded; a missing sound is silently skipped.
void playSound(const std::string& label);

#endif
