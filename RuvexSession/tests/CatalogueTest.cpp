/*
 * Checks the exact BODY that the business sessions send, using a wallet server run inside the
 * test. SetUp points the settings at that server and signs one session in; make() then copies the
 * signed-in state into a session of the wanted type. Calls run on a worker thread through
 * onWorker, and the test afterwards reads the requests the server recorded. One test walks a table
 * of calls with their expected bodies, the other looks at a HEAD value and at the key exchange.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <regex>

#include "RuvexSession/RuvexETicketSession.h"
#include "RuvexSession/RuvexFVNSession.h"
#include "RuvexSession/RuvexKJGLSession.h"
#include "RuvexSession/RuvexLifeBillsSession.h"
#include "RuvexSession/RuvexLotterySession.h"
#include "RuvexSession/RuvexPlusSession.h"
#include "RuvexSession/RuvexTools.h"
#include "RuvexSession/RuvexTransferSession.h"
#include "SekvoSDK/CoreAPIManage.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/wallet/WalletServerStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// The business sessions, made from one signed-in session, against the wallet
// stand-in (which refuses a BODY that matches no form of its code).
class Catalogue : public ::testing::Test {
protected:
    // Runs fn on a thread of its own, since the session calls block, while the test thread waits
    // for the future to become ready.
    template <class Fn>
    auto onWorker(Fn fn) {
        auto future = std::async(std::launch::async, fn);
        EXPECT_TRUE(platform::testing::waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // A wait that ran out has only recorded a failure, so get() may still block here until fn
        // ends. It also rethrows in the test thread whatever fn threw.
        return future.get();
    }
    // The order matters: old values are saved before they are overwritten, the server is started
    // before its address is asked for, and the sign-in comes last.
    void SetUp() override {
        // Removes what an earlier test left in the keychain, such as a kept session id, so that
        // the sign-in starts from nothing.
        Keychain::standard().clear();
        for (const char* key : {"net.extra_ca_file", "wallet.base_url", "wallet.sekvo_endpoint"})
            previous.emplace_back(key, Settings::shared().value(key));
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        Settings::shared().set("wallet.base_url", server.url("/didadi/"));
        Settings::shared().set("wallet.sekvo_endpoint", server.url("/none"));  // no enrolment needed here
        current = std::make_unique<RuvexSession>();  // made once the addresses are set
        // Initialisation and sign-in share one worker call because a sign-in on a session that was
        // not initialised sends nothing.
        onWorker([&] {
            current->ruvex_initOnDeviceVer("MC", "", "1.0");
            return current->ruvex_loginWithPwdSMSNO("13800000000", "secret", "1234");
        });
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // session id being there.
        ASSERT_TRUE(current->m_sessionid() && !current->m_sessionid()->empty());
    }
    void TearDown() override {
        // The security component start of the sign-in ends before the servers go.
        platform::testing::waitFor([] { return CoreAPIManage::sharedCoreAPIManage().operationQueue()->operationCount() == 0; });
        // The server stops while the settings still name it; only then do the earlier values
        // return for the tests that follow.
        server.stop();
        for (auto& p : previous) Settings::shared().set(p.first, p.second);
    }
    // Gives a session of another type the state of the signed-in one, so the tests need no sign-in
    // for each type. The sessions made are separate objects from current.
    template <class Session>
    std::shared_ptr<Session> make() {
        auto session = std::make_shared<Session>();
        session->initWithRuvexSession(*current);
        return session;
    }

    // Members are destroyed in reverse order, so the session goes before the server it talks to.
    sandbox::WalletServerStandIn server;
    std::unique_ptr<RuvexSession> current;
    std::vector<std::pair<std::string, Value>> previous;
};

// The BODY as sent, the drawn serial shown as {n} and pay password blocks as *.
std::string sentBody(const sandbox::WalletRequest& r) {
    // Takes the first BODY element with its tags; the 7 added to the end position is the length of
    // the closing tag.
    auto from = r.text.find("<BODY>"), to = r.text.find("</BODY>");
    std::string body = r.text.substr(from, to + 7 - from);
    // The BODY's serial has to be the one drawn straight after the HEAD's. With 41 in the HEAD, 42
    // in the BODY is shown as {n}; another number stays as it is and fails the comparison with the
    // table.
    std::string serial = std::to_string(std::stoll(r.headValue("SERLNO")) + 1);
    body = std::regex_replace(body, std::regex("<SERLNO>" + serial + "</SERLNO>"), "<SERLNO>{n}</SERLNO>");
    // The blocks differ from call to call, so they cannot be compared as text. The pattern asks
    // for at least one hex digit, which leaves an empty PAYPSW or PAYKEY visible as empty.
    return std::regex_replace(body, std::regex("<(PAYPSW|PAYKEY)>[0-9A-F]+</"), "<$1>*</");
}

}  // namespace

// The BODY is compared as a whole text, so the order of the elements and the presence of empty
// ones count as much as their values.
TEST_F(Catalogue, EachOperationSendsItsBody) {
    auto eticket = make<RuvexETicketSession>();
    auto fvn = make<RuvexFVNSession>();
    auto kjgl = make<RuvexKJGLSession>();
    auto lottery = make<RuvexLotterySession>();
    auto transfer = make<RuvexTransferSession>();
    auto plus = make<RuvexPlusSession>();
    auto bills = make<RuvexLifeBillsSession>();
    // A block the caller made: it goes out unchanged.
    auto ready = RuvexTools::encryptTwoPwdPublicKey("246810", server.publicKeyHex());
    // Fatal, because the 2202428 row and the checks after the loop read through this optional.
    ASSERT_TRUE(ready);
    // One row is one call. The rows also fix the edge cases: the name Tea, tab, House 1 goes out
    // as TeaHouse1; page number -2 is sent as given; an empty number list gives RECNUM 0 without a
    // REC, two numbers give RECNUM 2 and two RECs; and a record lacking TXNAMT still sends that
    // element, empty.
    struct Case {
        std::string code;  // the code posted
        // The lambdas capture the sessions by reference and run only in the loop below, so the
        // sessions have to live until it ends.
        std::function<std::optional<RuvexResponse>()> call;
        std::string body;
    } cases[] = {
        {"2202511", [&] { return eticket->ruvex_2202511(); }, "<BODY><SERLNO>{n}</SERLNO></BODY>"},
        {"2202500", [&] { return eticket->ruvex_2202500LATITUDE("120.1", "30.2"); },
         "<BODY><SERLNO>{n}</SERLNO><LONGITUDE>120.1</LONGITUDE><LATITUDE>30.2</LATITUDE></BODY>"},
        {"2202510", [&] { return eticket->ruvex_2202510PAGNOPAGNUM("Tea\tHouse 1", -2, 20); },
         "<BODY><SERLNO>{n}</SERLNO><MERCNM>TeaHouse1</MERCNM><PAGNO>-2</PAGNO><PAGNUM>20</PAGNUM></BODY>"},
        {"2202570", [&] { return eticket->ruvex_2202570BONIDPAYPWD("13900000000", "B1", "135790"); },
         "<BODY><SERLNO>{n}</SERLNO><RCVMBLNO>13900000000</RCVMBLNO><BONID>B1</BONID><PAYPSW>*</PAYPSW>"
         "<PAYKEY>*</PAYKEY></BODY>"},
        {"2202727", [&] { return fvn->ruvex_2202727(); }, "<BODY></BODY>"},
        {"2202704", [&] { return fvn->ruvex_2202704PAGNUMSTRDTENDDTQRYTYP(3, 10, "20260101", "20261231", 1); },
         "<BODY><SERLNO>{n}</SERLNO><STRDT>20260101</STRDT><ENDDT>20261231</ENDDT><PAGNO>3</PAGNO><PAGNUM>10</PAGNUM>"
         "<QRYTYP>1</QRYTYP></BODY>"},
        {"2202756", [&] { return fvn->ruvex_2202756BUYDT("P9", "20261227"); },
         "<BODY><BUYDT>20261227</BUYDT><PRDPRONO>P9</PRDPRONO></BODY>"},
        {"2202716", [&] { return fvn->ruvex_2202716TXNAMTSPBILLCREATEIPPayPassword("F1", "10.00", "10.0.0.1", "135790"); },
         "<BODY><NEWFUNDNO>F1</NEWFUNDNO><TXNAMT>10.00</TXNAMT><SPBILLCREATEIP>10.0.0.1</SPBILLCREATEIP>"
         "<PAYPSW>*</PAYPSW><PAYKEY>*</PAYKEY></BODY>"},
        {"2202422", [&] { return kjgl->ruvex_2202422_kglist(); }, "<BODY></BODY>"},
        {"2202426", [&] { return kjgl->ruvex_2202426_kjQueryMCARDSELFLGPAGNOPAGNUM("D", "1", 3, 10); },
         "<BODY><CARDTYP>D</CARDTYP><CARDSELFLG>1</CARDSELFLG><PAGNUM>10</PAGNUM><CURRENTPAGE>3</CURRENTPAGE></BODY>"},
        {"2201195", [&] { return kjgl->ruvex_2201195_tsServer("TOK"); },
         "<BODY><AOITOKEN>TOK</AOITOKEN><SERLNO>{n}</SERLNO></BODY>"},
        {"2202428",
         [&] { return kjgl->ruvex_2202428_zskjPAYKEYRECMBLNOMERCIDCARDNO(ready->paypwd, ready->paykey, "139", "M1", "C1"); },
         "<BODY><PAYPSW>*</PAYPSW><PAYKEY>*</PAYKEY><RECMBLNO>139</RECMBLNO><MERCID>M1</MERCID><CARDNO>C1</CARDNO></BODY>"},
        {"2202620", [&] { return lottery->ruvex_2202620IOTTERYIDTYPE("O1", "L1", 2); },
         "<BODY><SERLNO>{n}</SERLNO><ORDERID>O1</ORDERID><IOTTERYID>L1</IOTTERYID><TYPE>2</TYPE></BODY>"},
        {"2201435", [&] { return transfer->ruvex_2201435({}); }, "<BODY><SERLNO>{n}</SERLNO><RECNUM>0</RECNUM></BODY>"},
        {"2201435", [&] { return transfer->ruvex_2201435({"139", "137"}); },
         "<BODY><SERLNO>{n}</SERLNO><RECNUM>2</RECNUM><REC><OPPMBLNO>139</OPPMBLNO></REC>"
         "<REC><OPPMBLNO>137</OPPMBLNO></REC></BODY>"},
        {"2201460",
         [&] { return transfer->ruvex_2201460REC("1", Value::parse(R"([{"VMBLNO":"139","TXNAMT":"5"},{"VMBLNO":"137"}])")); },
         "<BODY><SERLNO>{n}</SERLNO><TXNSTS>1</TXNSTS><RECNUM>2</RECNUM><REC><VMBLNO>139</VMBLNO><TXNAMT>5</TXNAMT></REC>"
         "<REC><VMBLNO>137</VMBLNO><TXNAMT></TXNAMT></REC></BODY>"},
        {"801514", [&] { return transfer->ruvex_801514("12.00"); },
         "<BODY><SERLNO>{n}</SERLNO><TRNAMT>12.00</TRNAMT></BODY>"},
        {"2100006", [&] { return plus->ruvex_2100006(); }, "<BODY></BODY>"},
        {"2203012", [&] { return plus->ruvex_2203014_SIDTyp("S1", "2"); },
         "<BODY><SERVICEID>S1</SERVICEID><OPERTYPE>2</OPERTYPE></BODY>"},
        {"2201391", [&] { return plus->ruvex_2201391_SerlnoMblNo("77", "13900000000"); },
         "<BODY><SERLNO>77</SERLNO><SERLNO>13900000000</SERLNO></BODY>"},
        {"2201392",
         [&] {
             // The arguments do not follow the BODY: flag and date come before the name and amount
             // in the call, but after them in the BODY, and there the date precedes the flag.
             return plus->ruvex_2201392_SerlnoCapcOrgCapcRdnoRemFlgRemDTCapcNMTxamtCapcnoEnDescapcnoMblNo(
                 "9", "ORG", "CRD", "R", "20261201", "NM", "5.00", "ENC", "DES", "139");
         },
         "<BODY><SERLNO>9</SERLNO><CAPCORG>ORG</CAPCORG><CAPCRDNO>CRD</CAPCRDNO><CAPCRDNM>NM</CAPCRDNM><TXAMT>5.00</TXAMT>"
         "<REMDT>20261201</REMDT><REMFLG>R</REMFLG><CAPCRDNOENC>ENC</CAPCRDNOENC><DESCAPCRDNO>DES</DESCAPCRDNO>"
         "<MBLNO>139</MBLNO></BODY>"},
        {"2201395", [&] { return plus->ruvex_2201395_CapcnoEnDescapcnoMblNoRemFlgRemDT("ENC", "DES", "139", "R", "D"); },
         "<BODY><CAPCRDNOENC>ENC</CAPCRDNOENC><DESCAPCRDNO>DES</DESCAPCRDNO><REMDT>D</REMDT><REMFLG>R</REMFLG></BODY>"},
        {"2209020", [&] { return plus->ruvex_2209020_MsgAppMsgProvMsgIDTyp("APP", "P", "M", "T"); },
         "<BODY><MSGAPP>APP</MSGAPP><MSGPROVCD></MSGPROVCD><MSGID></MSGID><TREENANTQTYPE></TREENANTQTYPE></BODY>"},
        {"2201640",
         [&] {
             // Of the three records only the first has both UINAME and UIVALUE, and it alone is
             // sent; a record with one of the two missing is left out entirely.
             return bills->ruvex_2201640AREACITYCCPTYPTCUSIDTMERIDOWEAMTREC(
                 "11", "1101", "W", "C9", "T1", "8.00",
                 Value::parse(R"([{"UINAME":"a","UIVALUE":"1"},{"UINAME":"b"},{"UIVALUE":"2"}])"));
         },
         "<BODY><SERLNO>{n}</SERLNO><AREAPRO>11</AREAPRO><AREACITY>1101</AREACITY><CCPTYP>W</CCPTYP><TCUSID>C9</TCUSID>"
         "<TMERID>T1</TMERID><OWEAMT>8.00</OWEAMT><REC><UINAME>a</UINAME><UIVALUE>1</UIVALUE></REC></BODY>"},
        {"2201680", [&] { return bills->ruvex_2201680PAGNUMSTRDTENDDTCCPTYP(2, 15, "S", "E", "W"); },
         "<BODY><SERLNO>{n}</SERLNO><STRDT>S</STRDT><ENDDT>E</ENDDT><PAGNO>2</PAGNO><PAGNUM>15</PAGNUM>"
         "<CCPTYP>W</CCPTYP></BODY>"},
    };
    for (const auto& c : cases) {
        // The count taken before the call ties the answer to its request: it must grow by exactly
        // one, so a silent sign-in or a resend would fail the row, and the last entry is known to
        // be this call's.
        auto before = server.walletRequests().size();
        auto answer = onWorker(c.call);
        ASSERT_TRUE(answer) << c.body;
        auto sent = server.walletRequests();
        ASSERT_EQ(sent.size(), before + 1) << c.body;
        const auto& r = sent.back();
        // Empty when the server accepted the request; otherwise the text sent is printed to show
        // what it objected to.
        EXPECT_EQ(r.refusal, "") << c.body << "\n" << r.text;
        EXPECT_EQ(r.code, c.code);
        // The code stands twice in a request, where it was posted to and in the HEAD, and the two
        // have to agree.
        EXPECT_EQ(r.headValue("TXNCD"), c.code);
        EXPECT_EQ(sentBody(r), c.body);
    }
    // The base address set in SetUp ends in a slash, and the double slash is expected as it
    // stands; joining the parts differently would change the path posted to.
    EXPECT_EQ(server.walletRequests("2100006").at(0).path, "/didadi//VEZORAZ2/2100006.dor");
    EXPECT_EQ(server.walletRequests("2202570").at(0).payPassword, "135790");
    EXPECT_EQ(server.walletRequests("2202716").at(0).payPassword, "135790");
    // This row passed in a finished block instead of a password, so the key arrives unchanged and
    // the server opens it to the digits the block was made from.
    auto given = server.walletRequests("2202428").at(0);
    EXPECT_EQ(given.bodyValue("PAYKEY"), ready->paykey);
    EXPECT_EQ(given.payPassword, "246810");
}

// Covers two things the table does not show: an argument that travels in the HEAD, and a reply
// that hands key bytes back to the caller.
TEST_F(Catalogue, EntryHeadAndKeyExchange) {
    auto fvn = make<RuvexFVNSession>();
    onWorker([&] {
        // The last argument, 4, is the HEAD's ENTRY; the first, 100, is the BODY's SUPAMT.
        return fvn->ruvex_2202734BNKMBLNOBNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEUSRCNMIDNOCRDPROVCRDCITYENTRY(
            "100", "139", "0105", "AG", "1", 1, "S", "6222", "123", "2812", 1, "Li", "ID", "11", "1101", "4");
    });
    auto card = server.walletRequests("2202734");
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].refusal, "");
    EXPECT_EQ(card[0].headValue("ENTRY"), "4");
    EXPECT_EQ(card[0].bodyValue("SUPAMT"), "100");
    EXPECT_EQ(card[0].bodyValue("CRDCITY"), "1101");

    // The key block's encrypted form travels as SESSKEY; its 24 key bytes come back with the reply.
    auto plus = make<RuvexPlusSession>();
    auto reply = onWorker([&] { return plus->ruvex_2202592_SesskeyType("135790", "1"); });
    ASSERT_TRUE(reply);
    auto sent = server.walletRequests("2202592");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].refusal, "");
    // 256 hex digits are 128 bytes, the size of one block under a 1024-bit RSA key. A missing
    // element turns into an empty text and fails the match.
    EXPECT_TRUE(std::regex_match(sent[0].bodyValue("SESSKEY").value_or(""), std::regex("[0-9A-F]{256}")));
    // This request uses the key block alone, so no encrypted password may go along with it.
    EXPECT_EQ(sent[0].text.find("PAYPSW"), std::string::npos);
    // Checked first and fatally, because the next line reads the value as binary.
    ASSERT_TRUE(reply->values().contains(RuvexPlusSession::kRandomKey));
    EXPECT_EQ(reply->values()[RuvexPlusSession::kRandomKey].get_binary().size(), 24u);
}
