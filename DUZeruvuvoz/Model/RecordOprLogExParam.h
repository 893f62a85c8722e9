#pragma once
// The records of one cloud operation: RecordOprLogExInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class RecordOprLogExInput : public NDRequestBase {
public:
    RecordOprLogExInput() = default;

    // Each entry already formatted by the caller; sent unescaped.
    std::vector<std::string> userBehaviorLog;

    std::string description() const override;
};
