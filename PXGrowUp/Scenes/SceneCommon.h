#pragma once
// What the game's scenes and panels share: the panels' blue, the text of a
// failed operation and whether the player uses a piece of goods.
#include "PXGrowUp/GameData.h"
#include "engine/base/Types.h"

namespace growup {

inline constexpr cocos2d::Color4B kBlue(17, 171, 233, 255);
inline constexpr const char* kFailed = "操作失败，请稍后再试！";

inline bool inUse(const char* code) { return GameData::getInstance()->isGoodsUsing(code); }

}  // namespace growup
