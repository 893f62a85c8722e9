#include <chrono>
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerView.h"
#include "TelvixLibrary/LRLAVPlayer/LRLLightView.h"
#include "TelvixLibrary/LRLAVPlayer/TimeSheetView.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/UserBehaviorManager.h"
#include "TelvixLibrary/tests/PlayerTestSupport.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/AVPlayerLayer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/TimeZone.h"
#include "platform/device/media/detail/SegmentDecoder.h"
#include "sandbox/media/TestSignal.h"
#include "platform/foundation/Timer.h"
#include "platform/device/media/SystemVolume.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/net/Reachability.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using namespace std::chrono_literals;
using sandbox::IptvStandIn;

namespace {

// The live-channel screen as far as the player needs it: it does not turn itself.
class ChannelHost : public ViewController {
public:
    bool shouldAutorotate() const override { return false; }
};

// Much of what SetUp and the tests change is shared by the whole process: settings, network
// status, radio type, orientation, clock. TearDown puts these back, so anything further a test
// changes needs its own reset, there or through a scoped object.
class TelvixChannelPlayerTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        telvixtest::trustSandbox();
        server.start();
        Settings::shared().set("telvix.box_api_base_url", server.baseUrl());
        // Sixteen digits; the watch-period test expects them back as text in the uploads.
        TelvixGlobals::sharedInstance().setUid(Value(1000000000000731LL));
        // Fixed, because the kind of network decides which watch records are sent.
        Reachability::setStatusOverride(ReachabilityStatus::WiFi);
        Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::Portrait);
        host = std::make_shared<ChannelHost>();
        window->setRootViewController(host);
        settle();
        // With an empty address the player starts idle; a test gives it a programme through
        // resetPlayUrl.
        player = LRLAVPlayerView::avplayerViewWithVideoUrlStrAndInitialHeightAndSuperView("", 212, host->view());
        host->view()->addSubview(player);
        auto screenView = host->view();
        player->setPositionWithPortraitBlockAndLandscapeBlock(
            [screenView](ConstraintMaker& make) {
                make.top().left().right().equalTo(screenView);
                make.height().equalTo(212);
            },
            [](ConstraintMaker& make) {
                Rect screen = Screen::mainScreen().bounds();
                // Width and height are swapped because the view is then turned a quarter: on a 320
                // by 568 screen it is laid out as 568 by 320 and covers the screen once turned.
                make.width().equalTo(screen.height());
                make.height().equalTo(screen.width());
                make.center().equalTo(Application::sharedApplication().keyWindow());
            });
        settle();
    }
    void TearDown() override {
        // The watch-period test has already let its player go, hence the check.
        if (player) player->destoryAVPlayer();
        player.reset();
        host.reset();
        // Gives work queued by the release a turn of the loop while the server still answers.
        RunLoop::main().runFor(30ms);
        server.stop();
        // Undoes the frozen time a test may have set with Clock::setNow.
        Clock::release();
        Reachability::setStatusOverride(std::nullopt);
        CTTelephonyNetworkInfo::reset();
        Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::Portrait);
        Device::currentDevice().setOrientation(DeviceOrientation::Portrait);
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }

    TVProgram program(const std::string& path, double id = 1234.0) {
        return TVProgram::modelObjectWithDictionary(
            Value{{"programId", id}, {"programName", "Kestal新闻"}, {"programUrl", server.url(path)}});
    }
    // Plays the programme until its item is ready and the controls are set.
    void playUntilReady(const TVProgram& p) {
        player->resetPlayUrl(p);
        waitUntilReady();
    }
    void waitUntilReady() {
        // The item is asked for anew through the lambda and not captured once, since a restart can
        // replace it during the wait.
        telvixtest::waitUntilReady([&] { return player->currentItem(); });
    }
    // The controls hide after five seconds of the loop clock, which also moves
    // with real time: on a loaded machine they can be gone before a look, and a
    // user taps the picture to bring them back.
    bool showControls(const std::shared_ptr<View>& control) {
        // A control is out of sight if any view above it is hidden, such as its bar, so the walk
        // goes up to the root. With nothing hidden no tap is sent; otherwise the result tells
        // whether the tap went through.
        for (auto v = control; v; v = v->superview())
            if (v->isHidden()) return driver.tapAt(at(0.5, 0.3));
        return true;
    }
    // The control is tapped only if it could be brought into view.
    bool tapControl(const std::shared_ptr<View>& control) { return showControls(control) && driver.tap(control); }
    void seekAndWait(double seconds) { telvixtest::seekAndWait(*player->currentPlayer(), seconds); }
    double position() const { return player->currentPlayer()->currentTime().seconds(); }
    // A point of the player in screen (window) points.
    Point at(double xShare, double yShare) const {
        // Shares of the player's own bounds, converted to the window, so they hold for a turned
        // player too. In portrait, 320 by 212, (0.5, 0.75) is the point (160, 159) of the player.
        Rect b = player->bounds();
        return player->convertPointToView({b.width() * xShare, b.height() * yShare}, nullptr);
    }
    // The field sets of the records received on one path, in the server's order, so [0] is the
    // first since clearRecords.
    std::vector<Value> uploads(const char* path) const {
        std::vector<Value> out;
        for (auto& r : server.decoded(path)) out.push_back(r.fields);
        return out;
    }

    IptvStandIn server;
    std::shared_ptr<ChannelHost> host;
    std::shared_ptr<LRLAVPlayerView> player;
};

}  // namespace

