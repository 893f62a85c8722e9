// The manager's application-lock operations.
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

// The fixed answer: one callback at once, on the caller's thread, with an
// operation record that stays unjudged (no result code, no success).
std::uint32_t answerAtOnce(const std::shared_ptr<NDRequestBase>& input, std::int32_t type, const FXId& response,
                           std::uint32_t number) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(NDManagerOperation::operationWithTypeAndSequence(type, 0)),
                              ND_COMPONET_KEY_OPERATION_INFO);
    if (input) callback->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
    callback->setObjectForKey(response, ND_COMPONET_KEY_RESPONSE_INFO);
    if (input && !input->callbackSelector.empty())
        if (auto target = input->callbackTarget.lock())
            target->performSelectorWithObjects(input->callbackSelector, {FXWrap(callback)});
    return number;
}

template <class Output>
FXId lockState(const char* status) {
    auto output = std::make_shared<Output>();
    output->appLoginRspInfo = std::make_shared<AppLoginRspInfo>();
    output->appLoginRspInfo->status = std::string(status);
    return FXWrap(output);
}

}  // namespace

std::uint32_t NDManager::getAppLoginStatusError(const std::shared_ptr<GetAppLoginStatusInput>& input, platform::Error*) {
    return answerAtOnce(input, 102, lockState<GetAppLoginStatusOutput>("4"), 1);
}

// The login and the password change are the service's to grant: they run
// their actions like any other operation and answer with the sequence.
std::uint32_t NDManager::appLoginError(const std::shared_ptr<AppLoginInput>& input, platform::Error* error) {
    return startOperation<AppLoginAction>(ndkey::appLoginIn, input, input != nullptr, error, fxSelector<&NDManager::appLoginError>());
}

std::uint32_t NDManager::appLogoutError(const std::shared_ptr<AppLogoutInput>& input, platform::Error*) {
    return answerAtOnce(input, 104, FXWrap(std::make_shared<AppLoginOutput>()), 3);
}

std::uint32_t NDManager::setAppPwdError(const std::shared_ptr<SetAppPwdInput>& input, platform::Error* error) {
    return startOperation<SetAppPwdAction>(ndkey::setAppPwdIn, input, input != nullptr, error, fxSelector<&NDManager::setAppPwdError>());
}

std::uint32_t NDManager::getAppPwdError(const std::shared_ptr<GetAppPwdInput>& input, platform::Error*) {
    return answerAtOnce(input, 106, lockState<GetAppPwdOutput>("0"), 5);
}

std::uint32_t NDManager::setPwdForgotError(const std::shared_ptr<SetPwdForgotReq>& input, platform::Error*) {
    return answerAtOnce(input, 107, FXWrap(std::make_shared<SetPwdForgotRes>()), 6);
}

std::uint32_t NDManager::getPwdQuestionError(const std::shared_ptr<GetPwdQuestionReq>& input, platform::Error*) {
    auto question = std::make_shared<GetPwdQuestionRes>();
    question->question = std::string("我的名字是什么？");
    return answerAtOnce(input, 108, FXWrap(question), 7);
}

std::uint32_t NDManager::findPwdError(const std::shared_ptr<FindPwdReq>& input, platform::Error*) {
    return answerAtOnce(input, 109, FXWrap(std::make_shared<FindPwdRes>()), 8);
}
