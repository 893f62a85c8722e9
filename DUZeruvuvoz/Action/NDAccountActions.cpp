#include "DUZeruvuvoz/Action/NDAccountActions.h"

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
#include "DUZeruvuvoz/Action/Mission/RptClickMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptInvitation.h"
#include "DUZeruvuvoz/Action/Mission/RptMissionAction.h"
#include "DUZeruvuvoz/Action/NDActionClassList.h"
#include "DUZeruvuvoz/Action/Safe/AppLoginAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLogoutAction.h"
#include "DUZeruvuvoz/Action/Safe/FindPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetLoginStatusAction.h"
#include "DUZeruvuvoz/Action/Safe/GetPwdQuestionAction.h"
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
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace {
using ndaction::add;
}  // namespace

void NDAccountActions::registerActionClasses() {
    add<SetSvcSettingAction>("SetSvcSettingAction");
    add<GetSvcSettingAction>("GetSvcSettingAction");
    add<GetLoginRecAction>("GetLoginRecAction");
    add<DelLoginRecAction>("DelLoginRecAction");
    add<GetAppBackupStatusAction>("GetAppBackupStatusAction");
    add<UpdateAppBackupListAction>("UpdateAppBackupListAction");
    add<GetAppBackupListAction>("GetAppBackupListAction");
    add<SendNotifySMSAction>("SendNotifySMSAction");
    add<SendNotifyEmailAction>("SendNotifyEmailAction");
    add<RecordOprLogExAction>("RecordOprLogExAction");
    add<FeedbackAction>("FeedbackAction");
    add<FeedbackFileUploadAction>("FeedbackFileUploadAction");
    add<QueryUserInfosAction>("QueryUserInfosAction");
    add<GetUsrRankAction>("GetUsrRankAction");
    add<GetLevelAction>("GetLevelAction");
    add<GetUsrTaskAction>("GetUsrTaskAction");
    add<ReportRankOprAction>("ReportRankOprAction");
    add<GetPubAccAction>("GetPubAccAction");
    add<CrtSubPubAccAction>("CrtSubPubAccAction");
    add<GetPubAccModRecordAction>("GetPubAccModRecordAction");
    add<GetLoginStatusAction>("GetLoginStatusAction");
    add<AppLoginAction>("AppLoginAction");
    add<AppLogoutAction>("AppLogoutAction");
    add<SetAppPwdAction>("SetAppPwdAction");
    add<GetAppPwdAction>("GetAppPwdAction");
    add<SetPwdForgotAction>("SetPwdForgotAction");
    add<GetPwdQuestionAction>("GetPwdQuestionAction");
    add<FindPwdAction>("FindPwdAction");
    add<GetMissionInfoAction>("GetMissionInfoAction");
    add<RptMissionAction>("RptMissionAction");
    add<RptInvitation>("RptInvitation");
    add<RptClickMsgAction>("RptClickMsgAction");
    add<GetPushMsgAction>("GetPushMsgAction");
    add<GetAdvertAction>("GetAdvertAction");
}
