// Recording and replaying input in headless sessions of the whole engine.
#include "EngineFixture.h"
#include "GameManager.h"
#include "InputProbe.h"
#include "LogManager.h"
#include "LogReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace
{

using namespace std::string_literals;

// Plays input files through complete headless engine sessions and compares what a probe object
// received, how many frames ran and what was logged. Each session writes a configuration, starts
// the engine, runs the loop to game over and shuts down again, so one test can run several in a
// row and feed the recording of one to the next. The remaining tests give the replayer damaged,
// random or unusable files.
const std::string SESSION = std::string(VL_TEST_DATA_DIR) + "/input/session.txt";

// Binary mode keeps line endings as they are, so two files compare equal only if they match byte
// for byte.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines that are not comments.
std::vector<std::string> eventLines(const std::string& path)
{
    std::vector<std::string> lines;
    for (const std::string& line : vltest::readLines(path))
    {
        if (!line.empty() && line[0] != '#')
        {
            lines.push_back(line);
        }
    }
    return lines;
}

class InputReplayTest : public vltest::EngineFixture
{
protected:
    struct Session
    {
        std::vector<std::string> events; // as the probe received them
        std::vector<std::string> log;    // the lines logged by the game loop, without time of day
        int steps;                       // frames run
    };

    // Runs the engine with the configuration until game over (the probe ends it at stop_at).
    Session runSession(const std::string& config, int stop_at = -1)
    {
        Session session;
        // The fixed seed makes the random numbers in the probe's log lines repeat from one session
        // to the next; without it two logs could not be compared.
        writeConfig("headless:true,\nframe_time:0,\nrandom_seed:7,\n" + config);
        EXPECT_EQ(startEngine(), 0);
        // Counted after start-up so that the loop further down can skip those lines. This relies
        // on logMessages() having one entry for each line of the log file.
        const size_t start_up_lines = logMessages().size();
        vltest::InputProbe* p_probe = new vltest::InputProbe(stop_at);
        vl::GameManager::getInstance().run();
        // The results are copied out before shutDown(), and the probe is not touched after it.
        session.events = p_probe->events;
        session.steps = vl::GameManager::getInstance().getStepCount();
        vl::GameManager::getInstance().shutDown();
        const std::vector<std::string> lines = vltest::readLines(logPath());
        for (size_t i = start_up_lines; i < lines.size(); i++)
        {
            // Cuts the time off up to the first space. In a line without a space, find() gives
            // npos, and npos + 1 wraps round to 0, so the whole line is kept.
            session.log.push_back(lines[i].substr(lines[i].find(' ') + 1));
        }
        return session;
    }

    // Writes a replay file and returns its configuration line.
    std::string replayOf(const std::string& text, const std::string& name = "replay.txt")
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the engine opens it. Binary mode leaves the odd bytes and line endings
        // of the tests unchanged.
        std::ofstream(path(name), std::ios::binary) << text;
        return "input_replay:" + path(name) + ",\n";
    }
};

TEST_F(InputReplayTest, ARecordingOfAReplayReplaysToTheSameGame)
{
    const Session first =
        runSession("input_replay:" + SESSION + ",\ninput_record:" + path("first.txt") + ",\n");
    const Session second = runSession("input_replay:" + path("first.txt") +
                                      ",\ninput_record:" + path("second.txt") + ",\n");

    EXPECT_EQ(first.events.size(), 15u);
    EXPECT_EQ(first.events.front(), "1 keyboard action 0 key 39");
    EXPECT_EQ(first.events[6], "4 mouse action 0 button 0 at (10,5)");
    EXPECT_EQ(first.events.back(), "8 keyboard action 1 key 0");
    EXPECT_EQ(first.steps, 11); // "frame 10 quit" ends the game after frame 10
    // Comment lines are left out because the recording need not repeat those of the session file;
    // the two recordings below are compared whole.
    EXPECT_EQ(eventLines(path("first.txt")), eventLines(SESSION));

    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(readFile(path("second.txt")), readFile(path("first.txt")));
    EXPECT_EQ(second.log, first.log); // the same game, random numbers included
}

