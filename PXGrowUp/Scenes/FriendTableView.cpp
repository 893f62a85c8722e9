/*
 * Shows a panel with two tabs, followed friends and a random batch of phone contacts, from which
 * the player visits, invites, follows or unfollows. A tap sends its request from a worker thread;
 * the answer is read from flags and codes in GameData when a notification leads through
 * AllMsgCallBack to handleReplies. The rows are copies rebuilt from GameData's lists, and mode
 * says which list: 1 for friends, 0 for contacts. Follow changes are shown before the server
 * answers and remembered in pending so that a failure can be undone. Buttons carry their row index
 * as their tag.
 */
#include "PXGrowUp/Scenes/FriendTableView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/MessageTableView.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "PXGrowUp/Scenes/NewbieGuide.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "PXGrowUp/Scenes/SearchFriend.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RandomHelper.h"
#include "engine/base/UserDefault.h"
#include "engine/extension/TableViewCell.h"

using namespace cocos2d;

namespace {

using growup::kBlue;
using growup::kFailed;
const char* const kNoContacts = "请允许Pelix访问手机通讯录，并确认通讯录中有Kestal手机号码";

std::string friendCountText(std::size_t n) { return "好友数量：" + std::to_string(n) + "/50"; }

// A button whose pressed image is a copy scaled by `pressedScale`.
MenuItemSprite* imageButton(const char* frame, float pressedScale, const ccMenuCallback& callback) {
    // Two sprites are needed because the item takes both images as children and a node can have
    // only one parent. A missing frame gives null, which callers have to check.
    auto* normal = Sprite::createWithSpriteFrameName(frame);
    auto* pressed = Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    pressed->setScale(pressedScale);
    return MenuItemSprite::create(normal, pressed, callback);
}

Menu* menuAtOrigin(Node* parent, std::initializer_list<MenuItem*> items, int z = 0) {
    auto* menu = Menu::create();
    // Null items are skipped, so a button whose image failed to load can be passed in as it is.
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    // A new menu is placed at the middle of the window by default. At the origin, its items'
    // positions read as coordinates of the parent.
    menu->setPosition(Vec2(0, 0));
    parent->addChild(menu, z);
    return menu;
}

// The first contact with the number gives the name; a number found in no contact is shown itself.
std::string nameOf(const std::string& cellphone) {
    for (const auto& contact : GameData::getInstance()->contactList)
        if (contact.phoneNumber == cellphone) return contact.name;
    return cellphone;
}

}  // namespace

FriendTableView::FriendTableView() {
    // 204 is the code AllMsgCallBack checks for before it accepts a notification. The notice flag
    // is cleared because handleReplies tests it ahead of the friend and contact replies, and a
    // leftover one would open the messages unasked.
    auto data = GameData::getInstance();
    data->isOpenMsg = false;
    data->getMyNoticesRsp = false;
    data->m_MsgType = 204;
    NotificationCenter::getInstance()->addObserver(this, &FriendTableView::AllMsgCallBack, "FriendTableView");
}

FriendTableView::~FriendTableView() {
    GameData::getInstance()->m_MsgType = 201;
    // The centre keeps a plain pointer to the observer, so it has to be taken out before the
    // object is gone.
    NotificationCenter::getInstance()->removeObserver(this, "FriendTableView");
}

