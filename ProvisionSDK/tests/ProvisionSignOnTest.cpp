#include <regex>

#include "FXCore/X/Common/CommonUtils.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/tests/ProvisionTestSupport.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"

using namespace provisiontest;

namespace provisiontest {
std::shared_ptr<NimbraSsoLoginInput> LoginServerTest::ssoInput(Callbacks& callbacks) {
    auto input = std::make_shared<NimbraSsoLoginInput>();
    input->account = "13800000000";
    input->ssoToken = "app-token";
    input->ssoKey = platform::Settings::shared().string("cloud.sso_key");
    input->verifyCode = "";
    input->clientType = "476";
    input->cpid = "97";
    input->version = "1.0";
    input->ssoChannel = "10202400";
    input->setCallback(callbacks.target, "didFinish:");
    return input;
}
}  // namespace provisiontest

namespace {

class SignOnTest : public LoginServerTest {};

std::string opened(const std::string& body, const std::string& key) {
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::AES;
    auto plain = platform::Cipher::decrypt(options, platform::bytesOf(key), platform::bytesOf(body));
    return plain ? std::string(plain->begin(), plain->end()) : std::string();
}

TEST_F(SignOnTest, TheFirstSignOnFetchesTheCertificateSignsOnEncryptedAndStoresTheResult) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    std::uint32_t sequence = manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    EXPECT_NE(sequence, 0u);
    auto reply = callbacks.wait(1);
    auto operation = Callbacks::operationOf(reply);
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->type, 23);
    EXPECT_EQ(operation->sequence, sequence);
    EXPECT_TRUE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "0");
    EXPECT_TRUE(callbacks.onFrameworkThread.at(0));
    EXPECT_TRUE(reply->objectForKeyAs<NimbraSsoLoginInput>(PROVISION_SDK_KEY_REQUEST_INFO));
    auto node = reply->objectForKeyAs<AuthNode>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(node && node->fields);
    EXPECT_EQ(node->fields->at("areaCode"), "0571");

    // Certificate first, then the encrypted sign-on on the self-encrypting address.
    auto order = plain->requests();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].path, "/tarnis/getCert.do");
    EXPECT_EQ(order[1].path, "/tarnis/thirdlogin.do");
    EXPECT_EQ(order[1].header("x-CertNotBefore"), state->notBefore());
    EXPECT_EQ(order[1].header("x-SKey").size(), 512u);
    EXPECT_EQ(order[1].header("Content-Type"), "application/octet-stream");
    auto key = state->lastClientKey();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    auto body = opened(order[1].body, key);
    EXPECT_NE(body.find("<pintype>4</pintype>"), std::string::npos) << body;
    EXPECT_NE(body.find("<loginMode>0</loginMode>"), std::string::npos);
    EXPECT_EQ(secure->requestCount(), 0u);

    EXPECT_EQ(manager->configInfo()->token(), state->tokenOf("13800000000"));
    EXPECT_EQ(manager->configInfo()->account(), "13800000000");
    EXPECT_EQ(manager->expiretime(), 86400);
    EXPECT_EQ(item("user_token"), state->tokenOf("13800000000"));
    EXPECT_EQ(item("addr_rif"), cloudPlain->baseUrl());
    EXPECT_EQ(item("addr_rif_https"), cloudSecure->baseUrl());
    EXPECT_EQ(item("userext_level"), "3");
    EXPECT_FALSE(hasItem("userext_nick"));
    EXPECT_EQ(item("Orlenta_Service_Channel"), "10202400");
    EXPECT_EQ(item("nimbra_Login_CPID"), "97");
    EXPECT_EQ(ProvisionSDKUtils::getConfigInfo()->token(), state->tokenOf("13800000000"));
    auto events = witnessEvents->all();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "didLogin:Aas_loign_type");
    EXPECT_EQ(events[1], "callback");

    // The stored certificate serves the next sign-on.
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    EXPECT_TRUE(Callbacks::operationOf(callbacks.wait(2))->succeeded());
    EXPECT_EQ(plain->requestCount("/tarnis/getCert.do"), 1u);
    EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do"), 2u);
}

