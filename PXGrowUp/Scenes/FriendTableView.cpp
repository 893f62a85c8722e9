#include "PXGrowUp/Scenes/FriendTableView.h"

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/MessageTableView.h"
#include "engine/actions/ActionInterval.h"

FriendTableView::FriendTableView() : GardenPopup(204, "好友") {}

void FriendTableView::close() {
    if (MainScene* scene = garden()) scene->removeFriend();
}

void FriendTableView::createMessage() {
    auto data = GameData::getInstance();
    if (data->isOpenMsg) return;
    data->isOpenMsg = true;
    auto* messages = MessageTableView::create();
    if (!messages) return;
    float width = messages->getContentSize().width;
    messages->setPosition(cocos2d::Vec2(width, 0));
    addChild(messages, 999);
    messages->runAction(cocos2d::MoveBy::create(0.3f, cocos2d::Vec2(-width, 0)));
}
