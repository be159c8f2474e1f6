// Both sprite file formats, read through the resource manager from small fixture files.
#include "SpriteReaders.h"

#include "ResourceFixture.h"
#include "SpriteLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

using vltest::ResourceFixture;
using vltest::spriteFile;

// Test names may not contain '-' or '.'.
std::string testName(std::string file)
{
    // The parameter is a copy, so it can be edited in place: "robust-crlf.txt" becomes
    // "robust_crlf_txt". Names must stay unique within a suite, so two files in one table may not
    // differ in these two characters alone.
    for (char& c : file)
    {
        if (c == '-' || c == '.')
        {
            c = '_';
        }
    }
    return file;
}

// The line reader logs this first and the simple reader adds SIMPLE_EOF after it, so the tables
// list the two in that order.
const char* const EOF_LINE = "getLine(): Error! Unexpected end of file.";
const char* const SIMPLE_EOF = "RM::loadSimpleSprite(): Error! Unexpected end of file.";
// The list of colours is two separate log entries. Both formats write them after an unrecognized
// colour, so VALID_1 and VALID_2 belong together in this order.
const char* const VALID_1 = "  Valid colors are: black, red, green, yellow,";
const char* const VALID_2 = "                    blue, magenta, cyan and white.";
const char* const NO_FRAME = "RM::loadRobustSprite(): Error! No frame data to add.";

// What a well-formed file must produce. A frame is one string with its rows joined and no line
// breaks, so its length is width times height: 3 by 2 gives the six characters "abcdef".
struct GoodFile
{
    const char* file;
    int width;
    int height;
    int slowdown;
    vl::Color color;
    // 0 stands for a sprite without a transparent character, as the simple files and the robust
    // file without that key expect.
    char transparency;
    std::vector<std::string> frames;
    std::vector<std::string> warnings; // each written exactly once, up to level 5
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so it must
// stay in the namespace of GoodFile. Without it the parameter would be shown as raw bytes.
void PrintTo(const GoodFile& c, std::ostream* os)
{
    *os << c.file;
}

// Each entry becomes a test of its own. robust-crlf.txt expects exactly the values of
// robust-good.txt, so a carriage return must not end up in a row or a value.
const GoodFile GOOD_FILES[] = {
    {"simple-good.txt", 3, 1, 0, vl::RED, 0, {"abc"}, {}},
    {"simple-two-frames.txt", 3, 2, 4, vl::BLUE, 0, {"abcdef", "ghijkl"}, {}},
    {"simple-letter-slowdown.txt", 3, 1, 0, vl::RED, 0, {"abc"}, {}},
    {"robust-good.txt", 3, 2, 5, vl::GREEN, '#', {"a#cdef", "ghi#kl"}, {}},
    {"robust-crlf.txt", 3, 2, 5, vl::GREEN, '#', {"a#cdef", "ghi#kl"}, {}},
    // "widths 4" and "height:1" match by prefix; "transparency  " makes the blank transparent.
    {"robust-prefix-keys.txt",
     4,
     1,
     2,
     vl::WHITE,
     ' ',
     {"a  b"},
     {"RM::loadRobustSprite(): Warning! Unused HEADER lines:", "\t'author me'",
      "RM::loadRobustSprite(): Warning! Unused FOOTER lines:", "\t'note hi'"}},
    {"robust-repeated-width.txt",
     7,
     1,
     1,
     vl::RED,
     '#',
     {"abcdefg"},
     {"matchLineInt(): Warning! 'width 7' matches multiple lines."}},
    {"robust-no-optional-keys.txt",
     2,
     1,
     0,
     vl::WHITE,
     0,
     {"ab"},
     {"RM::loadRobustSprite(): Warning! No 'color' in header.",
      "RM::loadRobustSprite(): Warning! No 'transparency' in header.",
      "RM::loadRobustSprite(): Warning! No 'slowdown' in header."}},
};

// ResourceFixture already derives from the GoogleTest base class, so only the parameter interface
// is added. TestWithParam would bring in that base a second time.
class GoodSpriteFileTest : public ResourceFixture, public ::testing::WithParamInterface<GoodFile>
{
};

TEST_P(GoodSpriteFileTest, LoadsWithEveryValueAndFrame)
{
    const GoodFile& c = GetParam();
    // The level has to be raised before the load, since the expected warnings are those written up
    // to level 5.
    vl::LogManager::getInstance().setLogLevel(5);
    ASSERT_EQ(rm().loadSprite(spriteFile(c.file), "it"), 0) << logText();
    const vl::Sprite* p_sprite = rm().getSprite("it");
    ASSERT_NE(p_sprite, nullptr);
    EXPECT_EQ(p_sprite->getLabel(), "it");
    EXPECT_EQ(p_sprite->getWidth(), c.width);
    EXPECT_EQ(p_sprite->getHeight(), c.height);
    EXPECT_EQ(p_sprite->getSlowdown(), c.slowdown);
    EXPECT_EQ(p_sprite->getColor(), c.color);
    EXPECT_EQ(p_sprite->getTransparency(), c.transparency);
    // This has to be an assertion that stops the test: the loop below uses the sprite's own frame
    // count to index c.frames, and a larger count would read past its end.
    ASSERT_EQ(p_sprite->getFrameCount(), static_cast<int>(c.frames.size()));
    for (int i = 0; i < p_sprite->getFrameCount(); i++)
    {
        const vl::Frame frame = p_sprite->getFrame(i);
        EXPECT_EQ(frame.getString(), c.frames[i]);
        EXPECT_EQ(frame.getWidth(), c.width);
        EXPECT_EQ(frame.getHeight(), c.height);
    }
    for (const std::string& warning : c.warnings)
    {
        EXPECT_EQ(logCount(warning), 1) << warning << "\n" << logText();
    }
    // The warnings list also holds detail lines without the word "Warning!", such as the unused
    // header line itself. For robust-prefix-keys.txt two of the four entries count.
    const auto warning_count = std::count_if(
        c.warnings.begin(), c.warnings.end(),
        [](const std::string& message) { return message.find("Warning!") != std::string::npos; });
    // This catches warnings the table does not list. A file with an empty list must load without a
    // single one.
    EXPECT_EQ(logCount("Warning!"), warning_count) << logText();
    EXPECT_EQ(logCount("Error"), 0) << logText();
}

// The last argument names each test after its file, so a failure shows simple_good_txt rather than
// an index.
INSTANTIATE_TEST_SUITE_P(Files,
                         GoodSpriteFileTest,
                         ::testing::ValuesIn(GOOD_FILES),
                         [](const auto& param_info) { return testName(param_info.param.file); });

// A file that must be refused, with the log lines that explain why. They are compared as whole
// entries, so tabs and punctuation count.
struct BadFile
{
    const char* file;
    std::vector<std::string> messages; // written one after the other, before "NOT loaded"
};

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.file;
}

