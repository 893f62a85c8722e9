#pragma once
// The input records of one cloud operation: MoveContentCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/LiteCatalogInfo.h"

class MoveContentCatalogInput : public NDRequestBase {
public:
    MoveContentCatalogInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::string> contentInfoList;
    std::vector<std::string> catalogInfoList;
    std::optional<std::string> newcatalogID;
};

class MoveContentCatalogRes : public FXObject {
public:
    MoveContentCatalogRes() = default;
    std::optional<std::vector<std::shared_ptr<LiteContentInfo>>> liteContentInfoList;
    std::optional<std::vector<std::shared_ptr<LiteCatalogInfo>>> liteCatalogInfoList;
};

class MoveContentCatalogOutput : public FXObject {
public:
    MoveContentCatalogOutput() = default;
    std::shared_ptr<MoveContentCatalogRes> moveContentCatalogRes;
};
