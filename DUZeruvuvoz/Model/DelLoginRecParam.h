/*
 * Carries a request to delete login records, given by an account and a list of record IDs. The
 * input wraps the request object, which is null until it is attached.
 */
#pragma once
// The records of one cloud operation: DelLoginRecReq, DelLoginRecInput.
#include <cstdint>
#include <map>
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

    std::string description() const override;
};

class DelLoginRecInput : public NDRequestBase {
public:
    DelLoginRecInput() = default;

    std::shared_ptr<DelLoginRecReq> delLoginRecReq;

    std::string description() const override;
};
