#pragma once
// A folder in a tree of folders, with its sub-folders.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class CatalogNode : public FXObject {
public:
    CatalogNode() = default;

    std::optional<std::string> catalogID;
    std::optional<std::string> catalogName;
    std::int64_t dirEtag = 0;
    // Absent when the reply gave no child list.
    std::optional<std::vector<std::shared_ptr<CatalogNode>>> childNodeList;

    std::string description() const override;
};
