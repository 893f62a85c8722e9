#pragma once
// Runs the layout and display passes of every window at the end of each turn
// of the main run loop.
namespace platform {

class DisplayLoop {
public:
    // Idempotent; views call it when they are made.
    static void install();
    // One layout and display pass over every window (also called before rendering).
    static void runPasses();
};

}  // namespace platform
