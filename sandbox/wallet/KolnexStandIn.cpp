/*
 * Plays an XML ticket service on one POST path: it checks each request strictly and answers in a
 * fixed envelope. handle passes the body to answer, which fills the KolnexRequest step by step and
 * returns either a refusal or the fixture reply for the FUN_ID. Only then does handle take mutex_,
 * swap in a scripted text if there is one, and record the request, refused or not. The known
 * functions, their body forms and their MAC recipes come from the JSON fixtures, so a new function
 * is mostly a matter of data.
 */
#include "sandbox/wallet/KolnexStandIn.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

// answer compares the HEAD with this list in order and appends VERSION for train functions.
const std::vector<std::string> kTrafficHead = {"CHANNAL_NO", "CHANNAL_ID", "FUN_ID", "SERIAL_NO", "TIME_STAMP", "MAC"};

const platform::Value& functionFixtures() { return wallet::fixtureJson("kolnex/functions.json"); }

std::string value(const wallet::Fields& fields, const std::string& name) {
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return {};
}

// Empty text is not a number here. The unsigned char parameter keeps isdigit within its defined
// range.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The code and the note each appear twice, as the general and as the business result. body is
// inserted as ready-made markup.
std::string replyText(const std::string& serial, const std::string& code, const std::string& note, const std::string& body) {
    return std::string(wallet::kXmlDeclaration) + "<ROOT><HEAD><SERIAL_NO>" + serial + "</SERIAL_NO><ERR_NO>" + code +
           "</ERR_NO><NOTE>" + note + "</NOTE><BUSI_CODE>" + code + "</BUSI_CODE><BUSI_NOTE>" + note +
           "</BUSI_NOTE></HEAD><BODY>" + body + "</BODY></ROOT>";
}

}  // namespace

std::string KolnexRequest::headValue(const std::string& name) const { return value(head, name); }

std::string KolnexRequest::bodyValue(const std::string& name) const { return value(body, name); }

KolnexStandIn::KolnexStandIn() : KolnexStandIn(Options{}) {}

