/*
 * Carries a request to delete items of one owner, held in three separate lists: catalog IDs,
 * content IDs and content URLs. Each list starts empty.
 */
#pragma once
// The input records of one cloud operation: DelCatalogContentInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelCatalogContentInput : public NDRequestBase {
public:
    DelCatalogContentInput() = default;

    std::optional<std::string> ownerMSISDN;
    std::vector<std::string> catalogIDs;
    std::vector<std::string> contentIDs;
    std::vector<std::string> contentURLs;
};
