/*
 * Runs an object's timers on a chosen thread and names each by a sequence number. An item first
 * waits in m_schedulingTimers; a task posted to its thread moves it to m_activeTimers and adds the
 * platform timer there. Each firing looks the item up again, so one no longer in the map does
 * nothing. The two maps have a lock each, and neither is held while a target is called.
 */
#include "FXCore/X/Foundation/FXTimerSuite.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Exception.h"

void FXTimerItem::invalidateTimer() {
    // No id means the platform timer was not added or is already removed, so a second call does
    // nothing.
    if (!timer) return;
    if (auto t = thread.lock()) t->removeTimer(*timer);
    timer.reset();
}

std::shared_ptr<FXTimerSuiteCore> FXTimerSuiteCore::create() {
    // The constructor is private, out of reach for std::make_shared; a shared_ptr owner is needed
    // because the methods call shared_from_this().
    return std::shared_ptr<FXTimerSuiteCore>(new FXTimerSuiteCore());
}

FXTimerSuiteCore::FXTimerSuiteCore() = default;

FXTimerSuiteCore::~FXTimerSuiteCore() = default;

std::uint32_t FXTimerSuiteCore::scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeatsOnThread(
    double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats,
    std::shared_ptr<FXThread> thread) {
    // Checked before a number is drawn or anything is stored, so a refused call leaves nothing in
    // the maps.
    if (!target || !target->respondsToSelector(selector))
        throw platform::Exception(kFXMisuseFramework,
                                  FXFormat("Callback NOT exactly set when schedule new timer! selector:%s", selector));
    if (!thread) thread = FXThreadManager::shareManager()->normalThread();
    auto item = std::make_shared<FXTimerItem>();
    item->interval = interval;
    item->target = std::move(target);
    item->selector = selector;
    item->userInfo = std::move(userInfo);
    item->repeats = repeats;
    item->thread = thread;
    FXNumberIDWrapper key = m_idGenerator.numberID();
    item->sequence = key.value();
    {
        // The posted task finds its item by key, so the entry must be in the map before the post.
        std::lock_guard lock(schedulingLock_);
        m_schedulingTimers[key] = item;
    }
    auto self = shared_from_this();
    thread->postAndWaitIfCurrent([self, key] { self->setTimerOnThreadWithParam(key); });
    FXTRACE(4, kFXTraceCategoryFramework,
            "schedule timer with sequence[%d], selector[%s], repeats[%d], interval[%f], suite[%p]", key.value(),
            selector, repeats, interval, static_cast<const void*>(this));
    return key.value();
}

void FXTimerSuiteCore::setTimerOnThreadWithParam(FXNumberIDWrapper sequence) {
    std::shared_ptr<FXTimerItem> item;
    {
        std::lock_guard lock(schedulingLock_);
        auto it = m_schedulingTimers.find(sequence);
        // A kill that came first has erased the entry, and then no platform timer is added.
        if (it == m_schedulingTimers.end()) return;
        item = it->second;
        m_schedulingTimers.erase(it);
    }
    {
        std::lock_guard lock(activeLock_);
        m_activeTimers[sequence] = item;
    }
    auto self = shared_from_this();
    // No lock guards item->timer: it is set here and reset in invalidateTimerOnItsThread, both
    // posted to the item's thread. The callback holds the core, which therefore lives at least as
    // long as the callback.
    item->timer = FXThread::current()->addTimer(item->interval, item->repeats,
                                                [self, sequence] { self->onTimerWithUserInfo(sequence); });
}

void FXTimerSuiteCore::onTimerWithUserInfo(FXNumberIDWrapper sequence) {
    std::shared_ptr<FXTimerItem> item;
    {
        std::lock_guard lock(activeLock_);
        auto it = m_activeTimers.find(sequence);
        if (it == m_activeTimers.end()) return;
        item = it->second;
        // A one-shot leaves the map before its target runs, so a kill from inside the callback
        // finds nothing to do; a repeating item stays for its next firing.
        if (!item->repeats) m_activeTimers.erase(it);
    }
    if (!item->target || !item->target->respondsToSelector(item->selector))
        throw platform::Exception(kFXMisuseFramework,
                                  FXFormat("Timer callback NOT exactly set! selector:%s", item->selector));
    // Called with no lock held: std::mutex is not recursive, and the target may schedule or kill
    // timers of this same suite.
    item->target->performSelectorWithObjects(item->selector, {item->userInfo});
}

void FXTimerSuiteCore::killTimerWithSequence(std::uint32_t sequence) {
    FXNumberIDWrapper key(sequence);
    {
        std::lock_guard lock(schedulingLock_);
        // Still waiting for its thread: erasing the entry is enough, since
        // setTimerOnThreadWithParam returns when it finds none.
        if (m_schedulingTimers.erase(key)) {
            FXTRACE(4, kFXTraceCategoryFramework, "kill scheduling timer with sequence[%d], suite[%p]", sequence,
                    static_cast<const void*>(this));
            return;
        }
    }
    std::shared_ptr<FXTimerItem> item;
    {
        std::lock_guard lock(activeLock_);
        auto it = m_activeTimers.find(key);
        if (it == m_activeTimers.end()) return;
        item = it->second;
    }
    auto thread = item->thread.lock();
    if (!thread) return;
    auto self = shared_from_this();
    thread->postAndWaitIfCurrent([self, item] { self->invalidateTimerOnItsThread(item); });
    FXTRACE(4, kFXTraceCategoryFramework, "kill timer with sequence[%d], suite[%p]", sequence,
            static_cast<const void*>(this));
}

void FXTimerSuiteCore::invalidateTimerOnItsThread(const std::shared_ptr<FXTimerItem>& item) {
    item->invalidateTimer();
    std::lock_guard lock(activeLock_);
    // Erasing a key already gone does nothing, so two kills of one timer may both get here.
    m_activeTimers.erase(FXNumberIDWrapper(item->sequence));
}

void FXTimerSuiteCore::killAllTimers() {
    std::vector<FXNumberIDWrapper> keys;
    {
        std::lock_guard lock(activeLock_);
        // Keys are copied first because killTimerWithSequence locks activeLock_ itself and can
        // lead to an erase from this map.
        for (const auto& [key, item] : m_activeTimers) keys.push_back(key);
    }
    for (const auto& key : keys) killTimerWithSequence(key.value());
    FXTRACE(4, kFXTraceCategoryFramework, "kill all timers, suite[%p]", static_cast<const void*>(this));
}

std::size_t FXTimerSuiteCore::schedulingCount() const {
    std::lock_guard lock(schedulingLock_);
    return m_schedulingTimers.size();
}

std::size_t FXTimerSuiteCore::activeCount() const {
    std::lock_guard lock(activeLock_);
    return m_activeTimers.size();
}

FXTimerSuite::FXTimerSuite() : core_(FXTimerSuiteCore::create()) {}

// Dropping core_ would not stop active timers, since their callbacks hold the core too.
FXTimerSuite::~FXTimerSuite() { core_->killAllTimers(); }

std::uint32_t FXTimerSuite::scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
    double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats) {
    auto current = FXThread::current();
    std::shared_ptr<FXThread> thread =
        FXThreadManager::shareManager()->isPermanentThread(current) ? current : nullptr;
    return core_->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeatsOnThread(
        interval, std::move(target), selector, std::move(userInfo), repeats, thread);
}

void FXTimerSuite::killTimerWithSequence(std::uint32_t sequence) { core_->killTimerWithSequence(sequence); }

void FXTimerSuite::killAllTimers() { core_->killAllTimers(); }
