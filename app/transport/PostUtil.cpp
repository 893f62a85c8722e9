#include "app/transport/PostUtil.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <cmath>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "app/EncryptUtil.h"
#include "app/UserContext.h"
#include "platform/foundation/PercentEscaping.h"
#include "messages/account/Pxmessage.pb.h"
#include "messages/core/MessageTypeRegistry.h"
#include "messages/reply/CoachTicketEnvelope.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Image.h"

using platform::Bytes;
using platform::Value;

namespace {

// Whole requests and replies go to the log at debug level; one line per
// request stays at info. The dumps are not even made when debug is off.
bool dumping() { return platform::Log::system().should_log(spdlog::level::debug); }

// Field names whose values never reach a log line in the clear.
const std::vector<std::string>& secretFields() {
    static const std::vector<std::string> names = {"accessToken", "token", "userToken", "password", "oldPassword",
                                                   "newPassword", "smsCode", "checkCode", "passwd", "payPassword",
                                                   "session", "userSession", "idNumber", "verifyCode"};
    return names;
}

// One rule for requests and replies: the names above, and any name that
// speaks of a password ("newPassword", "userPwd") or a token.
bool isSecretField(std::string_view name) {
    static const std::set<std::string> lowered = [] {
        std::set<std::string> out;
        for (const auto& s : secretFields()) out.insert(platform::Text::lowercase(s));
        return out;
    }();
    const std::string lower = platform::Text::lowercase(name);
    return lowered.count(lower) || lower.find("password") != std::string::npos ||
           lower.find("pwd") != std::string::npos || lower.find("token") != std::string::npos;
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
        const std::string lower = platform::Text::lowercase(field->name());
        if (lower.find("cellphone") != std::string::npos || lower == "target" || lower == "friends")
            value = platform::LogMask::maskPhone(value);
        else if (isSecretField(field->name()))
            value = platform::LogMask::maskSecret(value);
        else if (!platform::Text::isValidUtf8(value))
            value = "<" + std::to_string(value.size()) + " bytes>";
        text += "\"" + value + "\"";
    }
    return text + "}";
}

// Fields of the side channels' JSON that hold a phone number.
const std::vector<std::string>& phoneFields() {
    static const std::vector<std::string> names = {"cellphone", "userphone", "userid", "phone", "Phone", "userTelNumber"};
    return names;
}

std::string maskedJson(const Value& object) {
    std::string text =
        platform::LogMask::maskFields(object.dump(2, ' ', false, Value::error_handler_t::replace), &isSecretField);
    return platform::LogMask::maskFields(text, phoneFields(), &platform::LogMask::maskPhone);
}

