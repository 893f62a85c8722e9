#include "app/transport/PostUtil.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "app/EncryptUtil.h"
#include "app/UserContext.h"
#include "messages/account/Pxmessage.pb.h"
#include "messages/core/MessageTypeRegistry.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpClient.h"

using platform::Bytes;
using platform::Value;

namespace {

// Field names whose values never reach a log line in the clear.
const std::vector<std::string>& secretFields() {
    static const std::vector<std::string> names = {"accessToken", "token", "userToken", "password", "oldPassword",
                                                   "newPassword", "smsCode", "checkCode", "passwd", "payPassword",
                                                   "session", "userSession"};
    return names;
}

bool isSecretField(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& s : secretFields()) {
        std::string l;
        for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == l) return true;
    }
    return lower.find("password") != std::string::npos || lower.find("token") != std::string::npos;
}

// The request as a log text: its fields by name when the message type is
// known, with credentials masked; otherwise only its size.
std::string describeRequest(const std::string& msgType, const Bytes& content) {
    const auto* descriptor = messages::MessageTypeRegistry::shared().descriptorFor(msgType);
    if (!descriptor) return "<" + std::to_string(content.size()) + " bytes>";
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(descriptor)->New());
    if (!message->ParsePartialFromArray(content.data(), static_cast<int>(content.size())))
        return "<" + std::to_string(content.size()) + " bytes>";
    const auto* reflection = message->GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection->ListFields(*message, &fields);
    std::string text = "{";
    for (const auto* field : fields) {
        if (text.size() > 1) text += ", ";
        text += field->name() + ": ";
        if (field->type() != google::protobuf::FieldDescriptor::TYPE_STRING || field->is_repeated()) {
            text += "[...]";
            continue;
        }
        std::string value = reflection->GetString(*message, field);
        if (field->name() == "cellphone")
            value = platform::LogMask::maskPhone(value);
        else if (isSecretField(field->name()))
            value = platform::LogMask::maskSecret(value);
        else if (!platform::Text::isValidUtf8(value))
            value = "<" + std::to_string(value.size()) + " bytes>";
        text += "\"" + value + "\"";
    }
    return text + "}";
}

std::string maskedJson(const Value& object) {
    return platform::LogMask::maskFields(object.dump(2), secretFields());
}

}  // namespace

std::shared_ptr<PostUtil> PostUtil::create() { return std::shared_ptr<PostUtil>(new PostUtil()); }

void PostUtil::Receiver::deliver(const Value* reply, long code) const {
    switch (kind) {
        case Kind::DelegateWithName:
            if (delegate && delegate->respondsToCallBackStringErrorCodeWithName())
                delegate->callBackStringErrorCodeWithName(reply, code, name);
            break;
        case Kind::Delegate:
            if (delegate && delegate->respondsToCallBackStringErrorCode()) delegate->callBackStringErrorCode(reply, code);
            break;
        case Kind::Block:
            if (block) block(reply, code == 1 ? "1" : "0");
            break;
    }
}

std::shared_ptr<platform::HttpTask> PostUtil::newMsgTypeContentDelegateWithName(
    const std::string& msgType, const Bytes& content, const std::shared_ptr<PostCallBackDelegate>& delegate,
    const std::string& name) {
    return send(msgType, content, Receiver{Receiver::Kind::DelegateWithName, delegate, name, {}});
}

std::shared_ptr<platform::HttpTask> PostUtil::newMsgTypeContentDelegate(
    const std::string& msgType, const Bytes& content, const std::shared_ptr<PostCallBackDelegate>& delegate) {
    return send(msgType, content, Receiver{Receiver::Kind::Delegate, delegate, {}, {}});
}

std::shared_ptr<platform::HttpTask> PostUtil::newMsgTypeContentCallBack(const std::string& msgType,
                                                                        const Bytes& content, CallBack callBack) {
    return send(msgType, content, Receiver{Receiver::Kind::Block, nullptr, {}, std::move(callBack)});
}

std::string PostUtil::getTime() {
    // The device's wall-clock time with no zone, in Western digits whatever the locale.
    static const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss", platform::TimeZone::device(),
                                                   platform::Locale::posix());
    return formatter.stringFromDate(platform::Clock::now());
}

std::string PostUtil::getVersion() {
    auto build = platform::Bundle::main()->infoValue("CFBundleVersion");
    std::string number = build && build->is_string() ? build->get<std::string>() : (build ? build->dump() : "");
    return "1|" + number;
}