const BadFile BAD_FILES[] = {
    // Simple format: header lines.
    {"simple-missing-height.txt", {EOF_LINE, SIMPLE_EOF, "\tMissing height (an integer)."}},
    {"simple-missing-color.txt", {EOF_LINE, SIMPLE_EOF, "\tMissing color (a string)."}},
    {"simple-bad-width.txt", {"RM::loadSimpleSprite(): Error line 2! Width is '0'."}},
    {"simple-bad-height.txt", {"RM::loadSimpleSprite(): Error line 3! Height is 'abc'."}},
    {"simple-bad-slowdown.txt", {"RM::loadSimpleSprite(): Error line 4! Slowdown is '-1'."}},
    {"simple-default-color.txt",
     {"RM::loadSimpleSprite(): Error line 5! Unrecognized color 'default'.", VALID_1, VALID_2}},
    // Simple format: rows and the end of the file.
    {"simple-short-row.txt",
     {"RM::loadSimpleSprite(): Error line 7!", "\tWidth is 2, expected 3."}},
    {"simple-missing-row.txt", {EOF_LINE, SIMPLE_EOF, "\tReading frame 2 of 2, row 2 of 2."}},
    {"simple-no-final-line-feed.txt",
     {EOF_LINE, SIMPLE_EOF, "\tReading frame 1 of 1, row 1 of 1."}},
    // A frame count of two billion reserves nothing: the file runs out first.
    {"simple-huge-frame-count.txt",
     {EOF_LINE, SIMPLE_EOF, "\tReading frame 2 of 2147483647, row 1 of 1."}},
    {"simple-extra-empty-line.txt",
     {"RM::loadSimpleSprite(): Error line 7!", "\tExtra file data: ''"}},
    {"simple-extra-data.txt",
     {"RM::loadSimpleSprite(): Error line 7!", "\tExtra file data: 'xyz'"}},
    // Robust format: header.
    {"robust-missing-width.txt", {"RM::loadRobustSprite(): Error! Missing 'width' in header."}},
    {"robust-bad-color.txt",
     {"RM::loadRobustSprite(): Error! Unrecognized color 'Black'.", VALID_1, VALID_2}},
    // Robust format: body.
    {"robust-long-row.txt",
     {"\tError! Line 9: Line length is 4 (frame width is 3).", "\tLine 9: 'abcd'", NO_FRAME}},
    {"robust-missing-end.txt", {"\tError! Line 8: Expected 'end'.", "\tLine 8: 'abc'", NO_FRAME}},
    {"robust-short-body.txt", {"\tError! Line 9: No more frame data before 'end'.", NO_FRAME}},
    {"robust-extra-body.txt", {"RM::loadRobustSprite(): Error! Extra BODY:", "\tline 9: xyz"}},
    // The header's numbers follow the simple format's rules: frames, width and height at least
    // 1, slowdown at least 0, and -1 is a value like any other.
    {"robust-frames-zero.txt",
     {"RM::loadRobustSprite(): Error! Number of frames is 0 in header; it must be 1 or more."}},
    {"robust-minus-one-frames.txt",
     {"RM::loadRobustSprite(): Error! Number of frames is -1 in header; it must be 1 or more."}},
    {"robust-minus-one-width.txt",
     {"RM::loadRobustSprite(): Error! Width is -1 in header; it must be 1 or more."}},
    {"robust-height-zero.txt",
     {"RM::loadRobustSprite(): Error! Height is 0 in header; it must be 1 or more."}},
    {"robust-minus-one-slowdown.txt",
     {"RM::loadRobustSprite(): Error! Slowdown is -1 in header; it must be 0 or more."}},
    {"robust-negative-slowdown.txt",
     {"RM::loadRobustSprite(): Error! Slowdown is -5 in header; it must be 0 or more."}},
    {"robust-huge-frame-count.txt",
     {"\tError! Line 9: No more frame data before 'end'.", NO_FRAME}},
    {"robust-empty-body-line.txt", {"readData(): Error! Never encountered '</BODY>'."}},
    {"robust-no-body-tag.txt", {"readData(): Error line 6! Expected '<BODY>', have 'abc'."}},
    // Robust format: footer.
    {"robust-no-version.txt",
     {"RM::loadRobustSprite(): Error! Missing 'version' in FOOTER (line 11)."}},
    // Neither format.
    {"unknown-zero.txt",
     {"RM::loadSprite(): Error! Unknown sprite file format.",
      "RM::loadSprite(): First line is '0'."}},
    {"unknown-empty-line.txt",
     {"RM::loadSprite(): Error! Unknown sprite file format.",
      "RM::loadSprite(): First line is ''."}},
    {"unknown-text.txt",
     {"RM::loadSprite(): Error! Unknown sprite file format.",
      "RM::loadSprite(): First line is 'sprite 1'."}},
    {"empty.txt",
     {EOF_LINE, "RM::loadSprite(): Error! Unknown sprite file format.",
      "RM::loadSprite(): First line is ''."}},
};

