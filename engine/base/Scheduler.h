#pragma once
// Timers and per-frame updates, stepped by the director once a frame with the
// frame's time. Callbacks belong to a target (a node) and are found again by
// key; a paused target keeps its timers without running them.
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

constexpr unsigned int CC_REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler() override;

    // One frame of `dt` seconds (scaled by the time scale).
    void update(float dt);

    // Every `interval` seconds (0: every frame), `repeat` + 1 times in all
    // (CC_REPEAT_FOREVER: until unscheduled), the first after `delay`.
    // Scheduling a key the target already has changes its interval only.
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, CC_REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // The target's update every frame, lower priorities first.
    void scheduleUpdate(void* target, int priority, bool paused, Callback update);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Runs `function` on the engine's thread at the next frame. Safe from any thread.
    void performFunctionInCocosThread(std::function<void()> function);

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> updates_;
    std::vector<std::shared_ptr<Entry>> timers_;
    float timeScale_ = 1;
    std::mutex performMutex_;
    std::vector<std::function<void()>> toPerform_;
};

}  // namespace cocos2d
