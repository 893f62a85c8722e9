/*
 * Lets the player search the contact list, choose a limited number of contacts and request their
 * states. `rows` holds what the table shows and is rebuilt at every search, while `chosenRows`
 * keeps the choices across searches, matched by phone number. A touched cell goes through
 * clickChoose, which updates both lists, the count and the redrawn cell. Confirming passes the
 * chosen numbers to GameData, which batches them, and a worker sends one request for each batch.
 * Confirm and cancel both end in close, which slides the layer out and removes it.
 */
#include "PXGrowUp/Scenes/SearchFriend.h"

#include <functional>
#include <algorithm>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/extension/TableViewCell.h"
#include "engine/ui/EditBox.h"

using namespace cocos2d;

namespace {

using growup::kBlue;

// The 6 is written out here and again in showLimitPrompt's message, apart from `kLimit`, so a new
// limit has to be entered in all three places.
std::string selectedCountText(int n) { return "已选择" + std::to_string(n) + "/6"; }

// Gives null when the picture is missing; init tests each button before it places it.
MenuItemSprite* button(const char* frame, const ccMenuCallback& callback) {
    auto* normal = Sprite::createWithSpriteFrameName(frame);
    return normal ? MenuItemSprite::create(normal, Sprite::createWithSpriteFrameName(frame), callback) : nullptr;
}

}  // namespace

bool SearchFriend::init() {
    if (!Layer::init()) return false;
    setName("SearchFriend");
    visibleSize = Director::getInstance()->getVisibleSize();
    panel = ModalFrame::centredPanel(this, "bg1.png", 11);
    // Still a success: the layer exists but has no content, and the members made below stay null.
    if (!panel) return true;
    panelSize = panel->getContentSize();
    const float w = panelSize.width, h = panelSize.height;

    editBox = ui::EditBox::create(Size(226, 52), "NewbieGuide/search2.png");
    if (editBox) {
        editBox->setFontColor(Color3B(17, 171, 233));
        editBox->setPlaceholderFontColor(Color3B(17, 171, 233));
        editBox->setFontSize(26);
        editBox->setPlaceholderFontSize(26);
        editBox->setPlaceHolder("输入姓名搜索");
        editBox->setText("");
        editBox->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
        editBox->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
        editBox->setAnchorPoint(Vec2(0, 1));
        editBox->setPosition(Vec2(25, h - 17.3f));
        panel->addChild(editBox);
    }

    auto* search = button("shouuo.png", [this](Ref* sender) { clickSearch(sender); });
    cancelButton = button("quxia.png", [this](Ref* sender) { clickCancel(sender); });
    confirmButton = button("queding.png", [this](Ref* sender) { clickConfirm(sender); });
    auto* menu = Menu::create();
    if (cancelButton) {
        cancelButton->setAnchorPoint(Vec2(0, 0));
        cancelButton->setPosition(Vec2(w * 0.08f, 17.3f));
        cancelButton->setName("cancel");
        menu->addChild(cancelButton);
    }
    if (confirmButton) {
        confirmButton->setAnchorPoint(Vec2(0, 0));
        // Both buttons are anchored at their lower left. With a 600 wide panel and a 200 wide
        // cancel button, cancel covers 48 to 248 and confirm starts at 278.
        const float cancelWidth = cancelButton ? cancelButton->getContentSize().width : 0;
        confirmButton->setPosition(Vec2(cancelWidth + w * 0.13f, 17.3f));
        confirmButton->setName("confirm");
        const Size c = confirmButton->getContentSize();
        countLabel = Label::createWithSystemFont(selectedCountText(selectedCount), "", 16);
        countLabel->setTextColor(kBlue);
        countLabel->setAnchorPoint(Vec2(0, 0.5f));
        countLabel->setPosition(Vec2(c.width * 0.08f, c.height * 0.5f));
        confirmButton->addChild(countLabel);
        menu->addChild(confirmButton);
    }
    if (search) {
        search->setAnchorPoint(Vec2(1, 1));
        search->setPosition(Vec2(w - 65, h - 17.3f));
        search->setName("search");
        menu->addChild(search);
    }
    menu->setPosition(Vec2(0, 0));
    // Order 0 puts these buttons in front of the tap absorber, which centredPanel added at -1, so
    // they get their taps first.
    panel->addChild(menu, 0, kButtonMenuTag);

    // The rows must be there before the table is made, as it asks its data source for them while
    // it loads.
    loadContactRows();
    createTable();
    return true;
}

