/*
 * Pairs the request for one new catalog, with its name, parent and owner, with an answer that
 * holds the catalog's record.
 */
#pragma once
// The input records of one cloud operation: CreatCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"

class CreatCatalogInput : public NDRequestBase {
public:
    CreatCatalogInput() = default;

    std::optional<std::string> parentcatalogID;
    std::optional<std::string> newcatalogName;
    std::optional<std::string> ownerMSISDN;
    std::int64_t catalogType = 0;
    std::optional<std::string> path;
};

class CreatCatalogOutput : public FXObject {
public:
    CreatCatalogOutput() = default;
    // Null until someone sets it, so test it before reading the new catalog.
    std::shared_ptr<CatalogInfo> catalogInfo;
};
