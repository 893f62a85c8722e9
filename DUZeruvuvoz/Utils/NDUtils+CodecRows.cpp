// The catalog, content, search, event, outlink, share and account-service
// codec in the service accessor's rows.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Model/AdvanceSearchParam.h"
#include "DUZeruvuvoz/Model/CancelShareParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/CreateFileLinkParam.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Model/GetAllContentInfosBySuffixParam.h"
#include "DUZeruvuvoz/Model/GetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/GetContentInfoParam.h"
#include "DUZeruvuvoz/Model/GetContentInfosByTypeParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/GetMultiCtnThbnlURLsParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkInfoParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Model/GetShareInfoParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "DUZeruvuvoz/Model/LeaveShareParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/ModOutLinkParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Model/QryCtnCtlgCountParam.h"
#include "DUZeruvuvoz/Model/ReplyShareParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UndoEventParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"
#include "DUZeruvuvoz/Model/DelLoginRecParam.h"
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"
#include "DUZeruvuvoz/Model/FeedbackParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupListParam.h"
#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"
#include "DUZeruvuvoz/Model/GetLevelParam.h"
#include "DUZeruvuvoz/Model/GetLoginRecParam.h"
#include "DUZeruvuvoz/Model/GetPubAccModRecordParam.h"
#include "DUZeruvuvoz/Model/GetPubAccParam.h"
#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/GetUsrRankParam.h"
#include "DUZeruvuvoz/Model/GetUsrTaskParam.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Model/RecordOprLogExParam.h"
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"
#include "DUZeruvuvoz/Model/SendNotifyEmailParam.h"
#include "DUZeruvuvoz/Model/SendNotifySMSParam.h"
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"
#include "DUZeruvuvoz/Model/UpdateAppBackupListParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using Accessor = NDServiceIFAccessor;

// A builder of a body text for an input record of the type's class; an input
// of another class sends nothing.
template <class Input>
void textBody(std::int32_t type, std::string (*build)(const std::shared_ptr<Input>&)) {
    Accessor::setBuilderForRequestType(type, [build](const FXId& input) -> std::shared_ptr<NDHttpRequest> {
        auto record = FXCast<Input>(input);
        if (!record) return nullptr;
        return NDXmlCodec::requestWithBody(build(record));
    });
}

template <class Input>
void requestBody(std::int32_t type, std::shared_ptr<NDHttpRequest> (*build)(const std::shared_ptr<Input>&)) {
    Accessor::setBuilderForRequestType(type, [build](const FXId& input) -> std::shared_ptr<NDHttpRequest> {
        auto record = FXCast<Input>(input);
        if (!record) return nullptr;
        return build(record);
    });
}

template <class R>
void reader(std::int32_t type, R (*read)(const NDUtils::Text&, const std::shared_ptr<FXDictionary>&)) {
    Accessor::setReaderForRequestType(type, [read](const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& d) {
        read(reply, d);
    });
}

}  // namespace

