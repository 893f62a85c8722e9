/*
 * Keeps a pool of run-loop threads in slots_, the normal ones from 0 up and the background one in
 * kBackgroundSlot, each started on first demand. Callers get a random normal thread, or a fixed
 * one by identifier. checkThreadsActivityWithRectify(), called repeatedly, pings each thread and
 * reports those that left the last ping unanswered. Where selectIdentifierLock_ and managerLock_
 * are both needed, the former is taken first.
 */
#include "FXCore/X/Foundation/FXThreadManager.h"

#include <random>

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"

std::shared_ptr<FXThreadManager> FXThreadManager::shareManager() {
    // Permanent threads outlive static destruction, so the manager is never freed.
    static auto* instance = new std::shared_ptr<FXThreadManager>(new FXThreadManager());
    return *instance;
}

void FXThreadManager::configNormalThreadCount(std::int64_t count) {
    // A count out of range is ignored and the old one stays; zero would break the modulo in
    // normalThread().
    if (count >= 1 && count <= kMaxNormalThreads) normalThreadCount_.store(count);
}

std::shared_ptr<FXThread> FXThreadManager::threadInSlot(int slot) const {
    std::lock_guard lock(managerLock_);
    return slots_[static_cast<std::size_t>(slot)];
}

std::shared_ptr<FXThread> FXThreadManager::startSlot(int slot) {
    std::lock_guard lock(managerLock_);
    auto& entry = slots_[static_cast<std::size_t>(slot)];
    // Looked up again under the lock, since another caller may have filled the slot after
    // threadInSlot() found it empty.
    if (!entry) {
        int argument = slot == kBackgroundSlot ? -1 : slot;
        entry = FXThread::startRunLoopThread([this, argument] { threadFunc(argument); },
            [](std::exception_ptr e) { FXTraceConfig::config()->writeExceptionSnapshot(e); });
    }
    return entry;
}

void FXThreadManager::threadFunc(int argument) {
    std::uint32_t tid = FXCurrentOsThreadId();
    int slot = argument == -1 ? kBackgroundSlot : argument;
    slotThreadIds_[static_cast<std::size_t>(slot)].store(tid);
    // Runs on the new thread after its handle has been given out, so threadIdForObject() can still
    // return 0 for a thread just started.
    mappingThreadObjectToThreadId(FXThread::current(), tid);
}

std::shared_ptr<FXThread> FXThreadManager::normalThread() {
    // One generator per calling thread, so picking a slot needs no lock.
    static thread_local std::minstd_rand random(std::random_device{}());
    auto count = normalThreadCount_.load();
    // With a count of 4, a random 10 gives slot 2.
    int slot = static_cast<int>(random() % static_cast<std::uint64_t>(count));
    if (auto thread = threadInSlot(slot)) return thread;
    return startSlot(slot);
}

std::shared_ptr<FXThread> FXThreadManager::backgroundThread() {
    if (auto thread = threadInSlot(kBackgroundSlot)) return thread;
    return startSlot(kBackgroundSlot);
}

std::shared_ptr<FXThread> FXThreadManager::normalThreadWithSelectIdentifier(
    const std::optional<std::string>& identifier) {
    if (!identifier) return normalThread();
    // Held across the choice, so two callers with the same new identifier cannot be given
    // different threads.
    std::lock_guard lock(selectIdentifierLock_);
    auto it = selectIdentifierMapping_.find(*identifier);
    if (it != selectIdentifierMapping_.end()) return it->second;
    auto thread = normalThread();
    selectIdentifierMapping_[*identifier] = thread;
    return thread;
}

void FXThreadManager::clearSelectIdentifierForThread(const std::shared_ptr<FXThread>& thread) {
    std::lock_guard lock(selectIdentifierLock_);
    for (auto it = selectIdentifierMapping_.begin(); it != selectIdentifierMapping_.end();) {
        // A dropped identifier is given a thread afresh the next time it is asked for.
        if (it->second == thread)
            it = selectIdentifierMapping_.erase(it);
        else
            ++it;
    }
}

