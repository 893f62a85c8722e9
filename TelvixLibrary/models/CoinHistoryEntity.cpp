#include "TelvixLibrary/models/CoinHistoryEntity.h"

const std::vector<JSONModelKey<CoinHistoryEntity>>& CoinHistoryEntity::jsonKeys() {
    static const std::vector<JSONModelKey<CoinHistoryEntity>> keys = {
        {"count", &CoinHistoryEntity::count},
        {"level", &CoinHistoryEntity::level},
    };
    return keys;
}
