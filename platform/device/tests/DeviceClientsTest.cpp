/*
 * Drives the device clients for text messages, push, sharing, analytics, speech, card payment and
 * audio through their public calls and checks what they report back. Results come by callback or
 * delegate, often from the run loop, so a test writes them down in arrival order, waits until
 * enough are there and then compares the whole sequence. Outcomes are scripted before the call
 * that uses them. Several clients are process-wide objects or keep static records, so tests reset
 * them and put changed settings and permissions back.
 */
#include <gtest/gtest.h>

#include "platform/device/analytics/AnalyticsClient.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/device/push/PushClient.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/device/speech/SpeechSynthesizer.h"
#include "platform/device/tests/DeviceTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Files.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInServer.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// The list of composed messages is static and outlives a composer. It is cleared first because the
// count of two and the indexes at the end rely on starting from nothing.
TEST(MessageComposerTest, PresentedMessagesAreRecordedAndTheResultReachesTheDelegateOnce) {
    MFMessageComposeViewController::clearComposedMessages();
    struct Delegate : MFMessageComposeViewControllerDelegate {
        std::vector<MessageComposeResult> results;
        void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&, MessageComposeResult r) override {
            results.push_back(r);
        }
    };
    auto delegate = std::make_shared<Delegate>();
    // The scripted result has to be in place before presented(), which starts the delivery to the
    // delegate. It applies to the next presentation, so the second composer below has to be
    // finished by hand.
    MFMessageComposeViewController::setResultForNextPresentation(MessageComposeResultSent);
    auto composer = MFMessageComposeViewController::create();
    composer->setRecipients({"13800000000"});
    composer->setBody("Join me on Pelix");
    composer->setMessageComposeDelegate(delegate);
    composer->presented();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !delegate->results.empty(); }));
    EXPECT_FALSE(composer->finishWithResult(MessageComposeResultCancelled));  // only the first result counts
    EXPECT_EQ(delegate->results, (std::vector<MessageComposeResult>{MessageComposeResultSent}));

    // A phone that cannot send texts fails what the user sends.
    devicetest::ScopedSetting noSms("device.can_send_text", false);
    // This composer is told that the message was sent, as a user would tap it, yet the record ends
    // as Failed because the setting says the device cannot send text.
    auto second = MFMessageComposeViewController::create();
    second->setMessageComposeDelegate(delegate);
    second->presented();
    second->finishWithResult(MessageComposeResultSent);
    const auto messages = MFMessageComposeViewController::composedMessages();
    // Messages are listed in the order they were presented. The size is asserted first, so a
    // missing entry ends the test before the indexing.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].body, "Join me on Pelix");
    EXPECT_EQ(messages[0].result, MessageComposeResultSent);
    EXPECT_EQ(messages[1].result, MessageComposeResultFailed);
}