TEST_F(SignOnTest, AnExpiredCertificateIsFetchedAgainAtMostThreeTimes) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    state->scriptThirdLoginCodes({"200059509", "200059509", "200059509", "200059509"});
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    auto operation = Callbacks::operationOf(callbacks.wait(1));
    EXPECT_TRUE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "200059509");
    auto paths = plain->requests();
    std::vector<std::string> names;
    for (const auto& r : paths) names.push_back(r.path);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.emplace_back("/tarnis/getCert.do");
        expected.emplace_back("/tarnis/thirdlogin.do");
    }
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(hasItem("server_cert_notbefore"));
    EXPECT_FALSE(hasItem("server_cert_content"));
    EXPECT_TRUE(witnessEvents->all() == std::vector<std::string>{"callback"});

    // A rotated chain: the stale validity start is refused once, then the new chain serves.
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    EXPECT_TRUE(Callbacks::operationOf(callbacks.wait(2))->succeeded());
    state->rotateChain();
    plain->clearRequests();
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    EXPECT_TRUE(Callbacks::operationOf(callbacks.wait(3))->succeeded());
    EXPECT_EQ(plain->requestCount("/tarnis/getCert.do"), 1u);
    EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do"), 2u);
    EXPECT_EQ(item("server_cert_notbefore"), state->notBefore());
}

TEST_F(SignOnTest, WithoutATrustedChainTheSignOnGoesPlainToHttpsAndFetchesAgain) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    } cases[] = {
        {"untrusted chain", [] { state->serveUntrustedChain(true); }, [] { state->serveUntrustedChain(false); }},
        {"failed fetch", [] { state->scriptFailure("/tarnis/getCert.do", sandbox::Reply::text(500, "down")); }, [] {}},
    };
    std::size_t n = 0;
    for (auto& c : cases) {
        SetUp();
        c.arrange();
        manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
        auto operation = Callbacks::operationOf(callbacks.wait(++n));
        EXPECT_TRUE(operation->succeeded()) << c.name << " " << operation->description();
        auto signOns = secure->requests("/tarnis/thirdlogin.do");
        ASSERT_EQ(signOns.size(), 1u) << c.name;
        EXPECT_FALSE(signOns[0].hasHeader("x-SKey"));
        EXPECT_EQ(signOns[0].body.rfind("<root><msisdn>13800000000</msisdn>", 0), 0u);
        EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do"), 0u) << c.name;
        EXPECT_TRUE(waitFor([&] { return plain->requestCount("/tarnis/getCert.do") == 2; })) << c.name;
        EXPECT_EQ(manager->configInfo()->token(), state->tokenOf("13800000000"));
        c.undo();
    }
}

TEST_F(SignOnTest, APictureCodeDemandEndsTheSignOnWithThePicture) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    state->scriptThirdLoginCodes({"200059504"});
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    auto reply = callbacks.wait(1);
    auto operation = Callbacks::operationOf(reply);
    EXPECT_TRUE(operation->isSuccess);
    EXPECT_EQ(operation->type, 23);
    EXPECT_EQ(operation->resultCode, "200059504");
    auto node = reply->objectForKeyAs<AuthNode>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(node && node->captcha);
    ASSERT_GT(node->captcha->size(), 8u);
    EXPECT_EQ(std::string(node->captcha->begin() + 1, node->captcha->begin() + 4), "PNG");
    auto pictures = secure->requests("/tarnis/verfycode.do");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].body, "<root><account>13800000000</account></root>");
    EXPECT_EQ(pictures[0].header("x-ExpRoute-Code"), "routeCode=13800000000,type=10");
    EXPECT_TRUE(witnessEvents->all() == std::vector<std::string>{"callback"});
}

