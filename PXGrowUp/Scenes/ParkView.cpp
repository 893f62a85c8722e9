/*
 * Shows the park dialog with one game entry, and mirrors that game's download state on the entry's
 * button and progress bar. A "GameDownLoad" notification reaches AllMsgCallBack, which schedules
 * showDownloadState; that reads the status and progress from GameData and redraws. The shared
 * `m_MsgType` acts as the gate: it is 207 while the park listens and goes back to 201 on closing.
 * Closing runs a short shrinking action, asks the garden to refresh, and then removes the layer
 * with its mask.
 */
#include "PXGrowUp/Scenes/ParkView.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "PXGrowUp/Scenes/SceneCommon.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"

using namespace cocos2d;

namespace {

using growup::kBlue;

// The enter button's picture in each download state; null: none.
const char* stateImage(int state) {
    static const char* const kImages[6] = {"yly_xz.png", "yly_xzz.png", "yly_az.png",
                                           "yly_dk.png", "yly_gx.png",  "yly_gxz.png"};
    return state >= 0 && state < 6 ? kImages[state] : nullptr;
}

}  // namespace

ParkView::ParkView() {
    // AllMsgCallBack acts on a notification only while this value is 207.
    GameData::getInstance()->m_MsgType = 207;
    NotificationCenter::getInstance()->addObserver(this, &ParkView::AllMsgCallBack, "GameDownLoad");
}

ParkView::~ParkView() {
    // The notification center keeps a plain pointer to its observer, so it must be dropped before
    // the object is gone.
    NotificationCenter::getInstance()->removeObserver(this, "GameDownLoad");
    // Set here as well as in clickClose, so the value is also put back when the layer is removed
    // without its close button.
    GameData::getInstance()->m_MsgType = 201;
}

void ParkView::onEnter() { Layer::onEnter(); }

bool ParkView::init() {
    if (!Layer::init()) return false;
    setName("ParkView");
    visibleSize = Director::getInstance()->getVisibleSize();
    touchListener = ModalFrame::swallowAll(this);
    log("Background");
    // A lift of 1 puts the title's centre one title height under the panel's top edge.
    ModalFrame parts = ModalFrame::build(this, "yly_bt.png", 1, [this](Ref* sender) { clickClose(sender); }, 0.3f);
    frame = parts.frame;
    panel = parts.panel;
    frameSize = parts.frameSize;
    panelSize = parts.panelSize;
    if (frame) setContentSize(frameSize);
    log("Background 2");
    // Without the panel there is no strip, and without the strip no button or bar. Those members
    // then stay null, which is why showDownloadState tests them.
    auto* strip = panel ? Sprite::createWithSpriteFrameName("baitiao.png") : nullptr;
    if (strip) {
        strip->setPosition(Vec2(panelSize.width / 2, 0.83f * panelSize.height));
        panel->addChild(strip);
        Size s = strip->getContentSize();
        if (auto* icon = Sprite::createWithSpriteFrameName("yly_icon.png")) {
            icon->setPosition(Vec2(0.1f * s.width, s.height / 2));
            strip->addChild(icon);
        }
        auto* name = Label::createWithSystemFont("Mervik", "", 28);
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(Vec2(0.22f * s.width, s.height / 2 + 19.895f));
        name->setTextColor(kBlue);
        strip->addChild(name);
        auto* line = Label::createWithSystemFont("点击屏幕，让鸟儿飞的更远，赢取流量奖励！", "", 18);
        line->setMaxLineWidth(250);
        line->setHorizontalAlignment(TextHAlignment::LEFT);
        line->setAnchorPoint(Vec2(0, 0.5f));
        line->setPosition(Vec2(0.22f * s.width, s.height / 2 - 15.57f));
        line->setTextColor(kBlue);
        strip->addChild(line);
        auto* normal = Sprite::createWithSpriteFrameName("yly_jr.png");
        if (normal) {
            enterButton = MenuItemSprite::create(normal, Sprite::createWithSpriteFrameName("yly_jr.png"),
                                                 Sprite::createWithSpriteFrameName("yly_jr.png"),
                                                 [this](Ref* sender) { clickEnter(sender); });
            enterButton->setPosition(Vec2(0.85f * s.width, s.height / 2));
            auto* menu = Menu::create(enterButton, nullptr);
            menu->setPosition(Vec2(0, 0));
            strip->addChild(menu);
            barBackground = Sprite::createWithSpriteFrameName("yly_jindutiao2.png");
            if (barBackground) {
                // Anchored at its top centre and placed just below y 0 of the button, the bar
                // hangs under the button and moves with it.
                barBackground->setAnchorPoint(Vec2(0.5f, 1));
                barBackground->setPosition(Vec2(enterButton->getContentSize().width / 2, -4.325f));
                barBackground->setVisible(false);
                enterButton->addChild(barBackground);
                bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("yly_jindutiao1.png"));
                if (bar) {
                    Size b = barBackground->getContentSize();
                    bar->setPosition(Vec2(b.width / 2, b.height / 2));
                    bar->setPercentage(0);
                    bar->setType(ProgressTimer::Type::BAR);
                    // The midpoint at the left edge together with a change rate in x only makes
                    // the bar grow from left to right: 40 percent fills its left 40 percent.
                    bar->setMidpoint(Vec2(0, 0.5f));
                    bar->setBarChangeRate(Vec2(1, 0));
                    barBackground->addChild(bar);
                }
            }
        }
    }
    log("Background end");
    auto data = GameData::getInstance();
    // The status is only stored here. The button keeps its first picture until showDownloadState
    // runs.
    data->parkGameStatus = CallToJava::getInstance()->isGameInstalled();
    log("status = %d", data->parkGameStatus);
    return true;
}

