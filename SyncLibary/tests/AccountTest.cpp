/*
 * Drives the account side of the sync client against the fixture's test server: restore points,
 * the last sync record, the automatic-sync switch, login and logout. Server replies arrive
 * asynchronously, so a test starts a call, waits with waitFor until a recorder or a captured
 * variable changes, and then checks the outcome and the requests the server has logged. The switch
 * engine, the automatic engine and the user defaults are shared by the tests, which is why the
 * fixture resets them around each one.
 */
#include "AddressBookSupport.h"
#include "EngineSupport.h"
#include "SyncLibary/AutoSyncSetMsg.h"
#include "SyncLibary/CVAutoQuickSyncContactEngine.h"
#include "SyncLibary/CVAutoSyncSetData.h"
#include "SyncLibary/CVAutoSyncSetEngine.h"
#include "SyncLibary/CVAutoSyncStatusEngine.h"
#include "SyncLibary/CVContactGitPointObject.h"
#include "SyncLibary/CVGetLastSyncLogEngine.h"
#include "SyncLibary/CVLoginEngine.h"
#include "SyncLibary/CVLogoutEngine.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/CVTimeMachineManager.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadContactEngine.h"
#include "SyncTestSupport.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Value;
using synctest::waitFor;

// Starts each test signed in, with a registered device and an empty address book, and waits for
// running engines at the end, because the ones reached through share() live longer than a test.
class AccountTest : public synctest::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        platform::Settings::shared().set("device.contacts_authorization", "authorized");
        platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusAuthorized);
        // The wipe opens the address book, so access has to be granted before it.
        synctest::wipeAddressBook();
        signIn();
        server->registerDevice(CVUIDeviceHardware::getDeviceUUID());
        auto& defaults = platform::UserDefaults::standard();
        // Switch state that an earlier test left in the user defaults would otherwise decide how
        // this one starts.
        for (const char* key : {kAutoSynState, kAutoSynCloseCache, kContactChangeCountMaxFlag}) defaults.removeObjectForKey(key);
    }
    void TearDown() override {
        // A timeout in either wait returns from TearDown at once, so the steps below run only when
        // both engines are idle.
        ASSERT_TRUE(waitFor([] { return !CVSyncNetworkEngine::runningSyncNetworkEngine(); }));
        ASSERT_TRUE(waitFor([] { return !CVAutoSyncSetEngine::share()->isRunning(); }));
        // existing() may give null, and then there is no automatic engine to switch off.
        if (auto automatic = CVAutoQuickSyncContactEngine::existing()) {
            automatic->setEnabled(false);
            automatic->resetStartTypeCount();
        }
        // The observers are registered under this fixture and capture locals of the test by
        // reference, so they must not outlive it.
        CVAutoSyncSetEngine::removeObserver(this);
        SyncTest::TearDown();
    }
};

// --- history ---

TEST_F(AccountTest, RestorePointsReadAsTheUserSeesThem) {
    CVContactGitPointObject point;
    point.parse(Value::parse(R"({"version_id": "v1", "mode": "od", "create_time": "2024-01-31 08:05:09",
                                 "after_count": 120, "source_type": "4", "restoreable": "1", "is_success": 1})"));
    // Mode "od" reads as a download, the count gets the suffix 人, source type "4" is the automatic
    // trigger, and the time is cut to hour and minute: 08:05:09 gives 08:05.
    EXPECT_EQ(point.action, "下载通讯录");
    EXPECT_EQ(point.item_count, "120人");
    EXPECT_EQ(point.dataFrom, "来自于自动触发");
    EXPECT_EQ(point.create_time_hour, "08:05");
    EXPECT_EQ(point.create_time_day, "2024-01-31");
    EXPECT_TRUE(point.restoreable);
    EXPECT_FALSE(point.is_success);  // only the text "1"
    CVContactGitPointObject other;
    other.parse(Value::parse(R"({"mode": "zz", "source_type": "3", "source": {"model": ""}, "create_time": "bad"})"));
    // An unknown mode and an empty model fall back to fixed texts, while an unreadable time leaves
    // the day unset.
    EXPECT_EQ(other.action, "未知模式");
    EXPECT_EQ(other.dataFrom, "来自于未知设备");
    EXPECT_FALSE(other.create_time_day);
    // 人 takes three bytes in UTF-8, so the last three bytes are the suffix. What stands before it
    // when after_count is absent is left open.
    EXPECT_EQ(other.item_count.substr(other.item_count.size() - 3), "人");
    CVContactGitPointObject phone;
    phone.parse(Value::parse(R"({"source_type": "3", "source": {"model": "iPhone 6 "}})"));
    // The model goes into the text as sent, trailing space included.
    EXPECT_EQ(phone.dataFrom, "来自于iPhone 6 ");
    // With the type alone and no model to name, "3" gives the general word for a client.
    EXPECT_EQ(CVContactGitPointObject::desForDataFrom("3"), "来自于客户端");
}

