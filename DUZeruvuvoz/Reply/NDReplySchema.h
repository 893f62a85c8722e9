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
// Further fields that the file listings hand on as they stand.
inline constexpr TextChild phyFileID{"phyFileID"};
inline constexpr NumberChild isFocusContent{"isFocusContent"};
inline constexpr NumberChild eTagOprType{"ETagOprType"};
inline constexpr TextChild realContentID{"realContentID"};
inline constexpr NumberChild shareFlag{"shareFlag"};
inline constexpr NumberChild readFlag{"readFlag"};
inline constexpr TextChild ownerUserId{"ownerUserId"};
inline constexpr TextChild ownerMSISDN{"ownerMSISDN"};
inline constexpr NumberChild isCancel{"isCancel"};
inline constexpr TextChild storagePlatformId{"storagePlatformId"};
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
inline constexpr NumberChild eTagOprType{content::eTagOprType.name};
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

// The count of a list's entries, which a list element carries beside them.
inline constexpr Attribute listLength{"length"};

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

// The account services' replies: each below the root (`<request>Rsp`) in its
// own element. The names of a record's fields are shared where two records
// carry a field of the same name.
namespace account {
// Service settings (getSvcSetting).
inline constexpr Element getSvcSettingRes{"getSvcSettingRes"};
inline constexpr TextChild loginNotify{"loginNotify"};
inline constexpr TextChild loginNotify4G3{"loginNotify4G3"};
inline constexpr TextChild closeTaTa{"closeTaTa"};
inline constexpr TextChild shareNotify{"shareNotify"};
// Login records (getLoginRec).
inline constexpr Element getLoginRecRes{"getLoginRecRes"};
inline constexpr NumberChild count{link::count.name};
inline constexpr Element loginRecs{"loginRecs"};
inline constexpr Element loginRec{"loginRec"};
inline constexpr TextChild id{"id"};
inline constexpr TextChild loginTime{"loginTime"};
inline constexpr TextChild clientIP{"clientIP"};
inline constexpr TextChild clienType{"clienType"};
inline constexpr TextChild devType{"devType"};
inline constexpr TextChild clientVer{"clientVer"};
inline constexpr TextChild os{"os"};
inline constexpr TextChild mac{"mac"};
inline constexpr NumberChild status{"status"};
inline constexpr TextChild statusTxt{"statusTxt"};
// The app backup list (getAppBackupStatus, getAppBackupList): `appInfo`s.
inline constexpr Element getAppBackupStatusRes{"getAppBackupStatusRes"};
inline constexpr TextChild errormsg{"errormsg"};
inline constexpr Element apps{"apps"};
inline constexpr Element getAppBackupListRes{"getAppBackupListRes"};
inline constexpr Element appLst{"appLst"};
inline constexpr Element appInfo{"appInfo"};
inline constexpr TextChild ver{"ver"};
inline constexpr TextChild versionName{"versionName"};
inline constexpr TextChild name{"name"};
inline constexpr TextChild contentID{content::contentID.name};
inline constexpr TextChild desc{frame::desc.name};
inline constexpr TextChild iconURL{"iconURL"};
inline constexpr TextChild size{"size"};
inline constexpr NumberChild state{"state"};
inline constexpr TextChild updateTime{content::updateTime.name};
inline constexpr TextChild downURL{"downURL"};
inline constexpr TextChild notifyURL{"notifyURL"};
// Rank, levels and tasks (getUsrRank, getLevel, getUsrTask).
inline constexpr Element userRankInfo{"userRankInfo"};
inline constexpr NumberChild exp{"exp"};
inline constexpr NumberChild level{"level"};
inline constexpr NumberChild nextExp{"nextExp"};
inline constexpr NumberChild point{"point"};
inline constexpr Element getLevelRes{"getLevelRes"};
inline constexpr Element levLst{"levLst"};
inline constexpr Element usrLev{"usrLev"};
inline constexpr Element getUsrTaskRes{"getUsrTaskRes"};
inline constexpr Element tasks{"tasks"};
inline constexpr Element taskUserInfo{"taskUserInfo"};
inline constexpr NumberChild sn{"sn"};
inline constexpr NumberChild expVal{"expVal"};
inline constexpr NumberChild peroid{"peroid"};
inline constexpr NumberChild maxCount{"maxCount"};
inline constexpr NumberChild compCount{"compCount"};
inline constexpr NumberChild type{"type"};
// Public accounts (getPubAcc, crtSubPubAcc, getPubAccModRecord).
inline constexpr Element getPubAccRspList{"getPubAccRspList"};
inline constexpr Element getPubAccListRsp{"getPubAccListRsp"};
inline constexpr Element getPubAccRsp{"getPubAccRsp"};
inline constexpr NumberChild totalNum{"totalNum"};
inline constexpr TextChild pubaccount{"pubaccount"};
inline constexpr TextChild suffix_url{"suffix_url"};
inline constexpr TextChild catalogID{catalog::catalogID.name};
inline constexpr TextChild path{catalog::path.name};
inline constexpr NumberChild sharelevel{"sharelevel"};
inline constexpr NumberChild recommflag{"recommflag"};
inline constexpr TextChild cntlabel{"cntlabel"};
inline constexpr TextChild logo_b{"logo_b"};
inline constexpr TextChild logo_s{"logo_s"};
inline constexpr NumberChild agreeflag{"agreeflag"};
inline constexpr NumberChild subflag{"subflag"};
inline constexpr NumberChild fansnum{"fansnum"};
inline constexpr TextChild twoDimCode{"twoDimCode"};
inline constexpr TextChild hide{"hide"};
inline constexpr TextChild provCode{"provCode"};
inline constexpr NumberChild readStatus{"readStatus"};
inline constexpr NumberChild showSeq{"showSeq"};
inline constexpr TextChild seqEffBegin{"seqEffBegin"};
inline constexpr TextChild seqEffEnd{"seqEffEnd"};
inline constexpr Element latestFolder{"latestFolder"};
inline constexpr Element folderInfo{"folderInfo"};
inline constexpr TextChild folderName{"folderName"};
inline constexpr TextChild modTime{"modTime"};
inline constexpr TextChild productId{"productId"};
inline constexpr TextChild originalPrice{"originalPrice"};
inline constexpr NumberChild chargeType{"chargeType"};
inline constexpr Element crtSubPubAccRsp{"crtSubPubAccRsp"};
inline constexpr Element retInfos{"retInfos"};
inline constexpr Element pubAccResult{"pubAccResult"};
inline constexpr TextChild retCode{"retCode"};
inline constexpr Element getPubAccModRecordRsp{"getPubAccModRecordRsp"};
inline constexpr Element records{"records"};
inline constexpr Element pubAccModRecord{"pubAccModRecord"};
inline constexpr TextChild modSeq{"modSeq"};
inline constexpr TextChild folderId{"folderId"};
inline constexpr Element items{"items"};
inline constexpr Element pubAccModRecordItem{"pubAccModRecordItem"};
inline constexpr TextChild itemId{"itemId"};
inline constexpr TextChild itemName{"itemName"};
inline constexpr TextChild thumbnailURL{content::thumbnailURL.name};
inline constexpr Element extInfo{content::extInfo.name};
inline constexpr Element item{content::extItem.name};
inline constexpr TextChild key{content::extKey.name};
inline constexpr TextChild value{content::extValue.name};
}  // namespace account

