#include "FXSchedule/X/Manager/FXOperationStator.h"

#include "FXCore/X/Foundation/FXFormat.h"

void FXOperationStatInfo::addOperationExecuteCount() {
    std::lock_guard lock(lock_);
    ++operationExecuteCount_;
}

void FXOperationStatInfo::setExecutingResult(std::int32_t result) {
    std::lock_guard lock(lock_);
    operationLastExecuteResult_ = result;
}

std::int64_t FXOperationStatInfo::operationExecuteCount() const {
    std::lock_guard lock(lock_);
    return operationExecuteCount_;
}

void FXOperationStatInfo::setOperationExecuteCount(std::int64_t count) {
    std::lock_guard lock(lock_);
    operationExecuteCount_ = count;
}

std::int32_t FXOperationStatInfo::operationLastExecuteResult() const {
    std::lock_guard lock(lock_);
    return operationLastExecuteResult_;
}

void FXOperationStatInfo::setOperationLastExecuteResult(std::int32_t result) {
    std::lock_guard lock(lock_);
    operationLastExecuteResult_ = result;
}

std::shared_ptr<FXOperationStatInfo> FXOperationStatInfo::copy() const {
    auto info = statInfo();
    std::lock_guard lock(lock_);
    info->operationExecuteCount_ = operationExecuteCount_;
    info->operationLastExecuteResult_ = operationLastExecuteResult_;
    return info;
}

std::string FXOperationStatInfo::description() const {
    return FXFormat("FXOperationStatInfo<%p>:{operationExecuteCount:%d, operationLastExecuteResult:%d}",
                    static_cast<const void*>(this), operationExecuteCount(), operationLastExecuteResult());
}

std::shared_ptr<FXOperationStatInfo> FXOperationStator::statInfoWithIdentifier(const std::string& identifier) {
    std::lock_guard lock(lock_);
    auto& entry = allStats_[identifier];
    if (!entry) entry = FXOperationStatInfo::statInfo();
    return entry;
}

std::shared_ptr<FXOperationStatInfo> FXOperationStator::statInfoCopyWithIdentifier(
    const std::optional<std::string>& identifier) {
    if (!identifier || identifier->empty()) return nullptr;
    std::lock_guard lock(lock_);
    auto it = allStats_.find(*identifier);
    return it == allStats_.end() ? nullptr : it->second->copy();
}

void FXOperationStator::addOperationCount(const std::optional<std::string>& identifier) {
    if (!identifier || identifier->empty()) return;
    auto info = statInfoWithIdentifier(*identifier);
    info->addOperationExecuteCount();
    info->setExecutingResult(FXOperationResultExecuting);
}

void FXOperationStator::setOperationResultWithIdentifier(std::int32_t result,
                                                         const std::optional<std::string>& identifier) {
    if (!identifier || identifier->empty()) return;
    statInfoWithIdentifier(*identifier)->setExecutingResult(result);
}

void FXOperationStator::clearStatInfoWithIdentifier(const std::string& identifier) {
    std::lock_guard lock(lock_);
    auto it = allStats_.find(identifier);
    if (it == allStats_.end()) return;
    it->second->setOperationExecuteCount(0);
    it->second->setOperationLastExecuteResult(FXOperationResultNone);
}

void FXOperationStator::clearAllStatInfo() {
    std::lock_guard lock(lock_);
    allStats_.clear();
}
