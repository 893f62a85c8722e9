#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"

#include <array>
#include <mutex>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessorSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorRequest.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

// A member's handler entry, its selector taken from the member's registry entry.
template <auto Member>
constexpr NDServiceIFAccessor::ReplyHandler handler() {
    return {FXSelectorEntry<Member>::name, Member};
}

const NDServiceIFAccessor::RequestType kRequestTypes[NDServiceIFAccessor::kRequestTypeCount] = {
    {0, "getDiskInfoWithMsisdn", "getDiskInfo", NDServiceBase::File, "/solvaneApp/devapp/IUser", nullptr, {}},
    {1, "getContentInfosByType", "getContentInfosByType", NDServiceBase::File, "/solvaneApp/devapp/IContent", "getContentInfosByType:%@", handler<&NDServiceIFAccessor::handleGetContentInfosByTypeWithCallbackInfo>()},
    {2, "getAllContentInfosBySuffix", "getAllContentInfosBySuffix", NDServiceBase::File, "/solvaneApp/devapp/IContent", "getAllContentInfosBySuffix:%@", handler<&NDServiceIFAccessor::handleGetAllContentInfosBySuffixWithCallbackInfo>()},
    {3, "getContentInfo", "getContentInfo", NDServiceBase::File, "/solvaneApp/devapp/IContent", nullptr, {}},
    {4, "updateContentInfo", "updateContentInfo", NDServiceBase::File, "/solvaneApp/devapp/IContent", "updateContentInfo:%@", handler<&NDServiceIFAccessor::handleUpdateContentInfoResponseWithCallbackInfo>()},
    {5, "getMutiCtnThbnlURLs", "getMutiCtnThbnlURLs", NDServiceBase::File, "/solvaneApp/devapp/IContent", "getMutiCtnThbnlURLs:%@", handler<&NDServiceIFAccessor::handleGetMutiCtnThbnlURLsWithCallbackInfo>()},
    {6, "getOutLink", "getOutLink", NDServiceBase::OutLink, "/solvaneApp/devapp/IOutLink", "createGetOutLink, strXml:%@.", {}},
    {7, "getOutLinkLst", "getOutLinkLst", NDServiceBase::OutLink, "/solvaneApp/devapp/IOutLink", "createGetOutLinkLst, strXml:%@.", {}},
    {8, "getOutLinkInfo", "getOutLinkInfo", NDServiceBase::OutLink, "/solvaneApp/devapp/IOutLink", "createGetOutLinkInfo, strXml:%@.", {}},
    {9, "delOutLink", "delOutLink", NDServiceBase::OutLink, "/solvaneApp/devapp/IOutLink", "createDelOutLink, strXml:%@.", {}},
    {10, "modOutLink", "modOutLink", NDServiceBase::OutLink, "/solvaneApp/devapp/IOutLink", "createModOutLink, strXml:%@.", {}},
    {11, "addMsgInput", "addMsg", NDServiceBase::Message, "/solvaneApp/extIntf/IMessage", "createAddMsg, strXml:%@.", {}},
    {12, "addMultiMsgInput", "addMultiMsg", NDServiceBase::Message, "/solvaneApp/extIntf/IMessage", "createAddMultiMsg, strXml:%@.", {}},
    {13, "delCatalogMsgInput", "delCatalogMsg", NDServiceBase::Message, "/solvaneApp/devapp/ICatalog", "createDelCatalogMsg, strXml:%@.", {}},
    {14, "getUniMsgInput", "getUniMsg", NDServiceBase::Message, "/solvaneApp/extIntf/IMessage", "createGetUniMsg, strXml:%@.", {}},
    {15, "getUniMsgByIDInput", "getUniMsgByID", NDServiceBase::Message, "/solvaneApp/extIntf/IMessage", "createGetUniMsgByID, strXml:%@.", {}},
    {16, "getMsgContacts", "getMsgContacts", NDServiceBase::Message, "/solvaneApp/devapp/IMessage", "getMsgContacts, strXml:%@.", {}},
    {17, "mgtMessageInfo", "mgtMessageInfo", NDServiceBase::Message, "/solvaneApp/devapp/IMessage", "mgtMessageInfo, strXml:%@.", {}},
    {18, "searchCtlgCntnt", "searchCtlgCntnt", NDServiceBase::File, "/solvaneApp/devapp/saes_nd.ISearch", "searchCtlgCntnt:%@", handler<&NDServiceIFAccessor::handleSearchCtlgCntntResponseWithCallbackInfo>()},
    {19, "getWholeCatalog", "getWholeCatalog", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {20, "getDisk", "getDisk", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {21, "createCatalog", "creatCatalog", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {22, "createMultiCatalog", "creatMultiCatalog", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {23, "moveContentCatalog", "moveContentCatalog", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {24, "multiGetCatalogFileInfos", "multiGetCatalogFileInfos", NDServiceBase::File, "/solvaneApp/devapp/saes_nd.ICatalog", nullptr, {}},
    {25, "syncDirFileInfo", "syncDirFileInfo", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {26, "delCatalogContent", "delCatalogContent", NDServiceBase::File, "/solvaneApp/devapp/IContent", "delCatalogContent:%@", handler<&NDServiceIFAccessor::handleDelCatalogContentResponseWithCallbackInfo>()},
    {27, "copyContentCatalog", "copyContentCatalog", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", "copyContentCatalog:%@", handler<&NDServiceIFAccessor::handleCopyContentCatalogWithCallbackInfo>()},
    {28, "updateCatalogInfo", "updateCatalogInfo", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {29, "mgtVirDirInfo", "mgtVirDirInfo", NDServiceBase::File, "/solvaneApp/devapp/ICatalog", "mgtVirDirInfo:%@", handler<&NDServiceIFAccessor::handleMgtVirDirInfoWithCallbackInfo>()},
    {30, "simpleSearch", "simpleSearch", NDServiceBase::Trans, "/solvaneApp/devapp/ISearch", nullptr, {}},
    {31, "qryCtnCtlgCount", "qryCtnCtlgCount", NDServiceBase::Trans, "/solvaneApp/devapp/ICatalog", nullptr, {}},
    {32, "advanceSearch", "advanceSearch", NDServiceBase::Trans, "/solvaneApp/devapp/ISearch", nullptr, {}},
    {33, "getCatalogInfos", "getCatalogInfos", NDServiceBase::Trans, "/solvaneApp/devapp/saes_nd.ICatalog", nullptr, {}},
    {34, "pcUploadFileRequest", "pcUploadFileRequest", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {35, "syncUploadTaskInfo", "syncUploadTaskInfo", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {36, "delUploadTask", "delUploadTask", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {37, "downloadRequest", "downloadRequest", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {38, "addOffLineTask", "addOffLineTask", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {39, "getOffLine", "getOffLine", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {40, "updateOffLineTask", "updateOffLineTask", NDServiceBase::Trans, "/solvaneApp/devapp/IUploadAndDownload", nullptr, {}},
    {41, "newEvent", "newEvent", NDServiceBase::Trans, "/solvaneApp/devapp/saes_timeline.IEvent", nullptr, {}},
    {42, "getEvents", "getEvents", NDServiceBase::Trans, "/solvaneApp/devapp/saes_timeline.IEvent", nullptr, {}},
    {43, "undoEvent", "undoEvent", NDServiceBase::Trans, "/solvaneApp/devapp/saes_timeline.IEvent", nullptr, {}},
    {44, "queryUserInfos", "queryUserInfos", NDServiceBase::All, "/solvaneApp/devapp/saes_user.IUser", nullptr, {}},
    {45, "inviteShare", "inviteShare", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {46, "cancelShare", "cancelShare", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {47, "getShareList", "getShareList", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {48, "getShareInfo", "getShareInfo", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {49, "leaveShare", "leaveShare", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {50, "replyShare", "replyShare", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IShare", nullptr, {}},
    {51, "createFileLink", "createFileLink", NDServiceBase::Trans, "/solvaneApp/devapp/saes_nd.IFileLink", nullptr, {}},
    {52, "setSvcSetting", "setSvcSetting", NDServiceBase::Trans, "/solvaneApp/devapp/saes_user.IUser", nullptr, {}},
    {53, "getSvcSetting", "getSvcSetting", NDServiceBase::Trans, "/solvaneApp/devapp/saes_user.IUser", nullptr, {}},
    {54, "getLoginRec", "getLoginRec", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZLogin.ILogin", nullptr, {}},
    {55, "delLoginRec", "delLoginRec", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZLogin.ILogin", nullptr, {}},
    {56, "getAppBackupStatus", "getAppBackupStatus", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZAPK.IBackup", nullptr, {}},
    {57, "updateAppBackupList", "updateAppBackupList", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZAPK.IBackup", nullptr, {}},
    {58, "getAppBackupList", "getAppBackupList", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZAPK.IBackup", nullptr, {}},
    {59, "sendNotifySMS", "sendNotifySMS", NDServiceBase::Trans, "/solvaneApp/devapp/saes_message.IMessage", nullptr, {}},
    {60, "sendNotifyEmail", "sendNotifyEmail", NDServiceBase::Trans, "/solvaneApp/devapp/saes_message.IMessage", nullptr, {}},
    {61, "recordOprLogEx", "recordOprLogEx", NDServiceBase::Trans, "/solvaneApp/devapp/ILog", nullptr, {}},
    {62, "feedbackFileUpload", "", NDServiceBase::Input, "", nullptr, {}},
    {63, "feedback", "", NDServiceBase::Input, "", nullptr, {}},
    {64, "getUsrRank", "getUsrRank", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZRank.IRank", nullptr, {}},
    {65, "getLevel", "getLevel", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZRank.IRank", nullptr, {}},
    {66, "getUsrTask", "getUsrTask", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZRank.IRank", nullptr, {}},
    {67, "reportRankOpr", "reportRankOpr", NDServiceBase::Trans, "/solvaneApp/devapp/saes_QZRank.IRank", nullptr, {}},
    {68, "getPubAcc", "getPubAcc", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IPubAcc", nullptr, {}},
    {69, "crtSubPubAcc", "crtSubPubAcc", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IPubAcc", nullptr, {}},
    {70, "getPubAccModRecord", "getPubAccModRecord", NDServiceBase::Trans, "/solvaneApp/devapp/saes_share.IPubAcc", nullptr, {}},
    {71, "getAppLoginStatus", "getAppLoginStatus", NDServiceBase::Trans, "/solvaneApp/devapp/ISafe", nullptr, {}},
    {72, "appLogin", "appLogin", NDServiceBase::Trans, "/solvaneApp/devapp/ISafe", nullptr, {}},
    {73, "appLogout", "appLogout", NDServiceBase::Trans, "/solvaneApp/devapp/ISafe", nullptr, {}},
    {74, "setAppPwd", "setAppPwd", NDServiceBase::Trans, "/solvaneApp/devapp/ISafe", nullptr, {}},
    {75, "getAppPwd", "getAppPwd", NDServiceBase::Trans, "/solvaneApp/devapp/ISafe", nullptr, {}},
    {76, "setPwdForgot", "setPwdForgot", NDServiceBase::Trans, "/solvaneApp/devapp/saes_safe.ISafe", nullptr, {}},
    {77, "getPwdQuestion", "getPwdQuestion", NDServiceBase::Trans, "/solvaneApp/devapp/saes_safe.ISafe", nullptr, {}},
    {78, "findPwd", "findPwd", NDServiceBase::Trans, "/solvaneApp/devapp/saes_safe.ISafe", nullptr, {}},
    {79, "getMissionInfo", "getMissionInfo", NDServiceBase::Market, "/nimmk/api/IFreeMission", nullptr, {}},
    {80, "rptMission", "rptMission", NDServiceBase::Market, "/nimmk/api/IFreeMission", nullptr, {}},
    {81, "rptInvitation", "rptInvitation", NDServiceBase::Market, "/nimmk/api/IFreeMission", nullptr, {}},
    {82, "getPushMsg", "getPushMsg", NDServiceBase::Market, "/nimmk/api/IMarketing", nullptr, {}},
    {83, "getAdvert", "getAdvert", NDServiceBase::Market, "/nimmk/api/IAdvert", nullptr, {}},
    {84, "rptClickMsg", "rptClickMsg", NDServiceBase::Market, "/nimmk/api/IMarketing", nullptr, {}},
};

struct Codec {
    std::mutex lock;
    std::array<NDServiceIFAccessor::Builder, NDServiceIFAccessor::kRequestTypeCount> builders;
    std::array<NDServiceIFAccessor::Reader, NDServiceIFAccessor::kRequestTypeCount> readers;
};
Codec& codec() {
    static Codec c;
    return c;
}

bool inRange(std::int32_t type) { return type >= 0 && type < NDServiceIFAccessor::kRequestTypeCount; }

bool hasDeviceHeader(std::int32_t type) {
    switch (type) {
        case 4: case 21: case 22: case 23: case 26: case 27: case 28: case 29: case 34: case 43: return true;
        default: return false;
    }
}
bool mergesExtraHeaders(std::int32_t type) { return type == 27 || type == 34 || type == 37; }

std::string masked(const std::string& xml) { return NDXmlCodec::masked(xml); }

std::string deviceToken() {
    auto store = NimbraConfig::shareInstance();
    auto items = store ? store->itemsDic() : nullptr;
    auto token = items ? items->objectForKey("user_devicetoken") : std::nullopt;
    return token && token->is_string() ? token->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<NDServiceIFAccessor> NDServiceIFAccessor::defaultAccessor() {
    struct Made : NDServiceIFAccessor {};
    static const std::shared_ptr<NDServiceIFAccessor> accessor = [] {
        std::shared_ptr<NDServiceIFAccessor> made = std::make_shared<Made>();
        const auto& generic = fxSelector<&NDServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo>();
        for (const auto& row : kRequestTypes)
            made->registerAccessorHandlerForRequestType(row.ownHandler.selector ? row.ownHandler.selector : generic,
                                                        row.type);
        NDUtils::installCatalogCodec();
        NDUtils::installLinkCodec();
        NDUtils::installAccountCodec();
        NDUtils::installMessageCodec();
        return made;
    }();
    return accessor;
}

NDServiceIFAccessor::NDServiceIFAccessor() {
    for (const auto& [name, value] : CommonUtils::constructCommonHttpHeaders()) addCommonHeaderForName(value, name);
    expose<&NDServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo>();
    for (const auto& row : kRequestTypes)
        if (row.ownHandler.member) exposeSelector(row.ownHandler.selector, row.ownHandler.member);
}

const NDServiceIFAccessor::RequestType& NDServiceIFAccessor::requestType(std::int32_t type) {
    return kRequestTypes[inRange(type) ? type : 0];
}

void NDServiceIFAccessor::setBuilderForRequestType(std::int32_t type, Builder builder) {
    if (!inRange(type)) return;
    std::lock_guard lock(codec().lock);
    codec().builders[static_cast<std::size_t>(type)] = std::move(builder);
}

void NDServiceIFAccessor::setReaderForRequestType(std::int32_t type, Reader reader) {
    if (!inRange(type)) return;
    std::lock_guard lock(codec().lock);
    codec().readers[static_cast<std::size_t>(type)] = std::move(reader);
}

std::optional<std::string> NDServiceIFAccessor::urlForRequestType(std::int32_t type, NDConfigInfo& config) {
    if (!inRange(type)) return std::nullopt;
    const auto& row = kRequestTypes[type];
    auto https = [&](bool groupSwitch) { return groupSwitch || config.use_https_all ? config.strHttpsRifUrl : config.strRifUrl; };
    std::optional<std::string> base;
    switch (row.base) {
        case NDServiceBase::File: base = https(config.use_https_orlenta_file); break;
        case NDServiceBase::OutLink: base = https(config.use_https_orlenta_share); break;
        case NDServiceBase::Message: base = https(config.use_https_orlenta_msg); break;
        case NDServiceBase::Trans: base = https(config.use_https_orlenta_trans); break;
        case NDServiceBase::All: base = https(false); break;
        case NDServiceBase::Market: base = config.strMarketUrl; break;
        case NDServiceBase::Input: return std::nullopt;
    }
    return base.value_or("") + row.path;
}

std::map<std::string, std::string> NDServiceIFAccessor::headerForRequestType(std::int32_t type, NDConfigInfo& config) {
    std::map<std::string, std::string> header;
    if (type == 83) return header;
    if (type >= 79 && type <= 84)
        header = NDUtils::constructMobileXMLWithRouteInfoHeaderWithIDAndToken(config.strUserID, config.strToken);
    else
        header = NDUtils::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(config.strUserID, config.strToken, false);
    if (hasDeviceHeader(type)) header["x-deviceid"] = deviceIDHeaderValue();
    return header;
}

std::string NDServiceIFAccessor::deviceIDHeaderValue() { return Utils::md5(deviceToken()); }

void NDServiceIFAccessor::customizeHttpRequestWithHeader(NDHttpRequest& request,
                                                         const std::optional<std::map<std::string, std::string>>& header) {
    if (!header) return;
    for (const auto& [name, value] : *header) request.dictHead[name] = value;
}

std::uint32_t NDServiceIFAccessor::sendRequestTypeWithInputWithTargetWithActionWithObject(
    std::int32_t type, const FXId& input, const std::shared_ptr<FXObject>& target, const FXSelector& action,
    FXId object) {
    if (!inRange(type)) return 0;
    Builder builder;
    {
        std::lock_guard lock(codec().lock);
        builder = codec().builders[static_cast<std::size_t>(type)];
    }
    auto request = builder ? builder(input) : nullptr;
    if (!request) return 0;
    auto config = NDUtils::getConfigInfo();
    auto extra = FXCast<NDRequestBase>(input);
    request->dictHead = headerForRequestType(type, *config);
    if (type == 62 || type == 63) {
        auto form = FXHttpAccessorFormRequest::request();
        form->setUrl(request->strUrl.value_or(""));
        // The form's own multipart type replaces the XML one of the service headers.
        for (auto it = request->dictHead.begin(); it != request->dictHead.end();)
            it = platform::Text::lowercase(it->first) == "content-type" ? request->dictHead.erase(it) : std::next(it);
        form->setHeader(FXHeaderMap(request->dictHead.begin(), request->dictHead.end()));
        // Format 0: the engine sends these forms as multipart bodies.
        form->setPostFormat(0);
        if (request->formData) form->setFormData(request->formData);
        form->setServiceCallbackTarget(target);
        form->setServiceCallbackSelector(action);
        form->setServiceCallbackObject(std::move(object));
        form->setRequestType(type);
        return sendRequest(form);
    }
    request->strUrl = urlForRequestType(type, *config);
    if (mergesExtraHeaders(type) && extra && !extra->requestHeader.empty())
        customizeHttpRequestWithHeader(*request, extra->requestHeader);
    if (const char* trace = kRequestTypes[type].bodyTrace)
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, masked(request->strBody.value_or("")));
    FXHeaderMap head(request->dictHead.begin(), request->dictHead.end());
    return httpRequestWithHeadWithBodyIsAllowCompressDataWithPriorityWithRequestTypeWithRequestObjectWithMethodTypeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceCallbackObject(
        request->strUrl.value_or(""), head, request->strBody, false, 0, type, FXId{}, 2, target, action,
        std::move(object));
}

std::uint32_t NDServiceIFAccessor::getDiskInfoWithMsisdnWithTargetWithActionWithObject(
    const std::optional<std::string>& msisdn, const std::shared_ptr<FXObject>& target, const FXSelector& action,
    FXId object) {
    if (!msisdn || msisdn->empty()) return 0;
    auto input = FXDictionary::dictionary();
    input->setObjectForKey(*msisdn, "MSISDN");
    return sendRequestTypeWithInputWithTargetWithActionWithObject(0, FXWrap(input), target, action, std::move(object));
}

namespace {
void accessorReadReply(const FXId& response, const FXId& callbackInfo, bool generic) {
    auto reply = FXCast<FXHttpAccessorResponse>(response);
    auto dict = FXDictionaryOf(callbackInfo);
    if (!reply || !dict) return;
    auto type = reply->requestType();
    if (!inRange(type)) return;
    const auto& text = reply->responseString();
    if (generic) {
        if (!text) return;
        auto units = platform::Text::utf16(*text);
        if (units.size() <= 2000)
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "handleServiceIFAccessorResponse, requestType:%d, %@:%@%@", type,
                    "responseString", masked(*text), "");
        else
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "handleServiceIFAccessorResponse, requestType:%d, %@:%@%@", type,
                    "responseSummary", masked(platform::Text::utf8(units.substr(0, 2000))), "...");
    } else if (const char* trace = kRequestTypes[type].bodyTrace) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, masked(text.value_or("")));
    }
    NDServiceIFAccessor::Reader reader;
    {
        std::lock_guard lock(codec().lock);
        reader = codec().readers[static_cast<std::size_t>(type)];
    }
    if (reader) reader(text, dict);
}
}  // namespace

void NDServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo(const FXId& response,
                                                                            const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, true);
}

void NDServiceIFAccessor::handleGetContentInfosByTypeWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleGetAllContentInfosBySuffixWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleUpdateContentInfoResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleGetMutiCtnThbnlURLsWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleSearchCtlgCntntResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleDelCatalogContentResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleCopyContentCatalogWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}

void NDServiceIFAccessor::handleMgtVirDirInfoWithCallbackInfo(const FXId& response, const FXId& callbackInfo) {
    accessorReadReply(response, callbackInfo, false);
}
