/// A fixture with the log and the resource manager started, and helpers for resource files.
#ifndef VL_TEST_RESOURCE_FIXTURE_H
#define VL_TEST_RESOURCE_FIXTURE_H

#include "EngineFixture.h"
#include "LogManager.h"
#include "ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vltest
{

/// Full path of a file in tests/data/sprites.
inline std::string spriteFile(const std::string& name)
{
    return std::string(VL_TEST_DATA_DIR) + "/sprites/" + name;
}

class ResourceFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(vl::LogManager::getInstance().startUp(), 0);
        vl::LogManager::getInstance().setLogLevel(1);
        ASSERT_EQ(rm().startUp(), 0);
    }

    void TearDown() override
    {
        if (rm().isStarted())
        {
            rm().shutDown();
        }
        vl::LogManager::getInstance().shutDown();
        EngineFixture::TearDown();
    }

    static vl::ResourceManager& rm() { return vl::ResourceManager::getInstance(); }

    /// Whether the log holds these messages one right after the other.
    bool logHasRun(const std::vector<std::string>& expected) const
    {
        const std::vector<std::string> messages = logMessages();
        return std::search(messages.begin(), messages.end(), expected.begin(), expected.end()) !=
               messages.end();
    }

    /// The whole log, for failure output.
    std::string logText() const
    {
        std::string text;
        for (const std::string& message : logMessages())
        {
            text += message + "\n";
        }
        return text;
    }
};

} // namespace vltest

#endif
