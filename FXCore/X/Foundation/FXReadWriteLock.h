#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "FXCore/X/Foundation/FXObject.h"

// Many readers or one writer; a waiting writer holds back new readers. Not
// re-entrant: a holder must not acquire it again in either mode.
class FXReadWriteLock : public FXObject {
public:
    FXReadWriteLock() = default;

    void acquireReadLock();
    void releaseReadLock();
    void acquireWriteLock();
    void releaseWriteLock();

    // Writers waiting to enter, for diagnostics.
    std::int32_t waitingWriters();

private:
    std::int32_t readCount_ = 0;
    std::int32_t writeCount_ = 0;
    std::int32_t tryWriteCount_ = 0;
    std::mutex mutex_;
    std::condition_variable readWriteCond_;
};

// Scoped holders for the two modes.
class FXReadLocker {
public:
    explicit FXReadLocker(FXReadWriteLock& lock) : lock_(lock) { lock_.acquireReadLock(); }
    ~FXReadLocker() { lock_.releaseReadLock(); }
    FXReadLocker(const FXReadLocker&) = delete;
    FXReadLocker& operator=(const FXReadLocker&) = delete;

private:
    FXReadWriteLock& lock_;
};

class FXWriteLocker {
public:
    explicit FXWriteLocker(FXReadWriteLock& lock) : lock_(lock) { lock_.acquireWriteLock(); }
    ~FXWriteLocker() { lock_.releaseWriteLock(); }
    FXWriteLocker(const FXWriteLocker&) = delete;
    FXWriteLocker& operator=(const FXWriteLocker&) = delete;

private:
    FXReadWriteLock& lock_;
};
