/*
 * Builds the notices panel in two stages: init makes the fixed parts once, and onEnter copies the
 * notices into rows and puts a table over them. The table then pulls its content back out of this
 * object, asking for the row count and for cells, which fillCell draws from rows. GameData is the
 * source of the notices and contacts, and its m_MsgType is set when the panel is constructed and
 * again when it closes. The data must be ready before the table is built.
 */
#include "PXGrowUp/Scenes/MessageTableView.h"

#include <cmath>
#include <cstdio>

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/extension/TableViewCell.h"

using namespace cocos2d;

namespace {

const Color3B kBlueText(17, 171, 233);

Label* blueLabel(const std::string& text, float size) {
    auto* label = Label::createWithSystemFont(text, "", size);
    label->setColor(kBlueText);
    return label;
}

}  // namespace

// Set on construction, before init runs, so the value changes even if init then fails; clickClose
// replaces it with 204.
MessageTableView::MessageTableView() { GameData::getInstance()->m_MsgType = 202; }

// Without bg1.png the layer still counts as created but stays empty, which is why initData and
// createTableView test panel again. Other missing pictures only leave out their own part.
bool MessageTableView::init() {
    if (!BaseLayer::init()) return false;
    setName("MessageTableView");
    panel = Sprite::createWithSpriteFrameName("bg1.png");
    if (!panel) return true;
    panel->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChild(panel, 11);
    panelSize = panel->getContentSize();
    setContentSize(panelSize);
    const float w = panelSize.width, h = panelSize.height;
    if (auto* title = Sprite::createWithSpriteFrameName("xiaoxu.png")) {
        title->setPosition(Vec2(w / 2, h - 1.5f * title->getContentSize().height));
        panel->addChild(title);
    }
    if (auto* words = Sprite::createWithSpriteFrameName("wenzi02.png")) {
        words->setAnchorPoint(Vec2(1, 0));
        words->setPosition(Vec2(0.85f * w, words->getContentSize().height / 2));
        panel->addChild(words);
    }
    if (auto* hint = Sprite::createWithSpriteFrameName("wenzi03.png")) {
        hint->setAnchorPoint(Vec2(0, 0.5f));
        hint->setPosition(Vec2(0.2f * w, 0.55f * h));
        // Hidden until initData finds no notices; tag 999 is how it is found again.
        hint->setVisible(false);
        panel->addChild(hint, 0, 999);
    }
    if (auto* back = Sprite::createWithSpriteFrameName("fangui_msg.png")) {
        // Normal, pressed and disabled states each need a sprite of their own, since a node can
        // have only one parent.
        auto* close = MenuItemSprite::create(back, Sprite::createWithSpriteFrameName("fangui_msg.png"),
                                             Sprite::createWithSpriteFrameName("fangui_msg.png"),
                                             [this](Ref* sender) { clickClose(sender); });
        close->setPosition(Vec2(0.45f * w - 3, 0.1f * h));
        close->setName("close");
        auto* menu = Menu::create(close, nullptr);
        menu->setPosition(Vec2(0, 0));
        panel->addChild(menu, 5);
    }
    ModalFrame::absorbTaps(panel);
    return true;
}

// Runs each time the layer enters the stage, so the notices are read afresh. initData goes first
// because reloadData asks for rowCount and rows straight away.
void MessageTableView::onEnter() {
    BaseLayer::onEnter();
    initData();
    createTableView();
}

// Copies each notice with its title as the name, then puts a contact's name in its place if the
// sender's number is in the address book. The first matching contact wins. rowCount and rows end
// up with the same size, which keeps the table's indexes inside rows.
void MessageTableView::initData() {
    auto data = GameData::getInstance();
    rowCount = static_cast<long>(data->noticeList.size());
    rows.clear();
    for (const auto& notice : data->noticeList) {
        work = MessageItem{notice.id, 0, notice.title, notice.createTime, notice.content};
        log("msgTime: %s", work.createTime.c_str());
        for (const auto& contact : data->contactList)
            if (contact.phoneNumber == notice.sender) {
                work.name = contact.name;
                break;
            }
        rows.push_back(work);
    }
    if (rows.empty() && panel)
        if (auto* hint = panel->getChildByTag(999)) hint->setVisible(true);
}

