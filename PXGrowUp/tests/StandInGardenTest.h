#pragma once
// A garden whose requests go to the message-port stand-in on loopback: the
// player signed in, the stand-in's decoded requests, and the wait for every
// reply of what a press sent.
#include <string>
#include <vector>

#include "PXGrowUp/tests/GardenTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"
#include "platform/testing/TestSupport.h"

namespace gametest {

class StandInGardenTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        server.start();
        auto& settings = platform::Settings::shared();
        settings.set("transport.server_base_url", server.baseUrl());
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        settings.set("transport.timeout_scale", 0.2);
        // A sample player with a garden and friends of its own (13800001111 and 13800003333).
        data->telephone = "13800000001";
        data->token = "f00dfeedf00dfeedf00dfeedf00dfeed";
    }
    void TearDown() override {
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        GardenTest::TearDown();
    }
    // Waits for the requests a press sent, lets every reply come back and the layer evaluate them.
    void settle(int requests) {
        ASSERT_NO_FATAL_FAILURE(awaitRequests(requests));
        ASSERT_TRUE(platform::testing::waitFor([&] { return data->getCallToJavaNum() == 0; }));
        steps(1);
    }
    // The decoded requests of one message type, in arrival order.
    std::vector<platform::Value> requests(const std::string& msgType) const {
        std::vector<platform::Value> out;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) out.push_back(m.fields.all());
        return out;
    }
    static platform::Value codeReply(const std::string& type, const std::string& code) {
        return platform::Value{{"msgType", type}, {"content", platform::Value{{"resultCode", code}}}};
    }

    sandbox::MsgPortStandIn server;
};

}  // namespace gametest
