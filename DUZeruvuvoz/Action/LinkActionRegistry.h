#pragma once
// The outlink, share and path-link actions by type: each class's name entry, and the
// family's list in registration order.
#include "FXSchedule/X/Action/FXActionRegistry.h"

class CancelShareAction;
class CreateFileLinkAction;
class DelLinkAction;
class DelOutLinksAction;
class DirectLinkAction;
class GetOutLinkInfoAction;
class GetOutLinkLstAction;
class GetOutLinksAction;
class GetShareInfoAction;
class GetShareListAction;
class InviteShareAction;
class LeaveShareAction;
class ListLinkAction;
class ModOutLinkAction;
class ReplyShareAction;

FX_ACTION_NAME(CancelShareAction)
FX_ACTION_NAME(CreateFileLinkAction)
FX_ACTION_NAME(DelLinkAction)
FX_ACTION_NAME(DelOutLinksAction)
FX_ACTION_NAME(DirectLinkAction)
FX_ACTION_NAME(GetOutLinkInfoAction)
FX_ACTION_NAME(GetOutLinkLstAction)
FX_ACTION_NAME(GetOutLinksAction)
FX_ACTION_NAME(GetShareInfoAction)
FX_ACTION_NAME(GetShareListAction)
FX_ACTION_NAME(InviteShareAction)
FX_ACTION_NAME(LeaveShareAction)
FX_ACTION_NAME(ListLinkAction)
FX_ACTION_NAME(ModOutLinkAction)
FX_ACTION_NAME(ReplyShareAction)

namespace ndlink {

using LinkActionList = FXActionList<
    GetOutLinksAction,
    GetOutLinkLstAction,
    GetOutLinkInfoAction,
    DelOutLinksAction,
    ModOutLinkAction,
    InviteShareAction,
    CancelShareAction,
    GetShareListAction,
    GetShareInfoAction,
    LeaveShareAction,
    ReplyShareAction,
    CreateFileLinkAction,
    DirectLinkAction,
    ListLinkAction,
    DelLinkAction>;

}  // namespace ndlink