void ParkView::update(float) {
    GameData::getInstance()->parkGameStatus = CallToJava::getInstance()->isGameInstalled();
    CallToJava::getInstance()->updateDownloadState();
}

void ParkView::clickEnter(Ref*) { CallToJava::getInstance()->openGameApp(); }

void ParkView::AllMsgCallBack(Ref*) {
    log("ParkView::AllMsgCallBack()");
    // The drawing waits 0.1 seconds and reads GameData when it fires, so it shows the status of
    // that moment and not the one at the notification.
    if (GameData::getInstance()->m_MsgType == 207) scheduleOnce(&ParkView::showDownloadState, 0.1f);
    else log("return");
}

void ParkView::showDownloadState(float) {
    auto data = GameData::getInstance();
    const int state = data->parkGameStatus;
    if (enterButton) {
        const char* image = stateImage(state);
        // Makes a new sprite at each call, because a node can have only one parent and the button
        // holds three pictures.
        auto picture = [image]() -> Node* { return image ? Sprite::createWithSpriteFrameName(image) : nullptr; };
        enterButton->setNormalImage(picture());
        enterButton->setSelectedImage(picture());
        enterButton->setDisabledImage(picture());
    }
    if (!bar || !barBackground) return;
    // States 1 and 5 are the two that show the bar. In the others it is hidden and keeps its last
    // percentage.
    const bool downloading = state == 1 || state == 5;
    barBackground->setVisible(downloading);
    if (downloading) bar->setPercentage(static_cast<float>(data->parkGameProgress));
}

void ParkView::clickClose(Ref*) {
    // Closes the gate first, so a notification that arrives during the closing action no longer
    // schedules a redraw.
    GameData::getInstance()->m_MsgType = 201;
    GameSound::getInstance()->playClose();
    closeAction();
    // The garden under the mask redraws its figures.
    if (Node* mask = getParent())
        if (auto* garden = dynamic_cast<MainScene*>(mask->getParent()))
            garden->runAction(CallFunc::create([garden] { garden->refreshAfterPark(); }));
    // The wait is as long as the 0.15 second action in closeAction, so the layer goes just when it
    // has shrunk. A change to one time needs the same change to the other.
    runAction(Sequence::create(DelayTime::create(0.15f), CallFunc::create([this] { removeSelf(); })));
}

void ParkView::closeAction() {
    // ScaleBy multiplies the present scale, so the layer shrinks to a thousandth of it while it
    // moves to the right edge at height 270.
    runAction(Spawn::create(ScaleBy::create(0.15f, 0.001f), MoveTo::create(0.15f, Vec2(visibleSize.width, 270))));
}

void ParkView::removeSelf() { ModalFrame::removeWithMask(this, touchListener); }
