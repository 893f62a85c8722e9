#pragma once
// The contacts-sync JSON-RPC service on loopback, both endpoints
// ("/nimbra/jsonrpc_api.php" and "/pim/jsonrpc_api.php"). It reads a body sent
// with "COMPRESS: GZIP" as gzip and then answers gzipped too, and checks each
// call as the service does: the envelope (jsonrpc "2.0", an upper-case UUID
// id, a method served on that endpoint, params an object of texts unless the
// method takes other values), the method's parameters, a registered device
// and a known session where the method needs them. A body may be one call or
// a batch (a list of calls, answered with a list). Replies come from
// sandbox/fixtures/contacts/<method with "/" as "_">.json or what a test set.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/StandInServer.h"
#include "sandbox/contacts/ContactsCloud.h"

namespace sandbox {

struct ContactsSyncCall {
    std::string path;
    bool compressed = false;
    platform::Value envelope;
    std::string method;
    platform::Value params;
};

class ContactsSyncStandIn : public StandInServer {
public:
    ~ContactsSyncStandIn() override { stop(); }
    static constexpr const char* kNimbraPath = "/nimbra/jsonrpc_api.php";
    static constexpr const char* kPimPath = "/pim/jsonrpc_api.php";

    // What a method needs; the handler makes the reply's "result" or "error"
    // member (a whole reply object without "id" and "jsonrpc").
    struct Method {
        std::string path;                    // the endpoint that serves it
        std::vector<std::string> required;   // parameters that must be there
        std::set<std::string> nonText;       // parameters that may be other than texts
        bool needsSession = false;           // "session" must name a signed-in user
        bool needsDevice = false;            // "device_id" must be registered
        std::function<platform::Value(ContactsSyncStandIn&, const ContactsSyncCall&)> handler;
        bool needsGzip = false;              // the body must come gzipped
        std::string contentType;             // the Content-Type it must declare (empty: any)
        std::set<std::string> optional{};    // parameters it may carry besides the required ones
        bool takesSession = true;            // the envelope's "session" may come with it
    };

    ContactsSyncStandIn();
    explicit ContactsSyncStandIn(Options options);

    void addMethod(const std::string& name, Method method);
    // pelix-sandbox's users keep the contacts of fixtures/contacts/cloud_contacts.json in the
    // cloud, each user its own (by user id).
    void seedCloudContacts();

    // The reply a method gets instead of its fixture ({"result": ...} or {"error": ...}).
    void setReply(const std::string& method, const platform::Value& reply);
    void clearReply(const std::string& method);
    // The HTTP answer itself, for the next calls of the method.
    void setRawReply(const std::string& method, Reply reply);

    void addSession(const std::string& session, const std::string& userId);
    std::optional<std::string> userForSession(const std::string& session) const;
    void registerDevice(const std::string& deviceId);
    bool isRegistered(const std::string& deviceId) const;
    // The service keeps the devices registered with it across its restarts:
    // from here on those of `file` are registered, and each one registered
    // later is written there too.
    void keepDevicesIn(std::filesystem::path file);
    // Where pelix-sandbox's stand-in keeps them, under the sandbox root.
    static std::filesystem::path devicesFile();

    // Whose account a token of another sign-in service is, which the token
    // login ("auth/token/login") exchanges for that account's contacts
    // session; nothing refuses it. Without one every token is refused. The
    // default is the one set for every stand-in made after.
    using TokenOwner = std::function<std::optional<std::string>(const std::string& token)>;
    void setTokenOwner(TokenOwner owner);
    static void setDefaultTokenOwner(TokenOwner owner);

    ContactsCloud& cloud() { return cloud_; }
    // The user a call's session belongs to ("" when none).
    std::string userOf(const ContactsSyncCall& call) const;

    // The text-framed delete ("BEGIN[[" ... "]]END", Content-Type "Text").
    void setRawDeleteReply(Reply reply);
    std::vector<std::string> deleteRequests() const;

    std::vector<ContactsSyncCall> calls() const;
    std::vector<ContactsSyncCall> calls(const std::string& method) const;
    void clearCalls();

    // The sample subscribers' contacts users (fixtures/subscribers.json), by mobile number:
    // the contacts-cloud auth service signs each in under its own session.
    struct SampleUser {
        std::string password;
        std::string userId;
        std::string session;
    };
    static std::map<std::string, SampleUser> sampleUsers();
    // sandbox/fixtures/contacts/<name>.json, when it is there and is JSON.
    static std::optional<platform::Value> fixture(const std::string& name);
    // The fixture reply of a method, or {"result": "1"}.
    static platform::Value fixtureReply(const std::string& method);
    // Why a batch's calls are not the client's: an id used twice, the session call after the check.
    static std::optional<std::string> batchRefusal(const platform::Value& batch);
    static std::string gzip(const std::string& data);
    static std::optional<std::string> gunzip(const std::string& data);
    // An error member as the service writes it, the code as text.
    static platform::Value error(const std::string& code, const std::string& message);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void handleDelete(const httplib::Request& request, httplib::Response& response);
    platform::Value answer(const std::string& path, bool compressed, const std::string& contentType,
                           const platform::Value& call);
    void addSyncMethods();

    mutable std::mutex mutex_;
    std::map<std::string, Method> methods_;
    std::map<std::string, platform::Value> replies_;
    std::map<std::string, Reply> rawReplies_;
    std::map<std::string, std::string> sessions_;
    std::set<std::string> devices_;
    std::filesystem::path devicesFile_;  // empty: kept in memory only
    std::vector<ContactsSyncCall> calls_;
    std::optional<Reply> rawDeleteReply_;
    std::map<std::string, std::pair<std::string, std::string>> users_;  // mobile -> password, user id
    std::map<std::string, std::string> smsCodes_;                       // mobile -> the code last sent
    std::vector<std::string> deleteRequests_;
    TokenOwner tokenOwner_;
    ContactsCloud cloud_;
};

}  // namespace sandbox