// The backup comes first so that the server has a version to list. The pull then asks for that
// version by its id, and its progress joins two fixed steps with the scaled progress of the
// download.
TEST_F(AccountTest, APullRestoresAPointThroughTheDownloadEngine) {
    server->cloud().addElsewhere("975", {{"given_name", "kept"}});
    auto backup = CVUploadContactEngine::create();
    auto recorder = std::make_shared<synctest::EngineRecorder>();
    backup->delegate = recorder;
    ASSERT_TRUE(backup->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    auto manager = CVTimeMachineManager::share();
    std::optional<std::vector<CVContactGitPointObject>> points;
    long long total = -1;
    manager->getContactGitListRowCountOnSuccessOnError(Value(0), Value(10), [&](long long t, const auto& p) {
        total = t;
        points = p;
    }, nullptr);
    ASSERT_TRUE(waitFor([&] { return total >= 0; }));
    ASSERT_TRUE(points);
    const std::string version = points->back().version_id;
    std::mutex mutex;
    std::vector<double> progress;
    bool pulled = false;
    manager->pullContactGitVersionIdOnProgressOnSuccessOnError(
        Value("3"), version,
        [&](double p) {
            // The callback fills the vector while the test polls it, so both sides take the mutex.
            std::lock_guard lock(mutex);
            progress.push_back(p);
        },
        [&](const Value&) { pulled = true; }, nullptr);
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        // The last value is a floating-point sum, so the wait accepts anything above 0.999 instead
        // of asking for exactly 1.
        return !progress.empty() && progress.back() > 0.999;
    }));
    EXPECT_TRUE(pulled);
    std::lock_guard lock(mutex);
    EXPECT_DOUBLE_EQ(progress[0], 0.05);
    EXPECT_DOUBLE_EQ(progress[1], 0.1);
    // After the fixed steps 0.05 and 0.1, the engine's own progress is scaled into the remaining
    // 0.9: an engine value of 0.01 gives 0.1 + 0.9 * 0.01 = 0.109.
    EXPECT_NEAR(progress[2], 0.1 + 0.9 * 0.01, 1e-6);
    EXPECT_EQ(server->calls("contact/syncn").back().params["sync_mode"], "or");
}

// The reply holds both an error and a result, and the error decides. Its code is a number and
// reaches the block as 9, whereas the status query further down does not take a numeric code.
TEST_F(AccountTest, TheLastSyncRecordGoesToTheErrorBlockWhenItCarriesAnError) {
    CVGetLastSyncLogEngine engine;
    server->setReply("contact/git/sync/lastlog", Value::parse(R"({"error": {"code": 9, "message": "m"}, "result": {}})"));
    // Zero stands for "not called yet", which works because the expected code is not zero.
    long long code = 0;
    engine.getLastSyncLogWithFlagOnCompletionOnError(std::string("1"), nullptr, [&](long long c, const std::string&) { code = c; });
    ASSERT_TRUE(waitFor([&] { return code != 0; }));
    EXPECT_EQ(code, 9);
    EXPECT_EQ(server->calls("contact/git/sync/lastlog").at(0).params["big_change"], "1");
}

// --- the automatic-sync switch ---

namespace {
// Keeps the outcomes in the order they arrive, so a test can check the texts and also that nothing
// was reported twice.
struct SwitchRecorder : CVAutoSyncSetEngineDelegate {
    std::vector<std::string> successes;
    std::vector<std::pair<long long, std::string>> failures;
    void autoSyncSetSuccess(const std::string& t) override { successes.push_back(t); }
    void autoSyncSetFailWithStr(long long c, const std::string& t) override { failures.emplace_back(c, t); }
};
}  // namespace

