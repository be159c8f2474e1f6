// Settings: defaults, the file's line rules, conversions, the settings block and bad input.
#include "Config.h"

#include "EngineFixture.h"
#include "LogManager.h"
#include "Match.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The settings the conversion cases look at.
struct Settings
{
    // These values repeat the built-in defaults, so Settings() stands for an untouched
    // configuration. RESET and expectEveryDefault hold the same values and must change with them.
    int frame_time = 33;
    float font_scale = 2.0f;
    std::string title = "Vellumar";
    bool show_mouse = false;
    int color = 0;
    int style = 5;

    // The braces fill the fields by position, so the getters must stay in the order in which the
    // fields are declared.
    static Settings current()
    {
        const vl::Config& config = vl::Config::getInstance();
        return {config.getFrameTime(),
                config.getFontScale(),
                config.getWindowTitle(),
                config.getShowMouse(),
                config.getWindowBackgroundColor(),
                config.getWindowStyle()};
    }

    // Exact comparison of font_scale works because the scales used here, 1.5 and 2.0, have exact
    // binary forms.
    bool operator==(const Settings& o) const
    {
        return frame_time == o.frame_time && font_scale == o.font_scale && title == o.title &&
               show_mouse == o.show_mouse && color == o.color && style == o.style;
    }
};

// GoogleTest prints both sides through this operator when a comparison of Settings fails.
std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << "{frame_time " << s.frame_time << ", font_scale " << s.font_scale << ", title '"
               << s.title << "', show_mouse " << s.show_mouse << ", color " << s.color << ", style "
               << s.style << "}";
}

// Checks that every setting has its built-in default.
void expectEveryDefault()
{
    const vl::Config& config = vl::Config::getInstance();
    EXPECT_EQ(config.getWindowHorizontalPixels(), 1024);
    EXPECT_EQ(config.getWindowVerticalPixels(), 768);
    EXPECT_EQ(config.getWindowHorizontalChars(), 80);
    EXPECT_EQ(config.getWindowVerticalChars(), 24);
    EXPECT_EQ(config.getWindowStyle(), 5);
    EXPECT_EQ(config.getWindowBackgroundColor(), 0);
    EXPECT_EQ(config.getFrameTime(), 33);
    EXPECT_EQ(config.getFontScale(), 2.0f);
    EXPECT_EQ(config.getWindowTitle(), "Vellumar");
    EXPECT_FALSE(config.getShowMouse());
    EXPECT_FALSE(config.getHeadless());
    EXPECT_EQ(config.getFontFile(), "vl-font.ttf");
    EXPECT_EQ(config.getLogFile(), "vellumar.log");
    EXPECT_EQ(config.getRandomSeed(), 0);
    EXPECT_FALSE(config.getNetworking());
}

// Sets every setting the cases look at back to its default.
const char* const RESET = "frame_time:33,font_scale:2.0,window_title:Vellumar,show_mouse:false,"
                          "window_background_color:black,window_style:default,";

// The log is not started by load(), so what the configuration reports goes to standard error,
// where it can be captured.
class ConfigTest : public vltest::EngineFixture
{
protected:
    // Loads the file (or the given text) and returns what the engine wrote meanwhile.
    std::string load(const std::string& text = "")
    {
        // An empty text makes loadConfig read the file instead, so a test either writes the file
        // first and calls load(), or passes the settings directly.
        CaptureStderr();
        vl::Config::getInstance().loadConfig(text);
        return GetCapturedStderr();
    }

    void writeBytes(const std::string& bytes) const
    {
        // Binary mode keeps "\r\n" and odd bytes as given. The temporary stream closes at the end
        // of the statement, so the file is complete before it is loaded.
        std::ofstream(path("vl-config.txt"), std::ios::binary) << bytes;
    }
};

TEST_F(ConfigTest, MissingFileKeepsEveryDefaultAndSaysWhichFile)
{
    setenv("VELLUMAR_CONFIG", path("nowhere.txt").c_str(), 1);
    // Level 1 lets messages of levels 0 and 1 through; at level 0 those of level 1 would be
    // dropped.
    vl::LogManager::getInstance().setLogLevel(1);
    const std::string messages = load();
    EXPECT_NE(messages.find("Config::readConfig(): Cannot open Vellumar configuration file '" +
                            path("nowhere.txt") + "'."),
              std::string::npos)
        << messages;

    expectEveryDefault();
}

