#pragma once
// The keys of a provisioning callback dictionary, the trace category and the
// texts the login path shares between its files.
#include "FXCore/X/Common/NimbraConfig.h"  // COMMON_NTF_KEY_OAUTH_CLEAN, kNIMBRAErrorDomain

inline constexpr const char* PROVISION_SDK_KEY_OPERATION_INFO = "PROVISION_SDK_KEY_OPERATION_INFO";
inline constexpr const char* PROVISION_SDK_KEY_REQUEST_INFO = "PROVISION_SDK_KEY_REQUEST_INFO";
inline constexpr const char* PROVISION_SDK_KEY_RESPONSE_INFO = "PROVISION_SDK_KEY_RESPONSE_INFO";
inline constexpr const char* PROVISION_SDK_KEY_OAUTH_ERROR = "PROVISION_SDK_KEY_OAUTH_ERROR";
inline constexpr const char* kProvisionTraceCategory = "ProvisionSDK";
// How a sign-in's reply arrived: "0" a document, "1" nothing, "2" an error page, "3" not XML.
inline constexpr const char* kProvisionLoginNetStatus = "loginNetStatus";
// What every manager's applicationDidLogin: hears after a cloud sign-in.
inline constexpr const char* kAasLoginType = "Aas_loign_type";
inline constexpr const char* kSessionUserInfoKeyRetriedTimes = "SESSION_USERINFO_KEY_RETRIEDTIMES";
// Shown in descriptions in place of a secret's value.
inline constexpr const char* kProvisionSecretMask = "******";
