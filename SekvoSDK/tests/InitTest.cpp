#include <gtest/gtest.h>

#include "SekvoSDK/CoreAPIManage.h"
#include "SekvoSDK/HTTPSTool.h"
#include "SekvoSDK/InitLogic.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoTestSupport.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cert/CertServerStandIn.h"
#include "sandbox/wallet/ProtectedTextVerifier.h"

using sandbox::cert::CertServerStandIn;
using sekvo::InputStream;
using sekvo::OutputStream;
using namespace std::chrono_literals;

namespace {

class Init : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored data outlives a manager object; without this, a certificate from an earlier test
        // could keep the next one from sending a request.
        sekvotest::forgetEverything();
        server = std::make_unique<CertServerStandIn>();
        server->start();
    }
    void TearDown() override {
        server->stop();
        platform::Settings::shared().clearOverrides();
    }

    // The call itself must return 0; the outcome comes later through the block, and the manager
    // must remember that same code as initResult().
    sekvo::ResultCode init(const std::string& user = "13800000000") {
        sekvotest::CodeWaiter w;
        EXPECT_EQ(manager.initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("dG9rZW4=", user, "walletApp",
                                                                            server->endpoint(), false, w.block()),
                  0);
        sekvo::ResultCode code = w.wait();
        EXPECT_EQ(manager.initResult(), code);
        return code;
    }

    LocalDataModel stored() { return LocalDataLogic::sharedLocalData().snapshot(); }

    CoreAPIManage manager;
    std::unique_ptr<CertServerStandIn> server;
};

}  // namespace

// A first run has nothing stored, so one request goes out, and the device, SIM and public key
// values in it must be those now stored locally. The protected text is then opened with the
// server's key and the key in the user's certificate, which shows that both sides agree on the
// format.
TEST_F(Init, FirstRunEnrolsAndTheProtectedTextOpensAtTheServer) {
    ASSERT_EQ(init(), 0);
    auto requests = server->certRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    LocalDataModel m = stored();
    EXPECT_EQ(r.messageName, "CertOpr");
    EXPECT_EQ(r.token, "dG9rZW4=");
    EXPECT_EQ(r.version, "0001");
    EXPECT_EQ(r.oprCode, "1");
    EXPECT_EQ(r.misdn, "13800000000");
    EXPECT_EQ(r.appid, "walletApp");
    EXPECT_EQ(r.dynamicCode, "");
    EXPECT_EQ(r.imei, m.deviceIdentity);
    EXPECT_EQ(r.imsi, m.simIdentity);
    EXPECT_EQ(r.publicKey.size(), 188u);
    EXPECT_EQ(r.publicKey, m.userPublicKeyStr);
    EXPECT_EQ(m.cerID, r.issuedCertID);
    ASSERT_TRUE(m.x509CerData);
    EXPECT_EQ(InitLogic::checkCertificateIsExist(&m), 0);

    // A money-moving request, protected and opened the way the wallet server does.
    const std::string request = "<HEAD><TXNCD>2201340</TXNCD></HEAD><BODY><AMT>100</AMT></BODY><SIGNATURE>s</SIGNATURE>";
    auto out = OutputStream::toBuffer(4096);
    sekvotest::CodeWaiter w;
    manager.encryptDataSignInputStreamOutputStreamBlock("13800000000", InputStream::withData(platform::toBytes(request)),
                                                        out, w.block());
    ASSERT_EQ(w.wait(), 0);
    // Both keys belong to this test and are freed at its end. The checks in between are EXPECTs,
    // which do not leave the test early and so do not skip the frees.
    EVP_PKEY* serverKey = CertServerStandIn::serverKey();
    EVP_PKEY* userKey = sandbox::wallet::publicKeyOfCertificate(*m.x509CerData);
    auto opened = sandbox::wallet::openProtectedText(platform::toString(out->data()), serverKey, userKey,
                                                     {m.appID, m.userName, m.deviceIdentity, m.simIdentity});
    EXPECT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(platform::toString(opened.content), request);
    EXPECT_EQ(opened.certID, r.issuedCertID);
    // Read from a new snapshot, because m was taken before the protecting job ran.
    EXPECT_EQ(opened.signKey, stored().signSymmetricKeyStr);
    // Another identity does not pass.
    EXPECT_FALSE(sandbox::wallet::openProtectedText(platform::toString(out->data()), serverKey, userKey,
                                                    {m.appID, "13900000000", m.deviceIdentity, m.simIdentity})
                     .ok);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(userKey);
}

// Three runs give two requests. The second finds a current certificate for the same user and sends
// nothing; the third has another user name and enrols again with the key pair already made.
TEST_F(Init, SameUserWithACurrentCertificateSendsNothingAndANewUserKeepsThePair) {
    ASSERT_EQ(init(), 0);
    std::string pair = stored().userPublicKeyStr.value_or("");
    ASSERT_EQ(init(), 0);
    EXPECT_EQ(server->certRequests().size(), 1u);

    ASSERT_EQ(init("13900000000"), 0);
    auto requests = server->certRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].misdn, "13900000000");
    EXPECT_EQ(requests[1].publicKey, pair);
    EXPECT_EQ(stored().userName, "13900000000");
}

