#pragma once
// The contacts-cloud auth service on loopback (HTTPS): "POST
// /registerAndLogin.json" with an application/x-www-form-urlencoded UTF-8
// body of exactly appid, channel, gateway "1", credential, type "qztoken"
// and once "1", in that order, the appid and channel of the settings and a
// credential the cloud login server issued. A good login is answered
// {"code": "0", "data": {"st": <session>}} with a session the contacts-sync
// stand-in knows; a test may have the next logins answered with "st" null,
// without "st", with a body that is not JSON, or later than a delay.
// Refusals are HTTP 400 with the reason.
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

class ContactsAuthStandIn : public StandInServer {
public:
    static constexpr const char* kPath = "/registerAndLogin.json";
    static constexpr const char* kSession = "S7x2kQ9mPdemo0001";

    enum class Answer { Session, NullSession, NoSession, NotJson, Late };

    ContactsAuthStandIn();
    explicit ContactsAuthStandIn(Options options);

    // How the next logins are answered, one each; then Session again.
    void scriptAnswers(std::vector<Answer> answers);
    // How long a Late answer waits before it comes.
    void setLateDelay(std::chrono::milliseconds delay);
    // The credential a login must carry (the login server's issued token by default).
    void setCredential(std::string credential);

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
    std::vector<std::vector<std::pair<std::string, std::string>>> logins_;
};

}  // namespace sandbox
