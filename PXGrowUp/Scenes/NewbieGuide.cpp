/*
 * Shows a dimmed screen with one clear rectangle and a text bubble, and moves both on when a touch
 * ends. The dim layer is drawn through an inverted stencil, so changing the `hole` sprite's size
 * and place changes what stays clear. init fills `steps` and shows the first; onTouchEnded then
 * walks through the rest by `stepIndex` and removes the guide after the last. initFriendGuide
 * leaves `steps` empty, so its first tap already ends it. Both need `visibleSize` set before
 * dimWithHole runs.
 */
#include "PXGrowUp/Scenes/NewbieGuide.h"

#include <algorithm>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/ui/Scale9Sprite.h"

using namespace cocos2d;

namespace {

// One bubble shape: its picture, the corner of it that sits on the given position, and the shift
// that moves the text away from that corner.
struct Kind {
    const char* frame;
    Vec2 anchor;
    Vec2 labelOffset;
};

const Kind kKinds[4] = {
    {"jiugondi.png", Vec2(0, 0), Vec2(10, 8.65f)},
    {"jiugondi2.png", Vec2(0, 1), Vec2(10, -8.65f)},
    {"jiugondi3.png", Vec2(1, 1), Vec2(-10, -8.65f)},
    {"jiugondi4.png", Vec2(1, 0), Vec2(-10, 8.65f)},
};

// Kinds count from 1 and the table from 0, so kind 4 reads entry 3. A number outside 1 to 4 falls
// back to the first entry.
const Kind& kindOf(int kind) { return kKinds[kind >= 1 && kind <= 4 ? kind - 1 : 0]; }

}  // namespace

NewbieGuide* NewbieGuide::create() {
    auto* guide = new NewbieGuide();
    if (!guide->init()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

NewbieGuide* NewbieGuide::createFriendGuide(float panelHeight) {
    auto* guide = new NewbieGuide();
    // Must be set before initFriendGuide, which works out the row's height on the screen from it.
    guide->panelHeight = panelHeight;
    if (!guide->initFriendGuide()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

NewbieGuide::~NewbieGuide() = default;

void NewbieGuide::onEnter() { Layer::onEnter(); }

void NewbieGuide::dimWithHole() {
    dimLayer = LayerColor::create(Color4B(0, 0, 0, 180), visibleSize.width, visibleSize.height);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The guide claims touches without looking at where they land, so a tap inside the hole
    // advances the guide too and does not reach the control seen through it.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The sprite has no picture; setTextureRect later gives it a size, and that rectangle is what
    // the stencil cuts.
    hole = Sprite::create();
    auto* stencil = Node::create();
    stencil->addChild(hole);
    auto* clip = ClippingNode::create(stencil);
    // Inverted, the clip draws the dim layer everywhere except where the stencil is.
    clip->setInverted(true);
    clip->addChild(dimLayer);
    addChild(clip, 50);
}

bool NewbieGuide::init() {
    if (!Layer::init()) return false;
    setName("NewbieGuide");
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;
    dimWithHole();
    if (auto* picture = Sprite::create("NewbieGuide/NewbieGuide.png")) {
        picture->setPosition(Vec2(W / 2, H / 2));
        picture->setScale(W / picture->getContentSize().width, H / picture->getContentSize().height);
        addChild(picture, 0);
    }
    auto* hint = Label::createWithSystemFont("点击继续", "", 40);
    hint->setAnchorPoint(Vec2(0.5f, 0.5f));
    hint->setPosition(Vec2(W * 0.5f, H * 0.05f));
    hint->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.8f), FadeOut::create(0.8f))));
    addChild(hint, 60);
    // Holes are given by their lower left corner, partly from the screen's edges. On a 640 by 960
    // screen the first is at (360, 795), and its kind 3 bubble has its upper right corner there,
    // so it hangs down and to the left.
    steps = {
        {Rect(W - 280, H - 165, 280, 165), "这里显示实时天气哦~", Vec2(W - 280, H - 165), 3},
        {Rect(W - 100, H * 0.521f - 55, 100, 110), "加好友，串门看看兰花成长喔~", Vec2(W - 100, H * 0.521f + 55), 4},
        {Rect(W * 0.5f - 55, H * 0.378f - 55, 110, 110), "点击收取流量币，有害虫时会降低收益哦~",
         Vec2(300, H * 0.42f + 55), 4},
        {Rect(W * 0.5f - 113, 0, 225, 375), "兰花会给隐藏任务哟，能获得流量币奖励呢！", Vec2(480, 375), 1},
        {Rect(490, 25, 95, 95), "瞧瞧商城，总会有你想要的~", Vec2(490, 120), 4},
    };
    showStep(steps[0]);
    // The index names the next step to show, not the one on screen; step 0 is already up.
    stepIndex = 1;
    return true;
}

