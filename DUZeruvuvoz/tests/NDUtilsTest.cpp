/*
 * Checks the static helpers of NDUtils and Utils by direct calls, mostly with tables of inputs and
 * expected results. The fixture's state is shared by the whole process: the key-value store of
 * NimbraConfig, the configuration record NDUtils builds from it, and the cache of preset folder
 * IDs. A test puts values in the store or in a saved copy of the record, calls a helper and
 * compares the result. Because the record is built once and then kept, store values must be set
 * before it is first read, or be followed by a save or a release. The last test stands outside the
 * fixture and works on the registry of managers in Utils.
 */
#include <chrono>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/testing/LoopbackListener.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDUtilsHelper.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
// Each test starts from an empty store and no configuration record.
class NDUtilsTest : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of what other suites left in the
    // shared store, and leaves nothing of its own behind.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The keys go first and the record is released after them, so the next read builds it from the
    // emptied store. A test that sets a key not listed here must add it, or the value stays for
    // the tests that follow.
    static void reset() {
        auto items = NimbraConfig::shareInstance()->itemsDic();
        for (const char* key : {"Info_virid", "user_account", "user_token", "user_token_oauth_access", "Info_pingurl",
                                "orlenta_Folder_Preset_ID", "orlenta_FileOprListDirSyncType"})
            items->removeObjectForKey(key);
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
    }
    // Changes the store without calling save(), so a configuration record that was already read
    // does not follow until save() or releaseConfigInfo() is called.
    static void setItem(const char* key, const std::string& value) {
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey(value, key);
    }
    // getConfigInfo hands out a copy, so the change counts only once it is saved back. The ASSERT
    // leaves this function only; the calling test goes on after a failure.
    template <class Change>
    static void configure(Change change) {
        auto config = NDUtils::getConfigInfo();
        change(*config);
        ASSERT_TRUE(NDUtils::saveConfigInfo(config));
    }
};

// Parses a reply and gives back its root element, while the outcome goes into the dictionary and,
// if asked for, into the code. Tests that need the tree must check the returned pointer first.
std::shared_ptr<FXXmlNode> rootOf(const std::string& xml, const std::shared_ptr<FXDictionary>& dict,
                                  std::int64_t* code = nullptr) {
    std::shared_ptr<FXXmlNode> root;
    auto c = NDUtils::parseRootelementOutputElementOutputDict(xml, &root, dict);
    if (code) *code = c;
    return root;
}

// The marker keeps a key without a string apart from a key that holds an empty one.
std::string dictText(const std::shared_ptr<FXDictionary>& d, const std::string& key) {
    auto v = d->objectForKeyAs<std::string>(key);
    return v ? *v : "<none>";
}
}  // namespace

// --- configuration

TEST_F(NDUtilsTest, ANewRecordHoldsTheDefaultsAndCopiesCarryEverySetting) {
    // Constructed directly, not through getConfigInfo, so nothing from the store mixes with the
    // defaults.
    NDConfigInfo config;
    EXPECT_EQ(config.orlenta_Service_RetryCode,
              "9400,9402,9404,9406,9138,204029400,204029402,204029404,204029406,204029138");
    EXPECT_EQ(config.orlenta_Http_RetryCode, "");
    EXPECT_EQ(config.orlenta_Upload_Size_MAX, 20971520);
    EXPECT_EQ(config.orlenta_SyncCacheTimeout, 60);
    EXPECT_TRUE(config.use_https_all) << "HTTPS by default";
    config.orlenta_TransTask_DelTmpFile = false;
    config.setStrNdUserRootid("root");
    auto copy = config.copy();
    EXPECT_FALSE(copy->orlenta_TransTask_DelTmpFile);
    EXPECT_EQ(copy->getStrNdUserRootid(), "root");
}

