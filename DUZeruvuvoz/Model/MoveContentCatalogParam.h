#pragma once
// The input records of one cloud operation: MoveContentCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class MoveContentCatalogInput : public NDRequestBase {
public:
    MoveContentCatalogInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::string> contentInfoList;
    std::vector<std::string> catalogInfoList;
    std::optional<std::string> newcatalogID;
};
