/*
 * Models an item's playback without a running clock: position and buffer end are stored for one
 * anchor time and carried forward on demand. update() is the hub: it brings them up to now, tells
 * observers what changed, reports an end or a stall to the player and schedules the next look.
 * Without a playlist the buffer grows at bufferRate_; with one, segments are fetched one at a
 * time, handed to the decoder in order, and the buffer is measured from them. Code that changes
 * the rate, the position or the buffer calls advanceTo() first.
 */
#include "platform/device/media/AVPlayerItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/device/media/AVPlayer.h"
#include "platform/device/media/detail/RetriedFetch.h"
#include "platform/device/media/detail/VideoPipeline.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

namespace {

// Slack of a microsecond, for comparing seconds that were added up as doubles.
constexpr double kEpsilon = 1e-6;
constexpr double kReadyAhead = 2.0;    // buffered seconds before an item is ready to play
constexpr double kKeepUpAhead = 5.0;   // buffered seconds ahead that keep playback going
constexpr double kLiveWindow = 30.0;   // how far ahead a live stream buffers
constexpr auto kBufferTick = std::chrono::milliseconds(500);
constexpr std::int32_t kLoadedRangeTimescale = 600;
constexpr double kFetchAhead = 120.0;  // how far ahead a stream's segments are fetched
constexpr double kKeptBehind = 30.0;   // fetched seconds kept behind the current time
constexpr double kLiveKeptBehind = 120.0;  // a live stream's segments known behind it
constexpr int kLiveStartFromEnd = 3;   // a live stream starts this many segments before its newest end
const MediaSize kDefaultPresentationSize{640, 360};

double secondsBetween(RunLoop::TimePoint a, RunLoop::TimePoint b) {
    return std::chrono::duration<double>(b - a).count();
}

Value sizeValue(const MediaSize& s) { return {{"width", s.width}, {"height", s.height}}; }

// Whether a buffer without segments grows: it stands still while no player holds the item.
bool buffering(bool loaded, bool attached, AVPlayerItemStatus status) {
    return loaded && attached && status != AVPlayerItemStatusFailed;
}

}  // namespace

// The segments' timeline and the work done on it. Starts follow one another without gaps, each at
// the end of the one before. An entry that is loaded but has no bytes was played and let go; it
// still counts towards the loaded range until the next seek.
struct AVPlayerItem::Stream {
    struct Entry {
        std::string url;
        double start = 0, duration = 0;  // on the item's timeline
        std::shared_ptr<const Bytes> bytes;
        bool loaded = false;  // fetched since the last seek (its bytes may have gone since, once played)
        bool gaveUp = false;  // its tries were spent before playback reached it
    };
    std::map<long long, Entry> segments;  // by media sequence number
    double targetDuration = 4;
    std::shared_ptr<media_detail::RetriedFetch> fetch, refresh;
    bool halted = false;  // playback broke off: nothing is fetched until it is played or sought again
    // The sequence number being fetched, or -1 when none is.
    long long fetching = -1;
    RunLoop::CallId refreshTimer = 0;
    std::unique_ptr<media_detail::VideoPipeline> pipeline;
    // Everything before this number has been handed to the decoder or is not wanted by it.
    long long nextToDecode = 0;
    bool pictured = false;  // a picture of this run was decoded
    MediaSize size;
    std::string name;

