/*
 * Runs sendHTTPRequest() against a local server to check the limit on reply size, lowered here to
 * 100000 bytes by a scoped setting. An endless reply must fail with an error and an empty body and
 * stop being read. A reply of 90000 bytes, under the limit, must arrive whole.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "SekvoSDK/HTTPSTransport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInServer.h"

using namespace std::chrono_literals;

namespace {

struct Answer {
    std::optional<platform::Error> error;
    sekvo::HTTPResponse response;
    platform::Bytes body;
    bool done = false;
};

// Turns the callback into a return value by running the main run loop until done is set, for at
// most 60 seconds.
Answer post(const std::string& url) {
    Answer answer;
    sekvo::HTTPRequest request;
    request.url = url;
    request.body = platform::toBytes("<request/>");
    sekvo::sendHTTPRequest(request, {}, [&](const std::optional<platform::Error>& error, const sekvo::HTTPResponse& response,
                                            const platform::Bytes& body) {
        answer = Answer{error, response, body, true};
    });
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return answer.done; }, 60s));
    return answer;
}

}  // namespace

TEST(HTTPSTransport, AReplyPastTheMessageBoundFailsAndItsTransferStops) {
    platform::testing::ScopedSetting ca("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    platform::testing::ScopedSetting bound("net.max_message_reply_bytes", "100000");
    sandbox::StandInServer server;
    // Counted by the server's handler and read by the test, hence atomic; shared ownership keeps
    // it valid for as long as the route holds it.
    auto sent = std::make_shared<std::atomic<std::size_t>>(0);
    auto piece = std::make_shared<const std::string>(16 * 1024, 'x');
    // Without end, as long as the client reads.
    server.route("POST", "/endless", [sent, piece](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/xml", [sent, piece](std::size_t, httplib::DataSink& sink) {
            *sent += piece->size();
            return sink.write(piece->data(), piece->size());
        });
    });
    server.reply("POST", "/small", sandbox::Reply::text(200, std::string(90000, 'y')));
    server.start();

    const Answer endless = post(server.url("/endless"));
    ASSERT_TRUE(endless.error);
    EXPECT_NE(endless.error->message.find("larger than the 100000 bytes"), std::string::npos) << endless.error->message;
    EXPECT_TRUE(endless.body.empty());
    // The seventh 16 KiB piece passes the limit (7 * 16384 = 114688). 10 MiB, or 640 pieces,
    // leaves room for what the sockets buffer, yet a client that went on reading would exceed it.
    EXPECT_LT(sent->load(), 10u << 20);

    const Answer small = post(server.url("/small"));
    EXPECT_FALSE(small.error) << small.error->message;
    EXPECT_EQ(small.body.size(), 90000u);
}
