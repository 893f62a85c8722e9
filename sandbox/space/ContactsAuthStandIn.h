#pragma once
// The contacts-cloud auth service on loopback (HTTPS): "POST
// /registerAndLogin.json" with an application/x-www-form-urlencoded UTF-8
// body of exactly appid, channel, gateway "1", credential, type "qztoken"
// and once "1", in that order, the appid and channel of the settings and a
// credential the cloud login server issued. A good login is answered
// {"code": "0", "data": {"st": <session>}} with the session of the account
// the credential belongs to (fixtures/contacts/users.json), which the
// contacts-sync stand-in knows; an account without a contacts user there is
// answered {"code": "404"}. A test may have the next logins answered with "st" null,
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
    // The credential a login must carry (the login server's issued token by default).
    void setCredential(std::string credential);
    // The account the credential belongs to. By default whoever signed on at the
    // login server last (one token is issued to all), the sandbox's own
    // subscriber before any sign-on, as the cloud stand-in serves; a test may name one.
    void setAccount(std::optional<std::string> account);
    // The account a good login now signs in.
    std::string account() const;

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
    std::string credential_;
    std::optional<std::string> account_;
    std::vector<std::vector<std::pair<std::string, std::string>>> logins_;
};

}  // namespace sandbox
