#pragma once
// The friends layer's messages panel: the player's game notices as a
// scrolling table, each row with a head picture, the sender (a contact's
// name where the address book knows the number), the text and its age. It
// shows the notice list and changes nothing on the server.
#include <string>
#include <vector>

#include "PXGrowUp/Scenes/BaseLayer.h"
#include "engine/extension/TableView.h"

namespace cocos2d {
class Sprite;
}

struct MessageItem {
    std::string id;
    int mark = 0;
    std::string name;
    std::string createTime;
    std::string content;
};

class MessageTableView : public BaseLayer,
                         public cocos2d::extension::TableViewDataSource,
                         public cocos2d::extension::TableViewDelegate {
public:
    CREATE_FUNC(MessageTableView);
    void onEnter() override;
    bool init() override;
    void scrollViewDidScroll(cocos2d::extension::ScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::ScrollView*) override {}
    void tableCellTouched(cocos2d::extension::TableView*, cocos2d::extension::TableViewCell*) override {}
    long numberOfCellsInTableView(cocos2d::extension::TableView*) override { return rowCount; }
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView*, long) override {
        return cocos2d::Size(400, 90);
    }
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, long idx) override;

    void clickClose(cocos2d::Ref* sender);
    // "今天", "昨天", "%d天前", or "**" for a day still to come.
    static std::string ageOf(const std::string& createTime);

    const std::vector<MessageItem>& rowsForTest() const { return rows; }
    cocos2d::extension::TableView* tableForTest() const { return tableView; }

protected:
    MessageTableView();
    void initData();
    void createTableView();
    void fillCell(cocos2d::extension::TableViewCell* cell, long idx);

    long rowCount = 4;
    cocos2d::Sprite* panel = nullptr;
    cocos2d::Size panelSize;
    cocos2d::extension::TableView* tableView = nullptr;
    MessageItem work;
    std::vector<MessageItem> rows;
};
