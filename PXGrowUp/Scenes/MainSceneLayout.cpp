// The garden's screen: the order it is built in, the status bar, the
// kill-pest button, the friends entry, the chat button, the bottom buttons
// arranged by the server's show flags, the tap handler, and the layers the
// garden opens.
#include <cstdio>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/FriendTableView.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/SetManagerLayer.h"
#include "PXGrowUp/Scenes/ShopTableView.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Touch.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Button.h"

using namespace cocos2d;

namespace {

// A menu item of one sprite frame whose pressed picture is the frame scaled 1.1.
MenuItemSprite* frameItem(const std::string& frame, const ccMenuCallback& callback) {
    // Two sprites of the same frame are needed because the item takes both as children and a node
    // can have only one parent. If the frame is not loaded the result is null, so callers test it
    // before use.
    auto* normal = Sprite::createWithSpriteFrameName(frame);
    auto* pressed = Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    pressed->setScale(1.1f);
    return MenuItemSprite::create(normal, pressed, callback);
}

// An invisible tap area.
MenuItemImage* tapArea(const Size& size, const ccMenuCallback& callback) {
    // An item created without a picture has no size of its own, and a menu finds the touched item
    // by its content size. The size given here is therefore what makes the item tappable.
    auto* item = MenuItemImage::create();
    item->setContentSize(size);
    item->setCallback(callback);
    return item;
}

// A bar frame with its progress timer, anchored at its left end.
void addProgress(Sprite* bar, const char* fill, float percentage, const Vec2& at) {
    // Frame and fill share the left-middle anchor and the same position, so they line up whatever
    // their widths are. The frame is z-order 1 and the fill 2, which draws the fill on top.
    if (auto* frame = Sprite::createWithSpriteFrameName("jindutiao.png")) {
        frame->setAnchorPoint(Vec2(0, 0.5f));
        frame->setPosition(at);
        bar->addChild(frame, 1);
    }
    if (auto* progress = ProgressTimer::create(Sprite::createWithSpriteFrameName(fill))) {
        progress->setType(ProgressTimer::Type::BAR);
        // Midpoint x 0 with a change rate of (1, 0) makes the fill grow from the left edge to the
        // right at full height: 25 shows the left quarter. ProgressTimer clamps the percentage to
        // 0..100, so a balance above its limit shows a full bar.
        progress->setMidpoint(Vec2(0, 0));
        progress->setBarChangeRate(Vec2(1, 0));
        progress->setAnchorPoint(Vec2(0, 0.5f));
        progress->setPosition(at);
        progress->setPercentage(percentage);
        progress->setName("progress");
        bar->addChild(progress, 2);
    }
}

// Puts the bar's text to the right of its icon, starting 1.2 icon widths from the icon's left
// edge. The left anchor keeps the start fixed while longer numbers grow to the right.
void addBarLabel(Sprite* bar, const std::string& text) {
    Size s = bar->getContentSize();
    auto* label = Label::createWithSystemFont(text, "", 30);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(1.2f * s.width, 0.71f * s.height));
    label->setName("value");
    // Over the bar's frame and fill (z-orders 1 and 2), which reach up into its line.
    bar->addChild(label, 3);
}

// The parameter is a bare function pointer, so it takes static members such as requestShop and no
// capturing lambda. The request functions read what they need from the singletons instead of from
// the scene.
void onWorker(void (*body)()) { CallToJava::onWorker(body); }

}  // namespace

