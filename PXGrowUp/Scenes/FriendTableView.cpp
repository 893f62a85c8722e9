#include "PXGrowUp/Scenes/FriendTableView.h"

#include "PXGrowUp/Scenes/MainScene.h"

FriendTableView::FriendTableView() : GardenPopup(204, "好友") {}

void FriendTableView::close() {
    if (MainScene* scene = garden()) scene->removeFriend();
}
