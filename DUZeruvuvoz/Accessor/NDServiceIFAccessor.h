#pragma once
// The one accessor of the cloud service's XML interface: 85 request types,
// each with its path, base address group, headers and reply handler. The
// codecs install a body builder and a reply reader in each type's row; a type
// without a builder sends nothing (sequence 0), one without a reader leaves
// the reply dictionary with the base's entries.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"

class FXDictionary;
class NDConfigInfo;
class NDHttpRequest;

// The base address group of a request type.
enum class NDServiceBase : char {
    File = 'F',
    OutLink = 'L',
    Message = 'M',
    Trans = 'T',
    All = 'A',
    Market = 'K',
    Input = 'I',
};

// The accessor's operations of types 1 to 84, by name and type.
#define ND_ACCESSOR_OPERATIONS(X) \
    X(getContentInfosByType, 1) \
    X(getAllContentInfosBySuffix, 2) \
    X(getContentInfo, 3) \
    X(updateContentInfo, 4) \
    X(getMutiCtnThbnlURLs, 5) \
    X(getOutLink, 6) \
    X(getOutLinkLst, 7) \
    X(getOutLinkInfo, 8) \
    X(delOutLink, 9) \
    X(modOutLink, 10) \
    X(addMsgInput, 11) \
    X(addMultiMsgInput, 12) \
    X(delCatalogMsgInput, 13) \
    X(getUniMsgInput, 14) \
    X(getUniMsgByIDInput, 15) \
    X(getMsgContacts, 16) \
    X(mgtMessageInfo, 17) \
    X(searchCtlgCntnt, 18) \
    X(getWholeCatalog, 19) \
    X(getDisk, 20) \
    X(createCatalog, 21) \
    X(createMultiCatalog, 22) \
    X(moveContentCatalog, 23) \
    X(multiGetCatalogFileInfos, 24) \
    X(syncDirFileInfo, 25) \
    X(delCatalogContent, 26) \
    X(copyContentCatalog, 27) \
    X(updateCatalogInfo, 28) \
    X(mgtVirDirInfo, 29) \
    X(simpleSearch, 30) \
    X(qryCtnCtlgCount, 31) \
    X(advanceSearch, 32) \
    X(getCatalogInfos, 33) \
    X(pcUploadFileRequest, 34) \
    X(syncUploadTaskInfo, 35) \
    X(delUploadTask, 36) \
    X(downloadRequest, 37) \
    X(addOffLineTask, 38) \
    X(getOffLine, 39) \
    X(updateOffLineTask, 40) \
    X(newEvent, 41) \
    X(getEvents, 42) \
    X(undoEvent, 43) \
    X(queryUserInfos, 44) \
    X(inviteShare, 45) \
    X(cancelShare, 46) \
    X(getShareList, 47) \
    X(getShareInfo, 48) \
    X(leaveShare, 49) \
    X(replyShare, 50) \
    X(createFileLink, 51) \
    X(setSvcSetting, 52) \
    X(getSvcSetting, 53) \
    X(getLoginRec, 54) \
    X(delLoginRec, 55) \
    X(getAppBackupStatus, 56) \
    X(updateAppBackupList, 57) \
    X(getAppBackupList, 58) \
    X(sendNotifySMS, 59) \
    X(sendNotifyEmail, 60) \
    X(recordOprLogEx, 61) \
    X(feedbackFileUpload, 62) \
    X(feedback, 63) \
    X(getUsrRank, 64) \
    X(getLevel, 65) \
    X(getUsrTask, 66) \
    X(reportRankOpr, 67) \
    X(getPubAcc, 68) \
    X(crtSubPubAcc, 69) \
    X(getPubAccModRecord, 70) \
    X(getAppLoginStatus, 71) \
    X(appLogin, 72) \
    X(appLogout, 73) \
    X(setAppPwd, 74) \
    X(getAppPwd, 75) \
    X(setPwdForgot, 76) \
    X(getPwdQuestion, 77) \
    X(findPwd, 78) \
    X(getMissionInfo, 79) \
    X(rptMission, 80) \
    X(rptInvitation, 81) \
    X(getPushMsg, 82) \
    X(getAdvert, 83) \
    X(rptClickMsg, 84)