TEST(TelvixChannelPlayerTimeTest, TimesAndTheRefusedInitialisers) {
    // The pairs sit at the edges of the format: 59 and 60 turn the minute, 754 is 12 * 60 + 34,
    // and 3723 is 3600 + 2 * 60 + 3, where the hours part appears.
    const std::pair<long long, const char*> cases[] = {{0, "00:00"}, {5, "00:05"}, {59, "00:59"}, {60, "01:00"},
                                                        {754, "12:34"}, {3599, "59:59"}, {3723, "01:02:03"}};
    for (const auto& c : cases) EXPECT_EQ(LRLAVPlayerView::timeText(c.first), c.second) << c.first;
    try {
        LRLAVPlayerView::init();
        // Reached only when init returns; without it a missing exception would pass unnoticed.
        FAIL() << "init made a player";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "NSInternalInconsistencyException");
        EXPECT_EQ(e.reason(), "请不要使用此实例化方法");
    }
    EXPECT_THROW(LRLAVPlayerView::initWithFrame({0, 0, 320, 212}), Exception);
}

TEST_F(TelvixChannelPlayerTest, IdleUntilAProgrammeThenPlaysItWithItsTimes) {
    // The player's views are weak pointers, so they are locked and checked once before the lines
    // below dereference them.
    ASSERT_TRUE(player->actIndicator.lock() && player->videoSlider.lock() && player->totalTimeLabel.lock());
    EXPECT_TRUE(player->actIndicator.lock()->isHidden());
    EXPECT_FALSE(player->isUserInteractionEnabled());
    EXPECT_FALSE(player->currentItem());
    EXPECT_DOUBLE_EQ(player->frame().height(), 212);
    // The width comes from the left and right constraints to the host's view, the height from the
    // fixed 212.
    EXPECT_DOUBLE_EQ(player->frame().width(), 320);

    playUntilReady(program("/media/vod-754.m3u8"));
    EXPECT_EQ(player->currentItem()->asset()->URL(), server.url("/media/vod-754.m3u8"));
    EXPECT_EQ(player->playerLayer()->videoGravity(), AVLayerVideoGravityResize);
    EXPECT_EQ(player->titleLabel.lock()->text(), "Kestal新闻");
    // 754 s is the length of the programme; the label shows it as 12:34 and the slider takes it as
    // its maximum.
    EXPECT_DOUBLE_EQ(player->totalSeconds(), 754);
    EXPECT_EQ(player->totalTimeLabel.lock()->text(), "12:34");
    EXPECT_DOUBLE_EQ(player->videoSlider.lock()->maximumValue(), 754);
    EXPECT_TRUE(player->isUserInteractionEnabled());
    EXPECT_TRUE(player->isVideoPlaying());
    EXPECT_TRUE(player->pipC());
    ASSERT_TRUE(player->verTimer());

    // The clock moves the slider and the running label once a second.
    for (int i = 0; i < 5; ++i) RunLoop::main().advanceClock(1s);
    settle();
    // Five steps were made, and 4 leaves room for one tick not yet shown. There is no upper bound,
    // as the loop clock also moves with real time.
    EXPECT_GE(player->videoSlider.lock()->value(), 4);
    EXPECT_EQ(player->timeLabel.lock()->text().substr(0, 3), "00:");

    // The toggle pauses and plays, telling the delegate.
    struct Delegate : LRLAVPlayDelegate {
        std::vector<std::string> heard;
        void play() override { heard.push_back("play"); }
        void pause() override { heard.push_back("pause"); }
    };
    auto delegate = std::make_shared<Delegate>();
    player->setDelegate(delegate);
    // The controls hid 5 s after they were shown; a tap on the picture shows them.
    EXPECT_TRUE(player->bottomView.lock()->isHidden());
    ASSERT_TRUE(driver.tapAt(at(0.5, 0.3)));
    ASSERT_TRUE(tapControl(player->playOrPauseBtn.lock()));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isVideoPlaying());
    EXPECT_EQ(player->playOrPauseBtn.lock()->backgroundImageForState(ControlStateNormal), Image::named("ad_play_f_p"));
    // A pause parks the timer in the distant future and keeps it, so playing on can use the same
    // one.
    EXPECT_EQ(player->verTimer()->fireDate(), Timer::distantFuture());
    player->playOrPause();
    EXPECT_TRUE(player->isVideoPlaying());
    EXPECT_EQ(player->playOrPauseBtn.lock()->backgroundImageForState(ControlStateNormal), Image::named("ad_pause_f_p"));
    // The toggle that pauses is heard as play and the one that resumes as pause; a change to the
    // delegate calls must keep this order or change it here too.
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"play", "pause"}));
}

