#include <gtest/gtest.h>

#include <functional>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Touch.h"
#include "engine/extension/ScrollView.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TextField.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
        // The sheet's frames are flat squares of colour that the tests use as bars and marks.
        for (const char* flat : {"red.png", "green.png", "flag.png"})
            platform::LayoutCheck::givePlainPicture(flat, "a test's flat mark");
        scene = Scene::create();
        run(scene);
    }
    bool tapDesign(const Vec2& p) { return driver.tapAt(screenPoint(p)); }
    // A dim over the scene whose listener swallows every touch, as a wait's does.
    LayerColor* swallowingDim(EventListenerTouchOneByOne** listener = nullptr) {
        auto* dim = LayerColor::create(Color4B(0, 0, 0, 60));
        scene->addChild(dim, 999);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        dim->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, dim);
        if (listener) *listener = l;
        return dim;
    }
    MenuItemSprite* itemInMenu(int* fired);
    // A white strip 200 wide at (300, 260) on the dark scene, and a ticker's
    // window from the strip's left end, `width` wide.
    ClippingNode* tickerWindow(float width) {
        scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
        auto* strip = LayerColor::create(Color4B(255, 255, 255, 255), 200, 80);
        strip->setPosition(300, 260);
        scene->addChild(strip);
        auto* stencil = Sprite::create();
        stencil->setTextureRect(Rect(0, 0, width, 80));
        stencil->setAnchorPoint(Vec2(0, 0));
        stencil->setPosition(300, 260);
        auto* window = Node::create();
        window->addChild(stencil);
        auto* clip = ClippingNode::create(window);
        scene->addChild(clip, 1);
        return clip;
    }
    Scene* scene = nullptr;
};

// A red 16 x 16 item, its selected picture the green frame scaled 1.1.
MenuItemSprite* item(int* fired) {
    auto* selected = Sprite::createWithSpriteFrameName("green.png");
    selected->setScale(1.1f);
    auto* i = MenuItemSprite::create(Sprite::createWithSpriteFrameName("red.png"), selected,
                                     [fired](Ref*) { ++*fired; });
    i->setScale(4);
    return i;
}
}  // namespace

// An item at (200, 300) in a menu at the origin of the scene.
MenuItemSprite* InputTest::itemInMenu(int* fired) {
    auto* button = item(fired);
    button->setPosition(200, 300);
    auto* menu = Menu::create(button, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    return button;
}

TEST_F(InputTest, AMenuItemFiresOnReleaseInsideAndShowsItsSelectedPictureWhilePressed) {
    int fired = 0;
    auto* button = itemInMenu(&fired);
    auto* menu = static_cast<Menu*>(button->getParent());
    // A listener in front of the menu that takes the touch without swallowing it.
    int ended = 0;
    auto* watcher = Node::create();
    scene->addChild(watcher, 100);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    watcher->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, watcher);

    ASSERT_TRUE(driver.dragAlong({screenPoint(Vec2(200, 300))}, false));
    EXPECT_TRUE(button->isSelected());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    driver.lift();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(button->getNormalImage()->isVisible());

    // Down on the item, up far away: nothing fires.
    driver.dragAlong({screenPoint(Vec2(200, 300)), screenPoint(Vec2(400, 300)), screenPoint(Vec2(500, 300))});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ended, 2);
    // Outside any item the menu takes nothing.
    tapDesign(Vec2(600, 900));
    EXPECT_EQ(fired, 1);

    button->setEnabled(false);
    tapDesign(Vec2(200, 300));
    EXPECT_EQ(fired, 1);
    button->setEnabled(true);
    menu->setVisible(false);
    tapDesign(Vec2(200, 300));
    EXPECT_EQ(fired, 1);
}

