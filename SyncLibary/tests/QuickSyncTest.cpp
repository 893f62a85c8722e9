#include "AddressBookSupport.h"
#include "EngineSupport.h"
#include "SyncLibary/CVApnsManager.h"
#include "SyncLibary/CVAutoQuickSyncContactEngine.h"
#include "SyncLibary/CVQuickSyncContactEngine.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadContactEngine.h"
#include "SyncTestSupport.h"
#include "platform/foundation/Files.h"

#include <filesystem>
#include <unistd.h>

using platform::Value;
using synctest::addPerson;
using synctest::openBook;
using synctest::waitFor;

namespace {

struct QuickRecorder : synctest::EngineRecorder, CVQuickSyncContactsDelegate {
    std::atomic<long> outOfRange{-1};
    void contactChangedOutOfRangeChangedCount(CVQuickSyncContactEngine&, long count) override { outOfRange = count; }
    // Both bases declare the engine reports; the recorder's own ones answer.
    void syncContactSuccess(CVSyncNetworkEngine& e) override { EngineRecorder::syncContactSuccess(e); }
    void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine& e, long long c, const std::string& m) override {
        EngineRecorder::syncContactFailErrorCodeErrorMsg(e, c, m);
    }
    void syncNetworkEngineProgress(CVSyncNetworkEngine& e, float p) override { EngineRecorder::syncNetworkEngineProgress(e, p); }
    void syncNetworkEngineProgressText(CVSyncNetworkEngine& e, const std::string& t) override {
        EngineRecorder::syncNetworkEngineProgressText(e, t);
    }
    bool respondsToSyncContactDidCanceled() const override { return true; }
    void syncContactDidCanceledWithObject(CVSyncNetworkEngine& e, const std::string& o) override {
        EngineRecorder::syncContactDidCanceledWithObject(e, o);
    }
    void syncContactDidFinished(CVSyncNetworkEngine& e) override { EngineRecorder::syncContactDidFinished(e); }
};

}  // namespace

class QuickSyncTest : public synctest::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        platform::Settings::shared().set("device.contacts_authorization", "authorized");
        platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusAuthorized);
        synctest::wipeAddressBook();
        signIn();
        server->registerDevice(CVUIDeviceHardware::getDeviceUUID());
        CVSyncMap::cleanMap("975");
        platform::UserDefaults::standard().removeObjectForKey(kContactChangeCountMaxFlag);
        CVOwner::share().setToken(std::nullopt);
        CVOwner::setEnableSync(true);
        engine = CVQuickSyncContactEngine::create();
        engine->delegate = std::static_pointer_cast<CVQuickSyncContactsDelegate>(recorder);
    }
    void TearDown() override {
        ASSERT_TRUE(waitFor([] { return !CVSyncNetworkEngine::runningSyncNetworkEngine(); }));
        if (auto automatic = CVAutoQuickSyncContactEngine::existing()) {
            automatic->setEnabled(false);
            automatic->resetStartTypeCount();
        }
        SyncTest::TearDown();
    }
    void run(const std::shared_ptr<CVQuickSyncContactEngine>& e) {
        recorder = std::make_shared<QuickRecorder>();
        e->delegate = std::static_pointer_cast<CVQuickSyncContactsDelegate>(recorder);
        ASSERT_TRUE(e->start());
        ASSERT_TRUE(waitFor([&] { return recorder->ended() || recorder->outOfRange >= 0; }));
    }
    // A new process of the service on the same port, with what `folder` kept
    // (none: what it had is gone, as when its folder was wiped).
    void relaunch(const std::filesystem::path* folder) {
        ASSERT_TRUE(waitFor([] { return !CVSyncNetworkEngine::runningSyncNetworkEngine(); }));
        sandbox::ContactsSyncStandIn::Options options;
        options.port = server->port();
        server->stop();
        server = std::make_unique<sandbox::ContactsSyncStandIn>(options);
        if (folder) server->cloud().keepIn(*folder, "contacts-cloud");
        server->registerDevice(CVUIDeviceHardware::getDeviceUUID());
        signIn();
        server->start();
    }
    std::shared_ptr<CVQuickSyncContactEngine> engine;
    std::shared_ptr<QuickRecorder> recorder = std::make_shared<QuickRecorder>();
};

