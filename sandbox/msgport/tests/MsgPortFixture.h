#pragma once
// A message-port stand-in of a test's own, asked on the plain-JSON path as a
// signed-in number would ask it.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

class MsgPortFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
    }
    void TearDown() override {
        server.stop();
        platform::Settings::shared().clearOverrides();
    }

    // The content of the stand-in's answer to a request of that number.
    platform::Value ask(const std::string& msgType, const std::string& number,
                        platform::Value fields = platform::Value::object()) {
        return ask(server, msgType, number, std::move(fields));
    }
    platform::Value ask(sandbox::MsgPortStandIn& asked, const std::string& msgType, const std::string& number,
                        platform::Value fields = platform::Value::object()) {
        fields["cellphone"] = number;
        fields["accessToken"] = "token-" + number;
        const platform::Value body{{"msgType", msgType}, {"createTime", "2026-12-27 20:00:00"}, {"content", fields}};
        const std::string text = body.dump();
        platform::HttpRequest request;
        request.method = "POST";
        request.url = asked.url(sandbox::MsgPortStandIn::kPath);
        request.body = platform::Bytes(text.begin(), text.end());
        const auto result = platform::HttpClient::fetch(request);
        EXPECT_TRUE(result.ok() && result.response->status == 200) << msgType;
        if (!result.ok()) return platform::Value::object();
        return platform::Value::parse(result.response->text(), nullptr, false).value("content", platform::Value::object());
    }

    sandbox::MsgPortStandIn server;
};
