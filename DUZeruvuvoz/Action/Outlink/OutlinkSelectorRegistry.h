#pragma once
// The selectors the outlink actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Action/Outlink/DelLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkInfoAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkLstAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/ListLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/ModOutLinkAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&DelOutLinksAction::handleDelOutLink, "handleDelOutLink:")
FX_SELECTOR(&GetOutLinkInfoAction::handleGetOutLinkInfo, "handleGetOutLinkInfo:")
FX_SELECTOR(&GetOutLinkLstAction::handleGetOutLinkLst, "handleGetOutLinkLst:")
FX_SELECTOR(&GetOutLinksAction::handleGetOutLink, "handleGetOutLink:")
FX_SELECTOR(&ModOutLinkAction::handleModOutLink, "handleModOutLink:")

// The selectors the other actions answer: their requests' replies, the lists
// and queries they start, and the continuations and timers they hand the manager.
FX_SELECTOR(&DelLinkAction::handleDelShare, "handleDelShare:")
FX_SELECTOR(&ListLinkAction::handleListShare, "handleListShare:")