// The old certificate has to go even though the new user's request fails; kept, it would stand
// beside the new user name and pass for that user's own.
TEST_F(Init, ANewUserWhoseRequestFailsNeverGetsThePreviousUsersCertificate) {
    ASSERT_EQ(init(), 0);
    std::string pair = stored().userPublicKeyStr.value_or("");
    sandbox::cert::Behaviour refused;
    refused.resultCode = "70001";
    server->setBehaviour(refused);
    EXPECT_NE(init("13900000000"), 0);
    LocalDataModel m = stored();
    EXPECT_EQ(m.userName, "13900000000");
    EXPECT_FALSE(m.x509CerData) << "the previous user's certificate is gone";
    EXPECT_FALSE(m.cerID);
    EXPECT_EQ(m.userPublicKeyStr, pair) << "the key pair stays";

    // The next initialisation for the new user asks the server again.
    server->setBehaviour({});
    ASSERT_EQ(init("13900000000"), 0);
    auto requests = server->certRequests();
    // One request for the first user, then one refused and one accepted for the second.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].misdn, "13900000000");
    EXPECT_EQ(stored().cerID, requests[2].issuedCertID);
}

TEST_F(Init, ExpiredCertificateIsRequestedAgain) {
    sandbox::cert::Behaviour b;
    // Valid from two hours ago for one hour. The first run still ends with 0 and stores the
    // certificate; the next finds it in state 1, Expired, and sends the second request.
    b.backdate = 2h;
    b.validity = 1h;  // ended an hour ago
    server->setBehaviour(b);
    ASSERT_EQ(init(), 0);
    LocalDataModel m = stored();
    EXPECT_EQ(InitLogic::checkCertificateIsExist(&m), 1);
    server->setBehaviour({});
    ASSERT_EQ(init(), 0);
    EXPECT_EQ(server->certRequests().size(), 2u);
    m = stored();
    EXPECT_EQ(InitLogic::checkCertificateIsExist(&m), 0);
}

// The rows run in turn on the same stored data; a failed run leaves no certificate, so the next
// row's init() reaches the server again. The row without a dollar sign must stay last, because the
// checks after the loop look at what it leaves behind.
TEST_F(Init, RefusalsAndFailuresReachTheBlockAsTheirCodes) {
    auto with = [](auto change) {
        sandbox::cert::Behaviour b;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        sandbox::cert::Behaviour behaviour;
        sekvo::ResultCode code;
    } cases[] = {
        {"refused in the header", with([](auto& b) { b.resultCode = "70001"; }), 4465},
        {"refused in the body", with([](auto& b) { b.bizCode = "3001"; }), 3001},
        {"HTTP 500 is a transport failure", with([](auto& b) { b.httpStatus = 500; }), 1},
        {"an enrolment without a certificate is no success", with([](auto& b) { b.certContentWithoutDollar = true; }), 5},
    };
    for (const auto& c : cases) {
        server->setBehaviour(c.behaviour);
        EXPECT_EQ(init(), c.code) << c.what;
        // The signing gate stays closed after a failed initialisation.
        std::optional<sekvo::ResultCode> gate;
        manager.dataSignInputStreamOutputStreamBlock("", InputStream::withData({}), OutputStream::toMemory(),
                                                     [&](sekvo::ResultCode code) { gate = code; });
        // gate is read right after the call, so the refusal has to come before it returns; a block
        // that was not called leaves gate empty and fails too.
        EXPECT_EQ(gate, 0xFFFF) << c.what;
    }
    // The identifier alone was kept, the certificate cleared: the next run asks again.
    LocalDataModel m = stored();
    EXPECT_FALSE(m.x509CerData);
    ASSERT_TRUE(m.cerID);
    EXPECT_EQ(m.cerID->rfind("SC", 0), 0u);
    server->setBehaviour({});
    EXPECT_EQ(init(), 0);
    EXPECT_TRUE(stored().x509CerData);
}

TEST_F(Init, UnreachableServerKeepsTheNewPairForTheNextRun) {
    // Taken before stop(), so the run below is given an address where the server no longer
    // listens.
    std::string endpoint = server->endpoint();
    server->stop();
    sekvotest::CodeWaiter w;
    manager.initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("t", "13800000000", "app", endpoint, false, w.block());
    EXPECT_EQ(w.wait(), 1);
    LocalDataModel m = stored();
    // The pair must already be stored although the request failed; the next run then enrols the
    // same public key instead of a new one.
    ASSERT_TRUE(m.userPublicKeyStr);
    EXPECT_FALSE(m.x509CerData);
    std::string pair = *m.userPublicKeyStr;

    server = std::make_unique<CertServerStandIn>();
    server->start();
    ASSERT_EQ(init(), 0);
    EXPECT_EQ(server->certRequests().at(0).publicKey, pair);
}