    // The segment that holds time `t`, else the first after it, else none (-1).
    long long sequenceAt(double t) const {
        // The slack puts a time on a border into the later segment: with segments 0-4 and 4-8,
        // time 3 gives the first, 4 the second and 8 gives -1.
        for (const auto& [sequence, e] : segments)
            if (t < e.start + e.duration - kEpsilon) return sequence;
        return -1;
    }
    double end() const { return segments.empty() ? 0 : segments.rbegin()->second.start + segments.rbegin()->second.duration; }
    // After a seek, what was played and let go counts as not loaded.
    void forgetPlayed() {
        // Left as loaded, such a segment would be passed over by pumpStream(), and feedDecoder()
        // would stop at it for want of bytes.
        for (auto& [sequence, e] : segments)
            if (!e.bytes) e.loaded = false;
    }
};

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithAsset(std::shared_ptr<AVURLAsset> asset) {
    return std::shared_ptr<AVPlayerItem>(new AVPlayerItem(std::move(asset)));
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithURL(std::string url) {
    return playerItemWithAsset(AVURLAsset::URLAssetWithURLOptions(std::move(url)));
}

// lastRanges_ starts as an empty array, so a first update() with nothing buffered reports no
// change of ranges.
AVPlayerItem::AVPlayerItem(std::shared_ptr<AVURLAsset> asset)
    : asset_(std::move(asset)), bufferRate_(Settings::shared().real("media.buffer_rate")),
      lastRanges_(std::make_unique<Value>(Value::array())) {}

AVPlayerItem::~AVPlayerItem() {
    if (pending_) RunLoop::main().cancel(pending_);
    stopStream();
}

CMTime AVPlayerItem::duration() const {
    // Depends on the status, which is why update() reports "duration" together with "status".
    return status_ == AVPlayerItemStatusReadyToPlay ? duration_ : CMTime::invalid();
}

CMTime AVPlayerItem::currentTime() const {
    return CMTime::makeWithSeconds(position(RunLoop::main().now()), kCMTimeNanosecondTimescale);
}

std::vector<CMTimeRange> AVPlayerItem::loadedTimeRanges() const {
    if (!loaded_ || loadedEnd_ <= rangeStart_) return {};
    return {CMTimeRange{CMTime::makeWithSeconds(rangeStart_, kLoadedRangeTimescale),
                        CMTime::makeWithSeconds(loadedEnd_ - rangeStart_, kLoadedRangeTimescale)}};
}

Value AVPlayerItem::valueForKey(const std::string& key) const {
    if (key == "status") return static_cast<int>(status_);
    if (key == "duration") return duration().toValue();
    if (key == "playbackBufferEmpty") return bufferEmpty_;
    if (key == "playbackLikelyToKeepUp") return likelyToKeepUp_;
    if (key == "playbackBufferFull") return bufferFull_;
    if (key == "presentationSize") return sizeValue(presentationSize_);
    if (key == "loadedTimeRanges") {
        Value ranges = Value::array();
        for (const auto& r : loadedTimeRanges()) ranges.push_back(r.toValue());
        return ranges;
    }
    return nullptr;
}

// Zero until the item is ready and again once it has ended, even if the player keeps its rate; a
// seek clears ended_ and lets the time run again.
double AVPlayerItem::effectiveRate() const {
    return (status_ == AVPlayerItemStatusReadyToPlay && !ended_ && playerRate_ > 0) ? playerRate_ : 0.0;
}

double AVPlayerItem::endSeconds() const {
    if (stream_ && live()) return stream_->end();
    // Without segments a live item has no fixed end: it moves along, a window's length ahead of
    // the position.
    return live() ? position_ + kLiveWindow : duration_.seconds();
}

// Works out the position at a given time without storing it. From position 10 with 12 buffered, a
// buffer rate of 0.5 and playback at 1, six seconds later playback would be at 16 but the buffer
// ends at 15, so the answer is 15. The result is never below position_, so a short buffer holds
// the time still and does not turn it back.
double AVPlayerItem::position(RunLoop::TimePoint at) const {
    const double dt = std::max(0.0, secondsBetween(anchor_, at));
    double p = position_ + effectiveRate() * dt;
    if (!live() && duration_.isNumeric()) p = std::min(p, duration_.seconds());
    const double grown = loaded_ && !stream_ ? bufferRate_ * dt : 0.0;  // a stream's buffer grows only as segments come
    const double buffered = std::min(loadedEnd_ + grown, live() && !stream_ ? p + kLiveWindow : p + 1e12);
    return std::min(p, std::max(buffered, position_));
}

// Folds the time since the anchor into position_ and loadedEnd_ and moves the anchor to now. It
// has to run before a rate changes: after three seconds at rate 1, a switch to 2 would otherwise
// count those three seconds double.
void AVPlayerItem::advanceTo(RunLoop::TimePoint now) {
    const double dt = secondsBetween(anchor_, now);
    anchor_ = now;
    if (dt <= 0) return;
    const bool grows = !stream_ && buffering(loaded_, !player_.expired(), status_);
    const double newLoaded = grows ? loadedEnd_ + bufferRate_ * dt : loadedEnd_;
    double p = position_ + effectiveRate() * dt;
    if (!live() && duration_.isNumeric()) p = std::min(p, duration_.seconds());
    p = std::min(p, std::max(newLoaded, position_));  // playback cannot pass what is buffered
    position_ = p;
    // Comes after position_ is stored, because a live item's endSeconds() is measured from it.
    loadedEnd_ = stream_ ? newLoaded : std::min(newLoaded, endSeconds());
}

void AVPlayerItem::attach(const std::shared_ptr<AVPlayer>& player) {
    player_ = player;
    // Time spent off a player counts for nothing, so the anchor is simply set anew.
    anchor_ = RunLoop::main().now();
    if (loaded_ || asset_->status() == AVURLAsset::LoadStatus::Loading) {
        if (loaded_) startStream();
        update();
        return;
    }
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    asset_->loadValuesAsynchronously([weak] {
        auto self = weak.lock();
        if (!self || self->loaded_ || self->status_ == AVPlayerItemStatusFailed) return;
        if (self->asset_->status() == AVURLAsset::LoadStatus::Failed) {
            self->failWithError(self->asset_->error().value_or(Error{AVFoundationErrorDomain, AVErrorUnknown, "failed"}));
            return;
        }
        // Moves the anchor while loaded_ is still false; otherwise the wait for the asset would be
        // counted as buffering time.
        self->advanceTo(RunLoop::main().now());
        self->loaded_ = true;
        self->duration_ = self->asset_->duration();
        // The player may have gone while the asset loaded. The item is then loaded without a
        // stream, and the next attach() starts it.
        if (!self->player_.expired()) self->startStream();
        self->update();
    });
}

void AVPlayerItem::detach() {
    // Stores the position reached at the old rate, so the item can go on from there with another
    // player.
    advanceTo(RunLoop::main().now());
    player_.reset();
    playerRate_ = 0;
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
    // Off its player the item holds no decoder, pictures or fetched media; a new player starts them again.
    if (stream_) {
        stopStream();
        // Nothing is loaded any more, so this shrinks the range to an empty one at the current
        // position.
        measureStream();
    }
}

void AVPlayerItem::setPlayerRate(double rate) {
    advanceTo(RunLoop::main().now());
    // A negative rate counts as a pause; the item does not play backwards.
    playerRate_ = std::max(0.0, rate);
    // Playing lifts the halt left by a broken-off stream. A rate of zero must not, since
    // failToPlayToEnd() itself sets one.
    if (playerRate_ > 0) resumeStream();
    update();
}

void AVPlayerItem::seekTo(double seconds) {
    advanceTo(RunLoop::main().now());
    double target = std::max(0.0, std::isnan(seconds) ? 0.0 : seconds);
    if (!live() && duration_.isNumeric()) target = std::min(target, duration_.seconds());
    // Set before the stream is touched: the measuring, decoding and fetching below all start from
    // position_.
    position_ = target;
    ended_ = false;
    if (stream_) {
        resumeStream();
        // Must come before measureStream(), which would otherwise count segments whose bytes are
        // gone as still loaded.
        stream_->forgetPlayed();
        measureStream();
        restartDecoder();
        pumpStream();
    } else if (target < rangeStart_ - kEpsilon || target > loadedEnd_ + kEpsilon) {
        // Outside the buffered range loading starts afresh, inside it the buffer is kept: with
        // 0-20 buffered, a seek to 15 keeps it and a seek to 40 leaves an empty range at 40.
        rangeStart_ = loadedEnd_ = target;
    }
    update();
}

// For a stream the value works as a switch: zero or less keeps new segments from being fetched,
// and anything above lets them come at the network's pace.
void AVPlayerItem::setBufferRate(double mediaSecondsPerSecond) {
    advanceTo(RunLoop::main().now());
    bufferRate_ = std::max(0.0, mediaSecondsPerSecond);
    pumpStream();
    update();
}

void AVPlayerItem::failWithError(const Error& error) {
    // The first failure stands; later ones do not replace its error.
    if (status_ == AVPlayerItemStatusFailed) return;
    advanceTo(RunLoop::main().now());
    // Stored before the status changes, so an observer of "status" can read it.
    error_ = error;
    const Value old = valueForKey("status");
    status_ = AVPlayerItemStatusFailed;
    Log::system().info("media: item failed: {}", error.message);
    stopStream();
    didChangeValueForKey("status", old);
    // On a failed item this cancels the timer and lets the player see that the rate is now zero.
    update();
}

// Ends playback that had begun while the status stays ready, so the item can be played or sought
// again. The player is stopped before the notification, so a handler that calls play() is not
// overruled afterwards.
void AVPlayerItem::failToPlayToEnd(const Error& error) {
    auto player = player_.lock();
    if (player && player->currentItem().get() == this) player->setRate(0);
    NotificationCenter::defaultCenter().post(
        AVPlayerItemFailedToPlayToEndTimeNotification, this,
        Value{{AVPlayerItemFailedToPlayToEndTimeErrorKey,
               {{"domain", error.domain}, {"code", error.code}, {"message", error.message}}}},
        shared_from_this());
}

void AVPlayerItem::update() {
    // An observer may seek or change the rate from inside this method. Such a call asks for
    // another pass and returns; the running loop then starts over on the new state, so values
    // worked out earlier are not reported late.
    if (updating_) {
        updateAgain_ = true;
        return;
    }
    updating_ = true;
    auto keepAlive = shared_from_this();  // an observer may drop the last other reference
    // Sets one observed field and tells its observers when it changed.
    const auto change = [this](const char* key, auto& field, auto value) {
        if (field == value) return;
        const Value old = valueForKey(key);
        field = value;
        didChangeValueForKey(key, old);
    };
    do {
        updateAgain_ = false;
        advanceTo(RunLoop::main().now());
        if (status_ == AVPlayerItemStatusFailed) break;
        if (!loaded_) break;
        if (stream_) {
            // Measured after advanceTo(), so the time before a segment arrived is still held to
            // the old end of the buffer.
            measureStream();
            if (stream_->pipeline) stream_->pipeline->frameAt(position_);  // frees the pictures played
            pumpStream();
        }

        const double remaining = live() ? std::numeric_limits<double>::infinity() : duration_.seconds() - position_;
        const double ahead = loadedEnd_ - position_;
        // Ready needs two seconds ahead, or all that remains: a clip of 1.2 seconds is ready once
        // 1.2 are buffered. A stream also waits for its first decoded picture, which brings the
        // size.
        if (status_ == AVPlayerItemStatusUnknown && !player_.expired() &&
            ahead >= std::min(kReadyAhead, remaining) - kEpsilon && (!stream_ || stream_->pictured)) {
            presentationSize_ = stream_ ? stream_->size
                                        : asset_->naturalSize().width > 0 ? asset_->naturalSize() : kDefaultPresentationSize;
            // Both are read before the status changes, because the old duration is the invalid one
            // given until then.
            const Value oldStatus = valueForKey("status"), oldDuration = valueForKey("duration");
            status_ = AVPlayerItemStatusReadyToPlay;
            didChangeValueForKey("status", oldStatus);
            didChangeValueForKey("duration", oldDuration);
            didChangeValueForKey("presentationSize", sizeValue(MediaSize{}));
            // In a do-while loop this goes to the condition at the bottom, which is true here, so
            // the pass starts again from the top.
            if (updateAgain_) continue;
        }

        const Value ranges = valueForKey("loadedTimeRanges");
        if (ranges != *lastRanges_) {
            // The stored ranges are replaced before observers are told, so a further pass does not
            // report the same change twice.
            const Value old = *lastRanges_;
            *lastRanges_ = ranges;
            didChangeValueForKey("loadedTimeRanges", old);
            if (updateAgain_) continue;
        }
        if (status_ == AVPlayerItemStatusReadyToPlay) {
            // Tells the end of the media from a buffer run dry: at 60 of 60 seconds nothing lies
            // ahead, yet the buffer is not reported empty.
            const bool fullyLoaded = !live() && loadedEnd_ >= duration_.seconds() - kEpsilon;
            change("playbackBufferEmpty", bufferEmpty_, ahead <= kEpsilon && !fullyLoaded);
            if (updateAgain_) continue;
            // Near the end less is enough: with three seconds left and all of them buffered, this
            // is true although five are not ahead.
            change("playbackLikelyToKeepUp", likelyToKeepUp_, ahead >= std::min(kKeepUpAhead, remaining) - kEpsilon);
            if (updateAgain_) continue;
            change("playbackBufferFull", bufferFull_, fullyLoaded || (live() && ahead >= kLiveWindow - kEpsilon));
            if (updateAgain_) continue;
        }

        if (effectiveRate() > 0) {
            auto player = player_.lock();
            if (!live() && remaining <= kEpsilon) {
                // Set before the player is told. It brings the effective rate to zero, so a
                // further pass does not report the end again.
                ended_ = true;
                if (player) player->itemDidPlayToEnd(*this);
            } else if (ahead <= kEpsilon && (live() || loadedEnd_ < endSeconds() - kEpsilon)) {
                // The player answers by setting its rate to zero, which comes back through
                // setPlayerRate() as a request for another pass.
                if (player) player->itemDidStall(*this);
            }
        }
    } while (updateAgain_);
    updating_ = false;
    schedule();
    // Told last, when position and rate have settled, since the player times its observers from
    // them.
    if (auto player = player_.lock()) player->itemTimelineChanged(*this);
}

// Keeps a single timer for the earliest moment at which something can change: the next buffer
// tick, the end of the media or the end of the buffer.
void AVPlayerItem::schedule() {
    auto& loop = RunLoop::main();
    if (pending_) loop.cancel(pending_);
    pending_ = 0;
    if (status_ == AVPlayerItemStatusFailed || player_.expired() || !loaded_) return;

    double delay = std::numeric_limits<double>::infinity();
    const double tick = std::chrono::duration<double>(kBufferTick).count();
    const double rate = effectiveRate();
    if (stream_) {
        // Segments come by themselves; playing, the item looks again to fetch ahead and free what was played.
        if (rate > 0) {
            delay = tick;
            // When the buffered media runs out at this rate, if that comes before the tick.
            delay = std::min(delay, (loadedEnd_ - position_) / rate);
            if (!live()) delay = std::min(delay, (duration_.seconds() - position_) / rate);
        }
    } else {
        if (bufferRate_ > 0 && loadedEnd_ < endSeconds() - kEpsilon) delay = tick;
        if (rate > 0) {
            if (!live()) delay = std::min(delay, (duration_.seconds() - position_) / rate);
            // The buffer's end moves too, so the gap closes at the difference of the rates: 0.1
            // seconds ahead, played at 1 and filled at 0.5, are gone after 0.2 seconds, before the
            // half-second tick.
            if (rate > bufferRate_ && loadedEnd_ < endSeconds() - kEpsilon)
                delay = std::min(delay, (loadedEnd_ - position_) / (rate - bufferRate_));
        }
    }
    // Still infinite when nothing is due, as when paused with the buffer full. The item then
    // sleeps until a call or a fetched segment wakes it.
    if (!std::isfinite(delay)) return;
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    pending_ = loop.scheduleAt(anchor_ + std::chrono::duration_cast<RunLoop::Duration>(
                                             std::chrono::duration<double>(std::max(0.0, delay))),
                               [weak] {
                                   if (auto self = weak.lock()) {
                                       self->pending_ = 0;
                                       self->update();
                                   }
                               });
}

}  // namespace platform