// The application lock's replies: its state (`appLoginRspInfo`) and the
// question that unlocks a forgotten password.
namespace appLock {
inline constexpr Element appLoginRspInfo{"appLoginRspInfo"};
inline constexpr TextChild status{account::status.name};
inline constexpr TextChild appSessionID{"appSessionID"};
inline constexpr TextChild pwdValFailNum{"pwdValFailNum"};
inline constexpr Element getPwdQuestionRes{"getPwdQuestionRes"};
inline constexpr TextChild question{"question"};
}  // namespace appLock

// The user's profile (queryUserInfos): the profile and the disk's size.
namespace profile {
inline constexpr Element queryUserInfosRes{"queryUserInfosRes"};
inline constexpr Element profileInfo{"profileInfo"};
inline constexpr NumberChild status{account::status.name};
inline constexpr TextChild updatetime{"updatetime"};
inline constexpr TextChild createtime{"createtime"};
inline constexpr TextChild extMsisdn{"extMsisdn"};
inline constexpr TextChild extEmail{"extEmail"};
inline constexpr Element netDiskInfo{"netDiskInfo"};
inline constexpr NumberChild diskTotalSize{"diskTotalSize"};
inline constexpr NumberChild freeDiskSize{diskInfo::freeDiskSize.name};
inline constexpr NumberChild largeThan{"largeThan"};
}  // namespace profile