// Whether JSON text opens more than `limit` arrays and objects inside one
// another. One pass over the bytes, cheaper than a parse that asks at every value.
bool nestsDeeperThan(const Bytes& text, int limit) {
    // Too short or too few openers to nest that deep, strings or not: its size or a plain count says so.
    if (text.size() <= static_cast<std::size_t>(limit)) return false;
    if (std::count_if(text.begin(), text.end(), [](std::uint8_t c) { return c == '{' || c == '['; }) <= limit)
        return false;
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::uint8_t c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// What a request makes of the settings, made again only once they may have
// changed (Settings::changes): every request of the main road reads these.
// Each thread that sends keeps its own, so that none waits on another.
template <class T>
struct FromSettings {
    std::uint64_t seen = 0;  // the settings' changes when made; 0: never
    T value{};

    template <class Make>
    const T& get(std::uint64_t changes, Make make) {
        if (seen != changes) {
            value = make();  // a setting that cannot be read throws, as a read would, and nothing is kept
            seen = changes;
        }
        return value;
    }
};

std::chrono::milliseconds scaledTimeout(double seconds) {
    double scaled = seconds * platform::Settings::shared().real("transport.timeout_scale");
    return std::chrono::milliseconds(static_cast<long long>(scaled * 1000));
}

// The city code header: the user's, or the default one before it is known.
std::string cityCode() {
    std::string city = UserContext::getInstance()->userCitycode();
    return city.empty() ? platform::Settings::shared().string("transport.default_city_code") : city;
}

std::string joinUrl(std::string base, const std::string& path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

// The coach-ticket key of one direction: 6 fixed characters, 12 picked from
// the key text, 6 fixed characters; all shared with the service.
std::optional<std::string> pickKeyCharacters(const std::string& direction, const std::string& text) {
    Value positions = platform::Settings::shared().value("transport.coach_ticket_" + direction + "_key_positions");
    if (!positions.is_array() || positions.size() != 12) return std::nullopt;
    std::string picked;
    for (const auto& p : positions) {
        if (!p.is_number_unsigned() || p.get<std::size_t>() >= text.size()) return std::nullopt;
        picked.push_back(text[p.get<std::size_t>()]);
    }
    return picked;
}

std::optional<std::string> coachTicketKey(const std::string& direction, const std::string& text) {
    auto& settings = platform::Settings::shared();
    const std::string base = "transport.coach_ticket_" + direction + "_key_";
    std::string prefix = settings.string(base + "prefix");
    std::string suffix = settings.string(base + "suffix");
    auto picked = pickKeyCharacters(direction, text);
    if (!picked || prefix.size() != 6 || suffix.size() != 6) return std::nullopt;
    return prefix + *picked + suffix;
}

}  // namespace

std::shared_ptr<PostUtil> PostUtil::create() {
    // One allocation for the sender and its count: a sender is made per request.
    struct Made : PostUtil {};
    return std::make_shared<Made>();
}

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
        case Kind::DelegateWithStatus:
            if (delegate && delegate->respondsToCallBackStringErrorCodeAndStatus())
                delegate->callBackStringErrorCodeAndStatus(reply, code, status);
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

namespace {

// getTime(), for a caller that has asked the settings for their changes already.
std::string timeOfSending(std::uint64_t settingsChanges) {
    // The device's wall-clock time with no zone, in Western digits whatever the locale,
    // in the zone of this moment: the device's zone may change while the application runs.
    // Formatted once a second: every request of that second carries the same text.
    static std::mutex mutex;
    static platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss", platform::TimeZone::utc(),
                                             platform::Locale::posix());
    // The text is made again only when the zone setting or the second changes.
    static std::optional<std::int64_t> lastSecond;
    static std::string lastText, lastZoneSetting;
    // The zone the setting names, made only when the setting changes; none for an empty or
    // unknown name, whose zone (the machine's) is asked for at each new second.
    static std::optional<platform::TimeZone> namedZone;
    thread_local FromSettings<std::string> zoneRead;
    auto& settings = platform::Settings::shared();
    const std::string& zoneSetting =
        zoneRead.get(settingsChanges, [&] { return settings.string("device.time_zone"); });
    const platform::Date now = platform::Clock::now();
    const auto second = static_cast<std::int64_t>(std::floor(now.timeIntervalSince1970()));
    std::lock_guard lock(mutex);
    const bool zoneChanged = zoneSetting != lastZoneSetting;
    if (lastSecond == second && !zoneChanged) return lastText;
    if (zoneChanged) namedZone = platform::TimeZone::named(zoneSetting);
    auto zone = namedZone ? *namedZone : platform::TimeZone::device();
    if (!(formatter.timeZone() == zone)) formatter.setTimeZone(zone);
    lastText = formatter.stringFromDate(now);
    lastSecond = second;
    lastZoneSetting = zoneSetting;
    return lastText;
}

}  // namespace

std::string PostUtil::getTime() { return timeOfSending(platform::Settings::shared().changes()); }

std::string PostUtil::getVersion() {
    // Made again only when the main bundle or its information changes: every request carries it.
    static std::mutex mutex;
    static std::shared_ptr<platform::Bundle> lastBundle;
    static std::uint64_t lastChanges = 0;
    static std::string lastText;
    auto bundle = platform::Bundle::main();
    const std::uint64_t changes = bundle->infoChanges();
    {
        std::lock_guard lock(mutex);
        if (bundle == lastBundle && changes == lastChanges) return lastText;
    }
    auto build = bundle->infoValue("CFBundleVersion");
    std::string number = build && build->is_string() ? build->get<std::string>() : (build ? build->dump() : "");
    std::string text = "1|" + number;
    std::lock_guard lock(mutex);
    lastBundle = std::move(bundle);
    lastChanges = changes;
    lastText = text;
    return text;
}

