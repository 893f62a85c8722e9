#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/foundation/tests/ScopedOverrides.h"

using namespace platform;

TEST(Log, TheLevelSettingChoosesWhichLinesAreWritten) {
    EXPECT_EQ(Log::system().level(), spdlog::level::info) << "the default";
    {
        platform::testing::ScopedSetting quiet("log.level", "warn");
        Log::applyLevelSetting();
        platform::testing::LogCapture log;
        Log::system().info("a request dump");
        Log::system().warn("a warning");
        EXPECT_EQ(log.text(), "warning a warning\n");
    }
    {
        platform::testing::ScopedSetting bogus("log.level", "loud");
        Log::applyLevelSetting();
        platform::testing::LogCapture log;
        Log::applyLevelSetting();
        EXPECT_NE(log.text().find("\"loud\" is no log level"), std::string::npos) << log.text();
        EXPECT_EQ(Log::system().level(), spdlog::level::warn) << "kept as it was";
    }
    Log::applyLevelSetting();
    EXPECT_EQ(Log::system().level(), spdlog::level::info);
}