// The marketing service's replies: the code and description as the root's
// children, the records beside them.
namespace market {
// Free-space missions (getMissionInfo, rptMission).
inline constexpr TextChild inviteCode{"inviteCode"};
inline constexpr Element freeMissionInfos{"freeMissionInfos"};
inline constexpr Element freeMissionInfo{"freeMissionInfo"};
inline constexpr TextChild missionId{"missionId"};
inline constexpr TextChild missionName{"missionName"};
inline constexpr TextChild describe{"describe"};
inline constexpr NumberChild terminal{"terminal"};
inline constexpr NumberChild freeSpace{"freeSpace"};
inline constexpr NumberChild activeTime{"activeTime"};
inline constexpr NumberChild maxTimes{"maxTimes"};
inline constexpr NumberChild finishTimes{"finishTimes"};
inline constexpr NumberChild finishedTimes{"finishedTimes"};
// Push messages (getPushMsg).
inline constexpr Element pushMsgInfos{"pushMsgInfos"};
inline constexpr Element pushMsgInfo{"pushMsgInfo"};
inline constexpr TextChild pushMsgId{"pushMsgId"};
inline constexpr TextChild title{"title"};
inline constexpr TextChild content{"content"};
inline constexpr TextChild url{link::url.name};
inline constexpr TextChild endTime{"endTime"};
// Adverts (getAdvert): three lists whose records share their first fields.
inline constexpr NumberChild totalCount{"totalCount"};
inline constexpr Element advertInfos{"advertInfos"};
inline constexpr Element advertInfo{"advertInfo"};
inline constexpr NumberChild id{account::id.name};
inline constexpr TextChild imgUrl{"imgUrl"};
inline constexpr TextChild imgDigest{"imgDigest"};
inline constexpr TextChild linkUrl{link::linkUrl.name};
inline constexpr TextChild tips{"tips"};
inline constexpr NumberChild sort{"sort"};
inline constexpr Element webHPAdvertInfos{"webHPAdvertInfos"};
inline constexpr Element webHPAdvertInfo{"webHPAdvertInfo"};
inline constexpr TextChild bgImgUrl{"bgImgUrl"};
inline constexpr TextChild bgImgDigest{"bgImgDigest"};
inline constexpr TextChild bgColour{"bgColour"};
inline constexpr Element marketAdvertInfos{"marketAdvertInfos"};
inline constexpr Element marketAdvertInfo{"marketAdvertInfo"};
inline constexpr NumberChild isEnd{"isEnd"};
inline constexpr NumberChild playCount{"playCount"};
inline constexpr NumberChild enableShare{"enableShare"};
}  // namespace market