bool FXThreadManager::isPermanentThread(const std::shared_ptr<FXThread>& thread) const {
    if (!thread) return false;
    std::lock_guard lock(managerLock_);
    if (slots_[kBackgroundSlot] == thread) return true;
    auto count = normalThreadCount_.load();
    // Only slots below the current count are searched: with a count of 4, a thread in slot 5
    // yields false. A thread moved to sickThreads_ is no longer found either.
    for (std::int64_t i = 0; i < count; ++i)
        if (slots_[static_cast<std::size_t>(i)] == thread) return true;
    return false;
}

std::string FXThreadManager::keyOf(const std::shared_ptr<FXThread>& thread) {
    return FXFormat("%p", static_cast<const void*>(thread.get()));
}

std::uint32_t FXThreadManager::threadIdForObject(const std::shared_ptr<FXThread>& thread) const {
    if (!thread) return 0;
    std::lock_guard lock(portLock_);
    auto it = threadObject2PortMapping_.find(keyOf(thread));
    return it == threadObject2PortMapping_.end() ? 0 : it->second;
}

void FXThreadManager::mappingThreadObjectToThreadId(const std::shared_ptr<FXThread>& thread, std::uint32_t threadId) {
    std::lock_guard lock(portLock_);
    threadObject2PortMapping_[keyOf(thread)] = threadId;
}

std::vector<std::shared_ptr<FXThread>> FXThreadManager::checkThreadsActivityWithRectify(bool rectify) {
    std::vector<std::shared_ptr<FXThread>> result;
    std::vector<std::shared_ptr<FXThread>> cleared;
    {
        std::lock_guard lock(managerLock_);
        for (int slot = 0; slot <= kBackgroundSlot; ++slot) {
            auto& entry = slots_[static_cast<std::size_t>(slot)];
            // 2 means pinged and not answered, 1 answered, 0 not pinged since the slot was
            // cleared. A thread still at 2 has run nothing as far as the ping since the previous
            // call, so the time between calls is the time it has to answer.
            if (!entry || activity_[static_cast<std::size_t>(slot)].load() != 2) continue;
            result.push_back(entry);
            if (rectify) {
                activity_[static_cast<std::size_t>(slot)].store(0);
                sickThreads_.push_back(entry);
                if (slot != kBackgroundSlot) cleared.push_back(entry);
                // Empties the slot, so the next request for it starts a new thread; sickThreads_
                // keeps the old handle.
                entry.reset();
            }
        }
    }
    // Done after managerLock_ is released: normalThreadWithSelectIdentifier() takes the two locks
    // in the opposite order, and nesting them here could deadlock.
    for (auto& thread : cleared) clearSelectIdentifierForThread(thread);

    for (int slot = 0; slot <= kBackgroundSlot; ++slot) {
        auto thread = threadInSlot(slot);
        if (!thread) continue;
        // Must come before the post. Otherwise a quick thread's 1 could be overwritten by this 2,
        // and the next call would report a thread that had answered.
        activity_[static_cast<std::size_t>(slot)].store(2);
        std::optional<int> which = slot == kBackgroundSlot ? std::nullopt : std::optional<int>(slot);
        thread->post([this, which] { activityPing(which); });
    }
    return result;
}

void FXThreadManager::activityPing(std::optional<int> slot) {
    // Runs on the pinged thread, so reaching it shows that the queue is moving; no slot stands for
    // the background thread.
    activity_[static_cast<std::size_t>(slot ? *slot : kBackgroundSlot)].store(1);
}

std::vector<std::shared_ptr<FXThread>> FXThreadManager::sickThreads() const {
    std::lock_guard lock(managerLock_);
    return sickThreads_;
}

std::vector<std::shared_ptr<FXThread>> FXThreadManager::threadsInSlots() const {
    std::lock_guard lock(managerLock_);
    std::vector<std::shared_ptr<FXThread>> threads;
    // Lists the filled slots whatever the configured count, unlike isPermanentThread().
    for (const auto& slot : slots_)
        if (slot) threads.push_back(slot);
    return threads;
}
