/*
 * Carries a request to delete several outlinks of one account, and the answer to it. The input
 * wraps a request object and the output wraps a result object.
 */
#pragma once
// The records of deleting outlinks: DelOutLinkReq, DelOutLinkInput,
// CommonResultType, DelOutLinkOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelOutLinkReq : public FXObject {
public:
    DelOutLinkReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> linkIDs;
};

class DelOutLinkInput : public NDRequestBase {
public:
    DelOutLinkInput() = default;

    std::shared_ptr<DelOutLinkReq> delOutLinkReq;
};

class CommonResultType : public FXObject {
public:
    CommonResultType() = default;

    std::optional<std::string> strResultCode;
};

class DelOutLinkOutput : public FXObject {
public:
    DelOutLinkOutput() = default;

    // One result for the whole request, not one per link; null until it is set.
    std::shared_ptr<CommonResultType> result;
};
