#pragma once
// The contacts-cloud login: the cloud token exchanged for a contacts session
// by one form POST to the auth service's "/registerAndLogin.json" (HTTPS,
// certificate and host checked), 2 seconds per try, a timed-out try sent
// again twice. The answer comes on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpTask;
}

class ContactsCloudLogin {
public:
    struct Result {
        // The contacts session: the reply's "data"."st" text.
        std::optional<std::string> session;
        // The request itself failed (no connection, every try timed out); the reason.
        std::optional<std::string> failure;
    };
    using Completion = std::function<void(const Result&)>;

    // The form body, its fields in the service's order.
    static std::string formBody(const std::string& credential);
    // Nothing is sent for an empty credential (a sign-on without a token) or
    // an auth service that is not HTTPS: the answer is then a failure at once.
    static std::shared_ptr<platform::HttpTask> loginWithCredential(const std::string& credential, Completion done);
    // The session of a reply body, when it has one.
    static std::optional<std::string> sessionOfReply(const std::string& body);
};
