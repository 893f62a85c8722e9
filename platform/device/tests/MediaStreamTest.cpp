// The players on real streams: HLS playlists of MPEG-TS segments (H.264 and
// AAC, made by the sandbox's test signal) fetched, decoded and drawn.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/AVPlayerLayer.h"
#include "platform/device/media/KeyValueChange.h"
#include "platform/device/media/detail/SegmentDecoder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/GraphicsContext.h"
#include "sandbox/StandInServer.h"
#include "sandbox/media/TestSignal.h"

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::waitFor;

namespace {

constexpr double kFrame = 0.1;  // the test signal's frame interval

sandbox::StandInServer::Options plainHttp() {
    sandbox::StandInServer::Options o;
    o.scheme = sandbox::StandInServer::Scheme::Http;
    return o;
}

sandbox::Reply segmentReply(const std::string& title, double start, double duration) {
    sandbox::Reply r = sandbox::Reply::text(200, *sandbox::media::cachedSegment(title, start, duration));
    r.contentType = "video/mp2t";
    return r;
}

class MediaStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.start();
        // A film of 10 s: two segments of 4 s and one of 2 s.
        std::string list = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n";
        for (int n = 0; n < 3; ++n) {
            const double length = n < 2 ? 4 : 2;
            list += "#EXTINF:" + std::to_string(length) + ",\nfilm-" + std::to_string(n) + ".ts\n";
            server_.reply("GET", "/film-" + std::to_string(n) + ".ts", segmentReply("远山", n * 4.0, length));
        }
        server_.reply("GET", "/film.m3u8", sandbox::Reply::text(200, list + "#EXT-X-ENDLIST\n"));
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        Settings::shared().set("media.request_timeout", 15);
        server_.stop();
    }

    std::shared_ptr<AVPlayer> play(const std::string& path) {
        auto item = AVPlayerItem::playerItemWithURL(server_.url(path));
        return AVPlayer::playerWithPlayerItem(item);
    }

    static bool ready(const AVPlayer& p) { return p.currentItem()->status() == AVPlayerItemStatusReadyToPlay; }

    // The picture shown once the decoder has caught up with the current time.
    static media_detail::FramePtr pictureNow(const AVPlayer& p) {
        media_detail::FramePtr frame;
        waitFor([&] {
            frame = p.currentItem()->currentFrame();
            return frame && std::abs(frame->time - p.currentTime().seconds()) <= kFrame + 1e-6;
        });
        return frame;
    }

    // The frame number the picture carries in its pixels.
    static std::int64_t drawnFrame(const media_detail::DecodedFrame& f) {
        return sandbox::media::readFrameNumber(f.pixels.data(), f.width, f.height, f.stride).value_or(-1);
    }

    // A live channel whose window of five one-second segments moves on by one each time its list is read;
    // the reads after the first one fail `failedRereads` times first.
    void serveLiveChannel(int failedRereads = 0) {
        std::vector<sandbox::Reply> lists;
        for (int first = 0; first < 30; ++first) {
            std::string list = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(first) + "\n";
            for (int n = first; n < first + 5; ++n) list += "#EXTINF:1,\nlive-" + std::to_string(n) + ".ts\n";
            lists.push_back(sandbox::Reply::text(200, list));
            if (first == 0) lists.insert(lists.end(), failedRereads, sandbox::Reply::text(500, "busy"));
        }
        server_.script("GET", "/live.m3u8", lists);
        for (int n = 0; n < 35; ++n)
            server_.reply("GET", "/live-" + std::to_string(n) + ".ts", segmentReply("Kestal卫视", 3600 + n, 1));
    }

    // Notes each failure to play to the end of the player's item, at the current time it came at.
    void watchBreaks(const std::shared_ptr<AVPlayer>& player) {
        NotificationCenter::defaultCenter().addObserver(
            AVPlayerItemFailedToPlayToEndTimeNotification,
            [this, weak = std::weak_ptr<AVPlayer>(player)](const Notification&) {
                if (auto p = weak.lock()) breaks_.push_back(p->currentTime().seconds());
            },
            this, player->currentItem().get());
    }

    sandbox::StandInServer server_{plainHttp()};
    // Tries again come quickly here; their number is the application's.
    ScopedSetting quickRetries_{"media.retry_delay", 0.05};
    std::vector<double> breaks_;
};