// The backup is still running when the switch is set. The refusal with code 6 comes within the
// call itself, so it is checked without a wait, and no request goes out.
TEST_F(AccountTest, SwitchingOnDuringABackupIsRefused) {
    auto engine = CVAutoSyncSetEngine::share();
    auto heard = std::make_shared<SwitchRecorder>();
    engine->delegate = heard;
    auto backup = CVUploadContactEngine::create();
    auto recorder = std::make_shared<synctest::EngineRecorder>();
    backup->delegate = recorder;
    ASSERT_TRUE(backup->start());
    engine->setAutoSyncStateAlertType(true, 1);
    ASSERT_EQ(heard->failures.size(), 1u);
    EXPECT_EQ(heard->failures[0], (std::pair<long long, std::string>{6, "无法设置自动同步，其他同步正在运行"}));
    EXPECT_TRUE(server->calls("contact/auto/sync/set").empty());
    // Lets the backup end here, so that it does not run on into the tear-down.
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
}

// Follows a switch-on from the request to the stored state: the observers hear a start and a
// finish, the delegate gets one success text, and the local switch, the owner's status and the
// cloud all say on.
TEST_F(AccountTest, ASwitchOnIsConfirmedStoredAndStartsTheAutomaticSync) {
    auto engine = CVAutoSyncSetEngine::share();
    auto heard = std::make_shared<SwitchRecorder>();
    engine->delegate = heard;
    std::vector<std::string> seen;
    CVAutoSyncSetEngine::addObserverStartSelectorFinishSelectorFaildSelector(
        this, [&](const AutoSyncSetMsg&, const Value& info) { seen.push_back("start " + info.dump()); },
        [&](const AutoSyncSetMsg& m, const Value&) { seen.push_back(std::string("finish ") + (m.openState ? "on" : "off")); },
        [&](const AutoSyncSetMsg& m, const Value&) { seen.push_back("failed " + m.msg); });
    engine->setAutoSyncStateAlertType(true, 1);
    engine->setAutoSyncStateAlertType(true, 3);  // only the alert type changes
    ASSERT_TRUE(waitFor([&] { return !engine->isRunning(); }));
    EXPECT_EQ(engine->alertType, 3);
    // Two calls make one request. The second call changed the alert type from 1 to 3 but neither
    // sent anything nor announced another start.
    EXPECT_EQ(server->calls("contact/auto/sync/set").size(), 1u);
    EXPECT_EQ(server->calls("contact/auto/sync/set")[0].params["version_status"], "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"start {\"open\":true}", "finish on"}));
    EXPECT_EQ(heard->successes, std::vector<std::string>{"你已开启自动同步，将对你的联系人进行实时同步备份"});
    EXPECT_TRUE(CVAutoSyncSetData::getAutoSyncState());
    EXPECT_TRUE(CVAutoQuickSyncContactEngine::share()->isEnabled());
    EXPECT_EQ(CVOwner::autoSyncStatus(), 1);
    EXPECT_EQ(server->cloud().snapshot("975").autoSync, true);
    // The success has enabled the shared automatic engine, which would otherwise stay on after
    // these checks.
    CVAutoQuickSyncContactEngine::share()->setEnabled(false);
}

// A dropped connection still leaves the switch off on the phone. The observers get a finish with
// openState false, while the delegate gets a failure text, and the close marker is set.
TEST_F(AccountTest, ASwitchOffFailingInTransportStaysOffLocallyWithTheMarker) {
    // Begins with the switch stored as on, so that the off found below is the work of this call.
    platform::UserDefaults::standard().setBoolForKey(true, kAutoSynState);
    server->setRawReply("contact/auto/sync/unset", sandbox::Reply::drop());
    auto engine = CVAutoSyncSetEngine::share();
    auto heard = std::make_shared<SwitchRecorder>();
    engine->delegate = heard;
    // 0 means not heard yet, 1 finished as off, 2 finished as on.
    std::atomic<int> finished{0};
    CVAutoSyncSetEngine::addObserverStartSelectorFinishSelectorFaildSelector(
        this, nullptr, [&](const AutoSyncSetMsg& m, const Value&) { finished = m.openState ? 2 : 1; }, nullptr);
    engine->setAutoSyncStateAlertType(false, 0);
    // The finish may be heard while the engine is still running, so both conditions are awaited.
    ASSERT_TRUE(waitFor([&] { return finished != 0 && !engine->isRunning(); }));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(CVAutoSyncSetData::getAutoSyncState());
    EXPECT_TRUE(CVAutoSyncSetData::phoneExistAutoSynCloseCache());
    ASSERT_EQ(heard->failures.size(), 1u);
    EXPECT_EQ(heard->failures[0].second, "关闭失败，请检查网络配置");
}

