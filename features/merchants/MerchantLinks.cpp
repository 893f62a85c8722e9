/*
 * Builds mall links that carry the user's enciphered phone number, and decides by host whether a
 * link may open in the web container. Key, mall address and host list are read from the settings
 * at each call, so a changed setting counts from the next one.
 */
#include "features/merchants/MerchantLinks.h"

#include <spdlog/spdlog.h>

#include "app/UserContext.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using platform::Settings;

namespace {

// Letters, digits and the unreserved marks stay; everything else is escaped.
constexpr const char* kTerminalIdAllowed = "-._~";

// Cuts the host out of what follows position from: "shop:8443/x" gives "shop". An empty result
// makes the caller refuse the link.
std::string hostOf(const std::string& url, std::size_t from) {
    std::string authority = url.substr(from, url.find_first_of("/?#", from) - from);
    if (authority.find('@') != std::string::npos) return {};  // no user part: it hides the real host
    // A bracketed IPv6 host holds colons itself, so it is cut at the bracket, which stays in the
    // result. Without a closing one, npos + 1 wraps to 0 and the host is empty.
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

std::optional<std::string> MerchantLinks::terminalId(const std::string& phoneNumber) {
    const std::string key = Settings::shared().string("merchants.mall_link_key");
    // Three-key 3DES takes 24 bytes, so a shorter setting counts as no key.
    if (phoneNumber.empty() || key.size() < 24) return std::nullopt;
    auto cipher = UserContext::getInstance()->TripleDESEncryptOrDecryptEncryptOrDecryptKey(phoneNumber, 0, key);
    if (!cipher || cipher->empty()) return std::nullopt;
    // Base64 can contain "+", "/" and "=", which would be misread in a query; they become %2B, %2F
    // and %3D.
    return platform::PercentEscaping::escape(*cipher, kTerminalIdAllowed);
}

std::string MerchantLinks::mallPage(int page) {
    std::string base = Settings::shared().string("merchants.mall_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/jump/" + std::to_string(page) + ".do";
}

std::string MerchantLinks::appendTerminalId(const std::string& url, const std::string& id) {
    return url + (url.find('?') == std::string::npos ? "?terminalId=" : "&terminalId=") + id;
}

std::optional<std::string> MerchantLinks::mallPageWithTerminalId(int page) {
    auto id = terminalId(UserContext::getInstance()->userTelNumber());
    if (!id) return std::nullopt;
    return appendTerminalId(mallPage(page), *id);
}

bool MerchantLinks::mayOpenInWebContainer(const std::string& url) {
    static const std::string scheme = "https://";
    bool allowed = false;
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) {
        const std::string host = hostOf(url, scheme.size());
        const platform::Value hosts = Settings::shared().value("app.push_web_hosts");
        // The host must equal an entry exactly, so subdomains need their own. A setting that is no
        // array refuses every link.
        if (!host.empty() && hosts.is_array())
            for (const auto& h : hosts)
                if (h.is_string() && h.get<std::string>() == host) allowed = true;
    }
    if (!allowed) platform::Log::system().warn("merchants: not opening {} in the web container", url);
    return allowed;
}
