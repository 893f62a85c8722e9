#include "messages/reply/PortReply.h"

namespace messages {
namespace {

constexpr const char* kType = "msgType";
constexpr const char* kContent = "content";
constexpr const char* kCreateTime = "createTime";

platform::Value withHead(const ReplyHead& head, const platform::Value& content) {
    platform::Value out = plainJsonContent(head);
    if (content.is_object())
        for (const auto& [key, value] : content.items())
            if (!out.contains(key)) out[key] = value;
    return out;
}

}  // namespace

const platform::Value& replyContent(const platform::Value* reply) {
    static const platform::Value none = platform::Value::object();
    if (!reply || !reply->is_object()) return none;
    const auto it = reply->find(kContent);
    return it != reply->end() && it->is_object() ? *it : none;
}

std::string replyType(const platform::Value* reply, TextRule rule) {
    if (!reply || !reply->is_object()) return {};
    const auto it = reply->find(kType);
    return it == reply->end() ? std::string() : plainJsonText(*it, rule).value_or("");
}

ReplyHead readReplyHead(const platform::Value& content, TextRule rule) {
    ReplyHead head;
    readPlainJson(content, head, rule);
    return head;
}

bool replySucceeded(const platform::Value* reply, TextRule rule) {
    return readReplyHead(replyContent(reply), rule).resultCode() == kReplySucceeded;
}

ReplyHead replyHead(std::string_view code, std::string_view message) {
    ReplyHead head;
    head.set_resultcode(std::string(code));
    head.set_resultmsg(std::string(message));
    return head;
}

platform::Value portReply(std::string_view msgType, const ReplyHead& head) {
    return portReply(msgType, head, platform::Value::object());
}

platform::Value portReply(std::string_view msgType, const ReplyHead& head, const google::protobuf::Message& content) {
    return portReply(msgType, head, plainJsonContent(content));
}

platform::Value portReply(std::string_view msgType, const ReplyHead& head, const platform::Value& content) {
    platform::Value reply = platform::Value::object();
    if (!msgType.empty()) reply[kType] = std::string(msgType);
    reply[kContent] = withHead(head, content);
    return reply;
}

void setReplyHead(platform::Value& reply, const ReplyHead& head) {
    if (!reply.is_object()) return;
    platform::Value& content = writableReplyContent(reply);
    const platform::Value fields = plainJsonContent(head);
    for (const auto& [key, value] : fields.items()) content[key] = value;
}

platform::Value portMessage(std::string_view msgType, const platform::Value& content) {
    return platform::Value{{kType, std::string(msgType)}, {kContent, content}};
}

std::optional<PortMessage> readPortMessage(const platform::Value& message) {
    if (!message.is_object()) return std::nullopt;
    const auto type = message.find(kType);
    const auto content = message.find(kContent);
    if (type == message.end() || !type->is_string() || content == message.end() || !content->is_object())
        return std::nullopt;
    return PortMessage{type->get<std::string>(), *content};
}

platform::Value plainRequest(std::string_view msgType, std::string_view createTime, const platform::Value& content) {
    return platform::Value{{kType, std::string(msgType)}, {kCreateTime, std::string(createTime)}, {kContent, content}};
}

platform::Value& writableReplyContent(platform::Value& reply) {
    if (!reply.is_object()) reply = platform::Value::object();
    platform::Value& content = reply[kContent];
    if (!content.is_object()) content = platform::Value::object();
    return content;
}

const ReplyKeys& replyKeys() {
    static const ReplyKeys keys = [] {
        const auto* head = ReplyHead::descriptor();
        return ReplyKeys{kType, kCreateTime, kContent, head->FindFieldByNumber(ReplyHead::kResultCodeFieldNumber)->name().c_str(),
                         head->FindFieldByNumber(ReplyHead::kResultMsgFieldNumber)->name().c_str()};
    }();
    return keys;
}

}  // namespace messages
