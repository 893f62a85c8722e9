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
using FlagChild = Child<bool>;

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

// A content's description, as many replies carry it (in a `contentInfo`).
namespace content {
inline constexpr Element element{"contentInfo"};
inline constexpr TextChild contentID{"contentID"};
inline constexpr TextChild digest{"digest"};
inline constexpr TextChild contentName{"contentName"};
inline constexpr TextChild contentSuffix{"contentSuffix"};
inline constexpr NumberChild contentSize{"contentSize"};
inline constexpr TextChild contentDesc{"contentDesc"};
inline constexpr NumberChild contentType{"contentType"};
inline constexpr FlagChild isShared{"isShared"};
inline constexpr TextChild thumbnailURL{"thumbnailURL"};
inline constexpr TextChild updateTime{"updateTime"};
inline constexpr NumberChild contentOrigin{"contentOrigin"};
inline constexpr NumberChild safestate{"safestate"};
inline constexpr TextChild bigthumbnailURL{"bigthumbnailURL"};
inline constexpr TextChild presentURL{"presentURL"};
inline constexpr TextChild presentLURL{"presentLURL"};
inline constexpr TextChild presentHURL{"presentHURL"};
inline constexpr NumberChild transferstate{"transferstate"};
inline constexpr NumberChild commentCount{"commentCount"};
inline constexpr TextChild uploadTime{"uploadTime"};
inline constexpr NumberChild shareDoneeCount{"shareDoneeCount"};
inline constexpr NumberChild openType{"openType"};
inline constexpr TextChild updateShareTime{"updateShareTime"};
inline constexpr NumberChild etagOprType{"etagOprType"};
inline constexpr NumberChild auditResult{"auditResult"};
inline constexpr TextChild channel{"channel"};
inline constexpr TextChild parentCatalogId{"parentCatalogId"};
inline constexpr NumberChild fileVersion{"fileVersion"};
inline constexpr NumberChild fileEtag{"fileEtag"};
inline constexpr TextChild version{"version"};
inline constexpr NumberChild tombstoned{"tombstoned"};
inline constexpr NumberChild moved{"moved"};  // the last of the name counts
inline constexpr TextChild proxyID{"proxyID"};
inline constexpr NumberChild shareType{"shareType"};
inline constexpr TextChild owner{"owner"};
inline constexpr TextChild modifier{"modifier"};
// Further values as `item`s of a key and a value.
inline constexpr Element extInfo{"extInfo"};
inline constexpr Element extItem{"item"};
inline constexpr TextChild extKey{"key"};
inline constexpr TextChild extValue{"value"};
// A picture's shooting time.
inline constexpr Element exif{"exif"};
inline constexpr TextChild exifCreateTime{"createTime"};
}  // namespace content

// A catalog's description (in a `catalogInfo`). Some replies name its update
// time "updataTime"; the later of the two names counts.
namespace catalog {
inline constexpr Element element{"catalogInfo"};
inline constexpr TextChild catalogName{"catalogName"};
inline constexpr TextChild catalogID{"catalogID"};
inline constexpr TextChild path{"path"};
inline constexpr NumberChild catalogType{"catalogType"};
inline constexpr FlagChild isShared{content::isShared.name};
inline constexpr TextChild createTime{content::exifCreateTime.name};
inline constexpr TextChild updataTime{"updataTime"};
inline constexpr TextChild updateTime{content::updateTime.name};
inline constexpr NumberChild catalogLevel{"catalogLevel"};
inline constexpr NumberChild shareDoneeCount{content::shareDoneeCount.name};
inline constexpr NumberChild eTagOprType{"ETagOprType"};
inline constexpr NumberChild openType{content::openType.name};
inline constexpr NumberChild dirEtag{"dirEtag"};
inline constexpr NumberChild tombstoned{content::tombstoned.name};
inline constexpr NumberChild moved{content::moved.name};
inline constexpr TextChild proxyID{content::proxyID.name};
inline constexpr TextChild parentCatalogId{content::parentCatalogId.name};
inline constexpr NumberChild isFixedDir{"isFixedDir"};
inline constexpr NumberChild isSynced{"isSynced"};
inline constexpr NumberChild shareType{content::shareType.name};
}  // namespace catalog

// The reply to the disk's figures (getDiskInfo); the reply dictionary holds
// them under their names.
namespace diskInfo {
inline constexpr Element element{"diskInfo"};
inline constexpr NumberChild freeDiskSize{"freeDiskSize"};
inline constexpr NumberChild diskSize{"diskSize"};
}  // namespace diskInfo

// A catalog in a tree of catalogs (a `catalogNode`), with its children.
namespace node {
inline constexpr Element element{"catalogNode"};
inline constexpr TextChild catalogID{catalog::catalogID.name};
inline constexpr TextChild catalogName{catalog::catalogName.name};
inline constexpr NumberChild dirEtag{catalog::dirEtag.name};
inline constexpr Element childNodeList{"childNodeList"};
}  // namespace node

// The short forms of a moved or copied description.
namespace lite {
inline constexpr Element contentList{"liteContentInfoList"};
inline constexpr Element content{"liteContentInfo"};
inline constexpr TextChild contentID{content::contentID.name};
inline constexpr NumberChild fileEtag{content::fileEtag.name};
inline constexpr Element catalogList{"liteCatalogInfoList"};
inline constexpr Element catalog{"liteCatalogInfo"};
inline constexpr TextChild catalogID{catalog::catalogID.name};
inline constexpr NumberChild dirEtag{catalog::dirEtag.name};
}  // namespace lite

