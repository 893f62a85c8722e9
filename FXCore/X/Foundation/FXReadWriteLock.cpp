/*
 * Three counters under one mutex decide who may enter, and readers and writers wait on the same
 * condition variable.
 */
#include "FXCore/X/Foundation/FXReadWriteLock.h"

void FXReadWriteLock::acquireReadLock() {
    std::unique_lock lock(mutex_);
    readWriteCond_.wait(lock, [this] { return writeCount_ == 0 && tryWriteCount_ == 0; });
    ++readCount_;
}

void FXReadWriteLock::releaseReadLock() {
    std::lock_guard lock(mutex_);
    if (--readCount_ == 0) readWriteCond_.notify_all();
}

void FXReadWriteLock::acquireWriteLock() {
    std::unique_lock lock(mutex_);
    // Counted before waiting, so new readers stay out while the present ones drain.
    ++tryWriteCount_;
    readWriteCond_.wait(lock, [this] { return readCount_ == 0 && writeCount_ == 0; });
    --tryWriteCount_;
    ++writeCount_;
}

void FXReadWriteLock::releaseWriteLock() {
    std::lock_guard lock(mutex_);
    --writeCount_;
    // Wakes all, since a single wake-up could reach a reader that must still yield to a waiting
    // writer.
    readWriteCond_.notify_all();
}

std::int32_t FXReadWriteLock::waitingWriters() {
    std::lock_guard lock(mutex_);
    return tryWriteCount_;
}
