#include "TelvixLibrary/earn/LevelInfoEntity.h"

const std::vector<JSONModelKey<LevelInfoEntity>>& LevelInfoEntity::jsonKeys() {
    static const std::vector<JSONModelKey<LevelInfoEntity>> keys = {
        {"level", &LevelInfoEntity::level},
        {"watchTime", &LevelInfoEntity::watchTime},
        {"coin", &LevelInfoEntity::coin},
    };
    return keys;
}
