#pragma once
// The records of one cloud operation: RecordOprLogExInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class RecordOprLogExInput : public NDRequestBase {
public:
    RecordOprLogExInput() = default;

    std::vector<std::string> userBehaviorLog;
};
