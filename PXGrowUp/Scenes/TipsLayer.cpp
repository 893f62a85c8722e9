#include "PXGrowUp/Scenes/TipsLayer.h"

TipsLayer* g_tipsLayer = nullptr;
