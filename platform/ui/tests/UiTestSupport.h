#pragma once
// Shared set-up of the screen tests: a fresh key window per test, the loop
// clock's animations run to their end, the first responder cleared.
#include <chrono>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        settle();
        if (auto f = Responder::currentFirstResponder()) f->forceResignFirstResponder();
        Application::sharedApplication().removeAllWindows();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        if (auto f = Responder::currentFirstResponder()) f->forceResignFirstResponder();
        settle();
        Application::sharedApplication().removeAllWindows();
        RunLoop::main().setMode(RunLoopMode::Default);
    }
    // Runs pending turns and moves the clock past the running animations.
    static void settle() { Driver::settle(); }
    std::shared_ptr<Window> window;
};

// A view that can be first responder and counts the shakes it hears.
class ShakeCounter : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    void motionEndedWithEvent(EventSubtype m, const Event&) override { shakes += m == EventSubtype::MotionShake; }
    int shakes = 0;
};

// Moves the loop clock on by `seconds` in one step and runs one turn.
inline void advance(double seconds) {
    RunLoop::main().advanceClock(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(seconds)));
    RunLoop::main().runOnce();
}

}  // namespace platform::testing
