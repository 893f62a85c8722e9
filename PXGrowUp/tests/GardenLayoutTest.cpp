// The garden's screen: the bottom buttons by the server's flags, what a
// visited garden leaves out, the status bar's bars, the kill-pest button
// and the layers the garden opens and closes.
#include <algorithm>

#include "PXGrowUp/Scenes/PromptDialog.h"
#include "PXGrowUp/Scenes/ShopTableView.h"
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/Menu.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"

using cocos2d::Node;

namespace {

using GardenLayoutTest = gametest::GardenTest;

// Looks for the bar only among the scene's direct children, so the same picture deeper in the tree
// is not taken. The result is a percentage from 0 to 100. A missing bar or a missing "progress"
// child gives -1, so it cannot pass for an empty bar at 0.
float progressOf(Node* scene, const std::string& bar) {
    auto* node = cocos2d::NodeOutline::find(
        scene, [&](const Node& n) { return n.getParent() == scene && n.getOutlineText() == bar; });
    auto* progress = node ? dynamic_cast<cocos2d::ProgressTimer*>(node->getChildByName("progress")) : nullptr;
    return progress ? progress->getPercentage() : -1;
}

}  // namespace

TEST_F(GardenLayoutTest, TheBottomButtonsFollowTheShowFlags) {
    struct Case {
        std::array<bool, 4> flags;  // settings, wheel, shop, park
        std::array<float, 4> x;     // in widths; 0 = hidden
    };
    // The places depend on how many buttons show. Two stand at 0.21 and 0.79, while three or four
    // push the outer pair to 0.13 and 0.87. A lone button takes 0.21, whichever it is. On a view
    // 640 wide, 0.13 is x = 83.2.
    const Case cases[] = {
        {{true, false, false, true}, {0.21f, 0, 0, 0.79f}},
        {{true, false, true, true}, {0.13f, 0, 0.71f, 0.87f}},
        {{true, true, true, true}, {0.13f, 0.29f, 0.71f, 0.87f}},
        {{false, false, true, false}, {0, 0, 0.21f, 0}},
    };
    // Same order as flags and x: the index i ties the three arrays together.
    const char* frames[4] = {"sehzhi.png", "dazhuanpan.png", "shagnc.png", "yuleyuan.png"};
    for (const auto& c : cases) {
        // Set before garden(), because the menu is read from the scene as garden() hands it over,
        // with no refresh in between.
        data->btIsShow_vec = c.flags;
        auto* scene = garden();
        float W = director()->getVisibleSize().width;
        auto* menu = scene->getChildByTag(MainScene::kBottomMenuTag);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 4; ++i) {
            Node* button = nullptr;
            for (auto* item : menu->getChildren())
                if (pictureOf(item) == frames[i]) button = item;
            // A button whose flag is off must still be in the menu, only invisible, so it is
            // required before its visibility is checked.
            ASSERT_NE(button, nullptr) << frames[i];
            EXPECT_EQ(button->isVisible(), c.x[i] > 0) << frames[i];
            // The 0 of a hidden button is a mark and not a place, so its position is not compared.
            if (c.x[i] > 0) {
                EXPECT_NEAR(button->getPositionX(), c.x[i] * W, 0.5f) << frames[i];
            }
        }
        // The next case asks for a new garden, so scene, menu and buttons are looked up again in
        // each round and not kept across this call.
        restartEngine();
    }
}