TEST_F(TelvixChannelPlayerTest, ALiveStreamHasNoTotal) {
    playUntilReady(program(IptvStandIn::kLiveStreamPath));
    // An open-ended stream has no length to show, so total, label and slider maximum stay at zero
    // while the running time still counts.
    EXPECT_DOUBLE_EQ(player->totalSeconds(), 0);
    EXPECT_EQ(player->totalTimeLabel.lock()->text(), "00:00");
    EXPECT_DOUBLE_EQ(player->videoSlider.lock()->maximumValue(), 0);
    // The running time in its short form: it runs on with the stream, a second
    // a tick, however long the look at it took.
    const std::string running = player->timeLabel.lock()->text();
    EXPECT_EQ(running.size(), 5u) << running;
    EXPECT_EQ(running.rfind("00:", 0), 0u) << running;
    EXPECT_TRUE(player->isVideoPlaying());
}

TEST_F(TelvixChannelPlayerTest, ATeardownKeepsTheWholeSecondThatReplayResumesAt) {
    playUntilReady(program("/media/vod-400.m3u8"));
    // The fraction is the point of the test: 125.7 must come back as 125.
    seekAndWait(125.7);
    player->destoryAVPlayer();
    // A teardown drops the inner player and timer but leaves the view usable, which replay below
    // relies on.
    EXPECT_FALSE(player->currentPlayer());
    EXPECT_FALSE(player->verTimer());
    EXPECT_FALSE(player->isUserInteractionEnabled());

    player->replay();
    // It resumes at the whole second and plays on in real time from there.
    ASSERT_TRUE(telvixtest::waitFor([&] {
        // A ready item can still be on its way to the resume point, so the wait also asks for the
        // end of the seek and for the position itself.
        return player->currentItem() && player->currentItem()->status() == AVPlayerItemStatusReadyToPlay &&
               !player->sliderValueChanging() && position() >= 125;
    }));
    // Playback goes on during the wait, so the bound allows up to two seconds past 125.
    EXPECT_LT(position(), 127);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(TelvixChannelPlayerTest, ATapOnTheSliderSeeksToItsShareOfTheTotal) {
    playUntilReady(program("/media/vod-400.m3u8"));
    auto slider = player->videoSlider.lock();
    Rect b = slider->bounds();
    ASSERT_TRUE(showControls(slider));
    // Three quarters of the slider's width on a 400 s programme is 0.75 * 400 = 300 s.
    ASSERT_TRUE(driver.tapAt(slider->convertPointToView({b.width() * 0.75, b.height() / 2}, nullptr)));
    ASSERT_TRUE(telvixtest::waitFor([&] { return position() >= 300; }));
    EXPECT_LT(position(), 301);
    EXPECT_FALSE(player->bottomView.lock()->isHidden());
}

TEST_F(TelvixChannelPlayerTest, SwipesTapSeekAndSetVolumeAndBrightness) {
    playUntilReady(program("/media/vod-400.m3u8"));
    // The controls hide 5 s after being shown; a small move is still a tap that shows them.
    RunLoop::main().advanceClock(6s);
    ASSERT_TRUE(player->bottomView.lock()->isHidden());
    Point start = at(0.3, 0.5);
    // The finger strays 14 points to either side of its start, which must leave the gesture
    // undecided and still count as a tap.
    ASSERT_TRUE(driver.dragAlong({start, start + Point{14, 14}, start + Point{-14, -14}}));
    EXPECT_EQ(player->controlType(), static_cast<unsigned long long>(LRLAVPlayerView::kControlUndecided));
    EXPECT_FALSE(player->bottomView.lock()->isHidden());

    // A vertical swipe from exactly half the width sets the volume: up by half the height is +0.5.
    SystemVolume::shared().setOutputVolume(0.2);
    Point middle = at(0.5, 0.75);
    // The player is 212 high, so 106 points up is half of it: 0.2 + 0.5 = 0.7. The middle itself
    // belongs to the volume side.
    ASSERT_TRUE(driver.dragAlong({middle, middle + Point{0, -53}, middle + Point{0, -106}}));
    EXPECT_EQ(player->controlType(), static_cast<unsigned long long>(LRLAVPlayerView::kControlVolume));
    EXPECT_NEAR(SystemVolume::shared().outputVolume(), 0.7, 1e-9);

    // Left of the middle it is the brightness, with its indicator.
    Screen::mainScreen().setBrightness(0.3);
    Point left = at(0.25, 0.75);
    // The false keeps the finger down, so that the indicator can be looked at while it shows;
    // lift() ends the gesture further down. The sum is as for the volume: 0.3 + 0.5 = 0.8.
    ASSERT_TRUE(driver.dragAlong({left, left + Point{0, -53}, left + Point{0, -106}}, false));
    EXPECT_NEAR(Screen::mainScreen().brightness(), 0.8, 1e-9);
    int lit = 0;
    // Adds one for each white segment; at a brightness of 0.8 twelve are lit.
    for (auto& s : player->lightView->lightViewArr) lit += s->backgroundColor() == Color::white();
    EXPECT_EQ(lit, 12);
    EXPECT_DOUBLE_EQ(player->effectView->alpha(), 1);
    EXPECT_EQ(player->effectView->superview(), window);
    ASSERT_TRUE(driver.lift());
    // Once the finger is up the indicator has this long to fade; settle then lets the animation
    // end.
    RunLoop::main().advanceClock(2500ms);
    settle();
    EXPECT_DOUBLE_EQ(player->effectView->alpha(), 0);

    // A seek swipe of a whole portrait width leftward from 30 s stops at 0, with the sheet on the way.
    seekAndWait(30);
    // The slider otherwise follows the once-a-second tick. Setting it by hand and pausing the
    // player makes the swipe start from 30 s.
    player->videoSlider.lock()->setValue(30);
    player->currentPlayer()->pause();
    Point right = at(0.9, 0.4);
    ASSERT_TRUE(driver.dragAlong({right, right + Point{-160, 0}}, false));
    EXPECT_EQ(player->controlType(), static_cast<unsigned long long>(LRLAVPlayerView::kControlSeek));
    EXPECT_FALSE(player->timeView->isHidden());
    // Half the width is already enough to go from 30 s below zero, so the sheet shows the time
    // held at 00:00 of 400 s, which is 06:40.
    EXPECT_EQ(player->timeView->sheetTimeLabel.lock()->text(), "00:00/06:40");
    EXPECT_EQ(player->timeView->sheetStateImageView.lock()->image(), Image::named("progress_icon_l"));
    // Carries on from where the finger rests and lifts at the end; the lift hides the sheet, while
    // the seek it starts ends later and is awaited.
    ASSERT_TRUE(driver.dragAlong({right + Point{-160, 0}, right + Point{-320, 0}}));
    EXPECT_TRUE(player->timeView->isHidden());
    ASSERT_TRUE(telvixtest::waitFor([&] { return !player->sliderValueChanging(); }));
    EXPECT_LT(position(), 1);
}

TEST_F(TelvixChannelPlayerTest, TheFullScreenButtonTurnsTheViewOntoTheWindowAndBack) {
    // Before the picture size is known the view does not turn.
    player->toOrientation(InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(Application::sharedApplication().statusBarOrientation(), InterfaceOrientation::Portrait);

    playUntilReady(program("/media/vod-400.m3u8"));
    // The counterpart of the refusal above: with the item ready the picture size is known and
    // turning is allowed.
    ASSERT_TRUE(player->canFullScreen());
    ASSERT_TRUE(tapControl(player->exitOrInScreenBt.lock()));
    auto& app = Application::sharedApplication();
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_TRUE(player->isFullScreen());
    // The host does not turn itself, so the player leaves it for the window while in full screen.
    EXPECT_EQ(player->superview(), window);
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(player->exitOrInScreenBt.lock()->backgroundImageForState(ControlStateNormal), Image::named("play_full_f_p"));
    EXPECT_FALSE(player->exitScreenBtn.lock()->isHidden());
    EXPECT_FALSE(player->topView.lock()->isHidden());
    // The b of a rotation is the sine of its angle: 1 for a quarter turn one way, and -1 below for
    // the other.
    EXPECT_NEAR(player->transform().b, 1, 1e-9);  // a quarter turn
    // Turned, the view covers the screen.
    Rect onScreen = player->convertRectToView(player->bounds(), nullptr);
    // The bounds are 568 by 320; converted to the window, which stays upright, the turned view
    // measures 320 by 568.
    EXPECT_NEAR(onScreen.width(), 320, 1e-6);
    EXPECT_NEAR(onScreen.height(), 568, 1e-6);

    // Turning the phone face up changes nothing; the other landscape keeps the window.
    driver.rotate(DeviceOrientation::FaceUp);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    // Device and interface landscape are named from opposite sides, so a device turned to
    // LandscapeRight gives the interface LandscapeLeft.
    driver.rotate(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(player->superview(), window);
    EXPECT_NEAR(player->transform().b, -1, 1e-9);

    // This is the other button, in the top bar that full screen shows. The way back must undo
    // every step of the way in: orientation, parent view, status bar style, button image and
    // transform.
    ASSERT_TRUE(tapControl(player->exitScreenBtn.lock()));
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::Portrait);
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_EQ(player->superview(), host->view());
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::Default);
    EXPECT_EQ(player->exitOrInScreenBt.lock()->backgroundImageForState(ControlStateNormal), Image::named("play_mini_f_p"));
    // A turn left over here would show the portrait layout on its side.
    EXPECT_TRUE(player->transform().isIdentity());
    EXPECT_TRUE(player->topView.lock()->isHidden());
}

TEST_F(TelvixChannelPlayerTest, WatchPeriodsAreReportedByNetwork) {
    // Writes a moment in the format the player uses for startTime, so a test can set a period's
    // start to any number of seconds ago.
    auto stamp = [](double secondsAgo) {
        return DateFormatter("yyyyMMddHHmmss").stringFromDate(Clock::now() - secondsAgo);
    };
    // Freezes the time at the present moment. Periods are then exact, so stamp(100) gives a
    // duration of 100 however slowly the test runs.
    Clock::setNow(Clock::now());
    playUntilReady(program("/media/vod-400.m3u8", 1234.0));
    TelvixGlobals::sharedInstance().setCurrentCity(std::string("Kestal"));
    // Playback sets a start time and the watch timer may report by itself; both must be over
    // before the records are cleared, or the counts below would include them.
    ASSERT_TRUE(telvixtest::waitFor([&] { return !player->startTime().empty(); }));
    RunLoop::main().runFor(50ms);  // the watch timer's firing at the start has run
    server.clearRecords();

    // Wi-Fi: a 100 s period gives the watch record alone.
    player->setStartTime(stamp(100));
    player->uploadWatching();
    ASSERT_TRUE(telvixtest::waitFor([&] { return uploads(IptvStandIn::kUploadWatchRecordPath).size() == 1; }));
    Value record = uploads(IptvStandIn::kUploadWatchRecordPath)[0];
    EXPECT_EQ(record["uid"], "1000000000000731");
    std::string token = record["token"];
    // The token is the 16-digit uid, an underscore and 13 more characters; the first 17 are
    // checked by value and the rest by length.
    ASSERT_EQ(token.size(), std::string("1000000000000731_").size() + 13);
    EXPECT_EQ(token.substr(0, 17), "1000000000000731_");
    Value period = record["data"][0];
    EXPECT_EQ(period["watchType"], "WIFI");
    EXPECT_EQ(period["duration"], "100");
    EXPECT_EQ(period["channelUuid"], "1234");
    EXPECT_EQ(period["channelName"], "Kestal新闻");
    EXPECT_EQ(period["cityName"], "Kestal");
    // An upload begins the next period at the present moment, which a second call right after it
    // depends on.
    EXPECT_EQ(player->startTime(), stamp(0));

    // 4G: a 60 s period gives both records, a 181 s one neither.
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(CTRadioAccessTechnologyLTE);
    player->setStartTime(stamp(60));
    player->uploadWatching();
    ASSERT_TRUE(telvixtest::waitFor([&] {
        return uploads(IptvStandIn::kUploadWatchRecordPath).size() == 2 &&
               uploads(IptvStandIn::kUploadWatchDataPath).size() == 1;
    }));
    Value timeRecord = uploads(IptvStandIn::kUploadWatchDataPath)[0];
    // The key is spelled programeId in this record, and the look-up must match it letter for
    // letter.
    EXPECT_EQ(timeRecord["data"][0]["programeId"], "1234");
    EXPECT_EQ(timeRecord["data"][0]["objectId"], "");
    EXPECT_EQ(timeRecord["data"][0]["startTime"], stamp(60));
    EXPECT_EQ(uploads(IptvStandIn::kUploadWatchRecordPath)[1]["data"][0]["watchType"], "4G");
    // The first call sends nothing but moves the start to now. The second then covers zero
    // seconds, which on 4G sends the watch data alone. So the records stay at 2 and the data goes
    // from 1 to 2; had the 181 s period been sent, either count would be higher.
    player->setStartTime(stamp(181));
    player->uploadWatching();
    // A zero-second period sends no watch record either: a marker that nothing went out.
    player->uploadWatching();
    // That nothing is sent cannot be waited for as an event, so the loop is given a fixed time.
    RunLoop::main().runFor(200ms);
    EXPECT_EQ(uploads(IptvStandIn::kUploadWatchRecordPath).size(), 2u);
    EXPECT_EQ(uploads(IptvStandIn::kUploadWatchDataPath).size(), 2u);  // the empty period on 4G still goes
    // A player that goes away reports its last period.
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    player->setStartTime(stamp(30));
    // The host's view holds the player too, so it must leave that view first; the reset then drops
    // the test's own reference and the player can go away.
    player->removeFromSuperview();
    player.reset();
    ASSERT_TRUE(telvixtest::waitFor([&] { return uploads(IptvStandIn::kUploadWatchRecordPath).size() == 3; }));
    EXPECT_EQ(uploads(IptvStandIn::kUploadWatchRecordPath)[2]["data"][0]["duration"], "30");
}

TEST_F(TelvixChannelPlayerTest, AProgrammeThatKeepsFailingIsRestartedThreeTimesThenStopped) {
    playUntilReady(program("/media/vod-400.m3u8"));
    // Kept alive, so that no new item can take an old one's address.
    std::vector<std::shared_ptr<AVPlayerItem>> items{player->currentItem()};
    // The count comes from the player's constant, so a change of the limit carries over to the
    // loop. A restart shows as an item at a new address.
    for (int i = 0; i < LRLAVPlayerView::kMaxFailureRestarts; ++i) {
        player->currentItem()->failToPlayToEnd(Error{AVFoundationErrorDomain, AVErrorUnknown, "broken"});
        ASSERT_TRUE(telvixtest::waitFor([&] { return player->currentItem() != items.back(); }));
        items.push_back(player->currentItem());
    }
    player->currentItem()->failToPlayToEnd(Error{AVFoundationErrorDomain, AVErrorUnknown, "broken"});
    // One failure beyond the limit: the loop gets time in which a further restart would show, and
    // the last item must still be in place.
    RunLoop::main().runFor(100ms);
    EXPECT_EQ(player->currentItem(), items.back());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isVideoPlaying());
    EXPECT_TRUE(player->actIndicator.lock()->isHidden());
}

