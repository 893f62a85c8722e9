#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/media/AVPictureInPictureController.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/AVPlayerLayer.h"
#include "platform/device/media/KeyValueChange.h"
#include "platform/foundation/Value.h"
#include "platform/device/media/MPVolumeView.h"
#include "platform/device/media/SystemVolume.h"
#include "platform/device/tests/DeviceTestSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "sandbox/StandInServer.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Gives each test its own server and a ten-second video. The fixture's address serves as the owner
// of notification observers, so they can all be removed together.
class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.start();
        // The body is empty, and the length of 10 s comes from the header alone.
        server_.reply("GET", "/vod.mp4", sandbox::Reply::text(200, "").withHeader("X-Content-Duration", "10"));
    }
    void TearDown() override {
        // The notification centre is shared and the observers refer to local variables of the
        // test, so they have to go before another test posts anything.
        NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        server_.stop();
    }
    // A failing fetch is tried several times, and this keeps the pauses between the tries short.
    ScopedSetting quickRetries_{"media.retry_delay", 0.05};

    // The headers travel in the asset's options and are sent with its request, which the first
    // test checks on the server.
    std::shared_ptr<AVPlayerItem> item(const std::string& path, Value headers = Value::object()) {
        return AVPlayerItem::playerItemWithAsset(AVURLAsset::URLAssetWithURLOptions(
            server_.url(path), Value{{AVURLAssetHTTPHeaderFieldsKey, std::move(headers)}}));
    }

    // The asset's request is real; the media timeline runs on the loop clock.
    static void waitForAsset(const std::shared_ptr<AVPlayerItem>& item) {
        // A failed load ends the wait as well, so the same helper serves the missing file. An
        // ASSERT that fails here leaves this helper, not the test that called it.
        ASSERT_TRUE(platform::testing::waitFor([&] {
            auto s = item->asset()->status();
            return s == AVURLAsset::LoadStatus::Loaded || s == AVURLAsset::LoadStatus::Failed;
        }));
        RunLoop::main().advanceClock(0ms);  // the item hears the outcome
    }

    static void advance(std::chrono::milliseconds total, std::chrono::milliseconds step = 250ms) {
        // Moves in small steps, so that buffering, playback and observers take turns as they would
        // in real time. The total is rounded up to whole steps: 600 ms in steps of 250 ms advances
        // 750 ms.
        for (auto t = 0ms; t < total; t += step) RunLoop::main().advanceClock(step);
    }

    void observeEnd(const std::shared_ptr<AVPlayerItem>& item, std::vector<std::string>& events) {
        // The observer is tied to this one item and owned by the fixture. The list is held by
        // reference and has to live as long as notifications can come.
        NotificationCenter::defaultCenter().addObserver(
            AVPlayerItemDidPlayToEndTimeNotification, [&events](const Notification&) { events.push_back("end"); },
            this, item.get());
    }

    static sandbox::StandInServer::Options plainHttp() {
        sandbox::StandInServer::Options o;
        o.scheme = sandbox::StandInServer::Scheme::Http;
        return o;
    }
    // plainHttp() is static because it runs while the fixture's members are still being set up.
    sandbox::StandInServer server_{plainHttp()};
};

