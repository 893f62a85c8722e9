#include "PXGrowUp/Scenes/ParkView.h"

#include "PXGrowUp/Scenes/MainScene.h"

ParkView::ParkView() : GardenPopup(207, "金币乐园") {}

void ParkView::afterClose(MainScene* garden) { garden->refreshAfterPark(); }