bool FriendTableView::init() {
    if (!Layer::init()) return false;
    setName("FriendTableView");
    visibleSize = Director::getInstance()->getVisibleSize();
    // Taps on the panel that hit no control stop there instead of closing the panel.
    panel = ModalFrame::centredPanel(this, "di02.png", 11);
    // Without its background the layer still counts as created, only empty. panel stays null,
    // which createTable and showTab check before they use it.
    if (!panel) return true;
    panelSize = panel->getContentSize();
    const float w = panelSize.width, h = panelSize.height;

    // Makes one tab from three separate sprites for the normal, pressed and disabled looks. Each
    // gets its own caption, since the item shows one image at a time. If the frame is missing the
    // result is null, and then neither tab is added.
    auto tab = [](bool flipped, const char* caption, float captionShift, const ccMenuCallback& callback) {
        Sprite* images[3];
        for (auto*& s : images) {
            s = Sprite::createWithSpriteFrameName("di04.png");
            if (!s) return static_cast<MenuItemSprite*>(nullptr);
            s->setFlippedX(flipped);
        }
        auto* item = MenuItemSprite::create(images[0], images[1], images[2], callback);
        for (Sprite* s : images)
            if (auto* text = Sprite::createWithSpriteFrameName(caption)) {
                Size t = s->getContentSize();
                text->setPosition(Vec2(t.width / 2 + captionShift, t.height / 2));
                s->addChild(text, 12);
            }
        return item;
    };
    auto* friendsTab = tab(false, "wodehayoui.png", 0, [this](Ref* sender) { clickFriendTab(sender); });
    auto* contactsTab = tab(true, "tongxunl.png", -20, [this](Ref* sender) { clickContactTab(sender); });
    if (friendsTab && contactsTab) {
        friendsTab->setAnchorPoint(Vec2(0, 1));
        friendsTab->setPosition(Vec2(0, h));
        // showTab finds the two items by these tags, 0 for friends and 1 for contacts.
        friendsTab->setTag(0);
        // Disabled from the start because the panel opens on the friends tab, and a disabled item
        // marks the tab being shown.
        friendsTab->setEnabled(false);
        contactsTab->setAnchorPoint(Vec2(1, 1));
        contactsTab->setPosition(Vec2(w, h));
        contactsTab->setTag(1);
        menuAtOrigin(panel, {friendsTab, contactsTab}, 5)->setTag(kTabMenuTag);
    }

    changeBatchButton = imageButton("huanyipi.png", 1.02f, [this](Ref* sender) { clickChangeBatch(sender); });
    findButton = imageButton("zhaota.png", 1.02f, [this](Ref* sender) { clickFindFriend(sender); });
    const float buttonY = h * 0.15f + 21.625f;
    if (changeBatchButton) {
        changeBatchButton->setAnchorPoint(Vec2(0, 0.5f));
        changeBatchButton->setPosition(Vec2(w * 0.08f - 3, buttonY));
        changeBatchButton->setTag(kChangeBatchTag);
        changeBatchButton->setVisible(false);
    }
    if (findButton) {
        findButton->setPosition(Vec2(w * 0.65f - 3, buttonY));
        findButton->setTag(kFindTag);
        findButton->setVisible(false);
    }

    emptyHint = Sprite::createWithSpriteFrameName("zanwuhaoyou.png");
    if (emptyHint) {
        emptyHint->setAnchorPoint(Vec2(0.5f, 1));
        emptyHint->setPosition(Vec2(w * 0.5f - 20, h * 0.55f - 25.95f));
        emptyHint->setVisible(false);
        panel->addChild(emptyHint, 55);
    }
    // Shares the change-batch action: a player without friends gets a batch of contacts, and its
    // reply opens the contact tab.
    plusButton = imageButton("jiahao.png", 1, [this](Ref* sender) { clickChangeBatch(sender); });
    if (plusButton) {
        plusButton->setAnchorPoint(Vec2(0.5f, 0));
        plusButton->setPosition(Vec2(w * 0.5f - 20, h * 0.55f - 8.65f));
        plusButton->setTag(kChangeBatchTag);
        plusButton->setVisible(false);
        menuAtOrigin(panel, {plusButton}, 55);
    }
    if (auto* title = Sprite::createWithSpriteFrameName("wenzi_friend.png")) {
        title->setAnchorPoint(Vec2(1, 0));
        title->setPosition(Vec2(w * 0.85f, title->getContentSize().height / 2));
        panel->addChild(title);
    }
    menuAtOrigin(panel, {changeBatchButton, findButton})->setTag(kButtonMenuTag);

    // Has to follow the creation of emptyHint and plusButton: loading the friends decides whether
    // those two are shown, and showEmptyHint does nothing while either is null.
    createTable(2);

    auto* stripImage = Sprite::createWithSpriteFrameName("gundongtiao.png");
    auto* horn = Sprite::createWithSpriteFrameName("laba.png");
    if (stripImage && horn) {
        auto* strip = MenuItemSprite::create(stripImage, nullptr, [this](Ref* sender) { clickNotice(sender); });
        strip->setAnchorPoint(Vec2(0, 0.5f));
        strip->setPosition(Vec2(0, h * 0.05f + 25.95f));
        Size s = strip->getContentSize();
        horn->setPosition(Vec2(s.width * 0.05f, s.height * 0.5f));
        strip->addChild(horn);
        menuAtOrigin(panel, {strip}, 6);
        createTicker(strip, horn);
    }
    return true;
}

void FriendTableView::createTicker(Node* strip, Sprite* horn) {
    auto data = GameData::getInstance();
    const Size s = strip->getContentSize();
    const float hornWidth = horn->getContentSize().width;
    tickerStencil = Sprite::create();
    // The text window is the strip less 1.4 horn widths, so the text never runs over the horn.
    // With a strip of 600 and a horn of 50, it starts at x = 70 and is 530 wide.
    tickerStencil->setTextureRect(Rect(0, 0, s.width - 1.4f * hornWidth, s.height));
    tickerStencil->setAnchorPoint(Vec2(0, 0.5f));
    tickerStencil->setPosition(Vec2(1.4f * hornWidth, panelSize.height * 0.05f + 25.95f));
    auto* stencil = Node::create();
    stencil->addChild(tickerStencil);
    auto* clip = ClippingNode::create(stencil);
    clip->setInverted(false);
    auto* holder = Layer::create();
    clip->addChild(holder);
    panel->addChild(clip, 50);

    // Only the first notice is shown; the full list opens with a tap on the strip.
    const std::string text = data->noticeList.empty() ? "暂无消息" : data->noticeList.front().content;
    tickerLabel = Label::createWithSystemFont(text, "", 26);
    tickerLabel->setAnchorPoint(Vec2(0, 0.5f));
    // A new notice shows red once; it reads blue from the next opening on.
    if (data->hasNewNotice) {
        tickerLabel->setTextColor(Color4B(255, 0, 0, 255));
        data->hasNewNotice = false;
    } else {
        tickerLabel->setTextColor(kBlue);
    }
    holder->addChild(tickerLabel);
    const float window = tickerStencil->getContentSize().width;
    const float y = tickerStencil->getPositionY();
    const float width = tickerLabel->getContentSize().width;
    if (width > window) {
        const Vec2 start(window + 100, y);
        tickerLabel->setPosition(start);
        // With a window of 400 and a text 600 wide, the label starts at x = 500 and moves 1.2 *
        // 600 + 400 = 1120 to the left in 3600 / 600 = 6 s. It ends at -620 with its right edge at
        // -20, out of sight, waits 3 s and is put back. A longer text passes in less time.
        tickerLabel->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(3600 / width, Vec2(-(1.2f * width + window), 0)), DelayTime::create(width * 0.005f),
            Place::create(start), nullptr)));
    } else {
        tickerLabel->setPosition(Vec2(60, y));
    }
}