// The service keeps its users over a restart: the token the phone holds is
// still the current one, and nothing either side had is lost or sent again.
TEST_F(QuickSyncTest, AServiceStartedAgainOnItsFolderTakesTheTokenItGaveAndLosesNothing) {
    const auto folder = std::filesystem::temp_directory_path() / ("contacts-kept-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    server->cloud().keepIn(folder, "contacts-cloud");
    addPerson("a");
    server->cloud().addElsewhere("975", {{"given_name", "cloud"}, {"mobile", {"13900000002"}}});
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    const std::string token = CVOwner::share().token();
    const auto before = server->cloud().snapshot("975");
    ASSERT_EQ(before.contacts.size(), 2u);
    const auto kept = folder / "contacts-cloud.json";
    const auto text = platform::Files::readText(kept);
    ASSERT_TRUE(text);
    for (const char* number : {"13800001000", "13900000002"})
        EXPECT_EQ(text->find(number), std::string::npos) << number << " is kept in the clear";
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(kept).permissions() & (perms::group_all | perms::others_all), perms::none);

    relaunch(&folder);
    addPerson("b");
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    const auto sync = server->calls("contact/syncn").at(0);
    EXPECT_EQ(sync.params["sync_token"], token);
    EXPECT_EQ(sync.params["add_ids"].size(), 1u) << "only the new contact travels";
    const auto after = server->cloud().snapshot("975");
    EXPECT_EQ(after.contacts.size(), 3u);
    for (const auto& [id, record] : before.contacts) EXPECT_EQ(after.contacts.at(id), record);
    EXPECT_EQ(after.points.size(), before.points.size() + 1) << "the restore points stay";
    EXPECT_EQ(openBook()->getPersonCount(), 3);
    EXPECT_FALSE(CVQuickSyncContactEngine::takeStartedOver());
    server->stop();
    std::filesystem::remove_all(folder);
}

// A service that lost the phone's sync refuses its token: the run starts over
// with every phone contact as a new one, loses none, and the host is told.
TEST_F(QuickSyncTest, ATokenTheServiceNoLongerHoldsStartsTheRunOverWithEveryContact) {
    addPerson("a");
    addPerson("b");
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    const std::string token = CVOwner::share().token();
    ASSERT_FALSE(token.empty());

    relaunch(nullptr);
    server->cloud().addElsewhere("975", {{"given_name", "cloud"}});
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    auto syncs = server->calls("contact/syncn");
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_EQ(syncs[0].params["sync_token"], token);
    EXPECT_EQ(syncs[1].params["sync_token"], "");
    EXPECT_EQ(syncs[1].params["add_ids"].size(), 2u);
    EXPECT_EQ(server->cloud().snapshot("975").contacts.size(), 3u);
    EXPECT_EQ(openBook()->getPersonCount(), 3);
    EXPECT_TRUE(CVQuickSyncContactEngine::takeStartedOver());
    EXPECT_FALSE(CVQuickSyncContactEngine::takeStartedOver()) << "told once";

    // The next run is an ordinary one again.
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    syncs = server->calls("contact/syncn");
    ASSERT_EQ(syncs.size(), 3u);
    EXPECT_FALSE(syncs[2].params.contains("add_ids"));
    EXPECT_FALSE(CVQuickSyncContactEngine::takeStartedOver());
}

// A backup, restore or merge resets the map, so the next run sends every
// phone contact as new: the service takes each for the one it holds, and
// neither side doubles.
TEST_F(QuickSyncTest, AfterTheMapIsResetTheContactsTheServiceHoldsAreNotStoredTwice) {
    addPerson("a");
    addPerson("b");
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    const auto before = server->cloud().snapshot("975");
    ASSERT_EQ(before.contacts.size(), 2u);

    CVSyncMap::clearMap("975");
    addPerson("c");
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_EQ(server->calls("contact/syncn").back().params["add_ids"].size(), 3u) << "every contact travels as new";
    const auto after = server->cloud().snapshot("975");
    EXPECT_EQ(after.contacts.size(), 3u) << "only the new one is stored";
    for (const auto& [id, record] : before.contacts) EXPECT_EQ(after.contacts.at(id), record);
    EXPECT_EQ(openBook()->getPersonCount(), 3);

    // The map the run rebuilt holds: the next run sends nothing again.
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_FALSE(server->calls("contact/syncn").back().params.contains("add_ids"));
    EXPECT_EQ(server->cloud().snapshot("975").contacts.size(), 3u);
}

