#pragma once
// The records of changing one outlink: ModOutLinkReq, ModOutLinkInput and
// the public ModOutLinkRes, ModOutLinkOutput, which no operation fills.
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
    std::optional<std::string> linkID;
    std::int64_t passwdOpr = 0;
    std::optional<std::string> desc;
    std::optional<std::string> linkName;
};

class ModOutLinkInput : public NDRequestBase {
public:
    ModOutLinkInput() = default;

    std::shared_ptr<ModOutLinkReq> modOutLinkReq;
};

class ModOutLinkRes : public FXObject {
public:
    ModOutLinkRes() = default;

    std::optional<std::string> passwd;
};

class ModOutLinkOutput : public FXObject {
public:
    ModOutLinkOutput() = default;

    std::shared_ptr<ModOutLinkRes> modOutLinkRes;
};
