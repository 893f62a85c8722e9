#pragma once
// The framework's permanent threads: up to eight normal threads picked at
// random or pinned to a select identifier, and one background thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXThread.h"

class FXThreadManager {
public:
    static std::shared_ptr<FXThreadManager> shareManager();

    static constexpr int kMaxNormalThreads = 8;
    static constexpr int kBackgroundSlot = 8;

    std::int64_t getNormalThreadCount() const { return normalThreadCount_.load(); }
    void configNormalThreadCount(std::int64_t count);

    std::shared_ptr<FXThread> normalThread();
    std::shared_ptr<FXThread> backgroundThread();
    std::shared_ptr<FXThread> normalThreadWithSelectIdentifier(const std::optional<std::string>& identifier);
    void clearSelectIdentifierForThread(const std::shared_ptr<FXThread>& thread);

    bool isPermanentThread(const std::shared_ptr<FXThread>& thread) const;
    std::uint32_t threadIdForObject(const std::shared_ptr<FXThread>& thread) const;
    void mappingThreadObjectToThreadId(const std::shared_ptr<FXThread>& thread, std::uint32_t threadId);

    // Returns the threads that did not answer the previous ping; with rectify
    // they leave their slots for good and their identifiers are pinned afresh.
    std::vector<std::shared_ptr<FXThread>> checkThreadsActivityWithRectify(bool rectify);
    // `slot` none stands for the background thread.
    void activityPing(std::optional<int> slot);

    std::vector<std::shared_ptr<FXThread>> sickThreads() const;
    // The threads now in their slots, normal ones first.
    std::vector<std::shared_ptr<FXThread>> threadsInSlots() const;

private:
    FXThreadManager() = default;
    std::shared_ptr<FXThread> threadInSlot(int slot) const;
    std::shared_ptr<FXThread> startSlot(int slot);
    void threadFunc(int argument);  // the start of every permanent thread; -1 is the background thread
    static std::string keyOf(const std::shared_ptr<FXThread>& thread);

    std::atomic<std::int64_t> normalThreadCount_{4};

    mutable std::mutex managerLock_;  // creation of slot threads and the slot table
    std::array<std::shared_ptr<FXThread>, 9> slots_{};
    std::array<std::atomic<std::int32_t>, 9> activity_{};
    std::array<std::atomic<std::uint32_t>, 9> slotThreadIds_{};
    std::vector<std::shared_ptr<FXThread>> sickThreads_;

    std::mutex selectIdentifierLock_;
    std::map<std::string, std::shared_ptr<FXThread>> selectIdentifierMapping_;

    mutable std::mutex portLock_;
    std::map<std::string, std::uint32_t> threadObject2PortMapping_;
};