TEST_F(QuickSyncTest, ARunUploadsTheChangesWritesTheServersAndAcknowledges) {
    addPerson("a");
    addPerson("b");
    const std::string fromCloud = server->cloud().addElsewhere("975", {{"given_name", "cloud"}});
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    auto sync = server->calls("contact/syncn").at(0);
    EXPECT_EQ(sync.params["sync_mode"], "d");
    EXPECT_EQ(sync.params["add_ids"].size(), 2u);
    auto ack = server->calls("contact/sync/ack").at(0);
    // What was applied from the cloud: its contact, cloud id -> the new local id.
    ASSERT_EQ(ack.params["add_ids"].size(), 1u);
    EXPECT_TRUE(ack.params["add_ids"].contains(fromCloud));
    EXPECT_EQ(ack.params["sync_token"], CVOwner::share().token());
    EXPECT_FALSE(CVOwner::share().token().empty());
    EXPECT_EQ(openBook()->getPersonCount(), 3);  // the cloud's contact came down
    EXPECT_TRUE(CVSyncMap::hasSynced());
    EXPECT_FALSE(CVSyncMap::IsAddressBookDiffWithLastSync());
    auto points = recorder->progressSeen();
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(points.front(), 0.01f);
    EXPECT_FLOAT_EQ(points.back(), 1.0f);
    // Nothing changed since: the next run carries nothing.
    run(engine);
    EXPECT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_FALSE(server->calls("contact/syncn").at(1).params.contains("add_ids"));
}

TEST_F(QuickSyncTest, MoreThanFiftyChangesWaitForTheHostAfterTheFirstRun) {
    run(engine);  // the first run of an engine never stops
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    for (int i = 0; i < 50; ++i) addPerson("fifty" + std::to_string(i));
    run(engine);
    EXPECT_EQ(recorder->successes, 1) << "50 changes pass";
    for (int i = 0; i < 51; ++i) addPerson("more" + std::to_string(i));
    const auto before = server->calls("contact/syncn").size();
    run(engine);
    EXPECT_EQ(recorder->outOfRange, 51);
    EXPECT_EQ(server->calls("contact/syncn").size(), before);
    EXPECT_TRUE(CVQuickSyncContactEngine::getContactChangeOutMaxFlag());
    engine->syncContinue();
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->successes, 1) << recorder->message;
    // The next run goes straight on and takes the flag away.
    for (int i = 0; i < 60; ++i) addPerson("again" + std::to_string(i));
    run(engine);
    EXPECT_EQ(recorder->successes, 1);
    EXPECT_EQ(recorder->outOfRange, -1);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(kContactChangeCountMaxFlag));
}

TEST_F(QuickSyncTest, ClearMapStartsTheMapAfresh) {
    addPerson("a");
    addPerson("b");
    server->cloud().setClearMap("975");
    run(engine);
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    long count = 0;
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged("975", 257, &count);
    // The contacts the server touched are in step again; with nothing written, both count as new.
    for (const auto& info : list) EXPECT_NE(info->type, CVSyncInfo::kDeleted);
}

TEST_F(QuickSyncTest, TheSerialNumberGoesOutWhenNothingChangedAndIsClearedAfterwards) {
    run(engine);
    ASSERT_EQ(recorder->successes, 1);
    CVApnsManager::sharedManager().setAutoSyncSN(std::string("sn-77"));
    run(engine);
    EXPECT_EQ(server->calls("contact/syncn").back().params["push_sn"], "sn-77");
    EXPECT_FALSE(CVApnsManager::sharedManager().autoSyncSN());
    addPerson("new");
    CVApnsManager::sharedManager().setAutoSyncSN(std::string("sn-78"));
    run(engine);
    EXPECT_EQ(server->calls("contact/syncn").back().params["push_sn"], "");
}