TEST_F(SignOnTest, RefusedInputsAnswerAtOnceOrEndWithOneFailure) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto login = std::make_shared<NimbraLoginInput>();
    login->userName = "13800000000";
    login->userPass = "secret";
    login->setCallback(callbacks.target, "didFinish:");
    platform::Error error;
    EXPECT_EQ(manager->nimbraLoginError(login, &error), 0u);
    EXPECT_EQ(error.domain, "NIMBRAErrorDomain");
    EXPECT_EQ(error.code, 6);
    EXPECT_EQ(manager->nimbraLoginError(login, nullptr), 0u);

    auto empty = std::make_shared<NimbraSsoLoginInput>();
    empty->setCallback(callbacks.target, "didFinish:");
    std::uint32_t sequence = manager->nimbraSsoLoginError(empty, nullptr);
    EXPECT_NE(sequence, 0u);
    auto operation = Callbacks::operationOf(callbacks.wait(1));
    EXPECT_FALSE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "6");
    EXPECT_TRUE(waitFor([&] { return !manager->isOperationStillRunning(sequence); }));
    EXPECT_TRUE(waitFor([&] { return plain->requestCount("/tarnis/getCert.do") == 1; }));
    EXPECT_EQ(callbacks.count(), 1u);
    EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do") + secure->requestCount("/tarnis/thirdlogin.do"), 0u);
}

TEST_F(SignOnTest, ALoginCancelledDuringItsCertificateFetchEndsSilently) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    std::atomic<int> certificateResults{0};
    CommonUtils::setCommonErrorHandler([&](const platform::Value& info) {
        if (info.value("type", -1) == 0) ++certificateResults;
    });
    state->scriptFailure("/tarnis/getCert.do",
                         sandbox::Reply::text(200, "<root><return>0</return><notBefore>" + state->notBefore() +
                                                       "</notBefore><content>" + state->chainPem() + "</content></root>")
                             .after(std::chrono::milliseconds(500)));
    std::uint32_t sequence = manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    // Cancelled while its certificate request waits for the reply.
    ASSERT_TRUE(waitFor([&] { return plain->requestCount("/tarnis/getCert.do") == 1; }));
    manager->cancelOperation(sequence);
    EXPECT_TRUE(waitFor([&] { return certificateResults.load() == 1; }));
    CommonUtils::setCommonErrorHandler(nullptr);
    EXPECT_EQ(callbacks.count(), 0u);
    EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do") + secure->requestCount("/tarnis/thirdlogin.do"), 0u);
    EXPECT_FALSE(hasItem("server_cert_content"));
    EXPECT_FALSE(hasItem("user_token"));
    EXPECT_TRUE(witnessEvents->all().empty());
}

}  // namespace

