#pragma once
// The friends panel's contact search: the whole address book (name and
// number), narrowed by a text found in either, with up to six contacts ticked;
// confirming asks the server for their standing, which the friends panel shows
// in its address-book tab.
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/extension/TableView.h"

namespace cocos2d {
class Label;
class MenuItemSprite;
class Sprite;
namespace ui {
class EditBox;
}
}  // namespace cocos2d

struct ContactRow {
    int id = 0;
    std::string name;
    std::string phoneNumber;
    bool selected = false;
};

class SearchFriend : public cocos2d::Layer,
                     public cocos2d::extension::TableViewDataSource,
                     public cocos2d::extension::TableViewDelegate {
public:
    CREATE_FUNC(SearchFriend);
    bool init() override;
    void scrollViewDidScroll(cocos2d::extension::ScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::ScrollView*) override {}
    void tableCellTouched(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;
    long numberOfCellsInTableView(cocos2d::extension::TableView*) override { return rowCount; }
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView*, long) override {
        return cocos2d::Size(400, 100);
    }
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, long idx) override;

    // Chooses or un-chooses the contact of a row.
    void clickChoose(long index);
    void clickSearch(cocos2d::Ref* sender);
    void clickCancel(cocos2d::Ref* sender);
    void clickConfirm(cocos2d::Ref* sender);
    void closePrompt(cocos2d::Ref* sender);

    static constexpr int kButtonMenuTag = 40;
    static constexpr int kTickTag = 8888;
    static constexpr int kLimit = 6;

    const std::vector<ContactRow>& rowsForTest() const { return rows; }
    const std::vector<ContactRow>& chosenForTest() const { return chosenRows; }
    cocos2d::extension::TableView* tableForTest() const { return tableView; }
    cocos2d::ui::EditBox* editBoxForTest() const { return editBox; }
    cocos2d::Label* countLabelForTest() const { return countLabel; }
    cocos2d::Sprite* panelForTest() const { return panel; }

protected:
    SearchFriend() = default;
    void loadContactRows();
    void searchContacts(const std::string& text);
    void createTable();
    void fillCell(cocos2d::extension::TableViewCell* cell, long idx);
    void showLimitPrompt();
    void close();
    // The worker's part of a confirm: the batches of the chosen numbers, counted and sent.
    static void requestChosenStates(std::string telephone, std::string token, std::vector<std::string> batches);

    cocos2d::Size visibleSize, panelSize, stripSize;
    cocos2d::Sprite* panel = nullptr;
    long rowCount = 0;
    int selectedCount = 0;
    cocos2d::ui::EditBox* editBox = nullptr;
    cocos2d::MenuItemSprite* cancelButton = nullptr;
    cocos2d::MenuItemSprite* confirmButton = nullptr;
    cocos2d::Label* countLabel = nullptr;
    std::string searchText;
    std::vector<ContactRow> rows;
    std::vector<ContactRow> chosenRows;
    cocos2d::extension::TableView* tableView = nullptr;
    bool closing = false;
};
