#pragma once
// The message-store and SMS-backup actions by type: each class's name entry, and the
// family's list in registration order.
#include "FXSchedule/X/Action/FXActionRegistry.h"

class AddMsgAction;
class AddMultiMsgAction;
class AddSmsAction;
class DelCatalogMsgAction;
class DelSmsAction;
class GetMsgContactsAction;
class GetUniMsgAction;
class GetUniMsgByIDAction;
class ListSmsAction;
class MgtMessageInfoAction;

FX_ACTION_NAME(AddMsgAction)
FX_ACTION_NAME(AddMultiMsgAction)
FX_ACTION_NAME(AddSmsAction)
FX_ACTION_NAME(DelCatalogMsgAction)
FX_ACTION_NAME(DelSmsAction)
FX_ACTION_NAME(GetMsgContactsAction)
FX_ACTION_NAME(GetUniMsgAction)
FX_ACTION_NAME(GetUniMsgByIDAction)
FX_ACTION_NAME(ListSmsAction)
FX_ACTION_NAME(MgtMessageInfoAction)

namespace ndmessage {

using MessageActionList = FXActionList<
    AddMsgAction,
    AddMultiMsgAction,
    DelCatalogMsgAction,
    GetUniMsgAction,
    GetUniMsgByIDAction,
    GetMsgContactsAction,
    MgtMessageInfoAction,
    AddSmsAction,
    DelSmsAction,
    ListSmsAction>;

}  // namespace ndmessage
