#pragma once
// The set-top-box web service on loopback (HTTPS). "GET
// /yuntvwap/yuntv/outlg.jsp?authinfo=<token>" is the album's share page (the
// token in plain Base64); "GET /yuntvwap/yuntv/tvlogin.jsp?code=<code>&authinfo=<token>"
// is the address a box's login code carries, the token percent-encoded
// twice. Each token is deciphered with the share password (AES-128-ECB,
// PKCS#7) and split into its six "$$" fields, which the page echoes; a token
// that does not decipher into six fields is refused with HTTP 400.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

class TovixStandIn : public StandInServer {
public:
    ~TovixStandIn() override { stop(); }
    static constexpr const char* kSharePath = "/yuntvwap/yuntv/outlg.jsp";
    static constexpr const char* kLoginPath = "/yuntvwap/yuntv/tvlogin.jsp";

    struct Visit {
        std::string path;
        std::string code;                 // the login page's box code
        std::vector<std::string> fields;  // the token's six fields
    };

    TovixStandIn();
    explicit TovixStandIn(Options options);

    std::vector<Visit> visits() const;
    void clearVisits();
    // The address a box shows in its login code.
    std::string loginCodeAddress(const std::string& code) const;

    // The six fields of a token's Base64 text; nothing when it is no token.
    static std::optional<std::vector<std::string>> fieldsOf(const std::string& base64);

private:
    void handle(const httplib::Request& request, httplib::Response& response, bool login);

    mutable std::mutex mutex_;
    std::vector<Visit> visits_;
};

}  // namespace sandbox