TEST_F(MediaPlayerTest, ObservedPlayerReportsReadyPlayingAndTheEndAsTheTimelineRuns) {
    auto video = item("/vod.mp4", {{"User-Agent", "###MOBILE"}});
    auto player = AVPlayer::playerWithPlayerItem(video);
    std::vector<std::string> events;
    // The number is never read. Its address identifies the observer when an observation is added
    // or removed.
    int observer = 0;
    video->addObserverForKeyPath(&observer, "status", KeyValueObservingOptionNew,
                                 [&](const std::string& key, const KeyValueObservable* object, const KeyValueChange& c, void*) {
                                     EXPECT_EQ(object, video.get());
                                     events.push_back(key + ":" + c.newValue().dump());
                                 });
    // The Initial option reports the current rate at once, which gives the first "rate:0.0". The
    // status observer lacks it and speaks up at a change.
    player->addObserverForKeyPath(&observer, "rate", KeyValueObservingOptionNew | KeyValueObservingOptionInitial,
                                  [&](const std::string& key, const KeyValueObservable*, const KeyValueChange& c, void*) {
                                      // std::to_string(1.0) gives "1.000000", and the first three
                                      // characters make it "1.0".
                                      events.push_back(key + ":" + std::to_string(c.newValue().get<double>()).substr(0, 3));
                                  });
    observeEnd(video, events);
    std::vector<double> ticks;
    player->addPeriodicTimeObserverForInterval(CMTime::make(1, 1), [&](CMTime t) { ticks.push_back(t.seconds()); });

    // The rate becomes 1 as soon as play() is called, although nothing is buffered. That is why
    // "rate:1.0" comes before "status:1" in the expected events.
    player->play();
    waitForAsset(video);
    EXPECT_EQ(video->duration().isValid(), false);  // not ready before anything is buffered
    advance(500ms);
    ASSERT_EQ(video->status(), AVPlayerItemStatusReadyToPlay);
    EXPECT_DOUBLE_EQ(video->duration().seconds(), 10.0);

    advance(9s, 1s);
    // The loop clock also runs in real time: a loaded machine adds its share after each step.
    constexpr double kRealTimeSlack = 0.25;
    // 9.5 s of clock time have gone by, but the first half second went into getting ready, so the
    // position is about 9 s.
    EXPECT_GE(player->currentTime().seconds(), 9.0 - 0.01);
    EXPECT_LE(player->currentTime().seconds(), 9.0 + kRealTimeSlack);
    advance(1s, 1s);
    ASSERT_TRUE(platform::testing::waitFor([&] { return !events.empty() && events.back() == "end" && ticks.size() >= 11; }));

    // At the end the player stops first and the item announces it afterwards, so the second
    // "rate:0.0" comes before "end".
    EXPECT_EQ(events, (std::vector<std::string>{"rate:0.0", "rate:1.0", "status:1", "rate:0.0", "end"}));
    EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 10.0);
    // Once at the start, at every whole second of playback, once at the stop.
    ASSERT_GE(ticks.size(), 11u);
    EXPECT_NEAR(ticks.front(), 0.0, 0.01);
    // Tick 0 is the one at the start, so the index equals the second at which a tick is due.
    for (int s = 1; s <= 9; ++s) {
        EXPECT_GE(ticks[s], s - 0.01);
        EXPECT_LE(ticks[s], s + kRealTimeSlack);
    }
    EXPECT_NEAR(ticks.back(), 10.0, 0.01);
    // The asset asked the server with the headers it was given.
    ASSERT_EQ(server_.requestCount("/vod.mp4"), 1u);
    EXPECT_EQ(server_.requests("/vod.mp4")[0].header("User-Agent"), "###MOBILE");

    // Removing an observation that is not there raises, as on the phone.
    player->removeObserverForKeyPath(&observer, "rate");
    EXPECT_THROW(player->removeObserverForKeyPath(&observer, "rate"), Exception);
}

TEST_F(MediaPlayerTest, SlowNetworkStallsPlaybackAndBufferingResumesIt) {
    auto video = item("/vod.mp4");
    auto player = AVPlayer::playerWithPlayerItem(video);
    video->setBufferRate(0.5);  // half a second of media per second
    std::vector<std::string> events;
    int observer = 0;
    for (const char* key : {"playbackBufferEmpty", "playbackLikelyToKeepUp"})
        video->addObserverForKeyPath(&observer, key, KeyValueObservingOptionNew,
                                     [&](const std::string& k, const KeyValueObservable*, const KeyValueChange& c, void*) {
                                         events.push_back(k + "=" + c.newValue().dump());
                                     });
    bool stalled = false;
    NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemPlaybackStalledNotification, [&](const Notification&) { stalled = true; }, this, video.get());
    // The moment playback stops: where it is and what is buffered then.
    double stalledAt = -1, bufferedTo = -1;
    bool emptyThen = false;
    // The values are taken inside the callback because buffering goes on after the player stops.
    // Read later, the buffer would have grown past the point of the stall.
    player->addObserverForKeyPath(&observer, "rate", KeyValueObservingOptionNew,
                                  [&](const std::string&, const KeyValueObservable*, const KeyValueChange& c, void*) {
                                      // Skips the change to 1 made by play(), so just a stop is
                                      // recorded.
                                      if (c.newValue().get<double>() != 0) return;
                                      stalledAt = player->currentTime().seconds();
                                      bufferedTo = video->loadedTimeRanges().at(0).end().seconds();
                                      emptyThen = video->isPlaybackBufferEmpty();
                                  });

    player->play();
    waitForAsset(video);
    advance(4s);  // two seconds buffered: ready, and playing faster than the network
    ASSERT_EQ(video->status(), AVPlayerItemStatusReadyToPlay);
    // Playback uses one second of media per second and the network brings half of that. A lead of
    // two seconds shrinks by 0.5 s each second and is gone after four.
    advance(4s);
    ASSERT_TRUE(platform::testing::waitFor([&] { return stalled; }));
    EXPECT_EQ(player->rate(), 0.0);
    EXPECT_TRUE(emptyThen);
    EXPECT_GT(stalledAt, 2.0);
    EXPECT_NEAR(stalledAt, bufferedTo, 0.01);
    EXPECT_NEAR(player->currentTime().seconds(), stalledAt, 1e-3);  // a stalled player stays put

    // At this rate one second of clock time brings eight seconds of media, enough to report that
    // playback can keep up. The player's rate stays 0 all the same.
    video->setBufferRate(8);
    advance(1s);
    EXPECT_TRUE(video->isPlaybackLikelyToKeepUp());
    EXPECT_FALSE(video->isPlaybackBufferEmpty());
    EXPECT_NEAR(player->currentTime().seconds(), stalledAt, 1e-3);  // nothing plays until asked again
    EXPECT_NE(std::find(events.begin(), events.end(), "playbackBufferEmpty=true"), events.end());
    EXPECT_EQ(events.back(), "playbackLikelyToKeepUp=true");

    // A later seek cuts an earlier one short; a seek beyond the buffer buffers from there.
    std::vector<std::string> seeks;
    player->seekToTime(CMTime::makeWithSeconds(2, 600), [&](bool f) { seeks.push_back(f ? "2 done" : "2 cut"); });
    // The loop has not run since the first seek, so that one is still open and is told false. With
    // a timescale of 600, 9.5 s is exactly 5700 units, which allows the exact comparison below.
    player->seekToTime(CMTime::makeWithSeconds(9.5, 600), [&](bool f) { seeks.push_back(f ? "9.5 done" : "9.5 cut"); });
    ASSERT_TRUE(platform::testing::waitFor([&] { return seeks.size() == 2; }));
    EXPECT_EQ(seeks, (std::vector<std::string>{"2 cut", "9.5 done"}));
    EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 9.5);
}

