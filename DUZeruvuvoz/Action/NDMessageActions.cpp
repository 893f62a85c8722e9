#include "DUZeruvuvoz/Action/NDMessageActions.h"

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
#include "DUZeruvuvoz/Manager/NDManager.h"

void NDMessageActions::registerActionClasses() { ndmessage::MessageActionList::each(&NDManager::registerActionClass); }
