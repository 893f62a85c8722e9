#pragma once
// The screen tests' harness. Each test starts on a fresh key window with no
// first responder, no toast and no alert, and leaves the process so: the
// next test (in any order, repeated) finds what the first one found.
// Waits run the main loop until a condition holds (waitFor, TestSupport.h).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::testing {

// The toast centre shows the message or has it queued, or showed it since the
// last toast this found (or the test's start) and it has gone: a toast lasts
// about a second of the loop clock, which also moves with real time, so on a
// loaded machine one can come and go between two looks. Each toast shown
// counts once: a check finds the first one after the last found.
bool toasted(const std::string& text);
bool waitForToast(const std::string& text);

// Puts the process's screens back as a test found them: no finger down, no
// first responder, no alert, no toast, no window, the loop in its default mode.
void resetScreens();

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs pending turns and moves the clock past the running animations.
    static void settle() { Driver::settle(); }
    static bool waitFor(const std::function<bool()>& done, RunLoop::Duration timeout = kWaitTimeout) {
        return testing::waitFor(done, timeout);
    }
    static bool toasted(const std::string& text) { return testing::toasted(text); }
    static bool waitForToast(const std::string& text) { return testing::waitForToast(text); }
    // Waits until a stand-in has had `n` requests (`count` tells how many so
    // far) and then lets the reply to the last one be heard.
    static bool waitForRequest(const std::function<std::size_t()>& count, std::size_t n);

    // Shows the screen as the root of a navigation stack (`nav`) on the window.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav = makeNavigation(screen);
        window->setRootViewController(nav);
        settle();
        return screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewControllerAnimated(screen, false);
        settle();
        return screen;
    }
    // The top screen of `nav` when it is a Screen.
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return nav ? std::dynamic_pointer_cast<Screen>(nav->topViewController()) : nullptr;
    }
    // The navigation stack `show` makes; the shell's tests make the shell's.
    virtual std::shared_ptr<NavigationController> makeNavigation(std::shared_ptr<ViewController> root) {
        return std::make_shared<NavigationController>(std::move(root));
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> nav;
    Driver driver;
};

// A phone's screen in points (ui.screen_width, ui.screen_height; none: the
// setting unset, the default size).
struct PhoneSize {
    std::optional<double> width, height;
};
inline const PhoneSize kSmallPhone{320, 568}, kLargePhone{375, 667};
inline void PrintTo(const PhoneSize& size, std::ostream* out) {
    *out << size.width.value_or(0) << "x" << size.height.value_or(0);
}

// Sets the phone's screen size and reads the screen again; answers the size it had.
PhoneSize setPhoneSize(const PhoneSize& size);

// A screen fixture run once per phone size, the test's parameter
// (INSTANTIATE_TEST_SUITE_P with ::testing::Values(kSmallPhone, kLargePhone)):
// the size is set before the fixture makes its window and given back after.
template <class Fixture>
class AtPhoneSize : public Fixture, public ::testing::WithParamInterface<PhoneSize> {
protected:
    void SetUp() override {
        before_ = setPhoneSize(this->GetParam());
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        setPhoneSize(before_);
    }
    double width() const { return this->GetParam().width.value_or(0); }
    double height() const { return this->GetParam().height.value_or(0); }

private:
    PhoneSize before_;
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
void advance(double seconds);

}  // namespace platform::testing
