// The cloud tokens the login server issues serve their own account alone:
// the cloud interface answers a credential only with the account's live
// token, and the contacts-cloud auth service signs in only the contacts user
// of the account the token was issued to.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/cloud/TransferService.h"
#include "sandbox/aas/LoginServerStandIn.h"
#include "sandbox/cloud/CloudStandIn.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"
#include "sandbox/space/ContactsAuthStandIn.h"

using sandbox::CloudStandIn;
using sandbox::ContactsAuthStandIn;
using sandbox::LoginServerState;
using sandbox::TransferService;

namespace {

constexpr const char* kOwn = "13800000000";
constexpr const char* kOther = "13900000000";

// How a token stands when it is sent.
enum class Standing { Live, Ended, Expired, NeverIssued };

struct Case {
    const char* what;
    const char* account;  // the account the request names
    const char* holder;   // the account the token was issued to
    Standing standing;
    bool served;
};

const Case kCases[] = {
    {"the account's own token", kOwn, kOwn, Standing::Live, true},
    {"the other account's own token", kOther, kOther, Standing::Live, true},
    {"another account's live token", kOwn, kOther, Standing::Live, false},
    {"the first account's token for the other", kOther, kOwn, Standing::Live, false},
    {"a token ended by a sign-out", kOwn, kOwn, Standing::Ended, false},
    {"a token past its lifetime", kOwn, kOwn, Standing::Expired, false},
    {"a token never issued", kOwn, nullptr, Standing::NeverIssued, false},
};

class TokenOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override { state->setTokenLifetime(std::chrono::seconds(86400)); }
    void TearDown() override { state->setTokenLifetime(std::chrono::seconds(86400)); }

    // A token in the standing the case asks for; the live tokens of both
    // accounts stay live whatever an earlier case did.
    static std::string tokenFor(const Case& c) {
        switch (c.standing) {
            case Standing::Live:
                return state->tokenOf(c.holder);
            case Standing::Ended: {
                const auto token = state->tokenOf(c.holder);
                state->endToken(token);
                return token;
            }
            case Standing::Expired: {
                const auto live = state->tokenOf(c.holder);
                state->endToken(live);
                state->setTokenLifetime(std::chrono::milliseconds(50));
                const auto token = state->tokenOf(c.holder);
                state->setTokenLifetime(std::chrono::seconds(86400));
                std::this_thread::sleep_for(std::chrono::milliseconds(120));
                return token;
            }
            case Standing::NeverIssued:
                return "sandbox-cloud-token";
        }
        return {};
    }

    static inline std::shared_ptr<LoginServerState> state = LoginServerState::shared();
};

// A cloud interface stand-in on plain HTTP, the sample disks seeded, started.
std::unique_ptr<CloudStandIn> startedCloud() {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    auto cloud = std::make_unique<CloudStandIn>(options);
    cloud->seedSampleAlbum();
    cloud->start();
    return cloud;
}

