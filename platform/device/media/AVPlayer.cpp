/*
 * Holds the rate, the waiting seek and the time observers, and leaves the timeline itself to the
 * current item. A rate goes down to the item, which answers through itemTimelineChanged(),
 * itemDidPlayToEnd() or itemDidStall(); these re-time the observers or stop the player. Seek
 * completions, item notifications and the observer calls at a start, stop or jump go through the
 * main queue, so none of them runs inside the change that caused it.
 */
#include "platform/device/media/AVPlayer.h"

#include <cmath>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

// An item's notification, on the main queue after the change that caused it.
void postLater(const char* name, const std::shared_ptr<AVPlayerItem>& item) {
    // Held weakly, so an item released before the queue gets here posts nothing.
    std::weak_ptr<AVPlayerItem> weak = item;
    Dispatch::main().async([name, weak] {
        if (auto item = weak.lock()) NotificationCenter::defaultCenter().post(name, item.get(), nullptr, item);
    });
}

}  // namespace

std::shared_ptr<AVPlayer> AVPlayer::playerWithPlayerItem(std::shared_ptr<AVPlayerItem> item) {
    auto player = std::shared_ptr<AVPlayer>(new AVPlayer());
    // Attaching calls shared_from_this(), so the player must already be owned by a shared_ptr; a
    // constructor could not do this.
    if (item) player->replaceCurrentItemWithPlayerItem(std::move(item));
    return player;
}

std::shared_ptr<AVPlayer> AVPlayer::playerWithURL(std::string url) {
    return playerWithPlayerItem(AVPlayerItem::playerItemWithURL(std::move(url)));
}

AVPlayer::~AVPlayer() {
    cancelObservers();
    // The item may outlive the player, so it is told to drop its timer, decoder and fetches.
    if (item_) item_->detach();
}

Value AVPlayer::valueForKey(const std::string& key) const {
    if (key == "rate") return rate_;
    if (key == "status") return static_cast<int>(status());
    return nullptr;
}

CMTime AVPlayer::currentTime() const { return item_ ? item_->currentTime() : CMTime::zero(); }

void AVPlayer::setRate(double rate) {
    if (std::isnan(rate)) return;
    const Value old = rate_;
    rate_ = rate;
    didChangeValueForKey("rate", old);
    // Passes rate_, not the argument: if an observer of "rate" has just set another rate, that
    // later one stands.
    if (item_) item_->setPlayerRate(rate_);
}

void AVPlayer::replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item) {
    if (item == item_) return;
    // Checked before anything changes, so a throw leaves the player as it was. An item whose
    // earlier player is gone may be taken.
    if (item && !item->player_.expired())
        throw Exception("NSInvalidArgumentException",
                        "An AVPlayerItem cannot be associated with more than one instance of AVPlayer");
    failPendingSeek();
    if (item_) item_->detach();
    item_ = std::move(item);
    // The new item counts as stopped, so its first non-zero rate is seen as a start. The observers
    // stay registered and lose just their timers; itemTimelineChanged() sets these again.
    lastEffectiveRate_ = 0;
    cancelObservers();
    if (!item_) return;
    item_->attach(shared_from_this());
    item_->setPlayerRate(rate_);
}

void AVPlayer::seekToTime(CMTime time, std::function<void(bool)> completion) {
    failPendingSeek();
    if (!item_ || !time.isNumeric()) {
        if (completion) Dispatch::main().async([completion] { completion(false); });
        return;
    }
    // Ties the queued answer to this seek. Seek A takes 1; if B follows before the queue runs,
    // failPendingSeek() answers A with false and moves to 2, and B takes 3, so A's block finds 1
    // against 3 and leaves B's completion alone.
    const std::uint64_t generation = ++seekGeneration_;
    seekCompletion_ = std::move(completion);
    item_->seekTo(time.seconds());
    fireObservers();  // time jumped
    // The rate may be the same as before the jump, in which case itemTimelineChanged() leaves the
    // timers alone; they were worked out from the old position.
    rescheduleObservers();
    std::weak_ptr<AVPlayer> weak = shared_from_this();
    Dispatch::main().async([weak, generation] {
        auto self = weak.lock();
        if (!self || self->seekGeneration_ != generation || !self->seekCompletion_) return;
        // Taken out before it is called, so the completion may itself start another seek.
        auto done = std::move(self->seekCompletion_);
        self->seekCompletion_ = nullptr;
        done(true);
    });
}

