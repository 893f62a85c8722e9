#pragma once
// The input records of one cloud operation: GetContentInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

class GetContentInfoInput : public NDRequestBase {
public:
    GetContentInfoInput() = default;

    std::optional<std::string> contentID;
    std::optional<std::string> entryShareCatalogID;
    std::optional<std::string> ownerMSISDN;
    std::optional<std::string> path;
};

class GetContentInfoOutput : public FXObject {
public:
    GetContentInfoOutput() = default;
    std::shared_ptr<NDContentInfo> contentInfo;
};
