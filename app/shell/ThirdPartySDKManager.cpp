/*
 * Applies the trace and application settings of the third-party components and handles the result
 * of a cloud sign-on. nimbraSDKLogin() applies the settings and counts the attempt without signing
 * on. nimbraLoginCallbackSelector() does its work on the main thread and passes the session to the
 * user context when the result reports success and carries a token.
 */
#include "app/shell/ThirdPartySDKManager.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "app/NSStringUtils.h"
#include "app/UserContext.h"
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
    // The leading :: reaches the global class, because inside this method the plain name means the
    // method itself.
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
    auto items = config->itemsDic();
    // Without a dictionary the method ends here, with the trace settings already applied.
    if (!items) return;
    items->setStringForKey("2.4", "Nimbra_Application_Version");
    items->setStringForKey("411", "Nimbra_Application_ClientType");
    items->setStringForKey("55", "nimbra_Login_CPID");
    items->setStringForKey("10000020", "Orlenta_Service_Channel");
    items->setStringForKey("988", "Nimbra_Application_Release");
}

void ThirdPartySDKManager::nimbraSDKLogin() {
    FXTraceConfig();
    // The cloud login client (its managers, login server and single sign-on)
    // is not part of this build yet; the sign-on input it would take is the
    // user's number and token with the sign-on key of the settings.
    ++signOns_;
    Log::system().info("nimbraSDKLogin: cloud login client not available, sign-on skipped");
}

void ThirdPartySDKManager::nimbraLoginCallbackSelector(const Value& result) {
    // A call from another thread queues itself on the main thread with its own copy of the result.
    // If the manager is gone by then, the result is dropped.
    if (!RunLoop::isMainThread()) {
        std::weak_ptr<ThirdPartySDKManager> weak = weak_from_this();
        Dispatch::main().async([weak, result] {
            if (auto self = weak.lock()) self->nimbraLoginCallbackSelector(result);
        });
        return;
    }
    // {"PROVISION_SDK_KEY_OPERATION_INFO": {"isSuccess", "resultCode"}, "token"}
    const Value operation = result.value("PROVISION_SDK_KEY_OPERATION_INFO", Value::object());
    // The code is compared with the text "0", so a missing code counts as a failure, just as a
    // missing isSuccess does.
    if (!operation.is_object() || operation.value("isSuccess", false) != true ||
        operation.value("resultCode", Value()) != "0")
        return;
    const Value token = result.value("token", Value());
    // Without a token the user context isn't touched, so the session and the login state are set
    // together or not at all.
    if (NSStringUtils::isEmpty(token)) return;
    auto user = UserContext::getInstance();
    user->setUserSession(token.get<std::string>());
    user->setNimbraLoginState(true);
}