// With notifications disallowed the engine fails within the call. The observer sees alert type 3
// in place of the 0 passed in, and the info still tells which way the switch was to go.
TEST_F(AccountTest, SwitchingOnWithoutNotificationsIsRefusedBeforeSending) {
    platform::Settings::shared().set("device.notifications_allowed", false);
    auto engine = CVAutoSyncSetEngine::share();
    Value info;
    long alert = -1;
    CVAutoSyncSetEngine::addObserverStartSelectorFinishSelectorFaildSelector(
        this, nullptr, nullptr, [&](const AutoSyncSetMsg& m, const Value& i) {
            info = i;
            alert = m.alertType;
        });
    engine->setAutoSyncStateAlertType(true, 0);
    EXPECT_EQ(alert, 3);
    EXPECT_EQ(info, Value({{"open", true}}));
    EXPECT_TRUE(server->calls("contact/auto/sync/set").empty());
    // A number without a name of its own gives a fixed text instead of an empty one.
    EXPECT_EQ(AutoSyncSetMsg::stringFromAlertType(7), "UnknownType");
}

// The first query gets the server's normal reply, where the switch is off. The second gets a
// prepared error, which has to reach the error block although no completion block is given.
TEST_F(AccountTest, TheStatusQueryReadsTheServersSwitch) {
    CVAutoSyncStatusEngine engine;
    std::optional<bool> on;
    engine.queryStatusCompletionOnError([&](bool v) { on = v; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return on.has_value(); }));
    EXPECT_FALSE(*on);
    server->setReply("contact/sync/status", Value::parse(R"({"error": {"code": -5, "message": "x"}})"));
    long long code = 0;
    engine.queryStatusCompletionOnError(nullptr, [&](long long c, const std::string&) { code = c; });
    ASSERT_TRUE(waitFor([&] { return code != 0; }));
    EXPECT_EQ(code, -1);  // a numeric code is not taken
}

// --- the client's own sign-in ---

namespace {
// Counts successes, failures and sent codes apart. done() holds as soon as one of them has
// arrived, so the recorder has to be reset before it can be used to wait for another login.
struct LoginRecorder : CVCVLoginEngineDelegate {
    int successes = 0, failures = 0, codes = 0;
    long long code = 0;
    std::string message;
    void loginSuccessWithStr(const std::string&, const std::string&) override { ++successes; }
    void loginFailWithStrWithError(const std::string&, const std::string& m, long long c) override {
        ++failures;
        message = m;
        code = c;
    }
    void getVerifyCodeSuccess() override { ++codes; }
    bool done() const { return successes + failures + codes > 0; }
};
}  // namespace

// Types 2 and 3 send the digest of the password, and type 3 adds pim_password. Type 0 sends the
// password as typed, without pwd_type.
TEST_F(AccountTest, LoginTypesSendTheirPasswordForms) {
    auto engine = CVLoginEngine::create();
    auto heard = std::make_shared<LoginRecorder>();
    engine->delegate = heard;
    for (int type : {2, 3, 0}) {
        *heard = LoginRecorder{};
        // The recorder was assigned over, not replaced, so the engine's delegate is still the same
        // object. Each round waits for its answer, which keeps the logged requests in the order 2,
        // 3, 0.
        engine->loginWithCodeWithCodeWithType("13800000000", "Secret123", type);
        ASSERT_TRUE(waitFor([&] { return heard->done(); }));
        EXPECT_EQ(heard->successes, 1) << type << " " << heard->message;
    }
    auto logins = server->calls("auth/login");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[0].params["password"], logins[1].params["password"]);
    EXPECT_EQ(logins[0].params["password"], CVLoginEngine::loginDigest("Secret123"));
    EXPECT_FALSE(logins[0].params.contains("pim_password"));
    EXPECT_TRUE(logins[1].params.contains("pim_password"));
    EXPECT_EQ(logins[2].params["password"], "Secret123");
    EXPECT_FALSE(logins[2].params.contains("pwd_type"));
    // The password is kept in the keychain only.
    EXPECT_EQ(CVLoginEngine::storedPassword(), "Secret123");
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("password"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("Ostrauserid"), "975");
}

