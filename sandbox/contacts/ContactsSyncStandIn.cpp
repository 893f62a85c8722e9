#include "sandbox/contacts/ContactsSyncStandIn.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <zlib.h>

#include "platform/crypto/Digest.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SampleSubscribers.h"
#include "sandbox/StandInRegistry.h"

using platform::Value;

namespace sandbox {
namespace {

std::filesystem::path fixturesDir() { return fixturesFolder("contacts"); }

bool isUuid(const Value& id) {
    static const std::regex form("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    return id.is_string() && std::regex_match(id.get<std::string>(), form);
}

std::string jsonText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "";
}

std::string loginDigest(const std::string& password) {
    std::string hex = platform::Digest::hex(platform::DigestAlgorithm::SHA1,
                                            platform::Settings::shared().string("sync.login_digest_domain") + ":" + password);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

std::string md5Upper(const std::string& password) {
    std::string hex = platform::Digest::hex(platform::DigestAlgorithm::MD5, password);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

std::string text(const Value& params, const std::string& key) {
    auto found = params.find(key);
    return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
}

const StandInRegistration registeredContactsSyncStandIn{"contacts", "sandbox.contacts_port", {
    {"sync.server_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    auto standIn = std::make_unique<ContactsSyncStandIn>(options);
    standIn->seedCloudContacts();
    standIn->cloud().keepIn(platform::Files::sandboxRootPath(), "sandbox-contacts-cloud");
    standIn->keepDevicesIn(ContactsSyncStandIn::devicesFile());
    return standIn;
}};

ContactsSyncStandIn::TokenOwner& defaultTokenOwner() {
    static ContactsSyncStandIn::TokenOwner owner;
    return owner;
}

std::mutex& defaultTokenOwnerMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

ContactsSyncStandIn::ContactsSyncStandIn() : ContactsSyncStandIn(Options{}) {}

void ContactsSyncStandIn::setDefaultTokenOwner(TokenOwner owner) {
    std::lock_guard lock(defaultTokenOwnerMutex());
    defaultTokenOwner() = std::move(owner);
}

void ContactsSyncStandIn::setTokenOwner(TokenOwner owner) {
    std::lock_guard lock(mutex_);
    tokenOwner_ = std::move(owner);
}

ContactsSyncStandIn::ContactsSyncStandIn(Options options) : StandInServer(std::move(options)) {
    {
        std::lock_guard lock(defaultTokenOwnerMutex());
        tokenOwner_ = defaultTokenOwner();
    }
    for (const char* path : {kNimbraPath, kPimPath})
        route("POST", path, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    // Each sample subscriber is a contacts user of its own, signed in under its own session.
    for (const auto& [mobile, user] : sampleUsers()) {
        users_[mobile] = {user.password, user.userId};
        sessions_[user.session] = user.userId;
    }

    addMethod("device/reg", {kNimbraPath,
                             {"aoi_token", "device_id", "mac", "from", "imei", "brand", "model", "version",
                              "os_version", "app_id", "client_id"},
                             {},
                             false,
                             false,
                             [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                 if (text(call.params, "imei") != text(call.params, "device_id"))
                                     return {{"error", error("-32602", "imei and device_id differ")}};
                                 if (text(call.params, "device_id").empty())
                                     return {{"error", error("-32602", "device_id is empty")}};
                                 self.registerDevice(text(call.params, "device_id"));
                                 return fixtureReply(call.method);
                             },
                             false,
                             "",
                             {},
                             false});  // a device registers before any session
    addMethod("auth/session", {kNimbraPath,
                               {"session", "from", "version", "device_id"},
                               {},
                               false,
                               true,
                               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                   auto user = self.userForSession(text(call.params, "session"));
                                   if (!user) return {{"error", error("-32001", "session is not valid")}};
                                   return {{"result", {{"user_id", *user}}}};
                               },
                               false,
                               ""});
    addMethod("auth/token/login", {kPimPath,
                                   {"client_id", "app_id", "from", "version", "token", "token_type", "device_id",
                                    "sourceid"},
                                   {},
                                   false,
                                   true,
                                   [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                       // The token names the account; a token of nobody's, or
                                       // of an account without contacts, signs no one in.
                                       TokenOwner owner;
                                       {
                                           std::lock_guard lock(self.mutex_);
                                           owner = self.tokenOwner_;
                                       }
                                       const std::string token = text(call.params, "token");
                                       const auto account = owner && !token.empty() ? owner(token) : std::nullopt;
                                       const auto users = sampleUsers();
                                       const auto user = account ? users.find(*account) : users.end();
                                       if (user == users.end()) return {{"error", error("-32001", "token is not valid")}};
                                       Value reply = fixtureReply(call.method);
                                       reply["result"]["session"] = user->second.session;
                                       reply["result"]["user_id"] = user->second.userId;
                                       return reply;
                                   },
                                   false,
                                   ""});
    addMethod("log/errorcode", {kNimbraPath,
                                {"error_code", "from", "version", "device_id"},
                                {"error_code"},
                                false,
                                false,
                                [](ContactsSyncStandIn&, const ContactsSyncCall& call) -> Value {
                                    const Value& codes = call.params["error_code"];
                                    if (!codes.is_array() || codes.empty())
                                        return {{"error", error("-32602", "error_code is not a list of texts")}};
                                    for (const auto& code : codes)
                                        if (!code.is_string())
                                            return {{"error", error("-32602", "error_code is not a list of texts")}};
                                    return fixtureReply(call.method);
                                },
                                false,
                                ""});
    addSyncMethods();
}

void ContactsSyncStandIn::seedCloudContacts() {
    auto seeded = fixture("cloud_contacts");
    if (!seeded || !seeded->is_object()) return;
    for (const auto& [user, records] : seeded->items())
        if (records.is_array())
            for (const auto& record : records) cloud_.addElsewhere(user, record);
}

std::map<std::string, ContactsSyncStandIn::SampleUser> ContactsSyncStandIn::sampleUsers() {
    std::map<std::string, SampleUser> out;
    for (const auto& subscriber : SampleSubscribers::all()) {
        const Value& user = subscriber.contacts;
        if (!user.is_object()) continue;
        SampleUser sample{user.value("password", std::string()), user.value("user_id", std::string()),
                          user.value("session", std::string())};
        // An entry without a password, id or session would sign in with an empty one.
        if (!sample.password.empty() && !sample.userId.empty() && !sample.session.empty())
            out[subscriber.number] = sample;
    }
    return out;
}

std::optional<Value> ContactsSyncStandIn::fixture(const std::string& name) {
    auto text = platform::Files::readText(fixturesDir() / (name + ".json"));
    if (!text) return std::nullopt;
    Value parsed = Value::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void ContactsSyncStandIn::addMethod(const std::string& name, Method method) {
    std::lock_guard lock(mutex_);
    methods_[name] = std::move(method);
}

void ContactsSyncStandIn::setReply(const std::string& method, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[method] = reply;
}

void ContactsSyncStandIn::clearReply(const std::string& method) {
    std::lock_guard lock(mutex_);
    replies_.erase(method);
    rawReplies_.erase(method);
}

void ContactsSyncStandIn::setRawReply(const std::string& method, Reply reply) {
    std::lock_guard lock(mutex_);
    rawReplies_[method] = std::move(reply);
}

void ContactsSyncStandIn::addSession(const std::string& session, const std::string& userId) {
    std::lock_guard lock(mutex_);
    sessions_[session] = userId;
}

std::optional<std::string> ContactsSyncStandIn::userForSession(const std::string& session) const {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(session);
    if (found == sessions_.end()) return std::nullopt;
    return found->second;
}

void ContactsSyncStandIn::registerDevice(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    if (!devices_.insert(deviceId).second || devicesFile_.empty()) return;
    platform::Files::writeAtomically(devicesFile_, Value(devices_).dump());
}

std::filesystem::path ContactsSyncStandIn::devicesFile() {
    return platform::Files::sandboxRoot() / "sandbox-contacts-devices.json";
}

void ContactsSyncStandIn::keepDevicesIn(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    devicesFile_ = std::move(file);
    const auto text = platform::Files::readText(devicesFile_);
    if (!text) return;
    const Value kept = Value::parse(*text, nullptr, false);
    if (!kept.is_array()) return;
    for (const auto& device : kept)
        if (device.is_string()) devices_.insert(device.get<std::string>());
}

bool ContactsSyncStandIn::isRegistered(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    return devices_.count(deviceId) > 0;
}

std::vector<ContactsSyncCall> ContactsSyncStandIn::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<ContactsSyncCall> ContactsSyncStandIn::calls(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<ContactsSyncCall> found;
    for (const auto& call : calls_)
        if (call.method == method) found.push_back(call);
    return found;
}

void ContactsSyncStandIn::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

Value ContactsSyncStandIn::fixtureReply(const std::string& method) {
    std::string name = method;
    for (char& c : name)
        if (c == '/') c = '_';
    if (auto reply = fixture(name); reply && reply->is_object()) return *reply;
    return {{"result", "1"}};
}

Value ContactsSyncStandIn::error(const std::string& code, const std::string& message) {
    return {{"code", code}, {"message", message}};
}

std::string ContactsSyncStandIn::gzip(const std::string& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> ContactsSyncStandIn::gunzip(const std::string& data) {
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

Value ContactsSyncStandIn::answer(const std::string& path, bool compressed, const std::string& contentType,
                                  const Value& call) {
    Value reply = {{"id", nullptr}, {"jsonrpc", "2.0"}};
    auto refuse = [&](const std::string& code, const std::string& why) {
        reply["error"] = error(code, why);
        return reply;
    };
    if (!call.is_object()) return refuse("-32600", "a call is not an object");
    if (call.contains("id")) reply["id"] = call["id"];
    if (call.size() != 4 || !call.contains("params") || !call.contains("method"))
        return refuse("-32600", "a call has exactly id, jsonrpc, method and params");
    if (call.value("jsonrpc", Value()) != "2.0") return refuse("-32600", "jsonrpc is not \"2.0\"");
    if (!isUuid(call["id"])) return refuse("-32600", "id is not an upper-case UUID");
    if (!call["method"].is_string()) return refuse("-32600", "method is not a text");
    const std::string name = call["method"].get<std::string>();
    const Value& params = call["params"];
    if (!params.is_object()) return refuse("-32600", "params is not an object");

    Method method;
    {
        std::lock_guard lock(mutex_);
        auto found = methods_.find(name);
        if (found == methods_.end() || found->second.path != path) return refuse("-32601", "no method " + name + " here");
        method = found->second;
    }
    for (const auto& [key, value] : params.items())
        if (!value.is_string() && !method.nonText.count(key))
            return refuse("-32602", "parameter " + key + " is not a text");
    for (const auto& key : method.required)
        if (!params.contains(key)) return refuse("-32602", "parameter " + key + " is missing");
    // The envelope adds its five common values to every method's own; the
    // sync steps' optional parameters are the entries of their upload data.
    static const std::set<std::string> common = {"client_id", "session", "from", "version", "device_id"};
    if (!method.takesSession && params.contains("session")) return refuse("-32602", name + " carries no session");
    for (const auto& [key, value] : params.items())
        if (!common.count(key) && !method.optional.count(key) &&
            std::find(method.required.begin(), method.required.end(), key) == method.required.end())
            return refuse("-32602", "parameter " + key + " is not one of " + name);
    if (params.contains("client_id") && text(params, "client_id") != "1") return refuse("-32602", "client_id is not 1");
    static const std::regex dotted(R"(\d+\.\d+\.\d+)");
    if (params.contains("version") && !std::regex_match(text(params, "version"), dotted))
        return refuse("-32602", "version is not the application's version in three dotted parts");
    if (params.contains("brand") && text(params, "brand") != "iPhone") return refuse("-32602", "brand is not iPhone");
    if (method.needsGzip && !compressed) return refuse("-32602", name + " must be sent gzipped");
    if (!method.contentType.empty() && contentType.rfind(method.contentType, 0) != 0)
        return refuse("-32602", name + " must be sent as " + method.contentType);
    // The SDK's HTTP client names the charset, the sync request does not: both are the Parts'.
    static const std::regex form(R"(application/x-www-form-urlencoded(; ?charset=(utf|UTF)-8)?)");
    if (method.contentType.empty() && !std::regex_match(contentType, form))
        return refuse("-32602", name + " must be sent as application/x-www-form-urlencoded");

    ContactsSyncCall record{path, compressed, call, name, params};
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(record);
    }
    if (method.needsDevice && !isRegistered(text(params, "device_id")))
        return refuse("-32074", "the device is not registered");
    if (method.needsSession && !userForSession(text(params, "session")))
        return refuse("-32001", "session is not valid");

    std::optional<Value> set;
    {
        std::lock_guard lock(mutex_);
        if (auto found = replies_.find(name); found != replies_.end()) set = found->second;
    }
    Value member = set ? *set : method.handler ? method.handler(*this, record) : fixtureReply(name);
    if (member.is_object())
        for (const auto& [key, value] : member.items()) reply[key] = value;
    return reply;
}

std::optional<std::string> ContactsSyncStandIn::batchRefusal(const Value& batch) {
    // Each call of a batch has an id of its own; the session call, when there, comes first.
    std::set<std::string> ids;
    bool checked = false;
    for (const auto& call : batch) {
        if (!call.is_object()) continue;
        if (call.contains("id") && call["id"].is_string() && !ids.insert(call["id"].get<std::string>()).second)
            return "the batch repeats the id " + call["id"].get<std::string>();
        const std::string method = call.contains("method") && call["method"].is_string() ? call["method"].get<std::string>() : "";
        if (method == "auth/session" && checked) return "auth/session comes after contact/sync/check in the batch";
        checked = checked || method == "contact/sync/check";
    }
    return std::nullopt;
}

void ContactsSyncStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    const auto header = request.get_header_value("COMPRESS");
    const bool compressed = header == "GZIP" || header == "gzip";
    std::string body = request.body;
    if (!compressed && body.rfind("BEGIN[[", 0) == 0) return handleDelete(request, response);
    // Uncompressed form calls come through the SDK's HTTP client, which always names the languages.
    if (!compressed && !request.has_header("Accept-Language") &&
        request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        response.status = 400;
        response.set_content("Accept-Language is missing", "text/plain; charset=utf-8");
        return;
    }
    if (compressed) {
        auto plain = gunzip(body);
        if (!plain) {
            response.status = 400;
            response.set_content("the body is not gzip data", "text/plain; charset=utf-8");
            return;
        }
        body = *plain;
    }
    // A call over several lines is read as it stands: the client writes one
    // line, but a JSON reader takes the white space between the tokens.
    Value parsed = Value::parse(body, nullptr, false);
    Value reply;
    std::optional<Reply> raw;
    if (parsed.is_discarded()) {
        reply = {{"id", nullptr}, {"jsonrpc", "2.0"}, {"error", error("-32700", "the body is not JSON")}};
    } else if (parsed.is_array() && batchRefusal(parsed)) {
        reply = {{"id", nullptr}, {"jsonrpc", "2.0"}, {"error", error("-32600", *batchRefusal(parsed))}};
    } else if (parsed.is_array()) {
        reply = Value::array();
        for (const auto& call : parsed) reply.push_back(answer(request.path, compressed, request.get_header_value("Content-Type"), call));
        // A batch takes the raw reply set for its first call's method.
        if (!parsed.empty() && parsed[0].is_object() && parsed[0].contains("method") && parsed[0]["method"].is_string()) {
            std::lock_guard lock(mutex_);
            if (auto found = rawReplies_.find(parsed[0]["method"].get<std::string>()); found != rawReplies_.end())
                raw = found->second;
            for (const auto& call : parsed)
                if (call.is_object() && call.contains("method") && call["method"].is_string())
                    if (auto found = rawReplies_.find(call["method"].get<std::string>()); found != rawReplies_.end())
                        raw = found->second;
        }
        if (parsed.empty()) reply = {{"id", nullptr}, {"jsonrpc", "2.0"}, {"error", error("-32600", "an empty batch")}};
    } else {
        reply = answer(request.path, compressed, request.get_header_value("Content-Type"), parsed);
        if (parsed.is_object() && parsed.contains("method") && parsed["method"].is_string()) {
            std::lock_guard lock(mutex_);
            if (auto found = rawReplies_.find(parsed["method"].get<std::string>()); found != rawReplies_.end())
                raw = found->second;
        }
    }
    if (raw) return applyReply(*raw, request, response);
    const std::string text = reply.dump();
    if (compressed) response.set_content(gzip(text), "application/octet-stream");
    else response.set_content(text, "application/json; charset=utf-8");
}

std::string ContactsSyncStandIn::userOf(const ContactsSyncCall& call) const {
    return userForSession(text(call.params, "session")).value_or("");
}

void ContactsSyncStandIn::setRawDeleteReply(Reply reply) {
    std::lock_guard lock(mutex_);
    rawDeleteReply_ = std::move(reply);
}

std::vector<std::string> ContactsSyncStandIn::deleteRequests() const {
    std::lock_guard lock(mutex_);
    return deleteRequests_;
}

void ContactsSyncStandIn::handleDelete(const httplib::Request& request, httplib::Response& response) {
    std::optional<Reply> raw;
    {
        std::lock_guard lock(mutex_);
        deleteRequests_.push_back(request.body);
        raw = rawDeleteReply_;
    }
    if (raw) return applyReply(*raw, request, response);
    auto framed = [](const Value& reply) { return "BEGIN:JSON\n" + reply.dump() + "\nEND:JSON"; };
    const std::string& body = request.body;
    const std::string session = [&] {
        auto at = body.find("\nsession_last=");
        if (at == std::string::npos) return std::string();
        at += 14;
        return body.substr(at, body.find('\n', at) - at);
    }();
    if (request.get_header_value("Content-Type") != "Text")
        return response.set_content(framed(Value{{"error", error("-32602", "the delete is sent as Text")}}), "text/plain");
    if (body.size() < 5 || body.compare(body.size() - 5, 5, "]]END") != 0 || body.find("\naction=deleteNimbra\n") == std::string::npos ||
        body.find("\nBEGIN:JSON\n") == std::string::npos)
        return response.set_content(framed(Value{{"error", error("-32600", "the delete is not framed")}}), "text/plain");
    if (!userForSession(session))
        return response.set_content(framed(Value{{"error", error("-32001", "session is not valid")}}), "text/plain");
    response.set_content(framed(Value{{"result", "1"}}), "text/plain; charset=utf-8");
}

void ContactsSyncStandIn::addSyncMethods() {
    // --- sync history (PIM) ---
    addMethod("contact/git/sync/list",
              {kPimPath, {"client_id", "session", "from", "version", "device_id", "offset", "count"}, {"offset", "count"},
               true, false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   const auto user = self.cloud().snapshot(self.userOf(call));
                   const long long offset = std::atoll(jsonText(call.params["offset"]).c_str());
                   const long long count = std::atoll(jsonText(call.params["count"]).c_str());
                   Value list = Value::array();
                   for (long long i = offset; i < static_cast<long long>(user.points.size()) && i < offset + count; ++i)
                       list.push_back(user.points[static_cast<std::size_t>(i)]);
                   return {{"result", {{"count", static_cast<long long>(user.points.size())}, {"list", list}}}};
               },
               false, ""});
    addMethod("contact/git/pull", {kPimPath, {"client_id", "session", "from", "version", "device_id", "source_type", "version_id"},
                                   {"source_type"}, true, false,
                                   [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                       const std::string version = text(call.params, "version_id");
                                       return self.cloud().with(self.userOf(call), [&](ContactsCloud::User& user) -> Value {
                                           if (!user.snapshots.count(version)) return {{"error", error("-32602", "no version " + version)}};
                                           user.pendingRestore = version;
                                           return {{"result", "1"}};
                                       });
                                   },
                                   false, ""});
    addMethod("contact/git/detail", {kPimPath, {"client_id", "session", "from", "version", "device_id", "version_id"}, {},
                                     true, false,
                                     [](ContactsSyncStandIn&, const ContactsSyncCall& call) -> Value {
                                         return {{"result", {{"version_id", text(call.params, "version_id")}, {"changes", Value::array()}}}};
                                     },
                                     false, ""});
    addMethod("contact/git/list/history", {kPimPath, {"client_id", "session", "from", "version", "device_id", "contact_id"}, {},
                                           true, false,
                                           [](ContactsSyncStandIn&, const ContactsSyncCall& call) -> Value {
                                               return {{"result", {{"contact_id", text(call.params, "contact_id")}, {"versions", Value::array()}}}};
                                           },
                                           false, ""});
    addMethod("contact/git/sync/lastlog", {kPimPath, {"big_change", "session", "device_id", "from", "version"}, {}, true, false,
                                           [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                               const auto user = self.cloud().snapshot(self.userOf(call));
                                               return {{"result", user.points.empty() ? Value::object() : user.points.back()}};
                                           },
                                           false, ""});
    // --- automatic sync ---
    auto autoSwitch = [](bool on) {
        return [on](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
            self.cloud().with(self.userOf(call), [on](ContactsCloud::User& user) { return user.autoSync = on; });
            return {{"result", "1"}};
        };
    };
    addMethod("contact/auto/sync/set", {kNimbraPath, {"session", "from", "device_id", "app_id", "version_status", "aoi_token"},
                                        {}, true, false, autoSwitch(true), false, "Text"});
    addMethod("contact/auto/sync/unset", {kNimbraPath, {"session", "from", "device_id", "app_id", "aoi_token"}, {}, true, false,
                                          autoSwitch(false), false, "Text"});
    addMethod("contact/sync/status", {kNimbraPath, {"device_id", "version_status", "session", "from"}, {}, true, false,
                                      [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                          return {{"result", {{"status", self.cloud().snapshot(self.userOf(call)).autoSync ? 1 : 0}}}};
                                      },
                                      false, ""});
    // --- the client's own sign-in ---
    auto smsCode = [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
        std::lock_guard lock(self.mutex_);
        self.smsCodes_[text(call.params, "mobile")] = "246810";
        return {{"result", "1"}};
    };
    addMethod("sms/get", {kNimbraPath, {"device_id", "mobile"}, {}, false, false, smsCode, false, "Text"});
    addMethod("sms/reg/get", {kNimbraPath, {"device_id", "mobile"}, {}, false, false, smsCode, false, "Text"});
    addMethod("user/reg", {kNimbraPath, {"device_id", "client_id", "aoi_token", "from", "version", "mobile", "password", "code"},
                           {}, false, false,
                           [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                               std::lock_guard lock(self.mutex_);
                               const std::string mobile = text(call.params, "mobile");
                               if (self.smsCodes_[mobile] != text(call.params, "code") || text(call.params, "code").empty())
                                   return {{"error", error("107010", "验证码错误")}};
                               if (self.users_.count(mobile)) return {{"error", error("107011", "用户已存在")}};
                               const std::string id = std::to_string(2000 + self.users_.size());
                               self.users_[mobile] = {text(call.params, "password"), id};
                               return {{"result", {{"pass_id", "P" + id}, {"user_id", id}}}};
                           },
                           false, "Text"});
    addMethod("auth/login", {kNimbraPath, {"client_id", "app_id", "device_id", "aoi_token", "from", "version", "username", "password"},
                             {"extra_keys"}, false, false,
                             [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                 const std::string name = text(call.params, "username");
                                 const std::string sent = text(call.params, "password");
                                 const std::string kind = text(call.params, "pwd_type");
                                 std::string userId;
                                 {
                                     std::lock_guard lock(self.mutex_);
                                     auto found = self.users_.find(name);
                                     if (found == self.users_.end()) return {{"error", error("107000", "用户不存在")}};
                                     const std::string& plain = found->second.first;
                                     bool ok = false;
                                     if (kind == "1") ok = !sent.empty() && self.smsCodes_[name] == sent;
                                     else if (kind == "2") {
                                         ok = sent == loginDigest(plain);
                                         if (call.params.contains("pim_password"))
                                             ok = ok && text(call.params, "pim_password") == md5Upper(plain);
                                     } else ok = sent == plain;
                                     if (!ok) return {{"error", error("107007", "用户名或密码错误")}};
                                     userId = found->second.second;
                                 }
                                 const std::string session = "S-login-" + userId + "-" + std::to_string(self.calls().size());
                                 self.addSession(session, userId);
                                 return {{"result", {{"session", session}, {"user_id", userId}, {"expire_time", "86400"}, {"pass_id", "P" + userId}}}};
                             },
                             false, "Text", {"pwd_type", "pim_password", "extra_keys"}});
    addMethod("auth/logout", {kNimbraPath, {"session", "from", "version", "device_id", "client_id", "aoi_token", "app_id"}, {},
                              true, false,
                              [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                  std::lock_guard lock(self.mutex_);
                                  self.sessions_.erase(text(call.params, "session"));
                                  return {{"result", "1"}};
                              },
                              false, ""});
    addMethod("contact/list",
              {kNimbraPath,
               {"session", "offset", "count", "mac", "from", "imei", "brand", "model", "version", "os_version", "client_id"},
               {}, true, false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   const auto user = self.cloud().snapshot(self.userOf(call));
                   const long long offset = std::atoll(text(call.params, "offset").c_str());
                   const long long count = std::atoll(text(call.params, "count").c_str());
                   Value list = Value::array();
                   long long index = 0;
                   for (const auto& [id, record] : user.contacts) {
                       if (index >= offset && index < offset + count) {
                           Value entry = record;
                           entry["contact_id"] = id;
                           list.push_back(entry);
                       }
                       ++index;
                   }
                   return {{"result", list}};
               },
               true, ""});
    addMethod("contact/count", {kNimbraPath, {"session"}, {}, true, false,
                                [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                                    const auto user = self.cloud().snapshot(self.userOf(call));
                                    return {{"result", {{"count", static_cast<long long>(user.contacts.size())}}}};
                                },
                                false, ""});
    addMethod("msg/push/get",
              {kNimbraPath,
               {"aoi_token", "msg_id", "session", "device_id", "mac", "from", "imei", "brand", "model", "version",
                "os_version", "client_id", "app_id", "msg_type"},
               {}, true, false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   const std::string type = text(call.params, "msg_type");
                   Value messages = Value::array();
                   self.cloud().with(self.userOf(call), [&](ContactsCloud::User& user) {
                       std::vector<Value> kept;
                       for (auto& message : user.pushMessages) {
                           if (type.empty() || message.value("type", std::string("auto-sync")) == type) messages.push_back(message);
                           else kept.push_back(message);
                       }
                       user.pushMessages = kept;
                       return 0;
                   });
                   return {{"result", {{"msg", messages}}}};
               },
               false, ""});

    addMethod("contact/sync/check",
              {kNimbraPath, {"session", "device_id", "sync_token", "from", "version", "client_id"}, {}, true, false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   const std::string user = self.userOf(call);
                   const bool enabled = self.cloud().snapshot(user).enableSync;
                   return {{"result", {{"user_id", user}, {"enable_sync", enabled ? 1 : 0}}}};
               },
               true, ""});
    addMethod("contact/syncn",
              {kNimbraPath,
               {"session", "push_sn", "client_id", "device_id", "sync_frequency", "sync_mode", "from", "version", "format",
                "sync_token"},
               {"items", "add_ids", "update_id_map", "delete_id_map", "equal_id_map"},
               true, false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   return self.cloud().sync(self.userOf(call), text(call.params, "sync_mode"), call.params);
               },
               true, "", {"contact_count", "items", "add_ids", "update_id_map", "delete_id_map", "equal_id_map"}});
    addMethod("contact/sync/ack",
              {kNimbraPath, {"session", "sync_token", "device_id", "client_id"}, {"add_ids", "update_ids", "delete_ids"}, true,
               false,
               [](ContactsSyncStandIn& self, const ContactsSyncCall& call) -> Value {
                   return self.cloud().acknowledge(self.userOf(call), call.params);
               },
               true, "", {"add_ids", "update_ids", "delete_ids"}});
}

}  // namespace sandbox
