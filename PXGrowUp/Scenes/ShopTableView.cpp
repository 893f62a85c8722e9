#include "PXGrowUp/Scenes/ShopTableView.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "engine/2d/Label.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"
#include "engine/extension/TableViewCell.h"

using namespace cocos2d;

namespace {

using growup::kBlue;
using growup::kFailed;
const Color4B kRed(255, 0, 0, 255);
const char* const kTrio[3] = {"a_g_160111", "a_ws_160111", "b_t_160111"};

struct Catalogue {
    const char* code;
    const char* regularPrice;
};
const Catalogue kShopCatalogue[] = {{"p_i_160111", "1"}, {"a_w_160111", "5"},  {"a_f_160111", "5"},
                                    {"a_g_160111", "0"}, {"a_ws_160111", "0"}, {"b_t_160111", "20"},
                                    {"a_b_160427", "20"}};

bool inTrio(const std::string& code) {
    for (const char* c : kTrio)
        if (code == c) return true;
    return false;
}

Label* textLabel(const std::string& text, float size, const Color4B& colour) {
    auto* label = Label::createWithSystemFont(text, "", size);
    label->setTextColor(colour);
    return label;
}

// The description at its point under the name (anchored at its middle, on the
// strip) where it lies clear of the name; one of more lines than that leaves
// room for is laid in the room between the name and the strip's lower edge,
// at a smaller size only where it must, so the two never touch.
void placeUnder(Label* desc, const Label* name, Vec2 at) {
    // A line's box holds its glyphs' ascent and descent: boxes that meet leave the ink apart.
    const float room = name->getPositionY() - name->getContentSize().height * name->getScaleY();
    const float high = desc->getContentSize().height;
    if (high <= 0 || room <= 0) {
        desc->setPosition(at);
        return;
    }
    float scale = desc->getScaleY();
    if (high * scale > room) scale = room / high;
    desc->setScale(scale);
    const float half = high * scale / 2;
    desc->setPosition(Vec2(at.x, std::min(at.y, room - half)));
}

// Whole days from today to an expiry text "Y-M-D" (0 for a day gone or no date).
int daysUntil(const std::string& expiry) {
    const double secs = GameData::secondsFromToday(expiry).value_or(0);
    // Rounded: a summer-time day of 23 hours still counts whole.
    return secs <= 0 ? 0 : static_cast<int>(std::lround(secs / 86400));
}

MenuItemSprite* rowButton(const char* image, const std::function<void(Ref*)>& callback) {
    auto* normal = Sprite::createWithSpriteFrameName(image);
    auto* selected = Sprite::createWithSpriteFrameName(image);
    if (!normal || !selected) return nullptr;
    selected->setScale(1.1f);
    return MenuItemSprite::create(normal, selected, Sprite::createWithSpriteFrameName(image), callback);
}

}  // namespace

ShopTableView::ShopTableView() {
    GameData::getInstance()->m_MsgType = 206;
    NotificationCenter::getInstance()->addObserver(this, &ShopTableView::AllMsgCallBack, "ShopTableView");
}

ShopTableView::~ShopTableView() { NotificationCenter::getInstance()->removeObserver(this, "ShopTableView"); }

