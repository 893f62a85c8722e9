#pragma once
// Per-identifier statistics of a manager's operations: how often an operation
// kind was started and how its latest run ended.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

enum FXOperationResult : std::int32_t {
    FXOperationResultNone = 0,
    FXOperationResultExecuting = 1,
    FXOperationResultSucceeded = 2,
    FXOperationResultFailed = 3,
};

class FXOperationStatInfo {
public:
    static std::shared_ptr<FXOperationStatInfo> statInfo() { return std::make_shared<FXOperationStatInfo>(); }

    void addOperationExecuteCount();
    void setExecutingResult(std::int32_t result);

    std::int64_t operationExecuteCount() const;
    void setOperationExecuteCount(std::int64_t count);
    std::int32_t operationLastExecuteResult() const;
    void setOperationLastExecuteResult(std::int32_t result);

    std::shared_ptr<FXOperationStatInfo> copy() const;  // copyWithZone:
    std::string description() const;

private:
    mutable std::mutex lock_;
    std::int64_t operationExecuteCount_ = 0;
    std::int32_t operationLastExecuteResult_ = FXOperationResultNone;
};

class FXOperationStator {
public:
    // The live entry, created empty when absent.
    std::shared_ptr<FXOperationStatInfo> statInfoWithIdentifier(const std::string& identifier);
    // A snapshot; nullptr for an empty identifier or one never recorded.
    std::shared_ptr<FXOperationStatInfo> statInfoCopyWithIdentifier(const std::optional<std::string>& identifier);
    void addOperationCount(const std::optional<std::string>& identifier);
    void setOperationResultWithIdentifier(std::int32_t result, const std::optional<std::string>& identifier);
    void clearStatInfoWithIdentifier(const std::string& identifier);
    void clearAllStatInfo();

private:
    std::mutex lock_;
    std::map<std::string, std::shared_ptr<FXOperationStatInfo>> allStats_;
};