// An unseen tap area of another menu, drawn after an item, reaching over its
// lower part (a garden's tip area over a pest's badge): a tap by the item's
// picture lands on the rest of it, and where the area lies over all of it
// (a badge's own wider area) the finger goes to the middle.
TEST_F(InputTest, ATapByTextLandsOnThePartOfTheItemNoTapAreaDrawnAfterItTakes) {
    int fired = 0;
    auto* badge = itemInMenu(&fired);  // 64 x 64 about (200, 300)
    int tips = 0;
    auto* area = MenuItemImage::create();
    area->setCallback([&](Ref*) { ++tips; });
    area->setAnchorPoint(Vec2(0.5f, 1));
    auto* tipMenu = Menu::create(area, nullptr);
    tipMenu->setPosition(0, 0);
    scene->addChild(tipMenu, 5);
    struct Case {
        Size size;
        float top;  // the area's upper edge
        int fired, tips;
    } cases[] = {
        {Size(150, 300), 302, 1, 0},  // over the middle and below
        {Size(150, 300), 320, 1, 0},
        {Size(100, 100), 350, 0, 1},  // over all of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        fired = tips = 0;
        area->setContentSize(c.size);
        area->setPosition(badge->getPositionX(), c.top);
        step(1.0 / 60);
        EXPECT_TRUE(driver.tapText("red.png")) << driver.lastFailure();
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(tips, c.tips);
    }
}

// The driver sees it as a person does: the item under the dim is covered, so
// a tap on it is refused (and the phone's tap waits for the dim to go) rather
// than lost; what the dim holds itself, and a dim that lets touches through,
// cover nothing.
TEST_F(InputTest, ADimLayerThatSwallowsKeepsTouchesFromTheMenuBelow) {
    int fired = 0;
    itemInMenu(&fired);
    EventListenerTouchOneByOne* l = nullptr;
    auto* dim = swallowingDim(&l);
    int onDim = 0;
    auto* own = Label::createWithSystemFont("确定", "", 40);
    auto* ok = MenuItemLabel::create(own, [&](Ref*) { ++onDim; });
    ok->setPosition(500, 300);
    auto* dimMenu = Menu::create(ok, nullptr);
    dimMenu->setPosition(0, 0);
    dim->addChild(dimMenu);
    step(1.0 / 60);
    tapDesign(Vec2(200, 300));
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(driver.tapText("red.png"));
    EXPECT_TRUE(driver.lastFailureWasCovered());
    EXPECT_NE(driver.lastFailure().find("is covered by engine LayerColor"), std::string::npos) << driver.lastFailure();
    EXPECT_TRUE(driver.tapText("确定"));
    EXPECT_EQ(onDim, 1);
    EXPECT_EQ(fired, 0);

    l->setSwallowTouches(false);
    step(1.0 / 60);
    EXPECT_TRUE(driver.tapText("red.png"));
    EXPECT_EQ(fired, 1);
    l->setSwallowTouches(true);
    dim->removeFromParent();
    step(1.0 / 60);
    EXPECT_TRUE(driver.tapText("red.png"));
    EXPECT_EQ(fired, 2);
}

// A swipe across the screen is refused as covered while a wait's dim lies
// where the finger would land (the dim would take it, and the scene would
// never hear it), so a patient person waits; once the dim goes it reaches
// the scene.
TEST_F(InputTest, ASwipeIsRefusedAsCoveredWhileADimLiesWhereItLands) {
    auto* ground = Sprite::createWithSpriteFrameName("red.png");
    ground->setScale(40);
    ground->setPosition(300, 300);
    scene->addChild(ground);
    int moved = 0;
    auto* hears = EventListenerTouchOneByOne::create();
    hears->onTouchBegan = [](Touch*, Event*) { return true; };
    hears->onTouchMoved = [&](Touch*, Event*) { ++moved; };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(hears, scene);
    auto* dim = swallowingDim();
    step(1.0 / 60);
    const std::vector<platform::Point> across{screenPoint(Vec2(400, 300)), screenPoint(Vec2(300, 300)),
                                              screenPoint(Vec2(200, 300))};
    EXPECT_FALSE(driver.swipeAlong(across));
    EXPECT_TRUE(driver.lastFailureWasCovered());
    EXPECT_NE(driver.lastFailure().find("engine LayerColor"), std::string::npos) << driver.lastFailure();
    EXPECT_EQ(moved, 0);

    dim->removeFromParent();
    step(1.0 / 60);
    EXPECT_TRUE(driver.swipeAlong(across)) << driver.lastFailure();
    EXPECT_GT(moved, 0);
}

