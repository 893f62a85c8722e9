#pragma once
// The selectors the settings, records, notice and feedback actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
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
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&DelLoginRecAction::handleDelLoginRec, "handleDelLoginRec:")
FX_SELECTOR(&FeedbackAction::handleFeedback, "handleFeedback:")
FX_SELECTOR(&FeedbackFileUploadAction::handleFeedbackFileUpload, "handleFeedbackFileUpload:")
FX_SELECTOR(&GetAppBackupListAction::handleGetAppBackupList, "handleGetAppBackupList:")
FX_SELECTOR(&GetAppBackupStatusAction::handleGetAppBackupStatus, "handleGetAppBackupStatus:")
FX_SELECTOR(&GetLoginRecAction::handleGetLoginRec, "handleGetLoginRec:")
FX_SELECTOR(&GetSvcSettingAction::handleGetSvcSetting, "handleGetSvcSetting:")
FX_SELECTOR(&RecordOprLogExAction::handleRecordOprLogEx, "handleRecordOprLogEx:")
FX_SELECTOR(&SendNotifyEmailAction::handleSendNotifyEmail, "handleSendNotifyEmail:")
FX_SELECTOR(&SendNotifySMSAction::handleSendNotifySMS, "handleSendNotifySMS:")
FX_SELECTOR(&SetSvcSettingAction::handleSetSvcSetting, "handleSetSvcSetting:")
FX_SELECTOR(&UpdateAppBackupListAction::handleUpdateAppBackupList, "handleUpdateAppBackupList:")