TEST(PushClientTest, RegistrationNeedsAStartedClientAndIsKeptForTheNextStart) {
    devicetest::ScopedHome home;
    auto& push = PushClient::shared();
    push.reset();
    std::vector<std::string> events;
    // The bytes show the form of the token text, two lower-case hex digits per byte with the
    // leading zero kept: 0A, FF and 01 become "0aff01".
    const Bytes token{0x0A, 0xFF, 0x01};
    // This registration comes before the client is started and is expected to end in error 1. The
    // same call is repeated after the start and succeeds, so events holds the failure first and
    // the token second.
    push.registerDevice(token, [&](const std::string& t) { events.push_back("ok " + t); },
                        [&](const Error& e) { events.push_back("fail " + std::to_string(e.code)); });
    push.startAppAppKey(2200123456, "APPKEY");
    push.setAccount("pelix13800000000");
    push.registerDevice(token, [&](const std::string& t) { events.push_back("ok " + t); },
                        [&](const Error& e) { events.push_back("fail " + std::to_string(e.code)); });
    ASSERT_TRUE(platform::testing::waitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"fail 1", "ok 0aff01"}));
    EXPECT_EQ(push.registeredToken(), "0aff01");

    // Two flags are needed because unregistered stays false both while no answer has come and when
    // the answer is no. The wait looks at answered, and the value is judged afterwards.
    bool unregistered = false, answered = false;
    push.unRegisterDevice([] {}, nullptr);
    push.initForReregister([&](bool u) { unregistered = u; answered = true; });
    ASSERT_TRUE(platform::testing::waitFor([&] { return answered; }));
    EXPECT_TRUE(unregistered);
    // In a child process this passes without looking at the disk. Elsewhere the state file has to
    // exist by now.
    EXPECT_TRUE(platform::testing::isChildProcess() || std::filesystem::exists(Files::libraryDir() / "Push" / "state.json"));

    // The client is started by now, so this failure comes from the scripted outcome. Its code 3
    // tells it apart from the code 1 of a client that was not started. The missing success
    // callback is allowed.
    push.setRegistrationOutcome(false);
    push.registerDevice(token, nullptr, [&](const Error& e) { events.push_back("fail " + std::to_string(e.code)); });
    ASSERT_TRUE(platform::testing::waitFor([&] { return events.size() == 3; }));
    EXPECT_EQ(events.back(), "fail 3");
    push.reset();
}

// A state that could not be kept on a full disk is written at the next use once
// there is room: an unregistration is not undone by the next start.
TEST(PushClientTest, AStateNotKeptOnAFullDiskIsWrittenAtTheNextUse) {
    using platform::testing::SmallFilesystem;
    // On an ordinary filesystem the test ends here as passed, because what follows has to fill the
    // disk completely.
    if (!platform::testing::onASmallFilesystem()) return;
    auto& push = PushClient::shared();
    push.reset();
    push.setAccount("pelix13800000000");
    // The account is set while there is still room, so the unregistration is the change that meets
    // the full disk. Space is freed before the next call to the client.
    ASSERT_TRUE(SmallFilesystem::fill());
    push.unRegisterDevice(nullptr, nullptr);
    SmallFilesystem::unfill();
    // This query is the next use that writes the pending state, so it has to come before the file
    // is read.
    EXPECT_TRUE(push.isUnRegisterStatus());
    // The parse is told not to throw, so a missing or incomplete file shows up as a failed
    // expectation with its dump. is_object() is asked first because value() needs an object.
    const auto kept = Value::parse(Files::readText(Files::libraryDir() / "Push" / "state.json").value_or(""), nullptr, false);
    EXPECT_TRUE(kept.is_object() && kept.value("unregistered", false)) << kept.dump();
}

TEST(SharingClientTest, SharesAreRecordedAndEndAsScripted) {
    auto& sharing = SharingClient::shared();
    sharing.reset();
    std::vector<std::string> states;
    // States are kept as numbers, two for each share. The unconnected share gives 0 and 2, the
    // connected one 0 and 1, and the one scripted to be cancelled 0 and 3, six in all.
    const auto handler = [&](ShareResponseState s, const std::optional<Error>&) { states.push_back(std::to_string(s)); };
    const auto content = SharingClient::content("", "Pelix", SharingClient::imageWithPath("/tmp/shot.png"), "", "", "Pelix", 1);

    sharing.registerApp("9f1e7a2b5c06");
    sharing.showShareViewWithType(22, content, handler);  // not connected
    sharing.connectPlatform(22, Value{{"appId", "wx0123456789abcdef"}, {"urlScheme", "wx0123456789abcdef"}});
    sharing.showShareViewWithType(22, content, handler);
    sharing.setNextResult(ShareResponseStateCancel);
    sharing.showShareViewWithType(22, content, handler);
    ASSERT_TRUE(platform::testing::waitFor([&] { return states.size() == 6; }));
    EXPECT_EQ(states, (std::vector<std::string>{"0", "2", "0", "1", "0", "3"}));  // began, then the outcome
    // The share tried before the platform was connected is recorded too, hence three entries.
    // Index 1 is the first share made after connecting.
    ASSERT_EQ(sharing.shares().size(), 3u);
    EXPECT_EQ(sharing.shares()[1].content.image->path, "/tmp/shot.png");
    // A URL is accepted when its scheme is the urlScheme passed to connectPlatform, so this check
    // needs the connection made above. A scheme nobody registered is turned down.
    EXPECT_TRUE(sharing.handleOpenURL("wx0123456789abcdef://pay/?ret=0"));
    EXPECT_FALSE(sharing.handleOpenURL("other://x"));
    sharing.reset();
}

