#include "AddressBookSupport.h"
#include "EngineSupport.h"
#include "SyncLibary/CVDeleteContactEngine.h"
#include "SyncLibary/CVDownloadContactEngine.h"
#include "SyncLibary/CVMergeContactsEngine.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadContactEngine.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "SyncTestSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"
#include "sandbox/SandboxCertificates.h"

using platform::Value;
using synctest::addPerson;
using synctest::openBook;
using synctest::waitFor;

namespace {

bool near(float a, float b) { return std::fabs(a - b) < 0.0005f; }

// The progress values without those of the address book's own reports.
std::vector<float> fixedPoints(const std::vector<float>& seen, float from, float to) {
    std::vector<float> points;
    for (float p : seen)
        if (!(p > from + 0.0005f && p < to - 0.0005f) && (points.empty() || !near(points.back(), p))) points.push_back(p);
    return points;
}

void expectPoints(const std::vector<float>& seen, const std::vector<float>& expected) {
    ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(near(seen[i], expected[i])) << i << ": " << seen[i];
}

}  // namespace

class SyncEngineTest : public synctest::SyncTest {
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
    }
    void TearDown() override {
        ASSERT_TRUE(waitFor([] { return !CVSyncNetworkEngine::runningSyncNetworkEngine(); }));
        SyncTest::TearDown();
    }
    template <class E>
    std::shared_ptr<E> engine() {
        auto e = E::create();
        e->delegate = recorder;
        return e;
    }
    std::shared_ptr<synctest::EngineRecorder> recorder = std::make_shared<synctest::EngineRecorder>();
};

TEST_F(SyncEngineTest, StepZeroAsksWhoTheUserIsOnlyWhileTheIdIsUnknown) {
    struct Case {
        std::string user;
        int action;
        std::vector<std::string> methods;
    };
    const std::vector<Case> cases = {
        {"", 1, {"auth/session"}},
        {"", 4, {"auth/session", "contact/sync/check"}},
        {"975", 1, {"contact/sync/check"}},
        {"975", 4, {"contact/sync/check"}},
    };
    for (const auto& c : cases) {
        server->clearCalls();
        CVOwner::share().setUser_id(c.user);
        auto upload = engine<CVUploadContactEngine>();
        ASSERT_TRUE(upload->startWithAction(c.action));
        ASSERT_TRUE(waitFor([&] { return recorder->ended() && upload->isSyncFinished(); }));
        std::vector<std::string> methods;
        for (const auto& call : server->calls())
            if (call.method != "contact/syncn") methods.push_back(call.method);
        EXPECT_EQ(methods, c.methods) << c.user << " " << c.action;
        recorder = std::make_shared<synctest::EngineRecorder>();
    }
}

TEST_F(SyncEngineTest, QuickActionsSendDWithSyncEnabledAndDiWithout) {
    for (bool enabled : {true, false}) {
        server->cloud().setEnableSync("975", enabled);
        server->clearCalls();
        auto upload = engine<CVUploadContactEngine>();
        ASSERT_TRUE(upload->startWithAction(5));
        ASSERT_TRUE(waitFor([&] { return upload->isSyncFinished() && server->calls("contact/syncn").size() == 1; }));
        EXPECT_EQ(server->calls("contact/syncn")[0].params["sync_mode"], enabled ? "d" : "di");
        EXPECT_TRUE(server->calls("contact/syncn")[0].compressed);
    }
}

