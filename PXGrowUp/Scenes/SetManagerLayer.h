#pragma once
// The garden's settings layer (first form): it takes its waiting code (205) while
// it is open and gives the garden its own back when it closes.
#include "PXGrowUp/Scenes/GardenPopup.h"

class SetManagerLayer : public GardenPopup {
public:
    CREATE_FUNC(SetManagerLayer);

protected:
    SetManagerLayer();
};
