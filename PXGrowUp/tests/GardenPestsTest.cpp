// Pests: the pests follow the shown garden's count, a kill removes them
// under the spray, and without insecticide the garden offers the shop.
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/2d/Menu.h"
#include "engine/spine/SkeletonAnimation.h"

using cocos2d::Node;

namespace {

class GardenPestsTest : public gametest::GardenTest {
protected:
    // Pests are direct children of the scene with the tags 6, 7 and 8, so the count is at most
    // three.
    static int pests(MainScene* scene) {
        int n = 0;
        for (auto* child : scene->getChildren()) n += child->getTag() >= 6 && child->getTag() <= 8 ? 1 : 0;
        return n;
    }
    // Needs a scene that has its tip menu, as own and visited gardens both do; the lookup is not
    // checked for null.
    static Node* killButton(MainScene* scene) {
        return scene->getChildByTag(MainScene::kTipMenuTag)->getChildByTag(MainScene::kPestButtonTag);
    }
    // Only the first pest is searched. With no pests the answer is false.
    static bool hasBadge(MainScene* scene) {
        auto* first = scene->getChildByTag(MainScene::kFirstPestTag);
        return first && cocos2d::NodeOutline::findByTag(first, MainScene::kPestBadgeTag);
    }
    // Takes content as raw JSON for the reply. The player must own insecticide, or clickPest()
    // offers the shop and sends nothing. On return the reply has been given but its effects are
    // still to come, so callers step the clock afterwards. The ASSERT inside leaves just this
    // method, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void kill(MainScene* scene, const std::string& content) {
        scene->clickPest();
        EXPECT_EQ(scene->waitKindForTest(), 3);
        ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
        reply(R"({"msgType":"killInsectRsp","content":)" + content + "}");
    }
};

}  // namespace

TEST_F(GardenPestsTest, PestsAreRemadeOnlyWhenTheirCountChanges) {
    data->selfStatus.insectNum = 2;
    auto* scene = garden();
    ASSERT_EQ(pests(scene), 2);
    EXPECT_TRUE(hasBadge(scene));
    Node* second = scene->getChildByTag(7);
    EXPECT_FLOAT_EQ(second->getRotation(), 45);
    scene->createPests();
    // The same pointer shows that the pest was kept: with an unchanged count, a repeated call must
    // not restart its animation by building it anew.
    EXPECT_EQ(scene->getChildByTag(7), second);
    data->selfStatus.insectNum = 1;
    scene->createPests();
    EXPECT_EQ(pests(scene), 1);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    // The first pest must carry the badge after the change as well, since the kill button is
    // reached through it.
    EXPECT_TRUE(hasBadge(scene));
}

TEST_F(GardenPestsTest, TheBadgeRidesOnThePestsBone) {
    data->selfStatus.insectNum = 1;
    auto* scene = garden();
    auto* pest = static_cast<spine::SkeletonAnimation*>(scene->getChildByTag(MainScene::kFirstPestTag));
    // Lets the animation run, so the badge is compared with a bone in motion and not just with the
    // starting pose.
    steps(0.5);
    auto* badge = pest->getChildren().back();
    spine::Bone* bone = pest->findBone("2");
    ASSERT_NE(bone, nullptr);
    // The bone's worldX and worldY are in the skeleton's own space, as is the badge's position.
    // Converting both through the pest applies the same scale and rotation to each, and the 51.9
    // below is then a height on the screen.
    cocos2d::Vec2 expected = pest->convertToWorldSpace(cocos2d::Vec2(bone->worldX, bone->worldY));
    cocos2d::Vec2 shown = pest->convertToWorldSpace(badge->getPosition());
    EXPECT_NEAR(shown.x, expected.x, 1);
    EXPECT_NEAR(shown.y, expected.y + 51.9f, 1);
}

