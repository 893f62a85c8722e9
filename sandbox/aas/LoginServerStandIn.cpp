#include "sandbox/aas/LoginServerStandIn.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProvisionSDK/Reply/ProvisionReplySchema.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/RsaKey.h"
#include "platform/crypto/Seal.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/Markup.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"
#include "sandbox/cloud/CloudHeaders.h"
#include "sandbox/cloud/CloudStandIn.h"
#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

// Element orders of the request bodies; "?" marks an element that may be left out.
struct BodyRule {
    const char* path;
    const char* root;
    std::vector<const char*> children;
    bool route;
    bool mobileBasic;
};

const std::vector<BodyRule>& rules() {
    static const std::vector<BodyRule> all = {
        {"/tarnis/thirdlogin.do", "root",
         {"msisdn", "random", "secinfo", "version", "clienttype", "pintype", "dycpwd", "cpid", "verfycode", "requestip",
          "mac", "extInfo", "UID", "loginMode", "?srvInfoVer"},
         true, false},
        {"/tarnis/authTokenRefresh.do", "root", {"token", "userid", "account"}, true, false},
        {"/tarnis/getDyncPasswd.do", "root", {"account", "random", "mode", "reqType"}, true, false},
        {"/tarnis/login.do", "root",
         {"user", "random", "secinfo", "version", "clienttype", "pintype", "usertype", "requestip", "mac", "devtype",
          "os", "?vcStr", "deviceID", "language", "dycpwd", "userpass_sha256"},
         false, false},
        {"/tarnis/logout.do", "root", {"msisdn", "userid", "token"}, true, false},
        {"/tarnis/pcmodifyPWD.do", "root", {"user", "oldPwd", "newPwd"}, true, false},
        {"/tarnis/verfycode.do", "root", {"account"}, true, false},
        {"/tarnis/verfycodeauth.do", "root", {"account", "vcStr"}, false, false},
        {"/tarnis/verifyDyncPasswd.do", "root", {"account", "secinfo", "reqType", "pwd"}, false, false},
        {"/tarnis/createUser.do", "root", {"msisdn", "dycpwd", "passPwd", "clienttype"}, true, true},
        {"/tarnis/modifyPWD.do", "root", {"msisdn", "dycpwd", "passPwd"}, true, true},
        {"/tarnis/getnumattribution.do", "root", {"msisdn"}, true, true},
        {"/solvaneApp/devapp/IMSGSetting", "setNotificationParam",
         {"userID", "clienttype", "deviceToken", "notifySwitch", "timeForNotify", "timeRangeForNotify", "softwareType",
          "pushURI", "appID", "?serviceType", "?account"},
         false, true},
        {"/solvaneApp/devapp/ICommon", "getCommConfig", {"version"}, false, true},
    };
    return all;
}

const BodyRule* ruleOf(const std::string& path) {
    for (const auto& rule : rules())
        if (path == rule.path) return &rule;
    return nullptr;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(PELIX_SANDBOX_AAS_FIXTURES) / name, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return StandInRegistry::shared().expandAddresses(s.str());
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

namespace field = provisionreply;

// The login server's reply root around its fields.
std::string rootReply(const std::string& inner) { return cloudxml::wrap(field::frame::root, inner); }

std::string plainReply(const std::string& code, const std::string& desc) {
    return rootReply(cloudxml::el(field::frame::returnCode, code) + cloudxml::el(field::frame::desc, desc));
}

void refuse(httplib::Response& response, const std::string& code, const std::string& desc) {
    if (std::getenv("PELIX_AAS_DEBUG")) fprintf(stderr, "aas refuses %s: %s\n", code.c_str(), desc.c_str());
    response.set_content(plainReply(code, desc), "text/xml;charset=UTF-8");
}

// The children of a well-formed document's root: (root name, [(name, text)]).
struct Document {
    std::string root;
    std::vector<std::pair<std::string, std::string>> children;
    std::string text(const std::string& name) const {
        for (const auto& [n, t] : children)
            if (n == name) return t;
        return {};
    }
};

std::optional<Document> parse(const std::string& body) {
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return std::nullopt;
    Document out;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
        out.root = reinterpret_cast<const char*>(root->name);
        for (xmlNodePtr child = root->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE) continue;
            xmlChar* content = xmlNodeGetContent(child);
            out.children.emplace_back(reinterpret_cast<const char*>(child->name),
                                      content ? reinterpret_cast<const char*>(content) : "");
            xmlFree(content);
        }
    }
    xmlFreeDoc(doc);
    return out;
}

