/*
 * Keeps one process-wide atomic double, NaN while real time runs and otherwise the stopped instant
 * in seconds since 1970, so readers and writers on different threads need no lock.
 */
#include "platform/foundation/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace platform {
namespace {
// NaN while the clock runs; the stopped instant otherwise.
std::atomic<double> stoppedAt{std::numeric_limits<double>::quiet_NaN()};

Date realNow() { return Date::fromTimePoint(std::chrono::system_clock::now()); }
}  // namespace

Date Clock::now() {
    const double stopped = stoppedAt.load(std::memory_order_acquire);
    return std::isnan(stopped) ? realNow() : Date::fromTimeIntervalSince1970(stopped);
}

void Clock::setNow(Date instant) { stoppedAt.store(instant.timeIntervalSince1970(), std::memory_order_release); }

void Clock::advance(double seconds) {
    double current = stoppedAt.load(std::memory_order_acquire);
    double next;
    // A failed exchange reloads `current`, so the sum restarts from the other thread's value and
    // no step is lost: two advances of 5 from 100 end at 110. The exchange compares bits, which
    // lets an expected NaN match the stored NaN although NaN != NaN.
    do {
        const double base = std::isnan(current) ? realNow().timeIntervalSince1970() : current;
        next = base + seconds;
    } while (!stoppedAt.compare_exchange_weak(current, next, std::memory_order_acq_rel));
}

void Clock::release() {
    stoppedAt.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_release);
}

bool Clock::isStopped() { return !std::isnan(stoppedAt.load(std::memory_order_acquire)); }

}  // namespace platform
