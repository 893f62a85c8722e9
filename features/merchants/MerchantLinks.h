#pragma once
// The links the merchant screens build and follow: the terminal id that names
// the user to the points mall, the mall's pages, and the check that a
// server's link may open in the web container, which shares the session with
// the page it loads.
#include <optional>
#include <string>

class MerchantLinks {
public:
    // Mall page numbers.
    static constexpr int kOrdersPage = 1;
    static constexpr int kGoodsPage = 3;
    static constexpr int kBillsPage = 5;
    static constexpr int kAwardsPage = 6;
    // What the terminal id escapes besides the characters outside a URL.
    static constexpr const char* kTerminalIdReserved = "!*'();:@&=+$,/?%#[]";

    // The phone number under the mall-link key (3DES, Base64), percent-escaped
    // over UTF-8 with every reserved character escaped; nothing when the
    // number cannot be enciphered. Never logged.
    static std::optional<std::string> terminalId(const std::string& phoneNumber);
    // The mall address + "/jump/" + page + ".do".
    static std::string mallPage(int page);
    // A mall page with the signed-in user's terminal id in its query; nothing
    // without a number or a usable key.
    static std::optional<std::string> mallPageWithTerminalId(int page);
    // "?terminalId=" or, after an existing query, "&terminalId=" + the id.
    static std::string appendTerminalId(const std::string& url, const std::string& terminalId);

    // True for an HTTPS address on one of the hosts the web container may
    // open ("app.push_web_hosts"); anything else is refused with a log line.
    static bool mayOpenInWebContainer(const std::string& url);
};
