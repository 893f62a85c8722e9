#include "DUZeruvuvoz/Action/NDLinkActions.h"

#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Action/Outlink/DelLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkInfoAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkLstAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/ListLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/ModOutLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Share/CancelShareAction.h"
#include "DUZeruvuvoz/Action/Share/CreateFileLinkAction.h"
#include "DUZeruvuvoz/Action/Share/DirectLinkAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareInfoAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareListAction.h"
#include "DUZeruvuvoz/Action/Share/InviteShareAction.h"
#include "DUZeruvuvoz/Action/Share/LeaveShareAction.h"
#include "DUZeruvuvoz/Action/Share/ReplyShareAction.h"
#include "DUZeruvuvoz/Action/Share/ShareSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

// The single-request actions' requests.
GetOutLinkInfoAction::GetOutLinkInfoAction()
    : NDSingleRequestAction(repliesTo<&GetOutLinkInfoAction::handleGetOutLinkInfo>,
                            {9, 8, ndkey::getOutLinkInfoInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDRequestContentIdArray, true, true}) {}

ModOutLinkAction::ModOutLinkAction()
    : NDSingleRequestAction(repliesTo<&ModOutLinkAction::handleModOutLink>,
                            {11, 10, ndkey::modOutLinkInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

CancelShareAction::CancelShareAction()
    : NDSingleRequestAction(repliesTo<&CancelShareAction::handleCancelShare>,
                            {76, 46, ndkey::cancelShareInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true}) {}

CreateFileLinkAction::CreateFileLinkAction()
    : NDSingleRequestAction(repliesTo<&CreateFileLinkAction::handleCreateFileLink>,
                            {81, 51, ndkey::createFileLinkInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}

GetShareInfoAction::GetShareInfoAction()
    : NDSingleRequestAction(repliesTo<&GetShareInfoAction::handleGetShareInfo>,
                            {78, 48, ndkey::getShareInfoInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}

GetShareListAction::GetShareListAction()
    : NDSingleRequestAction(repliesTo<&GetShareListAction::handleGetShareList>,
                            {77, 47, ndkey::getShareListInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}

LeaveShareAction::LeaveShareAction()
    : NDSingleRequestAction(repliesTo<&LeaveShareAction::handleLeaveShare>,
                            {79, 49, ndkey::leaveShareInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

ReplyShareAction::ReplyShareAction()
    : NDSingleRequestAction(repliesTo<&ReplyShareAction::handleReplyShare>,
                            {80, 50, ndkey::replyShareInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

void NDLinkActions::registerActionClasses() { ndlink::LinkActionList::each(&NDManager::registerActionClass); }