void FriendTableView::onEnter() {
    Layer::onEnter();
    // Back from a friend's garden: other scenes took the code, and the visit may have changed that friend's marks.
    GameData::getInstance()->m_MsgType = 204;
    // Only the friends tab needs this. The list in GameData is copied into the rows first, because
    // the cell is filled from rows.
    if (mode != 1 || !tableView) return;
    loadFriendRows();
    // Set by clickVisit before the visit. If no row has this number, as when nobody has been
    // visited, no cell is refreshed.
    const std::string visited = GameData::getInstance()->otherCellphone;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].cellphone == visited) {
            tableView->updateCellAtIndex(static_cast<long>(i));
            break;
        }
}

// Walks up the parents to the scene that holds the panel. It gives null while the panel hangs
// under no MainScene, as during init, so each caller checks the result.
MainScene* FriendTableView::garden() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* scene = dynamic_cast<MainScene*>(node)) return scene;
    return nullptr;
}

// ---- tabs, rows and cells ----

void FriendTableView::createTable(int type) {
    // Type 2 is the friends table and sets mode to 1; type 1 is the contacts table and sets mode
    // to 0. Other types leave the present table alone.
    if (type != 1 && type != 2) return;
    if (!panel) return;
    if (tableView) tableView->removeFromParent();
    if (countLabel) countLabel->removeFromParent();
    // Removal from the parent may destroy both nodes, and these pointers do not keep them alive.
    // They are cleared at once so that nothing called below can use them.
    tableView = nullptr;
    countLabel = nullptr;
    Size size;
    if (type == 2) {
        loadFriendRows();
        mode = 1;
        size = Size(400, 644);
    } else {
        loadContactRows();
        mode = 0;
        size = Size(400, 564);
    }
    // The table asks this object for its rows, and numberOfCellsInTableView chooses the list by
    // mode. That is why mode is set above, before the table exists.
    tableView = extension::TableView::create(this, size);
    tableView->setDirection(extension::ScrollView::Direction::VERTICAL);
    tableView->setVerticalFillOrder(extension::TableView::VerticalFillOrder::TOP_DOWN);
    // A scroll view ignores its anchor for positioning by default. With that turned off, the
    // position set below is the table's top left corner.
    tableView->setIgnoreAnchorPointForPosition(false);
    tableView->setAnchorPoint(Vec2(0, 1));
    tableView->setPosition(Vec2(panelSize.width * 0.025f, panelSize.height * 0.9f - 8.65f));
    tableView->reloadData();
    panel->addChild(tableView);
    setTouchEnabled(true);
    if (type == 2) {
        // Created after reloadData, when rows holds exactly what the table shows. Only the friends
        // table has this label, so countLabel stays null on the contact tab.
        countLabel = Label::createWithSystemFont(friendCountText(rows.size()), "", 26);
        countLabel->setAnchorPoint(Vec2(1, 1));
        // The engine's white would vanish on the panel's cream: the panel's brown.
        countLabel->setTextColor(Color4B(102, 70, 40, 255));
        // Clear of the notice strip below it, which is drawn after it.
        countLabel->setPosition(Vec2(panelSize.width * 0.025f + 360, panelSize.height * 0.9f - 648));
        panel->addChild(countLabel);
    }
}

void FriendTableView::showFriendTab() { showTab(true); }

void FriendTableView::showContactTab() { showTab(false); }

void FriendTableView::showTab(bool friends) {
    if (!panel) return;
    // The shown tab's item is disabled, the other one takes taps.
    if (Node* tabs = panel->getChildByTag(kTabMenuTag)) {
        if (auto* item = dynamic_cast<MenuItem*>(tabs->getChildByTag(0))) item->setEnabled(!friends);
        if (auto* item = dynamic_cast<MenuItem*>(tabs->getChildByTag(1))) item->setEnabled(friends);
    }
    if (findButton) findButton->setVisible(!friends);
    if (changeBatchButton) changeBatchButton->setVisible(!friends);
    // Mirrors the panel's own image so that it suits the tab on the right. Child nodes keep their
    // places and are not mirrored.
    panel->setFlippedX(!friends);
    createTable(friends ? 2 : 1);
}

