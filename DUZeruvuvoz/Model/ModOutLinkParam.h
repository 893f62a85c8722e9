#pragma once
// The records of one cloud link operation: ModOutLinkReq, ModOutLinkInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ModOutLinkReq : public FXObject {
public:
    ModOutLinkReq() = default;

    std::optional<std::string> account;
};

class ModOutLinkInput : public NDRequestBase {
public:
    ModOutLinkInput() = default;

    std::shared_ptr<ModOutLinkReq> modOutLinkReq;
};
