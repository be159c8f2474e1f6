/// A test fixture that gives each test its own folder, configuration file and log file.
#ifndef VL_TEST_ENGINE_FIXTURE_H
#define VL_TEST_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vltest
{

class EngineFixture : public ::testing::Test
{
protected:
    /// Puts the engine back to its defaults, makes the folder and a configuration with headless
    /// on; points the engine at both files.
    void SetUp() override;

    /// Stops whatever the test left running, puts the engine back to its defaults, then removes
    /// the folder.
    void TearDown() override;

    /// Replaces the configuration file's text (read at the next GameManager::startUp()).
    void writeConfig(const std::string& text) const;

    /// Starts the engine through the game manager; 0 on success.
    int startEngine() const;

    std::string path(const std::string& name) const;
    std::string logPath() const;

    /// The log's messages without prefixes (flushes the log first).
    std::vector<std::string> logMessages() const;

    /// Whether some log message contains the text.
    bool logHas(const std::string& text) const;

    /// How many log messages contain the text.
    int logCount(const std::string& text) const;

    std::string dir; // this test's private folder
};

} // namespace vltest

#endif