void NDUtils::installCatalogCodec() {
    requestBody<FXDictionary>(0, &NDUtils::createGetDiskInfoXmlRequest);
    reader(0, &NDUtils::parseGetDiskInfoXmlOutput);
    textBody<GetContentInfosByTypeInput>(1, &NDUtils::createGetFilesByTypeXmlRequest);
    reader(1, &NDUtils::parseGetFilesByTypeXmlResponseWithDic);
    textBody<GetAllContentInfosBySuffixInput>(2, &NDUtils::createGetFileBySuffixXmlRequest);
    reader(2, &NDUtils::parseGetFilesBySuffixXmlResponseWithDic);
    textBody<GetContentInfoInput>(3, &NDUtils::creatGetContentInfoXmlRequest);
    reader(3, &NDUtils::parseGetCententInfoXmlResponseWithDic);
    textBody<UpdateContentInfoInput>(4, &NDUtils::createUpdateFileXmlRequestFor);
    reader(4, &NDUtils::parseUpdateContentResponseWithDic);
    textBody<GetMultiCtnThbnlURLsInput>(5, &NDUtils::createGetMutiCtnThbnlURLsXmlRequestFor);
    reader(5, &NDUtils::parseGetMutiCtnThbnlURLsResponseWithDic);

    textBody<SearchCtlgCntntInput>(18, &NDUtils::searchCtlgCntntXmlRequest);
    reader(18, &NDUtils::parseSearchCtlgCntntXmlResponseWithDic);
    textBody<GetWholeCatalogInput>(19, &NDUtils::creatGetWholeCatalogXmlRequest);
    reader(19, &NDUtils::parseQueryWholeCatalogXmlOutput);
    textBody<GetDiskInput>(20, &NDUtils::creatGetDiskXmlRequest);
    reader(20, &NDUtils::parseGetDiskXmlResponseWithDic);
    textBody<CreatCatalogInput>(21, &NDUtils::creatCatalogXmlRequest);
    reader(21, &NDUtils::parseMkdirXmlOutput);
    textBody<CreatMultiCatalogInput>(22, &NDUtils::creatMultiCatalogXmlRequest);
    reader(22, &NDUtils::parseCreatMultiCatalogXmlResponseWithDic);
    textBody<MoveContentCatalogInput>(23, &NDUtils::moveContentCatalogXmlRequest);
    reader(23, &NDUtils::parseMoveContentCatalogXmlResponseWithDic);
    textBody<MultiGetCatalogInfosInput>(24, &NDUtils::multiGetCatalogInfosXmlRequest);
    reader(24, &NDUtils::parseMultiGetCatalogInfosXmlResponseWithDic);
    textBody<SyncDirFileInfoInput>(25, &NDUtils::creatSyncDirFileInfoXmlRequest);
    reader(25, &NDUtils::parseSyncDirFileInfoXmlResponseWithDic);
    textBody<DelCatalogContentInput>(26, &NDUtils::createRemoveXmlRequest);
    reader(26, &NDUtils::parseRemoveXmlResponseWithDic);
    textBody<CopyContentCatalogInput>(27, &NDUtils::createCopyXmlRequest);
    reader(27, &NDUtils::parseCopyContentCatalogResponseWithDic);
    textBody<UpdateCatalogInfoInput>(28, &NDUtils::creatUpdataCatalogInfoXmlRequest);
    reader(28, &NDUtils::parseUpdateCatalogInfoXmlResponseWithDic);
    textBody<MgtVirDirInfoInput>(29, &NDUtils::createMgtVirDirInfoXmlRequest);
    reader(29, &NDUtils::parseMgtVirDirInfoResponseWithDic);

    requestBody<SimpleSearchInput>(30, &NDUtils::createSimpleSearchXmlRequest);
    reader(30, &NDUtils::parseSimpleSearchXmlOutput);
    requestBody<QryCtnCtlgCountInput>(31, &NDUtils::createQryCtnCtlgCountXmlRequest);
    reader(31, &NDUtils::parseQryCtnCtlgCountXmlOutput);
    requestBody<AdvanceSearchInput>(32, &NDUtils::createAdvanceSearchXmlRequest);
    reader(32, &NDUtils::parseAdvanceSearchXmlOutput);
    requestBody<GetCatalogInfosInput>(33, &NDUtils::createGetCatalogInfosXmlRequest);
    reader(33, &NDUtils::parseGetCatalogInfosXmlOutput);

    requestBody<NewEventInput>(41, &NDUtils::createNewEventXmlRequest);
    reader(41, &NDUtils::parseNewEventXmlOutput);
    requestBody<GetEventsInput>(42, &NDUtils::createGetEventsXmlRequest);
    reader(42, &NDUtils::parseGetEventsXmlOutput);
    requestBody<UndoEventInput>(43, &NDUtils::createUndoEventXmlRequest);
    reader(43, &NDUtils::parseUndoEventXmlOutput);
}

