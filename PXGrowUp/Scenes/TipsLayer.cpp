/*
 * Shows the speech bubble: create closes the open one, stores its arguments in members and only
 * then calls init, which picks the frame, registers the touch listener, lays out the text and
 * starts the closing timer. The timer and the end of a touch both go through removeCurrent, and
 * currentTips is the state they share. The new bubble is autoreleased, so the caller has to add it
 * to a parent to keep it.
 */
#include "PXGrowUp/Scenes/TipsLayer.h"

#include "engine/2d/Label.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"

using namespace cocos2d;

TipsLayer* TipsLayer::currentTips = nullptr;

namespace {

struct Corner {
    const char* frame;
    Vec2 anchor;
    Vec2 textOffset;  // keeps the text away from the point
};

const Corner kCorners[4] = {
    {"jiugondi.png", Vec2(0, 0), Vec2(10, 8.65f)},
    {"jiugondi2.png", Vec2(0, 1), Vec2(10, -8.65f)},
    {"jiugondi3.png", Vec2(1, 1), Vec2(-10, -8.65f)},
    {"jiugondi4.png", Vec2(1, 0), Vec2(-10, 8.65f)},
};

// A corner outside 1 to 4, such as 0, gives null: init then sets neither frame nor anchor, and
// layoutText leaves the text centred.
const Corner* cornerOf(int corner) { return corner >= 1 && corner <= 4 ? &kCorners[corner - 1] : nullptr; }

}  // namespace

TipsLayer* TipsLayer::create(const std::vector<std::string>& texts, const Vec2& position, int arrowCorner,
                             int isLifted, int textWidth) {
    removeCurrent();
    auto* tips = new TipsLayer();
    currentTips = tips;
    tips->tipsTexts = texts;
    tips->tipsPosition = position;
    tips->arrowCorner = arrowCorner;
    tips->isLifted = isLifted;
    tips->textWidth = textWidth;
    tips->init();
    tips->autorelease();
    return tips;
}

bool TipsLayer::removeCurrent() {
    if (currentTips) {
        TipsLayer* tips = currentTips;
        // Cleared before the removal, because that may drop the last reference and run the
        // destructor.
        currentTips = nullptr;
        tips->removeFromParentAndCleanup(true);
    }
    return true;
}

TipsLayer::~TipsLayer() {
    // The comparison leaves the pointer alone when it already names a newer bubble.
    if (currentTips == this) currentTips = nullptr;
}

bool TipsLayer::init() {
    if (const Corner* corner = cornerOf(arrowCorner)) {
        initWithSpriteFrameName(corner->frame);
        setAnchorPoint(corner->anchor);
    }
    setPosition(tipsPosition);
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    layoutText();
    if (isLifted == 1) {
        // Has to follow layoutText, which sets the size from the text: a text 40 high gives a
        // bubble of 70, then 100 here.
        setContentSize(Size(getContentSize().width, getContentSize().height + 30));
        textLabel->setPositionY(textLabel->getPositionY() + 25.95f);
    }
    // The action belongs to this node and is stopped with it, so an old bubble's timer can't close
    // a newer one.
    runAction(Sequence::create(DelayTime::create(3), CallFunc::create([] { removeCurrent(); })));
    return true;
}

void TipsLayer::layoutText() {
    std::string text;
    for (std::size_t i = 0; i < tipsTexts.size(); ++i) text += (i ? "\n" : "") + tipsTexts[i];
    textLabel = Label::createWithSystemFont(text, "", fontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
    textLabel->setHorizontalAlignment(TextHAlignment::LEFT);
    textLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    textLabel->setMaxLineWidth(static_cast<float>(textWidth));
    textLabel->setTextColor(Color4B(0, 0, 0, 255));
    addChild(textLabel, 100);
    Size textSize = textLabel->getContentSize();
    tipsSize = Size(textSize.width + 30, textSize.height + 30);
    setContentSize(tipsSize);
    Vec2 offset = cornerOf(arrowCorner) ? cornerOf(arrowCorner)->textOffset : Vec2();
    textLabel->setPosition(Vec2(tipsSize.width / 2, tipsSize.height / 2) + offset);
}

// Only a claimed touch is reported to onTouchEnded.
bool TipsLayer::onTouchBegan(Touch*, Event*) { return true; }

void TipsLayer::onTouchMoved(Touch*, Event*) {}

void TipsLayer::onTouchEnded(Touch*, Event*) { removeCurrent(); }