// The message service's replies (on the `result` root).
namespace message {
// A message (`uniMsg`) with its contents, as the listing and the detail give it.
inline constexpr Element uniMsg{"uniMsg"};
inline constexpr TextChild msgID{"msgID"};
inline constexpr TextChild oID{"oID"};
inline constexpr TextChild usr{"usr"};
inline constexpr TextChild rcv{"rcv"};
inline constexpr TextChild snd{"snd"};
inline constexpr TextChild ttl{"ttl"};
inline constexpr NumberChild mType{"mType"};
inline constexpr NumberChild drct{"drct"};
inline constexpr NumberChild lType{"lType"};
inline constexpr TextChild t{"t"};
inline constexpr NumberChild sz{"sz"};
inline constexpr NumberChild osz{"osz"};
inline constexpr NumberChild flt{"flt"};
inline constexpr TextChild cc{"cc"};
inline constexpr TextChild bcc{"bcc"};
inline constexpr TextChild ctlg{"ctlg"};
inline constexpr TextChild txt{"txt"};
inline constexpr NumberChild txtType{"txtType"};
inline constexpr TextChild mCls{"mCls"};
inline constexpr TextChild mdType{"mdType"};
inline constexpr TextChild pID{"pID"};
inline constexpr NumberChild impt{"impt"};
inline constexpr NumberChild dFlg{"dFlg"};
inline constexpr NumberChild rdFlg{"rdFlg"};
inline constexpr NumberChild rpFlg{"rpFlg"};
inline constexpr NumberChild state{account::state.name};
inline constexpr NumberChild fwdFlg{"fwdFlg"};
inline constexpr TextChild cmnt{"cmnt"};
inline constexpr NumberChild cNum{"cNum"};
inline constexpr TextChild attachInfo{"attachInfo"};
inline constexpr Element ctnLst{"ctnLst"};
inline constexpr Element msgCtn{"msgCtn"};
inline constexpr NumberChild sn{account::sn.name};
inline constexpr TextChild name{account::name.name};
inline constexpr NumberChild size{account::size.name};
inline constexpr NumberChild type{account::type.name};
inline constexpr TextChild cid{"cid"};
inline constexpr NumberChild ctn{"ctn"};
inline constexpr TextChild url{link::url.name};
// A message added (addMsg): its id, the disk's figures and the upload's part,
// which has an upload announcement's fields.
inline constexpr Element addMsgRt{"addMsgRt"};
inline constexpr Element diskInfo{ndreply::diskInfo::element.name};
inline constexpr NumberChild cSize{"cSize"};
inline constexpr NumberChild oSize{"oSize"};
inline constexpr Element upld{"upld"};
// Messages added at once (addMultiMsg), by their sequence numbers.
inline constexpr Element addMultiMsgRt{"addMultiMsgRt"};
inline constexpr Element succMsgRtList{"succMsgRtList"};
inline constexpr Element succAddMsgRt{"succAddMsgRt"};
inline constexpr TextChild seq{"seq"};
inline constexpr Element failMsgRtList{"failMsgRtList"};
inline constexpr Element failMsgRt{"failMsgRt"};
inline constexpr TextChild errorCode{"errorCode"};
inline constexpr TextChild desc{frame::desc.name};
inline constexpr Element dupMsgRtList{"dupMsgRtList"};
inline constexpr Element dupMsgRt{"dupMsgRt"};
// A listing (getUniMsg): its figures, the folders and the messages.
inline constexpr Element uniMsgSet{"uniMsgSet"};
inline constexpr NumberChild count{link::count.name};
inline constexpr NumberChild unrdMsgSum{"unrdMsgSum"};
inline constexpr Element ctlgList{"ctlgList"};
inline constexpr Element msgLst{"msgLst"};
inline constexpr Element catalogEntry{"CatalogInfo"};  // a catalog's description here
// A message's detail (getUniMsgByID) with its receipts.
inline constexpr Element uniMsgDtlWithAtt{"uniMsgDtlWithAtt"};
inline constexpr Element uniMsgDtl{"uniMsgDtl"};
inline constexpr Element rcvRpt{"rcvRpt"};
inline constexpr Element msgRcvRpt{"msgRcvRpt"};
inline constexpr NumberChild stat{"stat"};
// Message contacts (getMsgContacts).
inline constexpr Element array{"array"};
inline constexpr Element msgContact{"msgContact"};
inline constexpr TextChild MSISDN{"MSISDN"};
inline constexpr NumberChild msgNum{"msgNum"};
inline constexpr NumberChild unReadMsgNum{"unReadMsgNum"};
inline constexpr TextChild maxTime{"maxTime"};
inline constexpr NumberChild msgType{"msgType"};
inline constexpr TextChild msgCtnt{"msgCtnt"};
}  // namespace message