void FriendTableView::loadFriendRows() {
    rows.clear();
    auto data = GameData::getInstance();
    friendCount = static_cast<int>(data->friendList.size());
    // Whoever is in this list can be visited and counts as followed, so both flags are fixed at 1.
    // The coin and bug marks exist only for friends; contact rows leave them at their defaults.
    for (const auto& f : data->friendList) {
        FriendInfo row;
        row.cellphone = f.cellphone;
        row.name = nameOf(f.cellphone);
        row.canVisit = 1;
        row.balance = f.balance;
        row.level = f.level;
        row.isFriend = 1;
        row.haveCoin = f.haveCoin != 0;
        row.haveBug = f.haveBug != 0;
        rows.push_back(row);
    }
    data->friendInfoList = rows;
    showEmptyHint(rows.empty());
}

void FriendTableView::loadContactRows() {
    rows.clear();
    auto data = GameData::getInstance();
    contactCount = static_cast<int>(data->nonFriendList.size());
    // A contact may be visited only if registered. fillCell and clickVisit both go by canVisit, so
    // the image shown and the action taken agree.
    for (const auto& s : data->nonFriendList) {
        FriendInfo row;
        row.cellphone = s.cellphone;
        row.name = nameOf(s.cellphone);
        row.canVisit = s.isRegister != 0;
        row.balance = s.balance;
        row.level = s.level;
        row.isFriend = s.isFriend != 0;
        rows.push_back(row);
    }
    auto* store = UserDefault::getInstance();
    // The stored flag is cleared before the guide is built. This function runs again at each table
    // reload, so without that order every reload would add another guide.
    if (!rows.empty() && store->getBoolForKey("isNewBieGuideFriend", true)) {
        store->setBoolForKey("isNewBieGuideFriend", false);
        if (MainScene* scene = garden())
            if (auto* guide = NewbieGuide::createFriendGuide(panelSize.height)) scene->addChild(guide, 9999);
    }
    data->friendInfoList = rows;
    // The hint speaks of missing friends, so it stays hidden here even when the batch is empty.
    showEmptyHint(false);
}

void FriendTableView::showEmptyHint(bool shown) {
    if (!emptyHint || !plusButton) return;
    emptyHint->setVisible(shown);
    plusButton->setVisible(shown);
}

long FriendTableView::numberOfCellsInTableView(extension::TableView*) {
    // Rows are reloaded whenever the table asks for its count. Changing GameData's list and
    // calling reloadData is therefore enough to update the view, but references into rows do not
    // survive it; callers copy a row before they reload.
    if (mode == 1) loadFriendRows();
    else loadContactRows();
    return static_cast<long>(rows.size());
}

extension::TableViewCell* FriendTableView::tableCellAtIndex(extension::TableView* table, long idx) {
    if (!table) return nullptr;
    table->dequeueCell();  // rows are rebuilt every time
    auto* cell = extension::TableViewCell::create();
    cell->setTag(static_cast<int>(idx));
    fillCell(cell, idx);
    return cell;
}

