#pragma once
// Shared set-up of the screen tests: a fresh key window per test, the loop
// clock's animations run to their end, the first responder cleared.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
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
    static void settle() {
        auto& loop = RunLoop::main();
        for (int i = 0; i < 20; ++i) {
            loop.runOnce();
            double left = Layer::secondsUntilAnimationsEnd();
            if (left <= 0 && !Layer::hasRunningAnimations()) break;
            loop.advanceClock(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(left + 0.001)));
        }
        loop.runOnce();
    }
    std::shared_ptr<Window> window;
};

}  // namespace platform::testing
