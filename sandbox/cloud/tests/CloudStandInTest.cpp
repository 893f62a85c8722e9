#include <gtest/gtest.h>

#include "platform/net/tests/HttpTestSupport.h"
#include "sandbox/cloud/CloudStandIn.h"

using namespace platform;
using nettest::Outcome;
using sandbox::CloudStandIn;

namespace {

Outcome post(CloudStandIn& server, const std::string& path, const std::string& body) {
    Outcome outcome;
    HttpRequest r = nettest::requestTo(server.url(path), outcome);
    r.method = "POST";
    r.body = toBytes(body);
    r.headers.set("Content-Type", "text/xml;charset=UTF-8");
    HttpClient::shared().start(std::move(r));
    EXPECT_TRUE(nettest::waitFor(outcome));
    return outcome;
}

}  // namespace

// Under the expired fault every request within the session is asked to
// authenticate again; the advert request, which carries no credential, is not.
TEST(CloudStandIn, ExpiredSessionAsksForAuthenticationAgain) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.start();
    ASSERT_TRUE(server.canExpire());
    const std::string diskInfo = "<getDiskInfo><MSISDN>13800000000</MSISDN></getDiskInfo>";

    auto before = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(before.response);
    EXPECT_NE(before.response->status, 401);

    server.setFault(sandbox::Fault::Expired);
    auto expired = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(expired.response);
    EXPECT_EQ(expired.response->status, 401);
    EXPECT_NE(expired.response->headers.value("WWW-Authenticate").value_or("").find("Basic"), std::string::npos);

    auto advert = post(server, "/nimmk/api/IAdvert", "<getAdvert><account>13800000000</account></getAdvert>");
    ASSERT_TRUE(advert.response);
    EXPECT_NE(advert.response->status, 401);

    server.setFault(sandbox::Fault::None);
    auto after = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(after.response);
    EXPECT_NE(after.response->status, 401);
}