std::optional<Bytes> PostUtil::createPostBodyWidthDataMsgType(const Bytes& content, const std::string& msgType) {
    return envelopeFor(content, msgType, platform::Settings::shared().changes());
}

std::optional<Bytes> PostUtil::envelopeFor(const Bytes& content, const std::string& msgType, std::uint64_t changes) {
    msgType_ = msgType;
    if (dumping()) platform::Log::system().debug("{} post: {}", msgType, describeRequest(msgType, content));
    auto& settings = platform::Settings::shared();
    thread_local FromSettings<std::optional<Bytes>> contentKey;
    const auto& key = contentKey.get(changes, [&]() -> std::optional<Bytes> {
        auto made = platform::Cipher::keyFromText(settings.string("transport.content_key"), 24);
        if (!made) return std::nullopt;
        return std::move(*made);
    });
    if (!key) {
        platform::Log::system().error("{} post: the content key is not a 24-byte key", msgType);
        return std::nullopt;
    }
    auto cipher = platform::Cipher::encrypt({}, *key, content);
    if (!cipher) {
        platform::Log::system().error("{} post: {}", msgType, cipher.error().message);
        return std::nullopt;
    }
    // Filled in place and serialised once: the texts are moved in, not copied.
    PXMessage envelope;
    envelope.set_createtime(timeOfSending(changes));
    envelope.set_msgtype(msgType);
    envelope.set_version(getVersion());
    envelope.set_content(platform::Base64::encode(*cipher));
    return envelope.data();
}

const std::vector<PostUtil::PlainJsonWait>& PostUtil::plainJsonWaits() {
    using Sent = PlainJsonWait::Sent;
    static const std::vector<PlainJsonWait> waits = {
        {Sent::ByDelegate, "startPageImageAndPopWindowInfo", 2, false},  // the start page does not wait
        {Sent::WithName, "3.15.1", 10, true},                            // the utility-bill payment notice
    };
    return waits;
}

double PostUtil::timeoutSecondsFor(const std::string& msgType) {
    // Schemas that wait otherwise say so (reply_wait_seconds). Every request asks: each thread
    // keeps the answers it had, until a registration changes them. The types are the schemas'
    // few hundred; a caller's own names are bounded by the clear.
    struct Known {
        std::uint64_t registrations = 0;
        std::unordered_map<std::string, double> seconds;
    };
    thread_local Known known;
    const auto& registry = messages::MessageTypeRegistry::shared();
    if (const auto now = registry.changes(); known.registrations != now || known.seconds.size() >= 1024) {
        known.seconds.clear();
        known.registrations = now;
    }
    if (auto it = known.seconds.find(msgType); it != known.seconds.end()) return it->second;
    const double seconds = registry.replyWaitSecondsFor(msgType).value_or(5.0);
    known.seconds.emplace(msgType, seconds);
    return seconds;
}

platform::HttpRequest PostUtil::createPostRequest() { return postRequestFor(platform::Settings::shared().changes()); }

platform::HttpRequest PostUtil::postRequestFor(std::uint64_t changes) {
    auto& settings = platform::Settings::shared();
    thread_local FromSettings<std::string> portUrl, defaultCity;
    thread_local FromSettings<double> timeoutScale;
    platform::HttpRequest request;
    request.method = "POST";
    request.url = portUrl.get(changes, [&] { return settings.string("transport.server_base_url") + kMessagePortPath; });
    request.replyKind = platform::HttpReplyKind::Message;
    platform::Log::system().info("{}, post url :{}", msgType_, request.url);
    auto context = UserContext::getInstance();
    std::string city = context->userCitycode();
    if (city.empty()) city = defaultCity.get(changes, [&] { return settings.string("transport.default_city_code"); });

    request.headers.reserve(2);
    request.headers.set("cellphone", context->userTelNumber());
    request.headers.set("citycode", std::move(city));
    double seconds = timeoutSecondsFor(msgType_) *
                     timeoutScale.get(changes, [&] { return settings.real("transport.timeout_scale"); });
    request.idleTimeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    request.retries = 1;
    request.useCookies = true;
    return request;
}