class NDServiceIFAccessor : public FXHttpBaseAccessor {
public:
    // The body of a request for its input (the operation's input record, or
    // for type 0 a dictionary holding "MSISDN"); nothing: not sent.
    using Builder = std::function<std::shared_ptr<NDHttpRequest>(const FXId& input)>;
    // Reads a reply text into the reply dictionary.
    using Reader = std::function<void(const std::optional<std::string>& reply, const std::shared_ptr<FXDictionary>&)>;

    // A reply handler: its selector, as the base registers it, and the member it calls.
    struct ReplyHandler {
        const char* selector = nullptr;
        void (NDServiceIFAccessor::*member)(const FXId& response, const FXId& callbackInfo) = nullptr;
    };

    struct RequestType {
        std::int32_t type;
        const char* operation;
        const char* root;
        NDServiceBase base;
        const char* path;
        const char* bodyTrace;     // the body's trace format, or nullptr
        ReplyHandler ownHandler;   // the type's own reply handler; none: the generic one
    };

    static std::shared_ptr<NDServiceIFAccessor> defaultAccessor();
    static constexpr std::int32_t kRequestTypeCount = 85;
    static const RequestType& requestType(std::int32_t type);

    // Installed by the codecs.
    static void setBuilderForRequestType(std::int32_t type, Builder builder);
    static void setReaderForRequestType(std::int32_t type, Reader reader);

    // The common pattern of every type: body, address, headers, trace, send.
    std::uint32_t sendRequestTypeWithInputWithTargetWithActionWithObject(std::int32_t type, const FXId& input,
                                                                        const std::shared_ptr<FXObject>& target,
                                                                        const FXSelector& action, FXId object);
    std::uint32_t getDiskInfoWithMsisdnWithTargetWithActionWithObject(const std::optional<std::string>& msisdn,
                                                                      const std::shared_ptr<FXObject>& target,
                                                                      const FXSelector& action, FXId object);
#define ND_DECLARE_OPERATION(name, type)                                                            \
    std::uint32_t name##WithTargetWithActionWithObject(const FXId& input, const std::shared_ptr<FXObject>& target, \
                                                       const FXSelector& action, FXId object) {                    \
        return sendRequestTypeWithInputWithTargetWithActionWithObject(type, input, target, action, std::move(object)); \
    }
    ND_ACCESSOR_OPERATIONS(ND_DECLARE_OPERATION)
#undef ND_DECLARE_OPERATION

    // The URL of a type for a configuration: base address and path.
    static std::optional<std::string> urlForRequestType(std::int32_t type, NDConfigInfo& config);
    // The header dictionary of a type (without the input's extra headers).
    static std::map<std::string, std::string> headerForRequestType(std::int32_t type, NDConfigInfo& config);
    // The "x-deviceid" value: upper-case MD5 of the stored device token, empty without one.
    static std::string deviceIDHeaderValue();
    static void customizeHttpRequestWithHeader(NDHttpRequest& request,
                                               const std::optional<std::map<std::string, std::string>>& header);

    // The reply handlers: the generic one, and the own handlers of the types
    // that have one, which read the reply as the generic one does but trace
    // it with the type's body format.
    void handleServiceIFAccessorResponseWithOutCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleGetContentInfosByTypeWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleGetAllContentInfosBySuffixWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleUpdateContentInfoResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleGetMutiCtnThbnlURLsWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleSearchCtlgCntntResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleDelCatalogContentResponseWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleCopyContentCatalogWithCallbackInfo(const FXId& response, const FXId& callbackInfo);
    void handleMgtVirDirInfoWithCallbackInfo(const FXId& response, const FXId& callbackInfo);

protected:
    NDServiceIFAccessor();
};
