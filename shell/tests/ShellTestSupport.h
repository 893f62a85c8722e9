#pragma once
// What the shell's screen tests share: the screen harness, the
// message-port stand-in started for the test with the sender pointed at it,
// and a signed-in subscriber; each test ends with the wipe, as a sign-out does.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/UserContext.h"
#include "shell/RedBadgeManager.h"
#include "shell/tests/ShellScreenTest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

namespace shelltest {

class ShellTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        platform::overrideSetting("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        // The full time-outs: no test here waits one out, and on a loaded machine
        // a connection and its handshake may take longer than a shortened one.
        platform::overrideSetting("transport.timeout_scale", 1.0);
        server.start();
        platform::overrideSetting("transport.server_base_url", server.baseUrl());
        UserContext::hooks().resetRedBadges = [] { RedBadgeManager::defaultManager()->reset(); };
    }
    void TearDown() override {
        // Replies still on their way arrive before the stand-in goes; what never answers goes with the test.
        waitForEveryReply();
        platform::HttpClient::shared().cancelAll();
        settle();
        server.stop();
        UserContext::getInstance()->clearUserLoginStatus();
        UserContext::hooks() = {};
        platform::Settings::shared().clearOverrides();
        ShellScreenTest::TearDown();
    }
    // Until no request is in flight and the replies have been heard.
    bool waitForEveryReply() {
        const bool idle = waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; });
        settle();
        return idle;
    }
    void signIn(const std::string& number = "13800000000", const std::string& isONet = "0") {
        auto user = UserContext::getInstance();
        user->setUserTelNumber(number);
        user->setUserToken(std::string("sandbox-token-0001"));
        user->setIsONet(isONet);
        user->setUserLoginState(true);
    }
    std::vector<sandbox::DecodedMessage> messages(const std::string& msgType) const {
        std::vector<sandbox::DecodedMessage> found;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) found.push_back(m);
        return found;
    }
    // How many messages of the type the stand-in received enciphered, and as plain JSON.
    std::size_t sent(const std::string& msgType) const {
        std::size_t n = 0;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) ++n;
        return n;
    }
    std::size_t plainSent(const std::string& msgType) const {
        std::size_t n = 0;
        for (const auto& m : server.plainJsonDecoded())
            if (m.msgType == msgType) ++n;
        return n;
    }
    // Waits for the n-th message of the type (either way) and lets its reply be heard.
    bool waitForSent(const std::string& msgType, std::size_t n = 1) {
        return waitForRequest([&] { return sent(msgType) + plainSent(msgType); }, n);
    }

    sandbox::MsgPortStandIn server;
};

}  // namespace shelltest