KolnexStandIn::KolnexStandIn(Options options) : StandInServer(std::move(options)) {
    route("POST", "/didadi", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
}

std::vector<KolnexRequest> KolnexStandIn::kolnexRequests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Serves one good request and is then dropped. A second call for the same funId before that
// replaces the first text.
void KolnexStandIn::script(const std::string& funId, std::string text) {
    std::lock_guard lock(mutex_);
    scripted_[funId] = std::move(text);
}

void KolnexStandIn::handle(const httplib::Request& http, httplib::Response& response) {
    KolnexRequest request;
    // The text must be set before answer runs, since answer reads it and writes the parsed parts
    // and any refusal back into request.
    request.text = http.body;
    std::string text = answer(request);
    {
        std::lock_guard lock(mutex_);
        auto scripted = scripted_.find(request.funId);
        // A refused request keeps its refusal reply and leaves the scripted text waiting for the
        // next good one.
        if (request.refusal.empty() && scripted != scripted_.end()) {
            text = scripted->second;
            scripted_.erase(scripted);
        }
        requests_.push_back(request);
    }
    response.set_content(text, "text/xml; charset=utf-8");
}

std::string KolnexStandIn::answer(KolnexRequest& request) {
    const std::string& t = request.text;
    // Before the HEAD has been read, the serial number in the refusal is empty.
    auto refuse = [&](const std::string& why) {
        request.refusal = why;
        return replyText(request.headValue("SERIAL_NO"), kRefused, why, "");
    };
    std::string declaration = wallet::kXmlDeclaration;
    if (t.compare(0, declaration.size(), declaration) != 0) return refuse("declaration");
    std::size_t at = declaration.size();
    // The envelope is matched character by character, so blanks or line breaks between the tags
    // are refused. 12 is the length of "<ROOT><HEAD>".
    if (t.compare(at, 12, "<ROOT><HEAD>") != 0) return refuse("envelope");
    at += 12;
    if (!wallet::readElements(t, at, "</HEAD>", request.head)) return refuse("HEAD");
    request.funId = request.headValue("FUN_ID");
    const auto& functions = functionFixtures()["functions"];
    // Must come before the lookup below, which relies on the entry being there.
    if (!functions.contains(request.funId)) return refuse("unknown FUN_ID");
    const auto& function = functions[request.funId];
    bool train = function["channel"] == "train";
    std::vector<std::string> names;
    for (const auto& e : request.head) names.push_back(e.first);
    auto expected = kTrafficHead;
    if (train) expected.push_back("VERSION");
    // Comparing whole lists refuses missing, extra, repeated and reordered elements alike.
    if (names != expected) return refuse("HEAD elements");
    std::string channel = request.headValue("CHANNAL_ID"), stamp = request.headValue("TIME_STAMP");
    std::string serial = request.headValue("SERIAL_NO");
    if (request.headValue("CHANNAL_NO") != "APP") return refuse("CHANNAL_NO");
    if (channel != (train ? "KOLNEX" : "KOLNEX_TRAFFIC")) return refuse("CHANNAL_ID");
    if (train && request.headValue("VERSION") != "1.0.0") return refuse("VERSION");
    // The serial number is the stamp, the channel and at least six digits, such as
    // 20240101120000KOLNEX000001. The order of the tests matters: the stamp match guarantees 14
    // characters before compare starts at 14, and the length test comes before substr.
    if (stamp.size() != 14 || !allDigits(stamp) || serial.compare(0, 14, stamp) != 0 ||
        serial.compare(14, channel.size(), channel) != 0 || serial.size() < 14 + channel.size() + 6 ||
        !allDigits(serial.substr(14 + channel.size())))
        return refuse("SERIAL_NO");

    if (t.compare(at, 6, "<BODY>") != 0) return refuse("BODY");
    at += 6;
    if (!wallet::readElements(t, at, "</BODY>", request.body)) return refuse("BODY elements");
    // Compares the entire rest, so not even a newline may follow the end tag.
    if (t.compare(at, std::string::npos, "</ROOT>") != 0) return refuse("envelope end");
    std::vector<std::string> bodyNames;
    bool wrapped = function["transInfo"].get<bool>();
    for (std::size_t i = 0; i < request.body.size(); ++i) {
        const auto& name = request.body[i].first;
        // In a wrapped body the first element is transInfo itself and the others carry its name as
        // a prefix. The 10 characters of "transInfo." are cut off, so "transInfo.ORDER_ID" is
        // matched as "ORDER_ID".
        if (wrapped && i == 0) {
            if (name != "transInfo") return refuse("transInfo");
            continue;
        }
        bodyNames.push_back(wrapped && name.rfind("transInfo.", 0) == 0 ? name.substr(10) : name);
    }
    bool matches = false;
    // One matching form is enough, but names and order must agree exactly.
    for (const auto& form : function["forms"]) matches = matches || form.get<std::vector<std::string>>() == bodyNames;
    if (!matches) return refuse("BODY form");

    // The values are joined in the fixture's order without separators. An element absent from the
    // body adds nothing.
    std::string key;
    for (const auto& name : function["key"]) {
        std::string element = name.get<std::string>();
        if (request.funId == "ORDER_REFUND" && element == "REQUEST_ID") {
            // Not in the BODY: the platform knows the refund request of the order.
            const auto& known = functionFixtures()["refundRequests"];
            std::string order = request.bodyValue("ORDER_ID");
            // An order not listed in the fixtures adds nothing to the key.
            key += known.contains(order) ? known[order].get<std::string>() : std::string();
            continue;
        }
        key += request.bodyValue(wrapped ? "transInfo." + element : element);
    }
    auto& settings = platform::Settings::shared();
    std::string password = settings.string(train ? "wallet.kolnex_train_password" : "wallet.kolnex_traffic_password");
    // A payment MAC covers only key and password. Otherwise the serial number goes in front,
    // followed for trains by the stamp as well.
    std::string source = function["mac"] == "payment" ? key + password
                         : train                      ? serial + stamp + key + password
                                                      : serial + key + password;
    std::string mac = platform::Hex::encode(platform::Digest::md5(platform::toBytes(source)), platform::Hex::Case::Upper);
    // The digest is upper-case hex and the comparison is case-sensitive, so a lower-case MAC is
    // refused.
    if (request.headValue("MAC") != mac) return refuse("MAC");

    const auto& replies = functionFixtures()["replies"];
    // A function without a fixture reply still succeeds, with an empty BODY.
    return replyText(serial, "0000", "成功", replies.contains(request.funId) ? replies[request.funId].get<std::string>() : "");
}

namespace {
const StandInRegistration registeredKolnexStandIn{"kolnex", "sandbox.kolnex_port", {
    {"wallet.kolnex_url", "{origin}/didadi"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<KolnexStandIn>(std::move(options));
}};
}  // namespace

}  // namespace sandbox
