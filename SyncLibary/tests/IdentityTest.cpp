#include <filesystem>

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/crypto/Digest.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/NSStringAddition.h"
#include "SyncTestSupport.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"

namespace fs = std::filesystem;
using platform::Value;

TEST(SyncIdentity, VersionTextHasThreeParts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2.5", "2.5.0"}, {"7", "7.0.0"}, {"1.0.0", "1.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"3.1", "3.1.0"}};
    for (const auto& [given, expected] : cases) EXPECT_EQ(CVBasicManager::threePartVersion(given), expected);
    const std::string version = CVBasicManager::bundleVersion();
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

TEST(SyncIdentity, DigestsOfTheWholeUtf8Text) {
    EXPECT_EQ(NSStringAddition::sha1("通讯录"), platform::Digest::hex(platform::DigestAlgorithm::SHA1, "通讯录"));
    EXPECT_EQ(NSStringAddition::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(NSStringAddition::MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(SyncIdentity, SessionLivesInTheKeychainAndAnOldDefaultMovesThere) {
    auto& defaults = platform::UserDefaults::standard();
    auto& keychain = platform::Keychain::standard();
    keychain.deletePassword(CVOwner::kKeychainService, CVOwner::kKeychainSessionAccount);
    defaults.setObjectForKey("old-session-1234", "session");
    defaults.setObjectForKey("13800000000", "username");
    defaults.setObjectForKey("975", "Ostrauserid");
    CVOwner owner;
    EXPECT_EQ(owner.session(), "old-session-1234");
    EXPECT_EQ(owner.phonenumber(), "13800000000");
    EXPECT_EQ(owner.user_id(), "975");
    EXPECT_FALSE(defaults.objectForKey("session"));
    EXPECT_EQ(keychain.passwordText(CVOwner::kKeychainService, CVOwner::kKeychainSessionAccount), "old-session-1234");
    EXPECT_EQ(owner.description().find("old-session-1234"), std::string::npos) << owner.description();

    owner.setSession(std::nullopt);
    EXPECT_FALSE(keychain.passwordText(CVOwner::kKeychainService, CVOwner::kKeychainSessionAccount));
    EXPECT_FALSE(CVOwner().session());
    defaults.removeObjectForKey("username");
    defaults.removeObjectForKey("Ostrauserid");
}

TEST(SyncIdentity, SetSessionRefusesMissingValuesAndChangesNothing) {
    CVOwner::share().setSession("kept-session");
    try {
        CVSyncLibraryManager::setSessionUserID(std::string("new-session"), std::nullopt);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), kCVInvalidArgumentException);
        EXPECT_EQ(e.reason(), "userID could not be nil");
    }
    EXPECT_EQ(CVOwner::share().session(), "kept-session");
    try {
        CVSyncLibraryManager::setSessionUserID(std::nullopt, std::nullopt);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.reason(), "session could not be nil");
    }
    CVSyncLibraryManager::setSessionUserID(std::string("s2"), std::string("42"));
    EXPECT_EQ(CVOwner::share().session(), "s2");
    EXPECT_EQ(CVOwner::share().user_id(), "42");
}

TEST(SyncIdentity, TokenIsKeptPerUser) {
    platform::UserDefaults::standard().removeObjectForKey("token+975");
    CVOwner owner;
    owner.setUser_id("");
    owner.setToken(std::string("t0"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("token+"), "t0");
    owner.setUser_id("975");
    EXPECT_EQ(owner.token(), "");
    owner.setToken(std::string("t975"));
    EXPECT_EQ(owner.token(), "t975");
    owner.setToken(std::nullopt);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("token+975"));
}

TEST(SyncIdentity, UsersAreTheDigitFolders) {
    const fs::path documents = platform::Files::documentsDir();
    fs::create_directories(documents / "975");
    fs::create_directories(documents / "abc1");
    platform::Files::writeAtomically(documents / "42", std::string_view("file"));
    auto users = CVOwner::allUsersEverLogined();
    EXPECT_NE(std::find(users.begin(), users.end(), "975"), users.end());
    EXPECT_EQ(std::find(users.begin(), users.end(), "abc1"), users.end());
    EXPECT_EQ(std::find(users.begin(), users.end(), "42"), users.end());
}

