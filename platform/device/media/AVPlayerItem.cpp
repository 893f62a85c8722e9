#include "platform/device/media/AVPlayerItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device/media/AVPlayer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"

namespace platform {

namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kReadyAhead = 2.0;    // buffered seconds before an item is ready to play
constexpr double kKeepUpAhead = 5.0;   // buffered seconds ahead that keep playback going
constexpr double kLiveWindow = 30.0;   // how far ahead a live stream buffers
constexpr auto kBufferTick = std::chrono::milliseconds(500);
constexpr std::int32_t kLoadedRangeTimescale = 600;
const MediaSize kDefaultPresentationSize{640, 360};

double secondsBetween(RunLoop::TimePoint a, RunLoop::TimePoint b) {
    return std::chrono::duration<double>(b - a).count();
}

Value sizeValue(const MediaSize& s) { return {{"width", s.width}, {"height", s.height}}; }

bool buffering(bool loaded, bool attached, AVPlayerItemStatus status) {
    return loaded && attached && status != AVPlayerItemStatusFailed;
}

}  // namespace

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithAsset(std::shared_ptr<AVURLAsset> asset) {
    return std::shared_ptr<AVPlayerItem>(new AVPlayerItem(std::move(asset)));
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::playerItemWithURL(std::string url) {
    return playerItemWithAsset(AVURLAsset::URLAssetWithURLOptions(std::move(url)));
}

AVPlayerItem::AVPlayerItem(std::shared_ptr<AVURLAsset> asset)
    : asset_(std::move(asset)), bufferRate_(Settings::shared().real("media.buffer_rate")) {}

AVPlayerItem::~AVPlayerItem() {
    if (pending_) RunLoop::main().cancel(pending_);
}

CMTime AVPlayerItem::duration() const {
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

double AVPlayerItem::effectiveRate() const {
    return (status_ == AVPlayerItemStatusReadyToPlay && !ended_ && playerRate_ > 0) ? playerRate_ : 0.0;
}

double AVPlayerItem::endSeconds() const {
    return live() ? position_ + kLiveWindow : duration_.seconds();
}

double AVPlayerItem::position(RunLoop::TimePoint at) const {
    const double dt = std::max(0.0, secondsBetween(anchor_, at));
    double p = position_ + effectiveRate() * dt;
    if (!live() && duration_.isNumeric()) p = std::min(p, duration_.seconds());
    const double buffered = std::min(loadedEnd_ + (loaded_ ? bufferRate_ * dt : 0.0), live() ? p + kLiveWindow : p + 1e12);
    return std::min(p, std::max(buffered, position_));
}

void AVPlayerItem::advanceTo(RunLoop::TimePoint now) {
    const double dt = secondsBetween(anchor_, now);
    anchor_ = now;
    if (dt <= 0) return;
    const bool grows = buffering(loaded_, !player_.expired(), status_);
    const double newLoaded = grows ? loadedEnd_ + bufferRate_ * dt : loadedEnd_;
    double p = position_ + effectiveRate() * dt;
    if (!live() && duration_.isNumeric()) p = std::min(p, duration_.seconds());
    p = std::min(p, std::max(newLoaded, position_));  // playback cannot pass what is buffered
    position_ = p;
    loadedEnd_ = std::min(newLoaded, endSeconds());
}

void AVPlayerItem::attach(const std::shared_ptr<AVPlayer>& player) {
    player_ = player;
    anchor_ = RunLoop::main().now();
    if (loaded_ || asset_->status() == AVURLAsset::LoadStatus::Loading) {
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
        self->advanceTo(RunLoop::main().now());
        self->loaded_ = true;
        self->duration_ = self->asset_->duration();
        self->update();
    });
}

void AVPlayerItem::detach() {
    advanceTo(RunLoop::main().now());
    player_.reset();
    playerRate_ = 0;
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
}

void AVPlayerItem::setPlayerRate(double rate) {
    advanceTo(RunLoop::main().now());
    playerRate_ = std::max(0.0, rate);
    update();
}

void AVPlayerItem::seekTo(double seconds) {
    advanceTo(RunLoop::main().now());
    double target = std::max(0.0, std::isnan(seconds) ? 0.0 : seconds);
    if (!live() && duration_.isNumeric()) target = std::min(target, duration_.seconds());
    position_ = target;
    ended_ = false;
    if (target < rangeStart_ - kEpsilon || target > loadedEnd_ + kEpsilon) rangeStart_ = loadedEnd_ = target;
    update();
}

void AVPlayerItem::setBufferRate(double mediaSecondsPerSecond) {
    advanceTo(RunLoop::main().now());
    bufferRate_ = std::max(0.0, mediaSecondsPerSecond);
    update();
}

void AVPlayerItem::failWithError(const Error& error) {
    if (status_ == AVPlayerItemStatusFailed) return;
    advanceTo(RunLoop::main().now());
    error_ = error;
    const Value old = valueForKey("status");
    status_ = AVPlayerItemStatusFailed;
    Log::system().info("media: item failed: {}", error.message);
    didChangeValueForKey("status", old);
    update();
}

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

        const double remaining = live() ? std::numeric_limits<double>::infinity() : duration_.seconds() - position_;
        const double ahead = loadedEnd_ - position_;
        if (status_ == AVPlayerItemStatusUnknown && !player_.expired() &&
            ahead >= std::min(kReadyAhead, remaining) - kEpsilon) {
            presentationSize_ = asset_->naturalSize().width > 0 ? asset_->naturalSize() : kDefaultPresentationSize;
            const Value oldStatus = valueForKey("status"), oldDuration = valueForKey("duration");
            status_ = AVPlayerItemStatusReadyToPlay;
            didChangeValueForKey("status", oldStatus);
            didChangeValueForKey("duration", oldDuration);
            didChangeValueForKey("presentationSize", sizeValue(MediaSize{}));
            if (updateAgain_) continue;
        }

        const Value ranges = valueForKey("loadedTimeRanges");
        if (ranges != lastRanges_) {
            const Value old = lastRanges_;
            lastRanges_ = ranges;
            didChangeValueForKey("loadedTimeRanges", old);
            if (updateAgain_) continue;
        }
        if (status_ == AVPlayerItemStatusReadyToPlay) {
            const bool fullyLoaded = !live() && loadedEnd_ >= duration_.seconds() - kEpsilon;
            change("playbackBufferEmpty", bufferEmpty_, ahead <= kEpsilon && !fullyLoaded);
            if (updateAgain_) continue;
            change("playbackLikelyToKeepUp", likelyToKeepUp_, ahead >= std::min(kKeepUpAhead, remaining) - kEpsilon);
            if (updateAgain_) continue;
            change("playbackBufferFull", bufferFull_, fullyLoaded || (live() && ahead >= kLiveWindow - kEpsilon));
            if (updateAgain_) continue;
        }

        if (effectiveRate() > 0) {
            auto player = player_.lock();
            if (!live() && remaining <= kEpsilon) {
                ended_ = true;
                if (player) player->itemDidPlayToEnd(*this);
            } else if (ahead <= kEpsilon && loadedEnd_ < endSeconds() - kEpsilon) {
                if (player) player->itemDidStall(*this);
            }
        }
    } while (updateAgain_);
    updating_ = false;
    schedule();
    if (auto player = player_.lock()) player->itemTimelineChanged(*this);
}

void AVPlayerItem::schedule() {
    auto& loop = RunLoop::main();
    if (pending_) loop.cancel(pending_);
    pending_ = 0;
    if (status_ == AVPlayerItemStatusFailed || player_.expired() || !loaded_) return;

    double delay = std::numeric_limits<double>::infinity();
    if (bufferRate_ > 0 && loadedEnd_ < endSeconds() - kEpsilon) delay = std::chrono::duration<double>(kBufferTick).count();
    if (const double rate = effectiveRate(); rate > 0) {
        if (!live()) delay = std::min(delay, (duration_.seconds() - position_) / rate);
        if (rate > bufferRate_ && loadedEnd_ < endSeconds() - kEpsilon)
            delay = std::min(delay, (loadedEnd_ - position_) / (rate - bufferRate_));
    }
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
