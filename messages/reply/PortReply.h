#pragma once
// A reply of the message port: the envelope {"msgType", "content"} around a
// content that opens with the head every reply carries (ReplyHead) and goes
// on with the fields of the reply's own schema. The application reads its
// replies here and the stand-ins write theirs here, so that no key of the
// envelope or of the head is written anywhere else.
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.pb.h"
#include "platform/foundation/Value.h"

namespace messages {

// The result code of a reply that did what was asked.
inline constexpr std::string_view kReplySucceeded = "0";

template <class Content>
struct PortReply {
    std::string msgType;  // empty when the envelope names none
    ReplyHead head;
    Content content;

    bool succeeded() const { return head.resultCode() == kReplySucceeded; }
    bool is(std::string_view type) const { return msgType == type; }
};

// The reply's content object; an empty object when there is no reply, it is
// not an object or its content is none.
const platform::Value& replyContent(const platform::Value* reply);
// The envelope's "msgType" as text; empty when it names none.
std::string replyType(const platform::Value* reply, TextRule rule = TextRule::Plain);
ReplyHead readReplyHead(const platform::Value& content, TextRule rule = TextRule::Plain);
// Whether the reply's head says it did what was asked, without reading the rest.
bool replySucceeded(const platform::Value* reply, TextRule rule = TextRule::Plain);

namespace detail {
inline void readContent(const platform::Value& content, platform::Value& into, TextRule) { into = content; }
inline void readContent(const platform::Value& content, google::protobuf::Message& into, TextRule rule) {
    readPlainJson(content, into, rule);
}
}  // namespace detail

// The reply read through its content's schema; platform::Value keeps the
// content as it came, for a reply read by the head alone.
template <class Content = platform::Value>
PortReply<Content> readPortReply(const platform::Value* reply, TextRule rule = TextRule::Plain) {
    PortReply<Content> read;
    read.msgType = replyType(reply, rule);
    const platform::Value& content = replyContent(reply);
    read.head = readReplyHead(content, rule);
    detail::readContent(content, read.content, rule);
    return read;
}

// The reply the service writes: the head, then the fields of `content` (a
// schema's message, or an object of fields), under the envelope of `msgType`
// (left out when empty).
ReplyHead replyHead(std::string_view code, std::string_view message);
platform::Value portReply(std::string_view msgType, const ReplyHead& head);
platform::Value portReply(std::string_view msgType, const ReplyHead& head, const google::protobuf::Message& content);
platform::Value portReply(std::string_view msgType, const ReplyHead& head, const platform::Value& content);
// The head of a reply already written, set anew (its other fields kept).
void setReplyHead(platform::Value& reply, const ReplyHead& head);
// The content of a reply being written, to change its fields in place; made
// an empty object when it is none.
platform::Value& writableReplyContent(platform::Value& reply);

// A message in the envelope alone, {"msgType", "content"}: how a channel that
// sends an operation's own fields, with no head and no moment, wraps them.
struct PortMessage {
    std::string msgType;
    platform::Value content;  // an object
};
platform::Value portMessage(std::string_view msgType, const platform::Value& content);
// None unless it is an object with a text "msgType" and an object "content".
std::optional<PortMessage> readPortMessage(const platform::Value& message);

// A request of the plain-JSON path, in the same envelope with the moment it
// was sent ("yyyy-MM-dd HH:mm:ss"): {"msgType", "createTime", "content"}.
platform::Value plainRequest(std::string_view msgType, std::string_view createTime, const platform::Value& content);

// The keys of the envelope and of the head, for a reader that parses replies
// with another JSON library and for the stand-in's checks of a request.
struct ReplyKeys {
    const char* msgType;
    const char* createTime;
    const char* content;
    const char* resultCode;
    const char* resultMsg;
};
const ReplyKeys& replyKeys();

}  // namespace messages