// Built like GoodSpriteFileTest, but as a type of its own, because a suite has one parameter type.
class BadSpriteFileTest : public ResourceFixture, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadSpriteFileTest, FailsWithItsMessagesAndLeavesTheTableAsItWas)
{
    const BadFile& c = GetParam();
    // A good sprite goes in first, so that the test can see whether a failed load disturbs what is
    // already stored.
    ASSERT_EQ(rm().loadSprite(spriteFile("simple-good.txt"), "before"), 0);
    EXPECT_EQ(rm().loadSprite(spriteFile(c.file), "bad"), -1);
    std::vector<std::string> expected = c.messages;
    // The manager's closing line is the same for all these files, so it is added here instead of
    // in the table. Appending it to the run also demands that nothing is logged between the reason
    // and the verdict.
    expected.push_back("RM::loadSprite(): Sprite 'bad' NOT loaded.");
    EXPECT_TRUE(logHasRun(expected)) << logText();
    EXPECT_EQ(rm().getSprite("bad"), nullptr);
    const vl::Sprite* p_before = rm().getSprite("before");
    ASSERT_NE(p_before, nullptr);
    EXPECT_EQ(p_before->getFrame(0).getString(), "abc");
    // A further load, in the robust format, must still succeed, so the failure leaves the manager
    // able to work.
    EXPECT_EQ(rm().loadSprite(spriteFile("robust-good.txt"), "after"), 0);
}

INSTANTIATE_TEST_SUITE_P(Files,
                         BadSpriteFileTest,
                         ::testing::ValuesIn(BAD_FILES),
                         [](const auto& param_info) { return testName(param_info.param.file); });

using SpriteReadersTest = ResourceFixture;

// The manager only hands files whose first number is positive to the simple reader.
TEST_F(SpriteReadersTest, SimpleReaderOnItsOwnRejectsAFrameCountBelowOne)
{
    std::istringstream file("-2\n3\n1\n0\nred\nabc\n");
    EXPECT_EQ(vl::loadSimpleSprite(file), nullptr);
    EXPECT_TRUE(logHas("RM::loadSimpleSprite(): Error line 1! Number of frames is -2."));
}