bool ShopTableView::init() {
    if (!BaseLayer::init()) return false;
    setName("ShopTableView");
    touchListener = ModalFrame::swallowAll(this);
    frame = Sprite::createWithSpriteFrameName("bg.png");
    panel = Sprite::createWithSpriteFrameName("bg2.png");
    if (frame && panel) {
        frameSize = frame->getContentSize();
        panelSize = panel->getContentSize();
        const float scale = 0.75f * visibleSize.height / frameSize.height;
        for (Sprite* s : {frame, panel}) {
            s->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
            s->setScale(scale);
        }
        addChild(frame, 10);
        addChild(panel, 11);
        setContentSize(frameSize);
        const float w = panelSize.width, h = panelSize.height;
        for (auto title : {std::make_pair("shagndian.png", 0.24f), std::make_pair("cangku.png", 0.76f)})
            if (auto* s = Sprite::createWithSpriteFrameName(title.first)) {
                s->setPosition(Vec2(title.second * w, 0.95f * h));
                panel->addChild(s, 10);
            }
        auto tabItem = [this](bool flipped) -> MenuItemSprite* {
            Sprite* images[3];
            for (auto*& s : images) {
                s = Sprite::createWithSpriteFrameName("di03.png");
                if (!s) return nullptr;
                s->setFlippedX(flipped);
            }
            return MenuItemSprite::create(images[0], images[1], images[2], [this](Ref* sender) { clickTab(sender); });
        };
        shopTab = tabItem(true);
        storageTab = tabItem(false);
        if (shopTab && storageTab) {
            shopTab->setPosition(Vec2(0.24f * w, 0.95f * h));
            shopTab->setTag(11);
            shopTab->setVisible(false);
            storageTab->setPosition(Vec2(0.76f * w, 0.95f * h));
            storageTab->setTag(12);
            auto* menu = Menu::create(shopTab, storageTab, nullptr);
            menu->setPosition(Vec2(0, 0));
            panel->addChild(menu, 5);
        }
        auto* normal = Sprite::createWithSpriteFrameName("close.png");
        auto* selectedImage = Sprite::createWithSpriteFrameName("close.png");
        if (normal && selectedImage) {
            selectedImage->setScale(1.1f);
            auto close = [this](Ref* sender) { clickClose(sender); };
            auto* button = MenuItemSprite::create(normal, selectedImage, Sprite::createWithSpriteFrameName("close.png"),
                                                  close);
            normal->setAnchorPoint(Vec2(0.5f, 0.5f));
            Size item = button->getContentSize();
            button->setPosition(Vec2(frameSize.width + 0.1f * item.width, frameSize.height + 0.1f * item.height));
            button->setScale(1.2f);
            button->setName("close");
            auto* area = MenuItemImage::create();
            area->setContentSize(Size(100, 100));
            area->setCallback(close);
            area->setPosition(Vec2(-0.5f * item.width, frameSize.height + 0.5f * item.height));
            auto* menu = Menu::create(button, area, nullptr);
            menu->setPosition(Vec2(0, 0));
            frame->addChild(menu);
        }
        if (auto* hint = Sprite::createWithSpriteFrameName("wenzi01.png")) {
            hint->setPosition(Vec2(w / 2, h / 2));
            hint->setVisible(false);
            panel->addChild(hint, 0, kHintTag);
            // While visiting, the hint adds that the storage shows the player's own goods.
            if (GameData::getInstance()->isOther != "0")
                if (auto* more = Sprite::createWithSpriteFrameName("wenzi_2.png")) {
                    more->setAnchorPoint(Vec2(0.5f, 1));
                    more->setPosition(Vec2(hint->getContentSize().width / 2, 0));
                    hint->addChild(more);
                }
        }
        if (auto* footer = Sprite::createWithSpriteFrameName("wenzi04.png")) {
            footer->setAnchorPoint(Vec2(0.5f, 0));
            footer->setPosition(Vec2(w / 2, 6.055f));
            footer->setScale(0.9f);
            panel->addChild(footer);
        }
    }
    mergeGoodsList();
    initData();
    return true;
}

void ShopTableView::onEnter() {
    BaseLayer::onEnter();
    createTableView();
}