// The reply to a folder's listing (getDisk): a window of its catalogs and contents.
namespace disk {
inline constexpr Element result{"getDiskResult"};
inline constexpr TextChild parentCatalogID{"parentCatalogID"};
inline constexpr NumberChild nodeCount{"nodeCount"};
inline constexpr Element catalogList{"catalogList"};
inline constexpr Element contentList{"contentList"};
}  // namespace disk

// The reply to a folder's sync (syncDirFileInfo): the changes after a token, a
// page at a time, and the token to go on from.
namespace sync {
inline constexpr Element result{"syncDirFileInfoRsp"};
inline constexpr NumberChild syncToken{"syncToken"};
inline constexpr NumberChild snapshotToken{"snapshotToken"};
inline constexpr NumberChild completed{"completed"};
inline constexpr Element catalogList{"catalogInfoList"};
inline constexpr Element contentList{"contentInfoList"};
}  // namespace sync

// The reply to an upload's announcement (pcUploadFileRequest): the task that
// takes the bytes, where they go, and the content each file becomes.
namespace upload {
inline constexpr Element result{"uploadResult"};
inline constexpr TextChild taskID{"uploadTaskID"};
inline constexpr TextChild redirectionUrl{"redirectionUrl"};
inline constexpr Element newContentList{"newContentIDList"};
inline constexpr Element newContent{"newContent"};
inline constexpr TextChild contentID{content::contentID.name};
inline constexpr TextChild contentName{content::contentName.name};
inline constexpr TextChild isNeedUpload{"isNeedUpload"};
inline constexpr NumberChild fileEtag{content::fileEtag.name};
inline constexpr NumberChild fileVersion{content::fileVersion.name};
}  // namespace upload

// The root of the message and link services' replies.
inline constexpr Element resultRoot{"result"};

// The links' replies: the links made (getOutLink), the links listed
// (getOutLinkLst) and a folder inside a link (getOutLinkInfo).
namespace link {
// What their records share.
inline constexpr TextChild linkID{"linkID"};
inline constexpr TextChild linkUrlMin{"linkUrlMin"};
inline constexpr TextChild lkName{"lkName"};
inline constexpr TextChild ctTime{"ctTime"};
inline constexpr TextChild udTime{"udTime"};
inline constexpr NumberChild dlTimes{"dlTimes"};
inline constexpr NumberChild coType{"coType"};
inline constexpr TextChild desc{frame::desc.name};  // the link's own description
// The links made.
inline constexpr Element made{"getOutLinkRes"};
inline constexpr Element madeSet{"getOutLinkResSet"};
inline constexpr Element madeOne{"getOutLinkResOne"};
inline constexpr TextChild objID{"objID"};
inline constexpr TextChild linkUrl{"linkUrl"};
inline constexpr TextChild passwd{"passwd"};
// The links listed.
inline constexpr Element listed{"getOutLinkLstRes"};
inline constexpr NumberChild count{"count"};
inline constexpr Element outLinks{"outLinks"};
inline constexpr Element outLink{"outLink"};
inline constexpr TextChild url{"url"};
inline constexpr TextChild lastUdTime{"lastUdTime"};
inline constexpr TextChild lastAudTime{"lastAudTime"};
inline constexpr NumberChild fNum{"fNum"};
inline constexpr NumberChild tolSize{"tolSize"};
inline constexpr TextChild audRes{"audRes"};
inline constexpr TextChild audDesc{"audDesc"};
inline constexpr NumberChild linkType{"linkType"};
inline constexpr NumberChild objType{"objType"};
inline constexpr NumberChild pubType{"pubType"};
inline constexpr TextChild smallThumbnail{"smallThumbnail"};
// A folder inside a link: its folders and files.
inline constexpr Element folder{"getOutLinkInfoRes"};
inline constexpr TextChild pCaID{"pCaID"};
inline constexpr NumberChild nodNum{"nodNum"};
inline constexpr Element caLst{"caLst"};
inline constexpr Element caInfo{"outLinkCaInfo"};
inline constexpr TextChild caID{"caID"};
inline constexpr TextChild caName{"caName"};
inline constexpr Element coLst{"coLst"};
inline constexpr Element coInfo{"outLinkCoInfo"};
inline constexpr TextChild coID{"coID"};
inline constexpr TextChild coName{"coName"};
inline constexpr TextChild coSuffix{"coSuffix"};
inline constexpr NumberChild coSize{"coSize"};
inline constexpr TextChild thumbnailURL{content::thumbnailURL.name};
inline constexpr TextChild bthumbnailURL{"bthumbnailURL"};
inline constexpr TextChild presentURL{content::presentURL.name};
inline constexpr NumberChild safestate{content::safestate.name};
inline constexpr NumberChild transferstate{content::transferstate.name};
inline constexpr TextChild nikeName{"nikeName"};
inline constexpr TextChild isCreator{"isCreator"};
}  // namespace link

// The reply to a range of an upload's bytes: the frame alone, on this root;
// a refusal is an `error` root with the code as its child.
namespace range {
inline constexpr Element root{upload::result.name};
inline constexpr Element refusal{"error"};
}  // namespace range

}  // namespace ndreply
