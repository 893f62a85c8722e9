#include "features/vehicles/state/WeizhangManager.h"

#include "app/UserContext.h"

std::shared_ptr<WeizhangManager> WeizhangManager::current() {
    if (auto manager = UserContext::getInstance()->weizhangManager()) return manager;
    // A program that installed no hook still gets a holder, shared for its run.
    static const auto fallback = std::make_shared<WeizhangManager>();
    return fallback;
}
