// The orchid's stages and breathing, the stand and the rattan by the goods
// in use, and the birds: who comes, when they land, how they answer taps.
#include "PXGrowUp/tests/GardenTestSupport.h"
#include "engine/spine/SkeletonAnimation.h"

using cocos2d::Node;

namespace {

// A garden whose birds act only when tapped.
class QuietBirdsGarden : public MainScene {
public:
    CREATE_FUNC(QuietBirdsGarden);
    void update(float delta) override {
        // Must run before the base update. The base then sees -1000 in every frame, so idle time
        // never adds up to a spontaneous act that would disturb the tap tests.
        idleTimer1 = idleTimer2 = -1000;
        MainScene::update(delta);
    }
};

class GardenDecorTest : public gametest::GardenTest {
protected:
    // Adds to the goods already in use and takes none away; a test that needs a different set
    // empties selfGoodsUsing first.
    void use(std::initializer_list<const char*> goods) {
        for (const char* code : goods) data->setGoodsUsing(code, 1);
    }
    // Lands both birds.
    MainScene* gardenWithBirds() {
        use({"b_t_160111", "a_b_160427"});
        auto* scene = cocos2d::Scene::create();
        // Builds the scene by hand, since the layer has to be the quiet subclass.
        auto* layer = QuietBirdsGarden::create();
        scene->addChild(layer);
        run(scene);
        // Outlasts both flights; the second bird lands later than the first.
        steps(5.6);
        return layer;
    }
    void tapBird(MainScene* scene, int bird) { ASSERT_TRUE(tapOn(scene->birdForTest(bird))); }
};

}  // namespace

TEST_F(GardenDecorTest, TheLevelGivesTheOrchidsStage) {
    // Most entries sit on either side of a step: 4 gives stage 1 and 5 gives 2, 40 gives 7 and 41
    // gives 8. The level -3 checks that nothing falls below stage 1.
    const std::pair<int, int> stages[] = {{-3, 1}, {4, 1}, {5, 2},   {24, 5}, {25, 6}, {30, 6},
                                          {31, 7}, {40, 7}, {41, 8}, {80, 9}, {81, 10}};
    auto* scene = garden();
    for (const auto& [level, stage] : stages) {
        data->selfStatus.level = level;
        scene->updateStatusData();
        EXPECT_EQ(data->getOrchidStage(), stage) << level;
    }
}

TEST_F(GardenDecorTest, TheOrchidOfItsStageIsMadeOnce) {
    data->selfStatus.level = 24;
    auto* scene = garden();
    Node* orchid = scene->getChildByTag(MainScene::kOrchidTag);
    ASSERT_NE(orchid, nullptr);
    EXPECT_EQ(orchid->getName(), "flower/lanhua01_05/lanhua01_05");
    EXPECT_FLOAT_EQ(orchid->getScale(), 0.6f);
    // The stage is unchanged, so the same node must survive; a rebuilt orchid would start its
    // animation over.
    scene->createFlower();
    EXPECT_EQ(scene->getChildByTag(MainScene::kOrchidTag), orchid);

    data->selfStatus.level = 2;
    scene->updateStatusData();
    scene->createFlower();
    // Fetched again, because the change from stage 5 to stage 1 replaced the node and the old
    // pointer may dangle.
    orchid = scene->getChildByTag(MainScene::kOrchidTag);
    EXPECT_EQ(pictureOf(orchid), "flower/lanhua01_01/lanhua01_01.png");
    EXPECT_EQ(scene->shownStageForTest(), 1);
}

TEST_F(GardenDecorTest, TheOrchidBreathesAndRestsThreeSeconds) {
    data->selfStatus.level = 12;
    auto* scene = garden();
    auto* orchid = static_cast<spine::SkeletonAnimation*>(scene->getChildByTag(MainScene::kOrchidTag));
    // Breathing is counted in frames, hence the steps of 1/60 s. The time scale falls from 0.8 by
    // 1/900 a frame, to about 0.466 here, and would reach 0 at frame 720. The tolerance of 0.01
    // allows for nine frames.
    steps(5, 1.0 / 60);  // 300 frames
    EXPECT_NEAR(orchid->getTimeScale(), 0.8 - 301.0 / 900, 0.01);
    steps(7, 1.0 / 60);  // past 720 frames: the rest has begun
    float rest = orchid->getTimeScale();
    // Still inside the three seconds of rest, so the scale may not move at all.
    steps(2.5, 1.0 / 60);
    EXPECT_FLOAT_EQ(orchid->getTimeScale(), rest);
    // Now 4.5 s past frame 720, about 1.5 s into the next breath; at 1/900 a frame that is roughly
    // 0.1, well over the 0.05 asked for.
    steps(2, 1.0 / 60);
    EXPECT_GT(orchid->getTimeScale(), 0.05f);  // breathing in again
}

