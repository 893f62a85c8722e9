#pragma once
// The one wall clock the whole system reads "now" from. Tests stop it at a
// fixed instant, move it and release it again; everything that asks for the
// current date (Date::now, formatters, calendars) follows.
#include "platform/foundation/Date.h"

namespace platform {

class Clock {
public:
    static Date now();

    // Stops the clock at `instant` until release(). Safe from any thread.
    static void setNow(Date instant);
    // Moves a stopped clock by `seconds`; a running clock is first stopped at
    // the current instant.
    static void advance(double seconds);
    // Back to the machine's real time.
    static void release();
    static bool isStopped();
};

}  // namespace platform
