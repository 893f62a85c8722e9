#include <chrono>

#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/VideoPlayerKit.h"
#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/screens/BaseDetailViewController.h"
#include "TelvixLibrary/screens/FullScreenViewController.h"
#include "TelvixLibrary/tests/PlayerTestSupport.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/AVPlayerLayer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Timer.h"
#include "platform/device/media/MPNowPlayingInfoCenter.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using namespace std::chrono_literals;
using sandbox::IptvStandIn;

namespace {

// A detail page as the video screens derive it: the player above, the detail below.
class DetailHost : public BaseDetailViewController {
public:
    // Both areas must be in the page's view and handed to the base class before playback starts,
    // because the base class places the player's view in the video container. The detail area
    // starts at 244, the video's top of 64 plus its height of 180, so the two do not overlap.
    void viewDidLoad() override {
        BaseDetailViewController::viewDidLoad();
        auto video = std::make_shared<View>(Rect{0, 64, 320, 180});
        auto detail = std::make_shared<View>(Rect{0, 244, 320, 324});
        view()->addSubview(video);
        view()->addSubview(detail);
        videoArea = video;
        setVideoContainerView(video);
        setDetailContainerView(detail);
    }
    // Kept so that tests can check where the player's view hangs and that it fills the area.
    std::shared_ptr<View> videoArea;
};

// Gives each test a running server, a Wi-Fi connection and a page that is already on screen but
// not yet playing.
class TelvixVideoPlayerKitTest : public platform::testing::UiTest {
protected:
    // Order matters: the server must run before its base address is put in the settings, and the
    // status is forced to Wi-Fi before the page appears so that no mobile data question comes up
    // in tests that do not ask for it.
    void SetUp() override {
        UiTest::SetUp();
        telvixtest::trustSandbox();
        server.start();
        Settings::shared().set("telvix.box_api_base_url", server.baseUrl());
        TelvixGlobals::sharedInstance().setUid(Value(1000000000000731LL));
        Reachability::setStatusOverride(ReachabilityStatus::WiFi);
        host = std::make_shared<DetailHost>();
        nav = std::make_shared<NavigationController>(host);
        window->setRootViewController(nav);
        settle();
    }
    // The player goes first, while the page and the server still exist, and the short run lets
    // queued work finish before the server stops. The rest clears process-wide state, which would
    // otherwise leak into the next test.
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp fails fatally, so the page may not exist here.
        if (host) host->p_removeVideo();
        host.reset();
        nav.reset();
        RunLoop::main().runFor(30ms);
        server.stop();
        TelvixReachabilityManager::sharedManager().stopMonitoring();
        TelvixReachabilityManager::sharedManager().setReachabilityStatusChangeBlock(nullptr);
        Reachability::setStatusOverride(std::nullopt);
        CTTelephonyNetworkInfo::reset();
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }

    // Starts playback and returns the kit once it is ready. The seconds choose the film, cut to a
    // whole number: 400 asks for the path prefix followed by 400.m3u8. With streaming set they are
    // ignored. Of the two texts, the first ends up in the detail label and the second in the title
    // labels.
    std::shared_ptr<VideoPlayerKit> playOnDemand(double seconds, bool streaming = false) {
        std::string path = streaming ? std::string(IptvStandIn::kLiveStreamPath)
                                     : IptvStandIn::kOnDemandPathPrefix + std::to_string(static_cast<int>(seconds)) + ".m3u8";
        host->playVideoAndTitleAndDetailTitleIsStreaming(server.url(path), "第一集", "Kestal纪录片", streaming);
        auto kit = host->videoPlayerViewController();
        waitUntilReady(kit);
        return kit;
    }
    // Being ready is not yet playing, so after the item is ready the clock moves in steps of 250
    // ms, at most eight, or two seconds. It gives up without failing, so a test that depends on
    // playback must check isPlaying itself. The time spent here also counts towards the hiding of
    // the controls.
    static void waitUntilReady(const std::shared_ptr<VideoPlayerKit>& kit) {
        // The player is looked up again at each poll, since it may not exist yet when the wait
        // begins.
        telvixtest::waitUntilReady([&] { return kit->videoPlayer() ? kit->videoPlayer()->currentItem() : nullptr; });
        for (int i = 0; i < 8 && !kit->isPlaying(); ++i) RunLoop::main().advanceClock(250ms);
        settle();
    }
    // The kit must already have a player, as the pointer is dereferenced unchecked.
    static void seekAndWait(const std::shared_ptr<VideoPlayerKit>& kit, double seconds) {
        telvixtest::seekAndWait(*kit->videoPlayer(), seconds);
    }
    // Null while no alert is on screen, so it serves both as a condition to wait on and as the
    // alert to inspect.
    std::shared_ptr<AlertView> alert() const { return driver.findOfType<AlertView>(); }