TEST_F(TokenOwnershipTest, TheCloudInterfaceServesAnAccountOnlyWithItsOwnLiveToken) {
    const auto cloud = startedCloud();
    httplib::Client client(cloud->host(), cloud->port());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string token = tokenFor(c);
        const std::string account = c.account;
        httplib::Headers headers = {
            {"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"},
            {"Pragma", "no-cache"},
            {"Authorization", "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + account + ":" + token))}};
        auto reply = client.Post("/solvaneApp/devapp/IUser", headers,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><getDiskInfo><MSISDN>" + account +
                                     "</MSISDN></getDiskInfo>",
                                 "text/xml;charset=UTF-8");
        ASSERT_TRUE(reply);
        if (!c.served) {
            EXPECT_EQ(reply->status, 401) << reply->body;
            EXPECT_EQ(reply->get_header_value("WWW-Authenticate"), "Basic realm=\"cloud\"");
            continue;
        }
        EXPECT_EQ(reply->status, 200) << reply->body;
        // The disk answered is the named account's own (20 GB and 50 GB in the sample accounts).
        const std::string size = account == kOwn ? "<diskSize>20480</diskSize>" : "<diskSize>51200</diskSize>";
        EXPECT_NE(reply->body.find(size), std::string::npos) << reply->body;
    }
}

TEST_F(TokenOwnershipTest, TheContactsLoginOpensOnlyTheTokenHoldersContacts) {
    ContactsAuthStandIn::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    ContactsAuthStandIn auth(options);
    auth.start();
    httplib::Client client(auth.host(), auth.port());
    const auto users = sandbox::ContactsSyncStandIn::sampleUsers();
    auto& settings = platform::Settings::shared();
    for (const auto& c : kCases) {
        // The contacts login names no account: the token alone says whose contacts open.
        if (c.standing == Standing::Live && std::string(c.account) != c.holder) continue;
        SCOPED_TRACE(c.what);
        const std::string form = "appid=" + settings.string("space.contacts_appid") +
                                 "&channel=" + settings.string("space.contacts_channel") +
                                 "&gateway=1&credential=" + tokenFor(c) + "&type=qztoken&once=1";
        auto reply = client.Post(ContactsAuthStandIn::kPath, form, "application/x-www-form-urlencoded; charset=UTF-8");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
        const auto body = platform::Value::parse(reply->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << reply->body;
        if (!c.served) {
            EXPECT_EQ(body.value("code", std::string()), "401") << reply->body;
            EXPECT_FALSE(body.contains("data")) << reply->body;
            continue;
        }
        EXPECT_EQ(body.value("code", std::string()), "0") << reply->body;
        EXPECT_EQ(body["data"].value("st", std::string()), users.at(c.holder).session) << reply->body;
    }
}

std::string basic(const std::string& credential) {
    return "Basic " + platform::Base64::encode(platform::bytesOf(credential));
}

// The element of that name in a feedback reply, or empty.
std::string element(const std::string& body, const std::string& name) {
    const auto open = body.find("<" + name + ">");
    if (open == std::string::npos) return {};
    const auto from = open + name.size() + 2;
    return body.substr(from, body.find("</" + name + ">", from) - from);
}

// The feedback forms carry their sender twice, in the service headers'
// credential and in their token field: a form is taken only with the
// credential's account's own live token, and the slot it grants takes the
// ranges of that account alone.
TEST_F(TokenOwnershipTest, TheFeedbackFormsTakeOnlyTheSendersOwnTokenAndTheirUploadIsTheSenders) {
    const auto cloud = startedCloud();
    httplib::Client client(cloud->host(), cloud->port());
    const std::string own = state->tokenOf(kOwn), other = state->tokenOf(kOther);
    auto post = [&](const char* path, const std::string& account, const std::string& credentialToken,
                    const std::string& formToken) {
        const bool slot = std::string(path) == CloudStandIn::kFeedbackUploadPath;
        const std::vector<std::pair<std::string, std::string>> fields =
            slot ? std::vector<std::pair<std::string, std::string>>{{"Product", "nimbra"}, {"TokenType", "chatra"},
                                                                   {"Token", formToken}, {"FileName", "log.zip"},
                                                                   {"FileSize", "4"}, {"UploadType", "pc"}}
                 : std::vector<std::pair<std::string, std::string>>{
                       {"Product", "nimbra"}, {"clientType", "476"}, {"clientVersion", "1.0.0"}, {"Device", "iPhone"},
                       {"Os", "ios"}, {"Browser", ""}, {"Title", "Thanks"}, {"Content", "fine"}, {"fileId", ""},
                       {"tokenType", "chatra"}, {"token", formToken}};
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
        httplib::Headers headers = {{"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"},
                                    {"Pragma", "no-cache"},
                                    {"Authorization", basic("mobile:" + account + ":" + credentialToken)}};
        auto reply = client.Post(path, headers, items);
        EXPECT_TRUE(reply);
        return reply ? reply->body : std::string();
    };
    const struct {
        const char* what;
        const char* account;
        const std::string* credentialToken;
        const std::string* formToken;
        bool taken;
    } cases[] = {
        {"the sender's own token", kOwn, &own, &own, true},
        {"the other subscriber's own token", kOther, &other, &other, true},
        {"another subscriber's live token in the form", kOwn, &own, &other, false},
        {"a credential with another subscriber's token", kOwn, &other, &other, false},
        {"a token never issued", kOwn, &own, nullptr, false},
    };
    const std::string unknown = "sandbox-cloud-token";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string formToken = c.formToken ? *c.formToken : unknown;
        for (const char* path : {CloudStandIn::kFeedbackUploadPath, CloudStandIn::kFeedbackPath}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(element(post(path, c.account, *c.credentialToken, formToken), "code"), c.taken ? "0" : "401");
        }
    }

    // The slot is the sender's upload, whoever the service served last.
    const std::string granted = post(CloudStandIn::kFeedbackUploadPath, kOwn, own, own);
    post(CloudStandIn::kFeedbackPath, kOther, other, other);
    const std::string task = element(granted, "taskId");
    ASSERT_FALSE(task.empty()) << granted;
    ASSERT_TRUE(cloud->transfer().task(task));
    EXPECT_EQ(cloud->transfer().task(task)->owner.account, kOwn);
    auto range = [&](const std::string& taskID, const std::string& account, const std::string& token) {
        httplib::Headers headers = {{"Authorization", basic("mobile:mobile:" + account + ":" + token)},
                                    {"Range", "bytes=0-3"},
                                    {"rangeType", "0"},
                                    {"contentSize", "4"},
                                    {"uploadTaskID", taskID}};
        auto reply = client.Post(TransferService::kUploadPath, headers, "data", "name=log.zip");
        EXPECT_TRUE(reply);
        return reply ? reply->status : 0;
    };
    EXPECT_EQ(range(task, kOther, other), 400);
    // A range of no task the service opened goes to no one, the last served included.
    EXPECT_EQ(range("T999", kOther, other), 400);
    EXPECT_EQ(range(task, kOwn, own), 200);
    EXPECT_EQ(cloud->transfer().task(task)->received, 4);
}

}  // namespace
