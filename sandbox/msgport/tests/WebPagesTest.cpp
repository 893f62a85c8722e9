// The application web server's pages come with what they link to: a page
// whose style sheet or picture the same server does not serve draws bare.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/msgport/MsgPortStandIn.h"

namespace {

TEST(MsgPortWebPages, EveryPageAndWhatItLinksToAreServed) {
    auto& settings = platform::Settings::shared();
    settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    sandbox::MsgPortStandIn server;
    server.start();
    const auto text = sandbox::readFixture(sandbox::fixturesFolder("web") / "msgport.json");
    ASSERT_TRUE(text);
    const auto pages = platform::Value::parse(*text, nullptr, false);
    ASSERT_TRUE(pages.is_object());
    const std::regex link(R"re((?:href|src)="(/[^"]*)")re");
    auto get = [&](const std::string& path) {
        platform::HttpRequest request;
        request.url = server.url(path);
        const auto result = platform::HttpClient::fetch(request);
        EXPECT_TRUE(result.ok()) << path;
        return result.ok() ? std::make_pair(result.response->status, result.response->text())
                           : std::make_pair(0, std::string());
    };
    for (const auto& item : pages.items()) {
        std::string path = item.key();
        if (!path.empty() && path.back() == '*') path.back() = '1';
        const auto [status, body] = get(path);
        EXPECT_EQ(status, 200) << path;
        for (std::sregex_iterator it(body.begin(), body.end(), link), end; it != end; ++it)
            EXPECT_EQ(get((*it)[1].str()).first, 200) << (*it)[1].str() << ", linked from " << path;
    }
    server.stop();
    settings.clearOverrides();
}

}  // namespace
