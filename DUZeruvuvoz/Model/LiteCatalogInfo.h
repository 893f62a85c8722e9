#pragma once
// The short entries of a move reply: the new change tags of the moved folders
// and files.
#include <cstdint>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class LiteCatalogInfo : public FXObject {
public:
    LiteCatalogInfo() = default;
    std::optional<std::string> catalogID;
    std::int64_t dirEtag = 0;
};

class LiteContentInfo : public FXObject {
public:
    LiteContentInfo() = default;
    std::optional<std::string> contentID;
    std::int64_t fileEtag = 0;
};
