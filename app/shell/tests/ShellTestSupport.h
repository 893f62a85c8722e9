#pragma once
// What the shell's screen tests share: a key window on UiTest, the
// message-port stand-in started for the test with the sender pointed at it,
// and a signed-in subscriber; each test ends with the wipe, as a sign-out does.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/UserContext.h"
#include "app/shell/RedBadgeManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/tests/UiTestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

namespace shelltest {

class ShellTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        settings.set("transport.timeout_scale", 0.05);
        server.start();
        settings.set("transport.server_base_url", server.baseUrl());
        UserContext::hooks().resetRedBadges = [] { RedBadgeManager::defaultManager()->reset(); };
    }
    void TearDown() override {
        // Replies still on their way arrive before the stand-in goes.
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        UserContext::getInstance()->clearUserLoginStatus();
        UserContext::hooks() = {};
        platform::Settings::shared().clearOverrides();
        UiTest::TearDown();
    }
    void signIn(const std::string& number = "13800000000", const std::string& isONet = "0") {
        auto user = UserContext::getInstance();
        user->setUserTelNumber(number);
        user->setUserToken(std::string("sandbox-token-0001"));
        user->setIsONet(isONet);
        user->setUserLoginState(true);
    }
    static bool waitFor(const std::function<bool()>& done) {
        return platform::RunLoop::main().runUntil(done, std::chrono::seconds(10));
    }
    std::vector<sandbox::DecodedMessage> messages(const std::string& msgType) const {
        std::vector<sandbox::DecodedMessage> found;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) found.push_back(m);
        return found;
    }
    std::size_t sent(const std::string& msgType) const {
        std::size_t n = 0;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) ++n;
        return n;
    }
    // Waits until the stand-in has answered `count` requests of the type.
    bool waitForReplies(const std::string& msgType, std::size_t count) {
        return waitFor([&] { return sent(msgType) >= count; }) &&
               (platform::RunLoop::main().runFor(std::chrono::milliseconds(50)), true);
    }

    sandbox::MsgPortStandIn server;
    platform::Driver driver;
};

}  // namespace shelltest
