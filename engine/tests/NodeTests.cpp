/*
 * Checks the scene-graph contract of nodes: child order and lookup, transforms, ownership, and
 * what happens to timers, actions, touch listeners and observers when a node leaves the scene. The
 * behavioural tests build a small tree, hand it to the fixture's run, then advance time with step
 * or tap the host through a platform driver. Callbacks bump local counters or append names to a
 * vector, and the expectations read those. Nodes are reference counted, so a test that uses a node
 * after detaching it retains it first and releases it at the end.
 */
#include <gtest/gtest.h>

#include "engine/2d/LayerColor.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/NodeOutline.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/ui/Driver.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {
class NodeTest : public EngineTest {};

// Counts live instances through its constructor and destructor, so a test can see when the last
// reference has gone.
struct Tracked : Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    const char* getClassName() const override { return "Tracked"; }
};
int Tracked::alive = 0;
}  // namespace

TEST_F(NodeTest, ChildrenByZOrderTagAndNameAndTheOutline) {
    auto* scene = Scene::create();
    auto* back = Node::create();
    auto* front = Node::create();
    auto* middle = Node::create();
    scene->addChild(front, 10, 2);
    scene->addChild(back, -1, 1);
    scene->addChild(middle, 0, "middle");
    run(scene);
    EXPECT_EQ(scene->getChildByTag(2), front);
    EXPECT_EQ(scene->getChildByName("middle"), middle);
    // Sorting comes before the order is compared: the children were added as 10, -1, 0 and must
    // read back as -1, 0, 10.
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{back, middle, front}));
    front->setVisible(false);
    middle->setContentSize(Size(10, 20));
    middle->setPosition(100, 200);
    auto outline = NodeOutline::outline(scene);
    // Two spaces of indent mark a child; a tag prints as #n, a name in quotes, and an invisible
    // node stays listed with a [hidden] suffix.
    EXPECT_EQ(outline,
              "Scene (0.0, 0.0, 720.0, 1168.0)\n"
              "  Node #1 (0.0, 0.0, 0.0, 0.0)\n"
              "  Node 'middle' (100.0, 200.0, 10.0, 20.0)\n"
              "  Node #2 (0.0, 0.0, 0.0, 0.0) [hidden]\n");
    scene->reorderChild(back, 20);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren().back(), back);
    EXPECT_EQ(NodeOutline::findByTag(scene, 2), front);
}

TEST_F(NodeTest, TransformsAnchorsAndWorldSpace) {
    auto* scene = Scene::create();
    auto* parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 300);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);
    // The anchor sits at (200, 300) and the scaled size is 200 by 100, so half of each is
    // subtracted: 200 - 100 = 100 and 300 - 50 = 250.
    EXPECT_EQ(parent->getBoundingBox(), Rect(100, 250, 200, 100));
    // The child's offset is scaled by its parent: 100 + 10 * 2 = 120, while y stays at the
    // parent's bottom edge, 250.
    Vec2 w = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(w.x, 120, 1e-4);
    EXPECT_NEAR(w.y, 250, 1e-4);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0, 1e-4);
    parent->setRotation(90);  // clockwise: local +x points down
    // Measured from the anchor rather than the corner: 10 units scaled by 2 give 20, turned
    // downwards, so y is 300 - 20 = 280.
    Vec2 r = parent->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(r.x, 200, 1e-3);
    EXPECT_NEAR(r.y, 280, 1e-3);
    auto* layer = Layer::create();
    layer->setPosition(5, 6);  // layers ignore their anchor for position
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(5, 6));
}

