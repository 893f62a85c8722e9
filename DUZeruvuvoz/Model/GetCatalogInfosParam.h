#pragma once
// The input records of one cloud operation: GetCatalogInfosReq, GetCatalogInfosInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetCatalogInfosReq : public FXObject {
public:
    GetCatalogInfosReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> ctlgID;
    FXId pageToken;
};

class GetCatalogInfosInput : public NDRequestBase {
public:
    GetCatalogInfosInput() = default;

    std::shared_ptr<GetCatalogInfosReq> getCatalogInfosReq;
};
