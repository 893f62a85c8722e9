#pragma once
// The coin screens' tests: the shell's screen-test set-up (window, the
// message-port stand-in, a signed-in subscriber), a navigation stack and
// readers of the stand-in's decoded messages.
#include <string>

#include "shell/tests/ShellTestSupport.h"
#include "features/coins/CoinText.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

namespace cointest {

using cointext::localized;

class CoinTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signIn();
    }
    void TearDown() override {
        UserContext::getInstance()->userContacts.reset();
        platform::Clock::release();
        ShellTest::TearDown();
    }
    // Noon of the day in the device's zone.
    static void setToday(const std::string& day) {
        platform::DateFormatter format("yyyy-MM-dd HH:mm");
        platform::Clock::setNow(format.dateFromString(day + " 12:00").value());
    }
};

}  // namespace cointest