TEST_F(NodeTest, CleanupEndsTimersActionsListenersAndObservers) {
    auto* scene = Scene::create();
    auto* node = Node::create();
    scene->addChild(node);
    run(scene);
    int ticks = 0, notes = 0, touches = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    node->runAction(MoveBy::create(10, Vec2(100, 0)));
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    NotificationCenter::getInstance()->addObserver(node, [&](Ref*) { ++notes; }, "ping");
    step(0.1);
    NotificationCenter::getInstance()->postNotification("ping");
    platform::Driver driver;
    driver.tap(host);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(touches, 1);

    // Removal drops the parent's reference, so this one keeps the node valid until it is added
    // again.
    node->retain();
    node->removeFromParentAndCleanup(true);
    scene->addChild(node);  // back in the scene, but cleaned up
    step(0.1);
    NotificationCenter::getInstance()->postNotification("ping");
    driver.tap(host);
    // The counts must stay at 1 although the node is in the running scene again, which shows the
    // registrations were ended and not merely paused.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndANodeOutsideTheSceneGetsNoTouches) {
    auto* scene = Scene::create();
    auto* node = Node::create();
    node->retain();
    scene->addChild(node);
    run(scene);
    int ticks = 0, touches = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    // Without cleanup the timer and listener stay registered but silent, so both counters are
    // still 0 after a step and a tap.
    node->removeFromParentAndCleanup(false);
    step(0.1);
    platform::Driver driver;
    driver.tap(host);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 0);
    scene->addChild(node);
    step(0.1);
    driver.tap(host);
    // Adding the node back is enough to wake both; the time spent outside the scene yields no
    // extra tick.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(touches, 1);
    node->release();
}

TEST_F(NodeTest, TheFrameEndsWhatNobodyKeptAndParentsOwnTheirChildren) {
    // The counter is static and outlives a single test, so it starts from a known value.
    Tracked::alive = 0;
    auto* scene = Scene::create();
    auto* kept = new Tracked();
    kept->autorelease();
    scene->addChild(kept);
    (new Tracked())->autorelease();
    run(scene);
    // Two were created; the one without a parent had only its autorelease reference and is gone,
    // while the scene's reference holds the other.
    EXPECT_EQ(Tracked::alive, 1);
    scene->removeChild(kept);
    step(0.1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(NodeTest, NullAndDoubleAddsAreRefused) {
    auto* scene = Scene::create();
    auto* node = Node::create();
    scene->addChild(nullptr);
    scene->addChild(node);
    scene->addChild(node);
    // A node must not become its own child, which would make a cycle in the tree. Of these four
    // calls only the first add of node counts.
    scene->addChild(scene);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    // Invoking an empty std::function throws, so it must be turned away here rather than when the
    // timer fires.
    node->schedule(std::function<void(float)>(), "empty");
    EXPECT_FALSE(node->isScheduled("empty"));
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(nullptr, node);
    EXPECT_EQ(node->getEventDispatcher()->listenerCount(), 0u);
}

TEST_F(NodeTest, ASwallowingDimLayerTakesEveryTouchAndTheFrontMostListenerIsFirst) {
    auto* scene = Scene::create();
    std::vector<std::string> order;
    auto listen = [&](Node* n, const std::string& name, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the parameter ends with the call to listen, while
        // order outlives the taps. Returning true claims the touch wherever it lands, as no bounds
        // are tested.
        l->onTouchBegan = [&order, name](Touch*, Event*) { return order.push_back(name), true; };
        n->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    };
    auto* below = Node::create();
    auto* above = Node::create();
    scene->addChild(below, 1);
    scene->addChild(above, 2);
    listen(below, "below", false);
    listen(above, "above", false);
    run(scene);
    platform::Driver driver;
    driver.tap(host);
    // Neither listener swallows, so one tap reaches both, with the higher z-order first.
    EXPECT_EQ(order, (std::vector<std::string>{"above", "below"}));

    auto* dim = LayerColor::create(Color4B(0, 0, 0, 60));
    scene->addChild(dim, 999);
    listen(dim, "dim", true);
    order.clear();
    driver.tap(host);
    driver.tap(host);
    // Two taps give two entries: the layer at 999 is asked first and swallows each touch, so above
    // and below add nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"dim", "dim"}));
}
