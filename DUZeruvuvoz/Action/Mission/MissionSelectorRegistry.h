#pragma once
// The selectors the marketing actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/Mission/GetAdvertAction.h"
#include "DUZeruvuvoz/Action/Mission/GetMissionInfoAction.h"
#include "DUZeruvuvoz/Action/Mission/GetPushMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptClickMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptInvitation.h"
#include "DUZeruvuvoz/Action/Mission/RptMissionAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&GetAdvertAction::getAdvertCallback, "getAdvertCallback:")
FX_SELECTOR(&GetMissionInfoAction::handleGetMissionInfo, "handleGetMissionInfo:")
FX_SELECTOR(&GetPushMsgAction::getPushMsgCallback, "getPushMsgCallback:")
FX_SELECTOR(&RptClickMsgAction::rptClickMsgCallback, "rptClickMsgCallback:")
FX_SELECTOR(&RptInvitation::handleRptInvitation, "handleRptInvitation:")
FX_SELECTOR(&RptMissionAction::handleRptMission, "handleRptMission:")
