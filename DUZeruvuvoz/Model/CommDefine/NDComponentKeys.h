#pragma once
// The keys of a cloud operation's callback dictionary, and the names of the
// notifications the cloud-disk manager posts and observes.
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "FXCore/X/Common/NimbraConfig.h"  // COMMON_NTF_KEY_OAUTH_CLEAN, kNIMBRAErrorDomain

inline constexpr const char* ND_COMPONET_KEY_OPERATION_INFO = "ND_COMPONET_KEY_OPERATION_INFO";
inline constexpr const char* ND_COMPONET_KEY_REQUEST_INFO = "ND_COMPONET_KEY_REQUEST_INFO";
inline constexpr const char* ND_COMPONET_KEY_RESPONSE_INFO = "ND_COMPONET_KEY_RESPONSE_INFO";
inline constexpr const char* ND_MANAGER_NTF_CENTER = "ND_MANAGER_NTF_CENTER";
// The information of a failure's notice and of the common error handler: the
// failed action's name and the result code under its reply field's name.
inline constexpr const char* kNDNoticeErrDomain = "errDomain";
inline constexpr const char* kNDNoticeResultCode = ndreply::frame::resultCode.name;

// Where the transfer service's readers put their outputs.
inline constexpr const char* kNDPcUploadFileRequestOut = "pcUploadFileRequestOut";
inline constexpr const char* kNDSyncUploadTaskInfoOut = "syncUploadTaskInfoOut";
inline constexpr const char* kNDDelUploadtaskOut = "delUploadtaskOut";
inline constexpr const char* kNDDownLoadRequestOut = "downLoadRequestOut";

// Where the newer readers of the account services put their outputs.
inline constexpr const char* kNDQueryUserInfosOut = "queryUserInfosOut";
inline constexpr const char* kNDGetAppLoginStatusOut = "getAppLoginStatusOut";
inline constexpr const char* kNDAppLoginOut = "appLoginOut";
inline constexpr const char* kNDSetAppPwdOut = "setAppPwdOut";
inline constexpr const char* kNDGetAppPwdOut = "getAppPwdOut";
inline constexpr const char* kNDGetPwdQuestionOut = "getPwdQuestionOut";
inline constexpr const char* kNDGetMissionInfoOut = "getMissionInfoOut";
inline constexpr const char* kNDRptMissionOut = "rptMissionOut";