TEST_F(NDUtilsTest, TheRecordIsBuiltFromTheStoreAndReadAsCopies) {
    setItem("Info_virid", "V");
    setItem("user_token", "T");
    auto config = NDUtils::getConfigInfo();
    // The root ID is the user's Info_virid put in front of a fixed catalog ID: "V" and
    // "00019700101000000001" give "V00019700101000000001".
    EXPECT_EQ(config->getStrNdUserRootid(), "V00019700101000000001");
    EXPECT_EQ(config->strToken, "T");
    // Only this copy changes; the next read must still show the default of 60, because
    // saveConfigInfo was not called.
    config->orlenta_SyncCacheTimeout = 5;
    EXPECT_EQ(NDUtils::getConfigInfo()->orlenta_SyncCacheTimeout, 60) << "unsaved changes count for nothing";
    EXPECT_FALSE(NDUtils::saveConfigInfo(nullptr));
}

TEST_F(NDUtilsTest, AStoreChangeReloadsOnlyARecordThatWasRead) {
    setItem("user_account", "13800000000");
    // Saving the store is what triggers a reload, but no record has been read yet, so there is
    // nothing to reload and the key stays empty.
    NimbraConfig::shareInstance()->save();
    EXPECT_TRUE(NDUtilsHelper::defaultHelper().strPrivateConfigKey().empty()) << "no record is built by a change";
    // This reads and saves a record, so from here on a store change has something to reload. The
    // retry count has no entry in the store, which makes it the setting a careless rebuild would
    // lose.
    configure([](NDConfigInfo& c) { c.orlenta_Network_RetryCount = 9; });
    setItem("user_account", "13900000000");
    setItem("user_token", "");
    NimbraConfig::shareInstance()->save();
    auto config = NDUtils::getConfigInfo();
    EXPECT_EQ(config->strUserID, "13900000000");
    EXPECT_EQ(config->orlenta_Network_RetryCount, 9) << "settings the store does not hold stay";
    EXPECT_TRUE(NDUtils::releaseConfigInfo());
    // Releasing again with no record held still reports success, so callers need not check first.
    EXPECT_TRUE(NDUtils::releaseConfigInfo());
    // After a release the record is built anew, so the saved 9 is gone and the default 3 is back.
    EXPECT_EQ(NDUtils::getConfigInfo()->orlenta_Network_RetryCount, 3);
}

// --- reply reading

TEST_F(NDUtilsTest, TheOutcomeOfAReply) {
    // The code is read as a number, while the dictionary keeps the text as it came: "0000" gives 0
    // but stays "0000". A description is stored only with a nonzero code, and the last of several
    // wins, here "b". Text that is no number reads as 0, as does a missing code. 99999999999 does
    // not fit 32 bits and is held at 2147483647. Input that cannot be parsed gives -1 and stores
    // nothing.
    struct Case {
        const char* xml;
        std::int64_t code;
        const char* stored;
        const char* desc;
    } cases[] = {
        {R"(<r resultCode="0"/>)", 0, "0", "<none>"},
        {R"(<r resultCode="0000"><desc>x</desc></r>)", 0, "0000", "<none>"},
        {R"(<r resultCode="200049101"><desc>a</desc><desc>b</desc></r>)", 200049101, "200049101", "b"},
        {R"(<r resultCode="abc"/>)", 0, "abc", "<none>"},
        {R"(<r><desc>a</desc></r>)", 0, "<none>", "<none>"},
        {R"(<r resultCode="99999999999"/>)", 2147483647, "99999999999", "<none>"},
        {"not xml", -1, "<none>", "<none>"},
        {"", -1, "<none>", "<none>"},
    };
    for (const auto& c : cases) {
        auto dict = FXDictionary::dictionary();
        std::int64_t code = 0;
        rootOf(c.xml, dict, &code);
        EXPECT_EQ(code, c.code) << c.xml;
        EXPECT_EQ(dictText(dict, "resultCode"), c.stored) << c.xml;
        EXPECT_EQ(dictText(dict, "desc"), c.desc) << c.xml;
    }
    // A missing reply counts as a failed parse too, and the caller may pass no place for the root.
    EXPECT_EQ(NDUtils::parseRootelementOutputElementOutputDict(std::nullopt, nullptr, FXDictionary::dictionary()), -1);
}

