#pragma once
// The cloud login server's replies, field by field: the names the login client
// reads and the sandbox's login server writes, each written once here. The
// client's readers (ProvisionSDK/Utils/ProvisionReplyReader.h) take these
// fields; the reply dictionary a reader fills holds the outcome under the
// same names (provisionreply::key).
#include "platform/foundation/ReplyField.h"

namespace provisionreply {

using platform::reply::Attribute;
using platform::reply::Element;
using platform::reply::TextChild;

// Most replies: a `root` element whose `return` child is the code, with a
// description beside it.
namespace frame {
inline constexpr Element root{"root"};
inline constexpr TextChild returnCode{"return"};
inline constexpr TextChild desc{"desc"};
}  // namespace frame

// The service interface's replies (notification settings, the common
// configuration): the code as the root's attribute.
namespace service {
inline constexpr Attribute resultCode{"resultCode"};
}  // namespace service

// The credential-token reply: its code and message.
namespace token {
inline constexpr TextChild errorCode{"error_code"};
inline constexpr TextChild msg{"msg"};
}  // namespace token

// The certificate reply: the chain and the time it is valid from.
namespace cert {
inline constexpr TextChild notBefore{"notBefore"};
inline constexpr TextChild content{"content"};
}  // namespace cert

// The reply dictionary's keys of the outcome.
namespace key {
inline constexpr const char* resultCode = service::resultCode.name;
inline constexpr const char* returnCode = frame::returnCode.name;
inline constexpr const char* desc = frame::desc.name;
inline constexpr const char* errorCode = token::errorCode.name;
inline constexpr const char* msg = token::msg.name;
}  // namespace key

}  // namespace provisionreply
