#pragma once
// What the channel tests share: a receiver that records every callback, the
// sandbox's CA trusted, and the system log captured.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"

namespace channeltest {

class Recorder : public PostCallBackDelegate {
public:
    struct Call {
        std::string operation;  // "plain", "withName" or "andStatus"
        std::optional<platform::Value> reply;
        long code = -1;
        std::string name;
        int status = -1;
    };
    std::vector<Call> calls;

    void callBackStringErrorCode(const platform::Value* reply, long code) override { record({"plain", copy(reply), code, "", -1}); }
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override {
        record({"withName", copy(reply), code, name, -1});
    }
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override {
        record({"andStatus", copy(reply), code, "", status});
    }
    bool respondsToCallBackStringErrorCode() const override { return true; }
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }

private:
    static std::optional<platform::Value> copy(const platform::Value* reply) {
        return reply ? std::optional<platform::Value>(*reply) : std::nullopt;
    }
    void record(Call call) { calls.push_back(std::move(call)); }
};

// What a completion block heard.
struct BlockCalls {
    std::vector<std::pair<std::optional<platform::Value>, std::string>> calls;

    PostUtil::CallBack block() {
        return [this](const platform::Value* reply, const std::string& code) {
            calls.emplace_back(reply ? std::optional<platform::Value>(*reply) : std::nullopt, code);
        };
    }
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        // The full time-outs: on a loaded machine a connection and its handshake
        // alone may take longer than a shortened one. A test that waits one out
        // shortens it for a server that stays silent.
        settings.set("transport.timeout_scale", 1.0);
        log = std::make_shared<std::ostringstream>();
        auto logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(*log));
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::debug);  // the dumps of requests and replies too
        previousLog = platform::Log::system().clone("previous");
        platform::Log::setSystem(logger);
        UserContext::hooks().showLoginScreen = [this] { ++logins; };
        UserContext::getInstance()->setUserLoginState(true);
    }
    void TearDown() override {
        platform::Log::setSystem(previousLog);  // before the stream it writes to goes
        platform::Settings::shared().clearOverrides();
        UserContext::hooks() = {};
        // The next test starts signed out again.
        auto context = UserContext::getInstance();
        context->setUserTelNumber("");
        context->setUserCitycode("");
    }

    static bool waitFor(const std::function<bool()>& done) { return platform::testing::waitFor(done); }
    // For a server that stays silent: time-outs at two fifths, still long enough for a loaded machine's handshake.
    static void shortenTimeouts() { platform::Settings::shared().set("transport.timeout_scale", 0.4); }
    // Lets whatever else might still arrive arrive.
    static void settle() { platform::RunLoop::main().runFor(std::chrono::milliseconds(50)); }

    std::shared_ptr<std::ostringstream> log;
    std::shared_ptr<spdlog::logger> previousLog;
    int logins = 0;
};

// A channel test against one stand-in, started for the test, with the setting
// that points the sender at it.
template <class Server>
class StandInTest : public ChannelTest {
protected:
    explicit StandInTest(std::string setting, std::string suffix = "")
        : setting_(std::move(setting)), suffix_(std::move(suffix)) {}
    void SetUp() override {
        ChannelTest::SetUp();
        server.start();
        platform::Settings::shared().set(setting_, server.baseUrl() + suffix_);
    }
    void TearDown() override {
        server.stop();
        ChannelTest::TearDown();
    }

    Server server;

private:
    std::string setting_;
    std::string suffix_;
};

}  // namespace channeltest
