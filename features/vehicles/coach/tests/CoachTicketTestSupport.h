#pragma once
// The coach-ticket screens' tests: a key window with a navigation stack, the
// coach-ticket stand-in with the channel pointed at it, a signed-in user, and
// the wall clock stopped on a chosen day.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/UserContext.h"
#include "shell/MyNavigationController.h"
#include "shell/tests/ShellScreenTest.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/coachticket/CoachTicketStandIn.h"

namespace coachtest {

class CoachTest : public shelltest::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        settings.set("transport.timeout_scale", 0.2);
        settings.set("device.time_zone", "Asia/Shanghai");
        server.start();
        settings.set("transport.coach_ticket_base_url", server.baseUrl());
        auto user = UserContext::getInstance();
        user->setUserTelNumber(std::string("13800000000"));
        user->setUserName(std::string("李雷"));
        user->setUserLoginState(true);
        setToday("2015-03-07");
    }
    void TearDown() override {
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        platform::Clock::release();
        UserContext::getInstance()->clearUserLoginStatus();
        platform::Settings::shared().clearOverrides();
        ShellScreenTest::TearDown();
    }
    // Noon of the day in the device's zone.
    static void setToday(const std::string& day) {
        platform::DateFormatter format("yyyy-MM-dd HH:mm", platform::TimeZone::device(), platform::Locale::posix());
        platform::Clock::setNow(format.dateFromString(day + " 12:00").value());
    }
    std::vector<sandbox::CoachTicketRequest> sent(const std::string& msgType) const {
        std::vector<sandbox::CoachTicketRequest> found;
        for (auto& r : server.decoded())
            if (r.msgType == msgType) found.push_back(r);
        return found;
    }
    // Waits for the n-th request of the type and for its reply to be heard.
    bool waitForRequests(const std::string& msgType, std::size_t n) {
        return waitForRequest([&] { return sent(msgType).size(); }, n);
    }
    bool toastShows(const std::string& key) { return driver.findByText(platform::localized(key)) != nullptr; }
    // A toast holds the touches of the screen under it until its three seconds are over.
    void letToastsGo() { driver.wait(3.1); }
    sandbox::CoachTicketStandIn server;
};

}  // namespace coachtest
