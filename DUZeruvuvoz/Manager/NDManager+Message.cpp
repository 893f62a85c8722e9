// The manager's message operations (storing, reading, deleting, the message
// contacts and their management) and the SMS backup's store, delete and list.
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Action/MessageActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "platform/foundation/Text.h"

namespace {
using ndtext::given;
using ndtext::longer;
bool anyLonger(const std::vector<std::string>& texts, std::size_t limit) {
    for (const auto& text : texts)
        if (platform::Text::utf16Length(text) > limit) return true;
    return false;
}
}  // namespace

std::uint32_t NDManager::addMsgInputWithReqError(const std::shared_ptr<AddMsgInput>& input, platform::Error* error) {
    return startOperation<AddMsgAction>(ndkey::addMsgInput, input, input && input->msg && input->isInputValid(), error,
                          fxSelector<&NDManager::addMsgInputWithReqError>());
}

std::uint32_t NDManager::addMultiMsgInputWithReqError(const std::shared_ptr<AddMultiMsgInput>& input,
                                                      platform::Error* error) {
    bool valid = input && !input->msgList.empty() && input->msgList.size() <= 200;
    return startOperation<AddMultiMsgAction>(ndkey::addMultiMsgInput, input, valid, error,
                          fxSelector<&NDManager::addMultiMsgInputWithReqError>());
}

std::uint32_t NDManager::delCatalogMsgInputWithReqError(const std::shared_ptr<DelCatalogMsgInput>& input,
                                                        platform::Error* error) {
    bool valid = input && !(input->msgIDs.empty() && input->catalogIDs.empty()) &&
                 input->msgIDs.size() + input->catalogIDs.size() <= 200 && !longer(input->account, 128) &&
                 !anyLonger(input->catalogIDs, 32) && !anyLonger(input->msgIDs, 32);
    return startOperation<DelCatalogMsgAction>(ndkey::delCatalogMsgInput, input, valid, error,
                          fxSelector<&NDManager::delCatalogMsgInputWithReqError>());
}

std::uint32_t NDManager::getUniMsgInputWithReqError(const std::shared_ptr<GetUniMsgInput>& input,
                                                    platform::Error* error) {
    if (!input || !input->isInputValid()) return refuse(error, "IllegalInputParam!");
    if (input->bNum == -1) {
        input->bNum = 1;
        input->eNum = 200;
    }
    return startOperation<GetUniMsgAction>(ndkey::getUniMsgInput, input, true, error, fxSelector<&NDManager::getUniMsgInputWithReqError>());
}

std::uint32_t NDManager::getUniMsgByIDInputWithReqError(const std::shared_ptr<GetUniMsgByIDInput>& input,
                                                        platform::Error* error) {
    bool valid = input && given(input->msgID) && given(input->account) && !longer(input->account, 128) &&
                 !longer(input->msgID, 32);
    return startOperation<GetUniMsgByIDAction>(ndkey::getUniMsgByIDInput, input, valid, error,
                          fxSelector<&NDManager::getUniMsgByIDInputWithReqError>());
}

std::uint32_t NDManager::getMsgContactsError(const std::shared_ptr<GetMsgContactsInput>& input,
                                             platform::Error* error) {
    return startOperation<GetMsgContactsAction>(ndkey::getMsgContactsInput, input, input && given(input->MSISDN), error,
                          fxSelector<&NDManager::getMsgContactsError>(), "IllegalInputParam, MSISDN in getMsgContactsInput is Illegal.");
}

std::uint32_t NDManager::mgtMessageInfoError(const std::shared_ptr<MgtMessageInfoInput>& input,
                                             platform::Error* error) {
    return startOperation<MgtMessageInfoAction>(ndkey::mgtMessageInfoInput, input, input && given(input->ownerMSISDN),
                          error, fxSelector<&NDManager::mgtMessageInfoError>(),
                          "IllegalInputParam, ownerMSISDN in mgtMessageInfoInput is Illegal.");
}

std::uint32_t NDManager::addSmsError(const std::shared_ptr<AddSmsInput>& input, platform::Error* error) {
    bool valid = input && !input->msg.empty();
    for (std::size_t i = 0; valid && i < input->msg.size(); ++i) {
        const auto& sms = input->msg[i];
        // A kind outside 1 to 6 names no message folder, so it is refused too.
        valid = sms && sms->isInputValid() && sms->type >= 1 && sms->type <= 6;
    }
    return startOperation<AddSmsAction>(ndkey::addSmsInput, input, valid, error, fxSelector<&NDManager::addSmsError>());
}

std::uint32_t NDManager::delSmsError(const std::shared_ptr<DelSmsInput>& input, platform::Error* error) {
    bool valid = input && !input->smsID.empty();
    for (std::size_t i = 0; valid && i < input->smsID.size(); ++i) valid = !input->smsID[i].empty();
    return startOperation<DelSmsAction>(ndkey::delSmsInput, input, valid, error, fxSelector<&NDManager::delSmsError>());
}

std::uint32_t NDManager::listSmsError(const std::shared_ptr<ListSmsInput>& input, platform::Error* error) {
    if (!input || !takeOrderedWindow(input->beginIndex, input->endIndex, input->orderType))
        return refuse(error, "IllegalInputParam!");
    return startOperation<ListSmsAction>(ndkey::listSmsInput, input, true, error, fxSelector<&NDManager::listSmsError>());
}
