// The contacts-sync stores under kill -9: what a killed write leaves goes at
// the next open, and what was written before stays whole.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncMap.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;
using platform::Value;
using platform::testing::isChildProcess;

namespace {

const std::string kKilledWritesUser = "975";

// Both processes write the same day's error log.
struct KilledWritesDay {
    KilledWritesDay() { platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(1706673600)); }
    ~KilledWritesDay() { platform::Clock::release(); }
};

fs::path killedListFolder() { return CVSyncMap::filePathFileName(kKilledWritesUser, "SyncInfomation")->parent_path(); }

// Error log entries are at most 1000 characters: the record's start stands for it.
std::string killedLogEntry(long n) { return platform::testing::restartRecordText(n).substr(0, 900); }

// The number of the last entry of the day's log, 0 when there is none.
long lastKilledLogEntry(const std::string& text) {
    auto at = text.rfind("\nwrite ");
    return at == std::string::npos ? 0 : std::atol(text.c_str() + at + 7);
}

std::string withoutLine(std::string text, const std::string& line) {
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at)) text.erase(at, line.size());
    return text;
}

fs::path killedWritesLog() { return CVBasicModel::localLogFolder() / "error_20240131.txt"; }

}  // namespace

// Not a test of its own: the writer that KilledListWritesLeaveNoTemporaryFile kills.
TEST(SyncStoresChild, WritesTheSyncListInALoop) {
    if (!isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    auto stored = CVSyncMap::getUserSyncInfomation(kKilledWritesUser).value_or(Value::object());
    for (long n = stored.value("n", 0L) + 1; platform::testing::childShouldGoOn(); ++n) {
        Value state = {{"n", n}, {"record", platform::testing::restartRecordText(n)}, {"before", "kept"}};
        ASSERT_TRUE(CVSyncMap::updateUserSyncInfomationDic(kKilledWritesUser, state));
        platform::testing::acknowledgeWrite(n);
    }
}

TEST(SyncStores, KilledListWritesLeaveNoTemporaryFileAndLoseNothing) {
    ASSERT_TRUE(CVSyncMap::updateUserSyncInfomationDic(kKilledWritesUser, Value{{"n", 0}, {"before", "kept"}}));
    platform::testing::killDuringWrites("SyncStoresChild.WritesTheSyncListInALoop", 100, [](long acknowledged) {
        auto state = CVSyncMap::getUserSyncInfomation(kKilledWritesUser);
        ASSERT_TRUE(state.has_value());
        long n = state->value("n", 0L);
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        EXPECT_EQ(state->value("record", ""), platform::testing::restartRecordText(n));
        EXPECT_EQ(state->value("before", ""), "kept");
        EXPECT_EQ(platform::testing::temporaryFilesIn(killedListFolder()), std::vector<fs::path>{});
    });
    std::error_code ec;
    fs::remove(*CVSyncMap::filePathFileName(kKilledWritesUser, "SyncInfomation"), ec);
}

// Not a test of its own: the writer that KilledErrorLogWritesLeaveNoTemporaryFile kills.
TEST(SyncStoresChild, WritesTheErrorLogInALoop) {
    if (!isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    KilledWritesDay day;
    for (long n = lastKilledLogEntry(platform::Files::readText(killedWritesLog()).value_or("")) + 1;
         platform::testing::childShouldGoOn(); ++n) {
        CVBasicModel::writeLocalLogArguments(killedLogEntry(n));
        platform::testing::acknowledgeWrite(n);
    }
}

TEST(SyncStores, KilledErrorLogWritesLeaveNoTemporaryFileAndLoseNothing) {
    KilledWritesDay day;
    CVBasicModel::deleteLocalLog();
    CVBasicModel::writeLocalLogArguments("before");
    platform::testing::killDuringWrites("SyncStoresChild.WritesTheErrorLogInALoop", 100, [](long acknowledged) {
        // The next entry opens the log again.
        CVBasicModel::writeLocalLogArguments("reopened");
        EXPECT_EQ(platform::testing::temporaryFilesIn(CVBasicModel::localLogFolder()), std::vector<fs::path>{});
        const std::string text = platform::Files::readText(killedWritesLog()).value_or("");
        long n = lastKilledLogEntry(text);
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        ASSERT_TRUE(text.starts_with("\nbefore\n")) << text.substr(0, 100);
        // Every entry written so far, whole and in order.
        std::string expected = "\nbefore";
        for (long i = 1; i <= n; ++i) expected += "\n" + killedLogEntry(i);
        EXPECT_TRUE(withoutLine(text, "\nreopened") == expected) << "entries lost or damaged";
    });
    CVBasicModel::deleteLocalLog();
}