void ShopTableView::createTableView() {
    if (!panel) return;
    if (tableView) tableView->removeFromParent();
    // The list reaches up to the tabs' lower edge, not under them: the first
    // row's name would be drawn partly over by the tabs.
    const float bottom = panelSize.height / 2 - 30.275f - 365;
    float height = 730;
    if (storageTab) height = std::min(height, storageTab->getPositionY() - storageTab->getContentSize().height / 2 - bottom);
    tableView = extension::TableView::create(this, Size(500, height));
    tableView->setDirection(extension::ScrollView::Direction::VERTICAL);
    tableView->setPosition(Vec2(panelSize.width / 2, bottom + height / 2));
    tableView->setVerticalFillOrder(extension::TableView::VerticalFillOrder::TOP_DOWN);
    tableView->setIgnoreAnchorPointForPosition(false);
    tableView->setAnchorPoint(Vec2(0.5f, 0.5f));
    tableView->setDelegate(this);
    tableView->reloadData();
    panel->addChild(tableView);
    tableView->setTouchEnabled(true);
}

void ShopTableView::mergeGoodsList() {
    auto data = GameData::getInstance();
    data->shopGoodsList = data->storeGoodsList;
    for (auto& goods : data->shopGoodsList)
        for (const auto& mine : data->myGoodsList)
            if (mine.id == goods.id) {
                goods.state = mine.state;
                goods.invalidTime = mine.invalidTime;
                goods.count += mine.count;
            }
}

void ShopTableView::initData() {
    log("initData");
    shopList.clear();
    storageList.clear();
    for (const auto& goods : GameData::getInstance()->shopGoodsList) {
        work = ShopGoodsItem{};
        work.code = goods.id;
        work.count = goods.count;
        work.name = goods.name;
        work.desc = getGoodsDesc(goods.id);
        work.price = goods.price;
        work.expiry = goods.invalidTime;
        work.validityDays = goods.validityDays;
        work.inUse = goods.state != 0;
        work.isReuse = goods.isReuse;
        work.useState = goods.state;
        work.daysLeft = goods.validDays;
        shopList.push_back(work);
        if (work.count >= 1) storageList.push_back(work);
    }
}

std::string ShopTableView::getGoodsDesc(const std::string& code) {
    for (const auto& goods : GameData::getInstance()->storeGoodsList)
        if (goods.id == code) return goods.desc;
    return "";
}

std::string ShopTableView::getRegularPrice(const std::string& code) {
    for (const auto& c : kShopCatalogue)
        if (code == c.code) return c.regularPrice;
    return "";
}

std::string ShopTableView::daysLeftText(const ShopGoodsItem& item) {
    int days = daysUntil(item.expiry);
    if (item.expiry == "1900-1-1" && item.daysLeft != 999) days = item.daysLeft;
    return days > 600 ? "永久有效" : "剩余:" + std::to_string(days) + "天";
}

std::string ShopTableView::periodText(const ShopGoodsItem& item) {
    return std::atoi(item.validityDays.c_str()) > 600 ? "永久有效" : "(有效期:" + item.validityDays + "天)";
}

long ShopTableView::numberOfCellsInTableView(extension::TableView*) {
    if (tab == 1) return static_cast<long>(storageList.size());
    if (tab == 0) return static_cast<long>(shopList.size());
    return 0;
}

extension::TableViewCell* ShopTableView::tableCellAtIndex(extension::TableView* table, long idx) {
    if (!table) return nullptr;
    table->dequeueCell();  // rows are rebuilt every time
    auto* cell = extension::TableViewCell::create();
    fillCell(cell, idx);
    return cell;
}