TEST_F(MediaPlayerTest, DurationComesFromTheServersAnswer) {
    // The segment lengths add up, 10.0 + 2.5 = 12.5 s. The end marker closes the list; the live
    // playlist below has none, so its duration is indefinite.
    const std::string vod = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\na.ts\n#EXTINF:2.5,\nb.ts\n#EXT-X-ENDLIST\n";
    server_.reply("GET", "/vod.m3u8", sandbox::Reply::text(200, vod));
    server_.reply("GET", "/live.m3u8", sandbox::Reply::text(200, "#EXTM3U\n#EXTINF:10.0,\na.ts\n"));
    // The master list has no segments of its own. Its relative entry is resolved against its own
    // address and leads to /hi/vod.m3u8, which supplies the 12.5 s.
    server_.reply("GET", "/master.m3u8",
                  sandbox::Reply::text(200, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nhi/vod.m3u8\n"));
    server_.reply("GET", "/hi/vod.m3u8", sandbox::Reply::text(200, vod));
    // Without a duration header or a playlist, the length falls back to 600 s.
    server_.reply("GET", "/plain.mp4", sandbox::Reply::text(200, ""));
    server_.reply("GET", "/gone.mp4", sandbox::Reply::text(404, "no"));
    struct Case {
        const char* path;
        double seconds;  // NaN: indefinite; negative: failed
    };
    for (const Case& c : {Case{"/vod.m3u8", 12.5}, Case{"/live.m3u8", NAN}, Case{"/master.m3u8", 12.5},
                          Case{"/plain.mp4", 600}, Case{"/gone.mp4", -1}}) {
        SCOPED_TRACE(c.path);
        auto video = item(c.path);
        auto player = AVPlayer::playerWithPlayerItem(video);
        waitForAsset(video);
        advance(500ms);
        // NaN compares false with everything, so an indefinite case passes this test by and is
        // caught by isnan() next.
        if (c.seconds < 0) {
            EXPECT_EQ(video->status(), AVPlayerItemStatusFailed);
            ASSERT_TRUE(video->error());
            EXPECT_EQ(video->error()->domain, AVFoundationErrorDomain);
            // The missing file was asked for as often as the setting allows before the item gave
            // up.
            EXPECT_EQ(server_.requestCount(c.path), static_cast<std::size_t>(Settings::shared().integer("media.fetch_tries")));
        } else if (std::isnan(c.seconds)) {
            EXPECT_TRUE(video->asset()->duration().isIndefinite());
        } else {
            EXPECT_DOUBLE_EQ(video->asset()->duration().seconds(), c.seconds);
        }
    }
}

TEST_F(MediaPlayerTest, PlaybackThatBreaksOffIsReportedAndStopsThePlayer) {
    auto video = item("/vod.mp4");
    auto player = AVPlayer::playerWithPlayerItem(video);
    player->play();
    waitForAsset(video);
    advance(2s);
    Value info;
    // The observer has to be there before the failure is raised. The notification is posted during
    // that call, so info is read right after it with no wait.
    NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemFailedToPlayToEndTimeNotification, [&](const Notification& n) { info = n.userInfo(); }, this,
        video.get());
    video->failToPlayToEnd(Error{"NSURLErrorDomain", -1005, "connection lost"});
    EXPECT_EQ(info[AVPlayerItemFailedToPlayToEndTimeErrorKey]["code"], -1005);
    EXPECT_EQ(player->rate(), 0.0);

    // An item cannot belong to two players.
    EXPECT_THROW(AVPlayer::playerWithPlayerItem(video), Exception);
}

TEST_F(MediaPlayerTest, PictureInPictureStartsOnceTheItemIsReady) {
    auto video = item("/vod.mp4");
    auto player = AVPlayer::playerWithPlayerItem(video);
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    auto pip = AVPictureInPictureController::initWithPlayerLayer(layer);
    struct Delegate : AVPictureInPictureControllerDelegate {
        std::vector<std::string> events;
        void pictureInPictureControllerWillStartPictureInPicture(AVPictureInPictureController&) override { events.push_back("willStart"); }
        void pictureInPictureControllerDidStartPictureInPicture(AVPictureInPictureController&) override { events.push_back("didStart"); }
        void pictureInPictureControllerFailedToStartPictureInPictureWithError(AVPictureInPictureController&,
                                                                              const Error&) override { events.push_back("failed"); }
        void pictureInPictureControllerDidStopPictureInPicture(AVPictureInPictureController&) override { events.push_back("didStop"); }
    };
    auto delegate = std::make_shared<Delegate>();
    pip->setDelegate(delegate);

    // This early attempt is answered with "failed", the first of the four events expected below.
    // It does not keep a later start from working.
    pip->startPictureInPicture();  // nothing to show yet
    waitForAsset(video);
    advance(500ms);
    ASSERT_TRUE(pip->isPictureInPicturePossible());
    pip->startPictureInPicture();
    // Starting and stopping finish on the loop, so the active flag is awaited both times. Without
    // that, the stop could overtake the start.
    ASSERT_TRUE(platform::testing::waitFor([&] { return pip->isPictureInPictureActive(); }));
    pip->stopPictureInPicture();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !pip->isPictureInPictureActive(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"failed", "willStart", "didStart", "didStop"}));

    // The picture (640 x 360 by default) fits, fills or stretches over the layer's bounds.
    const MediaRect square{0, 0, 320, 320};
    // Fitting 640 x 360 into a width of 320 halves it to 320 x 180. The remaining 140 of height
    // are split evenly, so the picture starts at y = 70.
    EXPECT_EQ(layer->videoRectInBounds(square), (MediaRect{0, 70, 320, 180}));
    layer->setVideoGravity(AVLayerVideoGravityResize);
    EXPECT_EQ(layer->videoRectInBounds(square), square);

    // The item is still ready, so the setting alone makes picture in picture impossible.
    devicetest::ScopedSetting off("media.picture_in_picture", false);
    EXPECT_FALSE(pip->isPictureInPicturePossible());
}

}  // namespace