TEST_F(MediaStreamTest, AFilmPlaysItsDecodedPicturesAtTheirTimesToTheEnd) {
    auto player = play("/film.m3u8");
    auto item = player->currentItem();
    std::vector<std::string> keys;
    int observer = 0;
    for (const char* key : {"status", "playbackLikelyToKeepUp", "presentationSize"})
        item->addObserverForKeyPath(&observer, key, KeyValueObservingOptionNew,
                                    [&](const std::string& k, const KeyValueObservable*, const KeyValueChange&, void*) {
                                        keys.push_back(k);
                                    });
    bool ended = false;
    NotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, [&](const Notification&) { ended = true; }, this, item.get());

    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    EXPECT_TRUE(item->isDecodedStream());
    EXPECT_DOUBLE_EQ(item->duration().seconds(), 10);
    EXPECT_EQ(item->presentationSize(), (MediaSize{320, 180}));  // the stream's own size
    EXPECT_EQ(keys.front(), "status");
    ASSERT_TRUE(waitFor([&] { return item->isPlaybackLikelyToKeepUp(); }));
    ASSERT_TRUE(waitFor([&] {
        auto r = item->loadedTimeRanges();
        return !r.empty() && r[0].end().seconds() >= 10 - 1e-6;
    }));
    EXPECT_EQ(item->streamName(), "远山");

    // Paused at the start: the first picture, frame 0.
    auto first = pictureNow(*player);
    ASSERT_TRUE(first);
    EXPECT_EQ(drawnFrame(*first), 0);

    // Played for a while in real time: the picture is the one of the current time.
    player->play();
    ASSERT_TRUE(waitFor([&] { return player->currentTime().seconds() > 1.2; }));
    player->pause();
    auto later = pictureNow(*player);
    ASSERT_TRUE(later);
    EXPECT_NEAR(drawnFrame(*later) * kFrame, player->currentTime().seconds(), kFrame + 1e-6);
    EXPECT_LE(item->queuedFrames(), 16u);  // a second and a half of pictures at most wait

    // To the end: the last picture, and the end is told.
    player->seekToTime(CMTime::makeWithSeconds(9.5, 600));
    player->play();
    ASSERT_TRUE(waitFor([&] { return ended; }, 5s));
    EXPECT_DOUBLE_EQ(player->currentTime().seconds(), 10);
    auto last = item->currentFrame();
    ASSERT_TRUE(last);
    EXPECT_EQ(drawnFrame(*last), 99);
}

