#pragma once
// The records of listing offline download tasks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class Offline;

class GetOffLineTaskInput : public NDRequestBase {
public:
    GetOffLineTaskInput() = default;

    std::optional<std::string> msisdn;
    std::int64_t status = 0;
    // 1-based positions of the first and last task wanted.
    std::int64_t startNumber = 0;
    std::int64_t endNumber = 0;

    bool isInputValid() const;
    std::string description() const override;
};

class GetOffLineTaskOutput : public FXObject {
public:
    GetOffLineTaskOutput() = default;

    std::vector<std::shared_ptr<Offline>> offline;

    std::string description() const override;
};
