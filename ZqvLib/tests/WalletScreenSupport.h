/*
 * Builds a fresh wallet environment around each test and takes it down again. Screen actions go
 * from the application to the delegate, on to its service, and from there to the local server
 * through the base URL put in the settings. Settings, keychain, user defaults and the
 * application's delegate are shared by the whole process, so what one test leaves there would
 * reach the next. Derived fixtures drive the screens and then wait on the run loop for a
 * condition, since replies do not arrive within the call that asks for them.
 */
#pragma once
// Wallet screen tests: the screens post their actions through an
// application delegate that runs the action service, against the wallet
// stand-in on loopback, in a window holding a host screen's navigation.
#include <memory>
#include <string>
#include <vector>

#include "framework/DavedActionResponder.h"
#include "framework/DavedService.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/wallet/WalletServerStandIn.h"

namespace wallettest {

// A number the wallet stand-in knows as registered, with no wallet bound.
inline constexpr const char* kUnboundNumber = "13900000000";

class ActionDelegate : public platform::ApplicationDelegate, public DavedActionResponder {
public:
    void handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                               const std::shared_ptr<DavedActionResult>& target) override {
        service->handleActionRefreshUI(request, target);
    }
    // Public because the fixture starts and ends the service through the delegate.
    std::shared_ptr<DavedService> service = std::make_shared<DavedService>();
};

class WalletScreenTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Keychain::standard().clear();
        for (const char* key : {"DEVICEID", "MCID", "ZqvPASSWORDURL"}) platform::UserDefaults::standard().removeObjectForKey(key);
        // The old values are read before the lines below overwrite them, as TearDown puts back
        // exactly what is collected here.
        for (const char* key : {"net.extra_ca_file", "wallet.base_url", "wallet.help_url"})
            previous.emplace_back(key, platform::Settings::shared().value(key));
        platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        platform::Settings::shared().set("wallet.base_url", server.url("/didadi/"));
        platform::Settings::shared().set("wallet.help_url", server.url("/info/wap/client/counter/helpdoc.html"));
        delegate->service->startService();
        platform::Application::sharedApplication().setDelegate(delegate);
        host = std::make_shared<platform::ViewController>();
        nav = std::make_shared<platform::NavigationController>(host);
        window->setRootViewController(nav);
        settle();
    }
    void TearDown() override {
        // Button 0 is pressed without animation, so an alert a test left open is gone before the
        // navigation is unwound.
        for (auto& alert : platform::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        nav->popToRootViewControllerAnimated(false);
        settle();
        // Detached before the service ends, so the application no longer hands actions to a
        // stopped service.
        platform::Application::sharedApplication().setDelegate(nullptr);
        delegate->service->endService();
        server.stop();
        // A static override would outlast the fixture, so it is cleared even if the test never set
        // one.
        platform::Reachability::setStatusOverride(std::nullopt);
        for (auto& p : previous) platform::Settings::shared().set(p.first, p.second);
        UiTest::TearDown();
    }
    // Runs the loop until the predicate holds (replies arrive in real time).
    bool until(const std::function<bool()>& done) { return driver.waitUntil(done, 20); }
    std::shared_ptr<platform::AlertView> alertShowing() const {
        auto all = platform::AlertView::visibleAlerts();
        return all.empty() ? nullptr : all.back();
    }
    // Compares the whole text of the last visible alert only; a matching alert beneath another
    // does not count, and a timeout gives false.
    bool alertSays(const std::string& message) {
        return until([&] { return alertShowing() && alertShowing()->message() == message; });
    }

    sandbox::WalletServerStandIn server;
    std::shared_ptr<ActionDelegate> delegate = std::make_shared<ActionDelegate>();
    // Root of the navigation, so a test can tell that a flow has been left by finding it on top.
    std::shared_ptr<platform::ViewController> host;
    std::vector<std::pair<std::string, platform::Value>> previous;
};

}  // namespace wallettest