    IptvStandIn server;
    std::shared_ptr<DetailHost> host;
};

}  // namespace

// Fractions are cut, not rounded, so 12.7 gives 00:12. The hour field appears from 3600 on: 3725
// is 1 hour, 2 minutes and 5 seconds. Whole days drop out, so 90000, which is 25 hours, reads
// 01:00:00.
TEST(TelvixVideoPlayerKitTimeTest, TimesInMinutesOrHours) {
    const std::pair<double, const char*> cases[] = {{0, "00:00"},       {12.7, "00:12"},      {59, "00:59"},
                                                     {3600, "01:00:00"}, {3725, "01:02:05"}, {90000, "01:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(VideoPlayerKit::p_stringFormattedTimeFromSeconds(c.first), c.second) << c.first;
}

TEST_F(TelvixVideoPlayerKitTest, PlaysInTheDetailPageWithItsTimesAndControls) {
    // 400 seconds is 6 minutes 40, hence the total of 06:40 expected below.
    auto kit = playOnDemand(400);
    auto& v = *kit->videoPlayerView();
    EXPECT_EQ(v.superview(), host->videoArea);
    EXPECT_EQ(v.frame(), host->videoArea->bounds());
    EXPECT_EQ(v.titleLabel->text(), "Kestal纪录片");
    EXPECT_EQ(v.embedTitleLabel->text(), "Kestal纪录片");
    EXPECT_EQ(v.detailLabel->text(), "第一集");
    // The whole value is compared, so an extra key would fail here as well as a wrong title.
    EXPECT_EQ(MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo(), Value({{MPMediaItemPropertyTitle, "Kestal纪录片"}}));
    EXPECT_EQ(kit->videoPlayer()->currentItem()->asset()->options()[AVURLAssetHTTPHeaderFieldsKey]["User-Agent"], "###MOBILE");
    EXPECT_EQ(v.playerLayer()->videoGravity(), AVLayerVideoGravityResize);
    EXPECT_TRUE(kit->isPlaying());
    // The button shows what a tap would do: the suspend picture while playing, the play picture
    // while paused.
    EXPECT_EQ(v.playPauseButton->imageForState(ControlStateNormal), Image::named("suspend.png"));
    EXPECT_TRUE(v.videoScrubber->isEnabled());
    EXPECT_FALSE(v.progressView->isHidden());
    // The host shows the total on the right; neither skip button without a next or previous video.
    EXPECT_EQ(v.timeLeftLabel->text(), "06:40");
    EXPECT_FALSE(v.forwardButton->isEnabled());
    EXPECT_FALSE(v.backwardButton->isEnabled());
    // Fatal on failure, because the timer is dereferenced further down.
    ASSERT_TRUE(kit->verTimer());

    // Without the static end the right label counts down.
    kit->setShowStaticEndTime(false);
    seekAndWait(kit, 59);
    // What lies past the seek may not have come yet (a film the stand-in made
    // before comes at once only as far as it had come then): a stall would
    // stop the player, and the user's tap below would play, not pause.
    ASSERT_TRUE(telvixtest::waitUntilLoaded(kit->videoPlayer()->currentItem(), 10));
    RunLoop::main().advanceClock(1s);
    // A stall (the stand-in's bytes late on a loaded machine) holds the
    // position a while; the loop clock also runs in real time.
    EXPECT_TRUE(waitFor([&] {
        settle();
        // Four characters accept 60 to 69 seconds: the seek to 59 plus the second just advanced
        // gives 60, and some further playing does no harm.
        return v.currentPositionLabel->text().substr(0, 4) == "01:0";
    })) << v.currentPositionLabel->text();
    // At 60 of 400 seconds 340 are left, shown as -05:40; the prefix covers 300 to 359 seconds
    // left.
    EXPECT_EQ(v.timeLeftLabel->text().substr(0, 4), "-05:");

    // The user's pause holds through buffering reactions; play resumes where it was.
    kit->playPauseHandler();
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_TRUE(kit->PAUSE_REASON_ForcePause);
    EXPECT_EQ(v.playPauseButton->imageForState(ControlStateNormal), Image::named("播放.png"));
    // The timer is kept and its next firing put off for good, so the labels stop updating without
    // a new timer being needed on resume.
    EXPECT_EQ(kit->verTimer()->fireDate(), Timer::distantFuture());
    // Two seconds in which a buffering reaction could restart the player if the force-pause flag
    // did not hold it back.
    RunLoop::main().advanceClock(2s);
    EXPECT_FALSE(kit->isPlaying());
    kit->playPauseHandler();
    EXPECT_TRUE(kit->isPlaying());
    EXPECT_FALSE(kit->PAUSE_REASON_ForcePause);
}

TEST_F(TelvixVideoPlayerKitTest, ALiveStreamHasNoSliderNorTimes) {
    auto kit = playOnDemand(0, true);
    auto& v = *kit->videoPlayerView();
    EXPECT_TRUE(kit->isStreaming());
    EXPECT_FALSE(v.videoScrubber->isEnabled());
    EXPECT_TRUE(v.progressView->isHidden());
    EXPECT_EQ(v.currentPositionLabel->text(), "");
    EXPECT_EQ(v.timeLeftLabel->text(), "");
    // A resume of a stream loads it again.
    auto before = kit->videoPlayer()->currentItem();
    // Pausing the player directly leaves the kit's play to do the resuming, which for a stream
    // must bring a new item for the same address.
    kit->videoPlayer()->pause();
    kit->play();
    EXPECT_NE(kit->videoPlayer()->currentItem(), before);
    EXPECT_EQ(kit->currentPlayingURL(), server.url(IptvStandIn::kLiveStreamPath));
}

TEST_F(TelvixVideoPlayerKitTest, TheControlsHideFourSecondsAfterTheLastShow) {
    auto kit = playOnDemand(400);
    auto bottom = kit->videoPlayerView()->bottomView;
    kit->showControls();
    settle();
    EXPECT_DOUBLE_EQ(bottom->alpha(), 1);
    RunLoop::main().advanceClock(3s);
    kit->showControls();  // restarts the count
    RunLoop::main().advanceClock(3s);
    settle();
    EXPECT_DOUBLE_EQ(bottom->alpha(), 1);
    RunLoop::main().advanceClock(1500ms);
    settle();
    EXPECT_DOUBLE_EQ(bottom->alpha(), 0);
    EXPECT_DOUBLE_EQ(kit->videoPlayerView()->embedView->alpha(), 0);

    // A tap on the picture shows them; a tap inside a panel does not toggle them.
    ASSERT_TRUE(driver.tapAt(kit->videoPlayerView()->convertPointToView({160, 60}, nullptr)));
    settle();
    EXPECT_DOUBLE_EQ(bottom->alpha(), 1);
    // The embed panel lies inside the player's view, so its taps could reach the view's own tap
    // handling and hide what the user is about to press.
    auto embed = kit->videoPlayerView()->embedView;
    ASSERT_TRUE(driver.tapAt(embed->convertPointToView({200, 30}, nullptr)));
    settle();
    EXPECT_DOUBLE_EQ(bottom->alpha(), 1);
}

TEST_F(TelvixVideoPlayerKitTest, AResumeWithRewindGoesBackFourWholeSeconds) {
    auto kit = playOnDemand(400);
    const std::pair<double, double> cases[] = {{4.9, 0}, {12.7, 8}};
    for (const auto& c : cases) {
        seekAndWait(kit, c.first);
        // Paused on the player itself, not through playPauseHandler, so it does not count as the
        // user's pause and the notification may resume it.
        kit->videoPlayer()->pause();
        // What a return from the foreground does.
        NotificationCenter::defaultCenter().post(ApplicationWillEnterForegroundNotification);
        ASSERT_TRUE(telvixtest::waitFor([&] { return kit->isPlaying(); }));
        EXPECT_NEAR(kit->videoPlayer()->currentTime().seconds(), c.second, 0.3) << c.first;
    }
    // Not after the user's pause.
    kit->playPauseHandler();
    NotificationCenter::defaultCenter().post(ApplicationWillEnterForegroundNotification);
    // Gives a mistaken resume time to happen before the check.
    RunLoop::main().runFor(50ms);
    EXPECT_FALSE(kit->isPlaying());
}

TEST_F(TelvixVideoPlayerKitTest, ButtonsFollowTheProgrammesUrlType) {
    // The page hands out a kit before anything has been played, so its mere presence does not show
    // that a video is on.
    auto kit = host->videoPlayerViewController();
    auto& v = *kit->videoPlayerView();
    // The two flags are the expected hidden states of screenButton and yueButton: replay hides
    // both, play shows both, live hides yueButton alone.
    const std::tuple<const char*, bool, bool> cases[] = {{"replay", true, true}, {"play", false, false}, {"live", false, true}};
    for (const auto& c : cases) {
        kit->setTvProgram(TVProgram::modelObjectWithDictionary(Value{{"urlType", std::get<0>(c)}}));
        // Called by hand because the buttons are brought in line with the programme when the view
        // is about to appear, and here nothing covers and uncovers it.
        kit->viewWillAppear(false);
        EXPECT_EQ(v.screenButton->isHidden(), std::get<1>(c)) << std::get<0>(c);
        EXPECT_EQ(v.yueButton->isHidden(), std::get<2>(c)) << std::get<0>(c);
    }
}

// The question comes before the player is ready: getting ready, or the user's
// "停止播放", must not start it on mobile data.
TEST_F(TelvixVideoPlayerKitTest, APlayerReadiedDuringTheMobileDataQuestionStaysPaused) {
    // Not started through playOnDemand, which waits for playback: the network has to change before
    // the player is ready.
    host->playVideoAndTitleAndDetailTitleIsStreaming(server.url(IptvStandIn::kOnDemandPathPrefix + std::string("400.m3u8")),
                                                     "第一集", "Kestal纪录片", false);
    auto kit = host->videoPlayerViewController();
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    // The radio type is set before the refresh, so that it is in place when the change is handled.
    CTTelephonyNetworkInfo::setRadioAccessTechnology(CTRadioAccessTechnologyLTE);
    Reachability::refresh();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }));
    telvixtest::waitUntilReady([&] { return kit->videoPlayer() ? kit->videoPlayer()->currentItem() : nullptr; });
    // Two seconds, the same time waitUntilReady allows for playback to begin, so an unwanted start
    // would show.
    for (int i = 0; i < 8; ++i) RunLoop::main().advanceClock(250ms);
    settle();
    EXPECT_FALSE(kit->isPlaying()) << "ready while the question is up";
    ASSERT_TRUE(driver.answerAlert("停止播放"));
    for (int i = 0; i < 8; ++i) RunLoop::main().advanceClock(250ms);
    settle();
    EXPECT_FALSE(kit->isPlaying()) << "stopped by the user";
    // Stopping at the question does not lock the player; an explicit tap on play overrides it.
    kit->playPauseHandler();
    ASSERT_TRUE(telvixtest::waitFor([&] { return kit->isPlaying(); })) << "the play button still plays";
}

