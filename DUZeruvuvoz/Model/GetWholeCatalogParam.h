#pragma once
// The input records of one cloud operation: GetWholeCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetWholeCatalogInput : public NDRequestBase {
public:
    GetWholeCatalogInput() = default;

    std::optional<std::string> ownerMSISDN;
};
