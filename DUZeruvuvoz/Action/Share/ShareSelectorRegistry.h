#pragma once
// The selectors the share actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Action/Share/CancelShareAction.h"
#include "DUZeruvuvoz/Action/Share/CreateFileLinkAction.h"
#include "DUZeruvuvoz/Action/Share/DirectLinkAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareInfoAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareListAction.h"
#include "DUZeruvuvoz/Action/Share/InviteShareAction.h"
#include "DUZeruvuvoz/Action/Share/LeaveShareAction.h"
#include "DUZeruvuvoz/Action/Share/ReplyShareAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&CancelShareAction::handleCancelShare, "handleCancelShare:")
FX_SELECTOR(&CreateFileLinkAction::handleCreateFileLink, "handleCreateFileLink:")
FX_SELECTOR(&GetShareInfoAction::handleGetShareInfo, "handleGetShareInfo:")
FX_SELECTOR(&GetShareListAction::handleGetShareList, "handleGetShareList:")
FX_SELECTOR(&InviteShareAction::handleInviteShare, "handleInviteShare:")
FX_SELECTOR(&LeaveShareAction::handleLeaveShare, "handleLeaveShare:")
FX_SELECTOR(&ReplyShareAction::handleReplyShare, "handleReplyShare:")

// The selectors the other actions answer: their requests' replies, the lists
// and queries they start, and the continuations and timers they hand the manager.
FX_SELECTOR(&DirectLinkAction::handleDirectLinkByCreateFileLink, "handleDirectLinkByCreateFileLink:")
