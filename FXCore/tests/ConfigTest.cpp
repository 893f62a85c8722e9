#include <gtest/gtest.h>

#include <openssl/hmac.h>

#include <cstring>
#include <filesystem>

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;

namespace {
struct Notifications {
    Notifications() {
        token = platform::NotificationCenter::defaultCenter().addObserver(
            COMMON_NTF_KEY_NIMBRACONFIG_CHANGED, [this](const platform::Notification& n) {
                ++count;
                EXPECT_TRUE(n.userInfo().is_null());
            });
    }
    ~Notifications() { platform::NotificationCenter::defaultCenter().removeObserver(token); }
    platform::NotificationCenter::Token token;
    int count = 0;
};
}  // namespace

TEST(NimbraConfig, AFreshStoreHoldsTheSixDefaults) {
    NimbraConfig config;
    auto items = config.itemsDic()->snapshot();
    std::string base = "3.3_" + CommonUtils::getBuildDateTime("yyyyMMdd");
    EXPECT_EQ(base.size(), 12u);
    EXPECT_EQ(items, (platform::Value{{"Orlenta_Service_Channel", "10000020"},
                                      {"Nimbra_SDK_Version_Base", base},
                                      {"Nimbra_Application_Version", base},
                                      {"Nimbra_Application_ClientType", "411"},
                                      {"Nimbra_Application_Platform", "iPhone"},
                                      {"nimbra_Login_CPID", "55"}}));
}