TEST_F(SpriteReadersTest, AtLevel15TheHeaderValuesAndEveryFrameRowAreLogged)
{
    // The header values and frame rows are detail output, so the level must be raised before the
    // load.
    vl::LogManager::getInstance().setLogLevel(15);
    ASSERT_EQ(rm().loadSprite(spriteFile("robust-good.txt"), "hero"), 0);
    // A run of one message asks for an entry equal to the whole text.
    EXPECT_TRUE(logHasRun({"RM::loadSprite(): assuming robust sprite file format."})) << logText();
    EXPECT_TRUE(logHasRun({"\t      Frames: 2", "\t       Width: 3", "\t      Height: 2",
                           "\t    Slowdown: 5", "\tTransparency: #"}))
        << logText();
    // The colour is checked by itself, which leaves its place among the other header lines open.
    EXPECT_TRUE(logHas("\t       Color: Green"));
    // Each frame is logged cut into rows of the sprite's width: "a#cdef" at width 3 gives "a#c"
    // and "def". The log numbers frames from 1, while getFrame() counts from 0.
    EXPECT_TRUE(
        logHasRun({"RM::loadSprite(): Sprite 'hero' frames:", "\tFrame 1:", "\ta#c", "\tdef",
                   "\tFrame 2:", "\tghi", "\t#kl", "RM::loadSprite(): Sprite 'hero' loaded."}))
        << logText();
}

// Every header and section line is consumed in order, so messages name real file lines.
TEST_F(SpriteReadersTest, MatchedKeysAreTakenOutAndCounted)
{
    // Three of the four lines begin with "width", and keys match by prefix, so "widthx 7" is taken
    // as well. "color red" sits between them to show that other lines stay in place.
    std::deque<std::string> lines = {"width 5", "color red", "widthx 7", "width"};
    // The matching works on the deque passed in, so the stream behind the reader can be empty.
    std::istringstream no_file;
    vl::SpriteLines in(no_file);
    in.countLines(10);
    // A start value that no line contains, so the 0 found afterwards must have been written by the
    // match.
    int value = -5;
    EXPECT_TRUE(in.matchLineInt(lines, "width", value));
    EXPECT_EQ(value, 0); // a bare key reads as an empty value
    // The count was set to 10 and three lines were taken out, which makes 13.
    EXPECT_EQ(in.getLineNumber(), 13);
    EXPECT_EQ(lines, std::deque<std::string>{"color red"});
    // A missing text key gives an empty string, and a missing number key gives false and leaves
    // the value as it was.
    EXPECT_EQ(in.matchLineStr(lines, "slowdown"), "");
    EXPECT_FALSE(in.matchLineInt(lines, "frames", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(in.matchLineStr(lines, "color"), "red");
    EXPECT_TRUE(lines.empty());
}

// What is not a regular file is never opened: a pipe without a writer would block, a device
// never end. An over-long line stops the reading at once.
TEST_F(SpriteReadersTest, PipesDevicesAndOverlongLinesAreRefusedWithAMessage)
{
    const std::string fifo = path("sprite.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string long_line = path("long-line.txt");
    std::ofstream(long_line) << "1\n5000\n1\n0\nred\n" << std::string(5000, 'x') << "\n";
    const std::string no_line_feed = path("no-line-feed.txt");
    std::ofstream(no_line_feed) << std::string(100000, '7');
    struct Case
    {
        std::string file;
        std::string message;
    };
    // Three entries are not regular files: a pipe, a device and the test's own folder. The last
    // two are regular files whose lines are too long, so they are refused while being read.
    const Case cases[] = {
        {fifo, "RM::loadSprite(): Error! '" + fifo + "' is not a regular file."},
        {"/dev/zero", "RM::loadSprite(): Error! '/dev/zero' is not a regular file."},
        {dir, "RM::loadSprite(): Error! '" + dir + "' is not a regular file."},
        {long_line, "getLine(): Error! Line 6 is longer than 4096 characters."},
        {no_line_feed, "getLine(): Error! Line 1 is longer than 4096 characters."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // If the loader opened the pipe or read the device to its end, this call would hang
        // instead of returning -1.
        EXPECT_EQ(rm().loadSprite(c.file, "odd"), -1);
        EXPECT_TRUE(logHas(c.message)) << logText();
        EXPECT_EQ(rm().getSprite("odd"), nullptr);
    }
}

// Leading blanks and a sign are accepted, reading stops at the first character that is not a
// digit, and text without a number gives 0. So "  7x" is 7 and "x" is 0. Unlike atoi, whose result
// is undefined for numbers out of range, textToInt must stop at the limits of int: 99999999999
// becomes 2147483647.
TEST_F(SpriteReadersTest, TextToIntReadsLikeAtoiAndHoldsHugeNumbersInRange)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int,
    // and the minus sign would be applied only after that literal.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  7x", 7},
        {"-3", -3},
        {"x", 0},
        {"", 0},
        {"+5", 5},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(vl::textToInt(c.first), c.second) << c.first;
    }
}

} // namespace
