#pragma once
// The records of one cloud link operation: DelOutLinkReq, DelOutLinkInput.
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
