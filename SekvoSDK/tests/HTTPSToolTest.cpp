/*
 * Checks HTTPSTool without a network: the request it builds, its transaction identifiers, its
 * reading of certificate replies and its hex text. Replies are put together by two helpers, one
 * for the resultCode header and one for the XML body, because readCertReply() can refuse on
 * either. Failure codes are compared as the 16-bit values a caller receives.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "SekvoSDK/HTTPSTool.h"
#include "SekvoSDK/OpensslUtil.h"
#include "platform/foundation/Settings.h"

namespace {

sekvo::HTTPResponse withResultCode(const std::string& value) {
    sekvo::HTTPResponse r;
    r.statusCode = 200;
    r.headers.emplace_back("resultCode", value);
    return r;
}

// certContent carries the identifier and the certificate with a dollar sign between them, which
// readCertReply() splits; desc comes back as bizCodeDesc.
platform::Bytes reply(const std::string& bizCode, const std::string& certContent, const std::string& desc = "ok") {
    return platform::toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><head/><body><bizCode>" + bizCode +
                             "</bizCode><bizCodeDesc>" + desc + "</bizCodeDesc><certContent>" + certContent +
                             "</certContent></body></response>");
}

}  // namespace

TEST(HTTPSTool, RequestCarriesTheEnvelopeHeadersAndKeyedHash) {
    // The URL holds a space on purpose: it must come out as %20.
    auto request = HTTPSTool::customRequestWithURLTokenMessageNameVersionRequestMessageBody(
        "https://127.0.0.1:9/cert server", "tok", "CertOpr", "0001", "<oprCode>1</oprCode>");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://127.0.0.1:9/cert%20server");
    std::vector<std::string> names;
    for (const auto& [k, v] : request.headers) names.push_back(k);
    // Compares the names in order, so a header added, dropped or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "token", "messageName", "Content-Length", "hashCode"}));
    EXPECT_EQ(request.header("Content-Type"), "text/xml");
    EXPECT_EQ(request.header("token"), "tok");
    EXPECT_EQ(request.header("messageName"), "CertOpr");

    std::string body = platform::toString(request.body);
    // Length and hash are worked out again from the finished body, so a body changed after either
    // header was set would show.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(body.size()));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        body, m,
        std::regex("<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?><request><head><actionCode>0</actionCode>"
                   "<transactionID>([0-9]{14})([0-8]{6})</transactionID><version>0001</version>"
                   "<processTime>([0-9]{14})</processTime></head><body><oprCode>1</oprCode></body></request>")));

    std::string key = platform::Settings::shared().string("sekvo.hmac_key");
    std::string expected = "100001#" + OpensslUtil::sharedOpensslUtil().hmacEncodeKeyKey_lengthInputInput_length(
                                           "md5", key, 0, body, 0);
    EXPECT_EQ(request.header("hashCode"), expected);
    EXPECT_EQ(request.header("hashCode")->size(), 78u);  // "100001#" and 71 characters
}

TEST(HTTPSTool, TransactionIdentifiersShareTheSecondAndNeverHoldANine) {
    std::set<std::string> tails;
    for (int i = 0; i < 200; ++i) {
        std::string id = HTTPSTool::transactionID();
        ASSERT_EQ(id.size(), 20u);
        EXPECT_EQ(id.substr(14).find('9'), std::string::npos);
        tails.insert(id.substr(14));
    }
    // Six digits from 0 to 8 allow 9^6 = 531441 tails, so 200 draws should hardly repeat. The
    // bound of 150 leaves room for chance and still catches a tail that barely varies.
    EXPECT_GT(tails.size(), 150u);
}

TEST(HTTPSTool, CertificateRepliesAndTheirCodes) {
    // A failure of 0 marks a row that must succeed. Codes keep their low 16 bits: 70001 - 65536 =
    // 4465. In the same way 65536 would become 0 and read as success, so 0xFFFF is expected
    // instead, as for a refusal without digits. A reply that cannot be understood gives 1,
    // NoReply.
    struct Case {
        const char* what;
        sekvo::HTTPResponse response;
        platform::Bytes body;
        sekvo::ResultCode failure;
        std::string certID, cert;
        bool hasCert;
    } cases[] = {
        {"id and certificate", withResultCode("0"), reply("0", "X$Y"), 0, "X", "Y", true},
        {"a third part is dropped", withResultCode("0"), reply("0", "X$Y$Z"), 0, "X", "Y", true},
        {"no dollar", withResultCode("0"), reply("0", "X"), 0, "X", "", false},
        {"header refusal kept to 16 bits", withResultCode("70001"), reply("0", "X$Y"), 4465, "", "", false},
        {"business refusal", withResultCode("0"), reply("2003", "X$Y"), 2003, "", "", false},
        {"refusal that reads as 0 is no success", withResultCode("65536"), {}, 0xFFFF, "", "", false},
        {"refusal without digits", withResultCode("E"), {}, 0xFFFF, "", "", false},
        {"unparsable body", withResultCode("0"), platform::toBytes("<<<"), 1, "", "", false},
        {"body without bizCode", withResultCode("0"), platform::toBytes("<r><body/></r>"), 1, "", "", false},
        {"no resultCode header", sekvo::HTTPResponse{200, {}}, reply("0", "X$Y"), 1, "", "", false},
    };
    for (const auto& c : cases) {
        auto r = HTTPSTool::readCertReply(c.response, c.body);
        if (c.failure) {
            EXPECT_FALSE(r.result) << c.what;
            EXPECT_EQ(r.failure, c.failure) << c.what;
            continue;
        }
        ASSERT_TRUE(r.result) << c.what;
        EXPECT_EQ((*r.result)["bizCode"], "0");
        EXPECT_EQ((*r.result)["certID"], c.certID) << c.what;
        // Without a dollar sign the key itself must be missing, not present with an empty value.
        EXPECT_EQ(r.result->contains("cert"), c.hasCert) << c.what;
        if (c.hasCert) {
            EXPECT_EQ((*r.result)["cert"], c.cert) << c.what;
        }
        EXPECT_EQ((*r.result)["bizCodeDesc"], "ok");
    }
}

TEST(HTTPSTool, HexTextOfBytes) {
    EXPECT_EQ(HTTPSTool::hexStringFromString("abc"), "61 62 63");
    EXPECT_EQ(HTTPSTool::hexStringFromString("\nA"), "0A 41");
    EXPECT_EQ(HTTPSTool::hexStringFromString(""), "");
    // 0xFF is negative where char is signed; sign extension would print more than two digits.
    EXPECT_EQ(HTTPSTool::hexStringFromString2("\xff"), "FF");
}