platform::Bytes aesKey(const std::string& text) {
    platform::Bytes key(16, 0);
    for (std::size_t i = 0; i < 16 && i < text.size(); ++i) key[i] = static_cast<std::uint8_t>(text[i]);
    return key;
}

platform::CipherOptions aes() {
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::AES;
    return options;
}

std::string md5(const std::string& text) {
    return platform::Hex::encode(platform::Digest::md5(platform::bytesOf(text)), platform::Hex::Case::Upper);
}

int identifierType(const std::string& id) {
    if (id.find('@') != std::string::npos) return 11;
    if (id.size() == 11 && id.find_first_not_of("0123456789") == std::string::npos) return 10;
    return 5;
}

bool mobileBasicMatches(const httplib::Request& request, const std::string& account, const std::string& token) {
    return request.get_header_value("Authorization") ==
           "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + account + ":" + token));
}

// The token of a mobile basic header that names the account; "" otherwise.
std::string mobileBasicToken(const httplib::Request& request, const std::string& account) {
    const std::string header = request.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) return {};
    auto decoded = platform::Base64::decode(header.substr(6));
    if (!decoded) return {};
    const std::string text(decoded->begin(), decoded->end());
    const std::string prefix = "mobile:" + account + ":";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
}

}  // namespace

std::shared_ptr<LoginServerState> LoginServerState::shared() {
    static auto state = [] {
        auto made = std::make_shared<LoginServerState>();
        // The message-port stand-in hands every subscriber this access token,
        // and a few their own (sso_tokens.json: account -> token).
        made->setDefaultSsoToken(fixture("sso_token.txt").substr(0, fixture("sso_token.txt").find_first_of("\r\n")));
        const auto own = platform::Value::parse(fixture("sso_tokens.json"), nullptr, false);
        if (own.is_object())
            for (const auto& [account, token] : own.items())
                if (token.is_string()) made->setSsoToken(account, token.get<std::string>());
        // The service bases stay unset: the sign-on names the cloud stand-ins where they run.
        return made;
    }();
    return state;
}

namespace {
// Every cloud-interface stand-in of the process also takes the two routes.
const bool mounted = [] {
    CloudStandIn::addMount([](CloudStandIn& cloud) {
        CloudStandIn* server = &cloud;
        cloud.followSignOn([state = LoginServerState::shared()] { return state->signedOnAccount(); });
        cloud.checkTokensWith([state = LoginServerState::shared()](const std::string& token) {
            return state->accountOfToken(token);
        });
        mountLoginDevAppRoutes(cloud, LoginServerState::shared(), [server](const httplib::Request& request) {
            auto user = server->userOf(request);
            return std::make_pair(user.account, user.token);
        });
    });
    return true;
}();

const StandInRegistration registrationHttps{"aas", "sandbox.aas_port", {
    {"cloud.login_https_url", "{origin}/"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<LoginServerStandIn>(LoginServerState::shared(), options);
}};

const StandInRegistration registrationHttp{"aas-http", "sandbox.aas_http_port", {
    {"cloud.login_http_url", "{origin}/"}
}, [](int port) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    options.port = port;
    return std::make_unique<LoginServerStandIn>(LoginServerState::shared(), options);
}};

}  // namespace

