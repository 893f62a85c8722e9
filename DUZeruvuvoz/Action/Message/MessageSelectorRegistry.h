#pragma once
// The selectors the message-store actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/Message/AddMsgAction.h"
#include "DUZeruvuvoz/Action/Message/AddMultiMsgAction.h"
#include "DUZeruvuvoz/Action/Message/AddSmsAction.h"
#include "DUZeruvuvoz/Action/Message/DelCatalogMsgAction.h"
#include "DUZeruvuvoz/Action/Message/DelSmsAction.h"
#include "DUZeruvuvoz/Action/Message/GetMsgContactsAction.h"
#include "DUZeruvuvoz/Action/Message/GetUniMsgAction.h"
#include "DUZeruvuvoz/Action/Message/GetUniMsgByIDAction.h"
#include "DUZeruvuvoz/Action/Message/ListSmsAction.h"
#include "DUZeruvuvoz/Action/Message/MgtMessageInfoAction.h"
#include "DUZeruvuvoz/Action/MessageActionRegistry.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&AddMsgAction::handleAddMsg, "handleAddMsg:")
FX_SELECTOR(&AddMultiMsgAction::handleAddMultiMsg, "handleAddMultiMsg:")
FX_SELECTOR(&DelCatalogMsgAction::handleDelCatalogMsg, "handleDelCatalogMsg:")
FX_SELECTOR(&GetMsgContactsAction::handleGetMsgContacts, "handleGetMsgContacts:")
FX_SELECTOR(&GetUniMsgAction::handleGetUniMsg, "handleGetUniMsg:")
FX_SELECTOR(&GetUniMsgByIDAction::handleGetUniMsgByID, "handleGetUniMsgByID:")
FX_SELECTOR(&MgtMessageInfoAction::handleMgtMessageInfo, "handleMgtMessageInfo:")

// The selectors the other actions answer: their requests' replies, the lists
// and queries they start, and the continuations and timers they hand the manager.
FX_SELECTOR(&AddSmsAction::handleAddSms, "handleAddSms:")
FX_SELECTOR(&DelSmsAction::handleDelSms, "handleDelSms:")
FX_SELECTOR(&ListSmsAction::handleListSms, "handleListSms:")
