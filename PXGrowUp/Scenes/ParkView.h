#pragma once
// The amusement park: one entry, the separate casual game app, with its
// enter button (the app or its download page) and a state display of the
// app's download. It closes itself back into the garden.
#include "engine/2d/Layer.h"
#include "engine/extension/TableView.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace cocos2d

class ParkView : public cocos2d::Layer,
                 public cocos2d::extension::TableViewDataSource,
                 public cocos2d::extension::TableViewDelegate {
public:
    CREATE_FUNC(ParkView);
    ~ParkView() override;
    void onEnter() override;
    void update(float delta) override;
    bool init() override;
    // The layer makes no table: these answer for one it might show.
    void scrollViewDidScroll(cocos2d::extension::ScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::ScrollView*) override {}
    void tableCellTouched(cocos2d::extension::TableView*, cocos2d::extension::TableViewCell*) override {}
    long numberOfCellsInTableView(cocos2d::extension::TableView*) override { return 5; }
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView*, long) override {
        return cocos2d::Size(550, 115);
    }
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView*, long) override {
        return nullptr;
    }

    void clickEnter(cocos2d::Ref* sender);
    void clickClose(cocos2d::Ref* sender);
    // The state display hook ("GameDownLoad").
    void AllMsgCallBack(cocos2d::Ref* object);
    void showDownloadState(float dt);

    cocos2d::MenuItemSprite* enterButtonForTest() const { return enterButton; }
    cocos2d::Sprite* barBackgroundForTest() const { return barBackground; }
    cocos2d::ProgressTimer* barForTest() const { return bar; }

protected:
    ParkView();
    void closeAction();
    void removeSelf();

    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    cocos2d::Size visibleSize;
    cocos2d::Sprite* frame = nullptr;
    cocos2d::Sprite* panel = nullptr;
    cocos2d::Size frameSize, panelSize;
    cocos2d::MenuItemSprite* enterButton = nullptr;
    cocos2d::Sprite* barBackground = nullptr;
    cocos2d::ProgressTimer* bar = nullptr;
};
