// Visits to friends' gardens (caption, home button, swipes to the next or
// previous person) and the garden's smaller ways out: the friends panel's
// close, chat, the lucky wheel and the park.
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/ParkView.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Transition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Touch.h"

using namespace cocos2d;

// Adds what a visit needs on top of the garden: a home button whose tap runs goHome, and a caption
// with the visited person's name. The button needs both clk2.png sprites; if either one fails to
// load, it is left out and the caption is still made.
void MainScene::createFriendTitle() {
    const float H = visibleSize.height;
    auto* normal = Sprite::createWithSpriteFrameName("clk2.png");
    auto* pressed = Sprite::createWithSpriteFrameName("clk2.png");
    if (normal && pressed) {
        pressed->setScale(1.1f);
        auto* home = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { goHome(sender); });
        home->setAnchorPoint(Vec2(0, 0));
        home->setPosition(Vec2(-10, 129.75f));
        home->setTag(kHomeTag);
        if (auto* mark = Sprite::createWithSpriteFrameName("hjaj.png")) {
            Size size = home->getContentSize();
            mark->setPosition(Vec2(size.width / 2, size.height / 2 - 2));
            home->addChild(mark);
        }
        auto* menu = Menu::create(home, nullptr);
        // A cocos2d menu starts at the middle of the screen; at (0, 0) the item's own position
        // counts from the lower left corner.
        menu->setPosition(Vec2(0, 0));
        addChild(menu, 105);
    }
    auto* caption = Label::createWithSystemFont(GameData::getInstance()->otherName + "的家园", "", 27);
    caption->setScale(1.6f);
    caption->setAnchorPoint(Vec2(0, 0.5f));
    caption->setPosition(Vec2(50, H - 43.25f));
    addChild(caption, 0, kCaptionTag);
}

// GameData is switched back to the own garden before the pop, so the scene that resumes already
// finds isOther "0" and self 1. visitNextFriend replaces the top scene instead of pushing one, so
// swiping adds nothing to the stack that this single pop would have to undo.
void MainScene::goHome(Ref*) {
    GameSound::getInstance()->playButton();
    auto data = GameData::getInstance();
    data->isOther = "0";
    data->setIsSelf(1);
    Director::getInstance()->popScene();
}

bool MainScene::onSwipeBegan(Touch* touch) {
    swipeStartX = touch->getLocation().x;
    swipeTracking = true;
    return true;
}

// Decides during the drag, without waiting for the finger to lift. A drag from x = 100 gives
// direction 1 on reaching 300; one from 400 gives direction 2 on reaching 200. Clearing
// swipeTracking first means one drag starts at most one visit, however far it goes on.
void MainScene::onSwipeMoved(Touch* touch) {
    if (!swipeTracking) return;
    swipeEndX = touch->getLocation().x;
    int direction = 0;
    if (swipeEndX - swipeStartX >= 200) direction = 1;
    else if (swipeStartX - swipeEndX >= 200) direction = 2;
    if (!direction) return;
    swipeTracking = false;
    visitNextFriend(direction);
}

// Treats the friend list as a ring. Going back is a step of n - 1 rather than -1, which keeps the
// remainder from turning negative: with 5 rows and current 0, direction 1 tries 4, 3, 2, 1, 0 and
// direction 2 tries 1, 2, 3, 4, 0. An unknown otherCellphone counts as row 0.
void MainScene::visitNextFriend(int direction) {
    auto data = GameData::getInstance();
    const auto& rows = data->friendInfoList;
    if (rows.empty()) return;
    const int n = static_cast<int>(rows.size());
    int current = 0;
    for (int i = 0; i < n; ++i)
        if (rows[i].cellphone == data->otherCellphone) {
            current = i;
            break;
        }
    // Each row is looked at once; the scan ends on the starting row when no other row can be visited.
    const int step = direction == 1 ? n - 1 : 1;
    int found = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (current + step * k) % n;
        if (rows[i].canVisit) {
            found = i;
            break;
        }
    }
    if (found < 0) return;
    // GameData names the new friend before the loading scene is created, so code that runs during
    // that creation already sees the right person.
    data->isOther = "1";
    data->otherCellphone = rows[found].cellphone;
    data->otherName = rows[found].name;
    data->setIsSelf(0);
    Scene* next = LoadingScene::createScene();
    Director::getInstance()->replaceScene(direction == 1 ? static_cast<Scene*>(TransitionSlideInL::create(0.5f, next))
                                                         : TransitionSlideInR::create(0.5f, next));
}

