#include "FXSchedule/X/Extension/FXFastPlatAccessor.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Extension/FXExtensionSelectorRegistry.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

std::shared_ptr<FXFastPlatAccessor> FXFastPlatAccessor::defaultAccessor() {
    static auto* accessor = new std::shared_ptr<FXFastPlatAccessor>(create());
    return *accessor;
}

std::shared_ptr<FXFastPlatAccessor> FXFastPlatAccessor::create() {
    return std::shared_ptr<FXFastPlatAccessor>(new FXFastPlatAccessor());
}

FXFastPlatAccessor::FXFastPlatAccessor() {
    expose<&FXFastPlatAccessor::ntfDispatcher>();
    // The component gets a worker thread of its own.
    auto threads = FXThreadManager::shareManager();
    auto count = threads->getNormalThreadCount();
    if (count < FXThreadManager::kMaxNormalThreads) threads->configNormalThreadCount(count + 1);
    fastSpecialedThread_ = threads->normalThreadWithSelectIdentifier(std::string(kFXFastSpecialedThreadIdentifier));
}

std::shared_ptr<FXFastExecuteCommandPattern> FXFastPlatAccessor::fastDelegate() const {
    std::lock_guard lock(delegateLock_);
    return fastDelegate_.lock();
}

void FXFastPlatAccessor::setFastDelegate(const std::shared_ptr<FXFastExecuteCommandPattern>& component) {
    std::lock_guard lock(delegateLock_);
    fastDelegate_ = component;
}

bool FXFastPlatAccessor::isDelegateReady() {
    std::lock_guard lock(delegateLock_);
    if (!delegateReady_) delegateReady_ = !fastDelegate_.expired();
    return delegateReady_;
}

void FXFastPlatAccessor::requireReady() {
    if (!isDelegateReady()) FXRaiseMisuse("fastDelegate NOT set correctly!");
}

bool FXFastPlatAccessor::executeCommandCmdidInXmlStringOutXmlString(const std::string& comId, std::int64_t cmdId,
                                                                    const FXId& xmlIn, const FXId& xmlOut) {
    requireReady();
    auto component = fastDelegate();
    if (!component) FXRaiseMisuse("fastDelegate NOT set correctly!");
    if (!fastSpecialedThread_->isCurrent())
        FXTRACE_FW(1,
                   "current thread to execute fast cmd is not the specialed thread, comid:%@, cmdid:%d, inXmlString:%@",
                   comId, cmdId, xmlIn);
    return component->executeCommandCmdidXmlStringInXmlStringOut(comId, cmdId, xmlIn, xmlOut) == 0;
}

bool FXFastPlatAccessor::executeCommandWithComIdCmdidInXmlStringOutXmlString(const char* comId, std::int64_t cmdId,
                                                                             const FXId& xmlIn, const FXId& xmlOut) {
    return executeCommandCmdidInXmlStringOutXmlString(comId ? comId : "", cmdId, xmlIn, xmlOut);
}

void FXFastPlatAccessor::subNotifyNtfidObserverSelector(const std::string& comId, std::int64_t ntfId,
                                                        const std::shared_ptr<FXObject>& observer,
                                                        const FXSelector& selector) {
    requireReady();
    auto follower = FXRetainSelectorExecutor::executorWithTarget(observer, selector);
    {
        std::lock_guard lock(mappingLock_);
        auto& lists = callbackMapping_[comId];
        auto key = static_cast<std::uint32_t>(ntfId);
        auto it = lists.find(key);
        if (it != lists.end()) {
            it->second.push_back(follower);
            return;
        }
        lists[key] = {follower};
    }
    // The component is asked once per (component, notification) pair.
    if (auto component = fastDelegate())
        component->subNotifyNtfidNotificationObserverSelector(
            comId, ntfId, std::static_pointer_cast<FXObject>(shared_from_this()),
            fxSelector<&FXFastPlatAccessor::ntfDispatcher>());
}

void FXFastPlatAccessor::subNotifyWithComIdNtfidObserverSelector(const char* comId, std::int64_t ntfId,
                                                                 const std::shared_ptr<FXObject>& observer,
                                                                 const FXSelector& selector) {
    subNotifyNtfidObserverSelector(comId ? comId : "", ntfId, observer, selector);
}

void FXFastPlatAccessor::ntfDispatcher(const FXId& notification) {
    auto self = std::static_pointer_cast<FXFastPlatAccessor>(shared_from_this());
    fastSpecialedThread_->postAndWaitIfCurrent(
        [self, notification] { self->ntfDispatcherInSpecialedThread(notification); });
}

void FXFastPlatAccessor::ntfDispatcherInSpecialedThread(const FXId& notification) {
    auto record = std::any_cast<platform::Notification>(&notification);
    if (!record || !record->userInfo().is_object()) return;
    const auto& info = record->userInfo();
    if (!info.contains("comId") || !info["comId"].is_string() || !info.contains("ntfId") ||
        !info["ntfId"].is_number_integer())
        return;
    auto comId = info["comId"].get<std::string>();
    auto ntfId = static_cast<std::uint32_t>(info["ntfId"].get<std::int64_t>());
    std::vector<std::shared_ptr<FXRetainSelectorExecutor>> followers;
    {
        std::lock_guard lock(mappingLock_);
        auto component = callbackMapping_.find(comId);
        if (component == callbackMapping_.end()) return;
        auto list = component->second.find(ntfId);
        if (list == component->second.end()) return;
        followers = list->second;
    }
    for (const auto& follower : followers) {
        const auto& observer = follower->target();
        if (observer && observer->respondsToSelector(follower->selector()))
            observer->performSelectorWithObjects(follower->selector(), {notification});
    }
}