TEST_F(NDUtilsTest, GenericElementReaders) {
    auto dict = FXDictionary::dictionary();
    auto root = rootOf(R"(<r><a>1</a><a>2</a><list length="3"><i>x</i><i>y</i></list>)"
                       R"(<zero length="0"><i>x</i></zero><neg length="-2"><i>x</i></neg>)"
                       R"(<catalogNode><catalogID>1</catalogID><catalogName>A</catalogName><childNodeList>)"
                       R"(<catalogNode><catalogID>2</catalogID></catalogNode></childNodeList></catalogNode>)"
                       R"(<leaf><catalogID>3</catalogID><childNodeList/></leaf></r>)",
                       dict);
    ASSERT_TRUE(root);
    // With two elements of one name, this reader keeps the last value, while
    // getXmlNodeOutputForKey below keeps the first. Swapping one for the other changes the result
    // from "2" to "1".
    NDUtils::parseElementStringValueWithNameOutput(root, "a", dict);
    EXPECT_EQ(dictText(dict, "a"), "2");
    auto first = FXDictionary::dictionary();
    NDUtils::getXmlNodeOutputForKey(root, first, "a");
    EXPECT_EQ(dictText(first, "a"), "1");
    // The length attribute only decides whether the list is read at all; it does not set the
    // number of items. It says 3 here, yet the two items present are returned.
    EXPECT_EQ(NDUtils::parseElementToArrayWithKeyWithAttrKey(root->xmlNode("list"), "i", "length"),
              (std::vector<std::string>{"x", "y"}));
    // A length of zero, a negative one or none at all gives no array, even where the element does
    // hold items.
    EXPECT_EQ(NDUtils::parseElementToArrayWithKeyWithAttrKey(root->xmlNode("zero"), "i", "length"), std::nullopt);
    EXPECT_EQ(NDUtils::parseElementToArrayWithKeyWithAttrKey(root->xmlNode("neg"), "i", "length"), std::nullopt);
    EXPECT_EQ(NDUtils::parseElementToArrayWithKeyWithAttrKey(root->xmlNode("a"), "i", "length"), std::nullopt);

    auto node = FXDictionary::dictionary();
    // Child nodes become an array of dictionaries, read by the same rules as the parent. A node
    // without a childNodeList gets no such key, while an empty childNodeList, as in the leaf
    // below, gives an empty array, so callers must allow for both.
    NDUtils::parseCatalogNodeOutput(root->xmlNode("catalogNode"), node);
    EXPECT_EQ(dictText(node, "catalogID"), "1");
    auto children = node->objectForKeyAs<FXArray>("childNodeList");
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 1u);
    EXPECT_EQ(dictText(FXDictionaryOf((*children)[0]), "catalogID"), "2");
    EXPECT_FALSE(FXDictionaryOf((*children)[0])->containsKey("childNodeList"));
    auto leaf = FXDictionary::dictionary();
    NDUtils::parseCatalogNodeOutput(root->xmlNode("leaf"), leaf);
    ASSERT_TRUE(leaf->objectForKeyAs<FXArray>("childNodeList"));
    EXPECT_TRUE(leaf->objectForKeyAs<FXArray>("childNodeList")->empty());

    // The reply has no catalogList, and the reader then leaves the key out instead of storing an
    // empty list.
    auto ls = FXDictionary::dictionary();
    NDUtils::parseLsCatalogListOutput(root, ls);
    EXPECT_FALSE(ls->containsKey("catalogList"));
    auto later = NDUtils::parseNodeListToDict(root);
    ASSERT_TRUE(later);
    EXPECT_EQ(dictText(later, "a"), "2");
    // A node that is not there gives a null dictionary, not an empty one.
    EXPECT_EQ(NDUtils::parseNodeListToDict(root->xmlNode("a")->xmlNode("none")), nullptr);
}

