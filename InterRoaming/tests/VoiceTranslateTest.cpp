/*
 * Drives the translator screen as a user would, with a local server answering the translations and
 * a scripted recogniser supplying the speech. SetUp pushes the screen and waits for its warm-up
 * request, so a test starts with one request already received and its own first one is at index 1.
 * Speech goes from the microphone button through the recogniser to the server, and a successful
 * reply adds two entries, source and translation, to a shared data manager. The settings, audio
 * session, recogniser and reachability are process-wide, which is why order matters in SetUp and
 * TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "InterRoaming/InterRoamingHomeViewController.h"
#include "InterRoaming/VoiceTranslateViewController.h"
#include "VemoriSDK/MSCManager.h"
#include "VemoriSDK/Tools/TipView.h"
#include "VemoriSDK/VMFrameHeadHelpCell.h"
#include "VemoriSDK/VMFrameMessageCell.h"
#include "VemoriSDK/VMFrameTransDataManager.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "VemoriSDK/VMSDKManager.h"
#include "shell/AppManager.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/device/speech/SpeechRecognizer.h"
#include "platform/device/telephony/CTCallCenter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/voice/VoiceStandIn.h"

using namespace platform;
using Outcome = sandbox::VoiceStandIn::Outcome;

namespace {

// The recogniser's result format for a single word: words("好") gives an object whose ws array
// holds one object, whose cw array holds one object with w set to 好.
std::string words(const std::string& w) { return Value{{"ws", Value::array({{{"cw", Value::array({{{"w", w}}})}}})}}.dump(); }

class VoiceTranslateTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& settings = Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        // The server has to be running before its address is read, and the address stored before
        // the screen is pushed, because loading the screen already sends a request.
        settings.set("voice.translation_server", server.baseUrl());
        VMSDKManager::setFrameKeyTransAppIdTransAppKey(settings.string("voice.frame_key"), settings.string("voice.trans_app_id"),
                                                       settings.string("voice.trans_app_key"));
        AudioSession::sharedInstance().setRecordPermission(RecordPermission::Granted);
        Reachability::setStatusOverride(ReachabilityStatus::WiFi);
        screen = std::make_shared<VoiceTranslateViewController>();
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        nav->pushViewControllerAnimated(screen, false);
        settle();
        // The warm-up, answered: a test's hold is not taken by it.
        EXPECT_TRUE(waitFor([&] { return server.received().size() == 1 && HttpClient::shared().requestsInFlight() == 0; }));
    }
    void TearDown() override {
        settle();
        server.stop();
        Reachability::setStatusOverride(std::nullopt);
        // Not reset: the speech wrapper attaches itself to the recogniser once per process.
        SpeechRecognizer::sharedInstance().cancel();
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }
    // Gives the recogniser's pending callbacks 10 ms of the main loop. Between two taps on the
    // microphone this is what brings the first volume level, without which the button is still
    // disabled.
    void turn() {
        RunLoop::main().runFor(std::chrono::milliseconds(10));
        settle();
    }
    bool shows(const std::string& text) { return driver.findByText(text) != nullptr; }
    // A line of the hint card: the clear button over its band takes the tap.
    bool tapLine(const std::string& text) {
        // Converts the label's bounds to window coordinates and taps their centre, so whichever
        // view lies on top there receives it. False when the text is not on screen.
        auto label = driver.findByText(text);
        return label && driver.tapAt(label->convertRectToView(label->bounds(), nullptr).center());
    }
    bool waitForText(const std::string& text) { return waitFor([&] { settle(); return shows(text); }); }
    // A hidden tip reads as empty, whatever text its label still holds.
    std::string tip() { return screen->tipView()->isHidden() ? "" : screen->tipView()->tipLabel()->text(); }
    // One utterance: a tap, the recogniser's first volume, a second tap.
    void speak(const std::string& said, int endCode = kSpeechErrorNone) {
        SpeechRecognizer::sharedInstance().scriptUtterance({words(said)}, endCode);
        // A failed assertion in here returns from this helper alone; the calling test runs on.
        ASSERT_TRUE(driver.tap(screen->askBtn()));
        turn();
        ASSERT_TRUE(driver.tap(screen->askBtn()));
    }
    // Counts source and translation separately, so one translated sentence adds 2.
    std::size_t entries() { return VMFrameTransDataManager::shareInstance().transDataArr().size(); }

    sandbox::VoiceStandIn server;
    std::shared_ptr<VoiceTranslateViewController> screen;
};

TEST_F(VoiceTranslateTest, LoadsWithTheWarmUpRequestTheOpenedHintCardAndTheDirectionButton) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(VoiceTranslateViewController::kClassName));
    const auto received = server.received();
    const auto& warmUp = received[0];
    EXPECT_EQ(warmUp.param("text"), "你好");
    EXPECT_EQ(warmUp.param("vatranslatesrc"), "中");
    EXPECT_FALSE(warmUp.hasParam("vatranslatetgt"));
    EXPECT_TRUE(warmUp.base.back().second.ends_with("|640 × 1136"));
    EXPECT_EQ(Bundle::main()->infoValue("MOBILE_CHANNEL"), Value("EE81737530"));
    // Row 0 is the hint card, and its height tells its state: 165 open, 65 closed.
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->rltTableView(), {0, 0}), 165);
    EXPECT_TRUE(shows("“翻译早上好”"));

    // Closed, the card keeps its first line and the up arrow; a tap on it opens it again.
    ASSERT_TRUE(tapLine("点击底部麦克风，说出以下内容来"));
    EXPECT_FALSE(shows("“翻译早上好”"));
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->rltTableView(), {0, 0}), 65);
    auto card = std::dynamic_pointer_cast<VMFrameHeadHelpCell>(screen->rltTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->upBtn()->imageForState(ControlStateNormal), VMFrameUtil::imageWithName("btn_arrow_up_nor"));
    ASSERT_TRUE(tapLine("点击底部麦克风，说出以下内容来"));
    EXPECT_TRUE(shows("“翻译早上好”"));

    auto right = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(driver.tapText("汉译英"));
    EXPECT_EQ(right->title(), "英译汉");
    ASSERT_TRUE(driver.tapText("英译汉"));
    EXPECT_EQ(right->title(), "汉译英");
    EXPECT_TRUE(shows("“翻译早上好”"));
    // Two taps came back to the start; this third one leaves the screen in English to Chinese,
    // which is why the next line tapped is the English one.
    ASSERT_TRUE(driver.tapText("汉译英"));
    ASSERT_TRUE(tapLine("“Good morning”"));  // line 2 in direction 1
    ASSERT_TRUE(waitFor([&] { return server.received().size() == 2; }));
    EXPECT_EQ(server.received()[1].param("text"), "Good morning");
    EXPECT_EQ(server.received()[1].param("vatranslatesrc"), "英");
}

TEST_F(VoiceTranslateTest, ASpokenSentenceBecomesAPairOfCards) {
    // No volume yet: the recogniser is starting.
    SpeechRecognizer::sharedInstance().scriptUtterance({words("早上"), words("好")}, kSpeechErrorNone, {});
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    EXPECT_EQ(tip(), "请说话...");
    EXPECT_FALSE(screen->askBtn()->isEnabled());
    driver.tap(screen->askBtn());  // disabled until the first volume level: nothing happens
    EXPECT_TRUE(screen->isListen());
    EXPECT_EQ(tip(), "请说话...");
    // Plays the recogniser's callback by hand: the first level changes the tip and enables the
    // button, and the level also picks the microphone picture.
    MSCManager::shareInstance().onVolumeChanged(12);
    EXPECT_EQ(tip(), "倾听中...");
    EXPECT_TRUE(screen->askBtn()->isEnabled());
    EXPECT_EQ(screen->askBtn()->imageForState(ControlStateNormal), VMFrameUtil::imageWithName("mic_wav_7"));
    MSCManager::shareInstance().onVolumeChanged(30);
    EXPECT_EQ(screen->askBtn()->imageForState(ControlStateNormal), VMFrameUtil::imageWithName("mic_wav_14"));
    // The answer is held, so the translating state can be seen.
    auto held = server.holdNext([](const httplib::Request& r) { return r.path == sandbox::VoiceStandIn::kPath; });
    // The hold has to be in place before this tap, because the tap leads to the request and the
    // answer could otherwise slip through.
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    EXPECT_EQ(tip(), "翻译中...");
    EXPECT_TRUE(screen->askBtn()->isSelected());
    // Caught means the request has reached the server, so the tip checked next covers the wait for
    // the reply and not just the moment before sending.
    ASSERT_TRUE(waitFor([&] { return held->caught(); }));
    settle();
    EXPECT_EQ(tip(), "翻译中...");
    held->release();
    ASSERT_TRUE(waitFor([&] { return entries() == 2; }));
    settle();
    EXPECT_EQ(server.received().back().param("text"), "早上好");
    EXPECT_EQ(server.received().back().param("vatranslatetgt"), "英");
    // The hint card keeps row 0, so the pair sits in rows 1 and 2. The casts give null for a
    // missing cell, hence the check before use.
    auto source = std::dynamic_pointer_cast<VMFrameMessageCell>(screen->rltTableView()->cellForRowAtIndexPath({0, 1}));
    auto translation = std::dynamic_pointer_cast<VMFrameMessageCell>(screen->rltTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(source && translation);
    EXPECT_EQ(source->bgView()->backgroundColor()->hex(), "FBF3E6");
    EXPECT_EQ(translation->bgView()->backgroundColor()->hex(), "FFFFFF");
    EXPECT_EQ(translation->contextLabel()->text(), "Good morning");
    EXPECT_EQ(screen->askBtn()->imageForState(ControlStateNormal), VMFrameUtil::imageWithName("mic_normal"));
    EXPECT_FALSE(screen->askBtn()->isSelected());
    EXPECT_TRUE(screen->cancelBtn()->isHidden());
    // The newest pair fills the table: the translation takes what the source leaves.
    auto& table = *screen->rltTableView();
    const double sourceHeight = screen->tableViewHeightForRowAtIndexPath(table, {0, 1});
    // Row 1 corresponds to entry 0, since the hint card has no entry. With a table 400 high and a
    // source of 150, the translation row would be 250.
    EXPECT_DOUBLE_EQ(sourceHeight, VMFrameTransDataManager::shareInstance().transDataArr()[0]->cellHeight);
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 2}), table.frame().size.height - sourceHeight);
}

TEST_F(VoiceTranslateTest, WithoutNetworkOrPermissionNothingStarts) {
    // Permission is still granted from SetUp, so the missing network alone has to stop this
    // attempt.
    Reachability::setStatusOverride(ReachabilityStatus::None);
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    EXPECT_TRUE(waitForText("网络未连接，请检查网络设置"));
    EXPECT_FALSE(screen->isListen());

    // The network is restored so that the denied permission is the only obstacle left.
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    AudioSession::sharedInstance().setRecordPermission(RecordPermission::Denied);
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    auto alert = driver.findOfType<AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    // A result of 0 from rfind with start 0 means the message begins with this text. What stands
    // between it and the last phrase is left unchecked.
    EXPECT_EQ(alert->message().rfind("请进入系统【设置】>【隐私】>【麦克风】中打开开关，并允许", 0), 0u);
    EXPECT_NE(alert->message().find("使用麦克风服务"), std::string::npos);
    ASSERT_TRUE(driver.answerAlert("好"));
    EXPECT_FALSE(screen->isListen());
}

TEST_F(VoiceTranslateTest, NothingRecognisedAndFailedRepliesSaySoAndReturnToIdle) {
    speak("", kSpeechErrorNone);
    EXPECT_TRUE(waitForText("无识别结果"));
    EXPECT_FALSE(screen->askBtnStops());

    server.setScript({Outcome::Code, "100001", {}});
    speak("早上好");
    EXPECT_TRUE(waitForText("未查询到数据，请稍后重试"));
    // A failed reply must not leave the source sentence behind as half a pair.
    EXPECT_EQ(entries(), 0u);
    EXPECT_FALSE(screen->askBtnStops());

    // The client gives up after 0.5 s while the reply comes after 2 s. The shorter limit is set
    // only now, so the earlier requests kept the usual one.
    Settings::shared().set("voice.request_timeout", 0.5);
    server.setScript({Outcome::Late, "", std::chrono::milliseconds(2000)});
    speak("早上好");
    EXPECT_TRUE(waitForText("请求超时，请稍后再试"));
    EXPECT_TRUE(screen->tipView()->isHidden());
}

TEST_F(VoiceTranslateTest, ASamplePhraseResetsTheButtonOnlyWhenItFails) {
    SpeechRecognizer::sharedInstance().scriptUtterance({words("谢谢")});
    // No second tap follows, so listening is still on when the sample phrases are tapped.
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    ASSERT_TRUE(tapLine("“翻译早上好”"));
    ASSERT_TRUE(waitFor([&] { return entries() == 2; }));
    EXPECT_TRUE(screen->askBtnStops());  // a translated phrase leaves the listening button alone
    server.setScript({Outcome::Code, "100001", {}});
    // The new pair scrolled the hint card away; back to the top.
    screen->rltTableView()->scrollToRowAtIndexPathAtScrollPositionAnimated({0, 0}, TableViewScrollPosition::Top, false);
    settle();
    ASSERT_TRUE(tapLine("“翻译很高兴认识你”"));
    EXPECT_TRUE(waitForText("未查询到数据，请稍后重试"));
    EXPECT_FALSE(screen->askBtnStops());
}

TEST_F(VoiceTranslateTest, AnIncomingCallAndTheTimeLimitStopListeningAndStillTranslate) {
    SpeechRecognizer::sharedInstance().scriptUtterance({words("谢谢")});
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    // Nobody taps the microphone again: the call itself has to end listening, and the words heard
    // so far are still sent.
    CTCallCenter::simulateCallEvent("call-1", CTCallStateIncoming);
    ASSERT_TRUE(waitFor([&] { return !screen->isListen(); }));
    ASSERT_TRUE(waitFor([&] { return entries() == 2; }));
    EXPECT_EQ(VMFrameTransDataManager::shareInstance().transDataArr()[1]->content, "Thank you");
    CTCallCenter::simulateCallEvent("call-1", CTCallStateDisconnected);

    SpeechRecognizer::sharedInstance().scriptUtterance({words("你好")});
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    EXPECT_TRUE(screen->timerRunning());
    // The loop clock also moves with real time, which a loaded machine spends
    // freely: listening is looked at halfway to the 30 s limit, then past it.
    driver.wait(15);
    EXPECT_TRUE(screen->isListen());
    // 15 + 15.5 = 30.5 s in all, half a second over.
    driver.wait(15.5);
    EXPECT_FALSE(screen->isListen());
    ASSERT_TRUE(waitFor([&] { return entries() == 4; }));
}

TEST_F(VoiceTranslateTest, ACancelDiscardsTheUtteranceAndLeavingTheScreenCancelsToo) {
    SpeechRecognizer::sharedInstance().scriptUtterance({words("早"), words("上好")});
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    ASSERT_TRUE(driver.tap(screen->cancelBtn()));
    turn();
    // Time for a request that should not exist to show up; without the wait the count below could
    // pass too early.
    driver.wait(0.2);
    EXPECT_FALSE(screen->isListen());
    EXPECT_FALSE(screen->askBtnStops());
    EXPECT_TRUE(screen->cancelBtn()->isHidden());
    EXPECT_EQ(server.received().size(), 1u);  // nothing was sent

    SpeechRecognizer::sharedInstance().scriptUtterance({words("早上好")});
    ASSERT_TRUE(driver.tap(screen->askBtn()));
    turn();
    // The screen outlives the pop through the fixture's pointer, so the stop has to come from
    // leaving, not from destruction.
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(screen->isListen());
    // The recogniser is shared, so it is checked as well as the screen's own flag.
    EXPECT_FALSE(SpeechRecognizer::sharedInstance().isListening());
}

// The roaming home as this build has it: found by class name as a base
// screen, titled, and offering the translator's entry alone.
TEST_F(VoiceTranslateTest, TheRoamingHomeIsMadeByNameAndOpensTheTranslator) {
    auto home = AppManager::defaultManager()->getInstanceWithClassName(InterRoamingHomeViewController::kClassName);
    ASSERT_TRUE(std::dynamic_pointer_cast<InterRoamingHomeViewController>(home));
    auto homeNav = std::make_shared<NavigationController>(home);
    window->setRootViewController(homeNav);
    settle();
    EXPECT_EQ(driver.screenTitle(), "国际漫游");
    ASSERT_TRUE(driver.tapText("语音翻译"));
    auto opened = std::dynamic_pointer_cast<VoiceTranslateViewController>(homeNav->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());  // its talk button lies at the foot of the screen
    EXPECT_TRUE(waitFor([&] { return server.received().size() == 2; }));  // its own warm-up
    ASSERT_TRUE(driver.back());
    // The pop has to bring back the same object, not another home.
    EXPECT_EQ(homeNav->topViewController(), home);
}

}  // namespace
