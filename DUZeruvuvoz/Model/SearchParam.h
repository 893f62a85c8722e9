#pragma once
// The input record of one path-based cloud operation: SearchInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class SearchInput : public NDRequestBase {
public:
    SearchInput() = default;

    std::optional<std::string> path;
    std::optional<std::string> query;
    std::int32_t startIndex = 0;
    std::int32_t endIndex = 0;
    std::int32_t searchType = 0;
    std::int32_t orderType = 0;
};
