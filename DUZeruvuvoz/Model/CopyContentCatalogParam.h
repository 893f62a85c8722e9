/*
 * Pairs the request to copy contents and catalogs into another catalog with its answer. Contents
 * and catalogs travel in separate lists of IDs.
 */
#pragma once
// The input records of one cloud operation: CopyContentCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CopyContentCatalogInput : public NDRequestBase {
public:
    CopyContentCatalogInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::string> contentInfoList;
    std::vector<std::string> catalogInfoList;
    std::optional<std::string> newcatalogID;
};

class CopyContentCatalogOutput : public FXObject {
public:
    CopyContentCatalogOutput() = default;
    // Optional, so that a missing list can be told from an empty one.
    std::optional<std::vector<std::string>> newcatalogIDOrContentIDList;
};
