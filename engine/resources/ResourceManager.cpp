/// Sprite, sound and music tables.
#include "ResourceManager.h"

#include "LogManager.h"
#include "SpriteReaders.h"

#include <fstream>

namespace vl
{

ResourceManager::ResourceManager()
    : sprites()
    , sprite_count(0)
    , sound_count(0)
    , music_count(0)
{
    setType("ResourceManager");
}

ResourceManager& ResourceManager::getInstance()
{
    static ResourceManager resource_manager;
    return resource_manager;
}

int ResourceManager::notStarted() const
{
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
}

int ResourceManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    sprite_count = 0;
    sound_count = 0;
    music_count = 0;
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "RM::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown()
{
    for (int i = 0; i < sprite_count; i++)
    {
        delete sprites[i];
        sprites[i] = nullptr;
    }
    sprite_count = 0;
    for (int i = 0; i < sound_count; i++)
    {
        sounds[i].stop();
    }
    for (int i = 0; i < music_count; i++)
    {
        musics[i].stop();
    }
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "RM::shutDown(): successfully stopped.");
}

int ResourceManager::loadSprite(std::string filename, std::string label)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        return notStarted();
    }
    if (sprite_count == MAX_SPRITES)
    {
        log.writeLog("RM::loadSprite(): Error! Unable to add more sprites (max is %d). Sprite '%s' "
                     "not loaded.",
                     MAX_SPRITES, label.c_str());
        return -1;
    }
    log.writeLog("RM::loadSprite(): Loading sprite '%s'.", filename.c_str());
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open())
    {
        log.writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        log.writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
        return -1;
    }
    Sprite* p_sprite = readSpriteFile(file, label);
    if (p_sprite == nullptr)
    {
        return -1;
    }
    p_sprite->setLabel(label);
    sprites[sprite_count] = p_sprite;
    sprite_count++;

    log.writeLog(15, "RM::loadSprite(): Sprite '%s' frames:", label.c_str());
    const int width = p_sprite->getWidth();
    for (int i = 0; i < p_sprite->getFrameCount(); i++)
    {
        log.writeLog(15, "\tFrame %d:", i + 1);
        const std::string frame_str = p_sprite->getFrame(i).getString();
        for (int row = 0; row < p_sprite->getHeight(); row++)
        {
            log.writeLog(15, "\t%s", frame_str.substr(row * width, width).c_str());
        }
    }
    log.writeLog(1, "RM::loadSprite(): Sprite '%s' loaded.", label.c_str());
    return 0;
}

Sprite* ResourceManager::getSprite(std::string label) const
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "RM::getSprite(): Looking for sprite '%s'.", label.c_str());
    for (int i = 0; i < sprite_count; i++)
    {
        if (sprites[i]->getLabel() == label)
        {
            return sprites[i];
        }
    }
    log.writeLog("RM::getSprite(): Warning! Sprite '%s' not found.", label.c_str());
    return nullptr;
}

int ResourceManager::loadSound(std::string filename, std::string label)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        return notStarted();
    }
    if (sound_count == MAX_SOUNDS)
    {
        log.writeLog("RM::loadSound(): Error! Unable to add more sounds (max is %d).", MAX_SOUNDS);
        return -1;
    }
    Sound& sound = sounds[sound_count];
    if (sound.loadSound(filename) != 0)
    {
        log.writeLog("RM::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
        return -1;
    }
    sound.setLabel(label);
    log.writeLog(1, "RM::loadSound(): Sound '%s' successfully loaded.", label.c_str());
    sound_count++;
    return 0;
}

Sound* ResourceManager::getSound(std::string label)
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "RM::getSound(): Looking for sound '%s'.", label.c_str());
    for (int i = 0; i < sound_count; i++)
    {
        if (sounds[i].getLabel() == label)
        {
            return &sounds[i];
        }
    }
    log.writeLog("RM::getSound(): Warning! Sound '%s' not found.", label.c_str());
    return nullptr;
}

int ResourceManager::loadMusic(std::string filename, std::string label)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        return notStarted();
    }
    if (music_count == MAX_MUSICS)
    {
        log.writeLog("RM::loadMusic(): Error! Unable to add more music (max is %d).", MAX_MUSICS);
        return -1;
    }
    Music& music = musics[music_count];
    if (music.loadMusic(filename) != 0)
    {
        log.writeLog("RM::loadMusic(): Error! Cannot load music from file '%s'.", filename.c_str());
        return -1;
    }
    music.setLabel(label);
    log.writeLog(1, "RM::loadMusic(): Music '%s' successfully loaded.", label.c_str());
    music_count++;
    return 0;
}

Music* ResourceManager::getMusic(std::string label)
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "RM::getMusic(): Looking for music '%s'.", label.c_str());
    for (int i = 0; i < music_count; i++)
    {
        if (musics[i].getLabel() == label)
        {
            return &musics[i];
        }
    }
    log.writeLog("RM::getMusic(): Warning! Music '%s' not found.", label.c_str());
    return nullptr;
}

} // namespace vl