TEST_F(NDUtilsTest, TextsOfResultCodes) {
    // Success has no text at all, so callers must be ready for an empty optional. Codes without a
    // text of their own, such as 7 and 200000503, share "other error".
    EXPECT_EQ(NDUtils::descriptionFromErrorCode(0), std::nullopt);
    EXPECT_EQ(NDUtils::descriptionFromErrorCode(-1), "网络错误");
    EXPECT_EQ(NDUtils::descriptionFromErrorCode(7), "other error");
    EXPECT_EQ(NDUtils::descriptionFromErrorCode(200000503), "other error");
    EXPECT_EQ(NDUtils::descriptionFromErrorCode(204009513), "文件名已经存在");
}

// --- retry policy, reachability, presets

TEST_F(NDUtilsTest, RetryDecisions) {
    // A code is retried up to two earlier repeats and given up at three. Code "1" waits 15000, and
    // so do the service codes, which count only if the caller handles service errors: "9400" is
    // retried with the flag and refused without it. Codes from the HTTP list wait the configured
    // delay: "503" with 2 repeats is retried after 7000. Codes are compared as exact text, so " 1"
    // and "01" match nothing. Only an exhausted "1" may pend, and then the ping address decides.
    struct Case {
        const char* code;
        std::int64_t repeats;
        bool services;
        const char* ping;
        bool retry;
        std::int64_t delay;
        bool pend;
    } cases[] = {
        {"1", 0, false, "", true, 15000, false},
        {"1", 3, false, "http://127.0.0.1:9", false, 0, true},
        {"1", 3, false, "http://no-such-host.invalid", false, 0, false},
        {"2", 3, true, "http://no-such-host.invalid", false, 0, false},
        {"9400", 2, true, "", true, 15000, false},
        {"9400", 2, false, "", false, 0, false},
        {"9400", 3, true, "", false, 0, false},
        {" 1", 0, true, "", false, 0, false},
        {"01", 0, true, "", false, 0, false},
        {"503", 2, false, "", true, 7000, false},
        {"503", 3, false, "", false, 0, false},
    };
    configure([](NDConfigInfo& c) {
        c.orlenta_Http_RetryCode = "500,503,2";
        c.orlenta_Http_RetryDelay = 7000;
    });
    for (const auto& c : cases) {
        // The record outlives each round, so the address is set every time, also to an empty one;
        // otherwise a row would run with the address of the row before.
        configure([&](NDConfigInfo& config) { config.strPingUrl = std::string(c.ping); });
        // No row expects a delay of 99, and most expect false for the flags, so an output the call
        // failed to write shows up as a mismatch.
        bool retry = true, pend = true;
        std::int64_t delay = 99;
        NDUtils::shouldRetryWithRetryDelayOrShouldPendByResultCodeRetryTimesShouldHandleServiceError(
            &retry, &delay, &pend, std::string(c.code), c.repeats, c.services);
        EXPECT_EQ(retry, c.retry) << c.code << " " << c.repeats;
        EXPECT_EQ(delay, c.delay) << c.code << " " << c.repeats;
        EXPECT_EQ(pend, c.pend) << c.code << " " << c.repeats;
    }
    bool retry = true, pend = true;
    std::int64_t delay = 99;
    NDUtils::shouldRetryWithRetryDelayOrShouldPendByResultCodeRetryTimesShouldHandleServiceError(&retry, &delay, &pend,
                                                                                                 std::string(), 0, true);
    EXPECT_TRUE(retry && pend && delay == 99) << "an empty code leaves the outputs";
}