// A wrong password gives the server's code, removes the stored password and keeps the user name.
// Code "-32074" makes the client register the device again and show its own text in place of the
// server's.
TEST_F(AccountTest, LoginErrorsStoreTheirStateAndReRegisterOnRegistrationNeeded) {
    auto engine = CVLoginEngine::create();
    auto heard = std::make_shared<LoginRecorder>();
    engine->delegate = heard;
    // Puts a password in the keychain first, so that its removal by the failed login can be seen.
    platform::Keychain::standard().setPasswordText(CVOwner::kKeychainService, CVLoginEngine::kPasswordKey, "old");
    engine->loginWithCodeWithCodeWithType("13800000000", "wrong", 0);
    ASSERT_TRUE(waitFor([&] { return heard->done(); }));
    EXPECT_EQ(heard->code, 107007);
    EXPECT_FALSE(CVLoginEngine::storedPassword());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("username"), "13800000000");

    *heard = LoginRecorder{};
    server->setReply("auth/login", {{"error", {{"code", "-32074"}, {"message", "register first"}}}});
    // Registrations may have happened already, so the test counts from here and expects exactly
    // one more.
    const auto registrations = server->calls("device/reg").size();
    engine->loginWithCodeWithCodeWithType("13800000000", "Secret123", 0);
    ASSERT_TRUE(waitFor([&] { return heard->done(); }));
    EXPECT_EQ(heard->message, "登录失败，请重新登录");
    // The registration is a request of its own and may come after the delegate has been told, so
    // it gets its own wait.
    ASSERT_TRUE(waitFor([&] { return server->calls("device/reg").size() == registrations + 1; }));
}

// One engine handles both steps: it has the code sent, then logs in with it as type 1, which goes
// out as the text "1" in pwd_type.
TEST_F(AccountTest, AnSmsCodeLoginTakesTheCodeSent) {
    auto engine = CVLoginEngine::create();
    auto heard = std::make_shared<LoginRecorder>();
    engine->delegate = heard;
    engine->getVerifyCode("13800000000");
    ASSERT_TRUE(waitFor([&] { return heard->codes == 1; }));
    engine->loginWithCodeWithCodeWithType("13800000000", "246810", 1);
    ASSERT_TRUE(waitFor([&] { return heard->successes == 1; }));
    EXPECT_EQ(server->calls("auth/login").back().params["pwd_type"], "1");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("VerifyUsername"), "13800000000");
}

// A numeric result is no success and gives -1 with the general text. A numeric error code also
// gives -1 but keeps its message "m". The text code "-5" is read as -5, and its empty message is
// replaced by the general text.
TEST_F(AccountTest, LogoutRepliesWithoutATextResultFail) {
    CVLogoutEngine engine;
    const std::vector<std::tuple<Value, long long, std::string>> cases = {
        {{{"result", 1}}, -1, "对不起，网络异常，请稍候重试"},
        {{{"error", {{"code", -5}, {"message", "m"}}}}, -1, "m"},
        {{{"error", {{"code", "-5"}, {"message", ""}}}}, -5, "对不起，网络异常，请稍候重试"},
    };
    for (const auto& [reply, code, message] : cases) {
        server->setReply("auth/logout", reply);
        std::optional<std::pair<long long, std::string>> failure;
        engine.logoutCompletionOnError(nullptr, [&](long long c, const std::string& m) { failure.emplace(c, m); });
        ASSERT_TRUE(waitFor([&] { return failure.has_value(); }));
        EXPECT_EQ(failure->first, code) << reply;
        EXPECT_EQ(failure->second, message) << reply;
    }
    // Without the prepared reply the server answers normally, and the engine that failed three
    // times can still log out.
    server->clearReply("auth/logout");
    bool done = false;
    engine.logoutCompletionOnError([&] { done = true; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return done; }));
    CVOwner::share().setSession(std::nullopt);
    // With the session gone, params is an empty object, not null or absent.
    EXPECT_EQ(engine.cgiParametersForRegister()["params"], Value::object());
}
