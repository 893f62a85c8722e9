#pragma once
// The contacts-cloud auth service on loopback (HTTPS): "POST
// /registerAndLogin.json" with an application/x-www-form-urlencoded UTF-8
// body of exactly appid, channel, gateway "1", credential, type "qztoken"
// and once "1", in that order, the appid and channel of the settings and a
// credential the cloud login server issued. A good login is answered
// {"code": "0", "data": {"st": <session>}} with the session of the account
// the credential was issued to (its contacts user in fixtures/subscribers.json), which the
// contacts-sync stand-in knows; a credential never issued, ended or expired
// is answered {"code": "401"} and an account without a contacts user there
// {"code": "404"}, neither with a session. A test may have the next logins answered with "st" null,
// without "st", with a body that is not JSON, or later than a delay.
// Refusals are HTTP 400 with the reason.
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

class ContactsAuthStandIn : public StandInServer {
public:
    ~ContactsAuthStandIn() override { stop(); }
    static constexpr const char* kPath = "/registerAndLogin.json";
    // The session of the sandbox's own subscriber (13800000000).
    static constexpr const char* kSession = "S7x2kQ9mPdemo0001";
    static constexpr const char* kOwnSubscriber = "13800000000";

    enum class Answer { Session, NullSession, NoSession, NotJson, Late };

    ContactsAuthStandIn();
    explicit ContactsAuthStandIn(Options options);

    // How the next logins are answered, one each; then Session again.
    void scriptAnswers(std::vector<Answer> answers);
    // How long a Late answer waits before it comes.
    void setLateDelay(std::chrono::milliseconds delay);
    // The one credential a login must carry, in place of the login server's
    // tokens (nothing: those again).
    void setCredential(std::optional<std::string> credential);
    // The account the set credential belongs to; by default whoever signed on at
    // the login server last, the sandbox's own subscriber before any sign-on.
    void setAccount(std::optional<std::string> account);
    // The account a login with that credential signs in; nothing when it is refused.
    std::optional<std::string> accountOf(const std::string& credential) const;

    // The form fields of the logins taken, in order, as name and value.
    std::vector<std::vector<std::pair<std::string, std::string>>> logins() const;
    void clearLogins();

    // The pairs of a form body, decoded; nothing for a malformed body.
    static std::optional<std::vector<std::pair<std::string, std::string>>> parseForm(const std::string& body);

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::chrono::milliseconds lateDelay_{3000};
    std::optional<std::string> credential_;
    std::optional<std::string> account_;
    std::vector<std::vector<std::pair<std::string, std::string>>> logins_;
};

}  // namespace sandbox