// Builds the garden for whoever GameData says is on show. Weather, status bar, friends entry and
// bottom buttons belong to the player's own garden; a friend's garden gets the friend title
// instead. Code that runs later therefore looks nodes up by tag or tests the pointer before using
// them.
void MainScene::createMainScene() {
    const float W = visibleSize.width, H = visibleSize.height;
    auto data = GameData::getInstance();
    const bool ownGarden = data->getIsSelf() != 0;
    log("createMainScene 0");
    createBackground();
    if (ownGarden) {
        createWeather();
        createStatusBar();
    }
    // Moves the whole scene to the visible origin, so children are placed relative to the visible
    // area, from 0 to W and 0 to H. Code comparing child boxes with touch points has to add this
    // offset back.
    setPosition(Director::getInstance()->getVisibleOrigin());
    createPedestal();
    createFlowerRattan();
    createBirds();
    createCoin();
    createFlower();

    // Created here but attached further down, when tipMenu is put together with the pest button.
    // Its anchor is the bottom middle, so y is the lower edge: with H = 1280 that is 115.2 + 25.95
    // - 100 = 41.15.
    auto* tipArea = tapArea(Size(150, 300), [this](Ref* sender) { showTips(sender); });
    tipArea->setAnchorPoint(Vec2(0.5f, 0));
    tipArea->setPosition(Vec2(0.5f * W, 0.09f * H + 25.95f - 100));
    tipArea->setTag(0);

    log("createMainScene 1");
    createPests();
    createSunshineButton();

    log("createMainScene 2");
    auto* pestButton = frameItem("pest.png", [this](Ref* sender) { menuCallBack(sender); });
    if (pestButton) {
        pestButton->setPosition(Vec2(0.7f * W, 0.25f * H));
        pestButton->setTag(kPestButtonTag);
        // A tap anywhere but on the button hides it.
        auto* outside = EventListenerTouchOneByOne::create();
        // The listener only watches. Swallowing would keep the touch from whatever lies beneath
        // the finger, although hiding the button is a side effect of that tap.
        outside->setSwallowTouches(false);
        // The button's box is in the coordinates of its menu, which sits at (0, 0) in the scene,
        // while the touch location is in world coordinates. Adding the scene's position brings the
        // two together; moving or scaling tipMenu would break this test.
        auto away = [this, pestButton](Touch* touch) {
            Rect box = pestButton->getBoundingBox();
            box.origin += getPosition();
            return !box.containsPoint(touch->getLocation());
        };
        // Returning false for a touch on the button drops that touch, so onTouchEnded runs only
        // for touches that began outside. The end point is tested again, so a finger that slides
        // onto the button leaves it visible.
        outside->onTouchBegan = [away](Touch* touch, Event*) { return away(touch); };
        outside->onTouchEnded = [away, pestButton](Touch* touch, Event*) {
            if (away(touch)) pestButton->setVisible(false);
        };
        // Tying the listener to the button makes the engine drop it together with the node, so the
        // captured pestButton pointer is not used after the button is gone.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(outside, pestButton);
    }

    if (ownGarden) {
        // Anchored by its left edge at W - 65, the image rests with a 65 unit strip on screen and
        // the remainder beyond the right edge. createFriend relies on the same 65 when it slides
        // the image in.
        if (auto* image = Sprite::createWithSpriteFrameName("haoyou.png")) {
            image->setAnchorPoint(Vec2(0, 0.5f));
            image->setPosition(Vec2(W - 65, 0.5f * H));
            addChild(image, 502, kFriendsImageTag);
        }
        // The tap area is 120 wide and ends at the screen edge, so it reaches further left than
        // the 65 units of the picture that show. The picture is a plain sprite and takes no
        // touches itself.
        auto* friends = tapArea(Size(120, 150), [this](Ref* sender) { menuCallBack(sender); });
        friends->setAnchorPoint(Vec2(1, 0.5f));
        friends->setPosition(Vec2(W, 0.5f * H));
        friends->setTag(kFriendsItemTag);
        noticeDot = Sprite::createWithSpriteFrameName("hongidan.png");
        if (noticeDot) {
            // Given in the tap area's own coordinates: (108, 135) in a 120 by 150 area, close to
            // its top right corner.
            noticeDot->setPosition(Vec2(0.9f * 120, 0.9f * 150));
            noticeDot->setVisible(data->hasNewNotice);
            friends->addChild(noticeDot);
        }
        auto* menu = Menu::create(friends, nullptr);
        menu->setPosition(Vec2(0, 0));
        addChild(menu, 501);
    }

    // The button depends on a stored string, not a bool: a missing key or a value other than "yes"
    // leaves it out. The test is the same in the player's own garden and in a friend's.
    if (UserDefault::getInstance()->getStringForKey("showMessageButton") == "yes") {
        if (auto* chat = ui::Button::create("ic_menu_im.png")) {
            chat->setAnchorPoint(Vec2(1, 0.5f));
            chat->setScale(0.6f);
            chat->setPosition(Vec2(W - 5, 0.4f * H));
            chat->setTag(kChatTag);
            // A ui::Button reports each phase of a touch (began, moved, ended, cancelled), not
            // just a finished tap. The phase is passed on as a number, so clickMessageButton has
            // to tell them apart.
            chat->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
                clickMessageButton(sender, static_cast<int>(type));
            });
            addChild(chat, 400);
        }
    }

    log("createMainScene 3");
    // Settings and shop share menuCallBack, which recognises them by tag alone, so the tags set
    // below are required for them to work. Wheel and park have handlers of their own and need no
    // tag.
    auto tap = [this](Ref* sender) { menuCallBack(sender); };
    auto* settings = frameItem("sehzhi.png", tap);
    auto* wheel = frameItem("dazhuanpan.png", [this](Ref* sender) { clickBigWheel(sender); });
    auto* shop = frameItem("shagnc.png", tap);
    auto* park = frameItem("yuleyuan.png", [this](Ref* sender) { clickPark(sender); });
    if (settings) {
        settings->setTag(kSettingsTag);
        settings->setScale(1.025f);
    }
    if (shop) shop->setTag(kShopTag);

    if (!ownGarden) createFriendTitle();

    // The argument list ends at the first null, so pestButton, which may be null, has to come
    // last. In front of tipArea, a missing frame would also drop the tip area from the menu.
    tipMenu = Menu::create(tipArea, pestButton, nullptr);
    tipMenu->setPosition(Vec2(0, 0));
    addChild(tipMenu, 105, kTipMenuTag);

    if (ownGarden) {
        // Starts empty and is filled in a loop because each of the four buttons may be null; in a
        // null-terminated argument list the first missing one would cut off those after it.
        auto* bottom = Menu::create();
        for (MenuItem* item : {static_cast<MenuItem*>(wheel), static_cast<MenuItem*>(park),
                               static_cast<MenuItem*>(shop), static_cast<MenuItem*>(settings)})
            if (item) bottom->addChild(item);
        bottom->setPosition(Vec2(0, 0));
        addChild(bottom, 200, kBottomMenuTag);
        // This order is a contract with arrangeButtons: index i here, flag i of btIsShow_vec and
        // slot i from left to right belong together.
        bottomButtons = {settings, wheel, shop, park};
        arrangeButtons();
    }
}