// The panel moves right by its width less 65, so a 500 wide image travels 435. Its children are
// removed only after the slide, which keeps the contents on screen while it moves.
void MainScene::removeFriend() {
    GameData::getInstance()->m_MsgType = 201;
    removeChildByTag(204);
    if (auto* image = getChildByTag(kFriendsImageTag))
        slideFriendsImage(image, image->getContentSize().width - 65, [image] { image->removeAllChildren(); });
}

// Moves the image by dx, relative to where it stands, and runs the optional then at the end. Until
// that moment the cover's listener takes and swallows the touches that reach it, so nothing below
// reacts to a half-moved panel.
void MainScene::slideFriendsImage(Node* image, float dx, std::function<void()> then) {
    removeChildByTag(kFriendsSlideCoverTag);
    // A clear dim: whoever reads the screen sees the panel covered until it stands.
    auto* cover = LayerColor::create(Color4B(0, 0, 0, 0), visibleSize.width, visibleSize.height);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cover);
    addChild(cover, image->getLocalZOrder() + 1, kFriendsSlideCoverTag);
    // A slide begun over another one ends with its own cover, not the other's.
    image->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(dx, 0)), CallFunc::create([this, cover, then] {
                                          if (getChildByTag(kFriendsSlideCoverTag) == cover) removeChild(cover);
                                          if (then) then();
                                      })));
}

void MainScene::clickMessageButton(Ref* sender, int eventType) {
    if (eventType != 2 || !sender || static_cast<Node*>(sender)->getTag() != kChatTag) return;
    auto data = GameData::getInstance();
    // Only a visited friend's number is handed over; the own garden has no one to chat with.
    CallToJava::getInstance()->openIMActivity(data->isOther != "0" ? data->otherCellphone : "");
}

void MainScene::clickBigWheel(Ref*) { CallToJava::getInstance()->openBigWheel(); }

void MainScene::clickPark(Ref*) { openPopup(ParkView::create(), 207); }

// The tag goes on the mask, not on the view, so removing the child with that tag takes both away.
// With a null view the mask is still added.
void MainScene::openPopup(Node* view, int tag) {
    auto* mask = LayerColor::create(Color4B(0, 0, 0, 60), visibleSize.width, visibleSize.height);
    mask->setPosition(Vec2(0, 0));
    addChild(mask, 666, tag);
    if (!view) return;
    view->setScale(0.01f);
    view->setPosition(Vec2(visibleSize.width, 0));
    mask->addChild(view, 999);
    popIn(view);
}

// Relies on the 0.01 scale set by openPopup: growing by 100 ends at exactly 1. The bounce goes 60
// to the left and its reverse brings the view back to (0, 0), 0.3 seconds after the start
// including the delay.
void MainScene::popIn(Node* view) {
    auto* grow = Spawn::create(MoveTo::create(0.15f, Vec2(0, 0)), ScaleBy::create(0.15f, 100));
    auto* bounce = Spawn::create(MoveBy::create(0.025f, Vec2(-60, 0)), ScaleBy::create(0.025f, 1));
    view->runAction(Sequence::create(DelayTime::create(0.1f), grow, bounce, bounce->reverse()));
}

void MainScene::refreshAfterPark() {
    updateStatusData();
    createStatusBar();
}
