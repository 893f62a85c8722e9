/*
 * Pairs the input of an offline download task, whose three texts are absent until set, with an
 * output that declares no data fields.
 */
#pragma once
// The records of adding an offline download task.
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class AddOffLineTaskInput : public NDRequestBase {
public:
    AddOffLineTaskInput() = default;

    std::optional<std::string> msisdn;
    std::optional<std::string> url;
    std::optional<std::string> catalogID;

    // Const, so checking leaves the input unchanged.
    bool isInputValid() const;
    std::string description() const override;
};

class AddOffLineTaskOutput : public FXObject {
public:
    AddOffLineTaskOutput() = default;
    std::string description() const override;
};
