#include "sandbox/collector/CollectorStandIn.h"

#include <cctype>

#include <openssl/evp.h>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

std::optional<std::string> decodeBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

bool isArray(const platform::Value& v, const char* key) { return v.contains(key) && v[key].is_array(); }

}  // namespace

CollectorStandIn::~CollectorStandIn() { stop(); }

CollectorStandIn::CollectorStandIn() : CollectorStandIn([] {
    Options o;
    o.scheme = Scheme::Http;
    return o;
}()) {}

CollectorStandIn::CollectorStandIn(Options options) : StandInServer(std::move(options)) {
    route("*", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
}

std::vector<platform::Value> CollectorStandIn::documents() const {
    std::lock_guard lock(mutex_);
    return documents_;
}

void CollectorStandIn::setReplyFor(std::function<std::optional<Reply>(const platform::Value&)> choose) {
    std::lock_guard lock(mutex_);
    choose_ = std::move(choose);
}

std::optional<platform::Value> CollectorStandIn::parseUpload(const std::string& body, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<platform::Value> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string prefix = "content=";
    if (body.rfind(prefix, 0) != 0 || body.find('&') != std::string::npos) return refuse("the body is not content=<document>");
    std::string escaped = body.substr(prefix.size());
    // Every reserved character of Base64 arrives escaped; a bare one was not form-encoded.
    if (escaped.find_first_of("+/=") != std::string::npos) return refuse("the content is not percent-escaped");
    auto text = decodeBase64(httplib::detail::decode_url(escaped, false));
    if (!text) return refuse("the content is not Base64");
    platform::Value document = platform::Value::parse(*text, nullptr, false);
    if (!document.is_object()) return refuse("the document is not a JSON object");
    const auto& header = document.value("19", platform::Value());
    const auto& records = document.value("21", platform::Value());
    if (!header.is_object() || !header.contains("24") || !header.contains("5")) return refuse("the device header is incomplete");
    if (!records.is_object() || !isArray(records, "8") || !isArray(records, "11") || !isArray(records, "15"))
        return refuse("the record lists are incomplete");
    return document;
}

void CollectorStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    auto bad = [&](const std::string& why) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
    };
    if (request.method != "POST") return bad("POST only");
    if (request.get_header_value("Content-Type") != "application/x-www-form-urlencoded")
        return bad("the content type is not application/x-www-form-urlencoded");
    if (request.get_header_value("Content-Length") != std::to_string(request.body.size()))
        return bad("Content-Length does not match the body");
    std::string why;
    auto document = parseUpload(request.body, &why);
    if (!document) return bad(why);
    std::optional<Reply> chosen;
    {
        std::lock_guard lock(mutex_);
        if (choose_) chosen = choose_(*document);
        if (!chosen) documents_.push_back(*document);
    }
    if (chosen) return applyReply(*chosen, request, response);
    response.status = 200;
    response.set_content("ok", "text/plain; charset=utf-8");
}

namespace {
StandInRegistration registeredCollectorStandIn{"collector", "sandbox.collector_port", {
    {"stats.collector_url", "{origin}/TRACEProbeService/accept?"}
}, [](int port) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    options.port = port;
    return std::make_unique<CollectorStandIn>(std::move(options));
}};
}  // namespace

}  // namespace sandbox
