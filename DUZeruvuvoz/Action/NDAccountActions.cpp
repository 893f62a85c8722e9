#include "DUZeruvuvoz/Action/NDAccountActions.h"

#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/Conf/ConfSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Conf/DelLoginRecAction.h"
#include "DUZeruvuvoz/Action/Conf/FeedbackAction.h"
#include "DUZeruvuvoz/Action/Conf/FeedbackFileUploadAction.h"
#include "DUZeruvuvoz/Action/Conf/GetAppBackupListAction.h"
#include "DUZeruvuvoz/Action/Conf/GetAppBackupStatusAction.h"
#include "DUZeruvuvoz/Action/Conf/GetLoginRecAction.h"
#include "DUZeruvuvoz/Action/Conf/GetSvcSettingAction.h"
#include "DUZeruvuvoz/Action/Conf/RecordOprLogExAction.h"
#include "DUZeruvuvoz/Action/Conf/SendNotifyEmailAction.h"
#include "DUZeruvuvoz/Action/Conf/SendNotifySMSAction.h"
#include "DUZeruvuvoz/Action/Conf/SetSvcSettingAction.h"
#include "DUZeruvuvoz/Action/Conf/UpdateAppBackupListAction.h"
#include "DUZeruvuvoz/Action/Mission/GetAdvertAction.h"
#include "DUZeruvuvoz/Action/Mission/GetMissionInfoAction.h"
#include "DUZeruvuvoz/Action/Mission/GetPushMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/MissionSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Mission/RptClickMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptInvitation.h"
#include "DUZeruvuvoz/Action/Mission/RptMissionAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLoginAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLogoutAction.h"
#include "DUZeruvuvoz/Action/Safe/FindPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetLoginStatusAction.h"
#include "DUZeruvuvoz/Action/Safe/GetPwdQuestionAction.h"
#include "DUZeruvuvoz/Action/Safe/SafeSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Safe/SetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/SetPwdForgotAction.h"
#include "DUZeruvuvoz/Action/UserInfo/CrtSubPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetLevelAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccModRecordAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrRankAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrTaskAction.h"
#include "DUZeruvuvoz/Action/UserInfo/QueryUserInfosAction.h"
#include "DUZeruvuvoz/Action/UserInfo/ReportRankOprAction.h"
#include "DUZeruvuvoz/Action/UserInfo/UserInfoSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

