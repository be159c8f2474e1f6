// Terminal bytes to keys and mouse reports: characters, escape sequences, mouse reports, bytes
// split across reads, and bytes that mean nothing.
#include "TerminalDecoder.h"

#include "KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Report = vl::TerminalDecoder::Report;

/// The reports as one line: keys by engine name, mouse reports as kind, button and cell.
std::string describe(const std::vector<Report>& reports)
{
    std::string text;
    for (const Report& report : reports)
    {
        if (!text.empty())
        {
            text += ' ';
        }
        if (report.kind == Report::KEY)
        {
            text += vl::KeyTable::keyName(vl::KeyTable::toKey(report.key));
            continue;
        }
        // Both tables are indexed by the report's own numbers, so their order must follow the
        // enumeration. Button -1 lands on "?", and motion prints no button at all.
        const char* kinds[] = {"", "down", "up", "move"};
        const char* buttons[] = {"?", "left", "right", "middle"};
        text +=
            std::string(kinds[report.kind]) +
            (report.kind == Report::POINTER ? "" : std::string(":") + buttons[report.button + 1]) +
            "@" + std::to_string(report.column) + "," + std::to_string(report.row);
    }
    return text;
}

// Uses a fresh decoder on each call, so no half-read sequence leaks from one case into the next.
// The flush tells the decoder that no more bytes follow, which is what turns a lone escape byte
// into ESCAPE.
std::string decodeAll(const std::string& bytes, int* p_dropped = nullptr)
{
    vl::TerminalDecoder decoder;
    std::vector<Report> reports;
    decoder.feed(bytes.data(), bytes.size(), reports);
    decoder.flush(reports);
    // Asked for after the flush, because an unfinished sequence counts as dropped only once the
    // input has ended: "x", escape, "[1;" gives 4.
    if (p_dropped != nullptr)
    {
        *p_dropped = decoder.takeDropped();
    }
    return describe(reports);
}

struct Case
{
    const char* name;
    // A string and not a plain pointer, since some cases are joined from pieces at run time.
    std::string bytes;
    const char* expected;
    // Counts bytes, not sequences, that led to no report.
    int dropped;
};

