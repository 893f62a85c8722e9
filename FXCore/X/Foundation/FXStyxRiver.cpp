/*
 * A mutex guards the list, so any thread may add or count.
 */
#include "FXCore/X/Foundation/FXStyxRiver.h"

std::shared_ptr<FXStyxRiver> FXStyxRiver::unique() {
    // Never deleted, so static destruction does not release the kept objects.
    static auto* instance = new std::shared_ptr<FXStyxRiver>(new FXStyxRiver());
    return *instance;
}

void FXStyxRiver::soak(FXId object) {
    std::lock_guard lock(mutex_);
    riverWater_.push_back(std::move(object));
}

std::size_t FXStyxRiver::count() const {
    std::lock_guard lock(mutex_);
    return riverWater_.size();
}
