#pragma once
// The window and order of one page of a list query.
#include <cstdint>

#include "FXCore/X/Foundation/FXObject.h"

class PageToken : public FXObject {
public:
    PageToken() = default;
    std::int64_t order = 0;
    std::int64_t orderField = 0;
    std::int64_t startRange = -1;
    std::int64_t endRange = -1;
};