TEST(AnalyticsClientTest, EventsWaitWhileTrackingIsOnAndLeaveOnceDelivered) {
    devicetest::ScopedHome home;
    auto& analytics = AnalyticsClient::shared();
    analytics.reset();
    AnalyticsEvent login{"/LOGIN", "/login", "click", Value{{"WT.mobile", "13800000000"}}};
    // An event refused while tracking is off is dropped, not kept for later: three calls are made,
    // but two events are pending below.
    EXPECT_FALSE(analytics.trackEvent(login));  // tracking is off until the application switches it on
    analytics.setEnabled(true);
    EXPECT_TRUE(analytics.trackEvent(login));
    EXPECT_TRUE(analytics.trackEvent(AnalyticsEvent{"/CB_LOGIN", "CB_LOGIN", "click", Value{{"WT.si_x", "20"}}}));
    ASSERT_EQ(analytics.pendingEvents().size(), 2u);

    sandbox::StandInServer collector;
    collector.start();
    // Replies are used up in order, so the first flush meets the 500 and the second the 200. The
    // first outcome is awaited before flushing again, which keeps each flush matched with its
    // reply.
    collector.script("POST", "/collect", {sandbox::Reply::text(500, "busy"), sandbox::Reply::text(200, "ok")});
    devicetest::ScopedSetting url("analytics.collector_url", collector.url("/collect"));
    devicetest::ScopedSetting ca("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    std::vector<bool> outcomes;
    analytics.flush([&](bool delivered) { outcomes.push_back(delivered); });
    ASSERT_TRUE(platform::testing::waitFor([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(analytics.pendingEvents().size(), 2u);  // a refused delivery keeps them
    analytics.flush([&](bool delivered) { outcomes.push_back(delivered); });
    ASSERT_TRUE(platform::testing::waitFor([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(analytics.pendingEvents().empty());
    // Request 1 is the second delivery. Its body is one array with both events in the order they
    // were tracked, which shows that the refused batch was sent again whole.
    const Value sent = Value::parse(collector.requests("/collect").at(1).body);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["path"], "/LOGIN");
    EXPECT_EQ(sent[1]["parameters"]["WT.si_x"], "20");
    collector.stop();
    analytics.reset();
}

// Turns each recogniser callback into one line of text, so a session can be compared as a single
// ordered list.
struct Listener : SpeechRecognizerDelegate {
    std::vector<std::string> events;
    void onResultsIsLast(const std::vector<Value>& results, bool isLast) override {
        std::string keys;
        // The recognised JSON text is the key of the first result, and its value is ignored. A
        // final piece {"b":2} is therefore noted as last {"b":2}. An empty result list would throw
        // at at(0).
        for (const auto& [k, v] : results.at(0).items()) keys += k;
        events.push_back((isLast ? "last " : "part ") + keys);
    }
    void onError(const SpeechError& e) override { events.push_back("error " + std::to_string(e.errorCode)); }
    void onBeginOfSpeech() override { events.push_back("begin"); }
    void onEndOfSpeech() override { events.push_back("end"); }
    void onCancel() override { events.push_back("cancel"); }
};

TEST(SpeechTest, AnUtteranceArrivesInPiecesTheLastAfterListeningStops) {
    auto& recognizer = SpeechRecognizer::sharedInstance();
    recognizer.reset();
    auto listener = std::make_shared<Listener>();
    recognizer.setDelegate(listener);
    recognizer.setParameterForKey("iat", kSpeechParameterDomain);
    recognizer.setParameterForKey("sms16k", kSpeechParameterLanguageEngine);
    // Three pieces are scripted. The first two are due while listening goes on, and the last is
    // held back until listening stops, after "end".
    recognizer.scriptUtterance({"{\"ws\":[{\"cw\":[{\"w\":\"你好\"}]}]}", "{\"ws\":[{\"cw\":[{\"w\":\"世界\"}]}]}", "{}"});
    ASSERT_TRUE(recognizer.startListening());
    // The loop has to run before the stop, so that the first two pieces arrive as partial results.
    RunLoop::main().runFor(20ms);
    recognizer.stopListening();
    // onError closes a successful session too, with code 0, so an entry starting with "error"
    // marks the end. The empty check comes first because back() needs an element.
    ASSERT_TRUE(platform::testing::waitFor([&] { return !listener->events.empty() && listener->events.back().rfind("error", 0) == 0; }));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"begin", "part {\"ws\":[{\"cw\":[{\"w\":\"你好\"}]}]}",
                                                          "part {\"ws\":[{\"cw\":[{\"w\":\"世界\"}]}]}", "end", "last {}", "error 0"}));
    EXPECT_EQ(recognizer.startParameters().at(0).at("ent"), "sms16k");

    // Unscripted, the user says the setting's sentence in one piece; with an empty setting, nothing.
    listener->events.clear();
    Settings::shared().set("device.speech_utterance", "洗手间在哪里？");
    ASSERT_TRUE(recognizer.startListening());
    // Stopping without a turn of the loop in between still gives the full sequence: begin, end,
    // one last piece and error 0. That is why the piece is looked for at index 2.
    recognizer.stopListening();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !listener->events.empty() && listener->events.back().rfind("error", 0) == 0; }));
    ASSERT_EQ(listener->events.size(), 4u);
    EXPECT_EQ(listener->events[2].rfind("last ", 0), 0u);
    // Dropping the five characters of "last " leaves the JSON of the piece.
    const Value piece = Value::parse(listener->events[2].substr(5));
    EXPECT_EQ(piece["ws"][0]["cw"][0]["w"], "洗手间在哪里？");
    EXPECT_EQ(listener->events[3], "error 0");
    listener->events.clear();
    Settings::shared().set("device.speech_utterance", "");
    ASSERT_TRUE(recognizer.startListening());
    recognizer.stopListening();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !listener->events.empty() && listener->events.back().rfind("error", 0) == 0; }));
    // When nothing was said there is no last piece at all, and the closing code is 10118 in place
    // of 0.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"begin", "end", "error 10118"}));
    // These values were set directly and not through a scoped override, so they have to be removed
    // by hand.
    Settings::shared().clearOverrides();

    // A cancelled utterance delivers nothing more; without record permission nothing starts.
    listener->events.clear();
    recognizer.scriptUtterance({"{\"a\":1}", "{\"b\":2}"});
    recognizer.startListening();
    // Callbacks come from the loop, which has not run since the start, so not even "begin" is
    // delivered. The 30 ms afterwards give a stray piece time to show up.
    recognizer.cancel();
    RunLoop::main().runFor(30ms);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"cancel"}));
    listener->events.clear();
    AudioSession::sharedInstance().setRecordPermission(RecordPermission::Denied);
    // A refused start is reported twice, by the return value at once and by error 20006 through
    // the delegate later. The permission belongs to the shared session and is granted again
    // afterwards.
    EXPECT_FALSE(recognizer.startListening());
    ASSERT_TRUE(platform::testing::waitFor([&] { return !listener->events.empty(); }));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"error 20006"}));
    AudioSession::sharedInstance().setRecordPermission(RecordPermission::Granted);
    recognizer.reset();

    // The synthesiser begins at once and completes when the text would have been spoken.
    struct Speaker : SpeechSynthesizerDelegate {
        std::vector<std::string> events;
        void onSpeakBegin() override { events.push_back("begin"); }
        void onCompleted(const SpeechError& e) override { events.push_back("done " + std::to_string(e.errorCode)); }
    };
    auto speaker = std::make_shared<Speaker>();
    auto& synthesizer = SpeechSynthesizer::sharedInstance();
    synthesizer.setDelegate(speaker);
    synthesizer.startSpeaking("hello");  // five characters: 0.75 s
    // At 0.15 s per character "hello" takes 750 ms. After 500 ms speech has begun but not ended,
    // and after 800 ms in total it is done. The clock is moved by hand, so nothing really waits.
    RunLoop::main().advanceClock(500ms);
    EXPECT_EQ(speaker->events, (std::vector<std::string>{"begin"}));
    RunLoop::main().advanceClock(300ms);
    EXPECT_EQ(speaker->events, (std::vector<std::string>{"begin", "done 0"}));
    EXPECT_EQ(synthesizer.spokenTexts(), (std::vector<std::string>{"hello"}));
    synthesizer.reset();
}

