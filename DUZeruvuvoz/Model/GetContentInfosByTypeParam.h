#pragma once
// The input records of one cloud operation: GetContentInfosByTypeInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/NDGetDiskResult.h"

class GetContentInfosByTypeInput : public NDRequestBase {
public:
    GetContentInfosByTypeInput() = default;

    std::optional<std::string> msisdn;
    std::int64_t isSumnum = 0;
    std::int64_t contentType = 0;
    std::int64_t contentSortType = 0;
    std::int64_t sortDirection = 0;
    std::int64_t startNumber = 0;
    std::int64_t endNumber = 0;
    std::optional<std::string> channelList;
    std::optional<std::string> tag;
    std::optional<std::string> appfilter;
};

class GetContentInfosByTypeOutput : public FXObject {
public:
    GetContentInfosByTypeOutput() = default;
    std::shared_ptr<NDGetDiskResult> getDiskResult;
};