TEST_F(TelvixChannelPlayerTest, ALiveChannelWhoseStreamKeepsFailingRestartsAndPlaysOnceItIsBack) {
    // Long enough for the restarted item's tries to outlast the look below.
    ScopedSetting retries("media.retry_delay", 0.3);
    playUntilReady(program(IptvStandIn::kLiveStreamPath));
    auto first = player->currentItem();
    // The item is playing by now, so the fault strikes later requests for the playlist and the
    // segments, not the first load.
    server.setFault(sandbox::Fault::Error);
    // The playlist read again and the segments fail: playback breaks off and the same programme starts anew.
    ASSERT_TRUE(telvixtest::waitFor([&] { return player->currentItem() != first; }, 30s));
    // The dropped item had been ready, so the break came during play and not while loading.
    EXPECT_EQ(first->status(), AVPlayerItemStatusReadyToPlay);
    server.setFault(sandbox::Fault::None);
    waitUntilReady();
    EXPECT_TRUE(player->isVideoPlaying());
    const double at = position();
    // The flags alone could be set over a standing picture; a position that moves on by more than
    // a second shows that the stream runs.
    ASSERT_TRUE(telvixtest::waitFor([&] { return position() > at + 1; }, 10s));
}

TEST_F(TelvixChannelPlayerTest, ALiveChannelPlaysAgainByItselfAfterItsServerWasGoneForTwentySeconds) {
    // The application's own tries and waits: they outlast the gap.
    playUntilReady(program(IptvStandIn::kLiveStreamPath));
    server.setFault(sandbox::Fault::Reset);  // every connection refused, as a stopped server's
    RunLoop::main().runFor(20s);
    server.setFault(sandbox::Fault::None);
    ASSERT_TRUE(telvixtest::waitFor(
        [&] {
            // Either outcome passes, the old item recovered or a new one in its place, so items
            // are not compared here.
            auto item = player->currentItem();
            return item && item->status() == AVPlayerItemStatusReadyToPlay && player->isVideoPlaying();
        },
        40s));
    const double at = position();
    ASSERT_TRUE(telvixtest::waitFor([&] { return position() > at + 1; }, 10s));
}