// An all-at-once listener hears every phase of the touches no one-by-one
// listener swallowed, after them; a swallowed touch never reaches it.
TEST_F(InputTest, AnAllAtOnceListenerHearsTheTouchesNoOneByOneListenerSwallowed) {
    std::vector<std::string> heard;
    auto* all = EventListenerTouchAllAtOnce::create();
    auto record = [&](const char* phase) {
        return [&heard, phase](const std::vector<Touch*>& touches, Event*) {
            heard.push_back(std::string(phase) + " " + std::to_string(touches.size()));
        };
    };
    all->onTouchesBegan = record("began");
    int moves = 0;
    all->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) { moves += static_cast<int>(touches.size()); };
    all->onTouchesEnded = record("ended");
    auto* behind = Node::create();
    scene->addChild(behind);
    behind->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, behind);
    // A one-by-one listener in front takes touches on the left half without swallowing them.
    auto* front = Node::create();
    scene->addChild(front, 10);
    auto* one = EventListenerTouchOneByOne::create();
    one->onTouchBegan = [&](Touch* touch, Event*) {
        heard.push_back("one");
        return touch->getLocation().x < 360;
    };
    one->onTouchEnded = [&](Touch*, Event*) { heard.push_back("one ended"); };
    front->getEventDispatcher()->addEventListenerWithSceneGraphPriority(one, front);

    ASSERT_TRUE(driver.dragAlong({screenPoint(Vec2(200, 300)), screenPoint(Vec2(220, 300))}));
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "began 1", "one ended", "ended 1"}));
    EXPECT_GT(moves, 0);
    heard.clear();
    ASSERT_TRUE(tapDesign(Vec2(600, 300)));  // not claimed by the one-by-one listener
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "began 1", "ended 1"}));

    heard.clear();
    one->setSwallowTouches(true);
    ASSERT_TRUE(tapDesign(Vec2(200, 300)));  // claimed and swallowed
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "one ended"}));
    heard.clear();
    ASSERT_TRUE(tapDesign(Vec2(600, 300)));  // refused, so not swallowed
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "began 1", "ended 1"}));

    // Without callbacks a listener is not added.
    EXPECT_FALSE(EventListenerTouchAllAtOnce::create()->checkAvailable());
}

