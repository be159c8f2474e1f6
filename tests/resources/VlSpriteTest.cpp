// The vl-sprite checker: its report, the readers' messages and its exit status.
#include "ResourceFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{

using vltest::spriteFile;

// Runs the built vl-sprite program as a separate process and checks what a user would see: its
// printed text and exit status. Each test builds one argument string and hands it to runVlSprite,
// which goes through a shell and returns both results in a ToolRun. The tests then search the text
// for fragments rather than comparing it whole, so extra messages between them do no harm. They
// share no state and can run in any order.
struct ToolRun
{
    int status;
    std::string output; // standard output and standard error together
};

ToolRun runVlSprite(const std::string& arguments)
{
    // The shell splits the unquoted arguments at blanks, which is how one string names several
    // files. popen reads standard output alone, hence the redirection.
    const std::string command = std::string(VL_SPRITE) + " " + arguments + " 2>&1";
    FILE* p_pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (p_pipe == nullptr)
    {
        return run;
    }
    char buffer[4096];
    std::size_t n = 0;
    // Reading to end of file before pclose keeps the tool from blocking on a full pipe or writing
    // to a closed one.
    while ((n = std::fread(buffer, 1, sizeof(buffer), p_pipe)) > 0)
    {
        run.output.append(buffer, n);
    }
    const int status = pclose(p_pipe);
    // -1 matches neither status the tests expect, so an abnormal end cannot pass for a reported
    // failure.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VlSpriteTest, GoodFilesArePrintedWithHeaderValuesAndEveryFrame)
{
    const ToolRun run =
        runVlSprite(spriteFile("robust-good.txt") + " " + spriteFile("simple-good.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    // One unbroken fragment, so header, both frames and the closing "loaded" must follow each
    // other directly.
    EXPECT_NE(run.output.find("frames 2, width 3, height 2, slowdown 5, color Green, "
                              "transparency '#'\n"
                              "frame 1:\n  |a#c|\n  |def|\nframe 2:\n  |ghi|\n  |#kl|\nloaded\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("frames 1, width 3, height 1, slowdown 0, color Red, transparency "
                              "none\nframe 1:\n  |abc|\nloaded\n"),
              std::string::npos)
        << run.output;
    // Messages of every level are shown.
    EXPECT_NE(run.output.find("RM::loadSprite(): assuming simple sprite file format."),
              std::string::npos);
}

TEST(VlSpriteTest, OneBadFileShowsTheReadersMessagesAndFailsTheRun)
{
    // The good file comes first and the missing one last: the run must go on after a failure, and
    // an early success must not hide it.
    const ToolRun run = runVlSprite(spriteFile("simple-good.txt") + " " +
                                    spriteFile("robust-no-version.txt") + " missing-file.txt");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(
        run.output.find("RM::loadRobustSprite(): Error! Missing 'version' in FOOTER (line 11)."),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("NOT loaded\n"), std::string::npos);
    EXPECT_NE(run.output.find("RM::loadSprite(): Error! Cannot open file 'missing-file.txt'."),
              std::string::npos);
}

TEST(VlSpriteTest, WithoutFilesItShowsHowToUseIt)
{
    const ToolRun run = runVlSprite("");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("usage: vl-sprite FILE..."), std::string::npos);
}

} // namespace
