/*
 * Trades a cloud token for a contacts session with a single form POST. loginWithCredential checks
 * its input, builds the request around formBody and passes the reply text to sessionOfReply; the
 * outcome reaches the caller through the completion as a Result. Addresses, identifiers and the
 * time-out come from the settings at each call, so a changed setting applies to the next login.
 */
#include "space/ContactsCloudLogin.h"

#include "FXCore/X/Additions/NSStringAdditions.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

using namespace platform;

namespace {
constexpr const char* kPath = "/registerAndLogin.json";
}

// Joins the pairs in array order as name=value with '&' between them. The values are URL-encoded,
// so a '&' or '=' inside the credential cannot split a field; the names are plain literals and go
// in as they are.
std::string ContactsCloudLogin::formBody(const std::string& credential) {
    auto& settings = Settings::shared();
    const std::pair<const char*, std::string> fields[] = {
        {"appid", settings.string("space.contacts_appid")},
        {"channel", settings.string("space.contacts_channel")},
        {"gateway", "1"},
        {"credential", credential},
        {"type", "qztoken"},
        {"once", "1"},
    };
    std::string body;
    for (const auto& f : fields) {
        if (!body.empty()) body += '&';
        body += std::string(f.first) + "=" + NSStringAdditions::urlEncoded(f.second);
    }
    return body;
}

// The parse is told not to throw, so malformed text fails the object check like any other wrong
// shape. {"data":{"st":"abc"}} gives "abc"; a numeric "st" gives nothing.
std::optional<std::string> ContactsCloudLogin::sessionOfReply(const std::string& body) {
    auto reply = Value::parse(body, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    auto st = data->find("st");
    if (st == data->end() || !st->is_string()) return std::nullopt;
    return st->get<std::string>();
}

std::shared_ptr<HttpTask> ContactsCloudLogin::loginWithCredential(const std::string& credential, Completion done) {
    // Trailing slashes are dropped because kPath brings its own.
    std::string base = Settings::shared().string("space.contacts_auth_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::optional<std::string> refusal;
    if (credential.empty()) refusal = "no cloud token to log in with";
    else if (base.rfind("https://", 0) != 0) refusal = "the contacts auth service is not HTTPS";
    if (refusal) {
        // The refusal is queued and not called directly, so done does not run before this function
        // has returned its null task.
        Dispatch::main().async([done, refusal] { done(Result{std::nullopt, refusal}); });
        return nullptr;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = base + kPath;
    request.headers.set("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
    auto body = formBody(credential);
    request.body.assign(body.begin(), body.end());
    request.idleTimeout = std::chrono::milliseconds(Settings::shared().integer("space.contacts_auth_timeout_ms"));
    request.retries = 2;
    // A redirect is not followed, so the credential is not carried on to another address.
    request.followRedirects = false;
    request.useCookies = false;
    request.onCompletion = [done](const HttpResponse& response) {
        // A reply without a session is not reported as a failure: both members are then empty, and
        // a caller has to allow for that.
        done(Result{sessionOfReply(response.text()), std::nullopt});
    };
    request.onFailure = [done](const Error& error) { done(Result{std::nullopt, error.message}); };
    return HttpClient::shared().start(std::move(request));
}
