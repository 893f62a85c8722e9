// The manager's operations on the marketing service: missions, invitation
// and click reports, push messages and adverts.
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"

std::uint32_t NDManager::getMissionInfoError(const std::shared_ptr<GetMissionInfoInput>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<GetMissionInfoInput>();
    return startOperation<GetMissionInfoAction>(ndkey::getMissionInfoInput, in, true, error, fxSelector<&NDManager::getMissionInfoError>());
}

std::uint32_t NDManager::rptMissionError(const std::shared_ptr<RptMissionInput>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<RptMissionInput>();
    return startOperation<RptMissionAction>(ndkey::rptMissionInput, in, true, error, fxSelector<&NDManager::rptMissionError>());
}

std::uint32_t NDManager::rptInvitationError(const std::shared_ptr<RptInvitationInput>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<RptInvitationInput>();
    return startOperation<RptInvitation>(ndkey::rptInvitationInput, in, true, error, fxSelector<&NDManager::rptInvitationError>());
}

std::uint32_t NDManager::rptClickMsgError(const std::shared_ptr<RptClickMsgInput>& input, platform::Error* error) {
    return startOperation<RptClickMsgAction>(ndkey::clickMsgInput, input, input && input->isInputValid(), error,
                          fxSelector<&NDManager::rptClickMsgError>());
}

std::uint32_t NDManager::getPushMsgError(const std::shared_ptr<GetPushMsgInput>& input, platform::Error* error) {
    auto in = input ? input : std::make_shared<GetPushMsgInput>();
    return startOperation<GetPushMsgAction>(ndkey::getPushMsgInput, in, true, error, fxSelector<&NDManager::getPushMsgError>());
}

std::uint32_t NDManager::getAdvertError(const std::shared_ptr<GetAdvertInput>& input, platform::Error* error) {
    return startOperation<GetAdvertAction>(ndkey::getAdvertInput, input, input && input->isInputValid(), error,
                          fxSelector<&NDManager::getAdvertError>());
}