TEST_F(InputTest, InvisibleTapAreasAndLabelItems) {
    std::vector<int> tags;
    auto* area = MenuItemImage::create();
    area->setContentSize(Size(150, 300));
    area->setAnchorPoint(Vec2(0.5f, 0));
    area->setPosition(360, 100);
    area->setTag(0);
    area->setCallback([&](Ref* sender) { tags.push_back(static_cast<Node*>(sender)->getTag()); });
    auto* link = MenuItemLabel::create(Label::createWithSystemFont("领取升级奖励", "", 28),
                                       [&](Ref* sender) { tags.push_back(static_cast<Node*>(sender)->getTag()); });
    link->setTag(5);
    link->setPosition(360, 800);
    auto* menu = Menu::create(area, link, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    tapDesign(Vec2(360, 350));
    tapDesign(Vec2(360, 800));
    tapDesign(Vec2(360, 450));  // above the area
    EXPECT_EQ(tags, (std::vector<int>{0, 5}));
    EXPECT_EQ(link->getOutlineText(), "领取升级奖励");
    EXPECT_EQ(MenuItemImage::create("missing.png", "missing.png"), nullptr);
}

// A blinking hint is there to a person even at the instant its fade reaches
// nothing; a text faded out for good, or held by a node faded out, is not.
TEST_F(InputTest, AHintThatBlinksForEverIsShownAtTheBottomOfItsFade) {
    auto blink = [] { return RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))); };
    auto* hint = Label::createWithSystemFont("点击继续", "", 40);
    hint->setPosition(360, 300);
    hint->runAction(blink());
    scene->addChild(hint);
    // The game's order: the bottom falls where a lap ends and the next begins.
    auto* lap = Label::createWithSystemFont("再点一下", "", 40);
    lap->setPosition(360, 450);
    lap->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.25f), FadeOut::create(0.25f))));
    scene->addChild(lap);
    auto* gone = Label::createWithSystemFont("已淡出", "", 40);
    gone->setPosition(360, 600);
    gone->runAction(FadeOut::create(0.5f));
    scene->addChild(gone);
    auto* holder = Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(0);
    auto* held = Label::createWithSystemFont("藏在里面", "", 40);
    held->setPosition(360, 900);
    held->runAction(blink());
    holder->addChild(held);
    scene->addChild(holder);
    step(0.5);
    ASSERT_EQ(hint->getDisplayedOpacity(), 0);
    ASSERT_EQ(lap->getDisplayedOpacity(), 0);
    ASSERT_EQ(gone->getDisplayedOpacity(), 0);
    auto outline = driver.outline();
    EXPECT_NE(outline.find("\"点击继续\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"再点一下\""), std::string::npos) << outline;
    EXPECT_EQ(outline.find("已淡出"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("藏在里面"), std::string::npos) << outline;
    EXPECT_TRUE(driver.tapText("点击继续")) << driver.lastFailure();
    EXPECT_FALSE(driver.tapText("已淡出"));
}

TEST_F(InputTest, AButtonReportsEndedAsTwoOnlyForAReleaseInside) {
    auto* button = ui::Button::create("red.png", "green.png", "", ui::Widget::TextureResType::PLIST);
    ASSERT_TRUE(button);
    button->setScale(4);
    button->setPosition(300, 300);
    button->setTag(21);
    std::vector<int> events;
    button->addTouchEventListener([&](Ref* sender, ui::Widget::TouchEventType type) {
        if (static_cast<Node*>(sender)->getTag() == 21) events.push_back(static_cast<int>(type));
    });
    scene->addChild(button);
    tapDesign(Vec2(300, 300));
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
    events.clear();
    driver.dragAlong({screenPoint(Vec2(300, 300)), screenPoint(Vec2(500, 500))});
    EXPECT_EQ(events.front(), 0);
    EXPECT_EQ(events.back(), 3);
    events.clear();
    button->setTouchEnabled(false);
    tapDesign(Vec2(300, 300));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ui::Button::create("missing.png"), nullptr);
}

TEST_F(InputTest, AnEditBoxIsTypedIntoThroughAPlatformFieldOverTheHost) {
    auto* box = ui::EditBox::create(Size(226, 52), "frame9.png");
    ASSERT_TRUE(box);
    box->setFontColor(Color3B(17, 171, 233));
    box->setPlaceholderFontColor(Color3B(17, 171, 233));
    box->setFontSize(26);
    box->setPlaceholderFontSize(26);
    box->setPlaceHolder("输入姓名搜索");
    box->setText("");
    box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
    box->setMaxLength(6);
    box->setAnchorPoint(Vec2(0, 1));
    box->setPosition(100, 600);
    scene->addChild(box);
    struct Delegate : ui::EditBoxDelegate {
        std::vector<std::string> changes;
        int returns = 0, ends = 0;
        void editBoxTextChanged(ui::EditBox*, const std::string& t) override { changes.push_back(t); }
        void editBoxReturn(ui::EditBox*) override { ++returns; }
        void editBoxEditingDidEnd(ui::EditBox*) override { ++ends; }
    } delegate;
    box->setDelegate(&delegate);
    EXPECT_EQ(box->getOutlineText(), "输入姓名搜索");

    tapDesign(Vec2(200, 570));
    ASSERT_TRUE(box->isEditing());
    auto field = box->textField();
    EXPECT_EQ(field->superview().get(), host.get());
    EXPECT_NEAR(field->frame().size.width, 226 * 1.0582 / 2, 0.5);
    EXPECT_EQ(field->returnKeyType(), platform::ReturnKeyType::Done);
    ASSERT_TRUE(driver.type("张三abcdef"));
    EXPECT_EQ(std::string(box->getText()), "张三abcd");  // six characters at most
    EXPECT_EQ(delegate.changes.back(), "张三abcd");
    driver.pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(field->superview(), nullptr);
    EXPECT_EQ(delegate.returns, 1);
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(box->getOutlineText(), "张三abcd");
}

