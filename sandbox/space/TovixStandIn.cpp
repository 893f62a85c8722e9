#include "sandbox/space/TovixStandIn.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "sandbox/Markup.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/space/HexDigit.h"

namespace sandbox {
namespace {

const StandInRegistration registeredTovixStandIn{"tovix", "sandbox.tovix_port", {
    {"space.tovix_service_url", "{origin}"},
    {"space.tovix_share_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<TovixStandIn>(options);
}};

// Percent escapes only: a "+" stays, since Base64 tokens carry it.
std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigitValue(text[i + 1]), lo = hexDigitValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// The raw value of a query parameter.
std::optional<std::string> rawParameter(const std::string& query, const std::string& name) {
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        auto piece = query.substr(start, end - start);
        if (piece.rfind(name + "=", 0) == 0) return piece.substr(name.size() + 1);
        start = end + 1;
    }
    return std::nullopt;
}

std::string htmlEscaped(const std::string& text) { return sandbox::escapedMarkup(text); }

}  // namespace

TovixStandIn::TovixStandIn() : TovixStandIn(Options{}) {}

TovixStandIn::TovixStandIn(Options options) : StandInServer(std::move(options)) {
    route("GET", kSharePath, [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, false); });
    route("GET", kLoginPath, [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, true); });
}

std::vector<TovixStandIn::Visit> TovixStandIn::visits() const {
    std::lock_guard lock(mutex_);
    return visits_;
}

void TovixStandIn::clearVisits() {
    std::lock_guard lock(mutex_);
    visits_.clear();
}

std::string TovixStandIn::loginCodeAddress(const std::string& code) const {
    return url(std::string(kLoginPath) + "?code=" + code + "&");
}

std::optional<std::vector<std::string>> TovixStandIn::fieldsOf(const std::string& base64) {
    auto bytes = platform::Base64::decode(base64);
    if (!bytes) return std::nullopt;
    std::string key = platform::Settings::shared().string("space.share_password").substr(0, 16);
    key.resize(16, '\0');
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::AES;
    options.mode = platform::CipherMode::ECB;
    auto plain = platform::Cipher::decrypt(options, platform::bytesOf(key), *bytes);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find("$$", start);
        if (at == std::string::npos) break;
        fields.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    fields.push_back(text.substr(start));
    if (fields.size() != 6) return std::nullopt;
    return fields;
}

void TovixStandIn::handle(const httplib::Request& request, httplib::Response& response, bool login) {
    // The raw query: a Base64 "+" must not turn into a space.
    std::string target = request.target;
    auto mark = target.find('?');
    std::string query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
    auto raw = rawParameter(query, "authinfo");
    std::optional<std::string> token = raw ? unescaped(*raw) : std::nullopt;
    if (token && login) token = unescaped(*token);
    auto fields = token ? fieldsOf(*token) : std::nullopt;
    if (!fields) {
        response.status = 400;
        response.set_content("authinfo is missing or is not a token", "text/plain; charset=utf-8");
        return;
    }
    Visit visit{login ? kLoginPath : kSharePath, "", *fields};
    if (login) {
        auto code = rawParameter(query, "code");
        visit.code = code ? unescaped(*code).value_or("") : "";
    }
    {
        std::lock_guard lock(mutex_);
        visits_.push_back(visit);
    }
    std::string body = "<html><head><title>家庭相册</title></head><body>";
    for (std::size_t i = 0; i < fields->size(); ++i)
        body += "<p id=\"field" + std::to_string(i + 1) + "\">" + htmlEscaped((*fields)[i]) + "</p>";
    body += "</body></html>";
    response.set_content(body, "text/html; charset=utf-8");
}

}  // namespace sandbox
