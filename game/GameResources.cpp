/// The game's resource tables.
#include "GameResources.h"

#include "ResourceManager.h"

namespace
{

// In load order; each file is named after its label.
const char* const SPRITE_LABELS[] = {
    "title",   "gameover", "heroL",   "heroR",   "wall0",   "wall1", "wall2",  "door0", "door1",
    "switch0", "switch1",  "bullet0", "bullet1", "reticle", "ball",  "turret", "flag",
};
// These labels are also the keys playSound looks up, so renaming one means renaming its .wav file
// and changing its callers.
const char* const SOUND_LABELS[] = {"gun", "time", "whack", "switch", "woosh"};

} // namespace

void loadResources()
{
    vl::ResourceManager& resource_manager = vl::ResourceManager::getInstance();
    // Each label is made a std::string so that + joins text: "ball" gives "sprites/ball-spr.txt".
    for (const std::string label : SPRITE_LABELS)
    {
        // The result is not checked, so one failed load does not keep the later ones from being
        // tried.
        resource_manager.loadSprite("sprites/" + label + "-spr.txt", label);
    }
    for (const std::string label : SOUND_LABELS)
    {
        resource_manager.loadSound("sounds/" + label + ".wav", label);
    }
}

void playSound(const std::string& label)
{
    vl::Sound* p_sound = vl::ResourceManager::getInstance().getSound(label);
    if (p_sound != nullptr)
    {
        p_sound->play(false);
    }
}