void NDUtils::installLinkCodec() {
    requestBody<GetOutLinkInput>(6, &NDUtils::createGetOutLink);
    reader(6, &NDUtils::parseGetOutLinkOutput);
    requestBody<GetOutLinkLstInput>(7, &NDUtils::createGetOutLinkLst);
    reader(7, &NDUtils::parseGetOutLinkLstOutput);
    requestBody<GetOutLinkInfoInput>(8, &NDUtils::createGetOutLinkInfo);
    reader(8, &NDUtils::parseGetOutLinkInfoOutput);
    requestBody<DelOutLinkInput>(9, &NDUtils::createDelOutLink);
    reader(9, &NDUtils::parseDelOutLinkOutput);
    requestBody<ModOutLinkInput>(10, &NDUtils::createModOutLink);
    reader(10, &NDUtils::parseModOutLinkOutput);

    requestBody<InviteShareInput>(45, &NDUtils::createInviteShareXmlRequest);
    reader(45, &NDUtils::parseInviteShareXmlOutput);
    requestBody<CancelShareInput>(46, &NDUtils::createCancelShareXmlRequest);
    reader(46, &NDUtils::parseCancelShareXmlOutput);
    requestBody<GetShareListInput>(47, &NDUtils::createGetShareListXmlRequest);
    reader(47, &NDUtils::parseGetShareListXmlOutput);
    requestBody<GetShareInfoInput>(48, &NDUtils::createGetShareInfoXmlRequest);
    reader(48, &NDUtils::parseGetShareInfoXmlOutput);
    requestBody<LeaveShareInput>(49, &NDUtils::createLeaveShareXmlRequest);
    reader(49, &NDUtils::parseLeaveShareXmlOutput);
    requestBody<ReplyShareInput>(50, &NDUtils::createReplyShareXmlRequest);
    reader(50, &NDUtils::parseReplyShareXmlOutput);
    requestBody<CreateFileLinkInput>(51, &NDUtils::createCreateFileLinkXmlRequest);
    reader(51, &NDUtils::parseCreateFileLinkXmlOutput);
}

