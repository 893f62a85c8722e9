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
inline constexpr Element data{"data"};
inline constexpr TextChild st{"st"};
inline constexpr TextChild expires{"expires"};
}  // namespace token

// The certificate reply: the chain and the time it is valid from.
namespace cert {
inline constexpr TextChild notBefore{"notBefore"};
inline constexpr TextChild content{"content"};
}  // namespace cert

// The server addresses and settings a login reply gives in its `serverinfo`,
// each kept by its name; the third-party login's carries its ticket there.
namespace serverInfo {
inline constexpr Element element{"serverinfo"};
inline constexpr TextChild cabhttpurl{"cabhttpurl"};
inline constexpr TextChild imsdomain{"imsdomain"};
inline constexpr TextChild orderStat{"orderStat"};
inline constexpr TextChild cabhttpsurl{"cabhttpsurl"};
inline constexpr TextChild pubkey{"pubkey"};
inline constexpr TextChild ctdaccesscode{"ctdaccesscode"};
inline constexpr TextChild cabsrvurl{"cabsrvurl"};
inline constexpr TextChild liveupdateurl{"liveupdateurl"};
inline constexpr TextChild snsconnectorurl{"snsconnectorurl"};
inline constexpr TextChild rifurl{"rifurl"};
inline constexpr TextChild imsuser{"imsuser"};
inline constexpr TextChild imspwd{"imspwd"};
inline constexpr TextChild cabsyncmlurl{"cabsyncmlurl"};
inline constexpr TextChild portalurl{"portalurl"};
inline constexpr TextChild imsaddr{"imsaddr"};
inline constexpr TextChild svnuser{"svnuser"};
inline constexpr TextChild svnpwd{"svnpwd"};
inline constexpr TextChild svnlist{"svnlist"};
inline constexpr TextChild cabgroupurl{"cabgroupurl"};
inline constexpr TextChild nduploadurl{"nduploadurl"};
inline constexpr TextChild xmppaddr{"xmppaddr"};
inline constexpr TextChild endDate{"endDate"};
inline constexpr TextChild hbtime{"hbtime"};
inline constexpr TextChild boshurl{"boshurl"};
inline constexpr TextChild rifhttpsurl{"rifhttpsurl"};
inline constexpr TextChild marketurl{"marketurl"};
inline constexpr TextChild invitecodeurl{"invitecodeurl"};
inline constexpr TextChild pingurl{"pingurl"};
inline constexpr TextChild testTermConnectURL{"testTermConnectURL"};
inline constexpr TextChild wapUrl{"wapUrl"};
inline constexpr TextChild tmpTicket{"tmpTicket"};
inline constexpr TextChild passID{"passID"};
}  // namespace serverInfo

// The client version a third-party login reply offers (`clientVersion`).
namespace clientVersion {
inline constexpr Element element{"clientVersion"};
inline constexpr TextChild name{"name"};
inline constexpr TextChild version{"version"};
inline constexpr TextChild description{"description"};
inline constexpr TextChild url{"url"};
inline constexpr TextChild forceupdate{"forceupdate"};
inline constexpr TextChild md5{"md5"};
inline constexpr TextChild size{"size"};
inline constexpr TextChild updateMode{"updateMode"};
}  // namespace clientVersion

// The login replies' fields beside the frame: the login's (login.do), the
// token refresh's and the dynamic password's, and the third-party login's,
// which repeats some server settings on its root. Numbers are read from their
// text.
namespace login {
inline constexpr TextChild userid{"userid"};
inline constexpr TextChild loginid{"loginid"};
inline constexpr TextChild token{"token"};
inline constexpr TextChild expiretime{"expiretime"};
inline constexpr TextChild user{"user"};
inline constexpr TextChild virid{"virid"};
inline constexpr TextChild lang{"lang"};
inline constexpr TextChild loginFirstTime{"loginFirstTime"};
inline constexpr TextChild status{"status"};
inline constexpr TextChild loginFailCount{"loginFailCount"};
inline constexpr TextChild isTmpPwd{"isTmpPwd"};
inline constexpr TextChild loginCd{"loginCd"};
inline constexpr TextChild usrPwd{"usrPwd"};
inline constexpr TextChild expiryDate{"expiryDate"};
inline constexpr TextChild globalDirSync{"globalDirSync"};
// The token refresh and the dynamic password.
inline constexpr TextChild mode{"mode"};
// The third-party login.
inline constexpr TextChild sbc{"sbc"};
inline constexpr TextChild heartime{"heartime"};
inline constexpr TextChild domain{"domain"};
inline constexpr TextChild htslist{"htslist"};
inline constexpr TextChild extSecInfo{"extSecInfo"};
inline constexpr TextChild account{"account"};
inline constexpr TextChild deviceID{"deviceID"};
inline constexpr TextChild authToken{"authToken"};
inline constexpr TextChild areaCode{"areaCode"};
inline constexpr TextChild provCode{"provCode"};
inline constexpr TextChild funcId{"funcId"};
inline constexpr TextChild lastloginip{"lastloginip"};
inline constexpr TextChild atExpiretime{"atExpiretime"};
inline constexpr TextChild srvInfoVer{"srvInfoVer"};
inline constexpr TextChild imspwd{serverInfo::imspwd.name};
inline constexpr TextChild svnuser{serverInfo::svnuser.name};
inline constexpr TextChild svnpwd{serverInfo::svnpwd.name};
inline constexpr TextChild svnlist{serverInfo::svnlist.name};
inline constexpr Element userExtInfo{"userExtInfo"};
}  // namespace login

// The common configuration (getCommConfig): pairs of a key and a value, and
// the configuration's version.
namespace commConfig {
inline constexpr Element info{"configInfo"};
inline constexpr Element pairs{"pairsItemList"};
inline constexpr Element pair{"pairsItem"};
inline constexpr TextChild key{"key"};
inline constexpr TextChild value{"value"};
inline constexpr TextChild version{clientVersion::version.name};
}  // namespace commConfig

// The picture code (GetPicCode): the picture and its ID as attributes, or a
// refusal with its code and the message for the user.
namespace pictureCode {
inline constexpr Element picture{"pic-certificate"};
inline constexpr Attribute id{"id"};
inline constexpr Attribute pic{"pic"};
inline constexpr Element refusal{"error"};
inline constexpr Attribute code{"code"};
inline constexpr Attribute userMsg{"user-msg"};
}  // namespace pictureCode

// A number's home area (getNumAttribution).
namespace attribution {
inline constexpr TextChild isLocal{"isLocal"};
inline constexpr TextChild areaCode{login::areaCode.name};
}  // namespace attribution

// The reply dictionary's keys of the outcome.
namespace key {
inline constexpr const char* resultCode = service::resultCode.name;
inline constexpr const char* returnCode = frame::returnCode.name;
inline constexpr const char* desc = frame::desc.name;
inline constexpr const char* errorCode = token::errorCode.name;
inline constexpr const char* msg = token::msg.name;
}  // namespace key

}  // namespace provisionreply
