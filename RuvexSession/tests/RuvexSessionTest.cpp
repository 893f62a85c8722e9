/*
 * Tests the wallet session from end to end, and the tools below it, against a wallet server and a
 * certificate server run inside the test. The fixture gives each test a fresh device and restores
 * the settings; its helpers sign a session in, run the blocking calls on a worker thread and read
 * back what the server received. From there the tests follow a request out and its reply back:
 * forms, serial numbers, signatures, password blocks, silent re-login, locked pay passwords and
 * the protected envelope. The plain TEST cases need no server and check parsing, cleaning and
 * password blocks alone.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <functional>
#include <future>
#include <map>
#include <regex>

#include "RuvexSession/RuvexBarpaySession.h"
#include "RuvexSession/RuvexPhoneFeeSession.h"
#include "RuvexSession/RuvexQuickPayParams.h"
#include "RuvexSession/RuvexSession.h"
#include "RuvexSession/RuvexTools.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/Keychain.h"
#include "platform/crypto/KeychainItemWrapper.h"
#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "SekvoSDK/CoreAPIManage.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "sandbox/PayPasswordTries.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cert/CertServerStandIn.h"
#include "sandbox/wallet/WalletServerStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// Gives the text between the first opening mark and the first closing mark after it. A missing
// mark gives an empty text as well, so an empty result does not tell an absent element from an
// empty one.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    auto a = text.find(open);
    if (a == std::string::npos) return {};
    a += open.size();
    auto b = text.find(close, a);
    return b == std::string::npos ? std::string() : text.substr(a, b - a);
}

std::string reply(const std::string& code, const std::string& body = "") {
    return sandbox::WalletServerStandIn::replyText(code, body);
}

// One object shared by the whole process: its results outlive a test, which is why SetUp resets
// them.
CoreAPIManage& securityComponent() { return CoreAPIManage::sharedCoreAPIManage(); }

// The sessions talk to the wallet server stand-in, which checks every request,
// and start the security component against the certificate stand-in.
class WalletServer : public ::testing::Test {
protected:
    // Settings are saved first, and the servers start before their addresses are written. The
    // device is cleaned last, before a test has made its session.
    void SetUp() override {
        for (const char* key : kChanged) previous.emplace_back(key, Settings::shared().value(key));
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        Settings::shared().set("wallet.base_url", server.url("/didadi/"));
        certServer.start();
        Settings::shared().set("wallet.sekvo_endpoint", certServer.url(sandbox::cert::CertServerStandIn::kServicePath));
        // A fresh device: no keys, certificate or fingerprint from an earlier test.
        Keychain::standard().clear();
        // With the error code, a documents directory that does not exist gives an empty loop
        // instead of an exception.
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(Files::documentsDir(), ec)) fs::remove(entry.path(), ec);
        // This data is held in memory by a shared object, so deleting the files would not be
        // enough to forget an earlier user.
        LocalDataLogic::sharedLocalData().setDataModel(nullptr);
        securityComponent().setCheckResult(sekvo::code::NotInitialised);
        // componentStart() waits for this value to change. Without the reset it would return at
        // once with the result of an earlier test.
        securityComponent().setInitResult(sekvo::code::NotReady);
    }
    void TearDown() override {
        // A component start still under way ends before its server goes.
        platform::testing::waitFor([] { return securityComponent().operationQueue()->operationCount() == 0; });
        // The servers stop before the settings return to their earlier values, so the addresses
        // stay valid for as long as the servers run.
        certServer.stop();
        server.stop();
        for (auto& p : previous) Settings::shared().set(p.first, p.second);
    }
    // The code the component start that a sign-in made ended with.
    sekvo::ResultCode componentStart() {
        // NotReady means that no start has ended yet. The call is only useful after a sign-in that
        // was accepted, as a refused one starts nothing and the wait would run out.
        EXPECT_TRUE(platform::testing::waitFor([] { return securityComponent().initResult() != sekvo::code::NotReady; }));
        return securityComponent().initResult();
    }
    template <class Fn>
    auto onWorker(Fn fn) {
        // The launch policy forces a real thread; without it the call could be deferred and run on
        // the test thread, where the blocking requests must not run.
        auto future = std::async(std::launch::async, fn);
        EXPECT_TRUE(platform::testing::waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // Blocks until the worker ends even when the wait above gave up, and passes on an
        // exception thrown by fn.
        return future.get();
    }
    // Every request the stand-in accepted, as (path, envelope).
    std::vector<std::pair<std::string, std::string>> requests() {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& r : server.walletRequests()) {
            // A refused request fails the test at this point, so a test that expects a refusal
            // reads server.walletRequests() directly instead.
            EXPECT_EQ(r.refusal, "") << r.text;
            out.emplace_back(r.path, r.text);
        }
        return out;
    }
    // Answers are used up in order, one for each request of that code. An entry may be a finished
    // reply or a word such as 500, html or expire.
    void script(const std::string& code, std::vector<std::string> answers) { server.script(code, std::move(answers)); }
    // An initialised and signed-in session.
    std::shared_ptr<RuvexSession> signedIn() {
        // Signs in with the login password, which the session keeps; that is what makes the silent
        // re-login possible later.
        auto session = std::make_shared<RuvexSession>();
        onWorker([&] {
            session->ruvex_initOnDeviceVer("MC", "", "1.0");
            return session->ruvex_loginWithPwdSMSNO("13800000000", "secret", "1234");
        });
        EXPECT_TRUE(session->m_sessionid() && !session->m_sessionid()->empty());
        return session;
    }
    // Signed in by the number's pay password.
    std::shared_ptr<RuvexSession> signedInByPayPassword(const std::string& mobile, const std::string& payPassword) {
        // Needed where the test depends on a certain account. The pay password is not kept by the
        // session, so one made this way holds no login password to sign in again with.
        auto session = std::make_shared<RuvexSession>();
        auto answer = onWorker([&] {
            session->ruvex_initOnDeviceVer("MC", "", "1.0");
            return session->ruvex_loginWithPayPwd(mobile, payPassword);
        });
        EXPECT_TRUE(answer && answer->isSuccess()) << mobile;
        return session;
    }

    // What TearDown restores. SetUp does not touch the last entry, but a test turns it on; a test
    // that changes a further setting has to add it here, or the change reaches the tests after it.
    static constexpr const char* kChanged[] = {"net.extra_ca_file", "wallet.base_url", "wallet.sekvo_endpoint",
                                               "wallet.sekvo_plain_fallback"};
    // Declared before the saved values and made anew for each test, so recorded requests, accounts
    // and scripts do not carry over.
    sandbox::WalletServerStandIn server;
    sandbox::cert::CertServerStandIn certServer;
    std::vector<std::pair<std::string, Value>> previous;
};

}  // namespace

TEST(RuvexTools, ReadsRepliesIntoValuesAndRecords) {
    // The reply is irregular on purpose: two HEADs with the code in the second, a repeated A, an
    // empty B, two RECs, a record list without text and a CDATA value.
    auto r = RuvexTools::getRuvexRespFromXml(
        "<ROOT><HEAD><X>1</X></HEAD><HEAD><RSPCD>000000</RSPCD></HEAD><BODY>\n  <A>1</A><B/><A>2</A>"
        "<REC><X>a</X></REC><REC><X>b</X></REC><EMPTYREC><Y/></EMPTYREC><C><![CDATA[<x>]]></C></BODY></ROOT>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RSPCD(), "000000");
    EXPECT_FALSE(r->SESSIONID());
    // A repeated plain element keeps its last value, while repeated RECs are gathered into a list.
    EXPECT_EQ(r->values()["A"], "2");
    // An empty element leaves no entry at all, so callers have to ask whether a name is there.
    EXPECT_FALSE(r->values().contains("B"));
    EXPECT_EQ(r->values()["REC"], Value::parse(R"([{"X":"a"},{"X":"b"}])"));
    EXPECT_EQ(r->values()["EMPTYREC"], Value::array());
    EXPECT_EQ(r->values()["C"], "<x>");
    // Nothing is returned for a text that is not XML, and also for sound XML that lacks the
    // response code: the third text has a HEAD but no RSPCD.
    for (const char* bad : {"", "<html><body>error</body></html>", "<ROOT><HEAD><X/></HEAD></ROOT>", "not xml <"})
        EXPECT_FALSE(RuvexTools::getRuvexRespFromXml(bad)) << bad;
    // Blanks go first, so a "(null)" they split is removed too; a removal
    // never looks back, so what it joins stays.
    for (auto [text, cleaned] : std::initializer_list<std::pair<const char*, const char*>>{
             {"a b\tc\n(null)d\r\f(nul l)\u00a0", "abcd\u00a0"},
             {"((null)null)", "(null)"},
             {"(null)(null)x(null)", "x"},
             {"(null", "(null"},
             {"", ""}}) {
        // In the first text the blanks go first, turning the split (nul l) into (null), which is
        // then removed; the no-break space is no blank here and stays. In the second, taking out
        // the inner (null) joins the rest into a new one, which remains.
        EXPECT_EQ(RuvexTools::replacingOccurrencesOfString(text), cleaned) << text;
        // The prefix is 14 characters long and holds a blank and a (null) of its own. Both
        // survive, which is how a request's BODY can be cleaned without touching its HEAD.
        std::string tail = std::string("<A> (null)</A>") + text;
        RuvexTools::removeBlanksAndNulls(tail, 14);
        EXPECT_EQ(tail, std::string("<A> (null)</A>") + cleaned) << "only from the given place on";
    }
    EXPECT_EQ(RuvexTools::bytesToHex({0x00, 0xAB}), "00AB");
    EXPECT_EQ(RuvexTools::hexToBytes("00ab"), (Bytes{0x00, 0xAB}));
    // The fifth digit has no partner and is dropped, so 00AB1 gives two bytes. Lower-case digits
    // are read as well, though upper-case ones are written.
    EXPECT_EQ(RuvexTools::hexToBytes("00AB1"), (Bytes{0x00, 0xAB}));
    auto mcid = RuvexTools::generateNewMcid();
    EXPECT_EQ(mcid.size(), 32u);
    EXPECT_TRUE(std::regex_match(mcid.substr(0, 14), std::regex("\\d{14}")));
}

TEST(RuvexTools, FlatRecordsOfAPath) {
    const std::string text =
        "<ROOT><BODY><REC><A>1</A><B/><C><D>x</D></C><E><![CDATA[e]]></E></REC><REC/><REC><F><!--c--></F></REC>"
        "<REC><A>2</A></REC><REC><A>3</A></REC></BODY></ROOT>";
    // The tree belongs to this test: getSubArrayFromPathMaxNumERROR only reads it, and it is freed
    // once at the end.
    xmlDoc* doc = xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr, XML_PARSE_NOBLANKS);
    ASSERT_TRUE(doc);
    struct Case {
        const char* path;
        // Limits the nodes looked at, not the records returned. With 3, the first REC, the
        // childless one and the one holding F are visited, and since the childless one adds
        // nothing, two records come out. With 0 there are none.
        int maxNum;
        const char* records;
    } cases[] = {
        // Text children only; a record without children adds nothing; one of no text children is empty.
        {"//REC", 3, R"([{"A":"1","E":"e"},{}])"},
        {"//REC", 100, R"([{"A":"1","E":"e"},{},{"A":"2"},{"A":"3"}])"},
        {"//REC", 0, "[]"},
        {"//NONE", 5, "[]"},
    };
    for (const auto& c : cases) {
        platform::Error error;
        auto records = RuvexTools::getSubArrayFromPathMaxNumERROR(doc, c.path, c.maxNum, &error);
        // A path that matches nothing is no error: the result is there and holds an empty list.
        ASSERT_TRUE(records) << c.path;
        EXPECT_EQ(*records, Value::parse(c.records)) << c.path << " " << c.maxNum;
    }
    platform::Error error;
    // A malformed path gives nothing and fills in the message; the error pointer may also be null,
    // as the call further down shows.
    EXPECT_FALSE(RuvexTools::getSubArrayFromPathMaxNumERROR(doc, "//REC[", 5, &error));
    EXPECT_FALSE(error.message.empty());
    EXPECT_FALSE(RuvexTools::getSubArrayFromPathMaxNumERROR(doc, "//REC[", 5, nullptr));
    xmlFreeDoc(doc);
}

TEST(RuvexResponse, ACopyKeepsCodeAndSessionAndHasItsOwnValues) {
    auto original = RuvexTools::getRuvexRespFromXml(
        "<ROOT><HEAD><RSPCD>000000</RSPCD><SESSIONID>S1</SESSIONID></HEAD><BODY><A>1</A><REC><X>a</X></REC></BODY></ROOT>");
    ASSERT_TRUE(original);
    auto copy = RuvexResponse::initWithRuvexResp(*original);
    EXPECT_EQ(copy.RSPCD(), "000000");
    EXPECT_EQ(copy.SESSIONID(), "S1");
    EXPECT_EQ(copy.values(), original->values());
    // Changes one value and removes a list in the copy; the original must keep both, so the copy
    // may not share its values.
    copy.values()["A"] = "2";
    copy.values().erase("REC");
    EXPECT_EQ(original->values()["A"], "1");
    EXPECT_TRUE(original->values().contains("REC"));
    // Copying a response without a code leaves the code unset instead of making it an empty text.
    EXPECT_FALSE(RuvexResponse::initWithRuvexResp(RuvexResponse()).RSPCD());
}

TEST_F(WalletServer, SignInByPayPassword) {
    // Without ruvex_initOnDeviceVer both calls give nothing and no request leaves the device.
    auto bare = std::make_shared<RuvexSession>();
    EXPECT_FALSE(onWorker([&] { return bare->ruvex_loginWithPayPwd("13800000000", "123456"); }));
    EXPECT_FALSE(onWorker([&] { return bare->ruvex_2201193WithPayPwd("13800000000", "123456"); }));
    EXPECT_TRUE(requests().empty());

    auto session = std::make_shared<RuvexSession>();
    onWorker([&] { return session->ruvex_initOnDeviceVer("MC", "", "1.0"); });
    // An older number and session id are planted to see what a refused sign-in does to them: the
    // session id is cleared, the number stays.
    session->setM_username("13900000000");
    session->setM_sessionid("OLD");
    auto refused = onWorker([&] { return session->ruvex_loginWithPayPwd("13800000000", "654321"); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text("ERRORINFO"), "支付密码错误");
    EXPECT_FALSE(session->m_sessionid());  // no BODY SESSIONID: unset
    EXPECT_EQ(session->m_username(), "13900000000");

    auto accepted = onWorker([&] { return session->ruvex_loginWithPayPwd("13800000000", "123456"); });
    ASSERT_TRUE(accepted && accepted->isSuccess());
    EXPECT_EQ(session->m_sessionid(), accepted->text("SESSIONID"));
    EXPECT_EQ(session->m_username(), "13800000000");
    EXPECT_FALSE(session->m_loginPwd());  // the pay password is not kept

    // 2201193 checks the same pay password, but its reply is only handed to the caller; the
    // session id from the sign-in must still be the current one afterwards.
    std::string current = *session->m_sessionid();
    auto other = onWorker([&] { return session->ruvex_2201193WithPayPwd("13800000000", "123456"); });
    ASSERT_TRUE(other && other->isSuccess());
    EXPECT_EQ(session->m_sessionid(), current);  // handed back unread

    // The server opened the blocks it received, so this shows both the digits and the order of the
    // three requests that went out. The two calls before initialisation are not among them.
    EXPECT_EQ(server.payPasswords(), (std::vector<std::string>{"654321", "123456", "123456"}));
    for (const char* code : {"2201192", "2201193"}) {
        auto sent = server.walletRequests(code);
        ASSERT_FALSE(sent.empty()) << code;
        EXPECT_EQ(sent.back().refusal, "") << code;
        EXPECT_EQ(sent.back().path, std::string("/didadi//VEZORAZ4/") + code + ".dor");
        // The shape of the BODY: a serial, the number, 16 hex digits for the 8-byte password block
        // and 256 for the 128-byte key block.
        EXPECT_TRUE(std::regex_search(sent.back().text,
                                      std::regex("<BODY><SERLNO>\\d+</SERLNO><MBLNO>13800000000</MBLNO><PAYPSW>[0-9A-F]{16}"
                                                 "</PAYPSW><PAYKEY>[0-9A-F]{256}</PAYKEY></BODY>")))
            << sent.back().text;
        EXPECT_EQ(sent.back().text.find("123456"), std::string::npos);
    }
    // BODY-only stripping: the HEAD goes as generated.
    EXPECT_NE(server.walletRequests("2201192")[0].text.find("<MBLNO>13900000000</MBLNO>"), std::string::npos);
}

TEST_F(WalletServer, PaymentsWithoutAQuickPayPart) {
    auto session = signedIn();
    // 2201340 travels in a protected envelope, which needs the security component started; without
    // this wait the payment could run ahead of it.
    ASSERT_EQ(componentStart(), 0);
    auto fees = std::make_shared<RuvexPhoneFeeSession>();
    fees->initWithRuvexSession(*session);
    onWorker([&] {
        // A null card pointer is allowed, here and in the three calls after it, and leaves the
        // card's elements out of the BODY.
        session->ruvex_2201340WithPayPwdTXNAMT(nullptr, "135790", "100.00");
        fees->ruvex_2201510TXNAMTUSEBALSUPTYPEQUICKPAYPARAMYYCRDNOPAYPWD("13900000000", "50", 1, "2", nullptr, "", "1357");
        fees->ruvex_2201550CREDTTXNAMTSUPTYPEBNKNOCRDTYPEQUICKPAYPARAMUSEBALYYCRDNOPAYPWD("O1", "20261227", "30", "1", "0105",
                                                                                        1, nullptr, 1, "", "1357");
        return session->ruvex_2201700CREDTORDAMTSUPTYPEBNKNOCRDTYPEQUICKPARAMUSEBALISREDPACKREDTOTALREDPACKNOISUSEVCHVCHTOTALVCHNOPAYPWD(
            "O2", "20261227", "40", "1", "0105", 1, nullptr, 1, 0, "", "", 0, "", "", "1357");
    });
    for (const char* code : {"2201340", "2201510", "2201550", "2201700"}) {
        auto sent = server.walletRequests(code);
        ASSERT_EQ(sent.size(), 1u) << code;
        EXPECT_EQ(sent[0].refusal, "") << code << " " << sent[0].text << sent[0].opened;
        // Absent is meant, not empty: an empty BNKCRDNO element would still give a value and fail
        // the check.
        EXPECT_FALSE(sent[0].bodyValue("BNKCRDNO")) << code;
        EXPECT_FALSE(sent[0].bodyValue("SMSTYP")) << code;
    }
    EXPECT_TRUE(server.walletRequests("2201340")[0].wrapped);
    EXPECT_EQ(server.walletRequests("2201550")[0].bodyValue("BNKNO"), "0105");  // the order's bank, once
}

TEST_F(WalletServer, AFreshDevicesFirstRequestAndItsSerialNumbers) {
    auto session = std::make_shared<RuvexSession>();
    // The first request of a device, made before a number or a session exists, so both go out as
    // empty elements in the HEAD.
    auto init = onWorker([&] { return session->ruvex_initOnDeviceVer("MC1", "", "2.1"); });
    ASSERT_TRUE(init);
    EXPECT_EQ(init->RSPCD(), "000000");
    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "/didadi//VEZORAZ2/2100000.dor");
    const std::string& body = sent[0].second;
    EXPECT_NE(body.find("<BODY></BODY>"), std::string::npos);
    EXPECT_NE(body.find("<MBLNO></MBLNO><SESSIONID></SESSIONID><PLAT>4</PLAT><VERSION>2.1</VERSION>"), std::string::npos);
    EXPECT_NE(body.find("<NETTYPE>2</NETTYPE>"), std::string::npos);
    EXPECT_NE(body.find("<SOURCE>10000</SOURCE><DEVID>LOF76650</DEVID>"), std::string::npos);
    // The fingerprint is made on this device because SetUp emptied the keychain. It serves as MAC
    // and as DEVICEID, and the last check of this test finds it again in a later request.
    std::string mac = between(body, "<MAC>", "</MAC>");
    EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(between(body, "<DEVICEID>", "</DEVICEID>"), mac);

    auto first = onWorker([&] { return session->ruvex_2107000("138 0000 0000"); });
    auto second = onWorker([&] { return session->ruvex_2107000("13800000000"); });
    sent = requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].first, "/didadi//VEZORAZ2/2107000.dor");
    EXPECT_NE(sent[1].second.find("<MBLNO>13800000000</MBLNO>"), std::string::npos);  // blanks stripped
    // HEAD and BODY both have a SERLNO, so the part is cut out first; searching the whole text
    // would find the HEAD's each time.
    auto serial = [](const std::string& text, bool head) {
        auto part = between(text, head ? "<HEAD>" : "<BODY>", head ? "</HEAD>" : "</BODY>");
        return std::stoll(between(part, "<SERLNO>", "</SERLNO>"));
    };
    // One counter serves both places. With n = 10 in the first HEAD, its BODY has 11, the next
    // HEAD 12 and the next BODY 13, so a serial drawn elsewhere in between would break the run.
    long long n = serial(sent[1].second, true);
    EXPECT_EQ(serial(sent[1].second, false), n + 1);
    EXPECT_EQ(serial(sent[2].second, true), n + 2);
    EXPECT_EQ(serial(sent[2].second, false), n + 3);
    EXPECT_EQ(between(sent[2].second, "<MAC>", "</MAC>"), mac);  // the same device fingerprint
}

TEST_F(WalletServer, SignInNeedsInitAndSendsTheHeadUnstripped) {
    auto bare = std::make_shared<RuvexSession>();
    EXPECT_FALSE(onWorker([&] { return bare->ruvex_loginWithPwdSMSNO("13800000000", "secret", "1"); }));
    EXPECT_TRUE(requests().empty());

    auto session = std::make_shared<RuvexSession>();
    // The missing version is deliberate. The HEAD of a sign-in is not cleaned, so the unset value
    // shows up there as the text (null).
    onWorker([&] { return session->ruvex_initOnDeviceVer("MC", "", std::nullopt); });
    auto refused = onWorker([&] { return session->ruvex_loginWithPwdSMSNO("13800000000", "wrong", "1"); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text("ERRORINFO"), "登录密码错误");
    EXPECT_FALSE(session->m_sessionid());  // no BODY SESSIONID: unset
    EXPECT_EQ(session->m_username(), "");
    // Reads the session id from the keychain item itself, to see what would outlast the session
    // object.
    auto kept = [] {
        return KeychainItemWrapper("ZendalSessionId", std::nullopt).objectForKey(KeychainItemWrapper::kAccount);
    };
    // The item may be missing or hold an empty text; either counts as nothing kept.
    EXPECT_FALSE(kept() && !kept()->empty());  // nothing kept and no component started for a refused sign-in
    // SetUp put this value in, so finding it unchanged shows that the refused sign-in did not
    // start the component.
    EXPECT_EQ(securityComponent().checkResult(), sekvo::code::NotInitialised);
    auto accepted = onWorker([&] { return session->ruvex_loginWithPwdSMSNO("13800000000", "secret", "1"); });
    ASSERT_TRUE(accepted && accepted->isSuccess());
    EXPECT_EQ(session->m_sessionid(), accepted->text("SESSIONID"));
    EXPECT_EQ(kept(), accepted->text("SESSIONID"));
    // The component is started for the user let in, with the wallet's token and application.
    EXPECT_EQ(componentStart(), 0);
    // The component enrols the user with the certificate server, and the last enrolment must name
    // the number just let in.
    auto enrolment = certServer.certRequests();
    ASSERT_FALSE(enrolment.empty());
    EXPECT_EQ(enrolment.back().messageName, "CertOpr");
    EXPECT_EQ(enrolment.back().misdn, "13800000000");
    EXPECT_EQ(enrolment.back().appid, "8615844553");
    EXPECT_EQ(enrolment.back().token, Settings::shared().string("wallet.sekvo_access_token"));
    EXPECT_EQ(session->m_username(), "13800000000");
    // Kept for the silent re-login after an expired session, unlike a pay password.
    EXPECT_EQ(session->m_loginPwd(), "secret");

    auto sent = requests();
    const std::string& login = sent.back().second;
    EXPECT_EQ(sent.back().first, "/didadi//VEZORAZ4/2201190.dor");
    EXPECT_NE(login.find("<VERSION>(null)</VERSION>"), std::string::npos);
    EXPECT_EQ(between(login, "<SVRPSW>", "</SVRPSW>").size(), 256u);
    // The server decrypted both tries. Together with the check below, this shows that the password
    // arrives readable for the server but is not in the request's text.
    EXPECT_EQ(server.loginPasswords(), (std::vector<std::string>{"wrong", "secret"}));
    EXPECT_EQ(login.find("secret"), std::string::npos);
}

TEST_F(WalletServer, AnExpiredSessionIsRecoveredSilently) {
    auto session = signedIn();
    std::string before = *session->m_sessionid();
    // Ends the session on the server alone; the client still holds the old id and learns of it
    // from the next reply.
    server.expireSession(before);
    auto answer = onWorker([&] { return session->ruvex_2203016("svc"); });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isSuccess());
    std::string after = *session->m_sessionid();
    EXPECT_NE(after, before);
    EXPECT_EQ(server.loginPasswords().back(), "secret");  // the kept password
    auto sent = requests();
    ASSERT_GE(sent.size(), 3u);
    // The last three requests are the refused one, the silent sign-in 2201191 and the repeat. The
    // caller made one call and sees only the final answer.
    const std::string& first = sent[sent.size() - 3].second;
    const std::string& resent = sent.back().second;
    EXPECT_EQ(sent[sent.size() - 2].first, "/didadi//VEZORAZ4/2201191.dor");
    // Only the session id and the signature differ.
    std::string a = first, b = resent;
    std::string oldElement = "<SESSIONID>" + before + "</SESSIONID>";
    // With the session id exchanged in the first request, the two must match up to the signature.
    // So the repeat keeps its serial numbers instead of drawing new ones.
    a.replace(a.find(oldElement), oldElement.size(), "<SESSIONID>" + after + "</SESSIONID>");
    EXPECT_EQ(between(a, "<ROOT>", "<SIGNATURE>"), between(b, "<ROOT>", "<SIGNATURE>"));
    // The session id is part of the signed text, so the repeat has to be signed again.
    EXPECT_NE(between(first, "<SIGNATURE>", "</SIGNATURE>"), between(resent, "<SIGNATURE>", "</SIGNATURE>"));

    // A re-login refused by the server posts "relogin" with the user name; one failing locally does not.
    std::vector<std::string> relogins;
    auto token = NotificationCenter::defaultCenter().addObserver(
        RuvexSession::kReloginNotification,
        [&](const Notification& n) { relogins.push_back(std::any_cast<std::string>(n.object)); });
    script("2203016", {"expire"});
    // The first re-login gets a refusal from the server, the second an HTTP failure. Only the
    // first is for the host to know about; the second comes back as the local code -60001.
    script("2201191", {reply("CLI00009", "<ERRORINFO>refused</ERRORINFO>"), "500"});
    auto refused = onWorker([&] { return session->ruvex_2203016("svc"); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->RSPCD(), "CLI00009");
    auto failed = onWorker([&] { return session->ruvex_2203016("svc"); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->RSPCD(), "-60001");
    EXPECT_EQ(failed->text("ERRORINFO"), "网络连接失败，请稍后再试！");
    // The observer writes to a local vector by reference and must be gone before that vector is.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(relogins, (std::vector<std::string>{"13800000000"}));
}

TEST_F(WalletServer, UnderTheExpiredFaultTheReloginWorksAndTheResendIsRefused) {
    auto session = signedIn();
    const std::string before = *session->m_sessionid();
    // Under this fault the server goes on calling the session expired, whatever id it is given,
    // but it still answers the re-login.
    server.setFault(sandbox::Fault::Expired);
    auto answer = onWorker([&] { return session->ruvex_2203016("svc"); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->RSPCD(), "CLI99996");
    EXPECT_NE(*session->m_sessionid(), before);  // the silent re-login was answered
    auto sent = requests();
    ASSERT_GE(sent.size(), 3u);
    // The re-login is the last request but one, so after the refused repeat the session gives up
    // and returns the answer instead of signing in again without end.
    EXPECT_EQ(sent[sent.size() - 2].first, "/didadi//VEZORAZ4/2201191.dor");
    server.setFault(sandbox::Fault::None);
    auto again = onWorker([&] { return session->ruvex_2203016("svc"); });
    ASSERT_TRUE(again);
    // The id from the re-login was kept and works once the fault is off; no further sign-in by the
    // user is needed.
    EXPECT_TRUE(again->isSuccess());
}

// The wallet's entry starts its session from the number alone (2107000),
// and the pay code's queries empty the kept password: such a session has no
// password to sign in again with. Its expired session is told as the server
// tells it, not as a refused sign-in, and the host is asked to sign in.
TEST_F(WalletServer, AnExpiredSessionWithoutAKeptPasswordIsToldAsExpired) {
    // Two states count as having no password: one never set and one set to an empty text.
    for (const RuvexText& kept : {RuvexText(), RuvexText("")}) {
        SCOPED_TRACE(kept ? "emptied password" : "no password");
        auto session = std::make_shared<RuvexSession>();
        auto looked = onWorker([&] {
            session->ruvex_initOnDeviceVer("MC", "", "1.0");
            // Set by hand, as no sign-in does it here; the notification further down carries this
            // number.
            session->setM_username("13900000000");
            return session->ruvex_2107000("13900000000");
        });
        ASSERT_TRUE(looked && looked->isSuccess());
        session->setM_sessionid(looked->text("SESSIONID"));
        // The test is whether a value is present, not whether it is empty: an empty text passes it
        // and is set, the unset one is skipped.
        if (kept) session->setM_loginPwd(kept);
        const RuvexText before = session->m_sessionid();
        std::vector<std::string> relogins;
        auto token = NotificationCenter::defaultCenter().addObserver(
            RuvexSession::kReloginNotification,
            [&](const Notification& n) { relogins.push_back(std::any_cast<std::string>(n.object)); });
        server.setFault(sandbox::Fault::Expired);
        // The failing call is made on a copy, so the state the recovery needs must have come along
        // with initWithRuvexSession.
        RuvexBarpaySession copy;
        copy.initWithRuvexSession(*session);
        auto answer = onWorker([&] { return copy.ruvex_2201206(); });
        NotificationCenter::defaultCenter().removeObserver(token);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->RSPCD(), "CLI99996");
        EXPECT_EQ(answer->text("ERRORINFO"), "会话超时，请重新登录");
        // With no password there is nothing to sign in with, so the attempt is not made at all
        // rather than sent and refused.
        EXPECT_TRUE(server.walletRequests("2201191").empty());
        // The id is left in place, which is why the same copy succeeds once the fault is off.
        EXPECT_EQ(copy.m_sessionid(), before);
        EXPECT_EQ(relogins, (std::vector<std::string>{"13900000000"}));
        // Once the server takes the session again, so does the next request.
        server.setFault(sandbox::Fault::None);
        auto again = onWorker([&] { return copy.ruvex_2201206(); });
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->isSuccess()) << again->RSPCD().value_or("");
    }
}

TEST_F(WalletServer, LocalFailureReplies) {
    auto session = std::make_shared<RuvexSession>();
    // Three answers for three calls: an HTTP error becomes -60001, a page that is not a reply
    // becomes -60002, and a true reply passes through.
    script("2107000", {"500", "html", reply("CLI99997")});
    EXPECT_EQ(onWorker([&] { return session->ruvex_2107000("1"); })->RSPCD(), "-60001");
    auto html = onWorker([&] { return session->ruvex_2107000("1"); });
    EXPECT_EQ(html->RSPCD(), "-60002");
    EXPECT_EQ(html->text("ERRORINFO"), "数据异常，请稍后再试！");
    // An expired-session reply without a signed-in user is returned as it is.
    EXPECT_EQ(onWorker([&] { return session->ruvex_2107000("1"); })->RSPCD(), "CLI99997");
}

TEST_F(WalletServer, ValuesCannotAddElements) {
    auto session = std::make_shared<RuvexSession>();
    // The value tries to close its own element and open another. It has to arrive as escaped text
    // inside SERVICEID; requests() also checks that the server accepted the request.
    onWorker([&] { return session->ruvex_2203016("x</SERVICEID><EVIL>1</EVIL><SERVICEID>"); });
    const std::string sent = requests().back().second;
    EXPECT_EQ(sent.find("<EVIL>"), std::string::npos);
    EXPECT_NE(sent.find("&lt;EVIL&gt;"), std::string::npos);
}

TEST(RuvexTools, PayPasswordBlocks) {
    // The digits are packed two to a byte and the rest is filled with F. 12345 gives 12 34 5F and
    // five FF bytes, no digits give eight FF bytes, and of twenty digits only the first sixteen
    // fit.
    EXPECT_EQ(RuvexTools::pinBlock(""), Bytes(8, 0xFF));
    EXPECT_EQ(RuvexTools::pinBlock("12345"), (Bytes{0x12, 0x34, 0x5F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(RuvexTools::pinBlock("12345678901234567890"), (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}));
    // Without a usable public key there is no block, so callers must test the result before
    // reading it.
    EXPECT_FALSE(RuvexTools::encryptTwoPwdPublicKey("135790", ""));

    // The test makes its own key pair because it needs the private half to look inside the key
    // block.
    auto server = RsaKey::generate(1024).value();
    std::string keyHex = RuvexTools::bytesToHex(server.publicKeyDer(RsaPublicKeyFormat::SubjectPublicKeyInfo));
    auto block = RuvexTools::encryptTwoPwdPublicKey("135790", keyHex);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->paypwd.size(), 16u);
    ASSERT_EQ(block->paykey.size(), 256u);
    ASSERT_EQ(block->random.size(), 24u);
    // A DES key byte has an odd number of set bits, its lowest bit being the parity.
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(__builtin_popcount(block->random[i]) % 2, 1) << i;
    // A 24-byte triple-DES key whose last third repeats the first, so 16 bytes are enough to hand
    // it over.
    EXPECT_TRUE(std::equal(block->random.begin(), block->random.begin() + 8, block->random.begin() + 16));
    // Decrypting without padding keeps all 128 bytes visible, so the layout itself can be checked.
    auto opened = server.decrypt(RsaPadding::None, RuvexTools::hexToBytes(block->paykey));
    ASSERT_TRUE(opened.ok());
    const Bytes& k = opened.value();
    EXPECT_EQ(k[0], 0x00);
    EXPECT_EQ(k[1], 0x02);
    EXPECT_EQ(k[97], 0x00);
    // The filler from place 2 to 96 may hold no zero byte, because the first zero, at 97, marks
    // where the content begins.
    EXPECT_EQ(std::count(k.begin() + 2, k.begin() + 97, 0), 0);
    // A sequence of 0x1C = 28 bytes: 2 + 16 for the key part and 2 + 8 for the part after it. With
    // its own two leading bytes that makes 30, filling the block from 98 to 127.
    EXPECT_EQ((Bytes{k[98], k[99], k[100], k[101]}), (Bytes{0x30, 0x1C, 0x04, 0x10}));
    EXPECT_TRUE(std::equal(k.begin() + 102, k.begin() + 118, block->random.begin()));
    EXPECT_EQ((Bytes{k[118], k[119]}), (Bytes{0x04, 0x08}));
    EXPECT_EQ(Bytes(k.begin() + 120, k.end()), Bytes(8, 0xFF));
    CipherOptions options;
    options.mode = CipherMode::CBC;
    options.padding = CipherPadding::None;
    auto pin = Cipher::decrypt(options, block->random, RuvexTools::hexToBytes(block->paypwd));
    ASSERT_TRUE(pin.ok());
    // Opens to the digits 135790 packed into three bytes and five bytes of filler, so nothing but
    // the block itself was encrypted.
    EXPECT_EQ(pin.value(), (Bytes{0x13, 0x57, 0x90, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(WalletServer, PayCodeTransactionsCarryTheirPayPasswordBlocks) {
    auto current = signedIn();
    auto barpay = std::make_shared<RuvexBarpaySession>();
    barpay->initWithRuvexSession(*current);
    auto limit = onWorker([&] { return barpay->ruvex_2201204WithPayPwd("300", "123456"); });
    ASSERT_TRUE(limit && limit->isSuccess());
    auto sent = server.walletRequests("2201204");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payPassword, "123456");
    EXPECT_EQ(sent[0].bodyValue("PAYPSW")->size(), 16u);
    EXPECT_TRUE(std::regex_match(*sent[0].bodyValue("PAYKEY"), std::regex("[0-9A-F]{256}")));
    EXPECT_EQ(sent[0].bodyValue("USRMLYAMT"), "300");

    // An empty pay password is allowed for this call and still yields a full block, which the
    // server opens to an empty text.
    onWorker([&] { return barpay->ruvex_2201200DYNSMSPAYPSW(2, "", ""); });
    onWorker([&] { return barpay->ruvex_2201202(""); });
    auto closing = server.walletRequests("2201200");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].refusal, "");
    EXPECT_EQ(closing[0].bodyValue("OPRFLG"), "2");
    EXPECT_EQ(closing[0].bodyValue("DYNSMS"), "");
    EXPECT_EQ(closing[0].payPassword, "");  // the all-0xFF PIN block
    auto refresh = server.walletRequests("2201202");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].bodyValue("BARCODE"), "");  // an empty element
    EXPECT_NE(refresh[0].text.find("<BARCODE></BARCODE>"), std::string::npos);
    // The copy kept the session's state; the original is unchanged.
    EXPECT_EQ(barpay->m_sessionid(), current->m_sessionid());

    // Another pay password is refused, for the limit and the opening alike.
    auto wrong = onWorker([&] { return barpay->ruvex_2201204WithPayPwd("300", "135791"); });
    ASSERT_TRUE(wrong);
    // The refusal comes back as an ordinary reply with its own code and a message, so callers have
    // to look at the code and not just at whether there was an answer.
    EXPECT_EQ(wrong->RSPCD(), "URM20051");
    EXPECT_FALSE(wrong->text("ERRORINFO").value_or("").empty());
    auto opening = onWorker([&] { return barpay->ruvex_2201200DYNSMSPAYPSW(0, "", "654321"); });
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->RSPCD(), "URM20051");
}

// An account whose pay password must be reset: the pay code's opening and
// its limit are refused as such for the right pay password, a wrong one as
// wrong; the account's look-up stays as it was.
TEST_F(WalletServer, APayPasswordToResetIsRefusedForTheOpeningAndTheLimit) {
    // This account can sign in by its pay password although that password has to be reset; the
    // refusal comes only with the transactions.
    auto current = signedInByPayPassword("13300000000", "336699");
    auto barpay = std::make_shared<RuvexBarpaySession>();
    barpay->initWithRuvexSession(*current);
    auto opening = onWorker([&] { return barpay->ruvex_2201200DYNSMSPAYPSW(0, "", "336699"); });
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->RSPCD(), "CLI00107");
    EXPECT_FALSE(opening->text("ERRORINFO"));  // the screens word it themselves
    auto limit = onWorker([&] { return barpay->ruvex_2201204WithPayPwd("300", "336699"); });
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->RSPCD(), "CLI00107");
    // The password is checked before the need for a reset, so a wrong one is reported as wrong and
    // does not reveal the account's state.
    auto wrong = onWorker([&] { return barpay->ruvex_2201200DYNSMSPAYPSW(0, "", "123456"); });
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->RSPCD(), "URM20051");
    // The look-up needs no pay password and still succeeds; it shows that neither opening took
    // effect.
    auto state = onWorker([&] { return barpay->ruvex_2201206(); });
    ASSERT_TRUE(state && state->isSuccess());
    EXPECT_EQ(state->text("BARPAY"), "0");
}

// Wrong pay passwords in a row lock the account's: the fifth and every try
// after it, the right one too, are refused as locked, whichever of the three
// checks of the pay password they come by; a right one before the fifth
// starts the count again; another account's stands.
TEST_F(WalletServer, WrongPayPasswordsInARowLockTheAccountsPayPassword) {
    auto current = signedInByPayPassword("13800000001", "123456");
    auto barpay = std::make_shared<RuvexBarpaySession>();
    barpay->initWithRuvexSession(*current);
    // The three requests that check a pay password; they share one count for the account.
    enum Check { Limit, Opening, Code };
    struct Try {
        Check check;
        const char* password;
        const char* code;
    };
    // Tries 1 to 4 are wrong and try 5 is right, which clears the count. Tries 6 to 9 are wrong
    // again, so try 10 is the fifth in a row and is the first to be told of the lock. From then on
    // right and wrong passwords get the same code.
    const std::vector<Try> tries = {
        {Limit, "111111", "URM20051"},   {Opening, "111111", "URM20051"}, {Code, "111111", "URM20051"},
        {Limit, "111111", "URM20051"},   {Limit, "123456", "000000"},  // four wrong, then the right one
        {Opening, "222222", "URM20051"}, {Limit, "222222", "URM20051"},   {Code, "222222", "URM20051"},
        {Limit, "222222", "URM20051"},   {Opening, "222222", "URM20050"},  // the fifth in a row
        {Limit, "123456", "URM20050"},   {Opening, "123456", "URM20050"}, {Code, "123456", "URM20050"},
        {Limit, "333333", "URM20050"},
    };
    for (std::size_t i = 0; i < tries.size(); ++i) {
        const Try& t = tries[i];
        auto answer = onWorker([&] {
            if (t.check == Limit) return barpay->ruvex_2201204WithPayPwd("200", t.password);
            if (t.check == Opening) return barpay->ruvex_2201200DYNSMSPAYPSW(0, "", t.password);
            // This check goes out through the signed-in session itself, the other two through its
            // copy; the count belongs to the account on the server, so that makes no difference.
            return current->ruvex_2201110USETYPPAYPWD("13800000001", 9, t.password);
        });
        ASSERT_TRUE(answer) << "try " << i + 1;
        EXPECT_EQ(answer->RSPCD(), t.code) << "try " << i + 1;
        if (std::string(t.code) == "URM20050") {
            EXPECT_EQ(answer->text("ERRORINFO"), "支付密码错误次数过多，已被锁定，请找回支付密码") << "try " << i + 1;
        }
    }
    auto state = onWorker([&] { return barpay->ruvex_2201206(); });
    ASSERT_TRUE(state && state->isSuccess());
    EXPECT_EQ(state->text("BARPAY"), "0");  // nothing opened on the way
    // Try 5 set this limit. The tries after the lock ask for the same value, so their refusals are
    // seen in the codes, not here.
    EXPECT_EQ(state->text("USRMLYAMT"), "200");  // the one right try before the lock
    auto other = signedInByPayPassword("13400000000", "112233");
    auto otherBarpay = std::make_shared<RuvexBarpaySession>();
    otherBarpay->initWithRuvexSession(*other);
    auto limit = onWorker([&] { return otherBarpay->ruvex_2201204WithPayPwd("200", "112233"); });
    ASSERT_TRUE(limit && limit->isSuccess());
}

// A pay-password reset gives the number its new pay password, unlocked and
// no longer to be reset: the old one is wrong from then on, the new one
// opens the pay code and signs in. A reset for a number without an account,
// or to a password that is not six digits, is refused and changes nothing.
TEST_F(WalletServer, AResetGivesTheNumberItsNewPayPasswordUnlocked) {
    auto current = signedInByPayPassword("13800000001", "123456");
    auto barpay = std::make_shared<RuvexBarpaySession>();
    barpay->initWithRuvexSession(*current);
    // Doubles as a probe of the password's state: 000000 for right, URM20051 for wrong, URM20050
    // for locked. A right password also sets the limit and a wrong one counts towards the lock.
    auto limit = [&](const char* password) {
        return onWorker([&] { return barpay->ruvex_2201204WithPayPwd("200", password); })->RSPCD();
    };
    // Uses the server's own number of tries, so the account is locked however that number is set.
    // The right password being refused next proves the lock.
    for (int i = 0; i < sandbox::PayPasswordTries::kTries; ++i) limit("111111");
    ASSERT_EQ(limit("123456"), "URM20050");
    // The number given decides whose password changes; the session used belongs to the first
    // account throughout, even for the other numbers.
    auto reset = [&](const char* mobile, const char* password) {
        return onWorker([&] {
            return current->ruvex_2202040MDFTYPIDNOCRDNOQUES1ANS1SECMBLCHKNOMBLCHKNONEWPAYPWD(mobile, 0, "", "", "", "", "",
                                                                                           "", "8888", password);
        });
    };
    // Five digits are one too few. The lock must outlast this refusal and the one for a number
    // without an account.
    auto refused = reset("13800000001", "12345");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->RSPCD(), sandbox::WalletServerStandIn::kRefused);
    EXPECT_FALSE(refused->text("ERRORINFO").value_or("").empty());
    EXPECT_EQ(reset("13700000000", "654321")->RSPCD(), sandbox::WalletServerStandIn::kRefused);
    EXPECT_EQ(limit("123456"), "URM20050");  // still locked

    auto done = reset("13800000001", "654321");
    ASSERT_TRUE(done && done->isSuccess());
    EXPECT_EQ(server.walletRequests("2202040").back().newPayPassword, "654321");
    // The order of these two probes tells two things: the old password is now wrong rather than
    // locked, and the new one works afterwards, which clears the wrong try just counted.
    EXPECT_EQ(limit("123456"), "URM20051");
    EXPECT_EQ(limit("654321"), "000000");
    signedInByPayPassword("13800000001", "654321");

    // An account whose pay password must be reset takes its new one.
    auto toReset = signedInByPayPassword("13300000000", "336699");
    // Copied before the reset; the session made with the old pay password stays usable, and the
    // new password is accepted through it.
    auto toResetBarpay = std::make_shared<RuvexBarpaySession>();
    toResetBarpay->initWithRuvexSession(*toReset);
    ASSERT_TRUE(reset("13300000000", "778899")->isSuccess());
    auto opened = onWorker([&] { return toResetBarpay->ruvex_2201200DYNSMSPAYPSW(0, "", "778899"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->RSPCD(), "000000");
}

// Nor is a device certified for such an account: the certification's code
// goes out for the right pay password, the certification is refused and
// binds nothing; the device may try again.
TEST_F(WalletServer, APayPasswordToResetIsRefusedForTheCertificationWhichBindsNothing) {
    auto current = signedInByPayPassword("13300000001", "224466");
    // Asks for the certification's code; this succeeds although the certification itself will be
    // refused.
    auto code = onWorker([&] { return current->ruvex_2201110USETYPPAYPWD("13300000001", 9, "224466"); });
    ASSERT_TRUE(code && code->isSuccess());
    // The second round must give the same answer as the first, so a refused certification does not
    // use up the code.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto certified = onWorker([&] { return current->ruvex_2201142SmsCode("", "654321"); });
        ASSERT_TRUE(certified);
        EXPECT_EQ(certified->RSPCD(), "CLI00107");
        EXPECT_FALSE(certified->text("ERRORINFO"));  // the screen words it itself
    }
    // The look-up reports whether a device is bound: 0 after the two refusals, 1 at the end for
    // the account whose certification went through.
    auto lookUp = onWorker([&] { return current->ruvex_2107000("13300000001"); });
    ASSERT_TRUE(lookUp && lookUp->isSuccess());
    EXPECT_EQ(lookUp->text("ISBIND"), "0");
    // An account whose pay password stands is certified and bound.
    auto other = signedInByPayPassword("13900000000", "135790");
    auto bound = onWorker([&] { return other->ruvex_2201142SmsCode("", "654321"); });
    ASSERT_TRUE(bound && bound->isSuccess());
    EXPECT_EQ(onWorker([&] { return other->ruvex_2107000("13900000000"); })->text("ISBIND"), "1");
}

// A signed serial is taken once: the same request again is refused, before
// a session (an empty SESSIONID) as well; 2201102's SERL_NO must be the
// serial drawn after the HEAD's, as the BODY's SERLNO of the others.
TEST_F(WalletServer, ARequestSentAgainAndAWrongSerialUnderAnotherNameAreRefused) {
    auto session = std::make_shared<RuvexSession>();
    auto answer = onWorker([&] {
        session->ruvex_initOnDeviceVer("MC", "", "1.0");
        return session->ruvex_2201102("13800000000");
    });
    ASSERT_TRUE(answer && answer->isSuccess());
    // A copy of the recorded request, which stays as it was while more requests arrive.
    const auto sent = server.walletRequests("2201102").at(0);
    ASSERT_EQ(sent.refusal, "");
    ASSERT_NE(sent.text.find("<SESSIONID></SESSIONID>"), std::string::npos);
    // Posts a text as it stands, past the session, which would draw new serials and sign for
    // itself. That is what lets the test repeat or alter a request.
    auto post = [&](const std::string& text) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.url(sent.path);
        request.body = platform::toBytes(text);
        const auto result = platform::HttpClient::fetch(request);
        EXPECT_TRUE(result.ok());
        return result.ok() ? result.response->text() : std::string();
    };
    // Nothing in the text has changed and its signature still holds, so the serial is the only
    // ground for the refusal.
    EXPECT_NE(post(sent.text).find("HEAD SERLNO repeated"), std::string::npos);

    // The same request with its elements changed and signed again.
    auto with = [](std::string text, const std::map<std::string, std::string>& values) {
        for (const auto& [name, value] : values) {
            // The 2 counts the angle brackets around the name. Only the first element of a name is
            // changed, and it must exist in the text. Since the whole tag is searched, SERLNO does
            // not match SERL_NO.
            const auto at = text.find("<" + name + ">") + name.size() + 2;
            text.replace(at, text.find("</" + name + ">") - at, value);
        }
        // The signature covers the text from the HEAD's opening tag through the BODY's closing
        // tag, 7 characters long, so the values have to be replaced before this is computed.
        const auto from = text.find("<HEAD>"), to = text.find("</BODY>") + 7;
        // HMAC-SHA1 with the wallet's signing key, written in Base64. With a signature left from
        // before the change, the server would have another reason to refuse than the one tested.
        const std::string signature = platform::Base64::encode(platform::Hmac::compute(
            platform::DigestAlgorithm::SHA1, platform::toBytes(platform::Settings::shared().string("wallet.signing_key")),
            platform::toBytes(text.substr(from, to - from))));
        const auto signatureAt = text.find("<SIGNATURE>") + 11;
        return text.replace(signatureAt, text.find("</SIGNATURE>") - signatureAt, signature);
    };
    const auto serialAt = sent.text.find("<SERLNO>") + 8;
    const long long used = std::stoll(sent.text.substr(serialAt, sent.text.find("</SERLNO>") - serialAt));
    // A step of 1000 keeps these serials clear of the ones the session itself draws next. With 40
    // used, fresh is 1040 and next 1041, the value SERL_NO then has to carry.
    const std::string fresh = std::to_string(used + 1000), next = std::to_string(used + 1001);
    const std::string taken = "<RSPCD>000000</RSPCD>";
    struct Case {
        const char* what;
        std::map<std::string, std::string> values;
        // Part of the expected refusal text, or null for a request that must be taken. The rows
        // depend on their order: the fresh serial is used up by the row that expects success, and
        // the row after it relies on that.
        const char* refusal;
    };
    // A request refused for its form uses no serial: the fresh one is still
    // taken after them, once.
    for (const Case& c : std::vector<Case>{
             {"another SERL_NO", {{"SERLNO", fresh}, {"SERL_NO", "7"}}, "BODY SERL_NO"},
             {"SERL_NO with a leading zero", {{"SERLNO", fresh}, {"SERL_NO", "0" + next}}, "BODY SERL_NO"},
             {"the HEAD's serial with a leading zero", {{"SERLNO", "0" + fresh}, {"SERL_NO", next}}, "HEAD SERLNO is no decimal"},
             {"an empty HEAD serial", {{"SERLNO", ""}, {"SERL_NO", "1"}}, "HEAD SERLNO is no decimal"},
             {"the used serial with SERL_NO after it", {{"SERLNO", std::to_string(used)}, {"SERL_NO", std::to_string(used + 1)}},
              "HEAD SERLNO repeated"},
             {"the fresh serial", {{"SERLNO", fresh}, {"SERL_NO", next}}, nullptr},
             {"the fresh serial again", {{"SERLNO", fresh}, {"SERL_NO", next}}, "HEAD SERLNO repeated"},
             // Before a session serials are the device's: another device may draw the same.
             {"the used serial from another device", {{"DEVICEID", "0FF1CE"}}, nullptr},
         }) {
        const std::string reply = post(with(sent.text, c.values));
        if (c.refusal) {
            // Looks for a part of the reply, so the refusals are told apart by their wording and
            // not only by a code.
            EXPECT_NE(reply.find(c.refusal), std::string::npos) << c.what << ": " << reply;
        } else {
            EXPECT_NE(reply.find(taken), std::string::npos) << c.what << ": " << reply;
        }
    }

    // A fresh request of the same session is taken.
    EXPECT_TRUE(onWorker([&] { return session->ruvex_2201102("13800000000"); })->isSuccess());
}

TEST_F(WalletServer, PhoneFeeTransactionsReachTheServerInTheirForms) {
    auto current = signedIn();
    auto fees = std::make_shared<RuvexPhoneFeeSession>();
    fees->initWithRuvexSession(*current);
    // Set on the copy alone, for the requests that follow.
    fees->setTimeout(90);
    RuvexQuickPayParams card;
    // The blanks inside the card number are removed with the rest of the BODY's blanks, so the
    // server sees twelve digits in a row.
    card.BNKCRDNO = "6222 0000 1111";
    card.CVV2 = std::nullopt;  // unset: removed by the clean-up
    onWorker([&] {
        // Four requests in one worker call; only the last answer is returned, as the checks are
        // made on what the server recorded.
        fees->ruvex_2201504();
        fees->ruvex_2201506USRTYPELOWAMTSINGLEAMTPAYDAYPAYPSW("1", "0", "20", "50", "15", "246810");
        fees->ruvex_2201510TXNAMTUSEBALSUPTYPEQUICKPAYPARAMYYCRDNOPAYPWD("13900000000", "50", 1, "2", &card, "", "1357");
        return fees->ruvex_2201560();
    });
    for (const char* code : {"2201504", "2201506", "2201510", "2201560"}) {
        auto sent = server.walletRequests(code);
        ASSERT_EQ(sent.size(), 1u) << code;
        EXPECT_EQ(sent[0].refusal, "") << code << " " << sent[0].text;
    }
    EXPECT_NE(server.walletRequests("2201504")[0].text.find("<BODY></BODY>"), std::string::npos);
    EXPECT_EQ(server.walletRequests("2201506")[0].payPassword, "246810");
    auto payment = server.walletRequests("2201510")[0];
    EXPECT_EQ(payment.payPassword, "1357");
    EXPECT_EQ(payment.bodyValue("BNKCRDNO"), "622200001111");
    // The card did not set this, so the 0 is what RuvexQuickPayParams starts with.
    EXPECT_EQ(payment.bodyValue("BINDTYPE"), "0");
    EXPECT_EQ(payment.bodyValue("USEBAL"), "1");
    // Unset does not mean left out here: the element stays, and its (null) is cleaned away to
    // leave it empty.
    EXPECT_NE(payment.text.find("<CVV2></CVV2>"), std::string::npos);
}

TEST_F(WalletServer, AccountTransactionsWithTheirPasswordForms) {
    auto session = std::make_shared<RuvexSession>();
    onWorker([&] { return session->ruvex_initOnDeviceVer("MC", "", "1.0"); });
    // Before any sign-in, with the number given for the HEAD.
    onWorker([&] { return session->ruvex_2201102("13900000000"); });
    auto check = server.walletRequests("2201102");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].refusal, "");
    // Nobody is signed in yet, so the argument is what fills the HEAD's number.
    EXPECT_EQ(check[0].headValue("MBLNO"), "13900000000");
    EXPECT_TRUE(std::regex_search(check[0].text, std::regex("<BODY><SERL_NO>\\d+</SERL_NO></BODY>")));

    onWorker([&] {
        session->ruvex_loginWithPwdSMSNO("13800000000", "secret", "1");
        // Changes the login password only: both pay passwords are empty, and so is the number at
        // the end, for which the HEAD shows the signed-in one.
        return session->ruvex_2202010MSGPSWOLDPAYPWDNEWPAYPWDOLDPWDNEWPWDMblno("1", "8888", "", "", "secret", "fresh1", "");
    });
    auto change = server.walletRequests("2202010");
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].refusal, "");
    // An empty pay password gives empty elements in this request, not an encrypted block without
    // digits as 2201200 sends. The server can so tell that it is not to be changed.
    for (const char* empty : {"OPAYPW", "OPAYKEY", "NPAYPW", "NPAYKEY"}) EXPECT_EQ(change[0].bodyValue(empty), "") << empty;
    EXPECT_EQ(change[0].bodyValue("OSVRPW")->size(), 256u);
    EXPECT_EQ(change[0].bodyValue("NSVRPW")->size(), 256u);
    EXPECT_EQ(change[0].headValue("MBLNO"), "13800000000");
}

TEST_F(WalletServer, CardAndRecordTransactionsInTheirForms) {
    auto session = signedIn();
    onWorker([&] {
        // The long form takes three more values at its end: 2 for the HEAD's ENTRY, 5 for ORDTYP
        // and Y for RRCFLG.
        session->ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRYORDTYPRRCFLG(
            "100", "0102", "", "1", 0, "2", "6222000011112222", "", "", 1, "13800000000", "张三", "3301", "2", "5", "Y");
        session->ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNO(
            "100", "0102", "", "1", 0, "2", "6222000011112222", "", "", 1, "13800000000", "张三", "3301");
        session->ruvex_2201454COLMBLNO("1357", {"13700000001", "13700000002", "13700000003"});
        return session->ruvex_2201135();
    });
    auto sms = server.walletRequests("2201332");
    ASSERT_EQ(sms.size(), 2u);
    for (auto& r : sms) EXPECT_EQ(r.refusal, "") << r.text;
    // The two order values stand before the serial in the BODY; the pattern would fail if they
    // were added at the end.
    EXPECT_TRUE(std::regex_search(sms[0].text, std::regex("<BODY><ORDTYP>5</ORDTYP><RRCFLG>Y</RRCFLG><SERLNO>")));
    EXPECT_EQ(sms[0].headValue("ENTRY"), "2");
    // The short form has no entry argument, and the HEAD then carries ENTRY 1 between MAC and
    // SERLNO.
    EXPECT_NE(sms[1].text.find("<MAC>" + sms[1].headValue("MAC") + "</MAC><ENTRY>1</ENTRY><SERLNO>"), std::string::npos);

    auto list = server.walletRequests("2201454");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].refusal, "") << list[0].text;
    EXPECT_EQ(list[0].payPassword, "1357");
    // One REC for each number, in the order given, after the password blocks and up to the end of
    // the BODY.
    EXPECT_TRUE(std::regex_search(list[0].text, std::regex("</PAYKEY><REC><COLMBLNO>13700000001</COLMBLNO></REC><REC>"
                                                           "<COLMBLNO>13700000002</COLMBLNO></REC><REC><COLMBLNO>"
                                                           "13700000003</COLMBLNO></REC></BODY>")));
    EXPECT_EQ(server.walletRequests("2201135").size(), 1u);
}

TEST_F(WalletServer, TopUpWithdrawalAndCardRechargeTravelProtected) {
    auto session = signedIn();
    // The three requests below are protected by the component, so its start has to have ended well
    // first.
    ASSERT_EQ(componentStart(), 0);
    auto fees = std::make_shared<RuvexPhoneFeeSession>();
    fees->initWithRuvexSession(*session);
    RuvexQuickPayParams card;
    card.BNKNO = "0105";
    card.BNKCRDNO = "6222020000000001";
    card.CVV2 = "123";
    struct Case {
        std::string code;
        // The session that sends the request, kept so that its ZWpostStr can be compared with the
        // text that arrived.
        RuvexSession* via;
        std::function<std::optional<RuvexResponse>()> call;
        // Unset for the recharge by card, which has no pay password block. An unset value and an
        // empty text are different results here.
        std::optional<std::string> payPassword;
        std::string secret;  // what must not travel in clear
    } cases[] = {
        {"2201340", session.get(), [&] { return session->ruvex_2201340WithPayPwdTXNAMT(&card, "135790", "100.00"); },
         "135790", "6222020000000001"},
        {"2201810", session.get(), [&] { return session->ruvex_2201810TXNAMTPAYPWD("6222020000000002", "50.00", "135790"); },
         "135790", "6222020000000002"},
        {"2201354", fees.get(), [&] { return fees->ruvex_2201354CARDAMTCARDNOCARDPWD("0", "100", "CARD77", "CARDPW991"); },
         std::nullopt, "CARDPW991"},
    };
    for (const auto& c : cases) {
        auto answer = onWorker(c.call);
        ASSERT_TRUE(answer) << c.code;
        EXPECT_TRUE(answer->isSuccess()) << c.code;
        auto sent = server.walletRequests(c.code);
        ASSERT_EQ(sent.size(), 1u) << c.code;
        EXPECT_EQ(sent[0].refusal, "") << c.code;
        EXPECT_TRUE(sent[0].wrapped) << c.code;
        // A protected request shows no HEAD in clear; code, session and BODY are found in what the
        // server opened.
        EXPECT_EQ(sent[0].text.find("<HEAD>"), std::string::npos) << c.code;
        EXPECT_EQ(sent[0].text.find(c.secret), std::string::npos) << c.code;
        // A search limited to place 0, that is, a test that the opened text begins with the HEAD
        // and this code.
        EXPECT_EQ(sent[0].opened.rfind("<HEAD><TXNCD>" + c.code + "</TXNCD>", 0), 0u) << c.code;
        // The counterpart of the check on the sent text: the value is hidden on the way but does
        // reach the server.
        EXPECT_NE(sent[0].opened.find(c.secret), std::string::npos) << c.code;
        EXPECT_EQ(sent[0].payPassword, c.payPassword) << c.code;
        EXPECT_EQ(c.via->ZWpostStr(), sent[0].text) << c.code;
    }
    EXPECT_EQ(server.walletRequests("2201340")[0].bodyValue("BNKCRDNO"), "6222020000000001");

    // After an expired session the request is protected anew under the new session id.
    std::string before = *session->m_sessionid();
    server.expireSession(before);
    auto again = onWorker([&] { return session->ruvex_2201810TXNAMTPAYPWD("6222020000000002", "20.00", "135790"); });
    ASSERT_TRUE(again && again->isSuccess());
    auto sent = server.walletRequests("2201810");
    // The first comes from the table above, the second met the expired session, the third is its
    // repeat.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].headValue("SESSIONID"), before);
    EXPECT_TRUE(sent[2].wrapped);
    EXPECT_EQ(sent[2].refusal, "");
    EXPECT_EQ(sent[2].headValue("SESSIONID"), *session->m_sessionid());
    EXPECT_NE(*session->m_sessionid(), before);
}

TEST_F(WalletServer, AProtectedRequestIsNotSentPlainUnlessTheFallbackIsOn) {
    // Stopped before the sign-in, because the sign-in is what starts the component.
    certServer.stop();  // the component cannot enrol the user
    auto session = signedIn();
    // The sign-in itself succeeds without the component; its failure matters only to requests that
    // must be protected.
    EXPECT_NE(componentStart(), 0);
    auto withdraw = [&] { return session->ruvex_2201810TXNAMTPAYPWD("6222020000000002", "50.00", "135790"); };

    auto refused = onWorker(withdraw);
    ASSERT_TRUE(refused);
    // The failure is made on the device, as the empty list of requests below shows, but it looks
    // like a reply, with a code and a message.
    EXPECT_EQ(refused->RSPCD(), "-60002");
    EXPECT_EQ(refused->text("ERRORINFO"), "数据异常，请稍后再试！");
    EXPECT_TRUE(server.walletRequests("2201810").empty());

    // The main thread would wait on its own completion: refused before anything is made.
    Settings::shared().set("wallet.sekvo_plain_fallback", true);
    // Called straight from the test thread, not through onWorker, to meet that refusal. The
    // fallback is already on, so it is not what stops the request.
    auto onMain = withdraw();
    ASSERT_TRUE(onMain);
    EXPECT_EQ(onMain->RSPCD(), "-60002");
    EXPECT_TRUE(server.walletRequests("2201810").empty());

    auto plain = onWorker(withdraw);
    ASSERT_TRUE(plain && plain->isSuccess());
    auto sent = server.walletRequests("2201810");
    ASSERT_EQ(sent.size(), 1u);
    // With the fallback the request goes out in the ordinary form. The pay password still travels
    // in its own encrypted block, which the server opens for the last check.
    EXPECT_FALSE(sent[0].wrapped);
    EXPECT_EQ(sent[0].refusal, "");
    EXPECT_EQ(sent[0].payPassword, "135790");
}