void FriendTableView::fillCell(extension::TableViewCell* cell, long idx) {
    const bool friendsTab = mode == 1;
    if (findButton) findButton->setVisible(!friendsTab);
    if (changeBatchButton) changeBatchButton->setVisible(!friendsTab);
    // An index outside the rows leaves the cell blank instead of reading past the end.
    if (idx < 0 || idx >= static_cast<long>(rows.size())) return;
    const FriendInfo& row = rows[static_cast<std::size_t>(idx)];
    auto* strip = Sprite::createWithSpriteFrameName("tiaozi.png");
    if (!strip) return;
    strip->setAnchorPoint(Vec2(0, 0.5f));
    strip->setPosition(Vec2(0, friendsTab ? 39.79f : 40.655f));
    cell->addChild(strip, 9, kStripTag);
    stripSize = strip->getContentSize();
    const float w = stripSize.width, h = stripSize.height;

    auto* level = Label::createWithSystemFont("Lv." + std::to_string(row.level), "", 20);
    level->setTextColor(Color4B(248, 164, 18, 255));
    level->setAnchorPoint(Vec2(0, 0.5f));
    level->setPosition(Vec2(w * 0.21f, h * 0.3f));
    strip->addChild(level);

    auto* name = Label::createWithSystemFont(row.name, "", 26);
    name->setHorizontalAlignment(TextHAlignment::LEFT);
    name->setTextColor(kBlue);
    name->setAnchorPoint(Vec2(0, 1));
    name->setPosition(Vec2(w * 0.21f, h * 0.7f + 15));
    name->setLineBreakWithoutSpace(true);
    // size() counts bytes, not characters: three Chinese characters take 9 bytes in UTF-8 and
    // already come here, as does an 11-digit number. A text 208 wide gets a font of 26 * 120 / 208
    // = 15; one of 128 or less keeps its 26.
    if (row.name.size() > 8) {
        // Its box holds one line: a longer name (a number, most often) gets a
        // smaller font rather than a second line over the level.
        if (const float width = name->getContentSize().width; width > 128)
            name->setSystemFontSize(std::floor(26 * 120 / width));
        name->setDimensions(128, 32);
    }
    strip->addChild(name);

    if (friendsTab) {
        const Size lv = level->getContentSize();
        // The bug hangs on the coin if there is one, otherwise on the level label. As a child it
        // takes on the coin's scale of 0.5, so its own 1.2 comes to 0.6, the same size as the bug
        // without a coin.
        if (row.haveCoin) {
            if (auto* coin = Sprite::createWithSpriteFrameName("coin.png")) {
                coin->setScale(0.5f);
                coin->setAnchorPoint(Vec2(0, 0.5f));
                coin->setPosition(Vec2(lv.width + 10, lv.height / 2));
                level->addChild(coin);
                if (row.haveBug)
                    if (auto* bug = Sprite::createWithSpriteFrameName("chognzi2.png")) {
                        const Size c = coin->getContentSize();
                        bug->setScale(1.2f);
                        bug->setAnchorPoint(Vec2(0, 0.5f));
                        bug->setPosition(Vec2(c.width + 5, c.height / 2));
                        coin->addChild(bug);
                    }
            }
        } else if (row.haveBug) {
            if (auto* bug = Sprite::createWithSpriteFrameName("chognzi2.png")) {
                bug->setScale(0.6f);
                bug->setAnchorPoint(Vec2(0, 0.5f));
                bug->setPosition(Vec2(lv.width + 10, lv.height / 2));
                level->addChild(bug);
            }
        }
    }

    // On the friends tab the visit image is always used. A contact who cannot be visited gets the
    // invitation image instead.
    const char* visitFrame = friendsTab || row.canVisit ? "chaumen.png" : "yaoqing.png";
    auto* visitImage = Sprite::createWithSpriteFrameName(visitFrame);
    auto* visitPressed = Sprite::createWithSpriteFrameName(visitFrame);
    if (visitImage && visitPressed) {
        visitPressed->setScale(1.1f);
        auto* visit = MenuItemSprite::create(visitImage, visitPressed, [this](Ref* sender) { clickVisit(sender); });
        visitImage->setAnchorPoint(Vec2(0.5f, 0.5f));
        visitImage->setPosition(Vec2(visit->getContentSize().width / 2, visit->getContentSize().height / 2));
        visit->setAnchorPoint(Vec2(0, 0.5f));
        // The tag is the row index that clickVisit reads back, so it has to match the rows from
        // which this cell was filled.
        visit->setTag(static_cast<int>(idx));
        visit->setName("visit");
        visit->setPosition(Vec2(w * 0.66f, h / 2));
        menuAtOrigin(strip, {visit});
    }
    const char* followFrame = friendsTab || row.isFriend ? "haioyou.png" : "jiahyou.png";
    if (auto* follow = imageButton(followFrame, 1, [this](Ref* sender) { clickFollow(sender); })) {
        follow->setTag(static_cast<int>(idx));
        follow->setName("follow");
        follow->setPosition(Vec2(follow->getContentSize().width / 2 + 10, h / 2));
        menuAtOrigin(strip, {follow});
    }
}

// ---- visits, messages and search ----

void FriendTableView::clickVisit(Ref* sender) {
    GameSound::getInstance()->playButton();
    auto* item = dynamic_cast<Node*>(sender);
    // The tag dates from when the cell was built and rows may have shrunk since, so it is checked
    // before it is used as an index.
    if (!item || item->getTag() < 0 || item->getTag() >= static_cast<int>(rows.size())) return;
    currentRow = rows[static_cast<std::size_t>(item->getTag())];
    // Contacts who are not registered have no garden to open; the tap sends them an SMS
    // invitation.
    if (!currentRow.canVisit) {
        CallToJava::getInstance()->sendSms(currentRow.cellphone);
        return;
    }
    auto data = GameData::getInstance();
    // The friend's details are stored before the scene is pushed. Pushing keeps this panel alive
    // underneath, and onEnter reads otherCellphone again on the way back.
    data->isOther = "1";
    data->otherCellphone = currentRow.cellphone;
    data->otherName = currentRow.name;
    data->setIsSelf(0);
    Director::getInstance()->pushScene(LoadingScene::createScene());
}

void FriendTableView::slideIn(Node* layer, float distance) {
    // The layer starts the given distance to the right and moves back by the same amount, so it
    // ends at x = 0. With 720 it slides from 720 to 0 in 0.3 s.
    layer->setPosition(Vec2(distance, 0));
    addChild(layer, 999);
    layer->runAction(MoveBy::create(0.3f, Vec2(-distance, 0)));
}

void FriendTableView::createMessage() {
    auto data = GameData::getInstance();
    // The flag is shared with clickFindFriend, so messages and search cannot both be open, and a
    // second tap does not stack another layer.
    if (data->isOpenMsg) {
        log("GameData::getInstance()->isOpenMsg");
        return;
    }
    auto* messages = MessageTableView::create();
    if (!messages) return;
    // Set only once the layer exists; a failed creation would otherwise block both messages and
    // search.
    data->isOpenMsg = true;
    slideIn(messages, visibleSize.width);
}

void FriendTableView::clickNotice(Ref*) { createMessage(); }

void FriendTableView::clickFindFriend(Ref*) {
    GameSound::getInstance()->playButton();
    auto data = GameData::getInstance();
    if (data->isOpenMsg) {
        log("GameData::getInstance()->isOpenMsg");
        return;
    }
    auto* search = SearchFriend::create();
    if (!search) return;
    data->isOpenMsg = true;
    slideIn(search, search->getContentSize().width);
}