// The shares' replies. A share (`shareInfo` in the share list, `shrInfo` in
// the share details) names its sharer, sharees and the shared item; the
// searches' hits carry a `shareInfo` of flags instead.
namespace share {
inline constexpr Element shareInfo{"shareInfo"};
inline constexpr Element shrInfo{"shrInfo"};
inline constexpr TextChild sharer{"sharer"};
inline constexpr Element shareeInfoList{"shareeInfoList"};
inline constexpr Element shareeInfo{"shareeInfo"};
inline constexpr Element shareRscID{"shareRscID"};
inline constexpr NumberChild shareType{content::shareType.name};
// A sharee and the shared item, as maps of their children.
inline constexpr TextChild sharee{"sharee"};
inline constexpr NumberChild role{"role"};
inline constexpr TextChild status{account::status.name};
inline constexpr NumberChild readStus{"readStus"};
inline constexpr NumberChild oprType{"oprType"};
inline constexpr TextChild objID{link::objID.name};
inline constexpr NumberChild objType{link::objType.name};
inline constexpr TextChild name{account::name.name};
// The invitations' results (inviteShare).
inline constexpr Element inviteShareRes{"inviteShareRes"};
inline constexpr TextChild shareResult{"shareResult"};
inline constexpr Element shareRspInfoList{"shareRspInfoList"};
inline constexpr Element shareRspInfo{"shareRspInfo"};
inline constexpr TextChild result{"result"};
// The share list (getShareList) and the share details (getShareInfo).
inline constexpr Element getShareListRsp{"getShareListRsp"};
inline constexpr NumberChild totalNums{"totalNums"};
inline constexpr Element detailShareRspInfoList{"detailShareRspInfoList"};
inline constexpr Element detailShareRspInfo{"detailShareRspInfo"};
inline constexpr TextChild shareTime{"shareTime"};
inline constexpr Element getShareInfoRes{"getShareInfoRes"};
inline constexpr Element shareInfoList{"shareInfoList"};
// A file's link (createFileLink).
inline constexpr Element createFileLinkRes{"createFileLinkRes"};
inline constexpr TextChild fileLink{"fileLink"};
inline constexpr TextChild extParam{"extParam"};
// A search hit's share.
inline constexpr NumberChild shareFlag{content::shareFlag.name};
inline constexpr NumberChild readFlag{content::readFlag.name};
inline constexpr TextChild owner{content::owner.name};
inline constexpr TextChild donee{"donee"};
inline constexpr NumberChild cmntFlag{"cmntFlag"};
inline constexpr NumberChild dlFlag{"dlFlag"};
}  // namespace share

// The searches' replies: the simple and the advanced search give one shape,
// the hits of each kind with their share (share::info), a message hit with a
// message's fields and these two.
namespace search {
inline constexpr Element simpleSearchRes{"simpleSearchRes"};
inline constexpr Element advanceSearchRes{"advanceSearchRes"};
inline constexpr NumberChild count{link::count.name};
inline constexpr Element srchCtlgList{"srchCtlgList"};
inline constexpr Element srchCtlgInfo{"srchCtlgInfo"};
inline constexpr Element srchCntList{"srchCntList"};
inline constexpr Element srchCntInfo{"srchCntInfo"};
inline constexpr Element srchMsgList{"srchMsgList"};
inline constexpr Element searchMsgInfo{"searchMsgInfo"};
inline constexpr NumberChild duration{"duration"};
inline constexpr TextChild channel{content::channel.name};
// The counts below a folder (qryCtnCtlgCount).
inline constexpr Element userCtnCtlg{"userCtnCtlg"};
inline constexpr NumberChild ctnCount{"ctnCount"};
inline constexpr NumberChild ctlgCount{"ctlgCount"};
inline constexpr NumberChild ctlgSpcCnt{"ctlgSpcCnt"};
// The contents found below a folder (searchCtlgCntnt).
inline constexpr Element inFolder{"searchCtlgCntntRes"};
inline constexpr NumberChild totalCount{market::totalCount.name};
inline constexpr Element contentList{disk::contentList.name};
// A folder's catalogs (getCatalogInfos).
inline constexpr Element getCatalogInfosRes{"getCatalogInfosRes"};
inline constexpr Element catalogInfoList{sync::catalogList.name};
}  // namespace search

