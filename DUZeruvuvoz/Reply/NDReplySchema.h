#pragma once
// The cloud service's replies, field by field: the names the client reads and
// the sandbox's stand-in writes, each written once here. A field says where it
// stands in its element (an attribute or a child element) and what it holds;
// the client's readers (DUZeruvuvoz/Utils/NDReplyReader.h) take these fields,
// and so do the stand-in's writers (sandbox/cloud/CloudXml.h).
#include "platform/foundation/ReplyField.h"

namespace ndreply {

using platform::reply::Attribute;
using platform::reply::Child;
using platform::reply::Element;
using platform::reply::NumberChild;
using platform::reply::TextChild;

// What the root element of a reply carries about its outcome. Most replies
// give the code as the root's attribute, the marketing ones and the transfer
// service's refusals as a child; the description is an attribute, a child or
// both. The client's reply dictionary and the callback information it hands on
// hold them under the same names.
namespace frame {
inline constexpr Attribute resultCode{"resultCode"};
inline constexpr TextChild resultCodeChild{resultCode.name};
inline constexpr Attribute desc{"desc"};
inline constexpr TextChild descChild{desc.name};
}  // namespace frame

// The reply to an upload's announcement (pcUploadFileRequest): the task that
// takes the bytes, where they go, and the content each file becomes.
namespace upload {
inline constexpr Element result{"uploadResult"};
inline constexpr TextChild taskID{"uploadTaskID"};
inline constexpr TextChild redirectionUrl{"redirectionUrl"};
inline constexpr Element newContentList{"newContentIDList"};
inline constexpr Element newContent{"newContent"};
inline constexpr TextChild contentID{"contentID"};
inline constexpr TextChild contentName{"contentName"};
inline constexpr TextChild isNeedUpload{"isNeedUpload"};
inline constexpr NumberChild fileEtag{"fileEtag"};
inline constexpr NumberChild fileVersion{"fileVersion"};
}  // namespace upload

// The reply to a range of an upload's bytes: the frame alone, on this root;
// a refusal is an `error` root with the code as its child.
namespace range {
inline constexpr Element root{upload::result.name};
inline constexpr Element refusal{"error"};
}  // namespace range

}  // namespace ndreply