// ---- requests ----

void FriendTableView::showWait() {
    // The cover is shown from an action, not from inside the tap handler itself. Without a garden
    // there is nothing to cover and the call does nothing.
    if (MainScene* scene = garden()) runAction(CallFunc::create([scene] { scene->showWait(); }));
}

void FriendTableView::promptLater(const std::string& text, float delay) {
    // The delay is an action of this layer, so destroying the layer also drops the waiting prompt
    // and the `this` it captured.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, text] { createPrompt(text); }), nullptr));
}

void FriendTableView::requestFriends(std::string telephone, std::string token) {
    // Counted before the request goes out, so the reply cannot arrive ahead of its count. This
    // runs on a worker thread and works from its own copies of the strings, not from the layer.
    GameData::getInstance()->addCallToJavaNum(1);
    CallToJava::getInstance()->getMyFriends(telephone, token);
}

void FriendTableView::requestNumbers(std::string telephone, std::string token, std::vector<std::string> batches) {
    // Every reply is counted before the first request leaves.
    GameData::getInstance()->addCallToJavaNum(static_cast<int>(batches.size()));
    auto gateway = CallToJava::getInstance();
    for (const auto& batch : batches) gateway->getNonFriendState(telephone, token, batch);
}

void FriendTableView::requestFollowChange(std::string telephone, std::string token, std::string cellphone,
                                          std::string type) {
    GameData::getInstance()->addCallToJavaNum(1);
    CallToJava::getInstance()->addOrDelFriends(telephone, token, cellphone, type);
}

void FriendTableView::clickFriendTab(Ref*) {
    GameSound::getInstance()->playButton();
    showWait();
    auto data = GameData::getInstance();
    // std::bind copies the phone number and token here, on the calling thread. The tab does not
    // change yet; handleReplies calls showFriendTab when the answer is good.
    CallToJava::onWorker(std::bind(&FriendTableView::requestFriends, data->telephone, data->token));
}

void FriendTableView::clickContactTab(Ref*) {
    GameSound::getInstance()->playButton();
    // With no contacts there is nobody to ask about, so the player gets a hint and the present tab
    // stays.
    if (GameData::getInstance()->contactList.empty()) {
        promptLater(kNoContacts);
        return;
    }
    showWait();
    requestContactStates();
}

void FriendTableView::clickChangeBatch(Ref*) {
    if (GameData::getInstance()->contactList.empty()) {
        promptLater(kNoContacts);
        return;
    }
    showWait();
    GameSound::getInstance()->playButton();
    requestContactStates();
}

std::vector<std::string> FriendTableView::pickContactNumbers(const std::vector<ContactInfo>& contacts) {
    std::vector<std::string> distinct;
    for (const auto& c : contacts)
        if (std::find(distinct.begin(), distinct.end(), c.phoneNumber) == distinct.end())
            distinct.push_back(c.phoneNumber);
    // The same number under several contacts must not keep the draw going for ever.
    const std::size_t target = std::min<std::size_t>(distinct.size(), 6);
    // Numbers are drawn at random and repeats rejected until the target is reached. Ten contacts
    // with four distinct numbers give a target of 4, so all four come back in random order; with
    // more than six distinct numbers, six are picked.
    std::vector<std::string> picked;
    if (contacts.empty()) return picked;
    // random_int includes both ends, so the upper one is the last index. The check for an empty
    // list above keeps it from becoming -1.
    const int last = static_cast<int>(contacts.size()) - 1;
    while (picked.size() < target) {
        const std::string& number = contacts[static_cast<std::size_t>(RandomHelper::random_int(0, last))].phoneNumber;
        if (std::find(picked.begin(), picked.end(), number) == picked.end()) picked.push_back(number);
    }
    return picked;
}

void FriendTableView::requestContactStates() {
    auto data = GameData::getInstance();
    // Drawn and batched here: the engine's generator and the lists belong to the main thread.
    data->nonFriendList.clear();
    // The steps build on each other: the drawn numbers are stored, then split into batches, and
    // the finished batches are copied into the call for the worker.
    data->contactNumberList = pickContactNumbers(data->contactList);
    data->batchContactNumbers();
    CallToJava::onWorker(std::bind(&FriendTableView::requestNumbers, data->telephone, data->token, data->contactBatchList));
}

// ---- follow and unfollow ----

void FriendTableView::clickFollow(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || item->getTag() < 0 || item->getTag() >= static_cast<int>(rows.size())) return;
    // Unfollowing asks for confirmation first, while following goes ahead at once.
    if (rows[static_cast<std::size_t>(item->getTag())].isFriend) createPromptDelFriend(item);
    else followContact(item);
}

