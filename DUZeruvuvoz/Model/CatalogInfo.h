#pragma once
// One folder (catalog) as the cloud service describes it. A new record has
// every text absent, every number 0 and every flag false.
#include <cstdint>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class CatalogInfo : public FXObject {
public:
    CatalogInfo() = default;

    std::optional<std::string> catalogID;
    std::optional<std::string> catalogName;
    std::int64_t catalogType = 0;
    std::optional<std::string> createTime;
    std::optional<std::string> updateTime;
    bool isShared = false;
    std::int64_t catalogLevel = 0;
    std::int64_t shareDoneeCount = 0;
    std::int64_t ETagOprType = 0;
    std::int64_t openType = 0;
    std::optional<std::string> parentCatalogId;
    std::int64_t dirEtag = 0;
    std::int64_t tombstoned = 0;
    std::optional<std::string> proxyID;
    std::int64_t moved = 0;
    std::int64_t isFixedDir = 0;
    std::int64_t isSynced = 0;
    std::optional<std::string> path;
    std::int64_t shareType = 0;

    std::string description() const override;
};
