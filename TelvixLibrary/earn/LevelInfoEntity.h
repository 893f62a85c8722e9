#pragma once
// One level of the watch-to-earn scale: its number, the watching time (s)
// that reaches it and the size of its data coupon (MB). All three are required.
#include <string>
#include <vector>

#include "TelvixLibrary/models/JSONModelKey.h"

struct LevelInfoEntity {
    std::string level;
    std::string watchTime;
    std::string coin;

    static const std::vector<JSONModelKey<LevelInfoEntity>>& jsonKeys();
};
