#pragma once
// The account-service actions by type: each class's name entry, and the
// family's list in registration order.
#include "FXSchedule/X/Action/FXActionRegistry.h"

class AppLoginAction;
class AppLogoutAction;
class CrtSubPubAccAction;
class DelLoginRecAction;
class FeedbackAction;
class FeedbackFileUploadAction;
class FindPwdAction;
class GetAdvertAction;
class GetAppBackupListAction;
class GetAppBackupStatusAction;
class GetAppPwdAction;
class GetLevelAction;
class GetLoginRecAction;
class GetLoginStatusAction;
class GetMissionInfoAction;
class GetPubAccAction;
class GetPubAccModRecordAction;
class GetPushMsgAction;
class GetPwdQuestionAction;
class GetSvcSettingAction;
class GetUsrRankAction;
class GetUsrTaskAction;
class QueryUserInfosAction;
class RecordOprLogExAction;
class ReportRankOprAction;
class RptClickMsgAction;
class RptInvitation;
class RptMissionAction;
class SendNotifyEmailAction;
class SendNotifySMSAction;
class SetAppPwdAction;
class SetPwdForgotAction;
class SetSvcSettingAction;
class UpdateAppBackupListAction;

FX_ACTION_NAME(AppLoginAction)
FX_ACTION_NAME(AppLogoutAction)
FX_ACTION_NAME(CrtSubPubAccAction)
FX_ACTION_NAME(DelLoginRecAction)
FX_ACTION_NAME(FeedbackAction)
FX_ACTION_NAME(FeedbackFileUploadAction)
FX_ACTION_NAME(FindPwdAction)
FX_ACTION_NAME(GetAdvertAction)
FX_ACTION_NAME(GetAppBackupListAction)
FX_ACTION_NAME(GetAppBackupStatusAction)
FX_ACTION_NAME(GetAppPwdAction)
FX_ACTION_NAME(GetLevelAction)
FX_ACTION_NAME(GetLoginRecAction)
FX_ACTION_NAME(GetLoginStatusAction)
FX_ACTION_NAME(GetMissionInfoAction)
FX_ACTION_NAME(GetPubAccAction)
FX_ACTION_NAME(GetPubAccModRecordAction)
FX_ACTION_NAME(GetPushMsgAction)
FX_ACTION_NAME(GetPwdQuestionAction)
FX_ACTION_NAME(GetSvcSettingAction)
FX_ACTION_NAME(GetUsrRankAction)
FX_ACTION_NAME(GetUsrTaskAction)
FX_ACTION_NAME(QueryUserInfosAction)
FX_ACTION_NAME(RecordOprLogExAction)
FX_ACTION_NAME(ReportRankOprAction)
FX_ACTION_NAME(RptClickMsgAction)
FX_ACTION_NAME(RptInvitation)
FX_ACTION_NAME(RptMissionAction)
FX_ACTION_NAME(SendNotifyEmailAction)
FX_ACTION_NAME(SendNotifySMSAction)
FX_ACTION_NAME(SetAppPwdAction)
FX_ACTION_NAME(SetPwdForgotAction)
FX_ACTION_NAME(SetSvcSettingAction)
FX_ACTION_NAME(UpdateAppBackupListAction)

namespace ndaccount {

using AccountActionList = FXActionList<
    SetSvcSettingAction,
    GetSvcSettingAction,
    GetLoginRecAction,
    DelLoginRecAction,
    GetAppBackupStatusAction,
    UpdateAppBackupListAction,
    GetAppBackupListAction,
    SendNotifySMSAction,
    SendNotifyEmailAction,
    RecordOprLogExAction,
    FeedbackAction,
    FeedbackFileUploadAction,
    QueryUserInfosAction,
    GetUsrRankAction,
    GetLevelAction,
    GetUsrTaskAction,
    ReportRankOprAction,
    GetPubAccAction,
    CrtSubPubAccAction,
    GetPubAccModRecordAction,
    GetLoginStatusAction,
    AppLoginAction,
    AppLogoutAction,
    SetAppPwdAction,
    GetAppPwdAction,
    SetPwdForgotAction,
    GetPwdQuestionAction,
    FindPwdAction,
    GetMissionInfoAction,
    RptMissionAction,
    RptInvitation,
    RptClickMsgAction,
    GetPushMsgAction,
    GetAdvertAction>;

}  // namespace ndaccount