TEST_F(TelvixChannelPlayerTest, TheLiveChannelShowsThePhonesTimeOfDay) {
    // The two zones lie 12 or 13 hours apart, so a stream that ignored the setting would miss by
    // hours in at least one pass. The scoped setting ends with each pass.
    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(zone);
        ScopedSetting phoneZone("device.time_zone", zone);
        playUntilReady(program(IptvStandIn::kLiveStreamPath));
        media_detail::FramePtr frame;
        // The frame is assigned inside the condition, so the one that ended the wait is the one
        // read below.
        ASSERT_TRUE(telvixtest::waitFor([&] { return (frame = player->currentItem()->currentFrame()) != nullptr; }));
        const auto number = sandbox::media::readFrameNumber(frame->pixels.data(), frame->width, frame->height, frame->stride);
        ASSERT_TRUE(number);
        const double now = Date::now().timeIntervalSince1970();
        // The picture carries a number that counts tenths of a second of the day. Adding a day
        // before the remainder handles midnight: at 5 s past, frame 863900 stands for 86390 s, and
        // 5 - 86390 + 86400 gives 15 s behind.
        const double timeOfDay = std::fmod(now + TimeZone::device().secondsFromGMT(), 86400.0);
        // A few segments behind the live edge, whatever the machine's own zone.
        double behind = std::fmod(timeOfDay - static_cast<double>(*number) / 10 + 86400.0, 86400.0);
        EXPECT_LT(behind, 60) << *number;
    }
}

