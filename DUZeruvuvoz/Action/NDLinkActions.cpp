#include "DUZeruvuvoz/Action/NDLinkActions.h"

#include "DUZeruvuvoz/Action/NDActionClassList.h"
#include "DUZeruvuvoz/Action/Outlink/DelLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkInfoAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkLstAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/ListLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/ModOutLinkAction.h"
#include "DUZeruvuvoz/Action/Share/CancelShareAction.h"
#include "DUZeruvuvoz/Action/Share/CreateFileLinkAction.h"
#include "DUZeruvuvoz/Action/Share/DirectLinkAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareInfoAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareListAction.h"
#include "DUZeruvuvoz/Action/Share/InviteShareAction.h"
#include "DUZeruvuvoz/Action/Share/LeaveShareAction.h"
#include "DUZeruvuvoz/Action/Share/ReplyShareAction.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace {
using ndaction::add;
}  // namespace

void NDLinkActions::registerActionClasses() {
    add<GetOutLinksAction>("GetOutLinksAction");
    add<GetOutLinkLstAction>("GetOutLinkLstAction");
    add<GetOutLinkInfoAction>("GetOutLinkInfoAction");
    add<DelOutLinksAction>("DelOutLinksAction");
    add<ModOutLinkAction>("ModOutLinkAction");
    add<InviteShareAction>("InviteShareAction");
    add<CancelShareAction>("CancelShareAction");
    add<GetShareListAction>("GetShareListAction");
    add<GetShareInfoAction>("GetShareInfoAction");
    add<LeaveShareAction>("LeaveShareAction");
    add<ReplyShareAction>("ReplyShareAction");
    add<CreateFileLinkAction>("CreateFileLinkAction");
    add<DirectLinkAction>("DirectLinkAction");
    add<ListLinkAction>("ListLinkAction");
    add<DelLinkAction>("DelLinkAction");
}
