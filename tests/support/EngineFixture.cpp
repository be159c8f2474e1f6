/// Per-test folders, configuration and log for engine tests.
#include "EngineFixture.h"

#include "GameManager.h"
#include "LogManager.h"
#include "LogReader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vltest
{

void EngineFixture::SetUp()
{
    char name[] = "/tmp/vl-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    vl::GameManager::getInstance().reset(); // an earlier test's state must not reach this one
    writeConfig("headless:true,\n");
    setenv("VELLUMAR_CONFIG", path("vl-config.txt").c_str(), 1);
    setenv("VELLUMAR_LOG", logPath().c_str(), 1);
}

void EngineFixture::TearDown()
{
    // Also stops what a failed start-up or a test of its own left running, so that the tests
    // after this one, with or without this fixture, find the engine stopped.
    vl::GameManager::getInstance().reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void EngineFixture::writeConfig(const std::string& text) const
{
    std::ofstream(path("vl-config.txt")) << text;
}

int EngineFixture::startEngine() const
{
    return vl::GameManager::getInstance().startUp();
}

std::string EngineFixture::path(const std::string& name) const
{
    return dir + "/" + name;
}

std::string EngineFixture::logPath() const
{
    return path("test.log");
}

std::vector<std::string> EngineFixture::logMessages() const
{
    std::fflush(nullptr);
    return readLogMessages(logPath());
}

bool EngineFixture::logHas(const std::string& text) const
{
    return logCount(text) > 0;
}

int EngineFixture::logCount(const std::string& text) const
{
    int count = 0;
    for (const std::string& message : logMessages())
    {
        if (message.find(text) != std::string::npos)
        {
            count++;
        }
    }
    return count;
}

} // namespace vltest