namespace {

constexpr int kKeyBits = 2048;

platform::RsaKey keptKey(const std::filesystem::path& file) {
    if (auto text = platform::Files::readText(file)) {
        auto kept = platform::RsaKey::privateKeyFromPem(*text);
        if (kept && kept.value().isPrivate() && kept.value().bits() == kKeyBits) return kept.value();
    }
    platform::RsaKey made = platform::RsaKey::generate(kKeyBits).value();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Owner-only, written whole or not at all; a failed write makes a key again next start.
    platform::Files::writeAtomically(file, made.privateKeyPem(platform::RsaPrivateKeyFormat::PKCS8).value());
    return made;
}

}  // namespace

std::filesystem::path LoginServerState::keyFile() {
    const std::string dir = platform::Settings::shared().string("sandbox.login_key_dir");
    return (dir.empty() ? platform::Files::sandboxRootPath() : std::filesystem::path(dir)) / "sandbox-login.key";
}

LoginServerState::LoginServerState() : key_(keptKey(keyFile())) { issue(); }

void LoginServerState::issue() {
    const auto& kit = SandboxCertificates::shared().authority();
    std::optional<CertificateAuthority> stranger;
    if (untrusted_) stranger.emplace("Untrusted login authority");
    const auto& authority = stranger ? *stranger : kit;
    auto leaf = authority.issueServerCertificate({"localhost"}, {"127.0.0.1"}, key_.native());
    ++generation_;
    chain_.notBefore = "2026122700000" + std::to_string(generation_);
    chain_.pem = leaf.certificatePem() + authority.certificate().certificatePem();
    chain_.keyPem = leaf.privateKeyPem();
}

void LoginServerState::rotateChain() {
    std::lock_guard lock(mutex_);
    issue();
}

void LoginServerState::serveUntrustedChain(bool untrusted) {
    std::lock_guard lock(mutex_);
    untrusted_ = untrusted;
    issue();
}

std::string LoginServerState::notBefore() const {
    std::lock_guard lock(mutex_);
    return chain_.notBefore;
}

std::string LoginServerState::chainPem() const {
    std::lock_guard lock(mutex_);
    return chain_.pem;
}

std::string LoginServerState::tokenOf(const std::string& account) {
    std::lock_guard lock(mutex_);
    return tokenOfLocked(account);
}

namespace {

constexpr const char* kTokenSealContext = "sandbox-login-token";

std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The name a token is kept under, and the key its account is sealed with: neither gives the other.
std::string tokenId(const std::string& token) {
    return platform::Digest::hex(platform::DigestAlgorithm::SHA256, "id:" + token);
}
platform::Bytes tokenKey(const std::string& token) {
    return platform::Digest::sha256(platform::bytesOf("key:" + token));
}

}  // namespace

std::filesystem::path LoginServerState::tokensFile() { return platform::Files::sandboxRoot() / "sandbox-login-tokens.json"; }

void LoginServerState::loadTokensLocked() const {
    if (tokensLoaded_) return;
    tokensLoaded_ = true;
    const auto text = platform::Files::readText(tokensFile());
    const platform::Value all = text ? platform::Value::parse(*text, nullptr, false) : platform::Value();
    if (!all.is_object()) return;
    for (const auto& [id, kept] : all.items()) {
        if (!kept.is_object() || !kept.value("account", platform::Value()).is_string()) continue;
        // The account stays sealed until the token is presented.
        tokens_.emplace(id, Token{kept["account"].get<std::string>(), kept.value("expires", std::int64_t{0}), std::nullopt});
    }
}

void LoginServerState::saveTokensLocked() const {
    platform::Value all = platform::Value::object();
    const auto now = millisecondsNow();
    for (const auto& [id, kept] : tokens_) {
        if (kept.expires <= now) continue;
        std::string account = kept.account;
        if (kept.text) {
            auto sealed = platform::Seal::seal(tokenKey(*kept.text), platform::bytesOf(kept.account), kTokenSealContext);
            if (!sealed) continue;
            account = platform::Base64::encode(*sealed);
        }
        all[id] = platform::Value{{"account", account}, {"expires", kept.expires}};
    }
    // A failed write (a full disk) leaves the file as it was; memory answers.
    platform::Files::writeAtomically(tokensFile(), all.dump());
}