TEST(NimbraConfig, SavesEncipheredAndLoadsBack) {
    Notifications seen;
    NimbraConfig writer;
    auto items = writer.itemsDic();
    items->setStringForKey("13800000000", "user_account");
    items->setObjectForKey(42, "user_token_expire");
    items->setStringForKey("1.0.0", "Nimbra_SDK_Version_Base");  // from an older build
    items->setStringForKey("2.4", "Nimbra_Application_Version");
    items->setStringForKey("", "nimbra_Login_CPID");  // empty counts as absent
    writer.save();
    EXPECT_EQ(seen.count, 1);

    auto sealed = platform::Files::read(writer.archivePath());
    ASSERT_TRUE(sealed);
    EXPECT_FALSE(platform::PropertyList::tryParse(*sealed)) << "the archive is readable without the key";
    EXPECT_EQ(fs::status(writer.archivePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    NimbraConfig reader;
    reader.load();
    auto loaded = reader.itemsDic();
    EXPECT_EQ(loaded->stringForKey("user_account"), "13800000000");
    EXPECT_EQ(loaded->objectForKey("user_token_expire"), platform::Value(42));
    EXPECT_EQ(loaded->stringForKey("Nimbra_Application_Version"), "2.4");
    EXPECT_EQ(loaded->stringForKey("Nimbra_SDK_Version_Base"), "3.3_" + CommonUtils::getBuildDateTime("yyyyMMdd"));
    EXPECT_EQ(loaded->stringForKey("nimbra_Login_CPID"), "55");

    // a damaged archive leaves the entries as they are, and goes aside
    platform::Files::writeAtomically(writer.archivePath(), std::string_view("not an archive at all...."));
    fs::remove(writer.archivePath() + ".damaged-1");
    NimbraConfig damaged;
    damaged.itemsDic()->setStringForKey("kept", "marker");
    damaged.load();
    EXPECT_EQ(damaged.itemsDic()->stringForKey("marker"), "kept");
    EXPECT_EQ(platform::Files::readText(writer.archivePath() + ".damaged-1"), "not an archive at all....");
    EXPECT_FALSE(fs::exists(writer.archivePath()));

    // without a dictionary nothing is written and nothing announced
    fs::remove(writer.archivePath());
    damaged.recoverToInitializeState();
    damaged.save();
    EXPECT_FALSE(fs::exists(writer.archivePath()));
    EXPECT_EQ(seen.count, 1);
}

TEST(NimbraConfig, ClearPersonalInfoKeepsAddressesAndDeviceFacts) {
    NimbraConfig config;
    auto items = config.itemsDic();
    for (auto key : {"user_account", "user_token", "Info_loginid", "user_token_oauth_access", "userext_", "userext_nick",
                     "addr_rif", "user_devicetoken", "server_cert_content"})
        items->setStringForKey("v", key);
    config.clearPersonalInfo();
    for (auto gone : {"user_account", "user_token", "Info_loginid", "user_token_oauth_access", "userext_", "userext_nick"})
        EXPECT_FALSE(items->objectForKey(gone)) << gone;
    for (auto kept : {"addr_rif", "user_devicetoken", "server_cert_content", "nimbra_Login_CPID"})
        EXPECT_TRUE(items->objectForKey(kept)) << kept;
}

TEST(CommonUtils, TheArchiveKeyIsASettingWithTheDerivedDefault) {
    EXPECT_EQ(CommonUtils::getSafeWorkerKey().size(), 16u);
    // the folding rule: words of the HMAC digest added pairwise
    platform::Bytes material(512, 0x5B);
    unsigned char digest[32];
    unsigned int n = 0;
    HMAC(EVP_sha256(), "fourteen-chars", 14, material.data(), material.size(), digest, &n);
    auto key = CommonUtils::deriveSafeWorkerKey(material, "fourteen-chars");
    ASSERT_EQ(key.size(), 16u);
    for (int i = 0; i < 4; ++i) {
        std::uint32_t w0, w4, k;
        std::memcpy(&w0, digest + 4 * i, 4);
        std::memcpy(&w4, digest + 16 + 4 * i, 4);
        std::memcpy(&k, key.data() + 4 * i, 4);
        EXPECT_EQ(k, w0 + w4);
    }
    platform::Settings::shared().set("fx.config_archive_key", "short");
    EXPECT_TRUE(CommonUtils::getSafeWorkerKey().empty());
    platform::Settings::shared().clearOverrides();
}

TEST(CommonUtils, HeadersCarryTheClientFacts) {
    auto items = NimbraConfig::shareInstance()->itemsDic();
    // The shared configuration as the test found it, for the tests after it.
    struct Restore {
        std::shared_ptr<NimbraConfigDictionary> items;
        platform::Value before = items->snapshot();
        ~Restore() {
            items->withLock([&](platform::Value& now) { now = before; });
        }
    } restore{items};
    items->setStringForKey("2.4", "Nimbra_Application_Version");
    items->setStringForKey("988", "Nimbra_Application_Release");
    items->setStringForKey("", "Nimbra_Application_OS");
    items->setStringForKey("iPhone9,1", "Nimbra_Application_Device");
    auto common = CommonUtils::constructCommonHttpHeaders();
    EXPECT_EQ(common["x-UserAgent"], "iPhone|iPhone9,1|ios " + FXUtils::systemVersionNumber() + "|2.4-988");
    EXPECT_EQ(common["x-brevik-channelSrc"], "10000020");
    EXPECT_EQ(common["Pragma"], "no-cache");
    items->setStringForKey("", "Orlenta_Service_Channel");
    items->setStringForKey("", "Nimbra_Application_Release");
    EXPECT_EQ(CommonUtils::constructCommonHttpHeaders().size(), 2u);
    EXPECT_EQ(CommonUtils::getAppVersionWithRelaseChannel(), "2.4");

    auto basic = CommonUtils::constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType("u1", "t1", false,
                                                                                                    false, "12", 3);
    EXPECT_EQ(basic, (FXHeaderDictionary{{"Authorization", "Basic bW9iaWxlOnUxOnQx"},
                                         {"Content-Type", "text/xml;charset=UTF-8"}}));
    items->setStringForKey("oauth-token", "user_token_oauth_access");
    auto bearer = CommonUtils::constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType("u1", "", true,
                                                                                                     true, "12", 3);
    EXPECT_EQ(bearer["Authorization"], "Bearer oauth-token");
    EXPECT_EQ(bearer["Content_Encoding"], "gzip");
    EXPECT_EQ(bearer["x-ExpRoute-Code"], "routeCode=12,type=3");
    items->removeObjectForKey("user_token_oauth_access");
}

TEST(CommonUtils, ResolvesHostsAndPorts) {
    std::string ip = "untouched";
    std::uint16_t port = 7;
    EXPECT_TRUE(CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, "127.0.0.1:8080/path"));
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(port, 8080);
    EXPECT_TRUE(CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, "https://localhost/x"));
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(port, 0);
    EXPECT_TRUE(CommonUtils::getIpAndPortFromDomainUrl(nullptr, nullptr, "http://127.0.0.2"));
    ip = "untouched";
    port = 7;
    EXPECT_FALSE(CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, "http://no-such-host.invalid"));
    EXPECT_FALSE(CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, ""));
    EXPECT_FALSE(CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, "http:///path"));
    EXPECT_EQ(ip, "untouched");
    EXPECT_EQ(port, 7);

    EXPECT_FALSE(CommonUtils::getCommonErrorHandler());
    int calls = 0;
    CommonUtils::setCommonErrorHandler([&](const platform::Value&) { ++calls; });
    CommonUtils::getCommonErrorHandler()(platform::Value::object());
    EXPECT_EQ(calls, 1);
    CommonUtils::setCommonErrorHandler(nullptr);
}