bool NewbieGuide::initFriendGuide() {
    if (!Layer::init()) return false;
    setName("NewbieGuide");
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;
    dimWithHole();
    // The panel is taken as centred vertically. With a height of 800 on a 960 screen the row
    // starts at 548.8 + 80 = 628.8, and the bubble stands on the hole's top edge, 69.2 higher.
    const float y = panelHeight * 0.686f + (H - panelHeight) * 0.5f;
    placeBubble(4, "点击用户头像可以添加/删除好友哟~", Vec2(W * 0.486f, y + 69.2f));
    Rect rect(W * 0.476f, y, 80, 69.2f);
    hole->setTextureRect(rect);
    hole->setAnchorPoint(Vec2(0, 0));
    hole->setPosition(rect.origin);
    return true;
}

void NewbieGuide::placeBubble(int kind, const std::string& text, const Vec2& position) {
    // The old bubble takes its label along, so both pointers are cleared before the frame is
    // looked up. If the frame is missing they stay null, and textForTest answers with an empty
    // text.
    if (bubble) bubble->removeFromParent();
    bubble = nullptr;
    bubbleLabel = nullptr;
    const Kind& k = kindOf(kind);
    bubble = ui::Scale9Sprite::createWithSpriteFrameName(k.frame);
    if (!bubble) return;
    bubble->setAnchorPoint(k.anchor);
    addChild(bubble, 80);
    bubbleLabel = Label::createWithSystemFont("", "", fontSize);
    bubbleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    bubbleLabel->setTextColor(Color4B(0, 0, 0, 255));
    bubbleLabel->setMaxLineWidth(fontSize * 6);
    bubble->addChild(bubbleLabel, 100);
    bubble->setPosition(position);
    bubbleLabel->setString(text);
    Size label = bubbleLabel->getContentSize();
    // The bubble is sized from the wrapped text, so the string has to be set before this. A label
    // 160 by 120 gives a bubble 200 by 150.
    bubble->setContentSize(Size(1.25f * label.width, 1.25f * label.height));
    Size b = bubble->getContentSize();
    bubbleLabel->setPosition(Vec2(b.width / 2, b.height / 2) + k.labelOffset);
    // A place given for one screen's width can put a bubble past a narrower
    // visible area's edge (the engine cuts the design area to the screen's
    // aspect): it is moved back inside, so its words can be read.
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size seen = Director::getInstance()->getVisibleSize();
    Vec2 at = position;
    const float left = at.x - k.anchor.x * b.width, bottom = at.y - k.anchor.y * b.height;
    // If the bubble fits the visible area, at most one of the two terms is not zero. A 240 wide
    // bubble whose left edge is at 480 on a 640 wide screen ends at 720, so it moves 80 to the
    // left.
    at.x += std::max(0.0f, origin.x - left) - std::max(0.0f, left + b.width - (origin.x + seen.width));
    at.y += std::max(0.0f, origin.y - bottom) - std::max(0.0f, bottom + b.height - (origin.y + seen.height));
    bubble->setPosition(at);
}

void NewbieGuide::showStep(const GuideStep& step) {
    placeBubble(step.kind, step.text, step.bubblePosition);
    hole->setTextureRect(step.rect);
    hole->setAnchorPoint(Vec2(0, 0));
    hole->setPosition(step.rect.origin);
}

bool NewbieGuide::onTouchBegan(Touch*, Event*) { return true; }

void NewbieGuide::onTouchMoved(Touch*, Event*) {}

void NewbieGuide::onTouchEnded(Touch*, Event*) {
    // With five steps, taps one to four show steps 1 to 4 and leave the index at 5, so the fifth
    // tap removes the guide. Return at once after the removal, as it may have destroyed this
    // object.
    if (stepIndex == static_cast<int>(steps.size())) {
        removeFromParent();
        return;
    }
    showStep(steps[static_cast<std::size_t>(stepIndex)]);
    ++stepIndex;
}

Rect NewbieGuide::holeForTest() const {
    return hole ? Rect(hole->getPosition(), hole->getTextureRect().size) : Rect();
}

std::string NewbieGuide::textForTest() const { return bubbleLabel ? bubbleLabel->getString() : ""; }