// Copies the status of the garden on show into the scene's members. The bars, tips and level-up
// panel read these copies, so a change in GameData appears there only after this has run again.
void MainScene::updateStatusData() {
    auto data = GameData::getInstance();
    const GrowupStatus& s = visiting() ? data->otherStatus : data->selfStatus;
    balance = s.balance;
    flowCoinLimit = s.flowCoinLimit;
    level = s.level;
    experience = s.experience;
    // levelPoint is the experience at which the current level begins and nextLevelPoint the one at
    // which the next begins. Both are totals, so progress within a level is a difference between
    // them.
    levelPoint = s.levelPoint;
    nextLevelPoint = s.nextLevelExp;
    nextGainFlowCoinPoint = s.nextGainFlowCoinPoint;
    availableFlow = s.availableFlow;
    addExp = s.sunExperience;
    coinSize = s.coinSize;
    updateOrchidStage();
}

// Turns the level into the orchid's growth stage. The rows must stay in ascending order because
// the first one whose top is not below the level wins: level 12 passes 4 and 9, stops at 14 and
// gives stage 3. Level 30 is still stage 6 and 31 is stage 7.
void MainScene::updateOrchidStage() {
    static const struct {
        int top;  // highest level of the stage
        int stage;
    } kStages[] = {{4, 1}, {9, 2}, {14, 3}, {19, 4}, {24, 5}, {30, 6}, {40, 7}, {60, 8}, {80, 9}};
    // Kept when no row matches, which means levels from 81 up.
    int stage = 10;
    for (const auto& row : kStages)
        if (level <= row.top) {
            stage = row.stage;
            break;
        }
    GameData::getInstance()->setOrchidStage(stage);
}

