#pragma once
// The input records of one cloud operation: GetDiskInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/NDGetDiskResult.h"

class GetDiskInput : public NDRequestBase {
public:
    GetDiskInput() = default;

    std::optional<std::string> msisdn;
    std::optional<std::string> catalogID;
    std::optional<std::string> entryShareCatalogID;
    std::int64_t filterTyp = 0;
    std::int64_t catalogSortType = 0;
    std::int64_t contentType = 0;
    std::int64_t contentSortType = 0;
    std::int64_t sortDirection = 0;
    std::int64_t startNumber = -1;
    std::int64_t endNumber = 0;
    std::optional<std::string> channelList;
    std::int64_t catalogType = -1;
    std::optional<std::string> path;
};

class GetDiskOutput : public FXObject {
public:
    GetDiskOutput() = default;
    std::shared_ptr<NDGetDiskResult> getDiskResult;
};
