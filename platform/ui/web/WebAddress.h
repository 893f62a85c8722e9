#pragma once
// A web address split into its parts (RFC 3986), and the resolution of a
// reference ("../a.html", "#top", "tel:10086") against a base address, as a
// page's links and scripts need it.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class WebAddress {
public:
    // Nothing for a text without a scheme (a relative reference).
    static std::optional<WebAddress> parse(std::string_view text);
    // The reference resolved against this address.
    WebAddress resolve(std::string_view reference) const;
    // A reference resolved against a base text; nothing when neither gives an absolute address.
    static std::optional<WebAddress> resolve(std::string_view base, std::string_view reference);

    const std::string& scheme() const { return scheme_; }  // lower case, without ":"
    bool hasAuthority() const { return hasAuthority_; }
    const std::string& host() const { return host_; }
    const std::string& port() const { return port_; }
    const std::string& path() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    std::string hostAndPort() const { return port_.empty() ? host_ : host_ + ":" + port_; }

    std::string absoluteString() const;
    std::string withoutFragment() const;
    // http, https, file, about and data addresses load in a page; others go to the application.
    bool isLoadable() const;

    // Percent-escapes every byte outside the unreserved characters and `keep`.
    static std::string percentEscape(std::string_view text, std::string_view keep = "");
    static std::string percentUnescape(std::string_view text);

private:
    std::string scheme_, userInfo_, host_, port_, path_;
    bool hasAuthority_ = false;
    std::optional<std::string> query_, fragment_;
};

}  // namespace platform
