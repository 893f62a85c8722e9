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
#include "DUZeruvuvoz/Action/Message/MessageSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Message/MgtMessageInfoAction.h"
#include "DUZeruvuvoz/Action/MessageActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

// The single-request actions' requests.
AddMsgAction::AddMsgAction()
    : NDSingleRequestAction(repliesTo<&AddMsgAction::handleAddMsg>,
                            {15, 11, ndkey::addMsgInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}

AddMultiMsgAction::AddMultiMsgAction()
    : NDSingleRequestAction(repliesTo<&AddMultiMsgAction::handleAddMultiMsg>,
                            {16, 12, ndkey::addMultiMsgInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}

DelCatalogMsgAction::DelCatalogMsgAction()
    : NDSingleRequestAction(repliesTo<&DelCatalogMsgAction::handleDelCatalogMsg>,
                            {17, 13, ndkey::delCatalogMsgInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

GetMsgContactsAction::GetMsgContactsAction()
    : NDSingleRequestAction(repliesTo<&GetMsgContactsAction::handleGetMsgContacts>,
                            {20, 16, ndkey::getMsgContactsInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil,
                             false}) {}

GetUniMsgAction::GetUniMsgAction()
    : NDSingleRequestAction(repliesTo<&GetUniMsgAction::handleGetUniMsg>,
                            {18, 14, ndkey::getUniMsgInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}

GetUniMsgByIDAction::GetUniMsgByIDAction()
    : NDSingleRequestAction(repliesTo<&GetUniMsgByIDAction::handleGetUniMsgByID>,
                            {19, 15, ndkey::getUniMsgByIDInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, kNDRequestContentIdArray, true, true, nullptr, kSessionNil, false}) {}

MgtMessageInfoAction::MgtMessageInfoAction()
    : NDSingleRequestAction(repliesTo<&MgtMessageInfoAction::handleMgtMessageInfo>,
                            {21, 17, ndkey::mgtMessageInfoInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}

void NDMessageActions::registerActionClasses() { ndmessage::MessageActionList::each(&NDManager::registerActionClass); }