// Builds both bars and their tap areas from scratch, so it can be called again whenever the status
// changes, as handleShareAward does after adding the prize. On a visit it returns before touching
// anything.
void MainScene::createStatusBar() {
    if (visiting()) return;
    const float H = visibleSize.height;
    updateStatusData();
    // Takes the member by reference so it can also be set to null; otherwise it would still point
    // to a removed node. The generic parameter lets one lambda serve members of different node
    // types.
    auto drop = [](auto*& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    };
    drop(coinBar);
    drop(levelBar);
    drop(statusMenu);
    coinBar = Sprite::createWithSpriteFrameName("coin.png");
    levelBar = Sprite::createWithSpriteFrameName("level.png");
    if (!coinBar || !levelBar) return;

    char text[32];
    Size c = coinBar->getContentSize();
    coinBar->setPosition(Vec2(0.82f * c.width, 0.96f * H));
    std::snprintf(text, sizeof text, "%.02f", balance);
    addBarLabel(coinBar, text);
    // A limit of zero (no status yet) shows an empty bar rather than a division by zero.
    float coins = flowCoinLimit > 0 ? balance / static_cast<float>(flowCoinLimit) * 100 : 0;
    // With a balance of 50 and a limit of 200, coins is 25 and a quarter of the bar is filled. The
    // cast keeps the limit from taking part as an integer.
    addProgress(coinBar, "jindutiao02.png", coins, Vec2(1.15f * c.width, 0.55f * c.height));
    addChild(coinBar, 101);

    Size l = levelBar->getContentSize();
    levelBar->setPosition(Vec2(0.82f * l.width, 0.91f * H));
    std::snprintf(text, sizeof text, "Lv:%d", level);
    addBarLabel(levelBar, text);
    // With experience 150, levelPoint 100 and nextLevelPoint 300 the span is 200 and the bar
    // stands at 50 / 200 = 25 percent. A span below 1, as when both thresholds are still zero,
    // gives an empty bar and avoids dividing by zero.
    int span = nextLevelPoint - levelPoint;
    float progress = span < 1 ? 0 : static_cast<float>(experience - levelPoint) / static_cast<float>(span) * 100;
    addProgress(levelBar, "jindutiao01.png", progress, Vec2(1.15f * l.width, 0.55f * l.height));
    addChild(levelBar, 101);

    // Three icon widths centred at 1.5 widths cover the range from the screen's left edge to 3
    // widths, so icon, bar and the start of the text all react to a tap.
    auto* coinItem = tapArea(Size(3 * c.width, c.height), [this](Ref* sender) { showCoinTips(sender); });
    coinItem->setPosition(Vec2(1.5f * c.width, 0.96f * H));
    auto* levelItem = tapArea(Size(3 * l.width, l.height), [this](Ref* sender) { clickLevel(sender); });
    levelItem->setPosition(Vec2(1.5f * l.width, 0.91f * H));
    auto* menu = Menu::create(coinItem, levelItem, nullptr);
    menu->setPosition(Vec2(0, 0));
    statusMenu = menu;
    addChild(menu, 101);
}

// Finds the button through its menu and does nothing if either is missing. The anchor becomes the
// top left corner and the position changes with it, so the place set in createMainScene holds only
// until the first call.
void MainScene::showPestButton(bool visible) {
    auto* menu = getChildByTag(kTipMenuTag);
    auto* button = menu ? menu->getChildByTag(kPestButtonTag) : nullptr;
    if (!button) return;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(Vec2(0.611f * visibleSize.width, 0.3f * visibleSize.height));
    button->setVisible(visible);
}

// Shows and places the four bottom buttons by the flags in btIsShow_vec, which must hold at least
// four entries since it is indexed without a check. With three or four flags set each button keeps
// its own slot and a hidden one leaves a gap.
void MainScene::arrangeButtons() {
    const float W = visibleSize.width, H = visibleSize.height;
    const Vec2 slots[4] = {Vec2(0.13f * W, 0.15f * H - 2.595f - 100), Vec2(0.29f * W, 0.15f * H + 2.595f - 100),
                           Vec2(0.71f * W, 0.15f * H - 100), Vec2(0.87f * W, 0.15f * H + 1.73f - 100)};
    const auto& shown = GameData::getInstance()->btIsShow_vec;
    int n = 0;
    // Counts the flags, not the buttons: one whose frame failed to load still counts here,
    // although the loop below skips it.
    for (bool flag : shown) n += flag ? 1 : 0;
    int placed = 0;
    for (int i = 0; i < 4; ++i) {
        MenuItem* button = bottomButtons[i];
        if (!button) continue;
        button->setVisible(shown[i]);
        if (!shown[i]) continue;
        // With only settings and shop shown, n is 2: settings moves to (0.13 + 0.29) / 2 = 0.21 W
        // and shop to (0.71 + 0.87) / 2 = 0.79 W. Only x changes; y stays that of the button's own
        // slot.
        Vec2 at = slots[i];
        // Two buttons or fewer stand in the middle of each half.
        if (n < 3) {
            if (placed == 0) at.x = (slots[0].x + slots[1].x) / 2;
            else if (placed == 1) at.x = (slots[2].x + slots[3].x) / 2;
        }
        button->setPosition(at);
        ++placed;
    }
}

