#include "sandbox/space/ContactsAuthStandIn.h"

#include <cctype>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/aas/LoginServerStandIn.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"
#include "sandbox/space/HexDigit.h"

using platform::Value;

namespace sandbox {
namespace {

// The contacts service takes the cloud login server's tokens in its token
// login. The state is made at the first login, not at load: making it issues
// its chain from the kit's authority, whose folder main reads from the
// command line first.
const bool contactsTakeCloudTokens = [] {
    ContactsSyncStandIn::setDefaultTokenOwner(
        [](const std::string& token) { return LoginServerState::shared()->accountOfToken(token); });
    return true;
}();

const StandInRegistration registeredContactsAuthStandIn{"contacts-auth", "sandbox.space_auth_port", {
    {"space.contacts_auth_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<ContactsAuthStandIn>(options);
}};

std::optional<std::string> percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexDigitValue(text[i + 1]), lo = hexDigitValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isLowerHex32(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

}  // namespace

ContactsAuthStandIn::ContactsAuthStandIn() : ContactsAuthStandIn(Options{}) {}

ContactsAuthStandIn::ContactsAuthStandIn(Options options)
    : StandInServer(std::move(options)) {
    route("*", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
}

void ContactsAuthStandIn::scriptAnswers(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    answers_.assign(answers.begin(), answers.end());
}

void ContactsAuthStandIn::setLateDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    lateDelay_ = delay;
}

void ContactsAuthStandIn::setCredential(std::optional<std::string> credential) {
    std::lock_guard lock(mutex_);
    credential_ = std::move(credential);
}

void ContactsAuthStandIn::setAccount(std::optional<std::string> account) {
    std::lock_guard lock(mutex_);
    account_ = std::move(account);
}

std::optional<std::string> ContactsAuthStandIn::accountOf(const std::string& credential) const {
    if (credential.empty()) return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (!credential_) return LoginServerState::shared()->accountOfToken(credential);
        if (credential != *credential_) return std::nullopt;
        if (account_) return *account_;
    }
    auto signedOn = LoginServerState::shared()->signedOnAccount();
    return signedOn && !signedOn->empty() ? *signedOn : std::string(kOwnSubscriber);
}

std::vector<std::vector<std::pair<std::string, std::string>>> ContactsAuthStandIn::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

void ContactsAuthStandIn::clearLogins() {
    std::lock_guard lock(mutex_);
    logins_.clear();
}

std::optional<std::vector<std::pair<std::string, std::string>>> ContactsAuthStandIn::parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start <= body.size()) {
        auto end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string piece = body.substr(start, end - start);
        auto eq = piece.find('=');
        if (eq == std::string::npos) return std::nullopt;
        auto name = percentDecoded(piece.substr(0, eq));
        auto value = percentDecoded(piece.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(*name, *value);
        start = end + 1;
    }
    return pairs;
}

void ContactsAuthStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](const std::string& why) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
    };
    if (request.method != "POST") return refuse("only POST is taken");
    auto type = request.get_header_value("Content-Type");
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) return refuse("the body must be a url-encoded form");
    auto form = parseForm(request.body);
    if (!form) return refuse("the form is malformed");
    {
        std::lock_guard lock(mutex_);
        logins_.push_back(*form);
    }
    static const std::vector<std::string> kFields = {"appid", "channel", "gateway", "credential", "type", "once"};
    std::vector<std::string> names;
    for (const auto& p : *form) names.push_back(p.first);
    if (names != kFields) return refuse("the fields must be appid, channel, gateway, credential, type, once");
    auto field = [&](std::size_t i) { return (*form)[i].second; };
    auto& settings = platform::Settings::shared();
    if (!isLowerHex32(field(0)) || field(0) != settings.string("space.contacts_appid")) return refuse("unknown appid");
    if (field(1) != settings.string("space.contacts_channel")) return refuse("unknown channel");
    if (field(2) != "1" || field(4) != "qztoken" || field(5) != "1") return refuse("gateway, type or once is wrong");

    Answer answer = Answer::Session;
    std::chrono::milliseconds late;
    {
        std::lock_guard lock(mutex_);
        if (!answers_.empty()) answer = answers_.front(), answers_.pop_front();
        late = lateDelay_;
    }
    // The credential says whose contacts these are: a token issued to one
    // account never signs in another.
    const auto account = accountOf(field(3));
    if (!account) {
        response.set_content(Value{{"code", "401"}, {"message", "credential is not valid"}}.dump(), "application/json");
        return;
    }
    const auto users = ContactsSyncStandIn::sampleUsers();
    const auto user = users.find(*account);
    if (user == users.end()) {
        response.set_content(Value{{"code", "404"}, {"message", "the account has no contacts user"}}.dump(),
                             "application/json");
        return;
    }
    const std::string session = user->second.session;
    switch (answer) {
        case Answer::Session:
            response.set_content(Value{{"code", "0"}, {"data", {{"st", session}}}}.dump(), "application/json");
            return;
        case Answer::NullSession:
            response.set_content(Value{{"code", "0"}, {"data", {{"st", nullptr}}}}.dump(), "application/json");
            return;
        case Answer::NoSession:
            response.set_content(Value{{"code", "0"}, {"data", Value::object()}}.dump(), "application/json");
            return;
        case Answer::NotJson: response.set_content("<html>busy</html>", "text/html"); return;
        case Answer::Late:
            if (!pause(late)) return;
            response.set_content(Value{{"code", "0"}, {"data", {{"st", session}}}}.dump(), "application/json");
            return;
    }
}

}  // namespace sandbox
