#pragma once
// The input records of one cloud operation: GetMultiCtnThbnlURLsInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetMultiCtnThbnlURLsInput : public NDRequestBase {
public:
    GetMultiCtnThbnlURLsInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::string> contentID;
    std::vector<std::string> picSize;
    std::int64_t cutType = 0;
    std::int64_t filterType = 0;
    std::optional<std::string> suffix;
    std::int64_t needType = 0;
};