TEST_F(TelvixVideoPlayerKitTest, MobileDataPausesAndAsksAtEachAppearance) {
    auto kit = playOnDemand(400);
    // Call it only once an alert is known to be up, as it dereferences it. Stopping is the cancel
    // button and going on is the first other one.
    auto asked = [&] {
        EXPECT_EQ(alert()->title(), "Zorvel");
        EXPECT_EQ(alert()->message(), "用4G,畅享高清视频\n您正在使用非wifi网络。是否继续播放?");
        EXPECT_EQ(alert()->buttonTitleAtIndex(alert()->cancelButtonIndex()), "停止播放");
        EXPECT_EQ(alert()->buttonTitleAtIndex(alert()->firstOtherButtonIndex()), "继续播放");
        EXPECT_FALSE(kit->isPlaying());
    };
    // A change to mobile data while playing.
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(CTRadioAccessTechnologyLTE);
    Reachability::refresh();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }));
    asked();
    ASSERT_TRUE(driver.answerAlert("继续播放"));
    settle();
    EXPECT_TRUE(kit->isPlaying());

    // The page is covered and shown again: the kit's view appears again and asks again.
    nav->pushViewControllerAnimated(std::make_shared<ViewController>(), false);
    settle();
    EXPECT_FALSE(kit->isPlaying());
    // The cover pauses for its own reason, apart from the user's pause, so the return knows that
    // it may resume or ask.
    EXPECT_TRUE(kit->PAUSE_REASON_ViewDisappeared);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }));
    settle();
    asked();
    ASSERT_TRUE(driver.answerAlert("停止播放"));
    settle();
    EXPECT_FALSE(kit->isPlaying());

    // Without network the user is told so.
    Reachability::setStatusOverride(ReachabilityStatus::None);
    Reachability::refresh();
    // Waits for this message and not just for any alert, since the mobile data question uses the
    // same kind of alert.
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() && alert()->message() == VideoPlayerKit::kNoNetworkMessage; }));
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    ASSERT_TRUE(driver.answerAlert("确定"));
}

