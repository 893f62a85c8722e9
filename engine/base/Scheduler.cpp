/*
 * Steps per-frame updates and timers once a frame, then runs the queued functions. Both kinds
 * share one entry type, held in two lists and matched by target, timers by key as well. Callbacks
 * may schedule or cancel while a frame runs: update() walks copies of the lists, cancelling only
 * sets a flag, and flagged entries are erased after both passes. The two lists have no lock, so
 * scheduling and cancelling belong on the engine's thread.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace cocos2d {

// Frame times add up in floating point: a timer due at 0.5 s must fire on the
// frame that ends at 0.5 s even when thirty 1/60 s steps sum a hair short.
static constexpr double kTimerDueEpsilon = 1e-6;

struct Scheduler::Entry {
    void* target = nullptr;
    std::string key;
    Callback callback;
    int priority = 0;
    bool paused = false;
    bool cancelled = false;
    // timers
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool forever = false;

    // Fires at most once per call, so a long frame does not bring several calls; time beyond the
    // due point is carried over. With interval 0.5 and elapsed 0.52 it fires with 0.5 and keeps
    // 0.02 for the next round.
    void step(double dt) {
        elapsed += dt;
        if (useDelay) {
            if (elapsed + kTimerDueEpsilon < delay) return;
            elapsed -= delay;
            useDelay = false;
            fire(static_cast<float>(delay));
        } else {
            if (elapsed + kTimerDueEpsilon < interval) return;
            double fired = interval > 0 ? interval : elapsed;
            // The tolerance lets a timer fire a hair early, which would leave a negative rest; max
            // holds it at zero.
            elapsed = interval > 0 ? std::max(0.0, elapsed - interval) : 0;
            fire(static_cast<float>(fired));
        }
    }
    // In its last call: a new schedule of the same key from inside it is a new timer.
    bool finishing() const { return !forever && timesExecuted > repeat; }
    void fire(float dt) {
        // Counted before the call so that finishing() already holds inside the last one: with
        // repeat 2 the third call sees 3 > 2.
        ++timesExecuted;
        auto cb = callback;  // the callback may unschedule itself
        if (cb) cb(dt);
        if (!forever && timesExecuted > repeat) cancelled = true;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    for (auto& e : timers_)
        if (!e->cancelled && !e->finishing() && e->target == target && e->key == key) {
            e->interval = interval;
            return;
        }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->paused = paused;
    e->interval = std::max(0.f, interval);
    e->delay = std::max(0.f, delay);
    e->useDelay = delay > 0;
    e->repeat = repeat;
    e->forever = repeat == CC_REPEAT_FOREVER;
    timers_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& e : timers_)
        if (e->target == target && e->key == key) e->cancelled = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& e) {
        return !e->cancelled && !e->finishing() && e->target == target && e->key == key;
    });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback update) {
    for (auto& e : updates_)
        if (!e->cancelled && e->target == target) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->priority = priority;
    e->paused = paused;
    e->callback = std::move(update);
    // upper_bound inserts after equal priorities, so targets of one priority run in the order they
    // were scheduled.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& other) { return p < other->priority; });
    updates_.insert(at, std::move(e));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : updates_)
        if (e->target == target) e->cancelled = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto& e : timers_)
        if (e->target == target) e->cancelled = true;
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->cancelled = true;
    // The system's own updates (the action manager) stay.
    for (auto& e : updates_)
        if (e->priority != PRIORITY_SYSTEM) e->cancelled = true;
}

void Scheduler::pauseTarget(void* target) {
    for (auto* list : {&updates_, &timers_})
        for (auto& e : *list)
            if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto* list : {&updates_, &timers_})
        for (auto& e : *list)
            if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    // The first live entry answers for the target, updates before timers; a target with no live
    // entry counts as not paused.
    for (const auto* list : {&updates_, &timers_})
        for (const auto& e : *list)
            if (e->target == target && !e->cancelled) return e->paused;
    return false;
}

void Scheduler::performFunctionInCocosThread(std::function<void()> function) {
    std::lock_guard lock(performMutex_);
    toPerform_.push_back(std::move(function));
}

void Scheduler::update(float frameDt) {
    double dt = static_cast<double>(frameDt) * timeScale_;
    // The copy keeps entries alive and the walk valid while callbacks add to updates_. An update
    // added now waits for the next frame; one cancelled before its turn is skipped at once.
    auto updates = updates_;
    for (auto& e : updates)
        if (!e->cancelled && !e->paused && e->callback) {
            auto cb = e->callback;
            cb(static_cast<float>(dt));
        }
    // Copied after the updates ran, so a timer scheduled by an update is stepped in this same
    // frame.
    auto timers = timers_;
    for (auto& e : timers)
        if (!e->cancelled && !e->paused) e->step(dt);
    std::erase_if(updates_, [](const auto& e) { return e->cancelled; });
    std::erase_if(timers_, [](const auto& e) { return e->cancelled; });

    std::vector<std::function<void()>> perform;
    {
        // Swapped out under the lock and run without it, so a function may queue another without
        // deadlock; that one runs next frame.
        std::lock_guard lock(performMutex_);
        perform.swap(toPerform_);
    }
    for (auto& f : perform) f();
}

}  // namespace cocos2d
