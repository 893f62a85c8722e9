#pragma once
// The garden's park layer (first form): it takes its waiting code (207) while
// it is open and gives the garden its own back when it closes.
#include "PXGrowUp/Scenes/GardenPopup.h"

class ParkView : public GardenPopup {
public:
    CREATE_FUNC(ParkView);

protected:
    ParkView();
    void afterClose(MainScene* garden) override;
};