void ShopTableView::fillCell(extension::TableViewCell* cell, long idx) {
    const auto& list = currentList();
    if (idx < 0 || idx >= static_cast<long>(list.size())) return;
    const ShopGoodsItem item = list[static_cast<std::size_t>(idx)];
    auto* strip = Sprite::createWithSpriteFrameName("baitiao.png");
    if (!strip) return;
    stripSize = strip->getContentSize();
    strip->setPosition(Vec2(stripSize.width / 2, 47.575f));
    cell->addChild(strip);
    const float w = stripSize.width, h = stripSize.height;

    Sprite* icon = Sprite::createWithSpriteFrameName(getRegularPrice(item.code).empty() ? "a_ws_160111.png"
                                                                                      : item.code + ".png");
    if (icon) {
        Size s = icon->getContentSize();
        icon->setPosition(Vec2(s.width / 2 - 3, h / 2 + 0.865f));
        icon->setScale(0.82f);
        strip->addChild(icon);
        if (item.isReuse == 1)
            if (auto* badge = Sprite::createWithSpriteFrameName("sldk.png")) {
                badge->setAnchorPoint(Vec2(1, 1));
                badge->setPosition(Vec2(0.95f * s.width, s.height - 4.325f));
                icon->addChild(badge);
                if (auto* count = LabelAtlas::create(std::to_string(item.count), "fonts/numbe.png", 14, 20, '0')) {
                    Size b = badge->getContentSize();
                    count->setAnchorPoint(Vec2(0.5f, 0.5f));
                    count->setPosition(Vec2(b.width / 2, b.height / 2));
                    badge->addChild(count);
                }
            }
    }
    auto* name = textLabel(item.name, 32, kBlue);
    name->setAnchorPoint(Vec2(0, 1));
    name->setPosition(Vec2(0.21f * w, h - 6.92f));
    name->setScale(0.9f);
    strip->addChild(name);
    auto* desc = textLabel(item.desc, 22, kBlue);
    desc->setMaxLineWidth(260);
    desc->setAnchorPoint(Vec2(0, 0.5f));
    desc->setScale(0.9f);
    placeUnder(desc, name, Vec2(0.21f * w, h / 2 - 17.3f));
    strip->addChild(desc);
    const Vec2 beside(name->getContentSize().width + 2, 4.325f);
    auto* period = textLabel(periodText(item), 20, kBlue);
    auto* left = textLabel(daysLeftText(item), 20, kRed);
    for (Label* l : {period, left}) {
        l->setScale(0.9f);
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(beside);
        name->addChild(l);
    }
    period->setVisible(tab != 1);
    left->setVisible(tab == 1);

    const bool owned = item.count >= 1;
    const char* image = nullptr;
    int tag = static_cast<int>(idx);
    if (tab == 0) {
        image = "anniku.png";
        if (owned && item.isReuse == 0) tag = kOwnedTag;
    } else if (owned && item.isReuse == 0) {
        image = item.useState != 0 ? "yichu.png" : "zhuanshi.png";
    }
    MenuItemSprite* button = image ? rowButton(image, [this](Ref* sender) { callClickButton(sender); }) : nullptr;
    if (!button) return;
    button->setTag(tag);
    Size b = button->getContentSize();
    if (tab == 0)
        if (auto* price = LabelAtlas::create(item.price, "fonts/shuzi.png", 16, 20, '0')) {
            price->setAnchorPoint(Vec2(0.5f, 0.5f));
            price->setPosition(Vec2(2 * b.width / 3, b.height / 2));
            price->setScale(1.5f);
            button->addChild(price);
        }
    button->setPosition(Vec2(w - b.width / 2 - 15, h / 2));
    button->setScale(0.9f);
    if (tab == 0) {
        const std::string regular = getRegularPrice(item.code);
        if (!regular.empty() && regular != "0" && item.price == "0")
            if (auto* was = Sprite::createWithSpriteFrameName("yuanjia.png")) {
                const float y = was->getContentSize().height / 2;
                was->setPosition(Vec2(button->getPositionX(), y));
                strip->addChild(was, 5);
                auto* label = textLabel(regular, 18, kBlue);
                label->setAnchorPoint(Vec2(0, 0.5f));
                label->setPosition(Vec2(button->getPositionX() + 25, y));
                strip->addChild(label, 3);
            }
    }
    auto* menu = Menu::create(button, nullptr);
    menu->setPosition(Vec2(0, 0));
    strip->addChild(menu);
}

