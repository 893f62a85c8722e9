#pragma once
// One row of the coin history: both members are required.
#include <string>
#include <vector>

#include "TelvixLibrary/models/JSONModelKey.h"

struct CoinHistoryEntity {
    std::string count;
    std::string level;

    static const std::vector<JSONModelKey<CoinHistoryEntity>>& jsonKeys();
};
