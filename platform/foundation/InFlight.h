#pragma once
// Work the program has started and not yet seen through, such as a request
// whose answer has not been handed to its caller: a driver that pictures the
// screen waits until none is left, so the picture shows what came back.
// Safe from any thread.

namespace platform {

class InFlight {
public:
    static void begin();
    static void end();
    static int count();
};

}  // namespace platform
