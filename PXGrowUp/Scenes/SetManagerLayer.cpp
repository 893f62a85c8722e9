#include "PXGrowUp/Scenes/SetManagerLayer.h"

SetManagerLayer::SetManagerLayer() : GardenPopup(205, "设置") {}