TEST_F(GardenPestsTest, KillingTheLastPestOfAFriendClearsItsMark) {
    data->otherStatus.insectNum = 1;
    // The number is the one visit() is given, which lets the kill be matched to this friend's
    // record.
    data->friendList = {MyFriendInfo{"13800003333", 0, 0, 0, 1}};
    data->setGoodsCount("p_i_160111", 2);
    data->shopGoodsList = {GoodsInfo{}};
    data->shopGoodsList[0].id = "p_i_160111";
    data->shopGoodsList[0].count = 2;
    auto* scene = visit("13800003333", "小明");
    scene->menuCallBack(cocos2d::NodeOutline::findByTag(scene->getChildByTag(6), MainScene::kPestBadgeTag));
    ASSERT_TRUE(killButton(scene)->isVisible());
    ASSERT_NO_FATAL_FAILURE(kill(scene, R"({"resultCode":"0","leftInsectNum":"0"})"));
    // At 0.8 seconds the pests are gone while the wait node and the kill button are still there.
    // Both go by 2.9 seconds.
    steps(0.8);  // the success runs: the pests go under the spray
    EXPECT_EQ(pests(scene), 0);
    EXPECT_NE(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_EQ(data->friendList.front().haveBug, 0);
    EXPECT_EQ(data->shopGoodsList[0].count, 1);
    EXPECT_TRUE(killButton(scene)->isVisible());
    steps(2.1);
    EXPECT_EQ(scene->getChildByTag(MainScene::kWaitTag), nullptr);
    EXPECT_FALSE(killButton(scene)->isVisible());
    // The end of a kill clears the flag too, unlike a tap elsewhere, so the next badge click shows
    // the button again.
    EXPECT_FALSE(scene->pestButtonShownForTest());
}

TEST_F(GardenPestsTest, AKillThatLeavesPestsTakesTheHighestTwoSecondsLater) {
    data->selfStatus.insectNum = 3;
    data->setGoodsCount("p_i_160111", 1);
    auto* scene = garden();
    ASSERT_EQ(pests(scene), 3);
    ASSERT_NO_FATAL_FAILURE(kill(scene, R"({"resultCode":"0","leftInsectNum":"2"})"));
    // The first look, at 0.8 seconds, must still find all three; the one killed goes by 2.9
    // seconds. Tag 8 is taken, so the first pest keeps its badge.
    steps(0.8);
    EXPECT_EQ(pests(scene), 3);
    steps(2.1);
    EXPECT_EQ(pests(scene), 2);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
}

TEST_F(GardenPestsTest, WithoutInsecticideTheKillButtonOffersTheShop) {
    data->selfStatus.insectNum = 1;
    auto* scene = garden();
    scene->clickPest();
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    EXPECT_EQ(promptText(scene, MainScene::kGoShopTag), "没有杀虫剂了，是否前往商城购买？");
    auto* panel = scene->getChildByTag(MainScene::kGoShopTag)->getChildByTag(3);
    // A tap inside the panel leaves the prompt open, and the one outside it below closes it. The
    // point is converted because tapAt() takes screen positions.
    ASSERT_TRUE(tapAt(panel->convertToWorldSpace(cocos2d::Vec2(30, 30))));
    ASSERT_NE(scene->getChildByTag(MainScene::kGoShopTag), nullptr);
    ASSERT_TRUE(tapAt(cocos2d::Vec2(60, 100)));
    EXPECT_EQ(scene->getChildByTag(MainScene::kGoShopTag), nullptr);

    // A kill answered "no insecticide" empties the shop's count and offers the shop too.
    data->shopGoodsList = {GoodsInfo{}};
    data->shopGoodsList[0].id = "p_i_160111";
    data->shopGoodsList[0].count = 4;
    // The local count of 4 lets the request go out. Code "10" then overrules it and sets the count
    // to 0.
    ASSERT_NO_FATAL_FAILURE(kill(scene, R"({"resultCode":"10"})"));
    steps(1);
    EXPECT_EQ(data->shopGoodsList[0].count, 0);
    ASSERT_NE(scene->getChildByTag(MainScene::kGoShopTag), nullptr);
    // Its button asks for the shop.
    auto* go = cocos2d::NodeOutline::find(scene->getChildByTag(MainScene::kGoShopTag),
                                          [](const Node& n) { return n.getOutlineText() == "dianjijin.png"; });
    ASSERT_NE(go, nullptr);
    steps(2);
    // The outline finds the button's picture; the menu item that holds the callback is its parent.
    static_cast<cocos2d::MenuItem*>(go->getParent())->activate();
    EXPECT_EQ(scene->getChildByTag(MainScene::kGoShopTag), nullptr);
    EXPECT_EQ(scene->waitKindForTest(), 1);
    // The kill's request was the first wait; opening the shop needs two replies, one for each
    // goods list.
    ASSERT_NO_FATAL_FAILURE(awaitRequests(2));
}
