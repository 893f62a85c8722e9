#include "FXSchedule/X/Extension/FXServiceProvider.h"

void FXServiceProvider::registerService(std::shared_ptr<FXObject> service) {
    std::lock_guard lock(lock_);
    m_services.push_back(std::move(service));
}

std::size_t FXServiceProvider::serviceCount() const {
    std::lock_guard lock(lock_);
    return m_services.size();
}