void ShopTableView::clickTab(Ref* sender) {
    if (!sender || !panel) return;
    Node* hint = panel->getChildByTag(kHintTag);
    if (hint) hint->setVisible(false);
    const int tag = static_cast<Node*>(sender)->getTag();
    if (tag == 12) {
        tab = 1;
        if (tableView) tableView->reloadData();
        panel->setFlippedX(true);
        if (shopTab) shopTab->setVisible(true);
        if (storageTab) storageTab->setVisible(false);
        if (storageList.empty() && hint) hint->setVisible(true);
    } else if (tag == 11) {
        tab = 0;
        if (tableView) tableView->reloadData();
        panel->setFlippedX(false);
        if (shopTab) shopTab->setVisible(false);
        if (storageTab) storageTab->setVisible(true);
    }
}

void ShopTableView::clickClose(Ref*) {
    auto data = GameData::getInstance();
    data->m_MsgType = 201;
    GameSound::getInstance()->playClose();
    closeAction();
    if (data->isOther == "0")
        if (Node* mask = getParent())
            if (auto* garden = dynamic_cast<MainScene*>(mask->getParent()))
                garden->runAction(CallFunc::create([garden] { garden->refreshAfterGoods(); }));
    runAction(Sequence::create(DelayTime::create(0.15f), CallFunc::create([this] { removeSelf(); })));
}

void ShopTableView::closeAction() {
    runAction(Spawn::create(ScaleBy::create(0.15f, 0.001f), MoveTo::create(0.15f, Vec2(visibleSize.width, 150))));
}

void ShopTableView::removeSelf() { ModalFrame::removeWithMask(this, touchListener); }

void ShopTableView::callClickButton(Ref* sender) {
    GameSound::getInstance()->playButton();
    if (!sender) return;
    const int tag = static_cast<Node*>(sender)->getTag();
    if (tag == kOwnedTag) {
        createErrorPrompt();
        return;
    }
    log("callToButton_1");
    log("callClickButton_begin");
    const auto& list = currentList();
    if (tag < 0 || tag >= static_cast<int>(list.size())) return;
    selected = list[static_cast<std::size_t>(tag)];
    auto data = GameData::getInstance();
    std::string message;
    if (tab == 1 && data->isOther != "0" && selected.isReuse == 0) {
        message = "装饰道具要在自己的空间使用哦！";
    } else {
        log("callClickButton_begin2");
        if (selected.count < 99 || tab != 0) {
            const bool decoration = selected.count != 0 && selected.isReuse != 1;
            if (data->selfStatus.balance >= static_cast<float>(std::atoi(selected.price.c_str())) || decoration) {
                if (Node* mask = getParent())
                    if (auto* garden = dynamic_cast<MainScene*>(mask->getParent()))
                        runAction(CallFunc::create([garden] { garden->showWait(); }));
                CallToJava::onWorker(std::bind(&ShopTableView::sendGoodsRequest, selected));
                return;
            }
            message = "账户余额不足，无法购买";
        } else {
            message = "购买数量已达上限！";
        }
    }
    runAction(Sequence::create(DelayTime::create(0.15f), CallFunc::create([this, message] { createPrompt(message); })));
}

void ShopTableView::sendGoodsRequest(ShopGoodsItem item) {
    auto data = GameData::getInstance();
    auto gateway = CallToJava::getInstance();
    if (item.count != 0 && item.isReuse != 1) {
        if (item.useState == 1) {
            log("goodsID: %s", item.code.c_str());
            data->addCallToJavaNum(1);
            gateway->useGoods(data->telephone, data->token, item.code, "1", "2");
        } else if (item.count > 0 && item.useState == 0) {
            log("goodsID: %s", item.code.c_str());
            // Every reply is counted before the first request leaves.
            data->addCallToJavaNum(inTrio(item.code) ? 3 : 1);
            if (inTrio(item.code))
                for (const char* other : kTrio)
                    if (item.code != other) gateway->useGoods(data->telephone, data->token, other, "1", "2");
            gateway->useGoods(data->telephone, data->token, item.code, "1", "1");
        }
        return;
    }
    log("goodsID: %s", item.code.c_str());
    data->addCallToJavaNum(1);
    gateway->buyGoods(data->telephone, data->token, item.code, "1");
}

