/// Owns the sprites, sounds and music and finds them by label.
#ifndef VL_RESOURCE_MANAGER_H
#define VL_RESOURCE_MANAGER_H

#include "Manager.h"
#include "Music.h"
#include "Sound.h"
#include "Sprite.h"

#include <string>

namespace vl
{

const int MAX_SPRITES = 1000;
const int MAX_SOUNDS = 100;
const int MAX_MUSICS = 50;

class ResourceManager : public Manager
{
public:
    /// The one resource manager.
    static ResourceManager& getInstance();

    /// Starts with no resources loaded; -1 if already started.
    int startUp() override;

    /// Deletes the sprites and stops every sound and music; the sound and music objects stay.
    void shutDown() override;

    /// Reads a sprite file of either format and stores the sprite under label; 0 or -1.
    int loadSprite(std::string filename, std::string label);

    /// The first sprite loaded with this label, or null.
    Sprite* getSprite(std::string label) const;

    /// Loads a sound file and stores it under label; 0, or -1 when full or unreadable.
    int loadSound(std::string filename, std::string label);

    /// The first sound loaded with this label, or null.
    Sound* getSound(std::string label);

    /// Opens a music file for streaming and stores it under label; 0 or -1.
    int loadMusic(std::string filename, std::string label);

    /// The first music loaded with this label, or null.
    Music* getMusic(std::string label);

private:
    ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    void operator=(const ResourceManager&) = delete;

    int notStarted() const;

    Sprite* sprites[MAX_SPRITES]; // owned, in load order
    int sprite_count;
    Sound sounds[MAX_SOUNDS]; // slots; the first sound_count are loaded
    int sound_count;
    Music musics[MAX_MUSICS]; // slots; the first music_count are loaded
    int music_count;
};

} // namespace vl

#endif
