#pragma once
// One media item on a timeline. Given to a player, the item loads its asset.
// An HLS stream then buffers as its segments arrive: they are fetched in
// order through the platform's HTTP client (up to 120 s ahead; a live
// playlist is read again, a target duration after it was last read), and
// decoded off the main thread into a few seconds of pictures (see
// detail/VideoPipeline.h), whose size is the presentation size. Other media
// buffers at the rate of a simulated network ("media.buffer_rate" seconds of
// media per second of the main loop's clock). It is ready to play once two
// seconds (or the rest of the item) are buffered and, for a stream, its first
// picture is decoded. Played, its current time follows the loop clock times
// the player's rate; playback that catches up with the buffer stalls, and
// playback that reaches the end ends.
// Every fetch is tried again a few times (detail/RetriedFetch.h). A segment
// whose tries are spent while playback is still short of it waits: fetching
// stops there, and once playback reaches it, it gets one more round of tries.
// A live playlist, the segment playback is in, or a picture that cannot be
// had, fails the item while it is not yet ready to play (status failed);
// after that, playback breaks off (AVPlayerItemFailedToPlayToEndTimeNotification,
// the player pauses) and the item fetches again when it is played or sought.
// Leaving the player frees the decoder and the buffer. Observable keys:
// "status", "duration", "loadedTimeRanges", "playbackBufferEmpty",
// "playbackLikelyToKeepUp", "playbackBufferFull", "presentationSize". Main
// thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/media/AVURLAsset.h"
#include "platform/device/media/CMTime.h"
#include "platform/device/media/KeyValueObservable.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class AVPlayer;
namespace media_detail {
struct DecodedFrame;
}

inline constexpr const char* AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
inline constexpr const char* AVPlayerItemFailedToPlayToEndTimeNotification =
    "AVPlayerItemFailedToPlayToEndTimeNotification";
inline constexpr const char* AVPlayerItemPlaybackStalledNotification = "AVPlayerItemPlaybackStalledNotification";
// userInfo of the failed-to-play-to-end notification: {"domain", "code", "message"}.
inline constexpr const char* AVPlayerItemFailedToPlayToEndTimeErrorKey = "AVPlayerItemFailedToPlayToEndTimeErrorKey";

enum AVPlayerItemStatus { AVPlayerItemStatusUnknown = 0, AVPlayerItemStatusReadyToPlay = 1, AVPlayerItemStatusFailed = 2 };

class AVPlayerItem : public KeyValueObservable, public std::enable_shared_from_this<AVPlayerItem> {
public:
    static std::shared_ptr<AVPlayerItem> playerItemWithAsset(std::shared_ptr<AVURLAsset> asset);
    static std::shared_ptr<AVPlayerItem> playerItemWithURL(std::string url);
    ~AVPlayerItem() override;

    const std::shared_ptr<AVURLAsset>& asset() const { return asset_; }
    AVPlayerItemStatus status() const { return status_; }
    const std::optional<Error>& error() const { return error_; }
    // Invalid until ready to play; indefinite for a live stream.
    CMTime duration() const;
    CMTime currentTime() const;
    std::vector<CMTimeRange> loadedTimeRanges() const;
    bool isPlaybackBufferEmpty() const { return bufferEmpty_; }
    bool isPlaybackLikelyToKeepUp() const { return likelyToKeepUp_; }
    bool isPlaybackBufferFull() const { return bufferFull_; }
    MediaSize presentationSize() const { return presentationSize_; }

    Value valueForKey(const std::string& key) const override;

    // The picture of the current time (nothing before the first one is
    // decoded, or without a decoded stream), and the stream's name.
    std::shared_ptr<const media_detail::DecodedFrame> currentFrame();
    const std::string& streamName() const;
    // Whether the item plays a decoded stream (an HLS one) rather than a bare timeline.
    bool isDecodedStream() const { return stream_ != nullptr; }
    // Pictures decoded and waiting (the memory a player holds).
    std::size_t queuedFrames() const;

    // The network and the stream as tests script them: a stream's fetches
    // wait while the rate is 0.
    double bufferRate() const { return bufferRate_; }
    void setBufferRate(double mediaSecondsPerSecond);
    void failWithError(const Error& error);      // the item fails: status 2
    void failToPlayToEnd(const Error& error);    // playback breaks off

private:
    friend class AVPlayer;
    explicit AVPlayerItem(std::shared_ptr<AVURLAsset> asset);

    // From the player.
    void attach(const std::shared_ptr<AVPlayer>& player);
    void detach();
    void setPlayerRate(double rate);
    void seekTo(double seconds);

    bool live() const { return duration_.isIndefinite(); }
    double endSeconds() const;  // where buffering stops: the end, or the live window's edge
    double position(RunLoop::TimePoint at) const;
    void advanceTo(RunLoop::TimePoint now);
    void update();
    void schedule();
    double effectiveRate() const;

    // The stream (AVPlayerItem.cpp): its segments, fetches and decoder.
    struct Stream;
    void startStream();
    void pumpStream();
    void fetchSegment(long long sequence);
    void refreshPlaylist();
    void mergePlaylist(const HlsPlaylist& list);
    void feedDecoder();
    void restartDecoder();
    void stopStream();
    void measureStream();  // rangeStart_ and loadedEnd_ from the fetched segments
    void streamFailed(long code, const std::string& why);
    void breakOff(const Error& error);  // after ready: the notification, on the next turn of the loop
    void resumeStream();                 // a play or a seek after playback broke off
    void scheduleRefresh();

    std::shared_ptr<AVURLAsset> asset_;
    std::weak_ptr<AVPlayer> player_;
    AVPlayerItemStatus status_ = AVPlayerItemStatusUnknown;
    std::optional<Error> error_;
    CMTime duration_ = CMTime::invalid();  // the asset's, once loaded
    bool loaded_ = false;                  // the asset has loaded
    double bufferRate_;
    double playerRate_ = 0;

    // The timeline: where playback is and what is buffered, as of `anchor_`.
    RunLoop::TimePoint anchor_{};
    double position_ = 0;
    double rangeStart_ = 0, loadedEnd_ = 0;
    bool ended_ = false;

    bool bufferEmpty_ = true, likelyToKeepUp_ = false, bufferFull_ = false;
    // The ranges last reported; behind a pointer, so that the readers of an
    // item need not know a value.
    std::unique_ptr<Value> lastRanges_;
    MediaSize presentationSize_;

    bool updating_ = false, updateAgain_ = false;
    RunLoop::CallId pending_ = 0;
    std::unique_ptr<Stream> stream_;
};

}  // namespace platform
