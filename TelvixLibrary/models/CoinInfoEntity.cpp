#include "TelvixLibrary/models/CoinInfoEntity.h"

// The screen fills what the reply has; no member is required.
const std::vector<JSONModelKey<CoinInfoEntity>>& CoinInfoEntity::jsonKeys() {
    static const std::vector<JSONModelKey<CoinInfoEntity>> keys = {
        {"exchangeCoin", &CoinInfoEntity::exchangeCoin, true},   {"exchangeLevel", &CoinInfoEntity::exchangeLevel, true},
        {"monthCoin", &CoinInfoEntity::monthCoin, true},         {"totalTime", &CoinInfoEntity::totalTime, true},
        {"uid", &CoinInfoEntity::uid, true},                     {"unExchangeTime", &CoinInfoEntity::unExchangeTime, true},
    };
    return keys;
}
