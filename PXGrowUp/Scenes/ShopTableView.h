#pragma once
// The garden's shop and storage: every item on sale in one tab, the items the
// player owns in the other, and the row buttons that buy, put in use or take
// off. It closes itself back into the garden.
#include <string>
#include <vector>

#include "PXGrowUp/Scenes/BaseLayer.h"
#include "engine/extension/TableView.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class MenuItemSprite;
class Sprite;
}  // namespace cocos2d

struct ShopGoodsItem {
    std::string code;
    int count = 0;
    std::string name;
    std::string desc;
    std::string spare;
    std::string price;
    std::string expiry = "0";
    std::string validityDays = "30";
    bool inUse = false;
    int isReuse = 0;
    int useState = 0;
    int daysLeft = 999;
};

class ShopTableView : public BaseLayer,
                      public cocos2d::extension::TableViewDataSource,
                      public cocos2d::extension::TableViewDelegate {
public:
    CREATE_FUNC(ShopTableView);
    ~ShopTableView() override;
    void onEnter() override;
    bool init() override;
    void scrollViewDidScroll(cocos2d::extension::ScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::ScrollView*) override {}
    void tableCellTouched(cocos2d::extension::TableView*, cocos2d::extension::TableViewCell*) override {}
    long numberOfCellsInTableView(cocos2d::extension::TableView*) override;
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView*, long) override {
        return cocos2d::Size(500, 110);
    }
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, long idx) override;

    // The shop's rows: what is on sale with the player's counts, state and expiry.
    static void mergeGoodsList();
    static std::string getGoodsDesc(const std::string& code);
    static std::string getRegularPrice(const std::string& code);
    // "剩余:N天" (or "永久有效") and "(有效期:N天)" (or "永久有效") of a row.
    static std::string daysLeftText(const ShopGoodsItem& item);
    static std::string periodText(const ShopGoodsItem& item);

    void clickTab(cocos2d::Ref* sender);
    void clickClose(cocos2d::Ref* sender);
    void callClickButton(cocos2d::Ref* sender);
    // The bridge's report that every reply of the layer's requests is in.
    void AllMsgCallBack(cocos2d::Ref* object);
    void handleMsgResult(float dt);
    void refreshTable();
    void createPrompt(const std::string& message);
    void createErrorPrompt();
    void clickEnsure(cocos2d::Ref* sender);

    static constexpr int kPromptTag = 51;
    static constexpr int kEnsureTag = 52;
    static constexpr int kOwnedTag = 666;
    static constexpr int kHintTag = 999;

    int tabForTest() const { return tab; }
    const std::vector<ShopGoodsItem>& shopListForTest() const { return shopList; }
    const std::vector<ShopGoodsItem>& storageListForTest() const { return storageList; }
    cocos2d::extension::TableView* tableForTest() const { return tableView; }
    cocos2d::Sprite* panelForTest() const { return panel; }

protected:
    ShopTableView();
    void initData();
    void createTableView();
    void fillCell(cocos2d::extension::TableViewCell* cell, long idx);
    void closeAction();
    void removeSelf();
    const std::vector<ShopGoodsItem>& currentList() const { return tab == 1 ? storageList : shopList; }
    // Sends the one or three requests of the chosen row (worker thread: reads only its copy).
    static void sendGoodsRequest(ShopGoodsItem item);

    int tab = 0;
    std::vector<ShopGoodsItem> shopList, storageList;
    ShopGoodsItem work, selected;
    cocos2d::extension::TableView* tableView = nullptr;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
    cocos2d::Sprite* frame = nullptr;
    cocos2d::Sprite* panel = nullptr;
    cocos2d::Size frameSize, panelSize, stripSize;
    cocos2d::MenuItemSprite* shopTab = nullptr;
    cocos2d::MenuItemSprite* storageTab = nullptr;
};