TEST_F(SyncEngineTest, ABackupSendsTheAddressBookAndReportsItsProgressPoints) {
    for (int i = 0; i < 60; ++i) addPerson("p" + std::to_string(i));
    CVOwner::share().setUser_id("");
    auto upload = engine<CVUploadContactEngine>();
    ASSERT_TRUE(upload->start());
    EXPECT_FALSE(engine<CVUploadContactEngine>()->start());  // one run at a time
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    auto points = recorder->progressSeen();
    expectPoints(fixedPoints(points, 0.05f, 0.8f), {0.01f, 0.015f, 0.05f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f});
    EXPECT_GT(points.size(), 8u);  // the address book's reading in between
    auto sync = server->calls("contact/syncn").at(0);
    EXPECT_EQ(sync.params["sync_mode"], "i");
    EXPECT_EQ(sync.params["items"].size(), 60u);
    EXPECT_EQ(sync.params["contact_count"], "60");
    EXPECT_EQ(server->cloud().snapshot("975").contacts.size(), 60u);
    auto cached = CVSyncResult::getFromCache();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->syntype, 1);
    EXPECT_EQ(cached->serverafter, 60);
    EXPECT_EQ(upload->syncResult->serverAddIds, 60);
    EXPECT_EQ(CVOwner::share().user_id(), "975");
    EXPECT_GT(upload->getflowCount(), 0);
    // The map starts afresh: every contact counts as unsynced.
    for (const auto& info : CVSyncMap::getNeedQuickSyncContactsTypeIsChanged("975", 257, nullptr)) EXPECT_EQ(info->type, 1);
    EXPECT_EQ(recorder->finishes, 1);
}

TEST_F(SyncEngineTest, ActionElevenKeepsTheMapAndClearsTheChangeFlag) {
    addPerson("a");
    platform::UserDefaults::standard().setBoolForKey(true, kContactChangeCountMaxFlag);
    auto upload = engine<CVUploadContactEngine>();
    ASSERT_TRUE(upload->startWithSynDelta());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(kContactChangeCountMaxFlag));
    EXPECT_TRUE(CVSyncMap::getUserSyncMap("975").empty());
}