// What the phone's outline and text taps see of a scene: labels, pictures
// and menu items with their frames on the screen; hidden and clipped nodes
// not; a tap by text or name lands on the element, unless a view covers it.
TEST_F(InputTest, TheHostListsWhatTheSceneShowsAndATapByTextReachesIt) {
    std::vector<std::string> fired;
    auto* coins = Label::createWithSystemFont("金币 12", "", 28);
    coins->setPosition(360, 1000);
    scene->addChild(coins);
    auto* shopLabel = Label::createWithSystemFont("商店", "", 28);
    auto* shop = MenuItemLabel::create(shopLabel, [&](Ref*) { fired.push_back("shop"); });
    shop->setPosition(200, 300);
    shop->setTag(7);
    int pressed = 0;
    auto* park = item(&pressed);
    park->setName("park");
    park->setPosition(500, 300);
    auto* hidden = MenuItemLabel::create(Label::createWithSystemFont("藏起", "", 28), [&](Ref*) { fired.push_back("hidden"); });
    hidden->setPosition(360, 600);
    hidden->setVisible(false);
    auto* menu = Menu::create(shop, park, hidden, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // A scroll view's window of 200 x 100 at (100, 700): one label inside, one below it.
    auto* scroll = extension::ScrollView::create(Size(200, 100));
    scroll->setPosition(100, 700);
    auto* inside = Label::createWithSystemFont("里面", "", 20);
    inside->setPosition(100, 50);
    auto* outside = Label::createWithSystemFont("外面", "", 20);
    outside->setPosition(100, -200);
    scroll->getContainer()->addChild(inside);
    scroll->getContainer()->addChild(outside);
    scene->addChild(scroll);
    step(1.0 / 60);

    auto frameOf = [&](Node* node) {
        Rect box = node->getNodeToWorldTransform().applyRect(Rect(Vec2::ZERO, node->getContentSize()));
        platform::Point a = screenPoint(Vec2(box.getMinX(), box.getMaxY())), b = screenPoint(Vec2(box.getMaxX(), box.getMinY()));
        return platform::Rect{a, {b.x - a.x, b.y - a.y}};
    };
    auto elements = host->shownElements();
    auto named = [&](const std::string& text) {
        for (const auto& e : elements)
            if (e.text == text || e.name == text) return std::optional(e);
        return std::optional<platform::EngineHostDelegate::Element>();
    };
    ASSERT_TRUE(named("金币 12"));
    EXPECT_EQ(named("金币 12")->kind, "Label");
    platform::Rect expected = frameOf(coins), got = named("金币 12")->frame;
    EXPECT_NEAR(got.x(), expected.x(), 0.5);
    EXPECT_NEAR(got.y(), expected.y(), 0.5);
    EXPECT_NEAR(got.width(), expected.width(), 0.5);
    EXPECT_NEAR(got.height(), expected.height(), 0.5);
    ASSERT_TRUE(named("商店"));
    EXPECT_EQ(named("商店")->kind, "MenuItemLabel");
    EXPECT_EQ(named("商店")->tag, 7);
    EXPECT_TRUE(named("商店")->touchable);
    EXPECT_FALSE(named("金币 12")->touchable);
    ASSERT_TRUE(named("park"));
    EXPECT_TRUE(named("red.png"));  // the park item's picture, listed below it
    EXPECT_TRUE(named("里面"));
    EXPECT_FALSE(named("外面"));
    EXPECT_FALSE(named("藏起"));

    std::string outline = driver.outline();
    EXPECT_NE(outline.find("engine MenuItemLabel"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"商店\" [tag 7 touchable]"), std::string::npos) << outline;
    EXPECT_NE(outline.find("[name \"park\" touchable]"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("外面"), std::string::npos);

    EXPECT_EQ(driver.findTappable("金币 12"), host);
    ASSERT_TRUE(driver.tapText("商店"));
    EXPECT_EQ(fired, (std::vector<std::string>{"shop"}));
    ASSERT_TRUE(driver.tapText("park"));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(driver.tapText("藏起"));
    EXPECT_FALSE(driver.tapText("外面"));
    EXPECT_EQ(fired.size(), 1u);

    // A view over the host takes the finger: the tap is refused and says why.
    auto cover = std::make_shared<platform::View>(frameOf(shop));
    window->addSubview(cover);
    EXPECT_FALSE(driver.tapText("商店"));
    EXPECT_NE(driver.lastFailure().find("\"商店\" is covered by View"), std::string::npos)
        << driver.lastFailure();
    EXPECT_EQ(fired.size(), 1u);
}

// What the engine draws, read by the layout check as views are: a text
// against what lies behind it (a pair of colours the design gives taken as it
// is) and what is drawn over it, and nothing a person reads past the screen's
// edge.
TEST_F(InputTest, TheLayoutCheckReadsATextAgainstTheSceneWhatCoversItAndTheScreensEdge) {
    auto problems = [&] {
        step(1.0 / 60);
        std::vector<std::string> out;
        for (auto& p : platform::LayoutCheck::check(*host)) out.push_back(p.kind + " " + p.view);
        return out;
    };
    auto* sky = LayerColor::create(Color4B(20, 30, 60, 255));
    scene->addChild(sky);
    platform::LayoutCheck::giveColours(platform::Color::rgb(61, 62, 71), platform::Color::rgb(20, 30, 60),
                                       "a hint the scene's design sets dark on its dark sky");
    struct Case {
        const char* what;
        Color4B colour;
        float x;
        // A bar picture over its lower part, a panel of the scene's colour over all
        // of it, or the bar as a prompt's board under the prompt's dim.
        enum { None, Bar, Panel, PromptBar } after;
        std::vector<std::string> found;
    } cases[] = {
        {"light on the dark scene", Color4B(255, 255, 255, 255), 360, Case::None, {}},
        {"dark on the dark scene", Color4B(60, 60, 70, 255), 360, Case::None, {"faint engine Label \"点击继续\""}},
        {"a dark the design gives on the dark scene", Color4B(61, 62, 71, 255), 360, Case::None, {}},
        {"past the screen's right edge", Color4B(255, 255, 255, 255), 700, Case::None, {"offscreen engine Label \"点击继续\""}},
        {"under a bar drawn after it", Color4B(255, 255, 255, 255), 360, Case::Bar, {"covered engine Label \"点击继续\""}},
        {"under a prompt's board, beneath its dim", Color4B(255, 255, 255, 255), 360, Case::PromptBar, {}},
        // Between the glyphs the panel leaves the colour that was there: the
        // glyphs, all painted over, are what counts.
        {"under a panel over all of it", Color4B(255, 255, 255, 255), 360, Case::Panel, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* hint = Label::createWithSystemFont("点击继续", "", 40);
        hint->setTextColor(c.colour);
        hint->setPosition(c.x, 300);
        scene->addChild(hint, 1);
        Node* bar = nullptr;
        Node* dim = c.after == Case::PromptBar ? swallowingDim() : nullptr;
        if (c.after == Case::Bar || c.after == Case::PromptBar) {
            bar = Sprite::createWithSpriteFrameName("red.png");
            bar->setScaleX(20);
            bar->setScaleY(1.2f);
            bar->setPosition(c.x, 290);
            (dim ? dim : scene)->addChild(bar, 2);
        } else if (c.after == Case::Panel) {
            bar = LayerColor::create(Color4B(20, 30, 60, 255), 400, 160);
            bar->setPosition(c.x - 200, 220);
            scene->addChild(bar, 2);
        }
        EXPECT_EQ(problems(), c.found);
        hint->removeFromParent();
        if (bar) bar->removeFromParent();
        if (dim) dim->removeFromParent();
    }
}

// The engine's pictures read as the views' are: one named for what it shows
// that draws as one or two flat colours (a plain bar, a box on clear) is art
// not yet made; a character map of real digits and a picture whose name says
// it is a fill are not.
TEST_F(InputTest, TheLayoutCheckFindsAnEnginePictureOfOneOrTwoFlatColours) {
    struct Case {
        const char* what;
        std::function<Node*()> make;
        std::vector<std::string> found;
    } cases[] = {
        {"a plain bar", [] { return Sprite::create("bar.png"); }, {"plain picture engine Sprite \"bar.png\" (bar.png)"}},
        {"a box on clear", [] { return Sprite::create("frame9.png"); },
         {"plain picture engine Sprite \"frame9.png\" (frame9.png)"}},
        {"a fill", [] { return Sprite::create("white.png"); }, {}},
        {"a frame given as plain", [] { return Sprite::createWithSpriteFrameName("red.png"); }, {}},
        {"real digits", [] { return LabelAtlas::create("2017", "digits.png", 32, 45, '0'); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* picture = c.make();
        ASSERT_TRUE(picture);
        picture->setScale(3);
        picture->setPosition(360, 500);
        scene->addChild(picture);
        step(1.0 / 60);
        std::vector<std::string> found;
        for (auto& p : platform::LayoutCheck::check(*host))
            if (p.kind == "plain picture") found.push_back(p.kind + " " + p.view);
        EXPECT_EQ(found, c.found);
        picture->removeFromParent();
    }
}

// A wait's spinner turning over part of a text: the user sees it for a
// moment while a request goes. The phone waits for it to go before it looks,
// and a text under it is not judged covered; the same picture held still is.
TEST_F(InputTest, ATextUnderAWaitsSpinnerIsJudgedOnceTheSpinnerHasGone) {
    auto* sky = LayerColor::create(Color4B(20, 30, 60, 255));
    scene->addChild(sky);
    auto* hint = Label::createWithSystemFont("点击继续", "", 40);
    hint->setTextColor(Color4B(255, 255, 255, 255));
    hint->setPosition(360, 300);
    scene->addChild(hint, 1);
    auto* spinner = Sprite::createWithSpriteFrameName("red.png");
    spinner->setScale(3);
    spinner->setPosition(400, 290);
    spinner->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    scene->addChild(spinner, 2);
    auto* far = Label::createWithSystemFont("远处", "", 40);
    far->setPosition(360, 900);
    scene->addChild(far, 1);
    const auto check = [&] {
        step(1.0 / 60);
        std::vector<std::string> out;
        for (auto& p : platform::LayoutCheck::check(*host)) out.push_back(p.kind + " " + p.view);
        return out;
    };
    const auto underSpinner = [&](const std::string& text) {
        for (const auto& e : host->shownElements())
            if (e.text == text) return e.underSpinner;
        ADD_FAILURE() << text << " is not shown";
        return false;
    };
    EXPECT_EQ(check(), std::vector<std::string>{});
    EXPECT_TRUE(underSpinner("点击继续"));
    EXPECT_FALSE(underSpinner("远处"));
    // Held still, the same picture over the text is a cover.
    spinner->stopAllActions();
    spinner->setRotation(0);
    EXPECT_FALSE(underSpinner("点击继续"));
    EXPECT_EQ(check(), std::vector<std::string>{"covered engine Label \"点击继续\""});
}

// A ticker's text passing out of its window: what lies beside the window,
// under the hidden part of its glyphs, is not what the text is read against.
TEST_F(InputTest, TheLayoutCheckReadsAClippedTextOnlyAgainstWhatItsWindowShows) {
    auto* clip = tickerWindow(200);
    // Most of it lies left of the window, over the dark scene; the end shows on the strip.
    auto* ticker = Label::createWithSystemFont("好友来访给你的兰花晒了太阳", "", 40);
    ticker->setTextColor(Color4B(20, 20, 20, 255));
    ticker->setAnchorPoint(Vec2(1, 0.5f));
    ticker->setPosition(400, 300);
    clip->addChild(ticker);
    step(1.0 / 60);
    std::vector<std::string> found;
    for (auto& p : platform::LayoutCheck::check(*host)) found.push_back(p.kind + " " + p.view);
    EXPECT_EQ(found, std::vector<std::string>{});
}

// A ticker's text running through a window that reaches past its strip: as
// it enters, only a sliver of it shows, over the dark scene beside the strip.
// It is judged where it rests between laps, and the same sliver held still is
// faint.
TEST_F(InputTest, ATickersTextIsJudgedWhereItRestsNotAsItRunsThroughItsWindow) {
    auto* clip = tickerWindow(240);
    auto* ticker = Label::createWithSystemFont("好友来访给你的兰花晒了太阳", "", 40);
    ticker->setTextColor(Color4B(20, 20, 20, 255));
    ticker->setAnchorPoint(Vec2(0, 0.5f));
    const Vec2 start(560, 300);
    ticker->setPosition(start);
    clip->addChild(ticker);
    // Into the window and on to the left, then a rest, then from the right again.
    ticker->runAction(RepeatForever::create(Sequence::create(MoveBy::create(2, Vec2(-600, 0)), DelayTime::create(1),
                                                             Place::create(start), nullptr)));
    const auto check = [&](double dt) {
        step(dt);
        std::vector<std::string> out;
        for (auto& p : platform::LayoutCheck::check(*host)) out.push_back(p.kind + " " + p.view);
        return out;
    };
    const auto passing = [&] {
        for (const auto& e : host->shownElements())
            if (e.text == ticker->getString()) return e.passing;
        return false;
    };
    // Its first glyph's edge inside the window, over the scene beside the strip.
    EXPECT_EQ(check(0.1), std::vector<std::string>{});
    EXPECT_TRUE(passing());
    // At rest, its end on the strip: read there.
    EXPECT_EQ(check(2.5), std::vector<std::string>{});
    EXPECT_NEAR(ticker->getPositionX(), -40, 1);
    EXPECT_FALSE(passing());
    // Held still where it entered, the sliver reads against the scene.
    ticker->stopAllActions();
    ticker->setPosition(530, 300);
    EXPECT_EQ(check(1.0 / 60), std::vector<std::string>{"faint engine Label \"好友来访给你的兰花晒了太阳\""});
}

// A still text cut off by its window's edge between two pixels: the edge's
// pixels show it in part, and that is the window's cut, not a cover.
TEST_F(InputTest, AWindowsEdgeBetweenPixelsIsNoCoverOfTheTextItCuts) {
    auto* clip = tickerWindow(199.7f);
    auto* ticker = Label::createWithSystemFont("好友来访给你的兰花晒了太阳", "", 40);
    ticker->setTextColor(Color4B(20, 20, 20, 255));
    ticker->setAnchorPoint(Vec2(0, 0.5f));
    clip->addChild(ticker);
    for (float x = 470; x < 500; x += 0.7f) {
        SCOPED_TRACE(x);
        ticker->setPosition(x, 300);
        step(1.0 / 60);
        std::vector<std::string> found;
        for (auto& p : platform::LayoutCheck::check(*host)) found.push_back(p.kind + " " + p.view + " " + p.detail);
        EXPECT_EQ(found, std::vector<std::string>{});
    }
}