TEST(TerminalDecoderTest, DecodesKeysAndMouseReports)
{
    // Mouse cells are sent counting from 1 and reported from 0, so "10;5" becomes 9,4. The old
    // form adds 32 to each value as well, hence char(33 + 9) for column 9. The dropped counts
    // cover the whole sequence with its escape and final byte: escape, "[99~" is 5, and the
    // overlong one is 2 + 100 + 1 = 103, its "A" included, so that only "b" is left to decode.
    const Case cases[] = {
        {"letters either case", "wAsD", "W A S D", 0},
        {"space, enter both ways, tab", " \r\n\t", "SPACE ENTER ENTER TAB", 0},
        {"backspace both ways", "\x7f\b", "BACKSPACE BACKSPACE", 0},
        {"digits", "1904", "NUM1 NUM9 NUM0 NUM4", 0},
        {"punctuation by its key", "-+*.,/=\\';`~",
         "MINUS PLUS MULTIPLY PERIOD COMMA SLASH EQUAL "
         "BACKSLASH QUOTE SEMICOLON TILDE TILDE",
         0},
        {"shifted punctuation", "!?<:", "NUM1 SLASH COMMA SEMICOLON", 0},
        {"keys without a name", "[", "143", 0},
        {"lone escape", "\x1b", "ESCAPE", 0},
        {"escape twice", "\x1b\x1b", "ESCAPE ESCAPE", 0},
        {"arrows, both forms", "\x1b[A\x1b[B\x1bOC\x1bOD",
         "UP_ARROW DOWN_ARROW RIGHT_ARROW LEFT_ARROW", 0},
        {"arrow with a modifier", "\x1b[1;5C", "RIGHT_ARROW", 0},
        {"function keys", "\x1bOP\x1b[15~\x1b[21~\x1b[24~\x1b[[B", "F1 F5 F10 F12 F2", 0},
        {"alt with a letter", "\x1bw", "W", 0},
        {"shift tab", "\x1b[Z", "TAB", 0},
        {"keypad in application mode", "\x1bOM\x1bOk\x1bOm", "ENTER PLUS MINUS", 0},
        {"mouse press, motion, release", "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m",
         "down:left@9,4 move@10,4 up:left@10,4", 0},
        {"middle and right buttons", "\x1b[<1;1;1M\x1b[<2;80;24M",
         "down:middle@0,0 down:right@79,23", 0},
        {"motion without a button", "\x1b[<35;3;4M", "move@2,3", 0},
        {"side button has no engine name", "\x1b[<128;2;2M", "down:?@1,1", 0},
        {"wheel is ignored", "\x1b[<64;5;5M\x1b[<65;5;5M", "", 0},
        {"old mouse form",
         std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4) + "\x1b[M" + char(35) +
             char(33 + 9) + char(33 + 4),
         "down:left@9,4 up:?@9,4", 0},
        {"huge mouse numbers are clamped", "\x1b[<0;99999999999999;2M", "down:left@99999,1", 0},
        {"unknown sequence between keys", "a\x1b[99~b", "A B", 5},
        {"unknown final byte", "a\x1b[5yb", "A B", 4},
        {"broken mouse report", "\x1b[<0;5Ma", "A", 7},
        {"control bytes and non-ASCII", "\x01q\xc3\xa9", "Q", 3},
        {"sequence broken by a new one", "\x1b[1\x1b[A", "UP_ARROW", 3},
        {"unfinished sequence at the end", "x\x1b[1;", "X", 4},
        {"overlong sequence", "\x1b[" + std::string(100, '1') + "Ab", "B", 103},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled by the decodeAll call in the next check, so the two checks must stay in this
        // order.
        int dropped = 0;
        EXPECT_EQ(decodeAll(c.bytes, &dropped), c.expected);
        EXPECT_EQ(dropped, c.dropped);
    }
}

TEST(TerminalDecoderTest, SequencesSplitAcrossReadsAreJoined)
{
    const std::string bytes = "\x1b[<0;12;7M\x1b[15~\x1bOA";
    // The 18 bytes are cut at 1 to 17, so both reads hold something. A cut at 1 leaves a bare
    // escape at the end of the first read, which must not yet be reported as ESCAPE.
    for (std::size_t cut = 1; cut < bytes.size(); cut++)
    {
        SCOPED_TRACE(cut);
        vl::TerminalDecoder decoder;
        std::vector<Report> reports;
        decoder.feed(bytes.data(), cut, reports);
        decoder.feed(bytes.data() + cut, bytes.size() - cut, reports);
        decoder.flush(reports);
        EXPECT_EQ(describe(reports), "down:left@11,6 F5 UP_ARROW");
        EXPECT_EQ(decoder.takeDropped(), 0);
    }
}

TEST(TerminalDecoderTest, RandomBytesNeverBreakTheDecoder)
{
    // Whatever arrives, the decoder keeps going and a later key still decodes.
    unsigned state = 12345;
    // One decoder lives through all the rounds, so a sequence begun in one block may go on in the
    // next.
    vl::TerminalDecoder decoder;
    std::vector<Report> reports;
    for (int round = 0; round < 2000; round++)
    {
        char bytes[16];
        for (char& byte : bytes)
        {
            // The seed is fixed and unsigned arithmetic wraps, so each run feeds the same 32000
            // bytes and a failure can be repeated.
            state = state * 1103515245u + 12345u;
            byte = static_cast<char>(state >> 16);
        }
        decoder.feed(bytes, sizeof(bytes), reports);
        for (const Report& report : reports)
        {
            ASSERT_GE(report.column, 0);
            ASSERT_GE(report.row, 0);
        }
        reports.clear();
    }
    // Ends whatever sequence the last block left open. Without it the "d" below could be swallowed
    // as part of that sequence.
    decoder.flush(reports);
    reports.clear();
    decoder.feed("d", 1, reports);
    EXPECT_EQ(describe(reports), "D");
}

} // namespace