// Appends one row for each contact and restores its choice from `chosenRows`. It doesn't empty
// `rows`, so a caller that loads again has to clear them first, as searchContacts does.
void SearchFriend::loadContactRows() {
    const auto& contacts = GameData::getInstance()->contactList;
    rowCount = static_cast<long>(contacts.size());
    for (const auto& contact : contacts) {
        ContactRow row{contact.id, contact.name, contact.phoneNumber, false};
        for (const auto& chosen : chosenRows)
            if (chosen.phoneNumber == row.phoneNumber) {
                row.selected = chosen.selected;
                break;
            }
        rows.push_back(row);
    }
}

void SearchFriend::createTable() {
    if (!panel) return;
    // Takes an earlier table off the panel, so a repeated call replaces it and does not stack a
    // second one on top.
    if (tableView) tableView->removeFromParent();
    tableView = extension::TableView::create(this, Size(400, 700));
    tableView->setDirection(extension::ScrollView::Direction::VERTICAL);
    // A scroll view is a layer and ignores its anchor by default. Without this the upper left
    // anchor below would not count and the table would stand too high.
    tableView->setIgnoreAnchorPointForPosition(false);
    tableView->setAnchorPoint(Vec2(0, 1));
    tableView->setPosition(Vec2(panelSize.width * 0.03f, panelSize.height * 0.9f));
    tableView->setVerticalFillOrder(extension::TableView::VerticalFillOrder::TOP_DOWN);
    tableView->setDelegate(this);
    tableView->reloadData();
    panel->addChild(tableView);
    setTouchEnabled(true);
}

extension::TableViewCell* SearchFriend::tableCellAtIndex(extension::TableView* table, long idx) {
    if (!table) return nullptr;
    // The freed cell is taken out of the table's pool and dropped, so no labels or tick of another
    // row can show up in the new one.
    table->dequeueCell();  // rows are rebuilt every time
    auto* cell = extension::TableViewCell::create();
    fillCell(cell, idx);
    return cell;
}

void SearchFriend::fillCell(extension::TableViewCell* cell, long idx) {
    // A row out of range, or a missing strip picture below, leaves the cell empty but still valid
    // for the table.
    if (idx < 0 || idx >= static_cast<long>(rows.size())) return;
    const ContactRow& row = rows[static_cast<std::size_t>(idx)];
    auto* strip = Sprite::createWithSpriteFrameName("tiaozi.png");
    if (!strip) return;
    strip->setAnchorPoint(Vec2(0, 0.5f));
    strip->setPosition(Vec2(0, 43.25f));
    cell->addChild(strip, 9);
    stripSize = strip->getContentSize();
    auto* name = Label::createWithSystemFont(row.name, "", 26);
    name->setTextColor(kBlue);
    name->setAnchorPoint(Vec2(0, 1));
    name->setPosition(Vec2(stripSize.width * 0.05f, stripSize.height - 4.325f));
    strip->addChild(name);
    auto* number = Label::createWithSystemFont(row.phoneNumber, "", 24);
    number->setTextColor(kBlue);
    number->setAnchorPoint(Vec2(0, 0));
    number->setPosition(Vec2(stripSize.width * 0.05f, 4.325f));
    strip->addChild(number);
    if (auto* tick = Sprite::createWithSpriteFrameName("gou.png")) {
        // Centred half a strip height from the right edge: on a strip 380 by 80 that is (340, 40).
        tick->setPosition(Vec2(stripSize.width - stripSize.height / 2, stripSize.height / 2));
        // The tick is the row's own choice, so it stays with its contact through every search.
        tick->setVisible(row.selected);
        strip->addChild(tick, 0, kTickTag);
    }
}

void SearchFriend::clickSearch(Ref*) {
    GameSound::getInstance()->playButton();
    searchText = editBox ? editBox->getText() : "";
    searchContacts(searchText);
}

void SearchFriend::searchContacts(const std::string& text) {
    // Each search starts again from the full contact list, so a new text is not limited to the
    // matches of the last one.
    rows.clear();
    loadContactRows();
    // An empty text keeps every contact. Otherwise a row stays if its name or its number contains
    // the text as typed, with upper and lower case told apart: "12" keeps the number 5120.
    if (!text.empty())
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const ContactRow& row) {
                                      return row.name.find(text) == std::string::npos &&
                                             row.phoneNumber.find(text) == std::string::npos;
                                  }),
                   rows.end());
    // loadContactRows set the count for the whole list, so it is taken again after the filter and
    // before the table reloads.
    rowCount = static_cast<long>(rows.size());
    if (tableView) tableView->reloadData();
}

void SearchFriend::tableCellTouched(extension::TableView*, extension::TableViewCell* cell) {
    if (!cell) return;
    clickChoose(cell->getIdx());
}

