#include "sandbox/iptv/IptvStandIn.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "sandbox/StandInRegistry.h"

using platform::Value;

namespace sandbox {

// One path of the platform: its method, the fixture it answers from, and
// the check of what it receives (an error text refuses the request).
struct IptvStandIn::Route {
    std::string method;
    std::string path;
    std::string fixture;
    enum class Body { Json, Form, Query, None } body;
    std::function<std::optional<std::string>(const Value& fields)> check;
};

namespace {

std::filesystem::path fixturesDir() {
    if (const char* dir = std::getenv("PELIX_SANDBOX_FIXTURES_ROOT"); dir && *dir)
        return std::filesystem::path(dir) / "iptv";
    return std::filesystem::path(PELIX_SANDBOX_FIXTURES_ROOT) / "iptv";
}

const StandInRegistration registration{"iptv", [] {
    StandInServer::Options options;
    options.port = static_cast<int>(platform::Settings::shared().integer("sandbox.iptv_port"));
    return std::make_unique<IptvStandIn>(options);
}};

std::string text(const Value& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : "";
}

// Every named member present and a text; nothing when so.
std::optional<std::string> requireTexts(const Value& fields, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto it = fields.find(name);
        if (it == fields.end() || !it->is_string()) return std::string("the text ") + name + " is missing";
    }
    return std::nullopt;
}

std::optional<std::string> requireValue(const Value& fields, const char* key, const char* expected) {
    if (text(fields, key) != expected) return std::string(key) + " must be " + expected;
    return std::nullopt;
}

bool isHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

std::optional<std::string> checkValidateCode(const Value& fields) {
    if (text(fields, "username").empty()) return "username is empty";
    if (text(fields, "validateCode") != platform::Settings::shared().string("telvix.validate_code"))
        return "validateCode is wrong";
    return std::nullopt;
}

template <class... Checks>
std::optional<std::string> firstOf(Checks... checks) {
    std::optional<std::string> why;
    ((why = why ? why : checks()), ...);
    return why;
}

const std::vector<IptvStandIn::Route>& routes() {
    using B = IptvStandIn::Route::Body;
    static const std::vector<IptvStandIn::Route> table = {
        {"POST", IptvStandIn::kRegisterPath, "register.json", B::Json,
         [](const Value& f) -> std::optional<std::string> {
             static const std::initializer_list<const char*> keys = {
                 "imei", "imsi", "model", "manufacturer", "board", "brand", "device", "fingerprint",
                 "hardware", "id", "release", "code", "mac", "phoneNum", "version"};
             if (f.size() != keys.size()) return "registration takes exactly its 15 keys";
             if (auto why = requireTexts(f, keys)) return why;
             if (!isHex32(text(f, "imei")) || text(f, "imsi") != text(f, "imei")) return "imei and imsi are the device identifier";
             if (text(f, "code") != "000000000000000") return "code must be fifteen zeros";
             if (text(f, "mac").empty()) return "mac is empty";
             return std::nullopt;
         }},
        {"POST", IptvStandIn::kBootPath, "findList.json", B::None, [](const Value&) { return std::optional<std::string>(); }},
        {"GET", IptvStandIn::kAnonymousLoginPath, "anonymousLogin.json", B::Query,
         [](const Value& f) {
             return firstOf([&] { return requireValue(f, "devicetype", "MOBILE"); },
                            [&] { return requireValue(f, "idType", "1"); },
                            [&] { return isHex32(text(f, "deviceid")) ? std::nullopt : std::optional<std::string>("deviceid is no vendor identifier"); });
         }},
        {"GET", IptvStandIn::kUserLoginPath, "userLogin.json", B::Query,
         [](const Value& f) {
             return firstOf([&] { return requireTexts(f, {"username", "validateCode", "deviceid", "type"}); },
                            [&] { return requireValue(f, "type", "other"); },
                            [&] { return f.contains("uid") ? requireValue(f, "userSource", "3") : std::nullopt; },
                            [&] { return checkValidateCode(f); });
         }},
        {"GET", IptvStandIn::kRegisterUserPath, "registerUser.json", B::Query,
         [](const Value& f) {
             return firstOf([&] { return requireTexts(f, {"username", "validateCode", "uid", "userSource"}); },
                            [&] { return requireValue(f, "userSource", "3"); },
                            [&] { return checkValidateCode(f); });
         }},
        {"POST", IptvStandIn::kGetJidPath, "getJid.json", B::Form,
         [](const Value& f) {
             return firstOf([&] { return requireValue(f, "userType", "2"); },
                            [&] {
                                return f.contains("uid") && text(f, "uid").find_first_not_of("0123456789") != std::string::npos
                                           ? std::optional<std::string>("uid is no number")
                                           : std::nullopt;
                            });
         }},
    };
    return table;
}

Value fieldsOf(const httplib::Params& params) {
    Value fields = Value::object();
    for (const auto& [name, value] : params) fields[name] = value;
    return fields;
}
}  // namespace

