// The resource manager's tables: limits, labels, failures, start and stop.
#include "ResourceFixture.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using vltest::ResourceFixture;
using vltest::spriteFile;

using ResourceManagerTest = ResourceFixture;

// SetUp has already started the manager, so the test first shuts it down to reach the not-started
// state. TearDown asks isStarted() before it shuts down, so leaving the manager stopped here is
// fine.
TEST_F(ResourceManagerTest, LoadsRefuseToWorkBeforeStartUpWhileLookupsWarn)
{
    rm().shutDown();
    vltest::writeWav(path("a.wav"), 50);
    EXPECT_EQ(rm().loadSprite(spriteFile("simple-good.txt"), "s"), -1);
    EXPECT_EQ(rm().loadSound(path("a.wav"), "a"), -1);
    EXPECT_EQ(rm().loadMusic(path("a.wav"), "m"), -1);
    // One message for each of the three loads above, whatever the kind of resource.
    EXPECT_EQ(logCount("ResourceManager not started!"), 3);
    // A started manager announces the load before it opens the file, so the missing line shows
    // that the start check comes first.
    EXPECT_FALSE(logHas("Loading sprite"));
    EXPECT_EQ(rm().getSprite("s"), nullptr);
    EXPECT_TRUE(logHas("RM::getSprite(): Warning! Sprite 's' not found."));
}

// The first start is the one in SetUp, so the single call here is already the second.
TEST_F(ResourceManagerTest, StartingTwiceWarnsAndFails)
{
    EXPECT_EQ(rm().startUp(), -1);
    EXPECT_TRUE(logHas("ResourceManager::startup(): Warning! ResourceManager already started."));
}

// A file that cannot be opened is "not loaded"; one that a reader rejects is "NOT loaded".
TEST_F(ResourceManagerTest, MissingFileAndRejectedFileAreToldApart)
{
    const std::string missing = path("no-such-file.txt");
    EXPECT_EQ(rm().loadSprite(missing, "gone"), -1);
    // The three messages must be neighbours in the log, so an extra line between them fails the
    // test as well.
    EXPECT_TRUE(logHasRun({"RM::loadSprite(): Loading sprite '" + missing + "'.",
                           "RM::loadSprite(): Error! Cannot open file '" + missing + "'.",
                           "RM::loadSprite(): Sprite 'gone' not loaded."}))
        << logText();
    EXPECT_EQ(rm().loadSprite(spriteFile("simple-bad-width.txt"), "bad"), -1);
    EXPECT_TRUE(logHas("RM::loadSprite(): Sprite 'bad' NOT loaded."));
    // The log still holds the lines of both loads, so these checks pair each label with the other
    // wording. Only the case of "not" tells the two outcomes apart.
    EXPECT_FALSE(logHas("Sprite 'gone' NOT loaded."));
    EXPECT_FALSE(logHas("Sprite 'bad' not loaded."));
}

TEST_F(ResourceManagerTest, DuplicateLabelsAreAllStoredAndTheFirstIsFound)
{
    // The two files differ in colour, red here and green in robust-good.txt, so the colour read
    // back tells which entry the lookup chose.
    ASSERT_EQ(rm().loadSprite(spriteFile("simple-good.txt"), "twin"), 0);
    ASSERT_EQ(rm().loadSprite(spriteFile("robust-good.txt"), "twin"), 0);
    const vl::Sprite* p_sprite = rm().getSprite("twin");
    ASSERT_NE(p_sprite, nullptr);
    EXPECT_EQ(p_sprite->getColor(), vl::RED); // simple-good.txt
    EXPECT_EQ(logCount("RM::loadSprite(): Sprite 'twin' loaded."), 2);
    EXPECT_EQ(rm().getSprite("Twin"), nullptr); // labels are compared exactly
    EXPECT_TRUE(logHas("RM::getSprite(): Warning! Sprite 'Twin' not found."));
}

TEST_F(ResourceManagerTest, The1001stSpriteIsRefusedBeforeItsFileIsOpened)
{
    // Level 0 must still let the refusal message through, because the checks after the loop look
    // for it.
    vl::LogManager::getInstance().setLogLevel(0);
    const std::string file = spriteFile("simple-good.txt");
    // The labels run from s0 to s999. One file serves for all of them, since the limit counts
    // entries and not different files.
    for (int i = 0; i < vl::MAX_SPRITES; i++)
    {
        ASSERT_EQ(rm().loadSprite(file, "s" + std::to_string(i)), 0);
    }
    const std::string missing = path("never-opened.txt");
    EXPECT_EQ(rm().loadSprite(missing, "extra"), -1);
    EXPECT_TRUE(logHas("RM::loadSprite(): Error! Unable to add more sprites (max is 1000). "
                       "Sprite 'extra' not loaded."))
        << logText();
    // Opening a missing file logs its path, as the test of missing files shows. A log without the
    // path therefore means that the limit was checked first.
    EXPECT_FALSE(logHas(missing));
    EXPECT_NE(rm().getSprite("s999"), nullptr);

    // Shutting down empties the table.
    rm().shutDown();
    // The same manager is started again: the old labels must be gone, and a table that was full
    // must take a sprite once more.
    ASSERT_EQ(rm().startUp(), 0);
    EXPECT_EQ(rm().getSprite("s0"), nullptr);
    EXPECT_EQ(rm().loadSprite(file, "again"), 0);
}

