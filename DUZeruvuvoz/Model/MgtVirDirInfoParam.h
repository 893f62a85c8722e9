#pragma once
// The input records of one cloud operation: MgtVirDirInfoReq, MgtVirDirInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class MgtVirDirInfoReq : public FXObject {
public:
    MgtVirDirInfoReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> virCatalogID;
    std::int64_t opr = 0;
    std::vector<std::string> catalogIDList;
    std::vector<std::string> contentIDList;
};

class MgtVirDirInfoInput : public NDRequestBase {
public:
    MgtVirDirInfoInput() = default;

    std::shared_ptr<MgtVirDirInfoReq> mgtVirDirInfoReq;
};
