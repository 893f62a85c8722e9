#include "SyncLibary/CVAutoQuickSyncContactEngine.h"

#include <thread>

#include "SyncLibary/CVAutoSyncModel.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVSyncMap.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Shutdown.h"

namespace {
std::mutex& autoQuickSyncMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<CVAutoQuickSyncContactEngine>& autoQuickSyncEngine() {
    static auto* engine = new std::shared_ptr<CVAutoQuickSyncContactEngine>();
    return *engine;
}
}  // namespace

CVAutoQuickSyncContactEngine::CVAutoQuickSyncContactEngine() { syncAction = 5; }

CVAutoQuickSyncContactEngine::~CVAutoQuickSyncContactEngine() { stopTimer(); }

std::shared_ptr<CVAutoQuickSyncContactEngine> CVAutoQuickSyncContactEngine::share() {
    std::shared_ptr<CVAutoQuickSyncContactEngine> made;
    {
        std::lock_guard lock(autoQuickSyncMutex());
        if (autoQuickSyncEngine()) return autoQuickSyncEngine();
        made = autoQuickSyncEngine() = std::shared_ptr<CVAutoQuickSyncContactEngine>(new CVAutoQuickSyncContactEngine());
    }
    auto model = CVAutoSyncModel::create();
    CVBasicManager::setModel(model);
    model->initilizeModel();
    return made;
}

std::shared_ptr<CVAutoQuickSyncContactEngine> CVAutoQuickSyncContactEngine::existing() {
    std::lock_guard lock(autoQuickSyncMutex());
    return autoQuickSyncEngine();
}

bool CVAutoQuickSyncContactEngine::start() {
    startKind(0);
    return isSyncFinished();
}

void CVAutoQuickSyncContactEngine::addStartTypeCountAdd(int kind, long delta) {
    std::lock_guard lock(mutex_);
    startTypeDic_[kind] += delta;
    if (startTypeDic_[kind] <= 0) startTypeDic_.erase(kind);
}

void CVAutoQuickSyncContactEngine::resetStartTypeCount() {
    std::lock_guard lock(mutex_);
    startTypeDic_.clear();
}

long CVAutoQuickSyncContactEngine::pendingCount(int kind) const {
    std::lock_guard lock(mutex_);
    auto found = startTypeDic_.find(kind);
    return found == startTypeDic_.end() ? 0 : found->second;
}

void CVAutoQuickSyncContactEngine::startKind(int kind) {
    addStartTypeCountAdd(kind, 1);
    startTimerToCheckSync();
}

void CVAutoQuickSyncContactEngine::startTimerToCheckSync() {
    auto engine = std::static_pointer_cast<CVAutoQuickSyncContactEngine>(shared_from_this());
    platform::Dispatch::main().async([engine] {
        std::lock_guard lock(engine->mutex_);
        if (engine->timer_) return;  // requests within the delay share one check
        std::weak_ptr<CVAutoQuickSyncContactEngine> weak = engine;
        engine->timer_ = platform::Timer::scheduled(
            std::chrono::milliseconds(static_cast<long long>(kCheckDelaySeconds * 1000)), true, [weak](platform::Timer&) {
                if (auto self = weak.lock()) self->checkOnTimer();
            });
    });
}

void CVAutoQuickSyncContactEngine::stopTimer() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard lock(mutex_);
        timer = std::move(timer_);
    }
    if (timer) timer->invalidate();
}

void CVAutoQuickSyncContactEngine::checkOnTimer() {
    stopTimer();
    if (!isCheckToSyncFinished) return;  // dropped: the counts stay for a later trigger
    auto engine = std::static_pointer_cast<CVAutoQuickSyncContactEngine>(shared_from_this());
    platform::Shutdown::detach([engine] { engine->checkToSync(); });
}

bool CVAutoQuickSyncContactEngine::isNeedToSync() {
    if (!isSyncFinished() || !enabled_) return false;
    if (pendingCount(0) != 0) return true;
    if (!contactChangedListenEnabled) return false;
    return !CVSyncMap::hasSynced() || pendingCount(1) != 0 ||
           (pendingCount(2) != 0 && CVSyncMap::IsAddressBookDiffWithLastSync());
}

void CVAutoQuickSyncContactEngine::checkToSync() {
    bool expected = true;
    if (!isCheckToSyncFinished.compare_exchange_strong(expected, false)) return;
    ++checks;
    if (isNeedToSync()) {
        {
            std::lock_guard lock(mutex_);
            curStartTypeDic_ = startTypeDic_;
        }
        CVQuickSyncContactEngine::startRun();
    } else if (autoSyncDNSBlock) {
        autoSyncDNSBlock();
    }
    isCheckToSyncFinished = true;
}

void CVAutoQuickSyncContactEngine::syncContactSuccess() {
    CVQuickSyncContactEngine::syncContactSuccess();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [kind, served] : curStartTypeDic_) {
            startTypeDic_[kind] -= served;
            if (startTypeDic_[kind] <= 0) startTypeDic_.erase(kind);
        }
        curStartTypeDic_.clear();
    }
    startTimerToCheckSync();
}

void CVAutoQuickSyncContactEngine::syncContactFailErrorMsg(long long code, const std::string& message) {
    CVQuickSyncContactEngine::syncContactFailErrorMsg(code, message);
    stopTimer();
}

bool CVAutoQuickSyncContactEngine::shouldCancel() {
    if (auto engine = existing()) engine->setEnabled(false);
    return CVQuickSyncContactEngine::shouldCancel();
}