TEST_F(TelvixVideoPlayerKitTest, WatchPeriodsGoOnlyOnMobileData) {
    auto kit = playOnDemand(400);
    RunLoop::main().runFor(50ms);
    kit->uploadWatching();
    // An upload sent by mistake would need this time to reach the server; without it the check for
    // emptiness would prove little.
    RunLoop::main().runFor(200ms);
    EXPECT_TRUE(server.decoded(IptvStandIn::kUploadWatchDataPath).empty());

    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(CTRadioAccessTechnologyLTE);
    // A fixed start that cannot equal the current time, so the test can tell that the upload
    // replaced it.
    kit->setStartTime("20170305081502");
    kit->uploadWatching();
    ASSERT_TRUE(telvixtest::waitFor([&] { return !server.decoded(IptvStandIn::kUploadWatchDataPath).empty(); }));
    // The newest upload's first period. Its programme id is 0 because this test gives the kit no
    // programme.
    Value period = server.decoded(IptvStandIn::kUploadWatchDataPath).back().fields["data"][0];
    EXPECT_EQ(period["programeId"], "0");
    EXPECT_EQ(period["startTime"], "20170305081502");
    // The upload closes one period and opens the next, so the start time now holds a new value in
    // the same 14-character form.
    EXPECT_EQ(kit->startTime().size(), 14u);
    EXPECT_NE(kit->startTime(), "20170305081502");
}

