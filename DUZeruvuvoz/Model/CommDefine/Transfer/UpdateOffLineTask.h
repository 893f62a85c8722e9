/*
 * Carries a request to change the state of a list of offline tasks, and its answer, which has no
 * fields of its own. Offline is only declared here, so code that looks inside the entries must
 * include its full definition.
 */
#pragma once
// The records of changing offline download tasks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class Offline;

class UpdateOffLineTaskInput : public NDRequestBase {
public:
    UpdateOffLineTaskInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::shared_ptr<Offline>> offLine;
    // The new state asked for.
    std::int64_t state = 0;

    bool isInputValid() const;
    std::string description() const override;
};

class UpdateOffLineTaskOutput : public FXObject {
public:
    UpdateOffLineTaskOutput() = default;
    std::string description() const override;
};
