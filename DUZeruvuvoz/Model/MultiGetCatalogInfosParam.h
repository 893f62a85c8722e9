#pragma once
// The input records of one cloud operation: MultiGetCatalogInfosReq, MultiGetCatalogInfosInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class MultiGetCatalogInfosReq : public FXObject {
public:
    MultiGetCatalogInfosReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> ctlgIDList;
    std::vector<std::string> fileIDList;
};

class MultiGetCatalogInfosInput : public NDRequestBase {
public:
    MultiGetCatalogInfosInput() = default;

    std::shared_ptr<MultiGetCatalogInfosReq> multiGetCatalogInfosReq;
};