TEST_F(NDUtilsTest, ReachabilityIsATcpConnect) {
    platform::testing::LoopbackListener listener;
    const std::string url = listener.url("/ping");
    EXPECT_TRUE(NDUtils::isReachableWithAddress(url));
    // The same address is tried again once nobody listens there, so the two results differ by the
    // listener alone.
    listener.close();
    EXPECT_FALSE(NDUtils::isReachableWithAddress(url));
    NDTraceTail trace;
    // An empty address and a host name that does not resolve both count as unreachable, but fail
    // at different steps, which the trace texts below tell apart.
    EXPECT_FALSE(NDUtils::isReachableWithAddress(std::string()));
    EXPECT_FALSE(NDUtils::isReachableWithAddress(std::string("http://no-such-host.invalid")));
    EXPECT_TRUE(trace.contains("pingurl is nil"));
    EXPECT_TRUE(trace.contains("can not parse ip"));

    // A host that never answers the connection fails within the probes' time limit.
    platform::testing::ScopedSetting limit("cloud.net_probe_timeout_ms", "300");
    platform::testing::LoopbackListener silent(0);
    silent.fillQueue();
    // The bound is wide next to the limit of 300 ms so that a busy machine still passes, yet it
    // catches a connect that ignores the limit and waits for the system's own timeout.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(NDUtils::isReachableWithAddress(silent.url("/ping")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    std::string ip = "keep";
    std::uint16_t port = 1;
    // The address is found in the middle of a text and behind a scheme in capitals.
    NDUtils::getIpAndPortFromUrl(&ip, &port, "see HTTPS://10.1.2.3:70000/x");
    EXPECT_EQ(ip, "10.1.2.3");
    // The port is cut to 16 bits, not refused: 70000 - 65536 = 4464.
    EXPECT_EQ(port, 70000 & 0xFFFF);
    ip = "keep";
    // Only a numeric address is taken; for a host name the caller's ip keeps its old value, so it
    // must be set beforehand.
    NDUtils::getIpAndPortFromUrl(&ip, &port, "http://host.example:80/");
    EXPECT_EQ(ip, "keep");
}

TEST_F(NDUtilsTest, PresetIDsBecomeTheUsersCatalogIDs) {
    EXPECT_EQ(NDUtils::queryPresetCatalogIDs().size(), 6u);
    // The store's entry is a list split at "|", and its last part ends the list of presets.
    setItem("orlenta_Folder_Preset_ID", "00019700101000000099|x");
    EXPECT_EQ(NDUtils::queryPresetCatalogIDs().back(), "x");
    // With no Info_virid there is no prefix to add, so a preset ID comes back as it is. An ID that
    // is no preset is never changed, as the next line shows.
    EXPECT_EQ(NDUtils::queryCloudCatalogID(std::string("00019700101000000043")), "00019700101000000043");
    EXPECT_EQ(NDUtils::queryCloudCatalogID(std::string("other")), "other");
    setItem("Info_virid", "V");
    // setItem does not save, so without this release a record read earlier would go on without the
    // new Info_virid.
    NDUtils::releaseConfigInfo();
    EXPECT_EQ(NDUtils::queryCloudCatalogID(std::string("00019700101000000043")), "V00019700101000000043");
    // This ID is a preset only through the store's list, and it gets the prefix like 43 does,
    // which is still a preset although the list does not name it.
    EXPECT_EQ(NDUtils::queryCloudCatalogID(std::string("00019700101000000099")), "V00019700101000000099");

    auto db = NDDatabaseManager::shareInstance();
    db->openDatabase("presets");
    auto catalog = std::make_shared<CatalogInfo>();
    catalog->catalogID = "mine-43";
    // A catalog recorded in the database wins over the ID built from the prefix, so 43 now becomes
    // "mine-43" and no longer "V00019700101000000043".
    ASSERT_TRUE(db->insertFolderPresetCatalogInfo("00019700101000000043", catalog));
    EXPECT_EQ(NDUtils::queryCloudCatalogID(std::string("00019700101000000043")), "mine-43");
    // The rows go but the cache in memory still answers. Whoever empties the table must also clear
    // the cache, as the steps below do, or old IDs live on.
    ASSERT_TRUE(db->deleteAllFolderPreset());
    EXPECT_EQ(NDUtils::queryFolderPresetCatalogID(std::string("00019700101000000043")), "mine-43") << "cached";
    NDUtils::cleanFolderPresetCatalogIDCache();
    EXPECT_EQ(NDUtils::queryFolderPresetCatalogID(std::string("00019700101000000043")), std::nullopt);
    db->closeDatabase();
}

// --- headers and transfer rules