LoginServerState::Token* LoginServerState::liveTokenLocked(const std::string& token) const {
    loadTokensLocked();
    auto it = tokens_.find(tokenId(token));
    if (it == tokens_.end() || it->second.expires <= millisecondsNow()) return nullptr;
    if (!it->second.text) {
        // Kept from an earlier run: the token opens its account.
        auto sealed = platform::Base64::decode(it->second.account);
        auto account = sealed ? platform::Seal::open(tokenKey(token), *sealed, kTokenSealContext) : std::nullopt;
        if (!account) return nullptr;
        it->second.account = platform::toString(*account);
        it->second.text = token;
    }
    return &it->second;
}

std::string LoginServerState::tokenOfLocked(const std::string& account) {
    loadTokensLocked();
    const auto now = millisecondsNow();
    bool dropped = false;
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        if (it->second.expires <= now) {
            it = tokens_.erase(it);
            dropped = true;
        } else if (it->second.text && it->second.account == account) {
            if (dropped) saveTokensLocked();
            return *it->second.text;
        } else {
            ++it;
        }
    }
    // Random, so that no account's token can be told from its number.
    std::string token = "sandbox-cloud-token-" + platform::Hex::encode(platform::Random::bytes(12), platform::Hex::Case::Lower);
    tokens_[tokenId(token)] = {account, now + tokenLifetime_.count(), token};
    saveTokensLocked();
    return token;
}

std::optional<std::string> LoginServerState::accountOfToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    const Token* live = liveTokenLocked(token);
    if (!live) return std::nullopt;
    return live->account;
}

void LoginServerState::endToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    loadTokensLocked();
    if (tokens_.erase(tokenId(token))) saveTokensLocked();
}

void LoginServerState::refreshToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    if (Token* live = liveTokenLocked(token)) {
        live->expires = millisecondsNow() + tokenLifetime_.count();
        saveTokensLocked();
    }
}

void LoginServerState::reloadTokens() {
    std::lock_guard lock(mutex_);
    tokens_.clear();
    tokensLoaded_ = false;
}

void LoginServerState::setTokenLifetime(std::chrono::milliseconds lifetime) {
    std::lock_guard lock(mutex_);
    tokenLifetime_ = lifetime;
}

std::optional<std::string> LoginServerState::signedOnAccount() const {
    std::lock_guard lock(mutex_);
    return signedOn_;
}

std::string LoginServerState::lastClientKey() const {
    std::lock_guard lock(mutex_);
    return lastClientKey_;
}

void LoginServerState::setSsoToken(const std::string& account, const std::string& token) {
    std::lock_guard lock(mutex_);
    ssoTokens_[account] = token;
}

void LoginServerState::setDefaultSsoToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    defaultSsoToken_ = token;
}

void LoginServerState::scriptThirdLoginCodes(std::vector<std::string> codes) {
    std::lock_guard lock(mutex_);
    scriptedCodes_ = std::move(codes);
}

void LoginServerState::scriptFailure(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    failures_[path].push_back(std::move(reply));
}

void LoginServerState::setServiceBases(std::string plain, std::string secure) {
    std::lock_guard lock(mutex_);
    servicePlain_ = std::move(plain);
    serviceSecure_ = std::move(secure);
}

const std::vector<std::string>& LoginServerState::paths() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const auto& rule : rules())
            if (std::string(rule.path).rfind("/tarnis/", 0) == 0) out.emplace_back(rule.path);
        for (const char* extra : {"/tarnis/getCert.do", "/login.xml", "/registerAndLogin.json", "/nav/GetPicCodeV4.aspx",
                                  "/oauthApp/OAuth2/getToken", "/oauthApp/OAuth2/refreshToken", "/oauth/authorize"})
            out.emplace_back(extra);
        return out;
    }();
    return all;
}

