// Sound and Music over SFML, and the silent output chosen when there is no sound device.
#include "Sound.h"

#include "AudioOutput.h"
#include "LogManager.h"
#include "Music.h"
#include "ResourceFixture.h"
#include "ResourceManager.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{

using vltest::ResourceFixture;

using SoundTest = ResourceFixture;

TEST_F(SoundTest, PlayRestartsAndLogsEachTimeAndLoopsUntilStopped)
{
    vl::LogManager::getInstance().setLogLevel(5);
    vltest::writeWav(path("beep.wav"), 1000);
    vl::Sound sound;
    ASSERT_EQ(sound.loadSound(path("beep.wav")), 0);
    sound.play();
    sound.play();
    EXPECT_EQ(logCount("Sound::play(): Playing sound."), 2);
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Playing);
    EXPECT_FALSE(sound.getLoop());
    sound.play(true);
    EXPECT_TRUE(sound.getLoop());
    sound.stop();
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Stopped);
}

TEST_F(SoundTest, AShortSoundStopsByItselfWhenItHasPlayed)
{
    vltest::writeWav(path("click.wav"), 50);
    vl::Sound sound;
    ASSERT_EQ(sound.loadSound(path("click.wav")), 0);
    sound.play();
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Playing);
    for (int i = 0; i < 100 && sound.getStatus() == sf::SoundSource::Playing; i++)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(sound.getStatus(), sf::SoundSource::Stopped);
}

TEST_F(SoundTest, AFileThatIsNoSoundFailsAndKeepsTheLabelUndefined)
{
    vl::Sound sound;
    EXPECT_EQ(sound.loadSound(vltest::spriteFile("simple-good.txt")), -1);
    EXPECT_EQ(sound.getLabel(), "[Undefined]");
    EXPECT_EQ(logCount("Error"), 0); // the resource manager reports, not the sound
}

// A 7 KB WAV whose header claims 2 GB of samples would have the decoder allocate them all; a
// pipe would block the loading for ever. Both are refused with the reason, and nothing is
// loaded.
TEST_F(SoundTest, FilesThatLieAboutTheirSizeOrAreNoFilesAreRefusedWithTheReason)
{
    const std::string liar = path("liar.wav");
    vltest::writeWav(liar, 80); // 7,056 bytes of samples
    {
        std::fstream patch(liar, std::ios::binary | std::ios::in | std::ios::out);
        const std::uint32_t claimed = 0x80000000u;
        patch.seekp(40); // the data chunk's size
        patch.write(reinterpret_cast<const char*>(&claimed), sizeof(claimed));
    }
    const std::string fifo = path("sound.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {liar, "Sound::loadSound(): Error! '" + liar +
                   "' declares 2147483648 bytes of samples but holds only 7056."},
        {fifo, "Sound::loadSound(): Error! '" + fifo + "' is not a regular file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(rm().loadSound(c.file, "bad"), -1);
        EXPECT_TRUE(logHas(c.reason));
        EXPECT_TRUE(
            logHas("RM::loadSound(): Error! Cannot load sound from file '" + c.file + "'."));
        EXPECT_EQ(rm().getSound("bad"), nullptr);
    }
}

TEST_F(SoundTest, MusicPlaysLoopingByDefaultPausesAndStops)
{
    vl::LogManager::getInstance().setLogLevel(5);
    vltest::writeWav(path("tune.wav"), 1000);
    vl::Music music;
    EXPECT_EQ(music.getLabel(), "[Undefined]");
    ASSERT_EQ(music.loadMusic(path("tune.wav")), 0);
    music.play();
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(music.getLoop());
    music.pause();
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Paused);
    music.play(false);
    EXPECT_FALSE(music.getLoop());
    music.stop();
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Stopped);
    EXPECT_TRUE(logHasRun({"Music::play(): Playing music.", "Music::pause(): Pausing music.",
                           "Music::play(): Playing music.", "Music::stop(): Stopping music."}))
        << logText();
}

// What a test that runs in a fresh process starts with: no audio driver chosen by the
// environment, and a short WAV file in a new folder (which removeFresh deletes).
struct FreshWav
{
    std::string folder;
    std::string file;
};

FreshWav startFresh()
{
    unsetenv("ALSOFT_DRIVERS");
    char name[] = "/tmp/vl-sound-XXXXXX";
    if (mkdtemp(name) == nullptr)
    {
        std::exit(2);
    }
    const FreshWav wav{name, std::string(name) + "/beep.wav"};
    vltest::writeWav(wav.file, 100);
    return wav;
}

void removeFresh(const FreshWav& wav)
{
    std::remove(wav.file.c_str());
    rmdir(wav.folder.c_str());
}

// The output is chosen once per process, and earlier tests of this program have already made
// their sounds, so the sound plays in a fresh process (a death test in the style that starts
// the program anew) whose environment lacks any driver choice.
TEST(AudioOutputTest, WithoutADeviceSoundsPlaySilentlyAndStandardErrorStaysClean)
{
    if (vl::AudioOutput::hasSoundDevice())
    {
        GTEST_SKIP() << "this machine has a sound device";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto play = []
    {
        const FreshWav wav = startFresh();
        vl::ResourceManager& rm = vl::ResourceManager::getInstance();
        vl::Sound* p_sound = nullptr;
        if (rm.startUp() == 0 && rm.loadSound(wav.file, "beep") == 0)
        {
            p_sound = rm.getSound("beep");
        }
        bool playing = false;
        if (p_sound != nullptr)
        {
            p_sound->play();
            playing = p_sound->getStatus() == sf::SoundSource::Playing;
        }
        rm.shutDown();
        removeFresh(wav);
        const char* p_driver = std::getenv("ALSOFT_DRIVERS");
        std::exit(playing && p_driver != nullptr && std::string(p_driver) == "null" ? 0 : 1);
    };
    // Nothing at all on standard error.
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "^$");
}

int threadCount()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    {
        count += entry.is_directory() ? 1 : 0;
    }
    return count;
}

// The audio device, and the thread that mixes its output, open with the first sound loaded: a
// program that starts the engine and loads no sound or music runs no audio thread. Checked in
// a fresh process, as above, since earlier tests of this program have loaded sounds.
TEST(AudioOutputTest, TheDeviceOpensWithTheFirstSoundLoadedNotBefore)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start_then_load = []
    {
        const FreshWav wav = startFresh();
        const int before = threadCount();
        vl::ResourceManager& rm = vl::ResourceManager::getInstance();
        const bool started = rm.startUp() == 0;
        const vl::Music unloaded;
        const bool silent = unloaded.getStatus() == sf::SoundSource::Stopped;
        const int after_start = threadCount();
        const bool loaded = rm.loadSound(wav.file, "beep") == 0;
        const int after_load = threadCount();
        rm.shutDown();
        removeFresh(wav);
        std::exit(started && silent && loaded && after_start == before && after_load > before ? 0
                                                                                              : 1);
    };
    EXPECT_EXIT(start_then_load(), testing::ExitedWithCode(0), "");
}

TEST(AudioOutputTest, ADriverTheUserChoseIsKept)
{
    setenv("ALSOFT_DRIVERS", "pulse", 1);
    vl::AudioOutput::chooseOnce();
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "pulse");
}

} // namespace
