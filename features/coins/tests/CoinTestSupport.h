#pragma once
// The coin screens' tests: the shell's screen-test set-up (window, the
// message-port stand-in, a signed-in subscriber), a navigation stack and
// readers of the stand-in's decoded messages.
#include <memory>
#include <string>

#include "app/shell/MyNavigationController.h"
#include "app/shell/tests/ShellTestSupport.h"
#include "features/coins/CoinText.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/kit/ToastCenter.h"

namespace cointest {

using cointext::localized;

class CoinTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::ToastCenter::defaultCenter().reset();
        signIn();
    }
    void TearDown() override {
        for (auto& alert : platform::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        nav.reset();
        UserContext::getInstance()->userContacts.reset();
        platform::Clock::release();
        platform::ToastCenter::defaultCenter().reset();
        ShellTest::TearDown();
    }
    // Noon of the day in the device's zone.
    static void setToday(const std::string& day) {
        platform::DateFormatter format("yyyy-MM-dd HH:mm");
        platform::Clock::setNow(format.dateFromString(day + " 12:00").value());
    }
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav = MyNavigationController::create(screen);
        window->setRootViewController(nav);
        driver.settle();
        return screen;
    }
    // Waits for the n-th message of the type and lets its reply be heard.
    bool waitForSent(const std::string& msgType, std::size_t n = 1) {
        const bool ok = waitFor([&] { return sent(msgType) >= n; });
        platform::RunLoop::main().runFor(std::chrono::milliseconds(80));
        driver.settle();
        return ok;
    }

    std::shared_ptr<MyNavigationController> nav;
};

}  // namespace cointest