void FriendTableView::followContact(Node* item) {
    GameSound::getInstance()->playButton();
    if (!item || item->getTag() < 0 || item->getTag() >= static_cast<int>(rows.size())) return;
    // Reached directly for a contact not yet followed, and through the confirmation prompt for one
    // who is. The same function therefore handles both directions on the contact tab.
    selectedRow = item->getTag();
    currentRow = rows[static_cast<std::size_t>(selectedRow)];
    // Only registered users can be followed, so others bring a hint and no request is sent.
    if (!currentRow.canVisit) {
        promptLater("邀请用户之后才能关注");
        return;
    }
    auto data = GameData::getInstance();
    // The type is the wanted state, "1" to follow and "0" to unfollow, taken from the state before
    // the change. currentRow is a copy, so the reload caused by the toggle below does not alter
    // it.
    CallToJava::onWorker(std::bind(&FriendTableView::requestFollowChange, data->telephone, data->token, currentRow.cellphone,
                std::string(currentRow.isFriend ? "0" : "1")));
    pending = Pending::Flip;
    // The number is kept rather than the row, because the batch may have been redrawn by the time
    // the request fails.
    pendingPhone = currentRow.cellphone;
    toggleFollowFlag();
}

void FriendTableView::toggleFollowFlag() { flipFollowed(currentRow.cellphone, selectedRow); }

void FriendTableView::flipFollowed(const std::string& cellphone, long row) {
    auto data = GameData::getInstance();
    // The flag is changed in GameData, from which the rows are rebuilt; a change to rows alone
    // would be lost at the next reload. Calling this twice restores the first state, which is how
    // undoFollowChange uses it. A number no longer in the list flips nothing.
    for (auto& state : data->nonFriendList)
        if (state.cellphone == cellphone) {
            state.isFriend = state.isFriend ? 0 : 1;
            break;
        }
    // On the friends tab rows holds friends, so neither the rows nor a cell may be refreshed from
    // the contact list.
    if (tableView && mode == 0) {
        loadContactRows();
        tableView->updateCellAtIndex(row);
    }
}

void FriendTableView::unfollowFriend(Node* button) {
    GameSound::getInstance()->playButton();
    if (!button || button->getTag() < 0 || button->getTag() >= static_cast<int>(rows.size())) return;
    // A copy is needed, since reloadData below rebuilds rows while the number is still in use.
    currentRow = rows[static_cast<std::size_t>(button->getTag())];
    auto data = GameData::getInstance();
    CallToJava::onWorker(std::bind(&FriendTableView::requestFollowChange, data->telephone, data->token, currentRow.cellphone,
                std::string("0")));
    auto& friends = data->friendList;
    auto found = std::find_if(friends.begin(), friends.end(),
                              [&](const MyFriendInfo& f) { return f.cellphone == currentRow.cellphone; });
    // An undo is prepared only if the friend was really in the list; otherwise nothing was taken
    // out that could be put back.
    if (found != friends.end()) {
        pending = Pending::Removal;
        pendingPhone = currentRow.cellphone;
        // Entry and position are saved before erase, which destroys the entry and makes the
        // iterator invalid.
        removedFriend = *found;
        removedAt = static_cast<std::size_t>(found - friends.begin());
        friends.erase(found);
    }
    if (tableView) tableView->reloadData();
    showEmptyHint(friends.empty());
    // reloadData has already rebuilt rows from the shortened list, so the size is the new count.
    // Setting the label before the reload would show the old one.
    if (countLabel) countLabel->setString(friendCountText(rows.size()));
}

void FriendTableView::undoFollowChange() {
    auto data = GameData::getInstance();
    if (pending == Pending::Flip) {
        // The row is looked up by number because the batch may have changed. If the number is
        // gone, row stays 0: nothing is flipped and at most the first cell is redrawn.
        long row = 0;
        for (std::size_t i = 0; i < data->nonFriendList.size(); ++i)
            if (data->nonFriendList[i].cellphone == pendingPhone) row = static_cast<long>(i);
        flipFollowed(pendingPhone, row);
    } else if (pending == Pending::Removal) {
        auto& friends = data->friendList;
        // The list may have been replaced since the removal, so the old position is limited to its
        // present length. An entry removed at 5 goes to the end, index 3, if only three friends
        // are left.
        friends.insert(friends.begin() + static_cast<long>(std::min(removedAt, friends.size())), removedFriend);
        // On the contact tab only the data is restored; the friends table is built from it when
        // that tab is next shown.
        if (mode == 1 && tableView) {
            tableView->reloadData();
            if (countLabel) countLabel->setString(friendCountText(rows.size()));
        }
    }
    // Cleared so that a later failure cannot undo the same change twice.
    pending = Pending::None;
}

// ---- replies ----

void FriendTableView::AllMsgCallBack(Ref*) {
    log("AllMsgCallBack");
    // While another scene has set its own code, the notification is left to that scene and is not
    // counted here.
    if (GameData::getInstance()->m_MsgType != 204) {
        log("return");
        return;
    }
    // Notifications that arrive while a run is scheduled share it, but each is counted. Three
    // within 0.1 s schedule one run, and handleReplies then reschedules itself until the count is
    // down to zero.
    ++notificationsWaiting;
    if (!isScheduled(&FriendTableView::handleReplies)) scheduleOnce(&FriendTableView::handleReplies, 0.1f);
}