// The ending alone decides. An address ending in .ts gets the mobile host and has each .ts in its
// path turned into .mp4, the folder a.ts included. Any other ending leaves the address untouched,
// even on the source host and with .ts in a folder name.
TEST_F(TelvixVideoPlayerKitTest, AddressesEndingInTsPlayFromTheMobileHost) {
    Settings::shared().set("telvix.source_media_host", "src.example");
    Settings::shared().set("telvix.mobile_media_host", "m.example");
    const std::pair<const char*, const char*> cases[] = {
        {"http://src.example/a/b.ts", "http://m.example/a/b.mp4"},
        {"http://src.example/a.ts/b.ts", "http://m.example/a.mp4/b.mp4"},
        {"http://src.example/a/b.mp4", "http://src.example/a/b.mp4"},
        {"http://src.example/a.ts/b.m3u8", "http://src.example/a.ts/b.m3u8"},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseDetailViewController::playableAddress(c.first), c.second);
}

TEST_F(TelvixVideoPlayerKitTest, FullScreenMovesTheViewIntoTheContainerAndBack) {
    auto kit = playOnDemand(400);
    // Keeps the calls in order, so a repeated or missing notice shows up as well as a wrong value.
    struct Delegate : VideoPlayerDelegate {
        std::vector<bool> toggled;
        void setFullScreenToggled(bool v) override { toggled.push_back(v); }
    };
    auto delegate = std::make_shared<Delegate>();
    kit->setDelegate(delegate);
    kit->minimizeVideo();  // embedded already: nothing
    EXPECT_TRUE(delegate->toggled.empty());

    // The controls hide a few seconds after they show, and a loaded machine can
    // take that long to load the film: a finger brings them back first.
    kit->showControls();
    ASSERT_TRUE(driver.tap(kit->videoPlayerView()->embedFullScreenButton)) << driver.lastFailure();
    settle();
    auto container = kit->fullscreenViewController();
    ASSERT_TRUE(container);
    EXPECT_EQ(nav->presentedViewController(), container);
    EXPECT_EQ(kit->videoPlayerView()->superview(), container->view());
    EXPECT_TRUE(kit->videoPlayerView()->isFullscreen());
    EXPECT_EQ(container->supportedInterfaceOrientations(), 24u);
    // The screen must not sleep during full screen playback; this and the status bar are set for
    // the whole application, so the way back has to undo both.
    EXPECT_TRUE(Application::sharedApplication().isIdleTimerDisabled());
    EXPECT_TRUE(Application::sharedApplication().isStatusBarHidden());
    EXPECT_TRUE(kit->videoPlayerView()->embedView->isHidden());
    EXPECT_EQ(delegate->toggled, std::vector<bool>{true});
    EXPECT_TRUE(kit->isPlaying());  // the move is no appearance: nothing was paused or asked

    // It must not present a second container nor notify the delegate again; the final list of one
    // true and one false confirms that.
    kit->launchFullScreen();  // in full screen: only the controls
    ASSERT_TRUE(driver.tap(kit->videoPlayerView()->backButtons.front()));
    settle();
    EXPECT_FALSE(nav->presentedViewController());
    // After the return the view hangs directly in the page's view, not in videoArea where playback
    // began.
    EXPECT_EQ(kit->videoPlayerView()->superview(), host->view());
    EXPECT_FALSE(kit->videoPlayerView()->isFullscreen());
    EXPECT_FALSE(Application::sharedApplication().isIdleTimerDisabled());
    EXPECT_FALSE(Application::sharedApplication().isStatusBarHidden());
    EXPECT_EQ(delegate->toggled, (std::vector<bool>{true, false}));
    EXPECT_TRUE(kit->isPlaying());
}