namespace platform {

// ---- the stream ----

std::shared_ptr<const media_detail::DecodedFrame> AVPlayerItem::currentFrame() {
    if (!stream_ || !stream_->pipeline || status_ != AVPlayerItemStatusReadyToPlay) return nullptr;
    // Asks for the position at this very moment, so pictures move on between two updates.
    return stream_->pipeline->frameAt(position(RunLoop::main().now()));
}

const std::string& AVPlayerItem::streamName() const {
    static const std::string none;
    return stream_ ? stream_->name : none;
}

std::size_t AVPlayerItem::queuedFrames() const {
    return stream_ && stream_->pipeline ? stream_->pipeline->queuedFrames() : 0;
}

// Runs at each attach of a loaded item. The segment timeline is built once and kept over a detach,
// so position_ keeps its meaning; the decoder is made again if it was dropped.
void AVPlayerItem::startStream() {
    const auto& list = asset_->playlist();
    if (!list || status_ == AVPlayerItemStatusFailed) return;
    const bool fresh = !stream_;
    if (!stream_) {
        stream_ = std::make_unique<Stream>();
        stream_->targetDuration = list->targetDuration > 0 ? list->targetDuration : 4;
        // On demand the timeline is the list's; live, it starts a few segments before the newest end.
        const std::size_t first = live() && list->segments.size() > kLiveStartFromEnd
                                      ? list->segments.size() - kLiveStartFromEnd
                                      : 0;
        // The first segment taken is time zero. From a live list of ten segments of 4 seconds the
        // last three are taken, at 0, 4 and 8.
        double at = 0;
        for (std::size_t i = first; i < list->segments.size(); ++i) {
            const auto& s = list->segments[i];
            stream_->segments[s.sequence] = Stream::Entry{s.url, at, s.duration, nullptr};
            at += s.duration;
        }
    }
    if (!stream_->pipeline) {
        std::weak_ptr<AVPlayerItem> weak = shared_from_this();
        media_detail::VideoPipeline::Events events;
        events.format = [weak](int width, int height, const std::string& name) {
            auto self = weak.lock();
            if (!self || !self->stream_) return;
            self->stream_->pictured = true;
            self->stream_->name = name;
            const MediaSize size{static_cast<double>(width), static_cast<double>(height)};
            // Before the item is ready the size is just noted, and update() publishes it with the
            // status; later changes of size are told from here.
            if (self->status_ == AVPlayerItemStatusReadyToPlay && size != self->presentationSize_) {
                const Value old = self->valueForKey("presentationSize");
                self->presentationSize_ = size;
                self->didChangeValueForKey("presentationSize", old);
            }
            self->stream_->size = size;
            self->update();
        };
        events.failure = [weak](long long sequence, const std::string& why) {
            if (auto self = weak.lock())
                self->streamFailed(AVErrorDecodeFailed, "segment " + std::to_string(sequence) + ": " + why);
        };
        stream_->pipeline = std::make_unique<media_detail::VideoPipeline>(std::move(events));
        restartDecoder();
    }
    // One timer or one running read keeps the refreshes going; a second would start a chain beside
    // it.
    if (live() && !stream_->refreshTimer && !stream_->refresh) {
        // The asset has only just read the list: the next read is due a target duration later.
        if (fresh) scheduleRefresh();
        else refreshPlaylist();
    }
    measureStream();
    pumpStream();
}

// Drops what costs memory or network and keeps each segment's address and place in time, which
// startStream() needs to pick up again.
void AVPlayerItem::stopStream() {
    if (!stream_) return;
    stream_->fetch.reset();  // cancels it
    stream_->refresh.reset();
    stream_->fetching = -1;
    if (stream_->refreshTimer) RunLoop::main().cancel(stream_->refreshTimer);
    stream_->refreshTimer = 0;
    stream_->pipeline.reset();  // joins its worker: the decoder and its pictures go
    stream_->pictured = false;
    for (auto& [sequence, e] : stream_->segments) {
        e.bytes.reset();
        e.loaded = false;
        e.gaveUp = false;
    }
}

void AVPlayerItem::measureStream() {
    if (!stream_) return;
    // The loaded run around the current time: from where loading began (a start, a seek) to its end.
    auto it = stream_->segments.find(stream_->sequenceAt(position_));
    // Covers a position past the last segment too, where sequenceAt() gives -1. Otherwise the run
    // is followed both ways: with segments of 4 seconds, position 9, the first missing, the next
    // three loaded and the fifth missing, the range is 4 to 16.
    if (it == stream_->segments.end() || !it->second.loaded || it->second.start > position_ + kEpsilon) {
        rangeStart_ = loadedEnd_ = position_;
        return;
    }
    auto first = it;
    while (first != stream_->segments.begin() && std::prev(first)->second.loaded &&
           std::prev(first)->first == first->first - 1)
        --first;
    rangeStart_ = first->second.start;
    double end = rangeStart_;
    for (; it != stream_->segments.end() && it->second.loaded; ++it) end = it->second.start + it->second.duration;
    loadedEnd_ = end;
}

// Frees what was played, then starts at most one fetch. It is called after each change that may
// make room or need, and does nothing when there is nothing to fetch.
void AVPlayerItem::pumpStream() {
    if (!stream_ || !stream_->pipeline || status_ == AVPlayerItemStatusFailed || player_.expired()) return;
    // What was played goes (a live stream also forgets the segments long behind it).
    for (auto it = stream_->segments.begin(); it != stream_->segments.end();) {
        const double end = it->second.start + it->second.duration;
        // On demand the entries stay, however old, because a seek back needs them.
        if (live() && end < position_ - kLiveKeptBehind) {
            it = stream_->segments.erase(it);
            continue;
        }
        // Lets go of the bytes but leaves the entry loaded, so the loaded range does not shrink
        // behind the playback.
        if (end < position_ - kKeptBehind) it->second.bytes.reset();
        ++it;
    }
    // One fetch at a time: when it ends, its reply calls update(), which comes back here for the
    // next.
    if (stream_->fetch || bufferRate_ <= 0 || stream_->halted) return;
    const long long current = stream_->sequenceAt(position_);
    for (auto it = stream_->segments.find(current); it != stream_->segments.end(); ++it) {
        if (it->second.start > position_ + kFetchAhead) break;
        if (it->second.loaded) continue;
        if (it->second.gaveUp) {
            // Nothing after it can be played before it: fetching waits for playback to get there.
            if (it->first != current) return;
            // Playback has reached it, so it gets a new round of tries; if these fail as well, the
            // stream fails.
            it->second.gaveUp = false;
        }
        fetchSegment(it->first);
        return;
    }
}

void AVPlayerItem::fetchSegment(long long sequence) {
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    // Takes copies of the asset and the address, so the request does not depend on the entry,
    // which a live stream may erase meanwhile.
    const auto make = [asset = asset_, url = stream_->segments[sequence].url](HttpRequest& request) {
        asset->prepareRequest(request, url);
    };
    const auto fetched = [weak, sequence](const HttpResponse& response) {
        auto self = weak.lock();
        if (!self || !self->stream_) return;
        self->stream_->fetch.reset();
        self->stream_->fetching = -1;
        auto found = self->stream_->segments.find(sequence);
        if (found == self->stream_->segments.end()) return;  // a live segment forgotten meanwhile
        found->second.bytes = std::make_shared<const Bytes>(response.body);
        found->second.loaded = true;
        // Hands the bytes on before update(), which may go on to the next fetch.
        self->feedDecoder();
        self->advanceTo(RunLoop::main().now());
        self->update();
    };
    const auto gaveUp = [weak, sequence](long code, const std::string& why) {
        auto self = weak.lock();
        if (!self || !self->stream_) return;
        self->stream_->fetch.reset();
        self->stream_->fetching = -1;
        // Brings position_ up to now, because the check below decides by it whether playback is
        // already waiting for this segment.
        self->advanceTo(RunLoop::main().now());
        auto found = self->stream_->segments.find(sequence);
        if (found == self->stream_->segments.end()) {
            self->update();
            return;
        }
        const std::string what = "segment " + std::to_string(sequence) + ": " + why;
        if (self->stream_->sequenceAt(self->position_) != sequence) {
            // Playback has not got there yet: it may come by then.
            Log::system().info("media: {}; fetched again when playback reaches it", what);
            found->second.gaveUp = true;
            self->update();  // a seek meanwhile may want another segment now
            return;
        }
        self->streamFailed(code, what);
    };
    stream_->fetching = sequence;
    stream_->fetch = media_detail::RetriedFetch::start(make, fetched, gaveUp);
}

// Hands over segments in order and stops at the first without bytes, so one that arrives early
// waits for those before it.
void AVPlayerItem::feedDecoder() {
    if (!stream_ || !stream_->pipeline) return;
    for (auto it = stream_->segments.find(stream_->nextToDecode); it != stream_->segments.end() && it->second.bytes; ++it) {
        stream_->pipeline->enqueue(
            media_detail::PipelineSegment{it->first, it->second.start, it->second.duration, it->second.bytes});
        stream_->nextToDecode = it->first + 1;
    }
}

void AVPlayerItem::restartDecoder() {
    if (!stream_ || !stream_->pipeline) return;
    stream_->pipeline->restart(position_);
    // Segments from here on that still have their bytes are fed again without a fetch. Past the
    // last known segment this is -1, which matches no entry; mergePlaylist() then sets it just
    // after the last one it knew.
    stream_->nextToDecode = stream_->sequenceAt(position_);
    feedDecoder();
}

void AVPlayerItem::refreshPlaylist() {
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    const std::string base = asset_->playlistURL();
    const auto make = [asset = asset_, base](HttpRequest& request) { asset->prepareRequest(request, base); };
    const auto read = [weak, base](const HttpResponse& response) {
        auto self = weak.lock();
        if (!self || !self->stream_) return;
        self->stream_->refresh.reset();
        // Uses the address the answer came from, if it gives one, as the base for the list's
        // entries.
        auto list = parseHlsPlaylist(response.text(), response.url.empty() ? base : response.url);
        if (!list || list->isMaster()) {
            self->streamFailed(AVErrorFileFormatNotRecognized, "the live playlist is no longer a media playlist");
            return;
        }
        // Scheduled before the merge, whose observers may stop the stream; stopping then cancels
        // this timer as well. A changed target duration therefore counts from the following
        // refresh.
        self->scheduleRefresh();
        self->mergePlaylist(*list);
    };
    const auto gaveUp = [weak](long code, const std::string& why) {
        if (auto self = weak.lock(); self && self->stream_) {
            self->stream_->refresh.reset();
            self->streamFailed(code, "the live playlist: " + why);
        }
    };
    stream_->refresh = media_detail::RetriedFetch::start(make, read, gaveUp);
}

// Keeps a single timer, with at least half a second between reads however short the target
// duration is.
void AVPlayerItem::scheduleRefresh() {
    if (stream_->refreshTimer) RunLoop::main().cancel(stream_->refreshTimer);
    // Read again a target duration later (the loop's clock).
    const auto wait = std::chrono::duration_cast<RunLoop::Duration>(
        std::chrono::duration<double>(std::max(0.5, stream_->targetDuration)));
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    stream_->refreshTimer = RunLoop::main().scheduleAt(RunLoop::main().now() + wait, [weak] {
        if (auto self = weak.lock(); self && self->stream_) {
            self->stream_->refreshTimer = 0;
            self->refreshPlaylist();
        }
    });
}

void AVPlayerItem::mergePlaylist(const HlsPlaylist& list) {
    if (list.targetDuration > 0) stream_->targetDuration = list.targetDuration;
    const long long known = stream_->segments.empty() ? -1 : stream_->segments.rbegin()->first;
    double at = stream_->end();
    for (const auto& s : list.segments) {
        // Lists overlap, so known segments are skipped. If 9 is the last known and ends at 12, a
        // list of 8 to 11 with segments of 4 seconds adds 10 at 12 and 11 at 16.
        if (s.sequence <= known) continue;
        stream_->segments[s.sequence] = Stream::Entry{s.url, at, s.duration, nullptr};
        at += s.duration;
    }
    // A list that moved on past what was known: decoding goes on at its first new segment.
    if (stream_->segments.find(stream_->nextToDecode) == stream_->segments.end() && stream_->nextToDecode <= known)
        stream_->nextToDecode = known + 1;
    advanceTo(RunLoop::main().now());
    update();
}

void AVPlayerItem::streamFailed(long code, const std::string& why) {
    const Error error{AVFoundationErrorDomain, code, "the stream cannot be played: " + why};
    // Before the item is ready a failure is final; afterwards playback breaks off and can be taken
    // up again.
    if (status_ == AVPlayerItemStatusReadyToPlay) breakOff(error);
    else failWithError(error);
}

void AVPlayerItem::breakOff(const Error& error) {
    if (!stream_ || stream_->halted) return;
    Log::system().info("media: playback broke off: {}", error.message);
    // Keeps pumpStream() from fetching and makes further failures return above, so one break is
    // reported once.
    stream_->halted = true;
    stream_->fetch.reset();
    stream_->fetching = -1;
    if (stream_->refreshTimer) RunLoop::main().cancel(stream_->refreshTimer);
    stream_->refreshTimer = 0;
    stream_->refresh.reset();
    // Told on the next turn: its handlers may replace this item, which is in the middle of a reply now.
    std::weak_ptr<AVPlayerItem> weak = shared_from_this();
    Dispatch::main().async([weak, error] {
        // The halt is checked again because a play or seek in the meantime lifts it, and the
        // failure is then no longer reported.
        if (auto self = weak.lock(); self && self->stream_ && self->stream_->halted) self->failToPlayToEnd(error);
    });
}

// Lifts the halt for setPlayerRate() and seekTo(); on a stream that did not break off it does
// nothing.
void AVPlayerItem::resumeStream() {
    if (!stream_ || !stream_->halted || !stream_->pipeline) return;
    stream_->halted = false;
    restartDecoder();  // a picture that did not decode is tried again too
    // Breaking off cancelled both the timer and the read, so a live list is read at once to start
    // the chain again.
    if (live() && !stream_->refreshTimer && !stream_->refresh) refreshPlaylist();
    pumpStream();
}

}  // namespace platform