TEST_F(InputReplayTest, HandsBackToLiveInputWhenTheFileEndsWithoutQuit)
{
    vl::LogManager::getInstance().setLogLevel(1);
    const Session session =
        runSession(replayOf("frame 0 key pressed A\nframe 2 key released A\n"), 6);
    EXPECT_EQ(session.events, (std::vector<std::string>{"0 keyboard action 0 key 36",
                                                        "2 keyboard action 1 key 36"}));
    // The probe ends the game at the start of frame 6, but that frame still runs to its end:
    // frames 0 to 6 make 7 steps.
    EXPECT_EQ(session.steps, 7);
    EXPECT_TRUE(logHas("InputManager::getInput(): end of '" + path("replay.txt") +
                       "'; live input from the next frame."));
}

TEST_F(InputReplayTest, SkipsBadLinesWithTheirLineNumbers)
{
    const std::string file = path("replay.txt");
    // The s suffix applies to the whole run of joined literals, so the NUL in the fourth line does
    // not cut the text short. The last line has no line feed and waits for a frame the session
    // never reaches.
    const std::string text = "# hand-edited, badly\n"
                             "frame 2 key pressed A\n"
                             "garbage\n"
                             "\0\xff\xfe binary\x01\n"s
                             "frame 99999999999999999999 key pressed A\n"
                             "frame -3 key pressed A\n"
                             "frame 3 key pressed B\r\n"
                             "frame 1 key pressed C\n" +
                             std::string(100000, 'x') +
                             "\n"
                             "frame 4 mouse moved 1e999 2\n"
                             "frame 5 key released A\n"
                             "frame 2000000000 key pressed Z";
    const Session session = runSession(replayOf(text), 8);

    EXPECT_EQ(session.events,
              (std::vector<std::string>{"2 keyboard action 0 key 36", "3 keyboard action 0 key 37",
                                        "5 keyboard action 1 key 36"}));
    EXPECT_EQ(session.steps, 9);
    for (int line : {3, 4, 5, 6, 9, 10})
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(logCount("InputReplayer::next(): Warning! '" + file + "' line " +
                           std::to_string(line) + " cannot be read ("),
                  1);
    }
    EXPECT_TRUE(logHas("InputReplayer::next(): Warning! '" + file +
                       "' line 8 is for frame 1, already past (now 3); line skipped."));
}

TEST_F(InputReplayTest, RandomBytesNeverStopTheGame)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1);
    std::string bytes(1 << 16, '\0');
    for (char& byte : bytes)
    {
        // Values 0 to 255 are plain bytes and 256 to 259 become extra line feeds. With the
        // ordinary one, 5 values in 260 end a line, so the 65536 bytes split into roughly 1260
        // lines instead of about 256.
        const unsigned value = random() % 260;
        byte = value >= 256 ? '\n' : static_cast<char>(value);
    }
    const Session session = runSession(replayOf(bytes), 20);
    EXPECT_EQ(session.steps, 21);
}

TEST_F(InputReplayTest, StartUpFailsWhenAFileCannotBeUsed)
{
    struct Case
    {
        std::string config;
        std::string message;
    };
    // This file must come through the last case unchanged, which is checked after the loop.
    std::ofstream(path("kept.txt")) << "frame 1 quit\n";
    // In the last case the two settings spell the same file differently (the second has an extra
    // "/./"), so comparing the names as text would not find the clash.
    const Case cases[] = {
        {"input_replay:" + path("missing.txt") + ",",
         "InputReplayer::open(): Error! Input replay file '" + path("missing.txt") +
             "' does not exist."},
        {"input_replay:" + dir + ",",
         "InputReplayer::open(): Error! Input replay file '" + dir + "' is not a regular file."},
        {"input_replay:/dev/zero,",
         "InputReplayer::open(): Error! Input replay file '/dev/zero' is not a regular file."},
        {"input_record:" + path("no-such-folder/record.txt") + ",",
         "InputRecorder::open(): Error! Cannot write input record file '" +
             path("no-such-folder/record.txt") + "'."},
        {"input_replay:" + path("kept.txt") + ",\ninput_record:" + dir + "/./kept.txt,",
         "InputManager::startUp(): Error! input_record and input_replay both name '" + dir +
             "/./kept.txt'; recording would erase the input to replay."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.config);
        writeConfig("headless:true,\n" + c.config + "\n");
        EXPECT_EQ(startEngine(), -1);
        EXPECT_TRUE(logHas(c.message));
        EXPECT_TRUE(logHas("Error starting input manager!"));
        // A failed start may leave other managers running; shutting down lets the next case begin
        // afresh.
        vl::GameManager::getInstance().shutDown();
    }
    // The clash has to be found before the recorder opens the file for writing, since that would
    // empty it.
    EXPECT_EQ(readFile(path("kept.txt")), "frame 1 quit\n");
}

} // namespace