TEST_F(TelvixVideoPlayerKitTest, TheHostPausesUnderAPushedScreenAndRemovesThePlayerWhenPopped) {
    auto kit = playOnDemand(400);
    nav->pushViewControllerAnimated(std::make_shared<ViewController>(), false);
    settle();
    EXPECT_FALSE(kit->isPlaying());
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(kit->isPlaying());
    // The disappearance flag is cleared on return; left set, it would keep a reason to pause that
    // no longer holds.
    EXPECT_FALSE(kit->PAUSE_REASON_ViewDisappeared);

    // Paused by the user before the push: still paused after the pop.
    kit->playPauseHandler();
    nav->pushViewControllerAnimated(std::make_shared<ViewController>(), false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    // The return lifts the pause made by the cover, while the user's own pause outlasts it.
    EXPECT_FALSE(kit->isPlaying());

    // Popping the page itself stops and removes the player.
    auto page = std::make_shared<DetailHost>();
    nav->pushViewControllerAnimated(page, false);
    settle();
    page->playVideo(server.url("/media/vod-400.m3u8"));
    // Held here so that the kit can still be examined after the page has let go of it.
    auto second = page->videoPlayerViewController();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(page->hasVideoPlayer());
    EXPECT_TRUE(second->PAUSE_REASON_Stopped);
    EXPECT_FALSE(second->videoPlayer());
    EXPECT_FALSE(second->videoPlayerView()->superview());
}

TEST_F(TelvixVideoPlayerKitTest, AnEndRemovesThePlayerAtOnceOrAfterFullScreen) {
    auto kit = playOnDemand(3);
    // One second more than the film lasts, so its end is surely passed.
    RunLoop::main().advanceClock(4s);
    ASSERT_TRUE(telvixtest::waitFor([&] { return !host->hasVideoPlayer(); }));
    EXPECT_FALSE(kit->fullscreenViewController());  // the end never enters full screen

    // The end removed the earlier player, so the kit has to be fetched again.
    kit = playOnDemand(3);
    kit->launchFullScreen();
    settle();
    RunLoop::main().advanceClock(4s);
    // Nobody leaves full screen here: the end itself does it, and the removal waits until the page
    // is back.
    ASSERT_TRUE(telvixtest::waitFor([&] { return !kit->fullScreenModeToggled(); }));
    settle();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(host->hasVideoPlayer());  // removed once the page showed again
    // The finished flag is used up by the removal, so a later appearance does not act on it again.
    EXPECT_FALSE(host->playDidFinished());
}

TEST_F(TelvixVideoPlayerKitTest, AnErrorInFullScreenIsShownOnceTheHostIsBack) {
    auto kit = playOnDemand(400);
    kit->launchFullScreen();
    settle();
    // Fails the item directly, which gives a definite error without depending on the server or on
    // retries.
    kit->videoPlayer()->currentItem()->failWithError(Error{AVFoundationErrorDomain, AVErrorUnknown, "broken"});
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }));
    EXPECT_FALSE(kit->fullScreenModeToggled());
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_EQ(alert()->message(), "播放失败，请检查网络后重试");
    EXPECT_EQ(alert()->title(), "");
    // The failure flag is cleared once the alert is shown, which is what keeps it from coming back
    // at the next appearance. Unlike an end, a failure leaves the player in the page.
    EXPECT_FALSE(host->playDidFailed());
    EXPECT_TRUE(host->hasVideoPlayer());
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
    EXPECT_FALSE(alert());
    // Shown once: the next appearance shows nothing.
    nav->pushViewControllerAnimated(std::make_shared<ViewController>(), false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(alert());
}