std::optional<std::string> LoginServerState::checkBody(const std::string& path, const std::string& body) const {
    auto rule = ruleOf(path);
    if (!rule) return std::nullopt;
    // Read as an XML reader reads: a declaration, blanks between the
    // elements and a CDATA section in place of text change nothing, although
    // the client writes none of them.
    auto doc = parse(body);
    if (!doc) return "the body is not well-formed XML";
    if (doc->root != rule->root) return "the root is not " + std::string(rule->root);
    // The sign-on and the prepare operations draw a short random (at most six
    // characters, possibly none); the password login a random of at most 32.
    const std::size_t longest = path == "/tarnis/login.do" ? 32 : 6;
    for (const auto& [name, text] : doc->children)
        if (name == "random" && text.size() > longest)
            return "random is longer than " + std::to_string(longest) + " characters";
    std::size_t at = 0;
    for (const auto& expected : rule->children) {
        std::string name = expected[0] == '?' ? expected + 1 : expected;
        if (at < doc->children.size() && doc->children[at].first == name) {
            ++at;
        } else if (expected[0] != '?') {
            return "element " + name + " is missing or out of order";
        }
    }
    if (at != doc->children.size()) return "element " + doc->children[at].first + " does not belong there";
    return std::nullopt;
}

void LoginServerState::handle(StandInServer& server, const httplib::Request& request, httplib::Response& response,
                              bool secure) {
    {
        std::unique_lock lock(mutex_);
        auto it = failures_.find(request.path);
        if (it != failures_.end() && !it->second.empty()) {
            Reply reply = it->second.front();
            it->second.erase(it->second.begin());
            lock.unlock();
            return server.applyReply(reply, request, response);
        }
    }
    const std::string& path = request.path;
    if (path == "/tarnis/getCert.do") {
        if (request.method != "GET") return refuse(response, kBadRequest, "GET only");
        std::lock_guard lock(mutex_);
        response.set_content(rootReply(cloudxml::el(field::frame::returnCode, "0") +
                                       cloudxml::el(field::cert::notBefore, chain_.notBefore) +
                                       cloudxml::el(field::cert::content, chain_.pem)),
                             "text/xml;charset=UTF-8");
        return;
    }
    if (path == "/tarnis/thirdlogin.do") return thirdLogin(server, request, response, secure);
    if (path == "/oauth/authorize") return authorize(request, response);
    if (path == "/oauthApp/OAuth2/getToken" || path == "/oauthApp/OAuth2/refreshToken") {
        bool token = path == "/oauthApp/OAuth2/getToken";
        httplib::Params form;
        httplib::detail::parse_query_text(request.body, form);
        auto field = [&](const char* key) {
            auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        };
        std::string client = token ? field("client_id") + ":" + field("client_key")
                                   : std::string();
        bool basic = request.get_header_value("Authorization").rfind("Basic ", 0) == 0;
        bool good = basic && request.get_header_value("Content-Type").find("application/x-www-form-urlencoded") == 0;
        if (token)
            good = good && field("grant_type") == "authorization_code" &&
                   field("code") == authorizationCode() &&
                   request.get_header_value("Authorization") ==
                       "Basic " + platform::Base64::encode(platform::bytesOf(client)) &&
                   request.body.find("grant_type=") == 0;
        else
            good = good && field("grant_type") == "refresh_token" &&
                   !field("refresh_token").empty();
        if (!good) {
            if (std::getenv("PELIX_AAS_DEBUG"))
                fprintf(stderr, "aas refuses the token form: %s | %s | %s\n", request.body.c_str(),
                        request.get_header_value("Content-Type").c_str(), request.get_header_value("Authorization").c_str());
            response.status = 400;
            response.set_content(R"({"error":"invalid_grant"})", "application/json");
            return;
        }
        response.set_content(fixture(token ? "getToken.json" : "refreshToken.json"), "application/json");
        return;
    }
    if (path == "/tarnis/verfycode.do" || path == "/login.xml" || path == "/registerAndLogin.json" ||
        path == "/nav/GetPicCodeV4.aspx" || ruleOf(path)) {
        auto rule = ruleOf(path);
        if (rule) {
            if (request.method != "POST") return refuse(response, kBadRequest, "POST only");
            if (auto why = cloudheaders::commonHeaderRefusal(request)) return refuse(response, kBadRequest, *why);
            if (auto why = checkBody(path, request.body)) return refuse(response, kBadRequest, *why);
            if (rule->route && request.get_header_value("x-ExpRoute-Code").rfind("routeCode=", 0) != 0)
                return refuse(response, kBadRequest, "x-ExpRoute-Code is missing");
            if (rule->mobileBasic) {
                auto doc = parse(request.body);
                auto account = doc ? doc->text("msisdn") : std::string();
                if (!tokenBelongsTo(account, mobileBasicToken(request, account)))
                    return refuse(response, kBadCredential, "Authorization does not carry the account's token");
            }
        }
        if (path == "/tarnis/verfycode.do") {
            response.set_content(fixture("verifycode.png"), "image/png");
            return;
        }
        if (path == "/tarnis/login.do") {
            auto doc = parse(request.body);
            auto key = doc ? doc->text("userpass_sha256") : std::string();
            const std::string user = doc ? doc->text("user") : std::string();
            if (user.empty()) return refuse(response, kBadRequest, "user is empty");
            const std::string token = tokenOf(user);
            // The reply names the account that signed in, with its own cloud ID,
            // and the cloud stand-ins serve that account from now on.
            std::string reply = fixture("login.do.xml");
            replaceAll(reply, "{{user}}", escapedMarkup(user));
            replaceAll(reply, "{{userid}}", escapedMarkup(CloudDiskModel::cloudIDOf(user)));
            replaceAll(reply, "{{token}}", token);
            {
                std::lock_guard lock(mutex_);
                signedOn_ = user;
            }
            auto cipher = platform::Cipher::encrypt(aes(), aesKey(key), platform::bytesOf(reply));
            response.set_content(platform::Hex::encode(cipher.value(), platform::Hex::Case::Upper), "text/plain");
            return;
        }
        if (path == "/tarnis/authTokenRefresh.do" || path == "/tarnis/logout.do") {
            auto doc = parse(request.body);
            const std::string token = doc ? doc->text("token") : std::string();
            const std::string account = doc ? doc->text(path == "/tarnis/logout.do" ? "msisdn" : "account") : "";
            const auto owner = accountOfToken(token);
            // A request without the account names it by its cloud ID.
            const bool own = owner && (account.empty() ? doc->text("userid") == CloudDiskModel::cloudIDOf(*owner)
                                                       : account == *owner);
            if (!own) return refuse(response, kBadCredential, "the token is not the account's or has expired");
            if (path == "/tarnis/logout.do") {
                endToken(token);
            } else {
                refreshToken(token);
            }
        }
        std::string name = path.substr(path.rfind('/') + 1);
        std::string file = name.size() > 3 && name.compare(name.size() - 3, 3, ".do") == 0 ? name + ".xml"
                           : name == "GetPicCodeV4.aspx"                                    ? "GetPicCodeV4.xml"
                                                                                            : name;
        auto body = fixture(file);
        if (path == "/tarnis/authTokenRefresh.do") replaceAll(body, "{{token}}", parse(request.body)->text("token"));
        response.set_content(body.empty() ? rootReply(cloudxml::el(field::frame::returnCode, "0")) : body,
                             name.find(".json") != std::string::npos ? "application/json" : "text/xml;charset=UTF-8");
        return;
    }
    response.status = 404;
    response.set_content("no such login-server path", "text/plain");
}

