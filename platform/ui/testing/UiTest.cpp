/*
 * Brings the process's shared screen state back to a known start between tests, and tells a test
 * which toasts the user has been shown. One mark into the log of notices says how far the checks
 * have looked: `toasted` moves it on, and `resetScreens` sets it to the end of the log. Setup and
 * teardown both go through `resetScreens`, so a test starts clean whatever ran before it.
 */
#include "platform/ui/testing/UiTest.h"

#include <algorithm>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/ToastCenter.h"

namespace platform::testing {

namespace {
// What the user was told up to the last toast a check found.
std::size_t toastsLooked = 0;
}  // namespace

bool toasted(const std::string& text) {
    const auto& queued = ToastCenter::defaultCenter().messages();
    if (std::find(queued.begin(), queued.end(), text) != queued.end()) {
        // A message found in the queue moves the mark to the end of the log, so notices told
        // earlier and not yet looked for are passed over.
        toastsLooked = Notices::count();
        return true;
    }
    const auto told = Notices::since(toastsLooked);
    const auto found = std::find(told.begin(), told.end(), text);
    if (found == told.end()) return false;
    // The mark goes just past the match. With 10 notices in all, 4 of them since the mark and the
    // match at position 1 of those, it becomes 10 - 4 + 1 + 1 = 8.
    toastsLooked = Notices::count() - told.size() + static_cast<std::size_t>(found - told.begin()) + 1;
    return true;
}

bool waitForToast(const std::string& text) {
    return waitFor([&] { return toasted(text); });
}

void resetScreens() {
    GestureRecognizer::forgetTouches();
    for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
    if (auto f = Responder::currentFirstResponder()) f->forceResignFirstResponder();
    Driver::settle();
    ToastCenter::defaultCenter().reset();
    // Taken after the settle and the toast reset, so that whatever those two tell falls before the
    // mark.
    toastsLooked = Notices::count();
    Application::sharedApplication().removeAllWindows();
    RunLoop::main().setMode(RunLoopMode::Default);
}

void UiTest::SetUp() {
    resetScreens();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    // A loading view fades out on the loop clock; on a loaded machine a tap
    // can come while it still lies over the button, which a person waits out.
    driver.setCoverPatience(5);
}

void UiTest::TearDown() {
    driver.lift();  // a finger the test left down
    nav.reset();
    resetScreens();
}

bool UiTest::waitForRequest(const std::function<std::size_t()>& count, std::size_t n) {
    const bool ok = waitFor([&] { return count() >= n; });
    RunLoop::main().runFor(std::chrono::milliseconds(80));
    settle();
    return ok;
}

PhoneSize setPhoneSize(const PhoneSize& size) {
    auto& settings = Settings::shared();
    auto points = [&](const char* key) -> std::optional<double> {
        const Value v = settings.value(key);
        // A setting that is unset or no number reads as none, and `put` writes none as an empty
        // Value. Giving the answer of `setPhoneSize` back to it therefore restores the default
        // size rather than a size of 0.
        return v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt;
    };
    auto put = [&](const char* key, const std::optional<double>& v) { settings.set(key, v ? Value(*v) : Value()); };
    const PhoneSize before{points("ui.screen_width"), points("ui.screen_height")};
    put("ui.screen_width", size.width);
    put("ui.screen_height", size.height);
    Screen::mainScreen().reload();
    return before;
}

void advance(double seconds) {
    RunLoop::main().advanceClock(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(seconds)));
    RunLoop::main().runOnce();
}

}  // namespace platform::testing
