/// Sprite, sound and music tables.
#include "ResourceManager.h"

#include "LogManager.h"
#include "SpriteReaders.h"

namespace vl
{

namespace
{

// How messages about one table name its operations and what it holds.
struct TableNames
{
    const char* load;   // the loading operation
    const char* get;    // the lookup operation
    const char* noun;   // one item, in lower case
    const char* title;  // one item, capitalised
    const char* plural; // more than one
};

const TableNames SOUND_NAMES = {"loadSound", "getSound", "sound", "Sound", "sounds"};
const TableNames MUSIC_NAMES = {"loadMusic", "getMusic", "music", "Music", "music"};

// Loads a file into the next slot of a table of sounds or music; the slot counts only once
// the file has loaded. 0, or -1 after the message.
template <typename Item>
int loadInto(Item* slots,
             int& count,
             int max,
             int (Item::*load)(std::string),
             const TableNames& names,
             const std::string& filename,
             const std::string& label)
{
    const LogManager& log = LogManager::getInstance();
    if (count == max)
    {
        // With SOUND_NAMES and a full table this reads "RM::loadSound(): Error! Unable to add more
        // sounds (max is 100)."
        return logFailure("RM::%s(): Error! Unable to add more %s (max is %d).", names.load,
                          names.plural, max);
    }
    // The first slot not in use: with count 3, slots 0 to 2 are taken and this is slots[3]. After
    // a failed load count is still 3, so the next call tries the same slot.
    Item& item = slots[count];
    // The member pointer lets one template serve both tables, calling Sound::loadSound or
    // Music::loadMusic on the slot.
    if ((item.*load)(filename) != 0)
    {
        return logFailure("RM::%s(): Error! Cannot load %s from file '%s'.", names.load, names.noun,
                          filename.c_str());
    }
    item.setLabel(label);
    log.writeLog(1, "RM::%s(): %s '%s' successfully loaded.", names.load, names.title,
                 label.c_str());
    // count refers to the manager's own counter; raising it is what makes the item visible to
    // findIn, so it comes after the load and the label.
    count++;
    return 0;
}

// The first loaded item with the label, or null after a warning.
template <typename Item>
Item* findIn(Item* slots, int count, const TableNames& names, const std::string& label)
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "RM::%s(): Looking for %s '%s'.", names.get, names.noun, label.c_str());
    // Stops at count because slots beyond it can still carry a label from before a restart. If
    // slots 0 and 4 share a label, slot 0 is returned and slot 4 cannot be reached by name.
    for (int i = 0; i < count; i++)
    {
        if (slots[i].getLabel() == label)
        {
            // Points into the manager's array, so the address stays valid as more items load;
            // after a restart the same slot may hold a different item.
            return &slots[i];
        }
    }
    log.writeLog("RM::%s(): Warning! %s '%s' not found.", names.get, names.title, label.c_str());
    return nullptr;
}

} // namespace

// The empty initialiser of sprites sets every pointer in the table to null.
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
    return logFailure("%s not started!", getType().c_str());
}

int ResourceManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    // Only the counts are reset: sound and music slots keep their objects, which the next loads
    // reuse from slot 0 on.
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
        // Pointers handed out by getSprite are invalid from here on.
        delete sprites[i];
        sprites[i] = nullptr;
    }
    // With the count at zero getSprite finds nothing after the stop. The sound and music counts
    // keep their values until the next startUp.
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
    // Checked before the file is read, so no sprite is allocated that has no place in the table.
    if (sprite_count == MAX_SPRITES)
    {
        return logFailure(
            "RM::loadSprite(): Error! Unable to add more sprites (max is %d). Sprite '%s' "
            "not loaded.",
            MAX_SPRITES, label.c_str());
    }
    log.writeLog("RM::loadSprite(): Loading sprite '%s'.", filename.c_str());
    // The sprite returned belongs to this manager once it is in the table, and shutDown deletes
    // it. On null no slot is used and the count stays as it was.
    Sprite* p_sprite = readSpriteFile(filename, label);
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
            // The frame is one string with its rows end to end and no separators: with width 4,
            // row 2 is the 4 characters from index 8. substr throws if the start lies beyond the
            // end of the string, so the string must cover the sprite's height.
            log.writeLog(15, "\t%s",
                         frame_str.substr(static_cast<std::size_t>(row) * width, width).c_str());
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
    if (!isStarted())
    {
        return notStarted();
    }
    // sound_count goes in by reference, so loadInto can raise it on success.
    return loadInto(sounds, sound_count, MAX_SOUNDS, &Sound::loadSound, SOUND_NAMES, filename,
                    label);
}

Sound* ResourceManager::getSound(std::string label)
{
    // Needs no check that the manager is started: with a count of 0 the search ends at once with
    // the warning and null.
    return findIn(sounds, sound_count, SOUND_NAMES, label);
}

int ResourceManager::loadMusic(std::string filename, std::string label)
{
    if (!isStarted())
    {
        return notStarted();
    }
    // Success means the file could be opened; its samples are read during playback, so the file
    // must stay available after loading.
    return loadInto(musics, music_count, MAX_MUSICS, &Music::loadMusic, MUSIC_NAMES, filename,
                    label);
}

Music* ResourceManager::getMusic(std::string label)
{
    return findIn(musics, music_count, MUSIC_NAMES, label);
}

} // namespace vl