TEST(MediaVolumeViewTest, ItsSliderAndTheOutputVolumeFollowEachOther) {
    SystemVolume::shared().setOutputVolume(0.5);
    MPVolumeView view({0, 0, 200, 30});
    std::shared_ptr<Slider> slider;
    // The slider is found by its class name among the subviews. If it is missing or of another
    // type, the pointer stays null and the assertion below ends the test.
    for (auto& v : view.subviews())
        if (std::string(v->className()) == "MPVolumeSlider") slider = std::dynamic_pointer_cast<Slider>(v);
    ASSERT_TRUE(slider);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
    slider->setValue(0.3);  // code sets it as a finger would
    EXPECT_DOUBLE_EQ(SystemVolume::shared().outputVolume(), 0.3);
    // Both directions take effect at once, without a turn of the loop: the slider sets the volume
    // above, and the volume moves the slider here.
    SystemVolume::shared().setOutputVolume(0.8);
    EXPECT_DOUBLE_EQ(slider->value(), 0.8);
    // The slider is hidden, not taken away, so the pointer held here still shows its state.
    view.setShowsVolumeSlider(false);
    EXPECT_TRUE(slider->isHidden());
    // The volume is shared by the process, so it is put back to the value set at the start.
    SystemVolume::shared().setOutputVolume(0.5);
}
