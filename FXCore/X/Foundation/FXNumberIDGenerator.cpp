#include "FXCore/X/Foundation/FXNumberIDGenerator.h"

FXNumberIDGenerator::FXNumberIDGenerator(bool mtSafe) {
    if (mtSafe) lock_ = std::make_unique<std::mutex>();
}

FXNumberIDWrapper FXNumberIDGenerator::numberID() {
    std::unique_lock<std::mutex> guard;
    if (lock_) guard = std::unique_lock(*lock_);
    ++currentAllocID_;
    if (!isValidNumberID(currentAllocID_)) currentAllocID_ = 1;
    return FXNumberIDWrapper(currentAllocID_);
}

void FXNumberIDGenerator::setCurrentAllocID(std::uint32_t value) {
    std::unique_lock<std::mutex> guard;
    if (lock_) guard = std::unique_lock(*lock_);
    currentAllocID_ = value;
}
