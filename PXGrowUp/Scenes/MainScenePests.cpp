// Pests on the orchid: their animations and badge, the kill-pest button's
// spray, the kill request and its effects, and the way to the shop when the
// insecticide is gone.
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/ParticleBatchNode.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/spine/SkeletonAnimation.h"

using namespace cocos2d;

namespace {

// This one id is used for the stock check, the kill request and the local deduction; the three
// have to agree.
const char* const kInsecticide = "p_i_160111";

// isOther is text, and a value different from "0" means a friend's garden. The count then comes
// from that friend's status instead of the player's.
int shownInsects() {
    auto data = GameData::getInstance();
    return data->isOther != "0" ? data->otherStatus.insectNum : data->selfStatus.insectNum;
}

}  // namespace

// Brings the pest nodes in line with the insect count. If as many are present as wanted it leaves
// them alone, so running animations do not jump; otherwise it removes them and builds the set
// again. With a count of zero it merely clears.
void MainScene::createPests() {
    const float W = visibleSize.width, H = visibleSize.height;
    int present = 0;
    for (int tag = kFirstPestTag; tag < kFirstPestTag + 3; ++tag) present += getChildByTag(tag) ? 1 : 0;
    int wanted = shownInsects();
    if (present == wanted) return;
    for (int tag = kFirstPestTag; tag < kFirstPestTag + 3; ++tag) removeChildByTag(tag);
    // The badge is a child of the first pest and has just gone with it, so the pointer must not be
    // kept.
    pestBadge = nullptr;
    for (int i = 0; i < wanted; ++i) {
        auto* pest = spine::SkeletonAnimation::createWithJsonFile("insectVFX/czf.json", "insectVFX/czf.atlas");
        if (!pest) break;
        pest->setAnimation(0, "animation", true);
        pest->setTimeScale(0.7f);
        pest->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (i == 1) {
            pest->setPosition(Vec2(0.42f * W, 0.2f * H));
            pest->setRotation(45);
        } else if (i == 2) {
            pest->setPosition(Vec2(0.5f * W, 0.24f * H));
            pest->setRotation(-70);
        } else {
            pest->setPosition(Vec2(0.52f * W, 0.23f * H));
        }
        // Tags 6, 7, 8; any further pest shares the last.
        addChild(pest, 102, kFirstPestTag + std::min(i, 2));
        // Only the first pest carries the badge, so one tap target stands for the whole group.
        // removePest takes this pest last for the same reason.
        if (i != 0) continue;
        auto* badge = Sprite::createWithSpriteFrameName("di.png");
        if (!badge) continue;
        badge->setScale(0.5f);
        Size size = badge->getContentSize();
        Vec2 centre(size.width / 2, size.height / 2);
        if (auto* knot = Sprite::createWithSpriteFrameName("ding.png")) {
            knot->setPosition(centre);
            badge->addChild(knot, 2);
        }
        auto tap = [this](Ref* sender) { menuCallBack(sender); };
        // Two items with the same tag and place: the bug picture and an invisible 120 by 120 area
        // that makes the small badge easier to hit. If the picture is missing, the area alone
        // still works.
        MenuItem* items[2] = {};
        if (auto* bug = Sprite::createWithSpriteFrameName("chognzi.png")) {
            auto* item = MenuItemSprite::create(bug, nullptr, tap);
            item->setScale(1.25f);
            items[0] = item;
        }
        auto* area = MenuItemImage::create();
        area->setContentSize(Size(120, 120));
        area->setCallback(tap);
        items[1] = area;
        auto* menu = Menu::create();
        for (MenuItem* item : items) {
            if (!item) continue;
            item->setTag(kPestBadgeTag);
            item->setPosition(centre);
            menu->addChild(item);
        }
        menu->setPosition(Vec2(0, 0));
        badge->addChild(menu, 1);
        pest->addChild(badge);
        pestBadge = badge;
    }
}

// The stock decides: 0 offers the way to the shop, a negative count is only logged, and a positive
// one starts the spray and sends the request. Nothing is deducted here; that happens in
// createPest.
void MainScene::clickPest() {
    int n = GameData::getInstance()->getGoodsCount(kInsecticide);
    if (n == 0) {
        createGoShop();
    } else if (n < 0) {
        log("pestWait failed");
    } else {
        pestWait();
        CallToJava::onWorker(&MainScene::requestKillInsect);
    }
}

// Shows the spray on top of a wait layer while the kill request is under way. The particles are
// children of that layer, so they disappear with it and need no clean-up of their own.
void MainScene::pestWait() {
    const float W = visibleSize.width, H = visibleSize.height;
    auto* wait = openWaitLayer(60, 3);
    GameSound::getInstance()->playPest();
    wait->setPosition(Vec2(0, 0));
    // A batch node draws its systems with a single texture, so the plist must use this same
    // picture. 500 is the starting room for particles.
    if (auto* batch = ParticleBatchNode::create("pestVFX/particle_texture1.png", 500)) {
        if (auto* spray = ParticleSystemQuad::create("pestVFX/particle_texture1.plist")) {
            // Overrides the duration in the plist, so the spray cannot run dry before the reply
            // does away with the layer.
            spray->setDuration(ParticleSystem::DURATION_INFINITY);
            batch->addChild(spray);
        }
        batch->setScale(0.6f);
        batch->setAnchorPoint(Vec2(1, 1));
        batch->setPosition(Vec2(0.66f * W, 0.275f * H));
        wait->addChild(batch, 100);
    }
}

