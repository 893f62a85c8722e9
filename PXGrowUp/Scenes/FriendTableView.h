#pragma once
// The garden's friends panel: the followed friends (level, waiting coin and
// pests, visit, unfollow) in one tab, a random batch of address-book numbers
// with their standing (visit, follow, invite by SMS) in the other, the change
// of batch, the contact search, and the notice strip that opens the messages
// panel. Every request goes through the gateway on a worker thread; the
// replies come back as the notification "FriendTableView".
#include <string>
#include <vector>

#include "PXGrowUp/GameRecords.h"
#include "engine/2d/Layer.h"
#include "engine/extension/TableView.h"

namespace cocos2d {
class Label;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace cocos2d

class MainScene;

class FriendTableView : public cocos2d::Layer,
                        public cocos2d::extension::TableViewDataSource,
                        public cocos2d::extension::TableViewDelegate {
public:
    CREATE_FUNC(FriendTableView);
    ~FriendTableView() override;
    void onEnter() override;
    bool init() override;
    void scrollViewDidScroll(cocos2d::extension::ScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::ScrollView*) override {}
    void tableCellTouched(cocos2d::extension::TableView*, cocos2d::extension::TableViewCell*) override {}
    long numberOfCellsInTableView(cocos2d::extension::TableView* table) override;
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView*, long) override {
        return cocos2d::Size(400, 92);
    }
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, long idx) override;

    void showFriendTab();
    void showContactTab();
    void showEmptyHint(bool shown);
    // The messages panel slides in over the layer; one panel (messages or search) at a time.
    void createMessage();

    // Widget handlers.
    void clickFriendTab(cocos2d::Ref* sender);
    void clickContactTab(cocos2d::Ref* sender);
    void clickChangeBatch(cocos2d::Ref* sender);
    void clickFindFriend(cocos2d::Ref* sender);
    void clickNotice(cocos2d::Ref* sender);
    void clickVisit(cocos2d::Ref* sender);
    void clickFollow(cocos2d::Ref* sender);
    void clickPromptButton(cocos2d::Ref* sender);
    void closePrompt(cocos2d::Ref* sender);

    // The bridge's report that every reply of the layer's requests is in.
    void AllMsgCallBack(cocos2d::Ref* object);
    void handleReplies(float dt);
    void createPrompt(const std::string& text);
    void createPromptDelFriend(cocos2d::Node* item);

    // Up to six distinct numbers drawn from the address book with the engine's generator.
    static std::vector<std::string> pickContactNumbers(const std::vector<ContactInfo>& contacts);

    static constexpr int kTabMenuTag = 39;
    static constexpr int kButtonMenuTag = 40;
    static constexpr int kFindTag = 42;
    static constexpr int kChangeBatchTag = 43;
    static constexpr int kStripTag = 8888;
    static constexpr int kPromptTag = 51;
    static constexpr int kPromptOkTag = 52;
    static constexpr int kPromptCancelTag = 22;

    int modeForTest() const { return mode; }
    const std::vector<FriendInfo>& rowsForTest() const { return rows; }
    cocos2d::extension::TableView* tableForTest() const { return tableView; }
    cocos2d::Sprite* panelForTest() const { return panel; }
    cocos2d::Label* countLabelForTest() const { return countLabel; }
    cocos2d::Label* tickerForTest() const { return tickerLabel; }
    cocos2d::Sprite* tickerWindowForTest() const { return tickerStencil; }
    cocos2d::Sprite* emptyHintForTest() const { return emptyHint; }
    cocos2d::MenuItemSprite* plusButtonForTest() const { return plusButton; }

protected:
    FriendTableView();
    void showTab(bool friends);
    void createTable(int type);
    void loadFriendRows();
    void loadContactRows();
    void fillCell(cocos2d::extension::TableViewCell* cell, long idx);
    void createTicker(cocos2d::Node* strip, cocos2d::Sprite* horn);
    void followContact(cocos2d::Node* item);
    void unfollowFriend(cocos2d::Node* button);
    void toggleFollowFlag();
    // Negates the followed flag of an address-book number and redraws its row.
    void flipFollowed(const std::string& cellphone, long row);
    // Puts back what a follow or unfollow showed before its reply, when the reply refuses it.
    void undoFollowChange();
    // The address-book requests of the tab and the change-batch button.
    void requestContactStates();
    // The panel (messages or search) sliding in over the layer from `start`.
    void slideIn(cocos2d::Node* layer, float distance);
    // Shows a prompt 0.1 s (or `delay`) later.
    void promptLater(const std::string& text, float delay = 0.1f);
    void showWait();
    MainScene* garden() const;
    static void requestFriends(std::string telephone, std::string token);
    static void requestNumbers(std::string telephone, std::string token, std::vector<std::string> batches);
    static void requestFollowChange(std::string telephone, std::string token, std::string cellphone, std::string type);

    // The follow change shown before its reply, until the reply confirms or refuses it.
    enum class Pending { None, Flip, Removal };

    cocos2d::Sprite* emptyHint = nullptr;
    cocos2d::MenuItemSprite* plusButton = nullptr;
    cocos2d::Label* countLabel = nullptr;
    int selectedRow = 0;
    cocos2d::Size visibleSize, panelSize, stripSize;
    cocos2d::Sprite* panel = nullptr;
    cocos2d::MenuItemSprite* changeBatchButton = nullptr;
    cocos2d::MenuItemSprite* findButton = nullptr;
    int contactCount = 0;
    int friendCount = 0;
    int mode = 1;
    cocos2d::extension::TableView* tableView = nullptr;
    FriendInfo currentRow;
    std::vector<FriendInfo> rows;
    cocos2d::Sprite* tickerStencil = nullptr;
    cocos2d::Label* tickerLabel = nullptr;
    Pending pending = Pending::None;
    // Notifications not yet answered by a run of handleReplies: a second one that comes while the
    // run is scheduled would otherwise merge into it, and its reply would wait for a notification
    // that never comes.
    int notificationsWaiting = 0;
    std::string pendingPhone;
    MyFriendInfo removedFriend;
    std::size_t removedAt = 0;
};
