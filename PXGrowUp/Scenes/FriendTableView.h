#pragma once
// The garden's friends layer (first form): it takes its waiting code (204) while
// it is open and gives the garden its own back when it closes.
#include "PXGrowUp/Scenes/GardenPopup.h"

class FriendTableView : public GardenPopup {
public:
    CREATE_FUNC(FriendTableView);
    // The friends panel slides back out through the garden.
    void close() override;
    // The messages panel slides in over the layer; one at a time.
    void createMessage();

protected:
    FriendTableView();
};
