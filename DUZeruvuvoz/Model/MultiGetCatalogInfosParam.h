#pragma once
// The input records of one cloud operation: MultiGetCatalogInfosReq, MultiGetCatalogInfosInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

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

class MultiGetCatalogInfosRes : public FXObject {
public:
    MultiGetCatalogInfosRes() = default;
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogInfoList;
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> fileInfoList;
};

class MultiGetCatalogInfosOutput : public FXObject {
public:
    MultiGetCatalogInfosOutput() = default;
    std::shared_ptr<MultiGetCatalogInfosRes> multiGetCatalogInfosRes;
};