std::optional<Value> PostUtil::parseDictFromRequest(const platform::HttpResponse& response) {
    try {
        // Printing and copying a reply recurse into its nesting: a reply nested
        // beyond any real one is refused rather than let run out of stack.
        constexpr int kMaxDepth = 256;
        Value parsed = nestsDeeperThan(response.body, kMaxDepth) ? Value(Value::value_t::discarded)
                                                                 : Value::parse(response.body.begin(), response.body.end(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            if (enableLog_ && dumping())
                platform::Log::system().debug("{} parseDictFromRequest dict: {}", msgType_, maskedJson(parsed));
            return parsed;
        }
        if (enableLog_)
            platform::Log::system().warn("{} parseDictFromRequest error: {}", msgType_, response.statusLine);
    } catch (const std::exception& e) {
        if (enableLog_) platform::Log::system().warn("{} parseDictFromRequest error: {}", msgType_, e.what());
    }
    return std::nullopt;
}

std::string PostUtil::sessionEndedWords(const Value& reply) {
    return messages::readReplyHead(messages::replyContent(&reply), messages::TextRule::TextOnly).resultMsg();
}

bool PostUtil::checkNeedLogout(const Value* reply) {
    const std::string text = messages::readReplyHead(messages::replyContent(reply), messages::TextRule::AsSent).resultCode();
    return text == "1" || text == "2";
}

void PostUtil::printJson(const Value& object) {
    if (enableLog_ && dumping()) platform::Log::system().debug("{}", maskedJson(object));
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
            UserContext::getInstance()->gotoLogin(sessionEndedWords(*reply));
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
    const std::uint64_t changes = platform::Settings::shared().changes();
    auto body = envelopeFor(content, msgType, changes);
    if (!body) {
        // No envelope, no request: the receiver hears at once that nothing came.
        reportAtOnce("the request body could not be made", receiver);
        return nullptr;
    }
    platform::HttpRequest request = postRequestFor(changes);
    request.body = std::move(*body);
    // The handlers keep this sender and its receiver alive until the request
    // has reported. Both share one copy of them (a std::function stores a
    // handler that holds a shared pointer on the heap: it keeps only
    // trivially copyable ones inline).
    struct Pending {
        std::shared_ptr<PostUtil> self;
        Receiver receiver;
    };
    auto pending = std::make_shared<const Pending>(Pending{shared_from_this(), std::move(receiver)});
    // The request keeps and drops its two handlers together, so the failure
    // handler's hold serves both: the completion handler takes only the
    // address, which a std::function keeps inline, without an allocation.
    request.onCompletion = [held = pending.get()](const platform::HttpResponse& response) {
        held->self->handleCompletion(response, held->receiver);
    };
    request.onFailure = [pending](const platform::Error& error) {
        pending->self->handleFailure(error, pending->receiver);
    };
    return platform::HttpClient::shared().start(std::move(request));
}

void PostUtil::reportAtOnce(const std::string& why, const Receiver& receiver) {
    platform::Dispatch::main().async([self = shared_from_this(), receiver, why] {
        self->handleFailure(platform::Error{"PostUtil", 0, why}, receiver);
    });
}

// ---- the plain-JSON path ----

std::shared_ptr<platform::HttpTask> PostUtil::msgTypeContentDelegate(
    const std::string& msgType, const Value& content, const std::shared_ptr<PostCallBackDelegate>& delegate) {
    return sendPlainJson(msgType, content, Receiver{Receiver::Kind::Delegate, delegate, {}, {}});
}

std::shared_ptr<platform::HttpTask> PostUtil::msgTypeContentDelegateWithName(
    const std::string& msgType, const Value& content, const std::shared_ptr<PostCallBackDelegate>& delegate,
    const std::string& name) {
    return sendPlainJson(msgType, content, Receiver{Receiver::Kind::DelegateWithName, delegate, name, {}});
}

std::shared_ptr<platform::HttpTask> PostUtil::msgTypeContentCallBack(const std::string& msgType, const Value& content,
                                                                     CallBack callBack) {
    return sendPlainJson(msgType, content, Receiver{Receiver::Kind::Block, nullptr, {}, std::move(callBack)});
}

std::optional<std::string> PostUtil::toJson(const Value& object) { return platform::jsonText(object); }

std::optional<Bytes> PostUtil::createPostBodyWithDictMsgType(const Value& content, const std::string& msgType) {
    msgType_ = msgType;
    if (dumping()) platform::Log::system().debug("{} post: {}", msgType, maskedJson(content));
    auto text = toJson(messages::plainRequest(msgType, getTime(), content));
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}

std::shared_ptr<platform::HttpTask> PostUtil::sendPlainJson(const std::string& msgType, const Value& content,
                                                            Receiver receiver) {
    auto body = createPostBodyWithDictMsgType(content, msgType);
    if (!body) {
        reportAtOnce("the content cannot be written as JSON", receiver);
        return nullptr;
    }
    platform::HttpRequest request = createPostRequest();
    request.body = std::move(*body);
    // The main road's short waits belong to enveloped requests; this path has its own.
    request.idleTimeout = scaledTimeout(kPlainJsonIdleSeconds);
    for (const auto& wait : plainJsonWaits()) {
        const bool keyed = wait.sent == PlainJsonWait::Sent::ByDelegate
                               ? receiver.kind == Receiver::Kind::Delegate && msgType == wait.key
                               : receiver.kind == Receiver::Kind::DelegateWithName && receiver.name == wait.key;
        if (!keyed) continue;
        request.idleTimeout = scaledTimeout(wait.idleSeconds);
        if (!wait.sentAgain) request.retries = 0;
        break;
    }
    auto self = shared_from_this();
    request.onCompletion = [self, receiver](const platform::HttpResponse& response) {
        self->handleCompletion(response, receiver);
    };
    request.onFailure = [self, receiver](const platform::Error& error) { self->handleFailure(error, receiver); };
    return platform::HttpClient::shared().start(std::move(request));
}

// ---- the portal query ----

std::shared_ptr<platform::HttpTask> PostUtil::getMsgTypeContentDelegateWithName(
    const std::string& page, const std::string& query, const std::shared_ptr<PostCallBackDelegate>& delegate,
    const std::string& name) {
    msgType_ = page;
    platform::HttpRequest request;
    request.method = "GET";
    request.url = platform::Settings::shared().string("transport.portal_base_url") + page + "?" + query;
    platform::Log::system().info("{}, get url :{}", page, platform::LogMask::maskFields(request.url, {"imei"}));
    request.headers.set("citycode", cityCode());
    request.idleTimeout = scaledTimeout(10);
    request.retries = 1;
    Receiver receiver{Receiver::Kind::DelegateWithName, delegate, name, {}};
    auto self = shared_from_this();
    request.onCompletion = [self, receiver](const platform::HttpResponse& response) {
        self->handleCompletion(response, receiver);
    };
    request.onFailure = [self, receiver](const platform::Error& error) { self->handleFailure(error, receiver); };
    return platform::HttpClient::shared().start(std::move(request));
}

// ---- the trace-record upload ----

platform::HttpRequest PostUtil::createRecordPostRequest() {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = joinUrl(platform::Settings::shared().string("transport.log_server_base_url"), kTraceRecordPath);
    request.headers.set("cellphone", UserContext::getInstance()->userTelNumber());
    request.headers.set("citycode", cityCode());
    request.idleTimeout = scaledTimeout(5);
    request.retries = 1;
    return request;
}

std::shared_ptr<platform::HttpTask> PostUtil::postRecordStringCallBack(const std::string& record, CallBack) {
    platform::HttpRequest request = createRecordPostRequest();
    request.body = Bytes(record.begin(), record.end());
    // The outcome is not looked at; the handlers only keep this sender until the request ends.
    auto self = shared_from_this();
    request.onCompletion = [self](const platform::HttpResponse&) {};
    request.onFailure = [self](const platform::Error&) {};
    return platform::HttpClient::shared().start(std::move(request));
}

// ---- image downloads ----

std::shared_ptr<platform::Image> PostUtil::downloadImage(const std::string& url) { return download(url, 10, false); }

std::shared_ptr<platform::Image> PostUtil::downloadLoadingImage(const std::string& url) { return download(url, 2, true); }

std::shared_ptr<platform::Image> PostUtil::download(const std::string& url, double seconds, bool loading) {
    platform::HttpRequest request;
    request.url = url;
    request.idleTimeout = scaledTimeout(seconds);
    request.retries = 0;
    auto result = platform::HttpClient::fetch(std::move(request));
    if (!result.ok()) {
        const std::string why = result.error ? result.error->message : "no response";
        if (loading)
            platform::Log::system().warn("error：{}", why);
        else
            platform::Log::system().warn("download {} {}", url, why);
        return nullptr;
    }
    return platform::Image::imageWithData(result.response->body);
}

// ---- the coach-ticket channel ----

std::string PostUtil::getRandomString(std::size_t count) {
    static const std::string alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~-!@#$%^&*()_+[];,./{}:<>?";
    std::string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        text.push_back(alphabet[platform::Random::uniform(static_cast<std::uint32_t>(alphabet.size()))]);
    return text;
}

std::optional<std::string> PostUtil::getTrueRequestkey(const std::string& text) {
    return pickKeyCharacters("request", text);
}

std::optional<std::string> PostUtil::getTrueResponsekey(const std::string& text) {
    return pickKeyCharacters("response", text);
}

void PostUtil::kydpMsgTypeContentDelegateWithStatus(const std::string& msgType, const Value& content,
                                                    const std::shared_ptr<PostCallBackDelegate>& delegate,
                                                    int status) {
    const Value inner = messages::portMessage(msgType, content);
    auto innerText = toJson(inner);
    if (!innerText) return;  // nothing is sent and nobody is called
    msgType_ = msgType;
    Receiver receiver{Receiver::Kind::DelegateWithStatus, delegate, {}, {}, status};

    const std::string random = getRandomString(50);
    auto key = coachTicketKey("request", random);
    std::optional<std::string> cipher;
    if (key) cipher = UserContext::getInstance()->TripleDESEncryptOrDecryptEncryptOrDecryptKey(*innerText, kTextEncrypt, *key);
    auto escapedKey = platform::PercentEscaping::escape(random, platform::PercentEscaping::kComponentAllowed);
    auto escapedContent = cipher ? platform::PercentEscaping::escape(*cipher, platform::PercentEscaping::kComponentAllowed) : std::nullopt;
    if (!escapedKey || !escapedContent) {
        // Only settings that do not make a 24-character key lead here.
        platform::Log::system().error("{} post: no coach-ticket request key from the settings", msgType);
        reportAtOnce("no coach-ticket request key", receiver);
        return;
    }
    std::string body =
        *toJson(messages::plainJsonContent(*CoachTicketEnvelope::builder().setKey(*escapedKey).setContent(*escapedContent).build()));
    if (dumping()) platform::Log::system().debug("post - {}", maskedJson(inner));

    platform::HttpRequest request;
    request.method = "POST";
    request.url = joinUrl(platform::Settings::shared().string("transport.coach_ticket_base_url"), kCoachTicketPath);
    request.headers.set("cellphone", UserContext::getInstance()->userTelNumber());
    request.headers.set("citycode", cityCode());
    request.body = Bytes(body.begin(), body.end());
    request.idleTimeout = scaledTimeout(10);
    request.retries = 0;
    auto self = shared_from_this();
    request.onCompletion = [self, receiver](const platform::HttpResponse& response) {
        self->handleCoachTicketReply(response, receiver);
    };
    request.onFailure = [self, receiver](const platform::Error& error) { self->handleFailure(error, receiver); };
    platform::HttpClient::shared().start(std::move(request));
}

void PostUtil::handleCoachTicketReply(const platform::HttpResponse& response, const Receiver& receiver) {
    try {
        Value reply = Value::parse(response.body.begin(), response.body.end(), nullptr, false);
        if (reply.is_discarded() || !reply.is_object()) {
            platform::Log::system().warn("{} coach-ticket reply error: {}", msgType_, response.statusLine);
            receiver.deliver(nullptr, 0);
            return;
        }
        if (checkNeedLogout(&reply)) {
            UserContext::getInstance()->gotoLogin(sessionEndedWords(reply));
            return;
        }
        // A reply that does not open is no reply: the caller hears code 0, as on the main road.
        std::optional<Value> opened;
        const auto envelope = messages::readPlainJson<CoachTicketEnvelope>(reply, messages::TextRule::TextOnly);
        auto keyText = envelope.hasKey() ? platform::PercentEscaping::unescape(envelope.key()) : std::nullopt;
        auto key = keyText ? coachTicketKey("response", *keyText) : std::nullopt;
        if (key && envelope.hasContent()) {
            auto escaped = UserContext::getInstance()->TripleDESEncryptOrDecryptEncryptOrDecryptKey(
                envelope.content(), kTextDecrypt, *key);
            auto text = escaped ? platform::PercentEscaping::unescape(*escaped) : std::nullopt;
            if (text) {
                Value parsed = Value::parse(*text, nullptr, false);
                if (!parsed.is_discarded() && parsed.is_object()) opened = std::move(parsed);
            }
        }
        if (!opened) {
            platform::Log::system().warn("{} coach-ticket reply error: the reply does not open", msgType_);
            receiver.deliver(nullptr, 0);
            return;
        }
        printJson(*opened);
        receiver.deliver(&*opened, 1);
    } catch (const std::exception& e) {
        platform::Log::system().error("{}_error {}", msgType_, e.what());
    } catch (...) {
        platform::Log::system().error("{}_error {}", msgType_, "unknown exception");
    }
}

// ---- the speed-test channel ----

std::shared_ptr<platform::HttpTask> PostUtil::nettestMsgTypecontentActionCallBack(const Value& content,
                                                                                  const std::string& action,
                                                                                  CallBack callBack) {
    auto json = toJson(content);
    if (!json) return nullptr;  // nothing is sent and the block is never called
    msgType_ = action;
    Bytes body;
    if (action == kSpeedTestUploadAction) {
        // Escaped over GB18030 (every character is in it), then the shared text cipher.
        auto escaped = platform::PercentEscaping::escape(*json, platform::PercentEscaping::kSpeedTestAllowed, "GB18030");
        auto cipher = escaped ? UserContext::getInstance()->TripleDESEncryptOrDecryptEncryptOrDecryptKey(
                                    *escaped, kTextEncrypt, platform::Settings::shared().string("app.speedtest_key"))
                              : std::nullopt;
        if (!cipher) {
            platform::Log::system().error("{} post: the upload cannot be enciphered", action);
            return nullptr;
        }
        body.assign(cipher->begin(), cipher->end());
    } else {
        body.assign(json->begin(), json->end());
    }
    printJson(content);

    platform::HttpRequest request;
    request.method = "POST";
    request.url = joinUrl(platform::Settings::shared().string("transport.speedtest_base_url"), kSpeedTestPath) + action;
    request.headers.set("cellphone", UserContext::getInstance()->userTelNumber());
    request.headers.set("citycode", cityCode());
    request.body = std::move(body);
    request.idleTimeout = scaledTimeout(10);
    request.retries = 1;
    auto self = shared_from_this();
    request.onCompletion = [self, callBack](const platform::HttpResponse& response) {
        self->handleSpeedTestReply(response, callBack);
    };
    request.onFailure = [self, callBack](const platform::Error& error) {
        try {
            if (callBack) callBack(nullptr, "0");
        } catch (const std::exception& e) {
            platform::Log::system().error("{}_error {}", self->msgType_, e.what());
        }
        platform::Log::system().warn("error：{}", error.message);
    };
    return platform::HttpClient::shared().start(std::move(request));
}

void PostUtil::handleSpeedTestReply(const platform::HttpResponse& response, const CallBack& callBack) {
    // Only a reply object is a reply. A body that is not JSON still came from
    // the server (flag "1", no reply); JSON of another shape fails (flag "0").
    std::optional<Value> reply;
    bool arrived = false;
    try {
        Value parsed = Value::parse(response.body.begin(), response.body.end(), nullptr, false);
        arrived = parsed.is_discarded();
        if (!parsed.is_discarded() && parsed.is_object()) reply = std::move(parsed);
        if (reply && checkNeedLogout(&*reply)) {
            UserContext::getInstance()->gotoLogin(sessionEndedWords(*reply));
            return;
        }
    } catch (const std::exception& e) {
        platform::Log::system().error("{}_error {}", msgType_, e.what());
        reply.reset();
    }
    if (!reply) platform::Log::system().warn("{} parseDictFromRequest error: {}", msgType_, response.statusLine);
    else printJson(*reply);
    // The block hears once; an exception from the block itself is not a second outcome.
    try {
        if (callBack) callBack(reply ? &*reply : nullptr, reply || arrived ? "1" : "0");
    } catch (const std::exception& e) {
        platform::Log::system().error("{}_error {}", msgType_, e.what());
    }
}