TEST_F(TelvixChannelPlayerTest, TheEndADoubleTapAndPictureInPicture) {
    playUntilReady(program("/media/vod-3.m3u8"));
    // One second more than the 3 s programme lasts, so playback passes its end.
    RunLoop::main().advanceClock(4s);
    // The player goes back to the start after the end, so the wait covers the stop and that seek.
    ASSERT_TRUE(telvixtest::waitFor([&] { return !player->isPlaying() && !player->sliderValueChanging(); }));
    // One more second on the clock: position, slider and label must stay at zero, as nothing
    // plays.
    RunLoop::main().advanceClock(1s);
    settle();
    EXPECT_LT(position(), 0.01);
    EXPECT_TRUE(player->playOrPauseBtn.lock()->isSelected());
    EXPECT_DOUBLE_EQ(player->videoSlider.lock()->value(), 0);
    EXPECT_EQ(player->timeLabel.lock()->text(), "00:00");
    // The next toggle plays from the start.
    player->playOrPause();
    EXPECT_TRUE(player->isVideoPlaying());
    // Near zero, so the toggle started the programme over.
    EXPECT_LT(position(), 0.5);

    // A double tap on the picture toggles; on a bar it does not.
    playUntilReady(program("/media/vod-400.m3u8"));
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(driver.doubleTap(player->clearView.lock()));
    EXPECT_FALSE(player->isPlaying());
    player->controlViewOutHidden();
    ASSERT_TRUE(driver.doubleTap(player->timeLabel.lock()));
    // The player was paused by the double tap before; a toggle here would have set it playing
    // again.
    EXPECT_FALSE(player->isPlaying());
    player->playOrPause();

    // In picture in picture, a change of "likely to keep up" pauses.
    for (int i = 0; i < 40 && !player->currentItem()->isPlaybackLikelyToKeepUp(); ++i)
        RunLoop::main().advanceClock(250ms);
    // The pause below answers a change of this flag, so it must be true first; the loop above
    // gives it up to 40 * 250 ms = 10 s of clock time.
    ASSERT_TRUE(player->currentItem()->isPlaybackLikelyToKeepUp());
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(player->pipC());
    player->pipC()->startPictureInPicture();
    ASSERT_TRUE(telvixtest::waitFor([&] { return player->pipC()->isPictureInPictureActive(); }));
    // Stops the buffer from filling, so that playback uses up what is there until the flag falls,
    // within at most 120 s of clock time.
    player->currentItem()->setBufferRate(0);
    for (int i = 0; i < 120 && player->currentItem()->isPlaybackLikelyToKeepUp(); ++i) RunLoop::main().advanceClock(1s);
    ASSERT_FALSE(player->currentItem()->isPlaybackLikelyToKeepUp());
    // Nothing here called the toggle, so the pause came from the flag's change.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isVideoPlaying());
}

