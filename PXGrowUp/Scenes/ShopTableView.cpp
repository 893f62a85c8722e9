#include "PXGrowUp/Scenes/ShopTableView.h"

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/MainScene.h"

ShopTableView::ShopTableView() : GardenPopup(206, "商城") {}

void ShopTableView::afterClose(MainScene* garden) {
    if (GameData::getInstance()->isOther == "0") garden->refreshAfterGoods();
}