TEST(NimbraConfig, AnArchiveWhoseTextHoldsANulIsIgnoredNotAnAbort) {
    auto archived = platform::PropertyList::serialize(platform::Value{{"user_account", "xyz"}},
                                                      platform::PropertyList::Format::Binary);
    archived[platform::toString(archived).find("xyz") + 1] = 0;
    NimbraConfig writer;
    auto sealed = FXAesUtil::encryptWithRawKey(archived, CommonUtils::getSafeWorkerKey());
    ASSERT_TRUE(platform::Files::writeAtomically(writer.archivePath(), sealed.data(), sealed.size()));
    NimbraConfig reader;
    reader.itemsDic()->setStringForKey("kept", "marker");
    reader.load();
    EXPECT_EQ(reader.itemsDic()->stringForKey("marker"), "kept");
    EXPECT_EQ(reader.itemsDic()->stringForKey("user_account"), "");
}

// Not a test of its own: the writer that KilledSavesLeaveTheOldOrTheNewState kills.
TEST(NimbraConfigChild, SavesInALoop) {
    if (!platform::testing::isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    NimbraConfig config;
    config.load();
    auto items = config.itemsDic();
    for (long n = items->objectForKey("restart_n").value_or(0).get<long>() + 1; platform::testing::childShouldGoOn(); ++n) {
        items->setObjectForKey(n, "restart_n");
        items->setStringForKey(platform::testing::restartRecordText(n), "restart_record");
        config.save();
        platform::testing::acknowledgeWrite(n);
    }
}

TEST(NimbraConfig, KilledSavesLeaveTheOldOrTheNewState) {
    {
        NimbraConfig first;
        first.itemsDic()->setStringForKey("13800000000", "user_account");
        first.save();
    }
    platform::testing::killDuringWrites("NimbraConfigChild.SavesInALoop", 50, [](long acknowledged) {
        NimbraConfig reopened;
        reopened.load();
        auto items = reopened.itemsDic();
        long n = items->objectForKey("restart_n").value_or(0).get<long>();
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        EXPECT_EQ(items->stringForKey("restart_record"), platform::testing::restartRecordText(n));
        EXPECT_EQ(items->stringForKey("user_account"), "13800000000");
        EXPECT_TRUE(platform::testing::temporaryFilesIn(fs::path(reopened.archivePath()).parent_path()).empty());
    });
}
