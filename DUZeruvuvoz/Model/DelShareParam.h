/*
 * Carries the IDs of the shares to delete and, in the answer, how many are done out of how many.
 */
#pragma once
// The records of deleting links by ID: DelShareInput, DelShareOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelShareInput : public NDRequestBase {
public:
    DelShareInput() = default;

    std::vector<std::string> shareIDs;
};

class DelShareOutput : public FXObject {
public:
    DelShareOutput() = default;

    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
};