void ShopTableView::AllMsgCallBack(Ref*) {
    log("ShopTableView::AllMsgCallBack()");
    if (GameData::getInstance()->m_MsgType == 206) scheduleOnce(&ShopTableView::handleMsgResult, 0.1f);
    else log("return");
}

void ShopTableView::handleMsgResult(float) {
    log("ShopTableView::AllMsgCallBack() 2");
    auto data = GameData::getInstance();
    std::string message;
    if (data->buyGoodsRsp) {
        data->buyGoodsRsp = false;
        const float price = static_cast<float>(std::atoi(selected.price.c_str()));
        if (data->buyGoodsCode == 0 && data->selfStatus.balance >= price) {
            data->buyGoodsCode = 999;
            data->selfStatus.balance -= price;
            for (auto& goods : data->shopGoodsList)
                if (goods.id == selected.code) {
                    goods.count += 1;
                    goods.state = 0;
                    goods.validDays = std::atoi(goods.validityDays.c_str());
                    break;
                }
            if (Node* mask = getParent())
                if (auto* garden = dynamic_cast<MainScene*>(mask->getParent()))
                    garden->runAction(CallFunc::create([garden] {
                        garden->updateStatusData();
                        garden->createStatusBar();
                    }));
            message = "购买成功!";
        } else {
            switch (data->buyGoodsCode) {
            case 11: message = "已有此商品，不可重复购买"; break;
            case 10: message = "账户余额不足，无法购买"; break;
            default: message = kFailed; break;
            }
            data->buyGoodsCode = 999;
        }
    } else if (data->useGoodsRsp) {
        data->useGoodsRsp = false;
        data->getMyGoodsRsp = false;
        if (data->useGoodsCode == 0) {
            data->useGoodsCode = 999;
            for (auto& goods : data->shopGoodsList) {
                if (goods.id != selected.code) continue;
                if (inTrio(goods.id))
                    for (auto& other : data->shopGoodsList)
                        if (other.id != goods.id && inTrio(other.id) && other.state == 1) {
                            other.state = 0;
                            data->setGoodsUsing(other.id, 0);
                        }
                if (goods.state == 0 || goods.state == 1) {
                    goods.state = 1 - goods.state;
                    data->setGoodsUsing(goods.id, goods.state);
                }
                log("is used: %d", goods.state);
                break;
            }
        } else {
            message = data->useGoodsCode == 10 ? "本人没有此商品，无法使用" : kFailed;
            data->useGoodsCode = 999;
        }
    }
    if (!message.empty())
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, message] { createPrompt(message); })));
    runAction(Sequence::create(CallFunc::create([this] { refreshTable(); }), DelayTime::create(0.5f)));
}

void ShopTableView::refreshTable() {
    initData();
    if (tableView) tableView->reloadData();
}

void ShopTableView::createPrompt(const std::string& message) {
    auto* dim = PromptDialog::show(this, 111, kPromptTag, message, {{"ensure.png", kEnsureTag}},
                                   [this](Ref* sender) { clickEnsure(sender); });
    if (dim && message == kFailed)
        PromptDialog::toNetworkError(static_cast<Sprite*>(dim->getChildByTag(PromptDialog::kPanelTag)));
}

void ShopTableView::createErrorPrompt() {
    auto* dim = PromptDialog::show(this, 111, kPromptTag, "已拥有此商品，请到仓库中使用", {{"ensure.png", kEnsureTag}},
                                   [this](Ref* sender) { clickEnsure(sender); });
    if (Node* box = dim ? dim->getChildByTag(PromptDialog::kPanelTag) : nullptr)
        box->setPosition(Vec2(box->getPositionX(), visibleSize.height / 2 + 10));
}

void ShopTableView::clickEnsure(Ref*) {
    if (Node* box = getChildByTag(kPromptTag)) box->removeFromParent();
}
