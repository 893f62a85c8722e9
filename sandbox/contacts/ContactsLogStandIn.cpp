#include "sandbox/contacts/ContactsLogStandIn.h"

#include <algorithm>

#include "platform/crypto/Digest.h"
#include "platform/foundation/Settings.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"

using platform::Value;

namespace sandbox {
namespace {

Value refusal(int code, const std::string& message) {
    return {{"result", 0}, {"error", {{"errorCode", code}, {"errorMsg", message}}}};
}

const StandInRegistration registeredContactsLogStandIn{"contacts-log", "sandbox.contacts_log_port", {
    {"sync.log_upload_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<ContactsLogStandIn>(options);
}};

}  // namespace

ContactsLogStandIn::ContactsLogStandIn() : ContactsLogStandIn(Options{}) {}

ContactsLogStandIn::ContactsLogStandIn(Options options) : StandInServer(std::move(options)) {
    route("POST", kSettingPath, [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response, kSettingPath, {"session", "channel"});
    });
    route("POST", kUploadPath, [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response, kUploadPath, {"format", "uploadTime", "logContext"});
    });
}

void ContactsLogStandIn::setReply(const std::string& path, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = reply;
}

std::vector<ContactsLogCall> ContactsLogStandIn::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::string ContactsLogStandIn::signature(const Value& params, const std::string& timestamp) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : params.items())
        if (value.is_string() && key != "signature") pairs.emplace_back(key, value.get<std::string>());
    pairs.emplace_back("timestamp", timestamp);
    std::sort(pairs.begin(), pairs.end());
    std::string text;
    for (const auto& [key, value] : pairs) text += key + "=" + value;
    text += platform::Settings::shared().string("sync.log_signing_key");
    return platform::Digest::hex(platform::DigestAlgorithm::SHA1, text);
}

void ContactsLogStandIn::handle(const httplib::Request& request, httplib::Response& response, const std::string& path,
                                const std::vector<std::string>& required) {
    auto answer = [&](const Value& reply) { response.set_content(reply.dump(), "application/json; charset=utf-8"); };
    static const std::string prefix = "jsonStr=";
    if (request.body.rfind(prefix, 0) != 0) return answer(refusal(1001, "the body is not jsonStr=..."));
    Value body = Value::parse(request.body.substr(prefix.size()), nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("requestId") || !body["requestId"].is_string() ||
        !body.contains("params") || !body["params"].is_object())
        return answer(refusal(1001, "jsonStr is not {requestId, params}"));
    const std::string timestamp = request.get_header_value("timestamp");
    if (timestamp.empty() || timestamp.find_first_not_of("0123456789") != std::string::npos)
        return answer(refusal(1002, "the timestamp header is missing"));
    const Value& params = body["params"];
    if (params.contains("timestamp")) return answer(refusal(1002, "the timestamp travels as a header only"));
    for (const auto& key : required)
        if (!params.contains(key)) return answer(refusal(1003, "parameter " + key + " is missing"));
    if (path == kUploadPath && !params["logContext"].is_array())
        return answer(refusal(1003, "logContext is not a list"));
    if (!params.contains("signature") || !params["signature"].is_string() ||
        params["signature"].get<std::string>() != signature(params, timestamp))
        return answer(refusal(1004, "the signature does not match"));
    Value reply;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({path, timestamp, body});
        if (auto found = replies_.find(path); found != replies_.end()) reply = found->second;
    }
    if (reply.is_null()) {
        const std::string name = path == kSettingPath ? "logupload_getLogSetting" : "logupload_errorUpload";
        reply = ContactsSyncStandIn::fixture(name).value_or(Value{{"result", 1}, {"data", Value::object()}});
    }
    answer(reply);
}

}  // namespace sandbox
