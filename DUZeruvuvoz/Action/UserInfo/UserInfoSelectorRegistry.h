#pragma once
// The selectors the user-information and public-account actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/UserInfo/CrtSubPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetLevelAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccModRecordAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrRankAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrTaskAction.h"
#include "DUZeruvuvoz/Action/UserInfo/QueryUserInfosAction.h"
#include "DUZeruvuvoz/Action/UserInfo/ReportRankOprAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&CrtSubPubAccAction::handleCrtSubPubAcc, "handleCrtSubPubAcc:")
FX_SELECTOR(&GetLevelAction::handleGetLevel, "handleGetLevel:")
FX_SELECTOR(&GetPubAccAction::handleGetPubAcc, "handleGetPubAcc:")
FX_SELECTOR(&GetPubAccModRecordAction::handleGetPubAccModRecord, "handleGetPubAccModRecord:")
FX_SELECTOR(&GetUsrRankAction::handleGetUsrRank, "handleGetUsrRank:")
FX_SELECTOR(&GetUsrTaskAction::handleGetUsrTask, "handleGetUsrTask:")
FX_SELECTOR(&QueryUserInfosAction::handleQueryUserInfo, "handleQueryUserInfo:")
FX_SELECTOR(&ReportRankOprAction::handleReportRankOpr, "handleReportRankOpr:")