// The login server takes the accessor's common headers and a short random of
// at most six characters (none at all too), reads the body as an XML reader
// does, and refuses the rest with its bad-request code and the reason.
TEST_F(SignOnTest, TheLoginServerTakesOnlyTheAccessorsHeadersAndAShortRandom) {
    struct Case {
        const char* what;
        std::string random;
        std::map<std::string, std::string> headers;  // over the good ones; "" takes one out
        std::string refusal;                          // empty: taken
        std::string body = "";                        // another body than the prepare step's
        std::string path = "/tarnis/getDyncPasswd.do";
    };
    const std::string prepare = "<root><account>13800000000</account><random>abc</random><mode>0</mode><reqType>1</reqType></root>";
    // The sign-on's body (by its secret information) with its code and extra information as given.
    auto signOn = [](const std::string& code, const std::string& extra) {
        return "<root><msisdn>13800000000</msisdn><random>abc</random><secinfo>00</secinfo><version>1</version>"
               "<clienttype>476</clienttype><pintype>9</pintype><dycpwd></dycpwd><cpid>1</cpid><verfycode>" + code +
               "</verfycode><requestip></requestip><mac></mac><extInfo>" + extra +
               "</extInfo><UID></UID><loginMode>0</loginMode></root>";
    };
    const std::map<std::string, std::string> route = {{"x-ExpRoute-Code", "routeCode=13800000000,type=10"}};
    const std::vector<Case> cases = {
        // Read as an XML reader reads: a declaration, blanks between the
        // elements and plain text in place of CDATA change nothing.
        {"an XML declaration", "", {}, "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + prepare},
        {"an indented body", "", {}, "", "<root>\n  <account>13800000000</account><random>abc</random><mode>0</mode>"
                                        "<reqType>1</reqType>\n</root>"},
        {"the sign-on as the client writes it", "", route, "", signOn("<![CDATA[1234]]>", "<![CDATA[x]]>"), "/tarnis/thirdlogin.do"},
        {"the sign-on's code without CDATA", "", route, "", signOn("1234", "<![CDATA[x]]>"), "/tarnis/thirdlogin.do"},
        {"the sign-on's extra information without CDATA", "", route, "", signOn("<![CDATA[1234]]>", "x"),
         "/tarnis/thirdlogin.do"},
        {"the sign-on declared and indented", "", route, "",
         "<?xml version=\"1.0\"?>\n" + std::regex_replace(signOn("1234", "x"), std::regex("(</\\w+>|<root>)<"), "$1\n  <"),
         "/tarnis/thirdlogin.do"},
        // What no reader takes: markup outside CDATA, elements out of order.
        {"a code holding < without CDATA", "", route, "not well-formed", signOn("12<34", "x"), "/tarnis/thirdlogin.do"},
        {"elements out of order", "", {}, "out of order",
         "<root><random>abc</random><account>13800000000</account><mode>0</mode><reqType>1</reqType></root>"},
        {"six characters", "a1b2c3", {}, ""},
        {"no random at all", "", {}, ""},
        {"seven characters", "a1b2c3d", {}, "random is longer than 6"},
        {"no Pragma", "abc", {{"Pragma", ""}}, "Pragma"},
        {"another Pragma", "abc", {{"Pragma", "cache"}}, "Pragma"},
        {"no user agent", "abc", {{"x-UserAgent", ""}}, "x-UserAgent"},
        {"a user agent of two fields", "abc", {{"x-UserAgent", "Phone|ios 10.3.1"}}, "x-UserAgent"},
    };
    httplib::Client plainClient(plain->host(), plain->port());
    // A sign-on goes to the HTTPS address only.
    httplib::SSLClient secureClient(secure->host(), secure->port());
    secureClient.set_ca_cert_path(sandbox::SandboxCertificates::shared().caFile().string());
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers = {{"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0-988"},
                                                      {"Pragma", "no-cache"},
                                                      {"x-ExpRoute-Code", "routeCode=13800000000"}};
        for (const auto& [name, value] : c.headers) headers[name] = value;
        httplib::Headers sent;
        for (const auto& [name, value] : headers)
            if (!value.empty()) sent.emplace(name, value);
        auto body = !c.body.empty() ? c.body
                                    : "<root><account>13800000000</account><random>" + c.random +
                                          "</random><mode>0</mode><reqType>1</reqType></root>";
        auto reply = c.path == "/tarnis/thirdlogin.do" ? secureClient.Post(c.path, sent, body, "text/xml;charset=UTF-8")
                                                       : plainClient.Post(c.path, sent, body, "text/xml;charset=UTF-8");
        ASSERT_TRUE(reply) << c.what;
        bool refused = reply->body.find(std::string("<return>") + sandbox::LoginServerState::kBadRequest) != std::string::npos;
        if (c.refusal.empty()) {
            EXPECT_FALSE(refused) << c.what << ": " << reply->body;
        } else {
            EXPECT_TRUE(refused) << c.what << ": " << reply->body;
            EXPECT_NE(reply->body.find(c.refusal), std::string::npos) << c.what << ": " << reply->body;
        }
    }
}
