#pragma once
// The speed-test screens' tests: a key window with a navigation stack, the
// speed-test stand-in with the channel and the download servers pointed at
// it, a signed-in user, the phone on LTE over the cellular network and a
// position in the province.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "shell/MyNavigationController.h"
#include "shell/tests/ShellScreenTest.h"
#include "features/speedtest/NetTestService.h"
#include "platform/device/location/LocationManager.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ToastCenter.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/speedtest/SpeedTestStandIn.h"

namespace speedtest {

class SpeedTestTest : public shelltest::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        platform::overrideSetting("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        platform::overrideSetting("transport.timeout_scale", 0.2);
        server.start();
        platform::overrideSetting("transport.speedtest_base_url", server.baseUrl());
        for (const char* s : {"speedtest.server_a", "speedtest.server_b", "speedtest.server_c"}) platform::overrideSetting(s, server.baseUrl());
        platform::overrideSetting("speedtest.public_page_url", server.url("/portal/index.html"));
        auto user = UserContext::getInstance();
        user->setUserTelNumber(std::string("13800000000"));
        user->setUserLoginState(true);
        platform::Reachability::setStatusOverride(platform::ReachabilityStatus::Cellular);
        platform::CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(platform::CTRadioAccessTechnologyLTE));
        locateAt(30.5, 117.5);
    }
    void TearDown() override {
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        platform::Reachability::setStatusOverride(std::nullopt);
        platform::CTTelephonyNetworkInfo::reset();
        platform::LocationManager::setSimulation(std::nullopt);
        AppManager::defaultManager()->setUserLocation(nullptr);
        UserContext::getInstance()->clearUserLoginStatus();
        platform::Settings::shared().clearOverrides();
        ShellScreenTest::TearDown();
    }
    // The location service answers with this position (none: no fix).
    void locateAt(std::optional<double> latitude, double longitude = 0,
                  platform::AuthorizationStatus authorization = platform::AuthorizationStatus::AuthorizedWhenInUse) {
        platform::LocationManager::Simulation s;
        if (latitude) {
            platform::Location fix;
            fix.latitude = *latitude;
            fix.longitude = longitude;
            s.position = fix;
        }
        s.authorization = authorization;
        platform::LocationManager::setSimulation(s);
        if (!AppManager::defaultManager()->userLocation())
            AppManager::defaultManager()->setUserLocation(UserLocation::create());
    }
    std::vector<sandbox::SpeedTestRequest> sent(const std::string& action) const {
        std::vector<sandbox::SpeedTestRequest> found;
        for (auto& r : server.decoded())
            if (r.action == action) found.push_back(r);
        return found;
    }
    // Waits for the n-th request of the action and for its reply to be heard.
    bool waitForRequests(const std::string& action, std::size_t n) {
        return waitForRequest([&] { return sent(action).size(); }, n);
    }
    bool shows(const std::string& text) { return driver.findByText(text) != nullptr; }
    // A toast holds the touches of the screen under it until it is over: the
    // three-second ones, and the queue's, which stay as long as their words.
    void letToastsGo() {
        driver.wait(3.1);
        platform::RunLoop::main().runUntil([] { return !platform::ToastCenter::defaultCenter().isActive(); },
                                           std::chrono::seconds(30));
    }
    static bool pictured(const std::shared_ptr<platform::ImageView>& view, const std::string& picture) {
        return view && view->image() && view->image() == platform::Image::named(picture);
    }
    sandbox::SpeedTestStandIn server;
};

}  // namespace speedtest