TEST_F(NDUtilsTest, Headers) {
    // The Basic value is the Base64 form of "mobile", the account and the token, joined by colons.
    auto basic = "Basic " + *FXBase64Util::encodeBase64WithString("mobile:138:tok");
    // The whole map is compared, so an additional header would fail the test as well.
    EXPECT_EQ(NDUtils::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip("138", "tok", false),
              (FXHeaderDictionary{{"Authorization", basic}, {"Content-Type", "text/xml;charset=UTF-8"}}));
    EXPECT_EQ(NDUtils::constructXMLRESTHeaderWithIDAndTokenIsNeedZip("138", "tok", true).at("Content_Encoding"), "gzip");
    // The OAuth token from the store is used when the caller passes an empty token, and it changes
    // the scheme from Basic to Bearer.
    setItem("user_token_oauth_access", "OAUTH");
    EXPECT_EQ(NDUtils::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip("138", "", false).at("Authorization"),
              "Bearer OAUTH");
    // The mobile variant stays with Basic and an empty token part, even though the OAuth token is
    // still in the store.
    EXPECT_EQ(NDUtils::constructMobileXMLWithRouteInfoHeaderWithIDAndToken("138", "").at("Authorization"),
              "Basic " + *FXBase64Util::encodeBase64WithString("mobile:138:"));
    EXPECT_EQ(Utils::constructRESTHeaderWithIDAndTokenIsNeedZip("138", "tok", false).at("Content-Type"),
              "application/json;charset=UTF-8");
    // The Host value drops the scheme but keeps the port.
    EXPECT_EQ(Utils::constructOSEHeaderDicWithAccountAndTokenAndServerIp("a", "t", "http://10.0.0.1:80").at("Host"),
              "10.0.0.1:80");
}