// The timeline events' replies: the event made (newEvent) and the events
// listed (getEvents). The reader hands an event's fields on as a dictionary
// under their names.
namespace event {
inline constexpr Element newEventRes{"newEventRes"};
inline constexpr TextChild eventID{"eventID"};
inline constexpr Element getEventsRes{"getEventsRes"};
inline constexpr NumberChild count{link::count.name};
inline constexpr Element eventList{"eventList"};
// An event (`eventInfo`).
inline constexpr Element eventInfo{"eventInfo"};
inline constexpr TextChild eventOwner{"eventOwner"};
inline constexpr NumberChild eventType{"eventType"};
inline constexpr NumberChild spaceContext{"spaceContext"};
inline constexpr TextChild spaceOwner{"spaceOwner"};
inline constexpr TextChild space{"space"};
inline constexpr TextChild spaceName{"spaceName"};
inline constexpr TextChild operator_{"operator"};
inline constexpr TextChild objectName{"objectName"};
inline constexpr TextChild subObjects{"subObjects"};
inline constexpr TextChild clientType{"clientType"};
inline constexpr NumberChild objectNum{"objectNum"};
inline constexpr TextChild extInfo{content::extInfo.name};
inline constexpr TextChild oprTime{"oprTime"};
inline constexpr NumberChild status{account::status.name};
inline constexpr TextChild relativeEventID{"relativeEventID"};
}  // namespace event

// A content's update (updateContentInfo): its new tag and name.
namespace contentUpdate {
inline constexpr Element result{"updateContentInfoRes"};
inline constexpr NumberChild fileEtag{content::fileEtag.name};
inline constexpr TextChild contentName{content::contentName.name};
}  // namespace contentUpdate

// The thumbnails' addresses (getMutiCtnThbnlURLs): per content, a list of
// addresses, one a size.
namespace thumbnail {
inline constexpr Element array{message::array.name};
inline constexpr Element thbnlURL{"thbnlURL"};
inline constexpr TextChild contentID{content::contentID.name};
inline constexpr Element url{link::url.name};
inline constexpr TextChild item{content::extItem.name};
}  // namespace thumbnail

// The catalog operations' replies: catalogs made at once (creatMultiCatalog,
// `catalogNode`s), descriptions moved (moveContentCatalog, their short forms)
// or copied (copyContentCatalog, the copies' IDs), several descriptions at once
// (multiGetCatalogInfos) and a catalog's update (updateCatalogInfo).
namespace catalogOps {
inline constexpr Element madeResult{"creatMultiCatalogRes"};
inline constexpr Element madeNodes{"ctlgNodeList"};
inline constexpr Element movedResult{"moveContentCatalogRes"};
inline constexpr Element copiedIDs{message::array.name};
inline constexpr TextChild copiedID{content::extItem.name};
inline constexpr Element describedResult{"multiGetCatalogInfosRes"};
inline constexpr Element describedCatalogs{sync::catalogList.name};
inline constexpr Element describedContents{"fileInfoList"};
inline constexpr Element updatedResult{"updateCatalogInfoRes"};
inline constexpr NumberChild dirEtag{catalog::dirEtag.name};
inline constexpr TextChild catalogName{catalog::catalogName.name};
}  // namespace catalogOps

// The feedback service's replies (a feedback, a feedback file's upload slot):
// the code and message as the root's children, the slot in a `result`.
namespace feedback {
inline constexpr Element root{"response"};
inline constexpr TextChild code{"code"};
inline constexpr TextChild msg{"msg"};
inline constexpr Element result{resultRoot.name};
inline constexpr TextChild url{link::url.name};
inline constexpr TextChild fileId{"fileId"};
inline constexpr TextChild taskId{"taskId"};
}  // namespace feedback

}  // namespace ndreply