IptvStandIn::IptvStandIn() : IptvStandIn(Options{}) {}

IptvStandIn::IptvStandIn(Options options) : StandInServer(std::move(options)) {
    for (const auto& r : routes()) {
        const Route* found = &r;
        route(r.method, r.path, [this, found](const httplib::Request& request, httplib::Response& response) {
            handle(*found, request, response);
        });
    }
    route("GET", std::string(kImagesPrefix) + "*",
          [this](const httplib::Request& request, httplib::Response& response) { serveImage(request, response); });
}

std::string IptvStandIn::withBase(std::string text) const {
    const std::string marker = "{base}";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), baseUrl());
    return text;
}

Value IptvStandIn::fixtureReply(const std::string& path) const {
    for (const auto& r : routes()) {
        if (r.path != path) continue;
        if (auto body = platform::Files::readText(fixturesDir() / r.fixture)) {
            Value parsed = Value::parse(withBase(*body), nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return Value{{"code", 0}};
}

void IptvStandIn::setReply(const std::string& path, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = Value::parse(withBase(reply.dump()));
}

void IptvStandIn::setRawReplies(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    rawReplies_[path] = {std::move(replies), 0};
}

void IptvStandIn::clearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
    rawReplies_.clear();
}

std::vector<IptvRequest> IptvStandIn::decoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

void IptvStandIn::clearRecords() {
    clearRequests();
    std::lock_guard lock(mutex_);
    decoded_.clear();
}

std::vector<IptvRequest> IptvStandIn::decoded(const std::string& path) const {
    std::vector<IptvRequest> found;
    for (auto& r : decoded())
        if (r.path == path) found.push_back(std::move(r));
    return found;
}

void IptvStandIn::handle(const Route& route, const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](const std::string& why) {
        response.status = 400;
        response.set_content(Value{{"code", 400}, {"msg", why}}.dump(), "application/json;charset=UTF-8");
    };
    std::string type = request.get_header_value("Content-Type");
    Value fields = Value::object();
    switch (route.body) {
    case Route::Body::Json:
        if (type.rfind("application/json", 0) != 0) return refuse("the body must be JSON");
        fields = Value::parse(request.body, nullptr, false);
        if (fields.is_discarded() || !fields.is_object()) return refuse("the body is not a JSON object");
        break;
    case Route::Body::Form: {
        if (type.rfind("application/x-www-form-urlencoded", 0) != 0) return refuse("the body must be a form");
        httplib::Params params;
        httplib::detail::parse_query_text(request.body, params);
        fields = fieldsOf(params);
        break;
    }
    case Route::Body::Query: fields = fieldsOf(request.params); break;
    case Route::Body::None: break;
    }
    if (auto why = route.check(fields)) return refuse(*why);

    std::optional<Reply> raw;
    Value reply;
    {
        std::lock_guard lock(mutex_);
        decoded_.push_back(IptvRequest{route.path, fields});
        if (auto it = rawReplies_.find(route.path); it != rawReplies_.end() && !it->second.first.empty()) {
            auto& [list, next] = it->second;
            raw = list[std::min(next, list.size() - 1)];
            ++next;
        } else if (auto r = replies_.find(route.path); r != replies_.end()) {
            reply = r->second;
        }
    }
    if (raw) return applyReply(*raw, request, response);
    if (reply.is_null()) reply = fixtureReply(route.path);
    response.status = 200;
    response.set_content(reply.dump(), "application/json;charset=UTF-8");
}

void IptvStandIn::serveImage(const httplib::Request& request, httplib::Response& response) {
    std::string name = request.path.substr(std::string(kImagesPrefix).size());
    auto file = platform::Files::safeJoin(fixturesDir() / "images", name);
    auto bytes = file ? platform::Files::read(*file) : std::nullopt;
    if (!bytes) {
        response.status = 404;
        return;
    }
    response.status = 200;
    response.set_content(std::string(bytes->begin(), bytes->end()), "image/jpeg");
}

}  // namespace sandbox