// The pin and the host name are each shown to refuse alone. A chain that the machine trusts fails
// because it lacks the pinned authority, and the same server then answers a request sent without
// the pin. After that, a certificate from the pinned authority fails because it names another
// host.
TEST_F(Init, OnlyThePinnedAuthorityWithTheRightHostIsTrusted) {
    // A chain the machine trusts, but not from the pinned authority.
    platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    sandbox::StandInServer::Options foreign;
    foreign.certificate = sandbox::SandboxCertificates::shared().loopbackServer();
    auto other = std::make_unique<CertServerStandIn>(foreign);
    other->start();
    sekvotest::CodeWaiter pinned;
    manager.initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("t", "13800000000", "app", other->endpoint(), false,
                                                              pinned.block());
    EXPECT_EQ(pinned.wait(), 1);
    // No request at the server means that the connection ended before the token or the user's
    // number was sent.
    EXPECT_EQ(other->requestCount(), 0u);
    // Without the pin the same chain is accepted: the pin is what refused it.
    std::optional<platform::Error> unpinnedError{platform::Error{}};
    bool answered = false;
    sekvo::sendHTTPRequest(HTTPSTool::customRequestWithURLTokenMessageNameVersionRequestMessageBody(
                               other->endpoint(), "t", "ApplyPassCode", "0001", "<appID>a</appID><misdn>1</misdn>"),
                           HTTPSTool::customSecurityPolicy(),
                           [&](const std::optional<platform::Error>& error, const sekvo::HTTPResponse&,
                               const platform::Bytes&) {
                               unpinnedError = error;
                               answered = true;
                           });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered; }, 30s));
    EXPECT_FALSE(unpinnedError);
    other->stop();

    // The pinned authority, but a certificate for another host.
    sandbox::StandInServer::Options wrongHost;
    wrongHost.certificate = CertServerStandIn::loopbackCertificate({"elsewhere.test"}, {});
    other = std::make_unique<CertServerStandIn>(wrongHost);
    other->start();
    sekvotest::CodeWaiter host;
    manager.initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("t", "13800000000", "app", other->endpoint(), false,
                                                              host.block());
    EXPECT_EQ(host.wait(), 1);
    EXPECT_EQ(other->requestCount(), 0u);
    other->stop();
}

// The server answers a wrong hash instead of dropping it: the transport reports no error, and the
// refusal arrives as code 10002, which fits in 16 bits unchanged. No enrolment is recorded.
TEST_F(Init, TheServerRefusesAnEnvelopeWhoseHashDoesNotMatch) {
    auto request = HTTPSTool::customRequestWithURLTokenMessageNameVersionRequestMessageBody(
        server->endpoint(), "t", "ApplyPassCode", "0001", "<appID>a</appID><misdn>138</misdn>");
    // Swaps the last character for a different digit, so the length stays the same and the hash is
    // certain to be wrong.
    for (auto& [name, value] : request.headers)
        if (name == "hashCode") value.back() = value.back() == '0' ? '1' : '0';
    std::optional<HTTPSTool::CertReply> reply;
    sekvo::sendHTTPRequest(request, HTTPSTool::customSecurityPolicy2(),
                           [&](const std::optional<platform::Error>& error, const sekvo::HTTPResponse& response,
                               const platform::Bytes& body) {
                               EXPECT_FALSE(error);
                               reply = HTTPSTool::readCertReply(response, body);
                           });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return reply.has_value(); }, 30s));
    EXPECT_EQ(reply->failure, 10002);
    EXPECT_EQ(server->rejectedCount(), 1u);
    EXPECT_TRUE(server->certRequests().empty());
}

// Unescaped, this name would close the appid element and add a second misdn with another number.
// The server must see the caller's own number, and the name escaped exactly once, with its angle
// brackets turned into entities.
TEST_F(Init, MarkupInTheCallersValuesStaysTextInTheEnrolment) {
    // An application name that would close its element and name another number.
    const std::string appID = "walletApp</appid><misdn>13900000000</misdn><x>";
    sekvotest::CodeWaiter w;
    ASSERT_EQ(manager.initSDKUserNameAppIDSekvoEndPointDebugEnableBlock("dG9rZW4=", "13800000000", appID,
                                                                        server->endpoint(), false, w.block()),
              0);
    ASSERT_EQ(w.wait(), 0);
    auto requests = server->certRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].misdn, "13800000000");
    EXPECT_EQ(requests[0].appid, "walletApp&lt;/appid&gt;&lt;misdn&gt;13900000000&lt;/misdn&gt;&lt;x&gt;");
}