TEST_F(SyncEngineTest, ARestoreWritesTheCloudsContactsOntoThePhone) {
    for (int i = 0; i < 5; ++i) server->cloud().addElsewhere("975", {{"given_name", "cloud" + std::to_string(i)}});
    const auto local = addPerson("only on the phone");
    auto restore = engine<CVDownloadContactEngine>();
    ASSERT_TRUE(restore->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    auto book = openBook();
    EXPECT_EQ(book->getPersonCount(), 5);
    EXPECT_FALSE(book->getPersonWithRecordID(local));
    expectPoints(fixedPoints(recorder->progressSeen(), 0.34f, 0.945f),
                 {0.01f, 0.02f, 0.021f, 0.27f, 0.34f, 0.945f, 1.0f});
    EXPECT_EQ(restore->totalCount, 6u);
    auto texts = recorder->textsSeen();
    EXPECT_EQ(texts, (std::vector<std::string>{"正在验证身份", "正在下载联系人", "正在写入联系人"}));
}

TEST_F(SyncEngineTest, CancellingARestoreWhileItWritesReportsOnceAfterTheWriterStops) {
    std::vector<Value> records;
    for (int i = 0; i < 1500; ++i) server->cloud().addElsewhere("975", {{"given_name", "c" + std::to_string(i)}});
    auto restore = engine<CVDownloadContactEngine>();
    std::atomic<bool> cancelled{false};
    recorder->onProgress = [&](CVSyncNetworkEngine& e, float p) {
        if (p > 0.35f && p < 0.9f && !cancelled.exchange(true)) e.cancel();
    };
    ASSERT_TRUE(restore->start());
    ASSERT_TRUE(waitFor([&] { return recorder->cancels > 0 && restore->isSyncFinished(); }));
    ASSERT_TRUE(waitFor([] { return !CVSyncLibraryManager::sharedAddrBook()->isWriting(); }));
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_EQ(recorder->successes, 0);
    EXPECT_LT(openBook()->getPersonCount(), 1500);
}

TEST_F(SyncEngineTest, FailuresOfTheStepsCarryTheirCodesAndTexts) {
    struct Case {
        std::string method;
        sandbox::Reply reply;
        long long code;
        std::string message;
        bool result;
    };
    const std::vector<Case> cases = {
        {"contact/syncn", sandbox::Reply::text(200, "not json at all"), 3, "ResponseString is not JSON Format", true},
        {"contact/sync/check", sandbox::Reply::drop(), -1, "请检查网络连接", false},
        {"contact/syncn", sandbox::Reply::drop(), -1, "对不起，网络异常，请稍候重试", false},
    };
    for (const auto& c : cases) {
        server->setRawReply(c.method, c.reply);
        recorder = std::make_shared<synctest::EngineRecorder>();
        auto upload = engine<CVUploadContactEngine>();
        upload->setRetryTimesRetryDelay(1, 0);
        ASSERT_TRUE(upload->start());
        ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
        EXPECT_EQ(recorder->failures, 1);
        EXPECT_EQ(recorder->code, c.code) << c.method;
        EXPECT_EQ(recorder->message, c.message) << c.method;
        EXPECT_EQ(bool(upload->syncResult), c.result) << c.method;
        if (c.result) {
            EXPECT_EQ(upload->syncResult->errorcode, 3);
        }
        server->clearReply(c.method);
    }
}

TEST_F(SyncEngineTest, AStepOneResultThatIsNotAnObjectEndsTheRunAsAFailure) {
    server->setReply("contact/syncn", {{"result", "1"}});
    auto upload = engine<CVUploadContactEngine>();
    ASSERT_TRUE(upload->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->code, -2);
    EXPECT_EQ(recorder->message, "对不起，网络异常，请稍候重试");
    EXPECT_FALSE(CVSyncNetworkEngine::runningSyncNetworkEngine());
}

TEST_F(SyncEngineTest, ABatchErrorFailsTheRunWithItsCode) {
    CVOwner::share().setUser_id("");
    server->setReply("auth/session", {{"error", {{"code", "5"}, {"message", "bad session"}}}});
    auto upload = engine<CVUploadContactEngine>();
    ASSERT_TRUE(upload->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->code, 5);
    EXPECT_EQ(recorder->message, "bad session");
    EXPECT_FALSE(upload->syncResult);
}

TEST_F(SyncEngineTest, AMergeJoinsBothSides) {
    server->cloud().addElsewhere("975", {{"given_name", "from the cloud"}});
    addPerson("from the phone");
    auto merge = engine<CVMergeContactsEngine>();
    ASSERT_TRUE(merge->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    ASSERT_EQ(recorder->successes, 1) << recorder->message;
    EXPECT_EQ(merge->syncAction, 0);
    EXPECT_EQ(server->calls("contact/syncn").at(0).params["sync_mode"], "m");
    EXPECT_EQ(openBook()->getPersonCount(), 2);
    EXPECT_EQ(server->cloud().snapshot("975").contacts.size(), 2u);
}

TEST_F(SyncEngineTest, CancellingAFinishedBackupStillReportsACancellation) {
    auto upload = engine<CVUploadContactEngine>();
    ASSERT_TRUE(upload->start());
    ASSERT_TRUE(waitFor([&] { return recorder->ended(); }));
    int cancelled = 0;
    platform::NotificationCenter::defaultCenter().addObserver(CVNtfSyncContactDidCanceled,
                                                              [&](const platform::Notification&) { ++cancelled; }, this);
    upload->cancel();
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_EQ(cancelled, 1);
}

namespace {
struct DeleteRecorder : CVDeleteContactEngineDelegate {
    std::optional<std::string> json;
    long long code = 0;
    std::string message;
    void deleteContactSuccess(const std::string& j) override { json = j; }
    void deleteContactFailErrorMsg(long long c, const std::string& m) override {
        code = c;
        message = m;
    }
};
}  // namespace

TEST_F(SyncEngineTest, DeleteRepliesAreReadBetweenTheirMarkers) {
    struct Case {
        std::string reply;
        std::optional<std::string> json;
    };
    const std::vector<Case> cases = {{"BEGIN:JSON\n{}\nEND:JSON", std::string("{}\n")},
                                     {"no markers", std::nullopt},
                                     {"{}\nEND:JSON", std::nullopt}};
    for (const auto& c : cases) {
        server->setRawDeleteReply(sandbox::Reply::text(200, c.reply));
        auto engine = CVDeleteContactEngine::create();
        auto heard = std::make_shared<DeleteRecorder>();
        engine->delegate = heard;
        engine->startWithJsonStr(std::string(R"({"contact_ids":["1001"]})"));
        ASSERT_TRUE(waitFor([&] { return heard->json || heard->code; }));
        EXPECT_EQ(heard->json, c.json) << c.reply;
        if (!c.json) {
            EXPECT_EQ(heard->code, -2);
            EXPECT_EQ(heard->message, "删除联系人失败");
        }
    }
    EXPECT_THROW(CVDeleteContactEngine::create()->startWithJsonStr(std::nullopt), platform::Exception);
    auto request = server->deleteRequests().at(0);
    EXPECT_NE(request.find("action=deleteNimbra"), std::string::npos);
    EXPECT_NE(request.find("session_last=S7x2kQ9mPdemo0001"), std::string::npos);
}

// The step-1 result carries the sync token whatever the mode; only the quick
// sync keeps it, so a quick sync after a backup still goes through.
TEST_F(SyncEngineTest, EveryStepOneResultCarriesTheSyncToken) {
    auto& cloud = server->cloud();
    for (const char* mode : {"i", "o", "m", "d", "di", "id"}) {
        auto reply = cloud.sync("token-user", mode, platform::Value::object());
        ASSERT_TRUE(reply.contains("result")) << mode << ": " << reply.dump();
        EXPECT_TRUE(reply["result"].value("sync_token", "") != "") << mode << ": " << reply.dump();
    }
    cloud.sync("token-user", "i", platform::Value::object());
    auto quick = cloud.sync("token-user", "d", {{"sync_token", ""}});
    EXPECT_TRUE(quick.contains("result")) << quick.dump();
    auto stale = cloud.sync("token-user", "d", {{"sync_token", "T0-someone-else"}});
    EXPECT_TRUE(stale.contains("error")) << stale.dump();
    auto current = quick["result"].value("sync_token", "");
    EXPECT_TRUE(cloud.acknowledge("token-user", {{"sync_token", current}}).contains("result"));
}

// What the contacts service takes of a call's wire form: the method's own
// parameters with the envelope's five, client id "1", a version in three
// dotted parts, brand "iPhone", the form Content-Type with or without its
// charset (the two Parts differ there), Accept-Language on an uncompressed
// call, and batch calls with ids of their own and the session call first.
TEST_F(SyncEngineTest, TheServiceTakesOnlyTheClientsWireForm) {
    httplib::SSLClient client(server->host(), server->port());
    client.set_ca_cert_path(sandbox::SandboxCertificates::shared().caFile().string());
    int n = 0;
    auto call = [&](const std::string& method, platform::Value params) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-0000-0000-%012d", ++n);
        return platform::Value{{"id", id}, {"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    };
    const std::string device = CVUIDeviceHardware::getDeviceUUID(), signedIn = "S7x2kQ9mPdemo0001";
    const platform::Value session = {{"session", signedIn}, {"from", "10202400"}, {"version", "1.2.3"}, {"device_id", device}};
    auto with = [&](std::initializer_list<std::pair<const char*, const char*>> changes) {
        platform::Value p = session;
        for (const auto& [key, value] : changes) p[key] = value;
        return p;
    };
    const platform::Value check = {{"session", signedIn}, {"device_id", device}, {"sync_token", ""}, {"from", "10202400"},
                                   {"version", "1.2.3"}, {"client_id", "1"}};
    struct Case {
        const char* what;
        platform::Value body;
        std::string contentType;
        bool languages;
        std::string refusal;  // in the reply; empty: taken
    };
    const std::string form = "application/x-www-form-urlencoded";
    const std::vector<Case> cases = {
        {"the SDK client's form", call("auth/session", session), form + "; charset=utf-8", true, ""},
        {"the sync request's form", call("auth/session", session), form, true, ""},
        {"the envelope's common values", call("auth/session", with({{"client_id", "1"}})), form, true, ""},
        {"a parameter of another method", call("auth/session", with({{"brand", "iPhone"}})), form, true, "not one of"},
        {"another client id", call("auth/session", with({{"client_id", "2"}})), form, true, "client_id"},
        {"a version of two parts", call("auth/session", with({{"version", "1.2"}})), form, true, "version"},
        {"another content type", call("auth/session", session), "application/json", true, "x-www-form-urlencoded"},
        {"no languages", call("auth/session", session), form, false, "Accept-Language"},
        {"session then check", platform::Value::array({call("auth/session", session), call("contact/sync/check", check)}),
         form, true, ""},
        {"check then session", platform::Value::array({call("contact/sync/check", check), call("auth/session", session)}),
         form, true, "comes after"},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (c.languages) headers.emplace("Accept-Language", "zh-Hans-CN, en-us");
        // The sync steps' batches go gzipped, as the sync request sends them.
        const bool batch = c.body.is_array();
        if (batch) headers.emplace("COMPRESS", "GZIP");
        auto body = batch ? sandbox::ContactsSyncStandIn::gzip(c.body.dump()) : c.body.dump();
        auto reply = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, headers, body, c.contentType.c_str());
        ASSERT_TRUE(reply) << c.what;
        auto text = batch ? sandbox::ContactsSyncStandIn::gunzip(reply->body).value_or(reply->body) : reply->body;
        if (c.refusal.empty())
            EXPECT_EQ(text.find("\"error\""), std::string::npos) << c.what << ": " << text;
        else
            EXPECT_NE(text.find(c.refusal), std::string::npos) << c.what << ": " << text;
    }
    // A batch that uses one id twice.
    auto first = call("auth/session", session), second = call("contact/sync/check", check);
    second["id"] = first["id"];
    auto twice = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"COMPRESS", "GZIP"}},
                             sandbox::ContactsSyncStandIn::gzip(platform::Value::array({first, second}).dump()), form.c_str());
    ASSERT_TRUE(twice);
    auto twiceText = sandbox::ContactsSyncStandIn::gunzip(twice->body).value_or(twice->body);
    EXPECT_NE(twiceText.find("repeats the id"), std::string::npos) << twiceText;
    // A brand other than the phone's.
    auto registration = call("device/reg", {{"aoi_token", ""}, {"device_id", device}, {"mac", "m"}, {"from", "10202400"},
                                            {"imei", device}, {"brand", "Android"}, {"model", "x"}, {"version", "1.2.3"},
                                            {"os_version", "10"}, {"app_id", "a"}, {"client_id", "1"}});
    auto brand = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"Accept-Language", "en-us"}}, registration.dump(),
                             form.c_str());
    ASSERT_TRUE(brand);
    EXPECT_NE(brand->body.find("brand is not iPhone"), std::string::npos) << brand->body;
    // The registration carries no session.
    registration["params"]["brand"] = "iPhone";
    auto withSession = registration;
    withSession["params"]["session"] = signedIn;
    auto sessioned = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"Accept-Language", "en-us"}},
                                 withSession.dump(), form.c_str());
    ASSERT_TRUE(sessioned);
    EXPECT_NE(sessioned->body.find("device/reg carries no session"), std::string::npos) << sessioned->body;
    // A call over several lines reads as the same call.
    auto overLines = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"Accept-Language", "en-us"}},
                                 registration.dump(1), form.c_str());
    ASSERT_TRUE(overLines);
    EXPECT_EQ(overLines->status, 200);
    EXPECT_EQ(overLines->body.find("\"error\""), std::string::npos) << overLines->body;
    auto registered = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"Accept-Language", "en-us"}},
                                  registration.dump(), form.c_str());
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->body.find("\"error\""), std::string::npos) << registered->body;

    // The sync steps take their standard parameters with the entries of
    // their upload data, nothing else; each goes gzipped.
    auto step = [&](const platform::Value& body) {
        auto reply = client.Post(sandbox::ContactsSyncStandIn::kNimbraPath, {{"COMPRESS", "GZIP"}},
                                 sandbox::ContactsSyncStandIn::gzip(body.dump()), form.c_str());
        EXPECT_TRUE(reply);
        auto text = reply ? sandbox::ContactsSyncStandIn::gunzip(reply->body).value_or(reply->body) : std::string();
        return platform::Value::parse(text, nullptr, false);
    };
    platform::Value syncn = {{"session", signedIn}, {"push_sn", ""},        {"client_id", "1"}, {"device_id", device},
                             {"sync_frequency", ""}, {"sync_mode", "i"},    {"from", "10202400"}, {"version", "1.2.3"},
                             {"format", "json"},     {"sync_token", ""},     {"contact_count", "0"},
                             {"items", platform::Value::object()},           {"add_ids", platform::Value::array()},
                             {"update_id_map", platform::Value::object()}, {"delete_id_map", platform::Value::object()},
                             {"equal_id_map", platform::Value::object()}};
    auto extraSyncn = syncn;
    extraSyncn["brand"] = "iPhone";
    auto refusedSyncn = step(call("contact/syncn", extraSyncn));
    EXPECT_NE(refusedSyncn.dump().find("parameter brand is not one of contact/syncn"), std::string::npos)
        << refusedSyncn.dump();
    auto synced = step(call("contact/syncn", syncn));
    ASSERT_TRUE(synced.contains("result")) << synced.dump();
    const std::string token = synced["result"].value("sync_token", "");
    platform::Value ack = {{"session", signedIn}, {"sync_token", token}, {"device_id", device}, {"client_id", "1"},
                           {"add_ids", platform::Value::object()}, {"update_ids", platform::Value::object()},
                           {"delete_ids", platform::Value::object()}};
    for (const char* foreign : {"sync_mode", "update_id_map"}) {
        auto extraAck = ack;
        extraAck[foreign] = "";
        auto refusedAck = step(call("contact/sync/ack", extraAck));
        EXPECT_NE(refusedAck.dump().find(std::string("parameter ") + foreign + " is not one of contact/sync/ack"),
                  std::string::npos)
            << refusedAck.dump();
    }
    auto acked = step(call("contact/sync/ack", ack));
    EXPECT_TRUE(acked.contains("result")) << acked.dump();

    // A record travels only for a contact a list names, in a backup as in a
    // quick sync; an unchanged contact's record is named by its map.
    auto backup = syncn;
    backup["items"] = {{"8", {{"name", "李雷"}}}};
    auto strayInBackup = step(call("contact/syncn", backup));
    EXPECT_NE(strayInBackup.dump().find("items[8] is named by no id list"), std::string::npos) << strayInBackup.dump();
    auto quick = syncn;
    quick["sync_mode"] = "d";
    quick["sync_token"] = token;
    quick["items"] = {{"7", {{"name", "王芳"}}}};
    auto stray = step(call("contact/syncn", quick));
    EXPECT_NE(stray.dump().find("items[7] is named by no id list"), std::string::npos) << stray.dump();
    quick["add_ids"] = platform::Value::array({"7"});
    // Keys that only records written to a phone hold are refused in an upload.
    for (const char* written : {"tel", "fax", "address"}) {
        auto foreign = quick;
        foreign["items"]["7"][written] = platform::Value::array({"0571-1"});
        auto refusedRecord = step(call("contact/syncn", foreign));
        EXPECT_NE(refusedRecord.dump().find(std::string("items[7] holds ") + written), std::string::npos)
            << refusedRecord.dump();
    }
    auto listed = step(call("contact/syncn", quick));
    ASSERT_TRUE(listed.contains("result")) << listed.dump();
    auto unchanged = syncn;
    unchanged["sync_mode"] = "d";
    unchanged["sync_token"] = listed["result"].value("sync_token", "");
    unchanged["items"] = {{"7", {{"name", "王芳"}}}};
    unchanged["equal_id_map"] = {{"7", listed["result"]["add_id_map"].value("7", "")}};
    auto equal = step(call("contact/syncn", unchanged));
    EXPECT_TRUE(equal.contains("result")) << equal.dump();
}
