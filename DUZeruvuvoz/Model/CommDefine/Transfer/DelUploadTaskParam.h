#pragma once
// The records of the deletion of an upload task on the service.
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelUploadtaskInput : public NDRequestBase {
public:
    DelUploadtaskInput() = default;

    std::optional<std::string> account;
    std::optional<std::string> uploadTaskID;
    std::optional<std::string> fileName;
    // Optional path of a shared catalog; not described.
    std::optional<std::string> path;

    bool isInputValid() const;
    std::string description() const override;
};

class DelUploadtaskOutput : public FXObject {
public:
    DelUploadtaskOutput() = default;
    std::string description() const override;
};
