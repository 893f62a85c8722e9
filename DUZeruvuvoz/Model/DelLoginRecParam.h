#pragma once
// The records of one cloud operation: DelLoginRecReq, DelLoginRecInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelLoginRecReq : public FXObject {
public:
    DelLoginRecReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> ids;
};

class DelLoginRecInput : public NDRequestBase {
public:
    DelLoginRecInput() = default;

    std::shared_ptr<DelLoginRecReq> delLoginRecReq;
};