// Turns the choice of one shown row on or off. The index counts in the filtered `rows`, not in the
// contact list, so it is good only until the next search.
void SearchFriend::clickChoose(long index) {
    if (index < 0 || index >= static_cast<long>(rows.size())) return;
    ContactRow& row = rows[static_cast<std::size_t>(index)];
    if (row.selected) {
        // The row is looked up by phone number, because its place in `chosenRows` follows the
        // order of choosing and has nothing to do with `index`.
        auto chosen = std::find_if(chosenRows.begin(), chosenRows.end(),
                                   [&](const ContactRow& c) { return c.phoneNumber == row.phoneNumber; });
        if (chosen != chosenRows.end()) chosenRows.erase(chosen);
        --selectedCount;
        row.selected = false;
    } else if (selectedCount < kLimit) {
        // Set before the row is copied: loadContactRows takes the mark from the copy, and a copy
        // made earlier would lose the tick at the next search.
        row.selected = true;
        chosenRows.push_back(row);
        ++selectedCount;
    } else {
        showLimitPrompt();
    }
    log("idx: %ld,is %d!", index, row.selected ? 1 : 0);
    // Makes the table build this one cell again, which is how the tick appears or goes.
    if (tableView) tableView->updateCellAtIndex(index);
    if (countLabel) countLabel->setString(selectedCountText(selectedCount));
}

void SearchFriend::showLimitPrompt() {
    Node* host = this;
    // The loop goes on to the root, so the outermost MainScene becomes the host. Without one the
    // prompt is shown on this layer itself.
    for (Node* node = getParent(); node; node = node->getParent())
        if (dynamic_cast<MainScene*>(node)) host = node;
    PromptDialog::show(host, 9999, MainScene::kPromptTag, "最多只能选择6名联系人", {{"ensure.png", 0}},
                       [this](Ref* sender) { closePrompt(sender); });
}

// Climbs from the button to the dim layer that PromptDialog::show made, and removes it with
// everything in it. A break in the chain ends in null and removes nothing.
void SearchFriend::closePrompt(Ref* sender) {
    // The button's menu's board's mask.
    auto* item = dynamic_cast<Node*>(sender);
    Node* menu = item ? item->getParent() : nullptr;
    Node* board = menu ? menu->getParent() : nullptr;
    if (Node* mask = board ? board->getParent() : nullptr) mask->removeFromParentAndCleanup(true);
}

void SearchFriend::clickConfirm(Ref*) {
    GameSound::getInstance()->playButton();
    if (closing) return;
    auto data = GameData::getInstance();
    for (const auto& chosen : chosenRows) data->contactNumberList.push_back(chosen.phoneNumber);
    // Run after the numbers are added, since the test below goes by the batches and not by
    // `chosenRows`.
    data->batchContactNumbers();
    if (data->contactBatchList.empty()) {
        // Nothing chosen: one empty reply lets the friends panel and the garden finish their wait.
        data->addCallToJavaNum(1);
        CallToJava::getInstance()->parseData("");
    } else {
        // Emptied before the worker starts, so results of an earlier request do not mix with the
        // new ones.
        data->nonFriendList.clear();
        // The bind copies the texts and the batch list and does not hold this layer, so the
        // requests can go on after the layer has closed.
        CallToJava::onWorker(std::bind(&SearchFriend::requestChosenStates, data->telephone, data->token, data->contactBatchList));
    }
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { close(); }), nullptr));
}

void SearchFriend::requestChosenStates(std::string telephone, std::string token, std::vector<std::string> batches) {
    // Every reply is counted before the first request leaves.
    GameData::getInstance()->addCallToJavaNum(static_cast<int>(batches.size()));
    // Runs on the worker and sends one request for each batch, in order. Three batches raise the
    // count by 3 beforehand, so a quick first reply doesn't find it too low.
    auto gateway = CallToJava::getInstance();
    for (const auto& batch : batches) gateway->getNonFriendState(telephone, token, batch);
}

void SearchFriend::clickCancel(Ref*) {
    GameSound::getInstance()->playButton();
    close();
}

void SearchFriend::close() {
    // Both buttons lead here, and a second call during the slide would start another move and
    // removal.
    if (closing) return;
    closing = true;
    GameData::getInstance()->isOpenMsg = false;
    // Slides right by one panel width in 0.3 seconds. RemoveSelf comes last because it can destroy
    // the layer that runs the sequence.
    runAction(Sequence::create(MoveBy::create(0.3f, Vec2(panelSize.width, 0)), RemoveSelf::create(), nullptr));
}