TEST(CardPaymentClientTest, OneResultPerPaymentAndBadRequestsEndAtOnce) {
    CardPaymentClient::reset();
    struct Receiver : CardPaymentReceiver {
        std::vector<Value> results;
        // The answer is parsed as JSON here, so a malformed request has to be answered with valid
        // JSON as well.
        void cardPaymentDidFinishWithResult(const std::string& json) override { results.push_back(Value::parse(json)); }
    };
    auto receiver = std::make_shared<Receiver>();
    auto client = CardPaymentClient::create();
    client->startPayWithRequestReceiverEnvironment(R"({"Version":"2.0.0","MerchOrderId":"1"})", receiver, "01");
    // The test keeps no reference to this second client, yet its result still has to reach the
    // receiver. The two results are told apart by order: index 0 for the valid request, 1 for the
    // bad one.
    CardPaymentClient::create()->startPayWithRequestReceiverEnvironment("not json", receiver, "01");
    ASSERT_TRUE(platform::testing::waitFor([&] { return receiver->results.size() == 2; }));
    // The default answer is one the payment counts as accepted.
    EXPECT_EQ(receiver->results[0]["respCode"], "0000");
    EXPECT_EQ(receiver->results[0]["Status"], "02");
    EXPECT_EQ(receiver->results[1]["respCode"], "-1");
    // Starts are kept in a static record, so index 0 is this test's first payment because of the
    // reset at the top.
    EXPECT_EQ(CardPaymentClient::starts().at(0).environment, "01");
}

}  // namespace

TEST(AudioSessionTest, ACategoryThatRecordsNeedsThePermissionAndActivationIsKept) {
    auto& session = AudioSession::sharedInstance();
    EXPECT_TRUE(session.setCategory(AudioSessionCategory::Ambient));
    EXPECT_EQ(session.category(), AudioSessionCategory::Ambient);
    session.setRecordPermission(RecordPermission::Denied);
    // A refused change leaves the earlier category in force, so Ambient is set first to give a
    // known value to fall back on. Ambient itself needs no permission.
    EXPECT_FALSE(session.setCategory(AudioSessionCategory::PlayAndRecord));
    EXPECT_EQ(session.category(), AudioSessionCategory::Ambient);
    session.setRecordPermission(RecordPermission::Granted);
    EXPECT_TRUE(session.setCategory(AudioSessionCategory::Record));
    EXPECT_TRUE(session.setActive(true));
    EXPECT_TRUE(session.isActive());
    // The session is shared by the whole process, so it is left inactive, with the permission
    // granted and a category that does not record.
    session.setActive(false);
    session.setCategory(AudioSessionCategory::SoloAmbient);
}
