#pragma once
// The cloud login server on loopback: one state behind a plain-HTTP server
// (the self-encrypting address: certificate and encrypted sign-on) and an
// HTTPS one (plain sign-on and the account operations). The state issues its
// encryption chain at start (a leaf of the kit's authority naming the
// loopback host, for the RSA 2048-bit key kept in the sandbox root), opens "x-SKey" with the leaf's key, checks route
// headers, element order, SSO tokens and the mobile basic header, refuses
// with plain "<root>" replies, and answers from sandbox/fixtures/aas/. The
// two "/solvaneApp/devapp/" routes also mount on the cloud-interface stand-in.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/RsaKey.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

class LoginServerState {
public:
    // Refusal codes of the stand-in itself.
    static constexpr const char* kCertificateExpired = "200059509";
    static constexpr const char* kNeedsPicture = "200059504";
    static constexpr const char* kBadRequest = "200050400";
    static constexpr const char* kBadCredential = "200059505";

    LoginServerState();
    // The encryption chain's key: an RSA 2048-bit key made once and kept,
    // owner-only, in the sandbox root or the folder of the setting
    // "sandbox.login_key_dir" (making one costs a start more than anything
    // else it does); read back on later starts, and made again when the file
    // is missing or holds no such key. A folder that cannot be written leaves
    // the key to the process.
    static std::filesystem::path keyFile();
    // The state of the process: pelix-sandbox's, and the one every
    // cloud-interface stand-in mounts the two service routes of.
    static std::shared_ptr<LoginServerState> shared();

    // A new chain with a new validity-start text; requests naming the old one get 200059509.
    void rotateChain();
    // The next chains come from an authority nobody trusts (until called with false).
    void serveUntrustedChain(bool untrusted);
    std::string notBefore() const;
    // The chain as the certificate reply carries it: PEM blocks, leaf first.
    std::string chainPem() const;

    // The SSO token an account must present (pin types 4 and 10); an account
    // without one must present the default token (none: it is refused).
    void setSsoToken(const std::string& account, const std::string& token);
    void setDefaultSsoToken(const std::string& token);
    // The next sign-ons answer these result codes, one each, before the normal answer.
    void scriptThirdLoginCodes(std::vector<std::string> codes);
    // The next request of a path gets this reply (an HTTP status, silence, a drop).
    void scriptFailure(const std::string& path, Reply reply);
    // The base addresses the sign-on reply names for the service interface.
    void setServiceBases(std::string plain, std::string secure);
    // The cloud tokens: a sign-on hands the account its own token, which the
    // mobile basic header then carries to the login server and the cloud
    // stand-ins. It lasts until the account signs out or it outlives the
    // lifetime (the sign-on's "expiretime", 86400 s; a refresh starts it
    // again), and serves that account alone.
    // The account's live token, issued now when it holds none.
    std::string tokenOf(const std::string& account);
    // The account a token was issued to; nothing for a token never issued,
    // ended or expired.
    std::optional<std::string> accountOfToken(const std::string& token) const;
    bool tokenBelongsTo(const std::string& account, const std::string& token) const {
        return !account.empty() && accountOfToken(token) == account;
    }
    void endToken(const std::string& token);
    // Starts the token's lifetime again.
    void refreshToken(const std::string& token);
    // Tokens issued or refreshed from now on last this long.
    void setTokenLifetime(std::chrono::milliseconds lifetime);
    // The live tokens outlast the process, as the service keeps its sessions
    // over a restart: each is kept in tokensFile() (owner-only, in the sandbox
    // root) by its digest, with its end and its account sealed under a key
    // made from the token, so that the file alone gives neither.
    static std::filesystem::path tokensFile();
    // Forgets the tokens held in memory, as a restarted server has nothing but
    // its file: the next look reads the file again.
    void reloadTokens();
    // The authorisation code the portal redirects with, once its sign-in page
    // has been sent an 11-digit mobile number and this password.
    std::string authorizationCode() const { return "sandbox-oauth-code"; }
    std::string oAuthPassword() const { return "123456"; }

    // The account of the last sign-on answered, which the cloud-interface
    // stand-ins then serve; nothing before the first.
    std::optional<std::string> signedOnAccount() const;

    // The client key the last encrypted sign-on carried in "x-SKey", opened.
    std::string lastClientKey() const;

    void handle(StandInServer& server, const httplib::Request& request, httplib::Response& response, bool secure);
    // The interface's notification-setting and common-configuration routes.
    void handleDevApp(const httplib::Request& request, httplib::Response& response, const std::string& account,
                      const std::string& token);
    static const std::vector<std::string>& paths();

private:
    struct Chain {
        std::string notBefore;
        std::string pem;
        std::string keyPem;
    };
    void issue();
    void authorize(const httplib::Request& request, httplib::Response& response);
    void thirdLogin(StandInServer& server, const httplib::Request& request, httplib::Response& response, bool secure);
    std::optional<std::string> checkBody(const std::string& path, const std::string& body) const;

    mutable std::mutex mutex_;
    platform::RsaKey key_;
    Chain chain_;
    bool untrusted_ = false;
    int generation_ = 0;
    std::map<std::string, std::string> ssoTokens_;
    std::string defaultSsoToken_;
    std::vector<std::string> scriptedCodes_;
    std::map<std::string, std::vector<Reply>> failures_;
    std::string servicePlain_, serviceSecure_;
    std::string lastClientKey_;
    std::optional<std::string> signedOn_;
    struct Token {
        std::string account;
        std::int64_t expires = 0;  // milliseconds since the epoch
        // The token itself, once this process has issued it or seen it presented.
        std::optional<std::string> text;
    };
    // By the token's digest (tokenId); under mutex_, as the rest below.
    mutable std::map<std::string, Token> tokens_;
    mutable bool tokensLoaded_ = false;
    std::chrono::milliseconds tokenLifetime_ = std::chrono::seconds(86400);
    // The live token of an account.
    std::string tokenOfLocked(const std::string& account);
    // The live entry of a token, or null; read from the file first when it is due.
    Token* liveTokenLocked(const std::string& token) const;
    void loadTokensLocked() const;
    void saveTokensLocked() const;
};

class LoginServerStandIn : public StandInServer {
public:
    ~LoginServerStandIn() override { stop(); }
    LoginServerStandIn(std::shared_ptr<LoginServerState> state, Options options);
    const std::shared_ptr<LoginServerState>& state() const { return state_; }
    // "http://127.0.0.1:PORT/", as the client's login addresses end.
    std::string loginBase() const { return baseUrl() + "/"; }

private:
    std::shared_ptr<LoginServerState> state_;
};

// Mounts the two "/solvaneApp/devapp/" routes of the state on another server
// (the cloud-interface stand-in), checking the mobile basic header against
// the account and token the function gives for the request.
void mountLoginDevAppRoutes(StandInServer& server, std::shared_ptr<LoginServerState> state,
                            std::function<std::pair<std::string, std::string>(const httplib::Request&)> user);

}  // namespace sandbox