void NDUtils::installAccountCodec() {
    requestBody<QueryUserInfosReq>(44, &NDUtils::createQueryUserInfossXml);
    reader(44, &NDUtils::parseQueryUserInfoXmlOutput);

    requestBody<SetSvcSettingInput>(52, &NDUtils::createSetSvcSettingXmlRequest);
    reader(52, &NDUtils::parseSetSvcSettingXmlOutput);
    requestBody<GetSvcSettingInput>(53, &NDUtils::createGetSvcSettingXmlRequest);
    reader(53, &NDUtils::parseGetSvcSettingXmlOutput);
    requestBody<GetLoginRecInput>(54, &NDUtils::createGetLoginRecXmlRequest);
    reader(54, &NDUtils::parseGetLoginRecXmlOutput);
    requestBody<DelLoginRecInput>(55, &NDUtils::createDelLoginRecXmlRequest);
    reader(55, &NDUtils::parseDelLoginRecXmlOutput);
    requestBody<GetAppBackupStatusInput>(56, &NDUtils::createGetAppBackupStatusXmlRequest);
    reader(56, &NDUtils::parseGetAppBackupStatusXmlOutput);
    requestBody<UpdateAppBackupListInput>(57, &NDUtils::createUpdateAppBackupListXmlRequest);
    reader(57, &NDUtils::parseUpdateAppBackupListXmlOutput);
    requestBody<GetAppBackupListInput>(58, &NDUtils::createGetAppBackupListXmlRequest);
    reader(58, &NDUtils::parseGetAppBackupListXmlOutput);
    requestBody<SendNotifySMSInput>(59, &NDUtils::createSendNotifySMSXmlRequest);
    reader(59, &NDUtils::parseSendNotifySMSXmlOutput);
    requestBody<SendNotifyEmailInput>(60, &NDUtils::createSendNotifyEmailXmlRequest);
    reader(60, &NDUtils::parseSendNotifyEmailXmlOutput);
    requestBody<RecordOprLogExInput>(61, &NDUtils::createRecordOprLogExXmlRequest);
    reader(61, &NDUtils::parseRecordOprLogExXmlOutput);
    requestBody<FeedbackFileUploadInput>(62, &NDUtils::createFeedbackFileUploadXmlRequest);
    reader(62, &NDUtils::parseFeedbackFileUploadXmlOutput);
    requestBody<FeedbackInput>(63, &NDUtils::createFeedbackXmlRequest);
    reader(63, &NDUtils::parseFeedbackXmlOutput);

    requestBody<GetUsrRankInput>(64, &NDUtils::createGetUsrRankXmlRequest);
    reader(64, &NDUtils::parseGetUsrRankXmOutput);
    requestBody<GetLevelInput>(65, &NDUtils::createGetLevelXmlRequest);
    reader(65, &NDUtils::parseGetLevelXmlOutput);
    requestBody<GetUsrTaskInput>(66, &NDUtils::createGetUsrTaskXmlRequest);
    reader(66, &NDUtils::parseGetUsrTaskXmlOutput);
    requestBody<ReportRankOprInput>(67, &NDUtils::createReportRankOprXmlRequest);
    reader(67, &NDUtils::parseReportRankOprXmlOutput);
    requestBody<GetPubAccInput>(68, &NDUtils::createGetPubAccXmlRequest);
    reader(68, &NDUtils::parseGetPubAccXmlOutput);
    requestBody<CrtSubPubAccInput>(69, &NDUtils::createCrtSubPubAccXmlRequest);
    reader(69, &NDUtils::parseCrtSubPubAccXmlOutput);
    requestBody<GetPubAccModRecordInput>(70, &NDUtils::createGetPubAccModRecordXmlRequest);
    reader(70, &NDUtils::parseGetPubAccModRecordXmlOutput);

    requestBody<GetAppLoginStatusInput>(71, &NDUtils::createGetAppLoginStatusXml);
    reader(71, &NDUtils::parseGetAppLoginStatusXmlOutput);
    requestBody<AppLoginInput>(72, &NDUtils::createAppLoginXml);
    reader(72, &NDUtils::parseAppLoginXmlOutput);
    requestBody<AppLogoutInput>(73, &NDUtils::createAppLogoutXml);
    reader(73, &NDUtils::parseAppLogoutXmlOutput);
    requestBody<SetAppPwdInput>(74, &NDUtils::createSetAppPwdXml);
    reader(74, &NDUtils::parseSetAppPwdXmlOutput);
    requestBody<GetAppPwdInput>(75, &NDUtils::createGetAppPwdXml);
    reader(75, &NDUtils::parseGetAppPwdXmlOutput);
    requestBody<SetPwdForgotReq>(76, &NDUtils::createSetPwdForgotXml);
    reader(76, &NDUtils::parseSetPwdForgotXmlOutput);
    requestBody<GetPwdQuestionReq>(77, &NDUtils::createGetPwdQuestionXml);
    reader(77, &NDUtils::parseGetPwdQuestionXmlOutput);
    requestBody<FindPwdReq>(78, &NDUtils::createFindPwdXml);
    reader(78, &NDUtils::parseFindPwdReqestXmlOutput);

    requestBody<GetMissionInfoInput>(79, &NDUtils::createGetMissionInfoXml);
    reader(79, &NDUtils::parseGetMissionInfoXmlOutput);
    requestBody<RptMissionInput>(80, &NDUtils::createRptMissionXml);
    reader(80, &NDUtils::parseRptMissionXmlOutput);
    requestBody<RptInvitationInput>(81, &NDUtils::createRptInvitationXml);
    reader(81, &NDUtils::parseRptInvitationXmlOutput);
    requestBody<GetPushMsgInput>(82, &NDUtils::createGetPushMsgXml);
    reader(82, &NDUtils::parseGetPushMsgXmlOutput);
    requestBody<GetAdvertInput>(83, &NDUtils::createGetAdvertXml);
    reader(83, &NDUtils::parseGetAdvertXmlOutput);
    requestBody<RptClickMsgInput>(84, &NDUtils::createRptClickMsgXml);
    reader(84, &NDUtils::parseRptClickMsgXmlOutput);
}