TEST_F(NDUtilsTest, CompressionNamesAndPaths) {
    // Compression starts above 2048 bytes, so 2049 is the first size that gets it. Extensions of
    // already packed formats are left out whatever their case, and "docx" is one of them while
    // "doc" is not. A name without an extension is compressed. For asset addresses the ext
    // parameter decides, and without it nothing is compressed; the same goes for an empty name or
    // a negative size.
    struct Case {
        const char* name;
        std::int64_t size;
        bool compress;
    } cases[] = {{"a.txt", 2048, false},      {"a.txt", 2049, true},       {"a.JPG", 5000, false},
                 {"a.Zip", 5000, false},      {"a.docx", 5000, false},     {"a.iff", 5000, false},
                 {"a.doc", 5000, true},       {"noextension", 3000, true}, {"dir.v/a.mp3", 9000, false},
                 {"assets-library://asset/asset.JPG?id=1&ext=JPG", 3000, false},
                 {"assets-library://asset/asset.MOV?id=1&ext=MOV", 3000, true},
                 {"assets-library://asset/asset.MOV?id=1", 3000, false}, {"", 3000, false}, {"a.txt", -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(NDUtils::isNeedCompressTransferWithFileSize(std::string(c.name), c.size), c.compress) << c.name;
    EXPECT_TRUE(NDUtils::isContainsIllegalChar(std::string("a:b")));
    EXPECT_TRUE(NDUtils::isContainsIllegalChar(std::string("a|b")));
    EXPECT_FALSE(NDUtils::isContainsIllegalChar(std::string("My 文件 name")));
    EXPECT_FALSE(NDUtils::isContainsIllegalChar(std::string()));
    // The slashes at both ends decide the type: "/" in front gives 1 if the path also ends in one
    // and 2 if not; without it, a closing slash gives 3 and none gives 4. An empty path is -1.
    struct PathCase {
        const char* path;
        int type;
    } paths[] = {{"/", 1}, {"/Phone Folder/", 1}, {"/a/b.jpg", 2}, {"123/", 3}, {"123", 4}, {"", -1}};
    for (const auto& p : paths) EXPECT_EQ(NDUtils::getNDPathType(std::string(p.path)), p.type) << p.path;
}

// --- helpers

TEST_F(NDUtilsTest, HelperTextsAndTimes) {
    // A time must have 14 characters; this one has 13 and gives -1. Fourteen characters that are
    // no date give 0 instead, so the two failures can be told apart.
    EXPECT_EQ(NDUtils::getLocalUpdateTimeToCurrentTime(std::string("2024010100000")), -1);
    EXPECT_EQ(NDUtils::getLocalUpdateTimeToCurrentTime(std::nullopt), -1);
    EXPECT_EQ(NDUtils::getLocalUpdateTimeToCurrentTime(std::string("abcdefghijklmn")), 0);
    // Written in UTC because the helper reads its text as UTC; local time would shift the result
    // by the zone's offset. The tolerance of 2 covers the lost fraction of a second and the time
    // between the two clock readings.
    auto hourAgo = platform::DateFormatter("yyyyMMddHHmmss", platform::TimeZone::utc())
                       .stringFromDate(platform::Date::fromTimeIntervalSince1970(
                           platform::Date::now().timeIntervalSince1970() - 3600));
    EXPECT_NEAR(NDUtils::getLocalUpdateTimeToCurrentTime(hourAgo), 3600, 2);
    EXPECT_EQ(NDUtils::getcurrentDateStr().size(), 14u);

    // A Chinese character counts as two: 1 + 1 + 2 = 4.
    EXPECT_EQ(NDUtils::getStringAsciiLength(std::string("ab中")), 4);
    // The cut never splits a character: with a limit of 3, "ab" uses 2 and the next character
    // would reach 4, so it is left out. A limit above the full length would change nothing, and 0
    // gives no string at all.
    struct Cut {
        std::uint32_t limit;
        std::optional<std::string> result;
    } cuts[] = {{3, "ab"}, {4, "ab中"}, {6, "ab中文"}, {0, std::nullopt}};
    for (const auto& c : cuts)
        EXPECT_EQ(NDUtils::subStringByAsciiLengthWithLength(std::string("ab中文"), c.limit), c.result) << c.limit;
    // The dots count towards the limit: three letters and three dots make 6.
    EXPECT_EQ(Utils::trimStringByAsciiLengthWithLength(std::string("abcdefgh"), 6), "abc...");
    // The two classes differ on U+4E00, the first character of the CJK Unified Ideographs block,
    // so one check cannot replace the other.
    EXPECT_FALSE(NDUtils::isContainHanZi(std::string("\u4E00")));
    EXPECT_TRUE(Utils::isContainHanZi(std::string("\u4E00")));
    EXPECT_TRUE(NDUtils::checkPhoneNumber(std::string("0123456789")));
    // An empty text passes as a phone number, so callers that need one must check for emptiness
    // themselves.
    EXPECT_TRUE(NDUtils::checkPhoneNumber(std::string("")));
    EXPECT_FALSE(NDUtils::checkPhoneNumber(std::string("138-0")));
    // Only ASCII digits count; Arabic-Indic digits are refused.
    EXPECT_FALSE(NDUtils::checkPhoneNumber(std::string("١٢٣")));
    std::vector<std::int64_t> values{1, 2, 2};
    // A hit also removes one occurrence from the caller's array: {1, 2, 2} becomes {1, 2}.
    EXPECT_TRUE(NDUtils::searchValueInArray(2, values));
    EXPECT_EQ(values, (std::vector<std::int64_t>{1, 2}));
    // The input is the UTF-8 form of the character, taken byte by byte as Latin-1 and encoded once
    // more; converting back undoes that second step.
    EXPECT_EQ(NDUtils::convertStringFromEncodingToEncoding(std::string("\xC3\xA4\xC2\xB8\xC2\xAD"), "ISO-8859-1",
                                                           "UTF-8"),
              "中");

    EXPECT_EQ(NDUtils::getDownloadPath(std::string("a.jpg")),
              (platform::Files::documentsDir() / "a.jpg").lexically_normal().string());
    // A name may not lead out of the documents folder. "a/../../b" starts inside but climbs one
    // level too far once the dots are resolved; an absolute path and an empty name are refused
    // too.
    for (const char* bad : {"../a.jpg", "/etc/passwd", "a/../../b", ""})
        EXPECT_EQ(NDUtils::getDownloadPath(std::string(bad)), std::nullopt) << bad;
    // Both parts of an icon path are checked, the user ID here and the face path on the next line.
    EXPECT_EQ(Utils::getSmallIconPathByFacePathUserSysID(std::string("f"), std::string("..")), std::nullopt);
    EXPECT_EQ(Utils::getBigIconPathByFacePathUserSysID(std::string("../f"), std::string("u")), std::nullopt);
    EXPECT_EQ(Utils::getBigIconPathByFacePathUserSysID(std::string("f"), std::string("u")),
              (platform::Files::documentsDir() / "u" / "avatar" / "f_big.png").lexically_normal().string());
}

TEST_F(NDUtilsTest, UtilityChecks) {
    // The digest is in capital hex digits, so comparisons with lower-case digests must fold the
    // case. Empty or missing input gives an empty text, not the digest of nothing.
    EXPECT_EQ(Utils::md5(std::string("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Utils::md5(std::string("")), "");
    EXPECT_EQ(Utils::md5(std::nullopt), "");
    // The codes 86 and 971 are removed, the former behind "+" or "00". Another code, such as 44,
    // stays, and so does "+86" with no number behind it.
    EXPECT_EQ(Utils::removeCountrycode("+8613800000000"), "13800000000");
    EXPECT_EQ(Utils::removeCountrycode("008613800000000"), "13800000000");
    EXPECT_EQ(Utils::removeCountrycode("+971501234567"), "501234567");
    EXPECT_EQ(Utils::removeCountrycode("13800000000"), "13800000000");
    EXPECT_EQ(Utils::removeCountrycode("+4412345"), "+4412345");
    EXPECT_EQ(Utils::removeCountrycode("+86"), "+86");
    // Exactly six digits are needed, and a leading zero is fine.
    EXPECT_TRUE(Utils::checkValidationCode(std::string("012345")));
    EXPECT_FALSE(Utils::checkValidationCode(std::string("01234")));
    EXPECT_FALSE(Utils::checkValidationCode(std::string("01234a")));
    EXPECT_TRUE(Utils::checkEmail(std::string("a.b@example.com")));
    EXPECT_FALSE(Utils::checkEmail(std::string("a@b")));
    // isEmailAddress accepts a domain without a dot, while isEmailAddressRight refuses the same
    // text.
    EXPECT_TRUE(Utils::isEmailAddress(std::string("a@bxcom")));
    EXPECT_FALSE(Utils::isEmailAddressRight(std::string("a@bxcom")));
    // The address is filed under "A", not under the whole name "Ann".
    EXPECT_EQ(Utils::phraseEmailAddress("Ann <ann@x.org>").at("A"), "ann@x.org");
    // Six is only the upper bound; the text may be shorter, so callers must not count on a fixed
    // length.
    EXPECT_EQ(Utils::getRandomStringMaxSix().size() <= 6, true);
    EXPECT_EQ(Utils::createUUID().size(), 36u);
}

// Clearing the kept managers' resources reaches each manager, in the order
// they were kept, and passes over kept objects that are not managers.
TEST(UtilsManagerRegistry, ClearingReachesEachKeptManagerInOrder) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static std::vector<int> cleared;
    struct Kept : FXManagerBase {
        explicit Kept(int n) : n(n) {}
        void clearResource() override { cleared.push_back(n); }
        int n;
    };
    struct Plain : FXObject {};
    auto first = std::make_shared<Kept>(1), second = std::make_shared<Kept>(2);
    ASSERT_TRUE(Utils::registerManagerInstance(first));
    // Kept between the two managers, so a clearing that stopped at an object of another type would
    // miss the second one and leave only {1}.
    ASSERT_TRUE(Utils::registerManagerInstance(std::make_shared<Plain>()));
    ASSERT_TRUE(Utils::registerManagerInstance(second));
    Utils::clearManagerResource();
    EXPECT_EQ(cleared, (std::vector<int>{1, 2}));
}