void FriendTableView::handleReplies(float) {
    auto data = GameData::getInstance();
    // One kind a run, one run a notification: what a merged notification brought gets its own run.
    if (notificationsWaiting > 0) --notificationsWaiting;
    if (notificationsWaiting > 0) scheduleOnce(&FriendTableView::handleReplies, 0.1f);
    std::string text;
    // The first flag found set decides the run, follow changes before notices, friends and
    // contacts. Its flag is cleared and its code put back to 999, so the next run moves on to the
    // next kind.
    if (data->addOrDelFriendsRsp) {
        const int code = data->addOrDelFriendsCode;
        data->addOrDelFriendsRsp = false;
        data->addOrDelFriendsCode = 999;
        // 10 and 11 say the server already holds the state the change asked for.
        switch (code) {
        case 0: break;
        case 10: text = "已存在该好友，不能再次关注"; break;
        case 11: text = "不存在该好友，不能取消关注"; break;
        case 12: text = "已达到可关注好友数量限制（50个）"; break;
        default: text = kFailed; break;
        }
        // After 10 or 11 the view already agrees with the server, so only the message is shown.
        // With 12 or a failure the early change is taken back.
        if (code != 0 && code != 10 && code != 11) undoFollowChange();
        // Needed for the accepted change as well, or a later run that finds no reply flag would
        // take it for a failed one and undo it.
        pending = Pending::None;
    } else if (data->getMyNoticesRsp) {
        log("MainScene::createMessage");
        const int code = data->getMyNoticesCode;
        data->getMyNoticesRsp = false;
        data->getMyNoticesCode = 999;
        // Code 10 is handled like 0 here and for the friends reply below; the contact reply
        // accepts only 0.
        if (code == 0 || code == 10) createMessage();
        else text = kFailed;
    } else if (data->getMyFriendsRsp) {
        const int code = data->getMyFriendsCode;
        data->getMyFriendsRsp = false;
        data->getMyFriendsCode = 999;
        if (code == 0 || code == 10) showFriendTab();
        else text = kFailed;
    } else if (data->getNoneFriendsStateRsp) {
        log("getNoneFriendsStateRsp = true");
        const int code = data->getNoneFriendsStateCode;
        data->getNoneFriendsStateRsp = false;
        data->getNoneFriendsStateCode = 999;
        if (code == 0) showContactTab();
        else text = code == 4 ? "非法操作" : kFailed;
    } else if (pending != Pending::None) {
        // Every reply is in and none of them answers the follow change: its request failed.
        undoFollowChange();
        text = kFailed;
    }
    if (!text.empty()) promptLater(text, 0.5f);
}

// ---- prompts ----

void FriendTableView::createPrompt(const std::string& text) {
    // The rows are rebuilt from GameData before the message appears, even if there is no garden to
    // show it in.
    if (tableView) tableView->reloadData();
    MainScene* scene = garden();
    if (!scene) return;
    auto* mask = PromptDialog::show(scene, 9999, kPromptTag, text, {{"ensure.png", kPromptOkTag}},
                                    [this](Ref* sender) { closePrompt(sender); });
    // Only the general failure text gets the network error look, and only if the prompt was
    // created.
    if (mask && text == kFailed)
        PromptDialog::toNetworkError(static_cast<Sprite*>(mask->getChildByTag(PromptDialog::kPanelTag)));
}

void FriendTableView::createPromptDelFriend(Node* item) {
    MainScene* scene = garden();
    if (!scene || !item) return;
    const int row = item->getTag();
    // The confirm button carries the row index as its tag, so clickPromptButton can pass it
    // straight to the follow functions, which read the row from the tag.
    auto* mask = PromptDialog::show(scene, 9999, kPromptTag, "确定要删除该好友吗？",
                                    {{"ensure.png", row}, {"cancel.png", kPromptCancelTag}},
                                    [this](Ref* sender) { clickPromptButton(sender); });
    Node* board = mask ? mask->getChildByTag(PromptDialog::kPanelTag) : nullptr;
    if (!board) return;
    if (Node* label = board->getChildByTag(PromptDialog::kTextTag))
        label->setPosition(Vec2(board->getContentSize().width / 2, board->getContentSize().height / 2 + 10));
    // The first menu item is taken to be the confirm button, which is listed first above. It is
    // marked by name, because its tag is a row number and cannot tell it from other buttons.
    // Changing the button order would give the name to the wrong one.
    for (Node* child : board->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child))
            if (!menu->getChildren().empty()) menu->getChildren().front()->setName("queren");
}

void FriendTableView::clickPromptButton(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // The button outlives the mask's removal until this handler is done.
    if (button) button->retain();
    if (MainScene* scene = garden())
        if (Node* mask = scene->getChildByTag(kPromptTag)) mask->removeFromParent();
    if (button && button->getName() == "queren") {
        // The same prompt serves both tabs. On the friends tab the entry is taken out of the list;
        // on the contact tab the row stays and only its follow flag changes.
        if (mode == 1) unfollowFriend(button);
        else followContact(button);
    }
    if (button) button->release();
}

void FriendTableView::closePrompt(Ref*) {
    // The prompt hangs on the garden scene, not on this layer, so it has to be looked up there by
    // its tag.
    if (MainScene* scene = garden())
        if (Node* mask = scene->getChildByTag(kPromptTag)) mask->removeFromParent();
}