// Every operation the player's interface file calls is offered under its
// name; the two full-screen buttons both toggle.
TEST_F(TelvixChannelPlayerTest, EveryNameThePlayersFileCallsIsOffered) {
    // The names are read from the interface file itself, so the test follows the file and not a
    // copy of it.
    auto file = Bundle::main()->pathForResource("LRLAVPlayerView.nib", "json");
    ASSERT_TRUE(file);
    auto text = Files::readText(*file);
    ASSERT_TRUE(text);
    std::set<std::string> called;
    // A std::function, because the lambda calls itself and needs a name with a type already known.
    // It goes through objects and arrays at any depth; other values end the walk.
    std::function<void(const Value&)> walk = [&](const Value& v) {
        if (v.is_object()) {
            for (const auto& [key, item] : v.items()) {
                if (key == "selector" && item.is_string()) called.insert(item.get<std::string>());
                walk(item);
            }
        } else if (v.is_array()) {
            for (const auto& item : v) walk(item);
        }
    };
    walk(Value::parse(*text));
    // An exact set: a selector added to the file or dropped from it fails here, before the look-up
    // of the offered actions.
    EXPECT_EQ(called, (std::set<std::string>{"playOrPauseButtonClicked:", "sliderTouching:", "sliderValueChanged:",
                                             "exitOrInFullScreen:", "exitFullScreen:", "startPiP:"}));
    InterfaceConnections offered;
    player->declareConnections(offered);
    for (const auto& name : called) {
        // An unknown name gives null, so the pointer is tested before its plain handler, and the
        // name is printed on failure.
        auto* action = offered.findAction(name);
        EXPECT_TRUE(action && action->plain) << name;
    }
}