// A failed load keeps its slot free: 100 good sounds still fit after it, and no 101st.
TEST_F(ResourceManagerTest, FailedSoundsTakeNoSlotAndThe101stSoundIsRefused)
{
    const std::string wav = path("beep.wav");
    vltest::writeWav(wav, 20);
    EXPECT_EQ(rm().loadSound(path("missing.wav"), "broken"), -1);
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound from file '" +
                       path("missing.wav") + "'."));
    EXPECT_EQ(rm().getSound("broken"), nullptr);
    for (int i = 0; i < vl::MAX_SOUNDS; i++)
    {
        // If the failed load had used a slot, the hundredth sound, s99, would be refused here and
        // the test would stop.
        ASSERT_EQ(rm().loadSound(wav, "s" + std::to_string(i)), 0);
    }
    EXPECT_EQ(rm().loadSound(wav, "extra"), -1);
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Unable to add more sounds (max is 100)."));
    EXPECT_EQ(rm().getSound("extra"), nullptr);
    EXPECT_TRUE(logHas("RM::getSound(): Warning! Sound 'extra' not found."));
    ASSERT_NE(rm().getSound("s0"), nullptr);
    EXPECT_EQ(rm().getSound("s0")->getLabel(), "s0");
    // Neither the broken file nor the refused extra sound may log success, so the count is exactly
    // the 100 stored sounds.
    EXPECT_EQ(logCount("successfully loaded."), vl::MAX_SOUNDS);
}

TEST_F(ResourceManagerTest, MusicIsLoadedAndFoundByLabel)
{
    const std::string wav = path("tune.wav");
    vltest::writeWav(wav, 200);
    EXPECT_EQ(rm().loadMusic(path("missing.ogg"), "broken"), -1);
    EXPECT_TRUE(logHas("RM::loadMusic(): Error! Cannot load music from file '" +
                       path("missing.ogg") + "'."));
    ASSERT_EQ(rm().loadMusic(wav, "tune"), 0);
    EXPECT_TRUE(logHas("RM::loadMusic(): Music 'tune' successfully loaded."));
    vl::Music* p_music = rm().getMusic("tune");
    ASSERT_NE(p_music, nullptr);
    EXPECT_EQ(p_music->getLabel(), "tune");
    // The failed load must leave no entry behind, even though a later load succeeded.
    EXPECT_EQ(rm().getMusic("broken"), nullptr);
    EXPECT_TRUE(logHas("RM::getMusic(): Warning! Music 'broken' not found."));
}

TEST_F(ResourceManagerTest, The51stMusicIsRefused)
{
    const std::string wav = path("tune.wav");
    vltest::writeWav(wav, 20);
    // Labels m0 to m49 fill the table from one file, so the next load can fail on the limit alone,
    // as its file is known to load.
    for (int i = 0; i < vl::MAX_MUSICS; i++)
    {
        ASSERT_EQ(rm().loadMusic(wav, "m" + std::to_string(i)), 0);
    }
    EXPECT_EQ(rm().loadMusic(wav, "extra"), -1);
    EXPECT_TRUE(logHas("RM::loadMusic(): Error! Unable to add more music (max is 50)."));
}

// Shutting down stops what plays; the sound objects stay usable afterwards.
TEST_F(ResourceManagerTest, ShutDownStopsSoundsAndMusic)
{
    const std::string wav = path("long.wav");
    // Two seconds of sound, so that it is still playing when the status is read. With a very short
    // file, Stopped could merely mean that it had reached its end.
    vltest::writeWav(wav, 2000);
    ASSERT_EQ(rm().loadSound(wav, "boom"), 0);
    ASSERT_EQ(rm().loadMusic(wav, "tune"), 0);
    // Both pointers are kept and used after shutDown(), so this test relies on the manager leaving
    // the objects alive when it stops.
    vl::Sound* p_sound = rm().getSound("boom");
    vl::Music* p_music = rm().getMusic("tune");
    p_sound->play();
    p_music->play();
    EXPECT_EQ(p_sound->getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(p_music->getStatus(), sf::SoundSource::Playing);
    rm().shutDown();
    EXPECT_EQ(p_sound->getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(p_music->getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(p_sound->getLabel(), "boom");
}

} // namespace