// Replaces an earlier table instead of stacking a second one on it. The 630 high window shows
// seven rows of 90 at a time.
void MessageTableView::createTableView() {
    if (!panel) return;
    if (tableView) tableView->removeFromParent();
    tableView = extension::TableView::create(this, Size(400, 630));
    tableView->setDirection(extension::ScrollView::Direction::VERTICAL);
    // Layers in cocos2d ignore their anchor by default; switching that off lets the position below
    // name the table's upper left corner.
    tableView->setIgnoreAnchorPointForPosition(false);
    tableView->setAnchorPoint(Vec2(0, 1));
    tableView->setPosition(Vec2(0.03f * panelSize.width, 0.9f * panelSize.height));
    tableView->setVerticalFillOrder(extension::TableView::VerticalFillOrder::TOP_DOWN);
    tableView->setDelegate(this);
    tableView->reloadData();
    panel->addChild(tableView);
    tableView->setTouchEnabled(true);
}

extension::TableViewCell* MessageTableView::tableCellAtIndex(extension::TableView* table, long idx) {
    if (!table) return nullptr;
    table->dequeueCell();  // rows are rebuilt every time
    auto* cell = extension::TableViewCell::create();
    fillCell(cell, idx);
    return cell;
}

// An index outside rows leaves the cell blank rather than reading past the end. Everything but the
// strip is placed in the strip's own coordinates.
void MessageTableView::fillCell(extension::TableViewCell* cell, long idx) {
    if (idx < 0 || idx >= static_cast<long>(rows.size())) return;
    const MessageItem& row = rows[static_cast<std::size_t>(idx)];
    auto* strip = Sprite::createWithSpriteFrameName("tiaozi.png");
    if (!strip) return;
    strip->setAnchorPoint(Vec2(0, 0.5f));
    strip->setPosition(Vec2(0, 38.925f));
    cell->addChild(strip);
    const Size s = strip->getContentSize();
    if (auto* circle = Sprite::createWithSpriteFrameName("quanquan.png")) {
        Size c = circle->getContentSize();
        circle->setPosition(Vec2(c.width / 2 + 10, s.height / 2));
        strip->addChild(circle);
        if (auto* head = Sprite::createWithSpriteFrameName("msghead2.png")) {
            head->setScale(0.7f);
            head->setPosition(Vec2(c.width / 2, c.height / 2 + 2.595f));
            circle->addChild(head);
        }
    }
    log("friendName: %s", row.name.c_str());
    auto* name = blueLabel(row.name, 26);
    name->setAnchorPoint(Vec2(0, 1));
    name->setPosition(Vec2(0.22f * s.width, s.height - 2.595f));
    strip->addChild(name);
    auto* content = blueLabel(row.content, 16);
    content->setMaxLineWidth(220);
    content->setAnchorPoint(Vec2(0, 0.5f));
    // Centres the text in what remains under a 35 high band for the name and age: on an 80 high
    // strip that is y = 22.5.
    content->setPosition(Vec2(0.22f * s.width, (s.height - 35) / 2));
    strip->addChild(content);
    auto* age = blueLabel(ageOf(row.createTime), 18);
    age->setAnchorPoint(Vec2(1, 1));
    age->setPosition(Vec2(s.width - 10, s.height - 8.65f));
    strip->addChild(age);
    // No confirm button: a row has no notice state to confirm (its mark is never known).
}

// Turns a creation time into a day count, positive for the past: -259200 seconds is 3 and gives
// "3天前". A time that yields no value gets "**", the same as a future day, such as 86400 seconds
// giving -1.
std::string MessageTableView::ageOf(const std::string& createTime) {
    auto secs = GameData::secondsFromToday(createTime);
    if (!secs) return "**";
    // Whole days between two midnights (rounded: a summer-time day is 23 or 25 hours).
    const int days = static_cast<int>(std::lround(-*secs / 86400));
    log("time; %d", days);
    if (days == 0) return "今天";
    if (days == 1) return "昨天";
    if (days < 0) return "**";
    char text[32];
    std::snprintf(text, sizeof text, "%d天前", days);
    return text;
}

// The flags change at once, while the layer still slides out to the right by one panel width.
// RemoveSelf comes last in the sequence, as it takes the layer off the stage and ends its actions.
void MessageTableView::clickClose(Ref*) {
    auto data = GameData::getInstance();
    data->isOpenMsg = false;
    data->m_MsgType = 204;
    runAction(Sequence::create(MoveBy::create(0.3f, Vec2(panelSize.width, 0)), RemoveSelf::create()));
}