TEST_F(MediaStreamTest, ASeekDecodesFromTheKeyFrameBeforeItToThePictureOfItsTime) {
    auto player = play("/film.m3u8");
    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    for (double at : {5.55, 2.0, 9.93, 0.04}) {
        SCOPED_TRACE(at);
        bool done = false;
        player->seekToTime(CMTime::makeWithSeconds(at, 1000), [&](bool) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        auto picture = pictureNow(*player);
        ASSERT_TRUE(picture);
        EXPECT_EQ(drawnFrame(*picture), static_cast<std::int64_t>(std::floor(at / kFrame + 1e-6)));
    }
}

TEST_F(MediaStreamTest, TheLayerDrawsThePictureScaledByItsGravity) {
    auto player = play("/film.m3u8");
    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    player->seekToTime(CMTime::makeWithSeconds(3.3, 600));
    ASSERT_TRUE(pictureNow(*player));
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    struct Case {
        const char* gravity;
        MediaRect where;  // where the picture lies in 640 x 480
    };
    for (const Case& c : {Case{AVLayerVideoGravityResize, {0, 0, 640, 480}},
                          Case{AVLayerVideoGravityResizeAspect, {0, 60, 640, 360}}}) {
        SCOPED_TRACE(c.gravity);
        layer->setVideoGravity(c.gravity);
        layer->setFrame(Rect(0, 0, 640, 480));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 480);
        cairo_t* cr = cairo_create(surface);
        {
            GraphicsContext ctx(cr);
            layer->renderInContext(ctx);
        }
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto at = static_cast<std::ptrdiff_t>(c.where.y) * stride;
        EXPECT_EQ(sandbox::media::readFrameNumber(pixels + at, 640, static_cast<int>(c.where.height), stride), 33);
        if (c.where.y > 0) {
            EXPECT_EQ(pixels[stride * 10 + 400], 0);  // black above a fitted picture
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    EXPECT_NE(layer->shownDescription().find("picture 00:03.3 of 远山"), std::string::npos) << layer->shownDescription();
}

TEST_F(MediaStreamTest, ALiveStreamStartsNearItsNewestEndAndGrowsAsItsPlaylistDoes) {
    // A window of five segments that moves on by one each time it is read.
    std::vector<sandbox::Reply> lists;
    for (int first = 0; first < 4; ++first) {
        std::string list = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(first) + "\n";
        for (int n = first; n < first + 5; ++n) list += "#EXTINF:1,\nlive-" + std::to_string(n) + ".ts\n";
        lists.push_back(sandbox::Reply::text(200, list));
    }
    server_.script("GET", "/live.m3u8", lists);
    for (int n = 0; n < 9; ++n)
        server_.reply("GET", "/live-" + std::to_string(n) + ".ts", segmentReply("Kestal卫视", 3600 + n, 1));
    auto player = play("/live.m3u8");
    auto item = player->currentItem();
    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    EXPECT_TRUE(item->duration().isIndefinite());
    // Three segments before the end: segment 2, whose media time is 3602 s, is the timeline's 0.
    auto first = pictureNow(*player);
    ASSERT_TRUE(first);
    EXPECT_EQ(drawnFrame(*first), 36020);
    EXPECT_EQ(item->streamName(), "Kestal卫视");
    player->play();
    // The playlist read again brings the next segments: playback runs past the first list's end.
    ASSERT_TRUE(waitFor([&] { return player->currentTime().seconds() > 3.5; }, 8s));
    player->pause();
    auto later = pictureNow(*player);
    ASSERT_TRUE(later);
    EXPECT_NEAR((drawnFrame(*later) - 36020) * kFrame, player->currentTime().seconds(), kFrame + 1e-6);
}

TEST_F(MediaStreamTest, LeavingThePlayerFreesTheDecoderAndAnotherPlayerStartsItAgain) {
    auto player = play("/film.m3u8");
    auto item = player->currentItem();
    ASSERT_TRUE(waitFor([&] { return ready(*player) && pictureNow(*player); }));
    ASSERT_TRUE(waitFor([&] { return item->queuedFrames() > 0; }));
    player->replaceCurrentItemWithPlayerItem(nullptr);
    EXPECT_EQ(item->queuedFrames(), 0u);
    EXPECT_FALSE(item->currentFrame());
    EXPECT_TRUE(item->loadedTimeRanges().empty());

    auto again = AVPlayer::playerWithPlayerItem(item);
    auto picture = pictureNow(*again);
    ASSERT_TRUE(picture);
    EXPECT_EQ(drawnFrame(*picture), 0);
}

TEST_F(MediaStreamTest, AnAnswerThatFailsOnceOrTwiceIsAskedAgainAndNothingFails) {
    server_.script("GET", "/film-0.ts", {sandbox::Reply::text(500, "busy"), sandbox::Reply::drop(),
                                         segmentReply("远山", 0, 4)});
    auto film = play("/film.m3u8");
    watchBreaks(film);
    ASSERT_TRUE(waitFor([&] { return ready(*film); }));
    auto first = pictureNow(*film);
    ASSERT_TRUE(first);
    EXPECT_EQ(drawnFrame(*first), 0);
    EXPECT_EQ(server_.requestCount("/film-0.ts"), 3u);

    // A live list that fails when it is read again: it is read once at the start, and asked again after that.
    serveLiveChannel(3);
    auto live = play("/live.m3u8");
    watchBreaks(live);
    ASSERT_TRUE(waitFor([&] { return ready(*live); }));
    EXPECT_EQ(server_.requestCount("/live.m3u8"), 1u);  // the list the asset read is not read again at once
    live->play();
    ASSERT_TRUE(waitFor([&] { return live->currentTime().seconds() > 4.5; }, 10s));
    EXPECT_EQ(live->currentItem()->status(), AVPlayerItemStatusReadyToPlay);
    EXPECT_TRUE(breaks_.empty());
}

TEST_F(MediaStreamTest, OnlyTheSegmentPlaybackHasReachedBreaksItOffAndAPlayAsksForItAgain) {
    ScopedSetting quickTimeout("media.request_timeout", 0.3);
    ScopedSetting tries("media.fetch_tries", 3);
    struct Case {
        const char* what;
        sandbox::Reply reply;  // of the second segment of three, 4 s to 8 s
    };
    for (const Case& c : {Case{"404", sandbox::Reply::text(404, "no")}, Case{"no answer", sandbox::Reply::silence()}}) {
        SCOPED_TRACE(c.what);
        server_.reply("GET", "/film-1.ts", c.reply);
        server_.clearRequests();
        breaks_.clear();
        auto player = play("/film.m3u8");
        auto item = player->currentItem();
        watchBreaks(player);
        ASSERT_TRUE(waitFor([&] { return ready(*player); }));
        player->seekToTime(CMTime::makeWithSeconds(3.0, 600));
        player->play();
        // The first segment plays to its end; the picture then holds.
        ASSERT_TRUE(waitFor([&] { return !breaks_.empty() || item->status() == AVPlayerItemStatusFailed; }, 10s));
        EXPECT_EQ(item->status(), AVPlayerItemStatusReadyToPlay);
        ASSERT_EQ(breaks_.size(), 1u);
        EXPECT_NEAR(breaks_[0], 4.0, 1e-3);
        EXPECT_EQ(player->rate(), 0.0);
        EXPECT_GE(server_.requestCount("/film-1.ts"), 3u);
        auto held = item->currentFrame();
        ASSERT_TRUE(held);
        EXPECT_EQ(drawnFrame(*held), 39);

        // The server has it again: played, the item asks once more (a stall until it comes) and goes on.
        server_.reply("GET", "/film-1.ts", segmentReply("远山", 4, 4));
        player->play();
        ASSERT_TRUE(waitFor([&] { return item->isPlaybackLikelyToKeepUp(); }));
        player->play();
        ASSERT_TRUE(waitFor([&] { return player->currentTime().seconds() > 4.5; }, 5s));
        auto later = pictureNow(*player);
        ASSERT_TRUE(later);
        EXPECT_NEAR(drawnFrame(*later) * kFrame, player->currentTime().seconds(), kFrame + 1e-6);
        EXPECT_EQ(breaks_.size(), 1u);
        player->pause();
    }
}

TEST_F(MediaStreamTest, ASeekPastASegmentBeingAskedForAgainShowsThePictureThere) {
    ScopedSetting quickTimeout("media.request_timeout", 0.3);
    ScopedSetting tries("media.fetch_tries", 3);
    server_.reply("GET", "/film-1.ts", sandbox::Reply::silence());
    auto player = play("/film.m3u8");
    watchBreaks(player);
    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    // The second segment's tries are still under way: once they are spent, the third is fetched.
    player->seekToTime(CMTime::makeWithSeconds(8.5, 600));
    auto picture = pictureNow(*player);
    ASSERT_TRUE(picture);
    EXPECT_EQ(drawnFrame(*picture), 85);
    EXPECT_TRUE(breaks_.empty());
}

TEST_F(MediaStreamTest, ALivePlaylistThatKeepsFailingBreaksPlaybackOffAndPlaysOnOnceItIsBack) {
    serveLiveChannel();
    auto player = play("/live.m3u8");
    auto item = player->currentItem();
    watchBreaks(player);
    ASSERT_TRUE(waitFor([&] { return ready(*player); }));
    player->play();
    ASSERT_TRUE(waitFor([&] { return player->currentTime().seconds() > 1.0; }));
    server_.setFault(sandbox::Fault::Error);
    ASSERT_TRUE(waitFor([&] { return !breaks_.empty() || item->status() == AVPlayerItemStatusFailed; }, 10s));
    EXPECT_EQ(item->status(), AVPlayerItemStatusReadyToPlay);
    EXPECT_EQ(player->rate(), 0.0);

    server_.setFault(sandbox::Fault::None);
    const double stoppedAt = player->currentTime().seconds();
    player->play();
    ASSERT_TRUE(waitFor([&] {
        // Played again after each stall at the live edge, as a player's view does.
        if (player->rate() == 0 && !item->isPlaybackBufferEmpty()) player->play();
        return player->currentTime().seconds() > stoppedAt + 3;
    }, 10s));
    player->pause();
    EXPECT_EQ(breaks_.size(), 1u);
    auto picture = pictureNow(*player);
    ASSERT_TRUE(picture);
    EXPECT_NEAR((drawnFrame(*picture) - 36020) * kFrame, player->currentTime().seconds(), kFrame + 1e-6);
}

TEST_F(MediaStreamTest, AStreamThatCannotBePlayedFailsTheItem) {
    // Long enough that a loaded machine's slow answer is no stall; short enough to wait out the stalled one.
    Settings::shared().set("media.request_timeout", 4.0);
    ScopedSetting twoTries("media.fetch_tries", 2);
    server_.reply("GET", "/text.m3u8", sandbox::Reply::text(200, "<html>not a playlist</html>"));
    const auto oneSegment = [&](const std::string& name, sandbox::Reply segment) {
        server_.reply("GET", "/" + name + ".m3u8",
                      sandbox::Reply::text(200, "#EXTM3U\n#EXTINF:4,\n" + name + ".ts\n#EXT-X-ENDLIST\n"));
        server_.reply("GET", "/" + name + ".ts", std::move(segment));
    };
    oneSegment("gone", sandbox::Reply::text(404, "no"));
    oneSegment("garbage", sandbox::Reply::text(200, std::string(4000, 'G')));
    // A transport stream whose pictures are damaged: its packets kept, their payload overwritten.
    std::string damaged = *sandbox::media::cachedSegment("远山", 0, 4);
    for (std::size_t at = 188 * 4; at + 188 <= damaged.size(); at += 188) std::fill_n(damaged.begin() + at + 8, 180, '\x55');
    oneSegment("damaged", sandbox::Reply::text(200, damaged));
    oneSegment("stalled", sandbox::Reply::silence());
    struct Case {
        const char* path;
        long code;
    };
    for (const Case& c : {Case{"/text.m3u8", AVErrorFileFormatNotRecognized}, Case{"/gone.m3u8", AVErrorContentIsUnavailable},
                          Case{"/garbage.m3u8", AVErrorDecodeFailed}, Case{"/damaged.m3u8", AVErrorDecodeFailed},
                          Case{"/stalled.m3u8", AVErrorUnknown}}) {
        SCOPED_TRACE(c.path);
        auto player = play(c.path);
        player->play();
        ASSERT_TRUE(waitFor([&] { return player->currentItem()->status() == AVPlayerItemStatusFailed; }, 20s));
        ASSERT_TRUE(player->currentItem()->error());
        EXPECT_EQ(player->currentItem()->error()->domain, AVFoundationErrorDomain);
        EXPECT_EQ(player->currentItem()->error()->code, c.code) << player->currentItem()->error()->message;
        EXPECT_FALSE(player->currentItem()->currentFrame());
    }
}

}  // namespace

// A stream whose sound changes its channels between two segments' worth of
// packets (a live channel going from stereo to mono): the sound is converted
// for what each frame holds, and the pictures of both still decode.
TEST(SegmentDecoderTest, SoundThatChangesItsChannelsMidwayIsDecodedAsItComes) {
    sandbox::media::SignalFormat stereo;
    stereo.channels = 2;
    const std::string bytes =
        sandbox::media::makeSegment("远山", 0, 1, stereo) + sandbox::media::makeSegment("远山", 1, 1);
    media_detail::SegmentDecoder decoder(std::make_shared<media_detail::FramePool>(4));
    decoder.setSoundDevice(true);
    int pictures = 0;
    const auto outcome = decoder.decodeAll(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           [&](std::shared_ptr<media_detail::DecodedFrame>) { return ++pictures < 100; });
    EXPECT_TRUE(outcome.decoded) << outcome.why;
    EXPECT_GE(pictures, 19);
    EXPECT_NEAR(outcome.audioSeconds, 2.0, 0.2);
}

// Without a sound device, as the players decode, the sound is not decoded and
// every picture still is.
TEST(SegmentDecoderTest, WithoutASoundDeviceOnlyThePicturesAreDecoded) {
    const std::string bytes = sandbox::media::makeSegment("远山", 0, 2);
    media_detail::SegmentDecoder decoder(std::make_shared<media_detail::FramePool>(4));
    int pictures = 0;
    const auto outcome = decoder.decodeAll(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           [&](std::shared_ptr<media_detail::DecodedFrame>) { return ++pictures < 100; });
    EXPECT_TRUE(outcome.decoded) << outcome.why;
    EXPECT_EQ(pictures, 20);
    EXPECT_EQ(outcome.audioSeconds, 0);
}

namespace {

int appendBytes(void* to, std::uint8_t* data, int size) {
    static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    return size;
}

// An MPEG-TS stream of a few lossless H.264 pictures of one flat colour
// (y, cb, cr), tagged with the given colour matrix and range.
std::string flatColourStream(int y, int cb, int cr, AVColorSpace space, AVColorRange range) {
    std::string bytes;
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mpegts", nullptr) < 0) return bytes;
    auto* buffer = static_cast<unsigned char*>(av_malloc(1 << 16));
    out->pb = avio_alloc_context(buffer, 1 << 16, 1, &bytes, nullptr, appendBytes, nullptr);
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    AVCodecContext* video = avcodec_alloc_context3(h264);
    video->width = 64;
    video->height = 48;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = AVRational{1, 10};
    video->framerate = AVRational{10, 1};
    video->max_b_frames = 0;
    video->colorspace = space;
    video->color_range = range;
    av_opt_set(video->priv_data, "preset", "ultrafast", 0);
    av_opt_set(video->priv_data, "qp", "0", 0);  // lossless: the decoded samples are those written
    AVStream* stream = nullptr;
    if (avcodec_open2(video, h264, nullptr) == 0 && (stream = avformat_new_stream(out, nullptr)) &&
        avcodec_parameters_from_context(stream->codecpar, video) >= 0 && avformat_write_header(out, nullptr) >= 0) {
        stream->time_base = AVRational{1, 90000};
        AVFrame* picture = av_frame_alloc();
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = video->width;
        picture->height = video->height;
        av_frame_get_buffer(picture, 0);
        AVPacket* packet = av_packet_alloc();
        const auto drain = [&] {
            while (avcodec_receive_packet(video, packet) == 0) {
                av_packet_rescale_ts(packet, video->time_base, stream->time_base);
                packet->stream_index = stream->index;
                av_interleaved_write_frame(out, packet);
            }
        };
        for (int n = 0; n < 3; ++n) {
            av_frame_make_writable(picture);
            for (int row = 0; row < picture->height; ++row)
                std::memset(picture->data[0] + row * picture->linesize[0], y, static_cast<std::size_t>(picture->width));
            for (int row = 0; row < picture->height / 2; ++row) {
                std::memset(picture->data[1] + row * picture->linesize[1], cb, static_cast<std::size_t>(picture->width / 2));
                std::memset(picture->data[2] + row * picture->linesize[2], cr, static_cast<std::size_t>(picture->width / 2));
            }
            picture->pts = n;
            avcodec_send_frame(video, picture);
            drain();
        }
        avcodec_send_frame(video, nullptr);
        drain();
        av_write_trailer(out);
        av_packet_free(&packet);
        av_frame_free(&picture);
    }
    avcodec_free_context(&video);
    av_freep(&out->pb->buffer);  // the context never frees its buffer
    avio_context_free(&out->pb);
    avformat_free_context(out);
    return bytes;
}

}  // namespace

// A picture tagged BT.709 or full range is shown in the colours it was made
// in: the converted pixel is the matrix's own, not BT.601 at limited range.
TEST(SegmentDecoderTest, PicturesAreConvertedWithTheirOwnColourMatrixAndRange) {
    const int y = 110, cb = 90, cr = 200;
    struct Case {
        const char* name;
        AVColorSpace space;
        AVColorRange range;
        double kr, kb;
        bool full;
    } cases[] = {
        {"BT.601 limited", AVCOL_SPC_SMPTE170M, AVCOL_RANGE_MPEG, 0.299, 0.114, false},
        {"BT.709 limited", AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, 0.2126, 0.0722, false},
        {"BT.601 full", AVCOL_SPC_SMPTE170M, AVCOL_RANGE_JPEG, 0.299, 0.114, true},
        {"BT.709 full", AVCOL_SPC_BT709, AVCOL_RANGE_JPEG, 0.2126, 0.0722, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = flatColourStream(y, cb, cr, c.space, c.range);
        ASSERT_FALSE(bytes.empty());
        media_detail::SegmentDecoder decoder(std::make_shared<media_detail::FramePool>(4));
        std::shared_ptr<media_detail::DecodedFrame> first;
        const auto outcome = decoder.decodeAll(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                               [&](std::shared_ptr<media_detail::DecodedFrame> f) {
                                                   if (!first) first = std::move(f);
                                                   return true;
                                               });
        ASSERT_TRUE(outcome.decoded) << outcome.why;
        ASSERT_TRUE(first);
        const double luma = c.full ? y : (y - 16) * 255.0 / 219;
        const double pb = (cb - 128) * (c.full ? 1 : 255.0 / 224), pr = (cr - 128) * (c.full ? 1 : 255.0 / 224);
        const double r = luma + 2 * (1 - c.kr) * pr, b = luma + 2 * (1 - c.kb) * pb;
        const double g = (luma - c.kr * r - c.kb * b) / (1 - c.kr - c.kb);
        const unsigned char* pixel = first->pixels.data() + 24 * first->stride + 32 * 4;  // blue, green, red, alpha
        EXPECT_NEAR(pixel[2], r, 4);
        EXPECT_NEAR(pixel[1], g, 4);
        EXPECT_NEAR(pixel[0], b, 4);
    }
}
