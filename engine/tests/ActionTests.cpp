/*
 * Checks how actions change a node over time by running them on nodes of a live scene and reading
 * position, scale, rotation, opacity and running-action counts between steps. Each test starts
 * from the fixture's running scene with one child node, queues actions, then advances time by hand
 * through the step helpers, so expected values follow from the elapsed seconds. Time adds up
 * across the calls within a test, so changing one step shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/tests/EngineTestSupport.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        // The scene has to be running before time is stepped, because actions on nodes outside it
        // do not advance.
        run(scene);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};
}  // namespace

TEST_F(ActionTest, APanelGrowsInAndSettlesAtItsPlace) {
    const float W = 708.7f;
    node->setPosition(W, 0);
    // ScaleBy multiplies, so 0.01 times 100 settles at 1, and the later factors of 1 leave it
    // there.
    node->setScale(0.01f);
    node->runAction(Sequence::create(
        DelayTime::create(0.1f),
        Spawn::create(MoveTo::create(0.15f, Vec2(0, 0)), ScaleBy::create(0.15f, 100), nullptr),
        Spawn::create(MoveBy::create(0.025f, Vec2(-60, 0)), ScaleBy::create(0.025f, 1), nullptr),
        Spawn::create(MoveBy::create(0.025f, Vec2(-60, 0)), ScaleBy::create(0.025f, 1), nullptr)->reverse(),
        nullptr));
    // Ends exactly as the 0.1 s delay does, so the move has had no time to shift the node.
    steps(0.1, 0.025);
    EXPECT_EQ(node->getPosition(), Vec2(W, 0));  // still waiting
    steps(0.15, 0.025);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getScale(), 1, 1e-4);
    // The bounce: one step out to -60, then the reversed spawn brings the node back to 0.
    step(0.025);
    EXPECT_NEAR(node->getPositionX(), -60, 1e-3);
    step(0.025);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_NEAR(node->getScale(), 1, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequencesCallInOrderAndInstantActionsTakeTheirTurn) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("first"); }), Hide::create(),
                                     DelayTime::create(0.5f), CallFuncN::create([&](Node* n) {
                                         log.push_back(n == node ? "node" : "other");
                                     }),
                                     Show::create(), Place::create(Vec2(7, 8)), nullptr));
    // The instant actions take no time, so the first step runs both the callback and Hide before
    // the delay holds the sequence.
    step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(node->isVisible());
    // Brings the total to 0.5 s; the callback, Show and Place then all happen in the step that
    // ends the delay.
    steps(0.4, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "node"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

TEST_F(ActionTest, RepeatsRotationsFadesAndTheirReverses) {
    auto* dots = Node::create();
    scene->addChild(dots);
    int shown = 0;
    dots->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++shown; }),
                                                    nullptr),
                                   3));
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    node->setOpacity(0);
    node->runAction(Sequence::create(FadeIn::create(0.5f), FadeIn::create(0.5f)->reverse(), nullptr));
    steps(0.5, 0.05);
    EXPECT_EQ(node->getOpacity(), 255);
    steps(0.75, 0.05);
    EXPECT_EQ(node->getOpacity(), 0);
    // 1.25 s at 360 degrees a second gives 450: the angle is not wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 450, 1e-2);
    // Total 2.25 s, past the 1.5 s that three rounds of 0.5 s need, so a fourth call would show up
    // in the count.
    steps(1, 0.05);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(dots->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);  // for ever
}

TEST_F(ActionTest, StopByTagStopAllAndRemoveSelf) {
    auto* move = MoveBy::create(1, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getActionByTag(7), move);
    step(0.5);
    // Halfway through the move, so x stays at 50 while the untagged scaling carries on to 2.
    node->stopActionByTag(7);
    step(0.5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-4);

    auto* child = Node::create();
    scene->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(), nullptr));
    // A second, endless action is still running on the child when RemoveSelf takes it out of the
    // scene.
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    steps(0.3, 0.1);
    EXPECT_EQ(scene->getChildrenCount(), 1);

    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node->runAction(MoveBy::create(1, Vec2(1, 1)));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->runAction(nullptr);  // refused, logged
    // The null ends the argument list, so this is a sequence of no actions, which yields null.
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
}

// The callback stops the very sequence that is calling it, along with the rotation, and detaches
// the node; the MoveBy after it must not start. The checks go through the scene and the action
// manager, since the node may no longer exist.
TEST_F(ActionTest, AnActionThatStopsItsOwnNodesActionsEndsCleanly) {
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->removeFromParent();
                                     }),
                                     MoveBy::create(1, Vec2(5, 5)), nullptr));
    node->runAction(RotateBy::create(1, 10));
    steps(0.3, 0.1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(director()->getActionManager()->runningActionCount(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    auto* later = Node::create();
    later->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
    // Longer than the 0.2 s move, so x would already be 10 if time counted outside the scene.
    steps(0.5, 0.1);
    EXPECT_EQ(later->getPositionX(), 0);
    scene->addChild(later);
    steps(0.3, 0.1);
    EXPECT_NEAR(later->getPositionX(), 10, 1e-3);
}