TEST_F(QuickSyncTest, ThreeAutomaticStartsWithinTheDelayShareOneCheck) {
    auto automatic = CVAutoQuickSyncContactEngine::share();
    automatic->setEnabled(true);
    automatic->delegate = std::static_pointer_cast<CVQuickSyncContactsDelegate>(recorder);
    automatic->resetStartTypeCount();
    const int checks = automatic->checks;
    for (int i = 0; i < 3; ++i) automatic->start();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(automatic->pendingCount(0), 3);
    // While automatic sync is on, no other engine may start.
    auto backup = CVUploadContactEngine::create();
    EXPECT_FALSE(backup->start());
    platform::RunLoop::main().advanceClock(std::chrono::seconds(3));
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_EQ(automatic->checks, checks + 1);
    EXPECT_EQ(server->calls("contact/syncn").size(), 1u);
    EXPECT_EQ(automatic->pendingCount(0), 0);
    // The check after the run finds nothing to do.
    std::atomic<bool> idle{false};
    automatic->autoSyncDNSBlock = [&idle] { idle = true; };
    ASSERT_TRUE(waitFor([] { return !CVSyncNetworkEngine::runningSyncNetworkEngine(); }));
    platform::RunLoop::main().runOnce();
    platform::RunLoop::main().advanceClock(std::chrono::seconds(3));
    ASSERT_TRUE(waitFor([&] { return idle.load(); }));
    automatic->autoSyncDNSBlock = nullptr;
    EXPECT_EQ(server->calls("contact/syncn").size(), 1u);
}

namespace {
struct ApnsRecorder : CVApnsManagerDelegate {
    std::optional<std::string> title;
    void webContactsChangedOutOfRange(const std::string& t) override { title = t; }
};
}  // namespace

TEST_F(QuickSyncTest, PushMessagesStartTheAutomaticSyncOrAskTheHost) {
    auto automatic = CVAutoQuickSyncContactEngine::share();
    automatic->setEnabled(true);
    automatic->delegate = std::static_pointer_cast<CVQuickSyncContactsDelegate>(recorder);
    auto host = std::make_shared<ApnsRecorder>();
    auto& apns = CVApnsManager::sharedManager();
    apns.delegate = host;
    apns.processAutoSyncMessage({{"m", "as"}, {"id", "sn-1"}, {"uid", 975}, {"c", 1}, {"t", "云端变化较大"}});
    ASSERT_TRUE(waitFor([&] { return host->title.has_value(); }));
    EXPECT_EQ(*host->title, "云端变化较大");
    EXPECT_EQ(apns.autoSyncSN(), "sn-1");
    EXPECT_EQ(automatic->pendingCount(0), 0);
    apns.processAutoSyncMessage({{"m", "as"}, {"id", "sn-2"}, {"uid", 976}, {"c", 0}});  // another user's
    EXPECT_EQ(apns.autoSyncSN(), "sn-1");

    server->cloud().with("975", [](sandbox::ContactsCloud::User& user) {
        user.pushMessages.push_back({{"m", "as"}, {"id", "sn-3"}, {"uid", 975}, {"c", 0}});
        return 0;
    });
    apns.processRemoteNotification(Value::object());
    ASSERT_TRUE(waitFor([&] { return !apns.isRequesting(); }));
    EXPECT_EQ(apns.autoSyncSN(), "sn-3");
    EXPECT_EQ(server->calls("msg/push/get").at(0).params["msg_type"], "auto-sync");
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(automatic->pendingCount(0), 1);
    platform::RunLoop::main().advanceClock(std::chrono::seconds(3));
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->successes, 1) << recorder->message;
    apns.delegate.reset();
}

TEST_F(QuickSyncTest, ClearingTheSerialNumberAlwaysRemovesIt) {
    platform::UserDefaults::standard().setObjectForKey("stored-before", kApsnAutoSyncSN);
    CVApnsManager::sharedManager().setAutoSyncSN(std::nullopt);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(kApsnAutoSyncSN));
}

TEST_F(QuickSyncTest, AKnownTokenNeedsNoRegistration) {
    auto& apns = CVApnsManager::sharedManager();
    bool done = false;
    apns.setApnsDeviceTokenOnCompletionOnError("tok-1", [&] { done = true; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(server->calls("device/reg").size(), 1u);
    done = false;
    apns.setApnsDeviceTokenOnCompletionOnError("tok-1", [&] { done = true; }, nullptr);
    EXPECT_TRUE(done);  // at once, without a request
    EXPECT_EQ(server->calls("device/reg").size(), 1u);
}
