#pragma once
// The watch-to-earn coin account of a user.
#include <string>
#include <vector>

#include "TelvixLibrary/models/JSONModelKey.h"

struct CoinInfoEntity {
    std::string exchangeCoin;
    std::string exchangeLevel;
    std::string monthCoin;
    std::string totalTime;
    std::string uid;
    std::string unExchangeTime;

    static const std::vector<JSONModelKey<CoinInfoEntity>>& jsonKeys();
};
