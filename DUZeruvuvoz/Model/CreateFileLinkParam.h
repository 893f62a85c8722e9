#pragma once
// The records of one cloud operation: CreateFileLinkReq, CreateFileLinkInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CreateFileLinkReq : public FXObject {
public:
    CreateFileLinkReq() = default;

    std::optional<std::string> account;
};

class CreateFileLinkInput : public NDRequestBase {
public:
    CreateFileLinkInput() = default;

    std::shared_ptr<CreateFileLinkReq> createFileLinkReq;
};