// Each setting that expectEveryDefault looks at is first given a value other than its default, so
// one that reset() leaves behind shows up.
TEST_F(ConfigTest, ResetGoesBackToEveryDefaultAndForgetsTheTextAndTheGameKeys)
{
    vl::Config& config = vl::Config::getInstance();
    config.addKey("level");
    config.loadConfig("window_horizontal_pixels:640,window_vertical_pixels:480,"
                      "window_horizontal_chars:40,window_vertical_chars:12,window_style:fullscreen,"
                      "window_background_color:blue,frame_time:20,font_scale:1.25,"
                      "window_title:Other,show_mouse:true,headless:true,font_file:f.ttf,"
                      "logfile:l.log,random_seed:7,networking:true,level:3,");
    config.reset();

    expectEveryDefault();
    // getValue answers from the loaded text, so an empty result shows that the text went too.
    EXPECT_EQ(config.getValue("level"), "");
    config.loadConfig("level:3,");
    EXPECT_EQ(config.checkKeys(), 1); // the game's key is forgotten too
}

// Each case loads one text over the defaults and compares the whole Settings, which also shows
// that the other settings did not move.
TEST_F(ConfigTest, ConvertsValuesAndReportsUnsupportedNames)
{
    struct Case
    {
        const char* text;
        Settings expected;
        const char* message; // "" when nothing may be written
    };
    // Starts from the defaults and applies one change, so a case names just what its text should
    // alter.
    const auto with = [](auto change)
    {
        Settings s;
        change(s);
        return s;
    };
    // Numbers take their leading digits: "12ms" gives 12 and "abc" gives 0. Of two equal keys the
    // first counts, so 7 wins over 9. Spaces are dropped, and names and "true" must match in case.
    // A frame time of 2147484 ms would be 2147484000 microseconds, just above the 2147483647 a
    // 32-bit int can hold; it is cut to 1000000.
    const Case cases[] = {
        {"frame_time:20,\nfont_scale:1.5,\n",
         with(
             [](Settings& s)
             {
                 s.frame_time = 20;
                 s.font_scale = 1.5f;
             }),
         ""},
        // Without the comma the value runs into the next key: "20font_scale".
        {"frame_time:20\nfont_scale:1.5,\n", with([](Settings& s) { s.frame_time = 20; }), ""},
        {"frame_time:abc,", with([](Settings& s) { s.frame_time = 0; }), ""},
        {"frame_time:12ms,", with([](Settings& s) { s.frame_time = 12; }), ""},
        {"frame_time:,", Settings(), ""}, // an empty value leaves the setting
        // Frame times are held to 0..1000000 ms: beyond, the loop's microseconds overflow.
        {"frame_time:1000000,", with([](Settings& s) { s.frame_time = 1000000; }), ""},
        {"frame_time:2147484,", with([](Settings& s) { s.frame_time = 1000000; }),
         "Config::loadConfig(): Warning! frame_time '2147484' is outside 0 to 1000000 ms; using "
         "1000000."},
        {"frame_time:99999999999999999999,", with([](Settings& s) { s.frame_time = 1000000; }),
         "frame_time '99999999999999999999' is outside"},
        {"frame_time:-3000000,", with([](Settings& s) { s.frame_time = 0; }),
         "frame_time '-3000000' is outside 0 to 1000000 ms; using 0."},
        {"frame_time:7,frame_time:9,", with([](Settings& s) { s.frame_time = 7; }), ""},
        {"unknown_key:1,frame_time:21,", with([](Settings& s) { s.frame_time = 21; }), ""},
        {"window_title:My Game,", with([](Settings& s) { s.title = "MyGame"; }), ""},
        {"show_mouse:true,", with([](Settings& s) { s.show_mouse = true; }), ""},
        {"show_mouse:True,", Settings(), ""},
        {"window_background_color:yellow,", with([](Settings& s) { s.color = 3; }), ""},
        {"window_background_color:white,", with([](Settings& s) { s.color = 7; }), ""},
        {"window_background_color:orange,", Settings(),
         "loadConfig(): Unsupported window color 'orange'"},
        {"window_background_color:Red,", Settings(),
         "loadConfig(): Unsupported window color 'Red'"},
        {"window_style:fullscreen,", with([](Settings& s) { s.style = 8; }), ""},
        {"window_style:Default,", Settings(), "loadConfig(): Unsupported window style 'Default'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // An empty or unsupported value leaves the old setting in place, so without this load a
        // case would inherit the result of the one before it. It runs before the capture starts,
        // so its output is not counted.
        vl::Config::getInstance().loadConfig(RESET);
        const std::string messages = load(c.text);
        EXPECT_EQ(Settings::current(), c.expected);
        // Searching for "" succeeds in whatever was written, so silence needs a check of its own.
        if (*c.message == '\0')
        {
            EXPECT_EQ(messages, "");
        }
        else
        {
            // A search rather than an equality, because the log puts the time and step count in
            // front of the message.
            EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        }
    }
}

// The values differ from the defaults, so a key that is not read from the file fails its check.
// Each line ends in a comma, which is what separates the pairs once the lines are joined.
TEST_F(ConfigTest, FileSetsEveryKey)
{
    writeConfig("frame_time:25,\nfont_scale:1.25,\nwindow_horizontal_pixels:800,\n"
                "window_vertical_pixels:600,\nwindow_horizontal_chars:40,\n"
                "window_vertical_chars:12,\nwindow_background_color:blue,\n"
                "window_style:fullscreen,\nwindow_title:Test,\nshow_mouse:true,\n"
                "headless:true,\nfont_file:f.ttf,\nlogfile:l.log,\nrandom_seed:-7,\n"
                "networking:true,\ngrid_width:3,\ngrid_height:4,\nquadtree_depth:5,\n"
                "quadtree_threshold:6,\n");
    EXPECT_EQ(load(), "");
    const vl::Config& config = vl::Config::getInstance();
    EXPECT_EQ(config.getFrameTime(), 25);
    EXPECT_EQ(config.getFontScale(), 1.25f);
    EXPECT_EQ(config.getWindowHorizontalPixels(), 800);
    EXPECT_EQ(config.getWindowVerticalPixels(), 600);
    EXPECT_EQ(config.getWindowHorizontalChars(), 40);
    EXPECT_EQ(config.getWindowVerticalChars(), 12);
    // Colors and styles are stored as numbers: blue is 4 and fullscreen is 8.
    EXPECT_EQ(config.getWindowBackgroundColor(), 4);
    EXPECT_EQ(config.getWindowStyle(), 8);
    EXPECT_EQ(config.getWindowTitle(), "Test");
    EXPECT_TRUE(config.getShowMouse());
    EXPECT_TRUE(config.getHeadless());
    EXPECT_EQ(config.getFontFile(), "f.ttf");
    EXPECT_EQ(config.getLogFile(), "l.log");
    // Unlike frame_time, the seed keeps a negative value.
    EXPECT_EQ(config.getRandomSeed(), -7);
    EXPECT_TRUE(config.getNetworking());
    // The last key in the file, read as text rather than through a getter of its own.
    EXPECT_EQ(config.getValue("quadtree_threshold"), "6");
}

// readConfig drops lines that begin with a hash, strips both kinds of line end and joins the rest
// with nothing in between. A hash further along is ordinary text, as in "A#B".
TEST_F(ConfigTest, FileLinesCommentsAndLineEnds)
{
    writeBytes("# frame_time:1,\r\n"
               "\r\n"
               "frame_time:20,\r\n"
               "window_title:A#B,\r\n"
               "\n"
               "  # not a comment: the hash is not the first character\n"
               "font_scale:1.5,\n");
    // The spaces are still there at this stage; they go when loadConfig takes the text apart.
    EXPECT_EQ(vl::Config::getInstance().readConfig(),
              "frame_time:20,window_title:A#B,  # not a comment: the hash is not the first "
              "characterfont_scale:1.5,");
    load();
    EXPECT_EQ(vl::Config::getInstance().getFrameTime(), 20);
    EXPECT_EQ(vl::Config::getInstance().getWindowTitle(), "A#B");
    // The stray line's text ran into the next key.
    EXPECT_EQ(vl::Config::getInstance().getFontScale(), 2.0f);
}

TEST_F(ConfigTest, ValuesOfKeysBeyondTheTable)
{
    // A key that has not been loaded gives an empty string, the same as one missing from the file
    // below.
    EXPECT_EQ(vl::Config::getInstance().getValue("input_record"), "");
    writeConfig("headless:true,\ninput_record:rec.txt,\n");
    load();
    EXPECT_EQ(vl::Config::getInstance().getValue("input_record"), "rec.txt");
    EXPECT_EQ(vl::Config::getInstance().getValue("input_replay"), "");
}

// The missing file makes the loaded text empty. If that left the pairs parsed by the earlier
// match() call in use, frame_time would be 5 and headless true.
TEST_F(ConfigTest, EmptyTextDoesNotReuseAnOlderParse)
{
    setenv("VELLUMAR_CONFIG", path("nowhere.txt").c_str(), 1);
    vl::match("frame_time:5,headless:true,", "");
    load();
    EXPECT_EQ(vl::Config::getInstance().getFrameTime(), 33);
    EXPECT_FALSE(vl::Config::getInstance().getHeadless());
}

// The three loaded settings show up among defaults. The style is printed by name, the background
// color by number.
TEST_F(ConfigTest, PrintWritesTheSettingsBlock)
{
    vl::LogManager& log = vl::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    log.setLogLevel(1);
    vl::Config::getInstance().loadConfig("window_title:Demo,headless:true,random_seed:42,");
    vl::Config::getInstance().print();
    // The stop message passes at level 5 but not at level 1, so it does not appear after the
    // block.
    log.shutDown();
    const std::vector<std::string> expected = {
        "-----------------------------------",
        "Vellumar configuration:",
        "  Window horizontal pixels: 1024",
        "  Window vertical pixels: 768",
        "  Window horizontal characters: 80",
        "  Window vertical characters: 24",
        "  Window background color: 0",
        "  Frame time: 33",
        "  Window style: default",
        "  Window title: Demo",
        "  Show mouse: false",
        "  Headless: true",
        "  Font file: vl-font.ttf",
        "  Log file: vellumar.log",
        "  Random seed: 42",
        "  Networking: false",
        "  Scene graph: simple",
        "-----------------------------------",
    };
    EXPECT_EQ(logMessages(), expected);
}

// One typo is a letter missing, added, changed or swapped with its neighbor: "headles",
// "logfiles", "frame_tine" and "haedless" each get a suggestion. Two extra letters, or a key in
// the wrong case, get the warning alone.
TEST_F(ConfigTest, UnknownKeysAreWarnedAboutWithTheKnownKeyOneTypoAway)
{
    vl::LogManager& log = vl::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    vl::Config& config = vl::Config::getInstance();
    // Listed after "lives": "speed" before the shorter "spee", "bolt" before the longer "bolts",
    // so the suggestion is the first in list order whatever the lengths.
    for (const char* key : {"lives", "speed", "spee", "bolt", "bolts"})
    {
        config.addKey(key);
    }
    struct Case
    {
        const char* text;
        // In the order of the unknown keys in the text; empty when each key is known.
        std::vector<std::string> messages;
    };
    const std::string warning = "Config::checkKeys(): Warning! Unknown key ";
    const Case cases[] = {
        {"frame_time:20,screen_capture:true,input_replay:r.txt,max_message_size:9,lives:3,spee:1,"
         "bolts:2,display:x,",
         {}},
        {"headles:true,", {warning + "'headles' (did you mean 'headless'?)."}},
        {"haedless:true,", {warning + "'haedless' (did you mean 'headless'?)."}},
        {"logfiles:a.log,", {warning + "'logfiles' (did you mean 'logfile'?)."}},
        {"frame_tine:20,", {warning + "'frame_tine' (did you mean 'frame_time'?)."}},
        {"live:3,", {warning + "'live' (did you mean 'lives'?)."}},
        {"speex:1,", {warning + "'speex' (did you mean 'speed'?)."}},
        {"boltx:1,", {warning + "'boltx' (did you mean 'bolt'?)."}},
        // One longer than the longest known key, and two longer.
        {"window_horizontal_pixelss:1,",
         {warning + "'window_horizontal_pixelss' (did you mean 'window_horizontal_pixels'?)."}},
        {"window_horizontal_pixelsss:1,", {warning + "'window_horizontal_pixelsss'."}},
        {"colour:red,FRAME_TIME:1,", {warning + "'colour'.", warning + "'FRAME_TIME'."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The log file grows from case to case, so the lines already there are counted and skipped
        // below.
        const std::size_t before = logMessages().size();
        config.loadConfig(c.text);
        // checkKeys returns the number of unknown keys, which is one warning each.
        EXPECT_EQ(config.checkKeys(), static_cast<int>(c.messages.size()));
        const std::vector<std::string> all = logMessages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.messages);
    }
}

// Start-up runs the key check by itself, and an unknown key does not make it fail: the result is
// still 0.
TEST_F(ConfigTest, StartUpWarnsAboutUnknownKeysInTheLog)
{
    writeConfig("headless:true,\nheadles:true,\n");
    ASSERT_EQ(startEngine(), 0);
    EXPECT_TRUE(logHas("Config::checkKeys(): Warning! Unknown key 'headles' (did you mean "
                       "'headless'?)."));
}

// Bad files never crash or hang; garbage keys are ignored without a word, and a good line
// after the garbage still counts.
TEST_F(ConfigTest, BadFilesAreReadSafely)
{
    std::string all_bytes;
    for (int round = 0; round < 4; round++)
    {
        for (int b = 0; b < 256; b++)
        {
            // Since 37 is odd, b * 37 takes each of the 256 byte values once per round, in
            // scattered order. Round 0 begins 0, 37, 74 and round 1 begins 1, 38, 75, so the
            // neighbors stay the same distance apart while the start moves; the four rounds give
            // 1024 bytes, with zero bytes and line ends among them.
            all_bytes.push_back(static_cast<char>((b * 37 + round) & 0xff));
        }
    }
    std::string many_pairs;
    for (int i = 0; i < 100000; i++)
    {
        // Builds "k0:v,k1:v," and so on without a line end, so that one line holds all 100000
        // pairs.
        many_pairs += "k" + std::to_string(i) + ":v,";
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        // Either 20 or the default 33, which the RESET load puts back before each case so that an
        // earlier 20 cannot hide a parse that stopped early.
        int frame_time; // from the good line, unless the garbage ended the parse
    };
    const Case cases[] = {
        {"garbage", "%s%n%p{}[]<>!!\\\\\n''\"\"::::,,,,;;;\n", 20},
        {"binary bytes", all_bytes, 20},
        {"a line of a megabyte", std::string(1 << 20, 'x'), 20},
        {"a megabyte of colons", std::string(1 << 20, ':'), 33}, // colons only: parse ends
        {"a megabyte of commas", std::string(1 << 20, ','), 20},
        {"many pairs on one line", many_pairs, 20},
        {"missing commas", "headless:true\nshow_mouse:true\nfont_file:a.ttf", 20},
        {"unknown keys", "colour:red,\nFRAME_TIME:1,\nframe time:2,\n", 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vl::Config::getInstance().loadConfig(RESET);
        // The comma ends the last garbage value; without it "frame_time" would be joined to that
        // value instead of starting a new pair.
        writeBytes(c.bytes + ",\nframe_time:20,\n");
        // Loading says nothing about unknown keys, since those warnings come from checkKeys, which
        // is not called here.
        EXPECT_EQ(load(), "");
        EXPECT_EQ(vl::Config::getInstance().getFrameTime(), c.frame_time);
        EXPECT_EQ(vl::Config::getInstance().getWindowBackgroundColor(), 0);
    }
}

} // namespace
