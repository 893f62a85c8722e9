#include "shell/ThirdPartySDKManager.h"

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "app/NSStringUtils.h"
#include "app/UserContext.h"
#include "shell/ThirdPartySDKSelectorRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

using namespace platform;

std::shared_ptr<ThirdPartySDKManager> ThirdPartySDKManager::defaultManager() {
    static std::shared_ptr<ThirdPartySDKManager> shared(new ThirdPartySDKManager());
    return shared;
}

void ThirdPartySDKManager::FXTraceConfig() {
    auto trace = ::FXTraceConfig::config();
    trace->setTraceDirMockName("log");
    trace->setTraceLevel(4);
    trace->setOutputConsole(false);
    trace->setCatchUncatchedException(false);
    trace->setMaxTraceLogCount(9);
    trace->setTraceLevelForCategory(3, "FrameworkX");
    trace->lockConfig(Settings::shared().string("cloud.trace_lock_key"));

    auto config = NimbraConfig::shareInstance();
    config->load();
    if (auto items = config->itemsDic()) {
        items->setStringForKey("2.4", "Nimbra_Application_Version");
        items->setStringForKey("411", "Nimbra_Application_ClientType");
        items->setStringForKey("55", "nimbra_Login_CPID");
        items->setStringForKey("10000020", "Orlenta_Service_Channel");
        items->setStringForKey("988", "Nimbra_Application_Release");
    }

    // The centre holds managers weakly: their shared instances keep them.
    auto login = ProvisionSDKManager::shareInstance();
    if (!login->isRegisteredToCenter()) login->registerToManagerCenter();
    auto disk = NDManager::shareInstance();
    if (!disk->isRegisteredToCenter()) disk->registerToManagerCenter();
    login->initializeWithServerUrlAndSelfEncryptUrlAndClientTypeAndVersionIdAndOrderState(
        Settings::shared().string("cloud.login_https_url"), Settings::shared().string("cloud.login_http_url"), "", "",
        true);
}

std::shared_ptr<NimbraSsoLoginInput> ThirdPartySDKManager::ssoLoginInput() {
    auto user = UserContext::getInstance();
    auto input = std::make_shared<NimbraSsoLoginInput>();
    input->account = user->userTelNumber();
    input->ssoToken = user->userToken();
    input->ssoKey = Settings::shared().string("cloud.sso_key");
    input->verifyCode = std::string();
    input->clientType = std::string("476");
    input->cpid = std::string("97");
    input->version = std::string("1.0");
    input->ssoChannel = std::string("10202400");
    return input;
}

void ThirdPartySDKManager::nimbraSDKLogin() {
    ProvisionSDKManager::shareInstance()->configInfo()->setUse_https_all(true);
    FXTraceConfig();

    if (!callbackTarget_) {
        std::weak_ptr<ThirdPartySDKManager> weak = weak_from_this();
        const auto& selector = fxSelector<&ThirdPartySDKManager::nimbraLoginCallbackSelector>();
        callbackTarget_ = FXBlockTarget::targetWithSelector(selector, [weak](const FXId& result) {
            if (auto self = weak.lock()) self->nimbraLoginCallbackSelector(result);
        });
    }
    auto input = ssoLoginInput();
    input->setCallback(callbackTarget_, fxSelector<&ThirdPartySDKManager::nimbraLoginCallbackSelector>());
    ++signOns_;
    ++pending_;
    ProvisionSDKManager::shareInstance()->nimbraSsoLoginError(input, nullptr);
}

void ThirdPartySDKManager::nimbraLoginCallbackSelector(const FXId& result) {
    if (!RunLoop::isMainThread()) {
        std::weak_ptr<ThirdPartySDKManager> weak = weak_from_this();
        Dispatch::main().async([weak, result] {
            if (auto self = weak.lock()) self->nimbraLoginCallbackSelector(result);
        });
        return;
    }
    if (pending_ > 0) --pending_;
    auto dictionary = FXDictionaryOf(result);
    auto operation = dictionary ? dictionary->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO)
                                : nullptr;
    auto token = ProvisionSDKManager::shareInstance()->configInfo()->token();
    if (!operation || !operation->succeeded() || !token || NSStringUtils::isEmpty(*token)) {
        // The waiters hear of a failure only once no other sign-on can still bring the token.
        if (pending_ == 0) answerWaiters(false);
        return;
    }
    auto user = UserContext::getInstance();
    user->setUserSession(*token);
    user->setNimbraLoginState(true);
    answerWaiters(true);
}

void ThirdPartySDKManager::whenSignedOn(std::function<void(bool)> then) {
    if (UserContext::getInstance()->nimbraLoginState()) return then(true);
    waiters_.push_back(std::move(then));
    if (pending_ == 0) nimbraSDKLogin();
}

void ThirdPartySDKManager::answerWaiters(bool signedOn) {
    auto waiting = std::move(waiters_);
    waiters_.clear();
    for (auto& then : waiting) then(signedOn);
}
