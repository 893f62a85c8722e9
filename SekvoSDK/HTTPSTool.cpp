/*
 * Builds the XML requests for the certificate server, sends them through sekvo::sendHTTPRequest
 * under a pinned policy, and turns replies into a result record or a numeric failure code. A
 * public call escapes its values into a body fragment; the shared request path wraps that in an
 * envelope, hashes the finished text into a header and posts it. The outcome arrives on the main
 * thread, where the certificate call runs readCertReply to choose its block and the test number
 * call just logs. No state is kept between calls: the HMAC key is read from the settings for each
 * request.
 */
#include "SekvoSDK/HTTPSTool.h"

#include <ctime>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/Reply/SekvoReplySchema.h"
#include "SekvoSDK/SekvoRandom.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MarkupEscaping.h"
#include "platform/foundation/Settings.h"

namespace {

// Gives 14 digits, with 09:05:07 ending in 090507. localtime_r fills the caller's own tm, so
// threads building requests at the same time don't share a buffer.
std::string localTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// Characters that may stand in a URL as they are; everything else is percent-escaped.
std::string escapeURL(const std::string& url) {
    // The percent sign is in the set, so a URL that is already escaped is not escaped twice: "a
    // b%20c" becomes "a%20b%20c".
    static const std::string allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    for (unsigned char c : url) {
        if (allowed.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the NUL. The loop variable is unsigned
            // so that bytes from 0x80 up still print as two digits; a UTF-8 "é" becomes "%C3%A9".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// The reply's fields, read through their schema: a child is the first direct child element of the name.
xmlNodePtr firstChild(xmlNodePtr parent, const char* name) {
    // A null parent yields null, so lookups can be chained without checks in between. Text nodes
    // between elements are skipped, and deeper levels are not searched.
    for (xmlNodePtr n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0) return n;
    return nullptr;
}
xmlNodePtr first(xmlNodePtr parent, platform::reply::Element field) { return firstChild(parent, field.name); }

// Keeps a missing element (nullopt) apart from an empty one (""). readCertReply depends on that to
// tell a reply without a business code from one that has it.
std::optional<std::string> first(xmlNodePtr parent, platform::reply::TextChild field) {
    xmlNodePtr node = firstChild(parent, field.name);
    if (!node) return std::nullopt;
    // xmlNodeGetContent returns a fresh allocation, which is copied into the string and then
    // released here.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

}  // namespace

std::string HTTPSTool::transactionID() {
    std::string id = localTimeText();
    // The random digits tell apart requests made within the same second; the whole ID is 14 + 6 =
    // 20 characters.
    for (int i = 0; i < 6; ++i) id += static_cast<char>('0' + sekvo::secureRandomMagnitude() % 9);
    return id;
}

// The hash covers the envelope byte for byte, so it must be taken from the finished text that is
// then sent.
std::string HTTPSTool::hashCodeFor(const std::string& envelope) {
    std::string key = platform::Settings::shared().string("sekvo.hmac_key");
    return "100001#" + OpensslUtil::sharedOpensslUtil().hmacEncodeKeyKey_lengthInputInput_length(
                           "md5", key, static_cast<std::int32_t>(key.size()), envelope,
                           static_cast<std::int32_t>(envelope.size()));
}

// requestMessageBody is inserted as markup, not as text, so callers must escape the values inside
// it first. The transaction ID and the process time read the clock separately and may differ by a
// second.
sekvo::HTTPRequest HTTPSTool::customRequestWithURLTokenMessageNameVersionRequestMessageBody(
    const std::string& url, const std::string& token, const std::string& messageName, const std::string& version,
    const std::string& requestMessageBody) {
    sekvo::HTTPRequest request;
    request.url = escapeURL(url);
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "text/xml");
    request.headers.emplace_back("token", token);
    request.headers.emplace_back("messageName", messageName);
    std::string txn = transactionID();
    std::string processTime = localTimeText();
    std::string envelope = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request><head><actionCode>0</actionCode>"
                           "<transactionID>" + txn + "</transactionID><version>" + version +
                           "</version><processTime>" + processTime + "</processTime></head><body>" +
                           requestMessageBody + "</body></request>";
    // Length and hash both come from the complete envelope, and the body is made from the same
    // string. Changing the envelope after this point would make both headers disagree with what is
    // sent.
    request.headers.emplace_back("Content-Length", std::to_string(envelope.size()));
    request.headers.emplace_back("hashCode", hashCodeFor(envelope));
    request.body = platform::toBytes(envelope);
    return request;
}

sekvo::SecurityPolicy HTTPSTool::customSecurityPolicy2() {
    sekvo::SecurityPolicy policy;
    policy.pinCertificates = true;
    // The DER bytes are later compared whole with the certificates of the server's chain, so the
    // resource has to hold the exact certificate and not just its key.
    if (auto der = platform::Files::read(platform::Files::resourcesDir() / kPinnedCertificateResource))
        policy.pinnedCertificates.push_back(std::move(*der));
    return policy;  // without the resource nothing is pinned, so no server is trusted
}

sekvo::SecurityPolicy HTTPSTool::customSecurityPolicy() { return {}; }

// Returns at once; one of the two blocks runs later on the main thread. The transport reports a
// status outside 200..299 as an error, so succeed sees just 2xx replies. Either block may be
// empty.
void HTTPSTool::requestSCSWithURLTokenMessageNameVersionRequestMessageBodySucceedBlockFailedBlock(
    const std::string& url, const std::string& token, const std::string& messageName, const std::string& version,
    const std::string& requestMessageBody, TransportSucceedBlock succeed, TransportFailedBlock failed) {
    auto request =
        customRequestWithURLTokenMessageNameVersionRequestMessageBody(url, token, messageName, version, requestMessageBody);
    sekvo::sendHTTPRequest(request, customSecurityPolicy2(),
                           [succeed = std::move(succeed), failed = std::move(failed)](
                               const std::optional<platform::Error>& error, const sekvo::HTTPResponse& response,
                               const platform::Bytes& body) {
                               if (error) {
                                   if (failed) failed(*error);
                               } else if (succeed) {
                                   succeed(response, body);
                               }
                           });
}

// Reads digits up to the first other character: "12ab" gives 12, and "65537" gives 1 because the
// low 16 bits are kept.
sekvo::ResultCode HTTPSTool::refusalCode(const std::string& text) {
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Cutting to 32 bits at every digit keeps a long number from overflowing and leaves its
        // low 16 bits unchanged.
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFFFFFFFull;
    }
    // Zero can come from text without leading digits, from "00" or from a multiple of 65536 such
    // as "65536".
    auto code = static_cast<sekvo::ResultCode>(value & 0xFFFF);
    // A refusal must never read as success.
    return code == 0 ? sekvo::code::NotReady : code;
}

// Checks in a fixed order: the result code header, then the business code in the body, and only
// then the certificate content. Exactly one outcome is filled in: result on success, failure
// otherwise.
HTTPSTool::CertReply HTTPSTool::readCertReply(const sekvo::HTTPResponse& response, const platform::Bytes& body) {
    CertReply reply;
    auto resultCode = response.header(sekvoreply::resultCode.name);
    if (!resultCode) {
        platform::Log::system().error("sekvo: certificate reply without resultCode");
        reply.failure = sekvo::code::NoReply;
        return reply;
    }
    // The comparison is on text, so "00" counts as a refusal too, and refusalCode turns it into
    // NotReady.
    if (*resultCode != "0") {
        platform::Log::system().error("resultCode {}", *resultCode);
        reply.failure = refusalCode(*resultCode);
        return reply;
    }
    // XML_PARSE_NONET keeps the parser from fetching anything over the network while it reads the
    // reply. A body that doesn't parse gives a null doc, which flows through the null-tolerant
    // lookups and ends as a missing bizCode.
    xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), nullptr,
                                  nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNodePtr bodyNode = doc ? first(xmlDocGetRootElement(doc), sekvoreply::body) : nullptr;
    auto bizCode = first(bodyNode, sekvoreply::bizCode);
    auto certContent = first(bodyNode, sekvoreply::certContent);
    auto bizCodeDesc = first(bodyNode, sekvoreply::bizCodeDesc);
    // The fields are already copied into strings, so the tree can go now; bodyNode dangles from
    // here on.
    if (doc) xmlFreeDoc(doc);
    if (!bizCode) {
        platform::Log::system().error("sekvo: certificate reply without body/bizCode");
        reply.failure = sekvo::code::NoReply;
        return reply;
    }
    if (*bizCode != "0") {
        platform::Log::system().error("bizeCode bu wei 0 {}", *bizCode);
        reply.failure = refusalCode(*bizCode);
        return reply;
    }
    platform::Value result = platform::Value::object();
    namespace key = sekvoreply::result;
    result[key::bizCode] = *bizCode;
    // The content is split at "$" into ID and certificate, and anything after a second "$" is
    // dropped. For "A1$MIIB$x" the marks are at 2 and 7, so the ID is "A1" and the certificate has
    // 7 - 2 - 1 = 4 characters, "MIIB". Without a "$" the whole text is the ID and the cert key is
    // not set.
    std::string content = certContent.value_or("");
    auto dollar = content.find('$');
    if (dollar == std::string::npos) {
        result[key::certID] = content;
    } else {
        result[key::certID] = content.substr(0, dollar);
        auto second = content.find('$', dollar + 1);
        result[key::cert] = content.substr(dollar + 1, second == std::string::npos ? std::string::npos : second - dollar - 1);
    }
    result[key::bizCodeDesc] = bizCodeDesc.value_or("");
    reply.result = std::move(result);
    return reply;
}

void HTTPSTool::applyForCertificateWithURLAppIDTokenVersionOprCodePhoneNumberDynamicCodePublicKeySucceedBlockFailedBlock(
    const std::string& url, const std::string& appID, const std::string& token, const std::string& version,
    std::int64_t oprCode, const std::string& phoneNumber, const std::string& dynamicCode,
    const std::string& publicKey, SucceedBlock succeed, FailedBlock failed) {
    auto& store = LocalDataLogic::sharedLocalData();
    // The values come from the caller and the device: escaped, none can add elements to the request.
    using platform::escapedMarkup;
    std::string body = "<oprCode>" + std::to_string(oprCode) + "</oprCode><imei>" +
                       escapedMarkup(store.getDeviceIdentity()) + "</imei><imsi>" + escapedMarkup(store.getSIMIdentity()) +
                       "</imsi><appid>" + escapedMarkup(appID) + "</appid><misdn>" + escapedMarkup(phoneNumber) +
                       "</misdn><dynamicCode>" + escapedMarkup(dynamicCode) + "</dynamicCode><publicKey>" +
                       escapedMarkup(publicKey) + "</publicKey>";
    // Both callbacks hold their own copy of failed, since a refusal in the reply and a transport
    // error can each need it.
    requestSCSWithURLTokenMessageNameVersionRequestMessageBodySucceedBlockFailedBlock(
        url, token, "CertOpr", version, body,
        [succeed, failed](const sekvo::HTTPResponse& response, const platform::Bytes& bytes) {
            CertReply reply = readCertReply(response, bytes);
            if (reply.result) {
                if (succeed) succeed(*reply.result);
            } else if (failed) {
                failed(reply.failure);
            }
        },
        [failed](const platform::Error& error) {
            // The transport's error detail goes to the log alone; the caller gets the same code as
            // for an unreadable reply.
            platform::Log::system().error("error:{}", error.message);
            if (failed) failed(sekvo::code::NoReply);
        });
}

void HTTPSTool::applyForTestNumberWithURLTokenVersionPhoneNumberAppIDSucceedBlockFailedBlock(
    const std::string& url, const std::string& token, const std::string& version, const std::string& phoneNumber,
    const std::string& appID, SucceedBlock, FailedBlock) {
    std::string body =
        "<appID>" + platform::escapedMarkup(appID) + "</appID><misdn>" + platform::escapedMarkup(phoneNumber) + "</misdn>";
    requestSCSWithURLTokenMessageNameVersionRequestMessageBodySucceedBlockFailedBlock(
        url, token, "ApplyPassCode", version, body,
        [](const sekvo::HTTPResponse& response, const platform::Bytes& bytes) {
            platform::Log::system().info("request succesed. resonseObject:{}", platform::toString(bytes));
            std::string fields;
            for (const auto& [k, v] : response.headers) fields += k + ": " + v + "; ";
            platform::Log::system().info("headFields :{}", fields);
        },
        [](const platform::Error& error) { platform::Log::system().error("request failed. error:{}", error.message); });
}

// Upper-case pairs parted by single spaces: "AZ" gives "41 5A", and empty text gives empty text.
std::string HTTPSTool::hexStringFromString(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string HTTPSTool::hexStringFromString2(const std::string& text) {
    platform::Log::system().info("myD length:{}", text.size());
    return hexStringFromString(text);
}
