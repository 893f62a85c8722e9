#pragma once
// The input records of one cloud operation: GetWholeCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"

class GetWholeCatalogInput : public NDRequestBase {
public:
    GetWholeCatalogInput() = default;

    std::optional<std::string> ownerMSISDN;
};

class GetWholeCatalogOutput : public FXObject {
public:
    GetWholeCatalogOutput() = default;
    std::shared_ptr<CatalogNode> wholeCatalogResult;
};
