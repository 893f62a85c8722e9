/*
 * Checks that constraints turn into the right frames, from the bare solver up to the chained
 * ConstraintMaker syntax. Most tests build views under a 320 by 568 root, activate constraints,
 * call layoutIfNeeded and compare frames worked out by hand. Changing a constant, a priority or
 * the active flag is followed by another layoutIfNeeded before the frames are read again.
 * Animation is tested by moving the run loop's clock forward instead of waiting for real time.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutSolver.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

using LC = LayoutConstraint;
using A = LayoutAttribute;
using R = LayoutRelation;

// Builds a.aa r m * b.ba + c and activates it; a Width of 0.5 times root's 320 plus 0 gives 160.
// For a fixed size, pass nullptr and NotAnAttribute, and c alone counts. The priority is set
// before activation, so the constraint never takes part with another one. The default of 1000
// makes it required.
LayoutConstraintPtr make(const ViewPtr& a, A aa, R r, const ViewPtr& b, A ba, double m, double c, double p = 1000) {
    auto k = LC::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(a, aa, r, b, ba, m, c);
    k->setPriority(p);
    k->setActive(true);
    return k;
}

class LayoutConstraintTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        platform::testing::UiTest::SetUp();
        root = std::make_shared<View>(Rect(0, 0, 320, 568));
        window->addSubview(root);
    }
    // Switches off the translation of the autoresizing mask, so that the frame passed in does not
    // compete with the constraints under test. The frame still matters: what no constraint decides
    // keeps its value.
    ViewPtr child(Rect frame = {}) {
        auto v = std::make_shared<View>(frame);
        root->addSubview(v);
        AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(*v, false);
        return v;
    }
    ViewPtr root;
};

TEST(LayoutSolverTest, PrioritiesDecideBetweenConflictingWishes) {
    LayoutSolver s;
    auto x = s.newVariable();
    // An expression is a list of terms plus a constant, compared with zero: x - 10 == 0. The wish
    // for 30 outranks the one for 10 but cannot pass the required limit, so x stops at 20, the
    // nearest allowed value.
    s.addConstraint({{{x, 1}}, -10}, LayoutSolver::Relation::Equal, 10);     // x == 10, weak
    s.addConstraint({{{x, 1}}, -30}, LayoutSolver::Relation::Equal, 1000);   // x == 30, strong
    s.addConstraint({{{x, 1}}, -20}, LayoutSolver::Relation::LessThanOrEqual, LayoutSolver::Required);  // x <= 20
    ASSERT_TRUE(s.solve());
    EXPECT_DOUBLE_EQ(s.value(x), 20);

    // Two required equations that contradict each other make solve() return false, yet the
    // variable still has a usable value between the two demands.
    LayoutSolver broken;
    auto y = broken.newVariable();
    broken.addConstraint({{{y, 1}}, -5}, LayoutSolver::Relation::Equal, LayoutSolver::Required);
    broken.addConstraint({{{y, 1}}, -7}, LayoutSolver::Relation::Equal, LayoutSolver::Required);
    EXPECT_FALSE(broken.solve());
    EXPECT_GE(broken.value(y), 5);
    EXPECT_LE(broken.value(y), 7);
}

// The top of below is 20 + 100 + 8 = 128; with the height at 160 it becomes 188, the same 60
// further down.
TEST_F(LayoutConstraintTest, HeightConstantMovesTheViewsBelowByTheSameAmount) {
    auto panel = child();
    auto below = child();
    make(panel, A::Top, R::Equal, root, A::Top, 1, 20);
    make(panel, A::Left, R::Equal, root, A::Left, 1, 0);
    make(panel, A::Right, R::Equal, root, A::Right, 1, 0);
    auto height = make(panel, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 100);
    make(below, A::Top, R::Equal, panel, A::Bottom, 1, 8);
    make(below, A::Left, R::Equal, root, A::Left, 1, 15);
    make(below, A::Width, R::Equal, root, A::Width, 0.5, 0);
    make(below, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 44);
    root->layoutIfNeeded();
    EXPECT_EQ(panel->frame(), Rect(0, 20, 320, 100));
    EXPECT_EQ(below->frame(), Rect(15, 128, 160, 44));

    height->setConstant(160);
    root->layoutIfNeeded();
    EXPECT_EQ(panel->frame(), Rect(0, 20, 320, 160));
    EXPECT_EQ(below->frame(), Rect(15, 188, 160, 44));

    // The superview's size flows into its constrained children.
    root->setFrame(Rect(0, 0, 400, 568));
    root->layoutIfNeeded();
    EXPECT_EQ(panel->frame().width(), 400);
    EXPECT_EQ(below->frame().width(), 200);
}

TEST_F(LayoutConstraintTest, AnimatedLayoutRunsOnTheLoopClock) {
    auto panel = child(Rect(0, 0, 320, 200));
    auto centerY = make(panel, A::CenterY, R::Equal, root, A::CenterY, 1, 0);
    make(panel, A::CenterX, R::Equal, root, A::CenterX, 1, 0);
    make(panel, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 300);
    make(panel, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 200);
    root->layoutIfNeeded();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    ASSERT_EQ(panel->center(), (Point{160, 284}));

    bool finished = false;
    View::animateWithDurationAnimationsCompletion(
        0.3,
        [&] {
            // Setting the constant moves nothing by itself. The layout has to run inside this
            // block, or the change of position would happen outside the animation and not be
            // animated.
            centerY->setConstant(-100);
            root->layoutIfNeeded();
        },
        [&](bool) { finished = true; });
    // The model value is the new one at once; what shows moves with the clock.
    EXPECT_EQ(panel->center(), (Point{160, 184}));
    EXPECT_TRUE(panel->layer()->animationKeys().size() > 0);
    // Half of the 0.3 seconds. The test asks only for a place between 284 and 184, so it does not
    // depend on the timing curve.
    RunLoop::main().advanceClock(std::chrono::milliseconds(150));
    RunLoop::main().runOnce();
    double midway = panel->layer()->presentationState().position.y;
    EXPECT_LT(midway, 284);
    EXPECT_GT(midway, 184);
    // Brings the total to 350 ms, past the end of the animation, so the completion can run and the
    // shown position meets the model value.
    RunLoop::main().advanceClock(std::chrono::milliseconds(200));
    ASSERT_TRUE(platform::testing::waitFor([&] { return finished; }));
    EXPECT_DOUBLE_EQ(panel->layer()->presentationState().position.y, 184);
}

TEST_F(LayoutConstraintTest, InequalitiesPrioritiesAndIntrinsicSizes) {
    // A label sizes to its text; a required maximum wins over the text.
    auto label = std::make_shared<Label>();
    label->setText("Hello");
    root->addSubview(label);
    AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(*label, false);
    make(label, A::Left, R::Equal, root, A::Left, 1, 10);
    make(label, A::Top, R::Equal, root, A::Top, 1, 10);
    root->layoutIfNeeded();
    Size natural = label->intrinsicContentSize();
    EXPECT_DOUBLE_EQ(label->frame().width(), natural.width);
    EXPECT_DOUBLE_EQ(label->frame().height(), natural.height);
    // Half the natural width is sure to be narrower than the text, so the cap must take effect
    // whatever the font measures. Deactivating it below brings the natural width back.
    auto cap = make(label, A::Width, R::LessThanOrEqual, nullptr, A::NotAnAttribute, 1, natural.width / 2);
    root->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(label->frame().width(), natural.width / 2);
    cap->setActive(false);
    root->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(label->frame().width(), natural.width);

    // Of two wishes for one edge the higher priority holds.
    auto box = child(Rect(0, 0, 50, 50));
    make(box, A::Left, R::Equal, root, A::Left, 1, 10, 250);
    auto strong = make(box, A::Left, R::Equal, root, A::Left, 1, 70, 750);
    make(box, A::Left, R::GreaterThanOrEqual, root, A::Left, 1, 40);
    root->layoutIfNeeded();
    EXPECT_EQ(box->frame().x(), 70);
    // Drops the wish for 70 below the one for 10, which has priority 250. The latter now leads,
    // but the required minimum stops it at 40.
    strong->setPriority(100);
    root->layoutIfNeeded();
    EXPECT_EQ(box->frame().x(), 40);  // the low wish, held back by the required minimum
    // What no constraint decides stays as it was.
    EXPECT_EQ(box->frame().size, (Size{50, 50}));
    EXPECT_EQ(box->frame().y(), 0);

    // An aspect ratio: the height follows the width of the same view.
    auto photo = child();
    // The view is 320 - 20 - 20 = 280 wide, and 0.75 of that is 210. Insets go top, left, bottom,
    // right.
    ConstraintMaker::makeConstraints(photo, [&](ConstraintMaker& m) {
        m.left().right().equalTo(root).insets({0, 20, 0, 20});
        m.top().equalTo(root).offset(100);
        m.height().equalTo(ViewAttribute::width(photo)).multipliedBy(0.75);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(photo->frame(), Rect(20, 100, 280, 210));
}

TEST_F(LayoutConstraintTest, ConstraintsToViewsElsewhereInTheTree) {
    // A grandchild pinned to its grandparent's edges, and a view beside a cousin.
    auto container = child();
    make(container, A::Left, R::Equal, root, A::Left, 1, 30);
    make(container, A::Top, R::Equal, root, A::Top, 1, 40);
    make(container, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 100);
    make(container, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 100);
    // Content lies between inner and container and keeps its plain frame. It fills container
    // exactly, so inner's frame reads the same in content's coordinates.
    auto content = std::make_shared<View>(Rect(0, 0, 100, 100));
    container->addSubview(content);
    auto inner = std::make_shared<View>();
    content->addSubview(inner);
    AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(*inner, false);
    for (A a : {A::Top, A::Left, A::Bottom, A::Right}) make(inner, a, R::Equal, container, a, 1, 0);
    root->layoutIfNeeded();
    EXPECT_EQ(inner->frame(), Rect(0, 0, 100, 100));

    // A transformed view is placed by its centre and bounds.
    auto turned = child();
    // After a quarter turn, a 568 by 320 view covers the upright 320 by 568 root, so the sizes are
    // checked on the bounds and not on the frame.
    turned->setTransform(AffineTransform::rotation(M_PI / 2));
    make(turned, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 568);
    make(turned, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 320);
    make(turned, A::CenterX, R::Equal, root, A::CenterX, 1, 0);
    make(turned, A::CenterY, R::Equal, root, A::CenterY, 1, 0);
    root->layoutIfNeeded();
    EXPECT_EQ(turned->bounds().size, (Size{568, 320}));
    EXPECT_EQ(turned->center(), (Point{160, 284}));
}

TEST_F(LayoutConstraintTest, MakerRemakeAndUpdate) {
    auto player = std::make_shared<View>();
    root->addSubview(player);
    auto portrait = [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(212);
    };
    // The player was added without child(), so the maker itself must have turned the mask
    // translation off, as the check below shows. Top, left, right and height make four
    // constraints.
    auto made = ConstraintMaker::makeConstraints(player, portrait);
    EXPECT_EQ(made.size(), 4u);
    EXPECT_FALSE(AutoLayout::translatesAutoresizingMaskIntoConstraints(*player));
    root->layoutIfNeeded();
    EXPECT_EQ(player->frame(), Rect(0, 0, 320, 212));

    // Remaking drops the old four before adding width, height and the two centres; otherwise the
    // count would be 8. The centre is (160 + 10, 284 + 10), so the origin is (170 - 100, 294 - 50)
    // = (70, 244).
    ConstraintMaker::remakeConstraints(player, [&](ConstraintMaker& make) {
        make.size().equalTo(Size{200, 100});
        make.center().equalTo(root).offset(10);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(player->frame(), Rect(70, 244, 200, 100));
    EXPECT_EQ(AutoLayout::constraintsAffectingView(*player).size(), 4u);

    // Changes the existing width constraint and adds none, so the count stays at 4. The centre
    // holds at 170, which moves the left edge to 170 - 130 = 40.
    ConstraintMaker::updateConstraints(player, [&](ConstraintMaker& make) { make.width().equalTo(260); });
    root->layoutIfNeeded();
    EXPECT_EQ(player->frame(), Rect(40, 244, 260, 100));
    EXPECT_EQ(AutoLayout::constraintsAffectingView(*player).size(), 4u);

    auto inset = std::make_shared<View>();
    player->addSubview(inset);
    ConstraintMaker::makeConstraints(inset, [&](ConstraintMaker& make) {
        // Left 10 and right 20 leave 260 - 30 = 230 in width; top 5 and bottom 15 leave 100 - 20 =
        // 80 in height.
        make.edges().equalTo(player).insets({5, 10, 15, 20});
    });
    root->layoutIfNeeded();
    EXPECT_EQ(inset->frame(), Rect(10, 5, 230, 80));

    // Bad lines change nothing and say what is wrong.
    auto lone = std::make_shared<View>();
    // An edge compared with a bare number is refused for this view, which was never added to a
    // superview.
    EXPECT_THROW(ConstraintMaker::makeConstraints(lone, [](ConstraintMaker& m) { m.left().equalTo(5); }),
                 Exception);
    // This line names an edge but no relation, so it throws. Had it left a constraint behind, the
    // count below would be 9.
    EXPECT_THROW(ConstraintMaker::makeConstraints(player, [](ConstraintMaker& m) { m.left(); }), Exception);
    EXPECT_EQ(AutoLayout::constraintsAffectingView(*player).size(), 8u);  // its own 4 and the inset view's 4
}

}  // namespace
