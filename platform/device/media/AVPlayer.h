#pragma once
// Plays one item at a time on the main loop's clock (see AVPlayerItem).
// Observable key: "rate". Periodic time observers fire each time playback
// passes a multiple of their interval, and once whenever playback starts,
// stops or jumps. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/device/media/AVPlayerItem.h"

namespace platform {

enum AVPlayerStatus { AVPlayerStatusUnknown = 0, AVPlayerStatusReadyToPlay = 1, AVPlayerStatusFailed = 2 };
enum AVPlayerActionAtItemEnd { AVPlayerActionAtItemEndAdvance = 0, AVPlayerActionAtItemEndPause = 1, AVPlayerActionAtItemEndNone = 2 };

class AVPlayer : public KeyValueObservable, public std::enable_shared_from_this<AVPlayer> {
public:
    using TimeObserverToken = std::uint64_t;

    static std::shared_ptr<AVPlayer> playerWithPlayerItem(std::shared_ptr<AVPlayerItem> item);
    static std::shared_ptr<AVPlayer> playerWithURL(std::string url);
    ~AVPlayer() override;

    const std::shared_ptr<AVPlayerItem>& currentItem() const { return item_; }
    void replaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item);

    void play() { setRate(1.0); }
    void pause() { setRate(0.0); }
    double rate() const { return rate_; }
    void setRate(double rate);
    AVPlayerStatus status() const { return AVPlayerStatusReadyToPlay; }
    const std::optional<Error>& error() const { return error_; }
    CMTime currentTime() const;

    // The completion runs on the main queue: finished, or false when a later
    // seek or a change of item cut the seek short.
    void seekToTime(CMTime time, std::function<void(bool finished)> completion = {});

    // Only the main queue delivers here; the block gets the current time.
    TimeObserverToken addPeriodicTimeObserverForInterval(CMTime interval, std::function<void(CMTime)> block);
    void removeTimeObserver(TimeObserverToken token);
    std::size_t timeObserverCount() const { return observers_.size(); }

    AVPlayerActionAtItemEnd actionAtItemEnd() const { return actionAtItemEnd_; }
    void setActionAtItemEnd(AVPlayerActionAtItemEnd a) { actionAtItemEnd_ = a; }
    bool usesExternalPlaybackWhileExternalScreenIsActive() const { return usesExternal_; }
    void setUsesExternalPlaybackWhileExternalScreenIsActive(bool v) { usesExternal_ = v; }
    bool allowsExternalPlayback() const { return allowsExternal_; }
    void setAllowsExternalPlayback(bool v) { allowsExternal_ = v; }
    bool isExternalPlaybackActive() const { return false; }  // no external screen here

    Value valueForKey(const std::string& key) const override;

private:
    friend class AVPlayerItem;
    AVPlayer() = default;

    // From the current item.
    void itemDidPlayToEnd(AVPlayerItem& item);
    void itemDidStall(AVPlayerItem& item);
    void itemTimelineChanged(AVPlayerItem& item);

    struct TimeObserver {
        double interval;  // seconds
        std::shared_ptr<std::function<void(CMTime)>> block;
        RunLoop::CallId pending = 0;
    };
    void scheduleObserver(TimeObserverToken token);
    void fireObservers();
    void rescheduleObservers();
    void cancelObservers();
    void failPendingSeek();

    std::shared_ptr<AVPlayerItem> item_;
    double rate_ = 0;
    std::optional<Error> error_;
    AVPlayerActionAtItemEnd actionAtItemEnd_ = AVPlayerActionAtItemEndPause;
    bool usesExternal_ = false, allowsExternal_ = true;

    std::map<TimeObserverToken, TimeObserver> observers_;
    TimeObserverToken nextToken_ = 1;
    double lastEffectiveRate_ = 0;

    std::function<void(bool)> seekCompletion_;
    std::uint64_t seekGeneration_ = 0;
};

}  // namespace platform