// Common handler for items told apart by tag. Taps are dropped unless m_MsgType is 201, and an
// unknown tag does nothing, so a new item needs both a tag and a case here.
void MainScene::menuCallBack(Ref* sender) {
    auto data = GameData::getInstance();
    if (data->m_MsgType != 201 || !sender) return;
    switch (static_cast<Node*>(sender)->getTag()) {
    case kPestBadgeTag:
        // Each tap on the badge flips the remembered state, so one tap brings the button up and
        // the next puts it away. hidePestButton resets the flag when the pests are gone.
        pestButtonShown = !pestButtonShown;
        showPestButton(pestButtonShown);
        break;
    case kSunTag: clickSunshine(); break;
    case kPestButtonTag: clickPest(); break;
    case kCoinTag: clickCoin(); break;
    case kShopTag:
        // The wait layer goes up before the worker starts, so it is already there however quickly
        // the reply comes.
        showWait();
        GameSound::getInstance()->playButton();
        onWorker(&MainScene::requestShop);
        break;
    case kFriendsItemTag:
        // Set before the request leaves, so the flag is in place whenever the reply arrives.
        friendsAsked_ = true;
        showWait();
        GameSound::getInstance()->playButton();
        onWorker(&MainScene::requestFriends);
        break;
    case kSettingsTag:
        GameSound::getInstance()->playButton();
        createSetManager();
        break;
    default: break;
    }
}

// Runs on a worker, started from the shop button and from the no-insecticide dialog. The counter
// goes up by two, one for each call below, and does so first so that a quick reply cannot arrive
// uncounted. Both calls send the player's own number, whichever garden is open.
void MainScene::requestShop() {
    auto data = GameData::getInstance();
    auto gateway = CallToJava::getInstance();
    data->addCallToJavaNum(2);
    gateway->getStoreGoods(data->telephone, data->token);
    gateway->getMyGoods(data->telephone, data->token, "0", data->telephone);
}

void MainScene::requestFriends() {
    GameSound::getInstance()->playButton();
    auto data = GameData::getInstance();
    data->addCallToJavaNum(1);
    CallToJava::getInstance()->getMyFriends(data->telephone, data->token);
}

void MainScene::createShop() { openPopup(ShopTableView::create(), 206); }

void MainScene::createSetManager() { openPopup(SetManagerLayer::create(), 205); }

// Opens the friend list in three parts: a dim layer that closes it on touch, the table attached to
// the friends image, and the slide that brings the image in. Because the table is a child of the
// image, it moves along with it.
void MainScene::createFriend() {
    log("createFriend() begin");
    auto* dim = LayerColor::create(Color4B(0, 0, 0, 60), visibleSize.width, visibleSize.height);
    dim->setPosition(Vec2(0, 0));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A touch that gets as far as the dim layer missed the nodes above it, so it closes the list.
    // Returning true swallows the touch, which keeps it from also acting on the garden below.
    listener->onTouchBegan = [this](Touch*, Event*) {
        removeFriend();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
    // z-order 499 lies just under the friends menu (501) and image (502), so the garden is
    // darkened while the list stays bright and receives touches first.
    addChild(dim, 499, 204);
    if (auto* image = getChildByTag(kFriendsImageTag)) {
        log("FriendTableView::create()");
        Size size = image->getContentSize();
        if (auto* friends = FriendTableView::create()) {
            // The layer spans the screen with its panel in the middle: placed so that the panel
            // stands over the middle of the image, which slides in from the right.
            const Size layer = friends->getContentSize();
            // Matches the two centres. For an image of 500 by 800 and a layer of 720 by 1280 the
            // position is (-110, -240), and the layer's middle falls at -110 + 360 = 250, half the
            // image's width.
            friends->setPosition(Vec2(0.5f * (size.width - layer.width), 0.5f * (size.height - layer.height)));
            image->addChild(friends);
        }
        // 65 units already show, so the remaining width is what has to come in, leftwards and
        // therefore negative: -435 for an image 500 wide, which puts its right edge on the
        // screen's.
        slideFriendsImage(image, 65 - size.width);
    }
    log("createFriend() end");
    if (noticeDot) noticeDot->setVisible(false);
}

// Listens for swipes on the scene itself. Child nodes drawn above it are offered a touch first,
// and the return value of onSwipeBegan decides whether the scene claims and swallows it.
void MainScene::AddListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onSwipeBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onSwipeMoved(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MainScene::clickButton(Ref*) {}
