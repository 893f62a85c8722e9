#pragma once
// The input records of one cloud operation: GetCatalogInfosReq, GetCatalogInfosInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/PageToken.h"

class GetCatalogInfosReq : public FXObject {
public:
    GetCatalogInfosReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> ctlgID;
    std::shared_ptr<PageToken> pageToken;
};

class GetCatalogInfosInput : public NDRequestBase {
public:
    GetCatalogInfosInput() = default;

    std::shared_ptr<GetCatalogInfosReq> getCatalogInfosReq;
};

class GetCatalogInfosRes : public FXObject {
public:
    GetCatalogInfosRes() = default;
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogInfoList;
};

class GetCatalogInfosOutput : public FXObject {
public:
    GetCatalogInfosOutput() = default;
    std::shared_ptr<GetCatalogInfosRes> getCatalogInfosRes;
};