TEST_F(TelvixVideoPlayerKitTest, ThePlayerViewsTitleAndFullScreenFlag) {
    auto view = InterfaceFile::firstObject<VideoPlayerView>(InterfaceFile::loadNibNamedOwner("VideoPlayerView", nullptr),
                                                            "VideoPlayerView");
    // Stops the test if the interface file left one of these unconnected, since the lines below
    // dereference them.
    ASSERT_TRUE(view->videoScrubber && view->progressView && view->detailLabel && !view->backButtons.empty());
    EXPECT_EQ(view->videoScrubber->thumbImage(), Image::named("进度滑块"));
    // With caps of one point on each side, the middle stretches to the slider's width while the
    // edges keep their shape.
    EXPECT_TRUE(view->videoScrubber->minimumTrackImage()->isResizable());
    EXPECT_EQ(view->videoScrubber->minimumTrackImage()->capInsets(), (EdgeInsets{1, 1, 1, 1}));
    EXPECT_EQ(view->progressView->progressTintColor(), Color::rgb(31, 31, 31));
    EXPECT_EQ(view->timeLeftLabel->textColor(), Color::rgb(149, 163, 210));
    view->setTitle(std::string("午间新闻"));
    EXPECT_EQ(view->embedTitleLabel->text(), "午间新闻");
    // No title empties both labels, so the previous video's name cannot linger.
    view->setTitle(std::nullopt);
    EXPECT_EQ(view->titleLabel->text(), "");
    EXPECT_EQ(view->embedTitleLabel->text(), "");
    // Clears any pending layout first, so that needsLayout below tells only what setFullscreen
    // did.
    view->layoutIfNeeded();
    view->setFullscreen(false);  // the value it has: no layout
    EXPECT_FALSE(view->needsLayout());
    view->setFullscreen(true);
    EXPECT_TRUE(view->needsLayout());
}

TEST_F(TelvixVideoPlayerKitTest, TheNextVideoThePinchAndTheTvPrompt) {
    // Announces a next video but no previous one, hence an enabled forward button beside a
    // disabled backward one. With a next video, the end calls playNextVideo in place of
    // playFinished.
    struct Delegate : VideoPlayerDelegate {
        int next = 0, finished = 0;
        bool hasNextVideo() override { return true; }
        void playNextVideo() override { ++next; }
        void playFinished() override { ++finished; }
    };
    auto kit = playOnDemand(3);
    auto delegate = std::make_shared<Delegate>();
    kit->setDelegate(delegate);
    // Played again now that the delegate is set, so the buttons are worked out from its answers.
    // The missing title also leaves the now-playing information null.
    kit->playVideoWithTitleURLIsStreaming(std::nullopt, server.url("/media/vod-3.m3u8"), false);
    waitUntilReady(kit);
    EXPECT_TRUE(kit->videoPlayerView()->forwardButton->isEnabled());
    EXPECT_FALSE(kit->videoPlayerView()->backwardButton->isEnabled());
    EXPECT_TRUE(MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo().is_null());
    RunLoop::main().advanceClock(4s);
    ASSERT_TRUE(telvixtest::waitFor([&] { return delegate->next == 1; }));
    EXPECT_EQ(delegate->finished, 0);
    // The film stands at its end, so the next play has to go back to the start first.
    EXPECT_TRUE(kit->seekToZeroBeforePlay);
    EXPECT_FALSE(kit->fullScreenModeToggled());

    // A pinch switches to full screen.
    ASSERT_TRUE(driver.pinch(kit->videoPlayerView(), 2.0));
    settle();
    EXPECT_TRUE(kit->fullScreenModeToggled());
    kit->minimizeVideo();
    settle();

    kit->showPrompt();
    auto prompt = kit->promptLable();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->text(), "请确认已连接电视机。");
    // A width of 120 centred in the 320-point page puts the left edge at 100.
    EXPECT_EQ(prompt->frame(), (Rect{100, 260, 120, 20}));
    settle();
    // The prompt has faded out but the label is kept, which lets the second call show the same
    // one.
    EXPECT_DOUBLE_EQ(prompt->alpha(), 0);
    kit->showPrompt();  // the same label again
    EXPECT_EQ(kit->promptLable(), prompt);
}

TEST_F(TelvixVideoPlayerKitTest, PlaybackThatKeepsBreakingOffIsPlayedAgainThenAFailureTheHostShows) {
    // Shortens the wait between fetches for this test's scope only, so that going through all the
    // retries takes little time.
    ScopedSetting quickRetries("media.retry_delay", 0.05);
    auto kit = playOnDemand(400);
    // Remembered to show that each restart reuses the item instead of loading the film anew.
    auto item = kit->videoPlayer()->currentItem();
    // Set before the seek, so that the segments still to be fetched meet the error; the requests
    // are cleared to count only from here.
    server.setFault(sandbox::Fault::Error);
    server.clearRequests();
    // Past what is loaded: the segment there is asked for, and asked again, after each break.
    seekAndWait(kit, 300);
    kit->play();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }, 30s));
    EXPECT_EQ(alert()->message(), BaseDetailViewController::kPlayErrorMessage);
    EXPECT_EQ(item->status(), AVPlayerItemStatusReadyToPlay);  // never failed: played again each time
    EXPECT_EQ(kit->videoPlayer()->currentItem(), item);
    // Segments last 4 seconds and count from zero, so the seek to 300 lands at the start of number
    // 75.
    const std::string segment = std::string(IptvStandIn::kOnDemandPathPrefix) + "400-75.ts";
    const auto tries = static_cast<std::size_t>(Settings::shared().integer("media.fetch_tries"));
    // Each round of playing asks for the segment the set number of tries, and there is the first
    // round plus the restarts. With 3 tries and 2 restarts, for example, that would be 3 times 3,
    // or 9 requests.
    EXPECT_EQ(server.requestCount(segment), tries * (VideoPlayerKit::kMaxFailureRestarts + 1));
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_TRUE(host->hasVideoPlayer());
    ASSERT_TRUE(driver.answerAlert("确定"));
}

