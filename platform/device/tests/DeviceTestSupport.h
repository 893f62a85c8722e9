#pragma once
// What the device-service tests share: a sandbox of their own per test and
// settings changed for one test.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/SettingOverride.h"
#include "platform/testing/TestSupport.h"

namespace devicetest {

// Points $PELIX_HOME at a fresh folder for one test, so stores opened by the
// test start empty. A child process keeps the parent's folder: it is the same
// phone, started again.
class ScopedHome {
public:
    ScopedHome() {
        if (platform::testing::isChildProcess()) return;
        // A new folder each time (a repeated test too): what earlier tests left there, such as
        // the stand-in kit's certificate authority, stays where they put it.
        static int serial = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto dir = platform::testing::testHome() / (std::string(info->test_suite_name()) + "." + info->name() +
                                                          "." + std::to_string(++serial));
        std::filesystem::create_directories(dir);
        old_ = std::getenv("PELIX_HOME");
        ::setenv("PELIX_HOME", dir.c_str(), 1);
        changed_ = true;
    }
    ~ScopedHome() {
        if (changed_) ::setenv("PELIX_HOME", old_.c_str(), 1);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    std::string old_;
    bool changed_ = false;
};

using platform::ScopedSetting;

}  // namespace devicetest