TEST_F(GardenDecorTest, TheStandAndRattanBelongToTheDressedScenes) {
    struct Case {
        std::vector<const char*> goods;
        const char* stand;  // "" none
        bool rattan;
    };
    // The first and last cases share two goods and differ only in b_t_160111: without it neither
    // the wooden stand nor the rattan appears.
    const Case cases[] = {
        {{"b_t_160111", "a_w_160111", "a_f_160111"}, "wood.png", true},
        {{"b_t_160111"}, "tai.png", false},
        {{"a_w_160111", "a_f_160111"}, "", false},  // the classic scene
    };
    for (const auto& c : cases) {
        for (const char* code : c.goods) data->setGoodsUsing(code, 1);
        auto* scene = garden();
        EXPECT_EQ(pictureOf(scene->getChildByTag(MainScene::kStandTag)), c.stand);
        EXPECT_EQ(scene->getChildByTag(MainScene::kRattanTag) != nullptr, c.rattan);
        restartEngine();
        // Goods accumulate in GameData, which outlives the engine restart, so the next case would
        // inherit these.
        data->selfGoodsUsing = {};
    }
}

TEST_F(GardenDecorTest, BirdsComeOnlyToADressedSceneAndGoWithTheirGoods) {
    // The birds' own goods are in use, but a_g_160111 does not make a scene they come to.
    use({"a_g_160111", "a_b_160427"});
    auto* scene = garden();
    EXPECT_EQ(scene->birdForTest(1), nullptr);

    data->selfGoodsUsing = {};
    use({"b_t_160111", "a_b_160427"});
    scene->createBirds();
    auto* bird1 = scene->birdForTest(1);
    auto* bird2 = scene->birdForTest(2);
    ASSERT_NE(bird1, nullptr);
    ASSERT_NE(bird2, nullptr);
    float W = director()->getVisibleSize().width;
    // The birds land one after the other: at 3.5 s the first is at 0.78 of the width while the
    // second is still short of 0.8, on its way to 0.88.
    steps(3.5);
    EXPECT_NEAR(bird1->getPositionX(), 0.78f * W, 1);  // bird 1 has landed
    EXPECT_LT(bird2->getPositionX(), 0.8f * W);        // bird 2 still flies
    steps(2.5);
    EXPECT_NEAR(bird2->getPositionX(), 0.88f * W, 1);
    EXPECT_EQ(pictureOf(bird2), "stand202_01.png");
    scene->createBirds();
    EXPECT_EQ(scene->birdForTest(1), bird1);  // kept as they are

    // Taking the goods out of use removes both birds at the next createBirds, so bird1 and bird2
    // must not be used from here on.
    data->setGoodsUsing("a_b_160427", 0);
    scene->createBirds();
    EXPECT_EQ(scene->birdForTest(1), nullptr);
    EXPECT_EQ(scene->birdForTest(2), nullptr);
}

TEST_F(GardenDecorTest, OneTapOrTwoOnABird) {
    auto* scene = gardenWithBirds();
    ASSERT_NO_FATAL_FAILURE(tapBird(scene, 1));
    // A second tap 0.1 s after the first counts as a double tap and plays idle02_.
    steps(0.1);
    ASSERT_NO_FATAL_FAILURE(tapBird(scene, 1));
    EXPECT_EQ(scene->lastBirdActForTest(1), "idle02_");
    steps(2);
    ASSERT_NO_FATAL_FAILURE(tapBird(scene, 1));
    // A single tap is settled only once no second one can follow: undecided at 0.15 s, a jump by
    // 0.3 s.
    steps(0.15);
    EXPECT_EQ(scene->lastBirdActForTest(1), "idle02_");  // still waiting for a second tap
    steps(0.15);
    EXPECT_EQ(scene->lastBirdActForTest(1), "jump_");
    float x = scene->birdForTest(1)->getPositionX();
    // A busy bird lets the tap through.
    EXPECT_FALSE(scene->onBird1Touch(nullptr));
    // Lets the jump finish; it leaves the bird 60 to the left of where it stood.
    steps(3);
    EXPECT_NEAR(scene->birdForTest(1)->getPositionX(), x - 60, 1);

    ASSERT_NO_FATAL_FAILURE(tapBird(scene, 2));
    steps(0.3);
    // The second bird answers a single tap with an act of its own instead of a jump.
    EXPECT_EQ(scene->lastBirdActForTest(2), "idle203_");
}