void AVPlayer::failPendingSeek() {
    if (!seekCompletion_) return;
    auto done = std::move(seekCompletion_);
    seekCompletion_ = nullptr;
    ++seekGeneration_;
    Dispatch::main().async([done] { done(false); });
}

AVPlayer::TimeObserverToken AVPlayer::addPeriodicTimeObserverForInterval(CMTime interval,
                                                                         std::function<void(CMTime)> block) {
    const TimeObserverToken token = nextToken_++;
    // An interval that is invalid, zero or negative becomes one second, since scheduleObserver()
    // divides by it.
    const double seconds = interval.isNumeric() && interval.seconds() > 0 ? interval.seconds() : 1.0;
    observers_[token] = TimeObserver{seconds, std::make_shared<std::function<void(CMTime)>>(std::move(block))};
    scheduleObserver(token);
    return token;
}

void AVPlayer::removeTimeObserver(TimeObserverToken token) {
    auto it = observers_.find(token);
    if (it == observers_.end()) return;
    if (it->second.pending) RunLoop::main().cancel(it->second.pending);
    observers_.erase(it);
}

void AVPlayer::cancelObservers() {
    for (auto& [token, o] : observers_) {
        if (o.pending) RunLoop::main().cancel(o.pending);
        o.pending = 0;
    }
}

void AVPlayer::scheduleObserver(TimeObserverToken token) {
    auto it = observers_.find(token);
    if (it == observers_.end()) return;
    auto& o = it->second;
    auto& loop = RunLoop::main();
    if (o.pending) loop.cancel(o.pending);
    o.pending = 0;
    const double rate = item_ ? item_->effectiveRate() : 0.0;
    if (rate <= 0) return;
    const auto now = loop.now();
    const double current = item_->position(now);
    const double next = (std::floor(current / o.interval + 1e-6) + 1) * o.interval;
    const auto delay = std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>((next - current) / rate));
    std::weak_ptr<AVPlayer> weak = shared_from_this();
    o.pending = loop.scheduleAt(now + delay, [weak, token] {
        auto self = weak.lock();
        if (!self) return;
        auto found = self->observers_.find(token);
        if (found == self->observers_.end()) return;
        found->second.pending = 0;
        // A shared copy keeps the block alive if it removes its own observer; scheduleObserver()
        // then finds no token and stops.
        auto block = found->second.block;
        (*block)(self->currentTime());
        self->scheduleObserver(token);
    });
}

void AVPlayer::rescheduleObservers() {
    for (auto& [token, o] : observers_) scheduleObserver(token);
}

void AVPlayer::fireObservers() {
    if (observers_.empty()) return;
    // The time of the start, stop or jump itself, whenever the call gets to run.
    const CMTime at = currentTime();
    std::weak_ptr<AVPlayer> weak = shared_from_this();
    Dispatch::main().async([weak, at] {
        auto self = weak.lock();
        if (!self) return;
        // Collected first, because a block may add or remove observers and so change the map.
        std::vector<std::shared_ptr<std::function<void(CMTime)>>> blocks;
        for (auto& [token, o] : self->observers_) blocks.push_back(o.block);
        for (auto& b : blocks) (*b)(at);
    });
}

void AVPlayer::itemTimelineChanged(AVPlayerItem& item) {
    if (item_.get() != &item) return;
    const double rate = item.effectiveRate();
    if (rate == lastEffectiveRate_) return;  // pending fires stay as they are: the timeline runs on
    // Going from rate 0 to 1 calls the observers and re-times them; going from 1 to 2 just
    // re-times them.
    if ((rate > 0) != (lastEffectiveRate_ > 0)) fireObservers();  // playback started or stopped
    lastEffectiveRate_ = rate;
    rescheduleObservers();
}

void AVPlayer::itemDidPlayToEnd(AVPlayerItem& item) {
    if (item_.get() != &item) return;
    // The rate drops before the notification is queued, so its handlers find the player stopped,
    // unless the action is None.
    if (actionAtItemEnd_ != AVPlayerActionAtItemEndNone) setRate(0);
    postLater(AVPlayerItemDidPlayToEndTimeNotification, item_);
}

void AVPlayer::itemDidStall(AVPlayerItem& item) {
    if (item_.get() != &item) return;
    // Playback does not go on by itself once the buffer fills again; a new rate has to be set.
    setRate(0);
    postLater(AVPlayerItemPlaybackStalledNotification, item_);
}

}  // namespace platform