// Runs on a worker. The counter is raised before the call so that the reply finds itself counted.
// A visit sends "1" with the friend's number, the own garden "0" with the player's; flag and
// number must change together.
void MainScene::requestKillInsect() {
    auto data = GameData::getInstance();
    data->addCallToJavaNum(1);
    bool visit = data->isOther != "0";
    CallToJava::getInstance()->killInsect(data->telephone, data->token, visit ? "1" : "0", kInsecticide,
                                          visit ? data->otherCellphone : data->telephone);
}

// Deducts one insecticide from the local lists and then plays out the result. Without stock it
// stops before either step, which is what keeps useInsecticide from being reached with nothing to
// take.
void MainScene::createPest() {
    if (GameData::getInstance()->getGoodsCount(kInsecticide) <= 0) return;
    log("play sound");
    useInsecticide(kInsecticide);
    afterPest();
}

// Lowers one row and stops, so a use is not counted twice. A matching row in the shop list wins
// whatever its count, so the stock has to be checked beforehand; the player's own list is tried
// only when the shop list has no such row.
void MainScene::useInsecticide(const std::string& code) {
    auto data = GameData::getInstance();
    for (auto& goods : data->shopGoodsList)
        if (goods.id == code) {
            --goods.count;
            return;
        }
    for (auto& goods : data->myGoodsList)
        if (goods.id == code && goods.count > 0) {
            --goods.count;
            return;
        }
}

void MainScene::resetGoodsCount(const std::string& code) {
    for (auto& goods : GameData::getInstance()->shopGoodsList)
        if (goods.id == code) {
            goods.count = 0;
            return;
        }
}

// Lets the pest disappear two seconds later through removePest. If no insects remain, it also
// clears the friend's bug mark, so the friend list is right without being loaded again, and
// createPests drops the leftover nodes at once.
void MainScene::afterPest() {
    log("action over");
    runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { removePest(); })));
    if (shownInsects() != 0) return;
    auto data = GameData::getInstance();
    if (visiting())
        for (auto& row : data->friendList)
            if (row.cellphone == data->otherCellphone) row.haveBug = 0;
    createPests();
}

// Relies on the insect count being up to date. While insects remain, one node goes per call,
// highest tag first: with three pests tag 8 is removed, then 7. The badge on tag 6 thus stays as
// long as possible.
void MainScene::removePest() {
    if (shownInsects() > 0) {
        for (int tag = kFirstPestTag + 2; tag >= kFirstPestTag; --tag)
            if (getChildByTag(tag)) {
                if (tag == kFirstPestTag) pestBadge = nullptr;
                removeChildByTag(tag);
                return;
            }
        return;
    }
    // No insects are left. The inner loop is needed because pests beyond the third share tag 8,
    // and removeChildByTag takes one node at a time.
    for (int tag = kFirstPestTag; tag < kFirstPestTag + 3; ++tag)
        while (getChildByTag(tag)) removeChildByTag(tag);
    hidePestButton();
    pestBadge = nullptr;
}

// The flag is reset in either case, so the next badge tap shows the button again. While a wait
// layer is up the button itself is left as it is.
void MainScene::hidePestButton() {
    pestButtonShown = false;
    if (getChildByTag(kWaitTag)) return;
    if (auto* menu = getChildByTag(kTipMenuTag))
        if (auto* button = menu->getChildByTag(kPestButtonTag)) button->setVisible(false);
}

void MainScene::createGoShop() {
    // A touch that ends outside the panel closes the dialog.
    auto outside = [this](const Vec2& where) {
        // Looks the dialog up by tag at each touch instead of capturing it, so a dialog that has
        // already been removed is simply not found.
        auto* dim = getChildByTag(kGoShopTag);
        auto* panel = dim ? dim->getChildByTag(3) : nullptr;
        if (panel && !panel->getBoundingBox().containsPoint(where)) dim->removeFromParentAndCleanup(true);
    };
    auto* dim = PromptDialog::show(
        this, 999, kGoShopTag, "没有杀虫剂了，是否前往商城购买？", {{"dianjijin.png", 0}},
        [this](Ref*) {
            // The dialog goes first, then the same steps follow as for the shop button: wait
            // layer, sound, request on a worker.
            removeChildByTag(kGoShopTag);
            showWait();
            GameSound::getInstance()->playButton();
            CallToJava::onWorker(&MainScene::requestShop);
        },
        outside);
    if (!dim) return;
    auto* panel = dim->getChildByTag(PromptDialog::kPanelTag);
    // The outside handler above searches for tag 3, so the panel has to be renamed from the tag
    // PromptDialog gave it. Without this the handler finds no panel and a touch outside has no
    // effect.
    panel->setTag(3);
    Size size = panel->getContentSize();
    // Just a picture with no handler. It reaches beyond the panel's top right corner, and a touch
    // on that part counts as outside and closes the dialog.
    if (auto* close = Sprite::createWithSpriteFrameName("close.png")) {
        close->setAnchorPoint(Vec2(0, 0));
        close->setPosition(Vec2(size.width - 20, size.height - 17.3f));
        panel->addChild(close);
    }
}