// The single-request actions' requests.
DelLoginRecAction::DelLoginRecAction()
    : NDSingleRequestAction(repliesTo<&DelLoginRecAction::handleDelLoginRec>,
                            {85, 55, ndkey::delLoginRecInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

FeedbackAction::FeedbackAction()
    : NDSingleRequestAction(repliesTo<&FeedbackAction::handleFeedback>,
                            {93, 63, ndkey::feedbackInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}

GetAppBackupListAction::GetAppBackupListAction()
    : NDSingleRequestAction(repliesTo<&GetAppBackupListAction::handleGetAppBackupList>,
                            {88, 58, ndkey::getAppBackupListInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetAppBackupStatusAction::GetAppBackupStatusAction()
    : NDSingleRequestAction(repliesTo<&GetAppBackupStatusAction::handleGetAppBackupStatus>,
                            {86, 56, ndkey::getAppBackupStatusInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetLoginRecAction::GetLoginRecAction()
    : NDSingleRequestAction(repliesTo<&GetLoginRecAction::handleGetLoginRec>,
                            {84, 54, ndkey::getLoginRecInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetSvcSettingAction::GetSvcSettingAction()
    : NDSingleRequestAction(repliesTo<&GetSvcSettingAction::handleGetSvcSetting>,
                            {83, 53, ndkey::getSvcSettingInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

RecordOprLogExAction::RecordOprLogExAction()
    : NDSingleRequestAction(repliesTo<&RecordOprLogExAction::handleRecordOprLogEx>,
                            {91, 61, ndkey::recordOprLogExInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

SendNotifyEmailAction::SendNotifyEmailAction()
    : NDSingleRequestAction(repliesTo<&SendNotifyEmailAction::handleSendNotifyEmail>,
                            {90, 60, ndkey::sendNotifyEmailInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

SendNotifySMSAction::SendNotifySMSAction()
    : NDSingleRequestAction(repliesTo<&SendNotifySMSAction::handleSendNotifySMS>,
                            {89, 59, ndkey::sendNotifySMSInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

SetSvcSettingAction::SetSvcSettingAction()
    : NDSingleRequestAction(repliesTo<&SetSvcSettingAction::handleSetSvcSetting>,
                            {82, 52, ndkey::setSvcSettingInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

UpdateAppBackupListAction::UpdateAppBackupListAction()
    : NDSingleRequestAction(repliesTo<&UpdateAppBackupListAction::handleUpdateAppBackupList>,
                            {87, 57, ndkey::updateAppBackupListInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

GetAdvertAction::GetAdvertAction()
    : NDSingleRequestAction(repliesTo<&GetAdvertAction::getAdvertCallback>,
                            {114, 83, ndkey::getAdvertInput, ResultCode::MinusOneOnFailure, true, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kOperationCanceled, false}) {}

GetMissionInfoAction::GetMissionInfoAction()
    : NDSingleRequestAction(repliesTo<&GetMissionInfoAction::handleGetMissionInfo>,
                            {110, 79, ndkey::getMissionInfoInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDGetMissionInfoOut, true, true, nullptr, kOperationCanceled, true})
                             {}

GetPushMsgAction::GetPushMsgAction()
    : NDSingleRequestAction(repliesTo<&GetPushMsgAction::getPushMsgCallback>,
                            {113, 82, ndkey::getPushMsgInput, ResultCode::MinusOneOnFailure, true, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kOperationCanceled, false}) {}

RptClickMsgAction::RptClickMsgAction()
    : NDSingleRequestAction(repliesTo<&RptClickMsgAction::rptClickMsgCallback>,
                            {115, 84, ndkey::clickMsgInput, ResultCode::MinusOneOnFailure, true, Completion::Strict,
                             nullptr, true, true, nullptr, kOperationCanceled, false}) {}

RptInvitation::RptInvitation()
    : NDSingleRequestAction(repliesTo<&RptInvitation::handleRptInvitation>,
                            {112, 81, ndkey::rptInvitationInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, "RptInvitationAction", kOperationCanceled, true})
                             {}

RptMissionAction::RptMissionAction()
    : NDSingleRequestAction(repliesTo<&RptMissionAction::handleRptMission>,
                            {111, 80, ndkey::rptMissionInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDRptMissionOut, true, true, nullptr, kOperationCanceled, true}) {}

AppLoginAction::AppLoginAction()
    : NDSingleRequestAction(repliesTo<&AppLoginAction::handleAppLogin>,
                            {103, 72, ndkey::appLoginIn, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             kNDAppLoginOut, true, true, "AppLogin", kOperationCanceled, true}) {}

AppLogoutAction::AppLogoutAction()
    : NDSingleRequestAction(repliesTo<&AppLogoutAction::handleAppLogout>,
                            {104, 73, ndkey::appLogoutInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true, "AppLogout", kOperationCanceled, true}) {}

FindPwdAction::FindPwdAction()
    : NDSingleRequestAction(repliesTo<&FindPwdAction::handleGetPwdQuestion>,
                            {109, 78, ndkey::findPwdReq, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true, "FindPwd", kOperationCanceled, true}) {}

GetAppPwdAction::GetAppPwdAction()
    : NDSingleRequestAction(repliesTo<&GetAppPwdAction::handlegetAppPwd>,
                            {106, 75, ndkey::getAppPwdInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             kNDGetAppPwdOut, true, true, "GetAppPwd", kOperationCanceled, true}) {}

GetLoginStatusAction::GetLoginStatusAction()
    : NDSingleRequestAction(repliesTo<&GetLoginStatusAction::handleGetAppLoginStatus>,
                            {102, 71, ndkey::getAppLoginStatusIn, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDGetAppLoginStatusOut, true, true, "GetAppLoginStatus",
                             kOperationCanceled, true}) {}

GetPwdQuestionAction::GetPwdQuestionAction()
    : NDSingleRequestAction(repliesTo<&GetPwdQuestionAction::handleGetPwdQuestion>,
                            {108, 77, ndkey::getPwdQuestionReq, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDGetPwdQuestionOut, true, true, "GetPwdQuestion",
                             kOperationCanceled, true}) {}

SetAppPwdAction::SetAppPwdAction()
    : NDSingleRequestAction(repliesTo<&SetAppPwdAction::handleSetAppPwd>,
                            {105, 74, ndkey::setAppPwdIn, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             kNDSetAppPwdOut, true, true, "SetAppPwd", kOperationCanceled, true}) {}

SetPwdForgotAction::SetPwdForgotAction()
    : NDSingleRequestAction(repliesTo<&SetPwdForgotAction::handleSetPwdForgot>,
                            {107, 76, ndkey::setPwdForgotReq, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, "SetPwdForgot", kOperationCanceled, true}) {}

CrtSubPubAccAction::CrtSubPubAccAction()
    : NDSingleRequestAction(repliesTo<&CrtSubPubAccAction::handleCrtSubPubAcc>,
                            {100, 69, ndkey::crtSubPubAccInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetLevelAction::GetLevelAction()
    : NDSingleRequestAction(repliesTo<&GetLevelAction::handleGetLevel>,
                            {96, 65, ndkey::getLevelInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}

GetPubAccAction::GetPubAccAction()
    : NDSingleRequestAction(repliesTo<&GetPubAccAction::handleGetPubAcc>,
                            {99, 68, ndkey::getPubAccInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}

GetPubAccModRecordAction::GetPubAccModRecordAction()
    : NDSingleRequestAction(repliesTo<&GetPubAccModRecordAction::handleGetPubAccModRecord>,
                            {101, 70, ndkey::getPubAccModRecordInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetUsrRankAction::GetUsrRankAction()
    : NDSingleRequestAction(repliesTo<&GetUsrRankAction::handleGetUsrRank>,
                            {95, 64, ndkey::getUsrRankInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}

GetUsrTaskAction::GetUsrTaskAction()
    : NDSingleRequestAction(repliesTo<&GetUsrTaskAction::handleGetUsrTask>,
                            {97, 66, ndkey::getUsrTaskInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}

QueryUserInfosAction::QueryUserInfosAction()
    : NDSingleRequestAction(repliesTo<&QueryUserInfosAction::handleQueryUserInfo>,
                            {74, 44, ndkey::queryUserInfosIn, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDQueryUserInfosOut, true, true, nullptr, kOperationCanceled, true})
                             {}

ReportRankOprAction::ReportRankOprAction()
    : NDSingleRequestAction(repliesTo<&ReportRankOprAction::handleReportRankOpr>,
                            {98, 67, ndkey::reportRankOprInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

void NDAccountActions::registerActionClasses() { ndaccount::AccountActionList::each(&NDManager::registerActionClass); }