TEST_F(TelvixVideoPlayerKitTest, AStallWithoutNetworkIsAPlayFailure) {
    auto kit = playOnDemand(400);
    Reachability::setStatusOverride(ReachabilityStatus::None);
    Reachability::refresh();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() && alert()->message() == VideoPlayerKit::kNoNetworkMessage; }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_FALSE(kit->PAUSE_REASON_NetworkIssue);  // the page was not covered: no failure yet
    // Nothing more loads from here on, so playback stalls when it reaches the end of what it has.
    kit->videoPlayer()->currentItem()->setBufferRate(0);
    // It plays what it has: up to two minutes ahead (and the segment under
    // way) when the stand-in's segments were made before and came at once.
    for (int i = 0; i < 200 && !alert(); ++i) RunLoop::main().advanceClock(1s);
    ASSERT_TRUE(alert());
    // The stall is reported as a play failure, not with the no-network message that was already
    // shown and answered.
    EXPECT_EQ(alert()->message(), BaseDetailViewController::kPlayErrorMessage);
    EXPECT_TRUE(kit->PAUSE_REASON_NetworkIssue);
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_TRUE(host->hasVideoPlayer());  // it stays, paused
}

TEST_F(TelvixVideoPlayerKitTest, NinetySecondsAfterTheLastLoadTheEngineRewindsAndPlaysOn) {
    // The whole film loads in real time, which takes a loaded machine tens of
    // seconds: paused meanwhile, it has not played away before nothing loads
    // any more. The pause drops a pending retry, so the film's second minute
    // is held until the pause: a film the stand-in made before (it keeps the
    // segments it made) would otherwise have come whole before it.
    auto secondMinute = server.holdNext([](const httplib::Request& r) { return r.path == "/media/vod-120-15.ts"; });
    auto kit = playOnDemand(120);
    kit->playPauseHandler();
    auto item = kit->videoPlayer()->currentItem();
    ASSERT_FALSE(item->loadedTimeRanges().empty());
    // The held segment is number 15, which starts at 15 times 4, or 60 seconds, so nothing beyond
    // that may be loaded yet; the extra thousandth allows for rounding.
    ASSERT_LE(item->loadedTimeRanges().front().end().seconds(), 60.001);
    // Released only after the pause has dropped the pending retry, so the last load falls shortly
    // before playback goes on.
    secondMinute->release();
    ASSERT_TRUE(telvixtest::waitUntilLoaded(item, 200));
    kit->playPauseHandler();
    ASSERT_TRUE(kit->isPlaying());
    // Minus one stands for no player, so a removed player gives a reading instead of a null
    // dereference.
    auto position = [&] { return kit->videoPlayer() ? kit->videoPlayer()->currentTime().seconds() : -1.0; };
    const double resumed = position();
    double last = resumed, at = 0;
    for (int i = 0; i < 200 && at == 0; ++i) {
        RunLoop::main().advanceClock(1s);
        ASSERT_TRUE(kit->videoPlayer()) << "the player stopped at " << last << " s";
        // Normal playing never moves back, and a rewind takes off at least 4 seconds, so a drop of
        // more than 2 marks it. The reading before the drop is kept as the place where it
        // happened.
        if (position() < last - 2) at = last;
        last = position();
    }
    ASSERT_GT(at - resumed, 85);  // 90 s after the last load, which came just before the film went on
    // For example, a rewind seen after 93.4 should land on 93 minus 4, or 89. The tolerance covers
    // the playing between two readings, which are a second apart.
    EXPECT_NEAR(last, std::floor(at) - 4, 1.5);
    EXPECT_TRUE(kit->isPlaying());

    // Paused by the user, no retry restarts it.
    kit->playPauseHandler();
    double paused = position();
    // 200 seconds is more than twice the 90-second wait, so a retry still pending would have come
    // due.
    for (int i = 0; i < 200; ++i) RunLoop::main().advanceClock(1s);
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_DOUBLE_EQ(position(), paused);
}