std::optional<Bytes> PostUtil::createPostBodyWidthDataMsgType(const Bytes& content, const std::string& msgType) {
    msgType_ = msgType;
    platform::Log::system().info("{} post: {}", msgType, describeRequest(msgType, content));
    auto key = platform::Cipher::keyFromText(platform::Settings::shared().string("transport.content_key"), 24);
    if (!key) {
        platform::Log::system().error("{} post: the content key is not a 24-byte key", msgType);
        return std::nullopt;
    }
    auto cipher = platform::Cipher::encrypt({}, *key, content);
    if (!cipher) {
        platform::Log::system().error("{} post: {}", msgType, cipher.error().message);
        return std::nullopt;
    }
    auto envelope = PXMessage::builder()
                        .setCreateTime(getTime())
                        .setMsgType(msgType)
                        .setVersion(getVersion())
                        .setContent(platform::Base64::encode(*cipher))
                        .build();
    return envelope->data();
}

double PostUtil::timeoutSecondsFor(const std::string& msgType) {
    // The two coin and prize-box state queries wait less.
    return (msgType == "2.20.1" || msgType == "2.50.1") ? 3.0 : 5.0;
}

platform::HttpRequest PostUtil::createPostRequest() {
    auto& settings = platform::Settings::shared();
    std::string url = settings.string("transport.server_base_url") + kMessagePortPath;
    platform::Log::system().info("{}, post url :{}", msgType_, url);
    auto context = UserContext::getInstance();
    std::string city = context->userCitycode();
    if (city.empty()) city = settings.string("transport.default_city_code");

    platform::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.set("cellphone", context->userTelNumber());
    request.headers.set("citycode", city);
    double seconds = timeoutSecondsFor(msgType_) * settings.real("transport.timeout_scale");
    request.idleTimeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    request.retries = 1;
    request.useCookies = true;
    return request;
}

std::optional<Value> PostUtil::parseDictFromRequest(const platform::HttpResponse& response) {
    try {
        Value parsed = Value::parse(response.body.begin(), response.body.end(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            if (enableLog_) platform::Log::system().info("{} parseDictFromRequest dict: {}", msgType_, maskedJson(parsed));
            return parsed;
        }
        if (enableLog_)
            platform::Log::system().warn("{} parseDictFromRequest error: {}", msgType_, response.statusLine);
    } catch (const std::exception& e) {
        if (enableLog_) platform::Log::system().warn("{} parseDictFromRequest error: {}", msgType_, e.what());
    }
    return std::nullopt;
}

bool PostUtil::checkNeedLogout(const Value* reply) {
    if (!reply || !reply->is_object()) return false;
    auto content = reply->find("content");
    if (content == reply->end() || !content->is_object()) return false;
    auto code = content->find("resultCode");
    if (code == content->end()) return false;
    std::string text;
    if (code->is_string())
        text = code->get<std::string>();
    else if (code->is_number_integer())
        text = std::to_string(code->get<long long>());
    else if (code->is_number())
        text = code->dump();
    else
        return false;
    return text == "1" || text == "2";
}

void PostUtil::printJson(const Value& object) {
    if (enableLog_) platform::Log::system().info("{}", maskedJson(object));
}

void PostUtil::printMsg(const std::string& text) {
    if (enableLog_) platform::Log::system().info("{}", text);
}

void PostUtil::handleCompletion(const platform::HttpResponse& response, const Receiver& receiver) {
    try {
        auto reply = parseDictFromRequest(response);
        if (!reply) {
            receiver.deliver(nullptr, 0);
            return;
        }
        if (checkNeedLogout(&*reply)) {
            UserContext::getInstance()->gotoLogin();
            return;
        }
        receiver.deliver(&*reply, 1);
    } catch (const std::exception& e) {
        platform::Log::system().error("{}_error {}", msgType_, e.what());
    } catch (...) {
        platform::Log::system().error("{}_error {}", msgType_, "unknown exception");
    }
}

void PostUtil::handleFailure(const platform::Error& error, const Receiver& receiver) {
    try {
        receiver.deliver(nullptr, 0);
    } catch (const std::exception& e) {
        platform::Log::system().error("{}_error {}", msgType_, e.what());
    }
    platform::Log::system().warn("{} error：{}", msgType_, error.message);
}

std::shared_ptr<platform::HttpTask> PostUtil::send(const std::string& msgType, const Bytes& content,
                                                   Receiver receiver) {
    auto body = createPostBodyWidthDataMsgType(content, msgType);
    if (!body) {
        // No envelope, no request: the receiver hears at once that nothing came.
        platform::Dispatch::main().async([self = shared_from_this(), receiver] {
            self->handleFailure(platform::Error{"PostUtil", 0, "the request body could not be made"}, receiver);
        });
        return nullptr;
    }
    platform::HttpRequest request = createPostRequest();
    request.body = std::move(*body);
    // The handlers keep this sender and its receiver alive until the request has reported.
    auto self = shared_from_this();
    request.onCompletion = [self, receiver](const platform::HttpResponse& response) {
        self->handleCompletion(response, receiver);
    };
    request.onFailure = [self, receiver](const platform::Error& error) { self->handleFailure(error, receiver); };
    return platform::HttpClient::shared().start(std::move(request));
}
