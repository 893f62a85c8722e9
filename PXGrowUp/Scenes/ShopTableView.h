#pragma once
// The garden's shop layer (first form): it takes its waiting code (206) while
// it is open and gives the garden its own back when it closes.
#include "PXGrowUp/Scenes/GardenPopup.h"

class ShopTableView : public GardenPopup {
public:
    CREATE_FUNC(ShopTableView);

protected:
    ShopTableView();
    // The own garden shows what is now in use.
    void afterClose(MainScene* garden) override;
};