// Each of the four round buttons shows what it opens, a picture and a word,
// not a plain ring (two colours on clear).
TEST_F(GardenLayoutTest, TheBottomButtonsShowWhatTheyOpen) {
    data->btIsShow_vec = {true, true, true, true};
    auto* menu = garden()->getChildByTag(MainScene::kBottomMenuTag);
    ASSERT_NE(menu, nullptr);
    // Counts the pictures checked; without it an empty menu would pass, as the loop would have
    // nothing to reject.
    int seen = 0;
    for (auto* child : menu->getChildren()) {
        auto* item = dynamic_cast<cocos2d::MenuItemSprite*>(child);
        auto* picture = item ? dynamic_cast<cocos2d::Sprite*>(item->getNormalImage()) : nullptr;
        ASSERT_TRUE(picture && picture->getTexture()) << pictureOf(child);
        // A sprite may show just a part of a larger texture. Counting within its own rectangle
        // keeps neighbouring pictures from adding colours to a plain ring.
        const cocos2d::Rect frame = picture->getTextureRect();
        const platform::Rect pixels{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
        // Five or more colours are required, which is more than a ring of two colours on clear can
        // give.
        EXPECT_GT(platform::LayoutCheck::flatColours(*picture->getTexture()->getImage(), 4, pixels), 4)
            << pictureOf(child) << " is a plain ring";
        ++seen;
    }
    EXPECT_EQ(seen, 4);
}

TEST_F(GardenLayoutTest, AVisitedGardenHasNoStatusBarFriendsEntryOrBottomButtons) {
    cocos2d::UserDefault::getInstance()->setStringForKey("showMessageButton", "yes");
    auto* scene = visit("13800003333", "小明");
    // The same lookup gives "500.00" in the player's own garden, so an empty text here means that
    // no balance is shown.
    EXPECT_EQ(gametest::statusText(scene, "coin.png"), "");
    EXPECT_EQ(scene->getChildByTag(MainScene::kFriendsImageTag), nullptr);
    EXPECT_EQ(scene->getChildByTag(MainScene::kBottomMenuTag), nullptr);
    auto* tipMenu = scene->getChildByTag(MainScene::kTipMenuTag);
    ASSERT_NE(tipMenu, nullptr);
    auto* pestButton = tipMenu->getChildByTag(MainScene::kPestButtonTag);
    ASSERT_NE(pestButton, nullptr);
    // Unlike the bottom menu, which is absent, the tip menu is built for a visit too and its pest
    // button merely starts hidden.
    EXPECT_FALSE(pestButton->isVisible());
    EXPECT_NE(scene->getChildByTag(MainScene::kChatTag), nullptr);
    auto* caption = dynamic_cast<cocos2d::Label*>(scene->getChildByTag(MainScene::kCaptionTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "小明的家园");
    // UserDefault is shared by the whole process, so the key is removed to keep it from reaching
    // later tests.
    cocos2d::UserDefault::getInstance()->deleteValueForKey("showMessageButton");
}

TEST_F(GardenLayoutTest, TheStatusBarShowsBalanceAndLevelProgress) {
    // A balance equal to its limit fills the coin bar: 500 of 500 is 100. Level progress runs from
    // levelPoint to nextLevelExp. With both at 30 the span is zero, and the bar must show 0
    // instead of the result of a division by zero.
    data->selfStatus.balance = 500;
    data->selfStatus.flowCoinLimit = 500;
    data->selfStatus.level = 7;
    data->selfStatus.experience = 30;
    data->selfStatus.levelPoint = 30;
    data->selfStatus.nextLevelExp = 30;
    auto* scene = garden();
    EXPECT_EQ(gametest::statusText(scene, "coin.png"), "500.00");
    EXPECT_EQ(gametest::statusText(scene, "level.png"), "Lv:7");
    EXPECT_FLOAT_EQ(progressOf(scene, "coin.png"), 100);
    EXPECT_FLOAT_EQ(progressOf(scene, "level.png"), 0);

    data->selfStatus.experience = 45;
    data->selfStatus.nextLevelExp = 90;
    data->selfStatus.flowCoinLimit = 0;  // no status yet
    // Now the level bar has 45 - 30 = 15 of 90 - 30 = 60, which is 25. The coin limit of 0 must
    // give an empty bar although the balance is still 500. The bars are rebuilt on the same scene,
    // and an old one left behind could be found in place of the new one.
    scene->createStatusBar();
    EXPECT_FLOAT_EQ(progressOf(scene, "level.png"), 25);
    EXPECT_FLOAT_EQ(progressOf(scene, "coin.png"), 0);
}

TEST_F(GardenLayoutTest, ThePestBadgeTogglesTheKillButtonAndATapElsewhereHidesIt) {
    data->selfStatus.insectNum = 1;
    auto* scene = garden();
    auto* button = scene->getChildByTag(MainScene::kTipMenuTag)->getChildByTag(MainScene::kPestButtonTag);
    // The badge hangs under the first pest and not in the tip menu, so at least one pest must be
    // set before the garden is made.
    auto* badgeItem = cocos2d::NodeOutline::find(scene->getChildByTag(MainScene::kFirstPestTag), [](const Node& n) {
        return n.getTag() == MainScene::kPestBadgeTag;
    });
    ASSERT_NE(badgeItem, nullptr);
    scene->menuCallBack(badgeItem);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(scene->pestButtonShownForTest());
    ASSERT_TRUE(tapAt(cocos2d::Vec2(100, 600)));
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(scene->pestButtonShownForTest());  // the flag keeps its value
    // Visibility and flag are separate. The tap hid the button but left the flag true, so this
    // click turns the flag off and the button stays hidden instead of coming back.
    scene->menuCallBack(badgeItem);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(GardenLayoutTest, TheShopOpensInItsMaskAndClosesBackToTheGarden) {
    auto* scene = garden();
    scene->createShop();
    auto* mask = scene->getChildByTag(206);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 666);
    EXPECT_EQ(data->m_MsgType, 206);
    // The cast is unchecked and relies on the shop being the mask's first child.
    auto* layer = static_cast<ShopTableView*>(mask->getChildren().front());
    // The layer starts at a hundredth of its size and grows to full size within the 0.4 seconds
    // stepped below.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.01f);
    steps(0.4);
    EXPECT_NEAR(layer->getScale(), 1, 0.01);
    EXPECT_NEAR(layer->getPositionX(), 0, 0.5);
    // Taps on the garden do nothing while a layer waits.
    auto* settings = cocos2d::NodeOutline::findByTag(scene->getChildByTag(MainScene::kBottomMenuTag),
                                                     MainScene::kSettingsTag);
    scene->menuCallBack(settings);
    EXPECT_EQ(scene->getChildByTag(205), nullptr);
    // Changed while the shop is open, so the "Lv:33" found at the end can only come from a refresh
    // made on closing.
    data->selfStatus.level = 33;
    layer->clickClose(nullptr);
    steps(0.2);
    EXPECT_EQ(scene->getChildByTag(206), nullptr);
    EXPECT_EQ(data->m_MsgType, 201);
    EXPECT_EQ(gametest::statusText(scene, "level.png"), "Lv:33");  // the garden shows what is in use now
}

TEST_F(GardenLayoutTest, TheFriendsPanelSlidesInAfterTheReplyAndOutAtATapBesideIt) {
    data->hasNewNotice = true;
    auto* scene = garden();
    auto* image = scene->getChildByTag(MainScene::kFriendsImageTag);
    ASSERT_NE(image, nullptr);
    // The resting place, kept to measure both the slide in and the way back.
    float x = image->getPositionX();
    auto* item = cocos2d::NodeOutline::findByTag(scene, MainScene::kFriendsItemTag);
    ASSERT_TRUE(item->getChildren().front()->isVisible());  // the notice dot
    // Clears the record of played effects, so the two counted below come from this one callback
    // and not from building the garden.
    cocos2d::SimpleAudioEngine::getInstance()->reset();
    scene->menuCallBack(item);  // a tap would turn the loop, which could answer the request at once
    ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
    // The click sounds twice: once for the tap, once before the request.
    EXPECT_EQ(cocos2d::SimpleAudioEngine::getInstance()->playedEffects().size(), 2u);
    reply(R"({"msgType":"getMyFriendsRsp","content":{"resultCode":"0"}})");
    steps(1.2);
    ASSERT_NE(scene->getChildByTag(204), nullptr);
    EXPECT_EQ(data->m_MsgType, 204);
    // The panel moves left by its width less 65. With a width of 565, for example, it would end
    // 500 to the left of its resting place.
    EXPECT_NEAR(image->getPositionX(), x + 65 - image->getContentSize().width, 0.5);
    EXPECT_FALSE(item->getChildren().front()->isVisible());
    ASSERT_TRUE(tapAt(cocos2d::Vec2(50, 300)));
    // The layer and the message code change with the tap itself, before any step; just the picture
    // needs time to slide back.
    EXPECT_EQ(scene->getChildByTag(204), nullptr);
    EXPECT_EQ(data->m_MsgType, 201);
    steps(0.4);
    EXPECT_NEAR(image->getPositionX(), x, 0.5);
    EXPECT_TRUE(image->getChildren().empty());
}

// A prompt's words stand inside its board, between its title and its
// buttons, however many lines they take: the longest the game says wraps to
// three lines at the board's width.
TEST_F(GardenLayoutTest, APromptsWordsFitItsBoardBetweenTitleAndButtons) {
    struct Case {
        const char* text;
        std::vector<PromptDialog::ButtonSpec> buttons;
    } cases[] = {
        {"请允许Pelix访问手机通讯录，并确认通讯录中有Kestal手机号码", {{"ensure.png", 1}}},
        {"已拥有此商品，请到仓库中使用", {{"ensure.png", 1}}},
        {"确定要删除该好友吗？", {{"ensure.png", 1}, {"cancel.png", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The panel is laid out without a scene, and the callback can be empty because no button
        // is pressed.
        auto* panel = PromptDialog::createPanel(c.text, c.buttons, [](cocos2d::Ref*) {});
        ASSERT_TRUE(panel);
        auto* label = panel->getChildByTag(PromptDialog::kTextTag);
        auto* title = panel->getChildByTag(PromptDialog::kTitleTag);
        ASSERT_TRUE(label && title);
        // Both boxes are in the panel's coordinates with y growing upward, so words below the
        // title have their top at or under the title's bottom edge.
        const cocos2d::Rect words = label->getBoundingBox(), heading = title->getBoundingBox();
        const cocos2d::Size board = panel->getContentSize();
        EXPECT_GE(words.getMinX(), 0);
        EXPECT_LE(words.getMaxX(), board.width);
        EXPECT_LE(words.getMaxY(), heading.getMinY()) << "the words run into the title";
        // Ends as the highest top edge among the buttons. Their boxes are in the menu's
        // coordinates, so comparing them with the words needs the menu to stand at the panel's
        // origin.
        float buttonsTop = 0;
        for (auto* child : panel->getChildren())
            if (auto* menu = dynamic_cast<cocos2d::Menu*>(child))
                for (auto* item : menu->getChildren()) buttonsTop = std::max(buttonsTop, item->getBoundingBox().getMaxY());
        // If no button were found the value would stay 0, and the next check would say nothing
        // about buttons.
        EXPECT_GT(buttonsTop, 0);
        EXPECT_GE(words.getMinY(), buttonsTop) << "the words lie under the buttons";
    }
}