// The authorisation portal: the sign-in page asks for the account and its
// password, and only a right pair is redirected with the code. A wrong one
// gets the page again with the account kept and a word of why.
void LoginServerState::authorize(const httplib::Request& request, httplib::Response& response) {
    const bool posted = request.method == "POST";
    if (!posted && request.method != "GET") return refuse(response, kBadRequest, "GET or POST only");
    std::map<std::string, std::string> fields = posted ? postedForm(request) : std::map<std::string, std::string>{};
    if (!posted)
        for (const auto& [key, value] : request.params) fields.emplace(key, value);
    auto field = [&](const char* key) {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    const std::string redirect = field("redirect_uri");
    if (field("response_type") != "code" || redirect.empty())
        return refuse(response, kBadRequest, "response_type code and redirect_uri are required");
    std::map<std::string, std::string> values{{"client", field("client_id")}, {"scope", field("scope")},
                                              {"redirect", redirect},        {"state", field("state")},
                                              {"account", ""},               {"error", ""}};
    if (posted) {
        const std::string account = field("account");
        const bool mobile = account.size() == 11 && account[0] == '1' &&
                            account.find_first_not_of("0123456789") == std::string::npos;
        if (mobile && field("password") == oAuthPassword()) {
            std::string location = redirect + (redirect.find('?') == std::string::npos ? "?" : "&") +
                                   "code=" + authorizationCode();
            if (fields.count("state")) location += "&state=" + httplib::detail::encode_query_param(field("state"));
            response.status = 302;
            response.set_header("Location", location);
            response.set_content("<html><body>redirecting</body></html>", "text/html");
            return;
        }
        values["account"] = account;
        values["error"] = "手机号码或密码错误";
    }
    auto page = filledWebPage("oauth-authorize.html", values);
    if (!page) return refuse(response, kBadRequest, "the sign-in page is missing");
    response.set_content(*page, "text/html; charset=utf-8");
}

void LoginServerState::thirdLogin(StandInServer&, const httplib::Request& request, httplib::Response& response,
                                  bool secure) {
    if (request.method != "POST") return refuse(response, kBadRequest, "POST only");
    if (auto why = cloudheaders::commonHeaderRefusal(request)) return refuse(response, kBadRequest, *why);
    const bool encrypted = request.has_header("x-SKey");
    std::string body = request.body;
    std::string key;
    Chain chain;
    {
        std::lock_guard lock(mutex_);
        chain = chain_;
    }
    if (encrypted) {
        if (secure) return refuse(response, kBadRequest, "encrypted sign-ons go to the self-encrypting address");
        if (request.get_header_value("Content-Type") != "application/octet-stream")
            return refuse(response, kBadRequest, "Content-Type is not application/octet-stream");
        if (request.get_header_value("x-CertNotBefore") != chain.notBefore)
            return refuse(response, kCertificateExpired, "certificate has expired");
        auto wrapped = platform::Hex::decode(request.get_header_value("x-SKey"));
        auto rsa = platform::RsaKey::privateKeyFromPem(chain.keyPem);
        auto opened = wrapped && rsa ? rsa->decrypt(platform::RsaPadding::PKCS1, *wrapped)
                                     : platform::CryptoResult<platform::Bytes>(platform::Error{"", 0, "bad key"});
        if (!opened || opened->size() != 16) return refuse(response, kBadRequest, "x-SKey does not open");
        key.assign(opened->begin(), opened->end());
        {
            std::lock_guard lock(mutex_);
            lastClientKey_ = key;
        }
        auto plain = platform::Cipher::decrypt(aes(), aesKey(key), platform::bytesOf(body));
        if (!plain) return refuse(response, kBadRequest, "the body does not open under x-SKey");
        body.assign(plain->begin(), plain->end());
    } else if (!secure) {
        return refuse(response, kBadRequest, "plain sign-ons go to the HTTPS address");
    }
    if (auto why = checkBody("/tarnis/thirdlogin.do", body)) return refuse(response, kBadRequest, *why);
    auto doc = *parse(body);
    const std::string msisdn = doc.text("msisdn");
    const std::string pin = doc.text("pintype");
    if (request.get_header_value("x-ExpRoute-Code") !=
        "routeCode=" + msisdn + ",type=" + std::to_string(identifierType(msisdn)))
        return refuse(response, kBadRequest, "x-ExpRoute-Code does not name the account");
    std::string loginKey = platform::Settings::shared().string("cloud.login_default_key");
    std::string ssoKey = platform::Settings::shared().string("cloud.sso_key");
    if (pin == "4" || pin == "10") {
        std::lock_guard lock(mutex_);
        auto it = ssoTokens_.find(msisdn);
        const std::string& expected = it != ssoTokens_.end() ? it->second : defaultSsoToken_;
        if (expected.empty() || expected != doc.text("dycpwd"))
            return refuse(response, kBadCredential, "the SSO token does not belong to the account");
    } else if (pin != "9" && pin != "8" && pin != "2") {
        return refuse(response, kBadRequest, "unknown pintype");
    }
    if (!encrypted) {
        if (pin == "4" || pin == "10") key = md5(md5(doc.text("dycpwd")) + ssoKey);
        else if (pin == "9") key = md5(doc.text("secinfo") + loginKey).substr(0, 16);
        else key = md5(md5(doc.text("dycpwd")) + loginKey).substr(0, 16);
    }
    std::string reply;
    {
        std::lock_guard lock(mutex_);
        if (!scriptedCodes_.empty()) {
            std::string code = scriptedCodes_.front();
            scriptedCodes_.erase(scriptedCodes_.begin());
            return refuse(response, code, "scripted");
        }
        reply = fixture("thirdlogin.xml");
        signedOn_ = msisdn;
        replaceAll(reply, "{{msisdn}}", msisdn);
        // Each account has its own cloud ID, which names its disk's folders.
        replaceAll(reply, "{{userid}}", CloudDiskModel::cloudIDOf(msisdn));
        replaceAll(reply, "{{token}}", tokenOfLocked(msisdn));
        auto& registry = StandInRegistry::shared();
        replaceAll(reply, "{{rif}}", servicePlain_.empty() ? "http://" + registry.address("cloud-http") : servicePlain_);
        replaceAll(reply, "{{rifhttps}}",
                   serviceSecure_.empty() ? "https://" + registry.address("cloud") : serviceSecure_);
    }
    auto cipher = platform::Cipher::encrypt(aes(), aesKey(key), platform::bytesOf(reply)).value();
    if (encrypted)
        response.set_content(std::string(cipher.begin(), cipher.end()), "application/octet-stream");
    else
        response.set_content(platform::Hex::encode(cipher, platform::Hex::Case::Upper), "text/plain");
}

void LoginServerState::handleDevApp(const httplib::Request& request, httplib::Response& response,
                                    const std::string& account, const std::string& token) {
    bool common = request.path == "/solvaneApp/devapp/ICommon";
    // The interface answers in its own style: the result code on the root.
    auto refuseHere = [&](const char* code, const std::string& why) {
        const char* root = common ? "getCommConfig" : "setNotificationParam";
        response.set_content(std::string("<") + root + cloudxml::attribute(field::service::resultCode, code) + ">" +
                                 cloudxml::el(field::frame::desc, why) + "</" + root + ">",
                             "text/xml;charset=UTF-8");
    };
    if (request.method != "POST") return refuseHere(kBadRequest, "POST only");
    if (auto why = checkBody(request.path, request.body)) return refuseHere(kBadRequest, *why);
    if (!mobileBasicMatches(request, account, token))
        return refuseHere(kBadCredential, "Authorization does not match the signed-in user");
    auto body = fixture(common ? "getCommConfig.xml" : "setNotificationParam.xml");
    response.set_content(body, "text/xml;charset=UTF-8");
}

LoginServerStandIn::LoginServerStandIn(std::shared_ptr<LoginServerState> state, Options options)
    : StandInServer(std::move(options)), state_(std::move(state)) {
    bool secure = this->options().scheme == Scheme::Https;
    for (const auto& path : LoginServerState::paths())
        route("*", path, [this, secure](const httplib::Request& request, httplib::Response& response) {
            state_->handle(*this, request, response, secure);
        });
}

void mountLoginDevAppRoutes(StandInServer& server, std::shared_ptr<LoginServerState> state,
                            std::function<std::pair<std::string, std::string>(const httplib::Request&)> user) {
    for (const char* path : {"/solvaneApp/devapp/IMSGSetting", "/solvaneApp/devapp/ICommon"})
        server.route("*", path, [state, user](const httplib::Request& request, httplib::Response& response) {
            auto who = user(request);
            state->handleDevApp(request, response, who.first, who.second);
        });
}

}  // namespace sandbox