TEST(SyncIdentity, DeviceValues) {
    auto& settings = platform::Settings::shared();
    settings.set("device.model", "iPhone Simulator");
    EXPECT_EQ(CVUtility().deviceToken(), "iPhone-Simulator");
    settings.set("device.model", "iPhone");
    CVUtility::removeStoredToken(kCVDeviceTokenKey);
    EXPECT_EQ(CVUtility().deviceToken(), "");
    EXPECT_EQ(CVUtility::storedToken(kCVDeviceTokenKey), "");
    EXPECT_EQ(CVUIDeviceHardware::getMacAddress(), "02:00:00:00:00:00");
    settings.set("sync.mac_address", "");
    EXPECT_EQ(CVUIDeviceHardware::getMacAddress(), "if_nametoindex failure");
    settings.set("device.machine", "iPhone3,1");
    EXPECT_EQ(CVUIDeviceHardware::platformString(), "iPhone 4");
    EXPECT_EQ(CVUIDeviceHardware::screenModel(), "Double VGA");
    settings.set("device.machine", "iPhone2,1");
    EXPECT_FALSE(CVUIDeviceHardware::hasRetinaDisplay());
    EXPECT_NE(CVUIDeviceHardware::uuid(), CVUIDeviceHardware::uuid());
    settings.clearOverrides();
}

class LocalLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        CVBasicModel::deleteLocalLog();
        platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(1706673600));  // 2024-01-31 04:00 UTC
    }
    void TearDown() override {
        platform::Clock::release();
        CVBasicModel::deleteLocalLog();
    }
    fs::path today() const { return CVBasicModel::localLogFolder() / "error_20240131.txt"; }
};

TEST_F(LocalLogTest, EntriesOfUpTo1000CharactersAreAppended) {
    const std::string entry(1000, 'x');
    CVBasicModel::writeLocalLogArguments(entry);
    EXPECT_EQ(platform::Files::readText(today()), "\n" + entry);
    CVBasicModel::writeLocalLogArguments(std::string(1001, 'y'));
    CVBasicModel::writeLocalLogArguments("第二");
    EXPECT_EQ(platform::Files::readText(today()), "\n" + entry + "\n第二");
}

TEST_F(LocalLogTest, FilesOlderThan14DaysArePurged) {
    fs::create_directories(CVBasicModel::localLogFolder());
    const fs::path old = CVBasicModel::localLogFolder() / "error_20240116.txt";
    const fs::path kept = CVBasicModel::localLogFolder() / "error_20240117.txt";
    platform::Files::writeAtomically(old, std::string_view("old"));
    platform::Files::writeAtomically(kept, std::string_view("kept"));
    const auto now = std::chrono::file_clock::from_sys(platform::Clock::now().timePoint());
    fs::last_write_time(old, now - std::chrono::hours(24 * 15));
    fs::last_write_time(kept, now - std::chrono::hours(24 * 14));
    CVBasicModel::writeLocalLogArguments("entry");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(LocalLogTest, AFullFileLosesAsManyCharactersFromItsStart) {
    fs::create_directories(CVBasicModel::localLogFolder());
    std::string content(5242800, 'a');
    content.replace(0, 100, std::string(100, 'b'));
    platform::Files::writeAtomically(today(), content);
    CVBasicModel::writeLogLogStr(today(), std::string(100, 'c'));
    auto text = platform::Files::readText(today());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 5242800u + 1);
    EXPECT_EQ(text->substr(0, 3), "aaa");
    EXPECT_EQ(text->substr(text->size() - 101), "\n" + std::string(100, 'c'));
}

TEST_F(LocalLogTest, SyncLogLinesReachTheFileMasked) {
    CVBasicManager::setLogEnabled(true);
    CV_SYNC_LOG("params {}", R"({"session":"secret-session-value","user":"u"})");
    CVBasicManager::setLogEnabled(false);
    auto text = platform::Files::readText(today()).value_or("");
    EXPECT_NE(text.find("[CVSyncLog] "), std::string::npos);
    EXPECT_NE(text.find("\"user\":\"u\""), std::string::npos);
    EXPECT_EQ(text.find("secret-session-value"), std::string::npos);
}
