/*
 * Builds small view trees and checks what they report about order, frames, hits and titles, what
 * they draw, and what the layout check finds in them. Layout and drawing run on a turn of the run
 * loop, so a test either adds its views to the fixture's window and runs a turn, or asks at once
 * with layoutIfNeeded or by rendering a view to an image. Time moves when a test advances the
 * loop's clock, so animations need no waiting. The pixel tests render at scale 1, where pixel
 * coordinates equal points. The layout check reads the views' state at each call, so a test
 * changes a view and simply checks again.
 */
#include <algorithm>
#include <cmath>
// The view tree, the passes on the run loop, controls and rendering.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Counts its layout and drawing passes, so that a test can tell a pass that ran from one that was
// skipped. The layout also sizes the first subview, which shows that the pass did its work.
class CountingView : public View {
public:
    using View::View;
    int layouts = 0, draws = 0;
    void layoutSubviews() override {
        ++layouts;
        // An empty list has no front element, so the guard must come first. With bounds 100 wide,
        // the first subview becomes 50 by 10.
        if (!subviews().empty()) subviews().front()->setFrame({0, 0, bounds().width() / 2, 10});
    }
    void drawRect(GraphicsContext& ctx, const Rect& r) override {
        ++draws;
        ctx.setFillColor(Color::rgb(0, 0, 255));
        ctx.fillRect(r);
    }
};
}  // namespace

class Views : public UiTest {};

TEST_F(Views, TreeOrderTagsAndRemoval) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    b->setTag(7);
    root->addSubview(a);
    root->addSubview(b);
    // Inserting below a puts c before it, so the order is c, a, b from back to front.
    root->insertSubviewBelowSubview(c, a);
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], c);
    root->bringSubviewToFront(c);
    EXPECT_EQ(root->subviews().back(), c);
    // The layers keep the order of the views; a reordering has to reach both lists, or drawing and
    // hit testing would disagree about what is in front.
    EXPECT_EQ(root->layer()->sublayers().back(), c->layer());
    EXPECT_EQ(root->viewWithTag(7), b);
    EXPECT_TRUE(b->isDescendantOfView(root.get()));
    // Moving a view to another parent takes it out of the first.
    auto other = std::make_shared<View>();
    other->addSubview(b);
    // There was no removal call: addSubview itself detached b from root, which leaves a and c.
    EXPECT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(b->superview(), other);
    b->removeFromSuperview();
    EXPECT_FALSE(b->superview());
    // A view cannot become its own ancestor's child.
    a->addSubview(root);
    // Here a is already a child of root, so taking root in would close a ring of parents. The call
    // leaves root without a parent instead.
    EXPECT_FALSE(root->superview());
}

TEST_F(Views, ValuesAttachedByKeyAreTypedPerViewAndRemovedByAnEmptyValue) {
    auto a = std::make_shared<View>(), b = std::make_shared<View>();
    EXPECT_EQ(a->associatedValue("badgeId"), nullptr);
    a->setAssociatedValue("badgeId", std::string("home.message"));
    // The stored type is the one a read has to name, hence the explicit std::uint64_t: a bare 11
    // would be an int.
    a->setAssociatedValue("maxLength", std::uint64_t{11});
    // Stops the test on a missing value, since the next line dereferences the pointer.
    ASSERT_TRUE(a->associatedValueOf<std::string>("badgeId"));
    EXPECT_EQ(*a->associatedValueOf<std::string>("badgeId"), "home.message");
    EXPECT_EQ(*a->associatedValueOf<std::uint64_t>("maxLength"), 11u);
    // Asked as another type, the value is not there; another view has its own.
    EXPECT_EQ(a->associatedValueOf<int>("maxLength"), nullptr);
    EXPECT_EQ(b->associatedValue("badgeId"), nullptr);
    a->setAssociatedValue("maxLength", std::uint64_t{4});
    EXPECT_EQ(*a->associatedValueOf<std::uint64_t>("maxLength"), 4u);
    // An empty value removes its own key; the other key on the same view stays.
    a->setAssociatedValue("badgeId", {});
    EXPECT_EQ(a->associatedValue("badgeId"), nullptr);
    EXPECT_TRUE(a->associatedValue("maxLength"));
}

TEST_F(Views, FrameBoundsCenterTransformAndConversion) {
    auto parent = std::make_shared<View>(Rect{10, 20, 200, 200});
    auto child = std::make_shared<View>(Rect{30, 40, 50, 60});
    parent->addSubview(child);
    // The center is in the parent's coordinates: 30 + 50 / 2 = 55 and 40 + 60 / 2 = 70.
    EXPECT_EQ(child->center(), (Point{55, 70}));
    // With nullptr as the other view, the conversion goes out through the topmost view's own
    // frame, here 10 + 30 = 40 and 20 + 40 = 60. The parent is in no window.
    EXPECT_EQ(child->convertPointToView({0, 0}, nullptr), (Point{40, 60}));
    EXPECT_EQ(child->convertPointFromView({40, 60}, nullptr), (Point{0, 0}));
    parent->setBounds({0, 100, 200, 200});  // scrolled by 100
    EXPECT_EQ(child->convertPointToView({0, 0}, parent.get()), (Point{30, 40}));
    // The bounds origin is subtracted on the way out of the parent: 20 + 40 - 100 = -40. Inside
    // the parent the child has not moved, as the line before shows.
    EXPECT_EQ(child->convertPointToView({0, 0}, nullptr), (Point{40, -40}));
    child->setTransform(AffineTransform::scale(2, 2));
    // Under a transform the frame is derived: the 50 by 60 bounds doubled about the center. Center
    // and bounds stay as they were, so code that needs the untransformed size has to read the
    // bounds.
    Rect f = child->frame();
    EXPECT_EQ(f.size, (Size{100, 120}));
    EXPECT_EQ(child->center(), (Point{55, 70}));
    EXPECT_EQ(child->bounds().size, (Size{50, 60}));
}

TEST_F(Views, HitTestingSkipsHiddenAndDisabledViews) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto back = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto front = std::make_shared<View>(Rect{0, 0, 50, 50});
    root->addSubview(back);
    root->addSubview(front);
    // The search goes from front to back, so where both children hold the point the one added last
    // wins.
    EXPECT_EQ(root->hitTestWithEvent({10, 10}, nullptr), front);
    EXPECT_EQ(root->hitTestWithEvent({70, 70}, nullptr), back);
    front->setHidden(true);
    EXPECT_EQ(root->hitTestWithEvent({10, 10}, nullptr), back);
    back->setUserInteractionEnabled(false);
    // With front hidden and back taking no touches, no child is left and the root answers for
    // itself.
    EXPECT_EQ(root->hitTestWithEvent({10, 10}, nullptr), root);
    // The point lies outside the root's own 100 points of width, so there is no hit at all.
    EXPECT_FALSE(root->hitTestWithEvent({150, 10}, nullptr));
}

TEST_F(Views, LayoutAndDisplayPassesRunOnTheLoopTurn) {
    auto v = std::make_shared<CountingView>(Rect{0, 0, 100, 100});
    auto sub = std::make_shared<View>();
    v->addSubview(sub);
    window->addSubview(v);
    // Adding the views only marks them; this turn runs the one layout and the one drawing pass.
    RunLoop::main().runOnce();
    EXPECT_EQ(v->layouts, 1);
    EXPECT_EQ(v->draws, 1);
    EXPECT_EQ(sub->frame(), Rect(0, 0, 50, 10));
    RunLoop::main().runOnce();
    EXPECT_EQ(v->layouts, 1);  // nothing changed
    // The new size brings on a layout without a setNeedsLayout call. The drawing is asked for
    // separately on the next line.
    v->setFrame({0, 0, 200, 100});
    v->setNeedsDisplay();
    RunLoop::main().runOnce();
    EXPECT_EQ(v->layouts, 2);
    EXPECT_EQ(v->draws, 2);
    EXPECT_EQ(sub->frame().width(), 100);
    v->setNeedsLayout();
    // The mark set just before is needed: layoutIfNeeded does work only for a view that is waiting
    // for layout.
    v->layoutIfNeeded();  // at once, without a turn
    EXPECT_EQ(v->layouts, 3);
}

TEST_F(Views, AutoresizingFollowsTheParent) {
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto fill = std::make_shared<View>(Rect{10, 10, 80, 80});
    fill->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    auto pinned = std::make_shared<View>(Rect{80, 0, 20, 20});
    pinned->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    // The children must be in place with their masks first, as they are adjusted by the change in
    // the parent's size, here 100 wider and 50 higher. The flexible width and height take it up,
    // 80 + 100 and 80 + 50; for the pinned view the left margin does, 80 + 100 = 180.
    parent->setFrame({0, 0, 200, 150});
    EXPECT_EQ(fill->frame(), Rect(10, 10, 180, 130));
    EXPECT_EQ(pinned->frame(), Rect(180, 0, 20, 20));
}

TEST_F(Views, LabelSizesToItsText) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFontOfSize(14));
    label->setText("余额查询");
    label->sizeToFit();
    // Four full-width characters at 14 points make 56; the tolerance leaves room for the font's
    // own advances.
    EXPECT_NEAR(label->frame().width(), 56, 4);
    EXPECT_GT(label->frame().height(), 14);
    // Zero lines means no limit, so the text may wrap as often as the width demands.
    label->setNumberOfLines(0);
    label->setText("一二三四五六七八九十一二三四五六七八九十");
    // Twenty characters at 14 points fit four to a line in 60 points, which makes about five
    // lines. The height of 0 passed in does not limit the result.
    Size s = label->sizeThatFits({60, 0});
    EXPECT_LE(s.width, 60);
    EXPECT_GT(s.height, label->font().lineHeight() * 3);
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({}), (Size{0, 0}));
}

TEST_F(Views, ButtonStatesTitlesAndTargetActions) {
    auto b = std::make_shared<Button>(Rect{0, 0, 100, 40});
    // Without a state the title is set for the normal state, the one other states fall back to.
    b->setTitleForState("确定");
    b->setTitleForState("按下", ControlStateHighlighted);
    b->setTitleColorForState(Color::rgb(255, 0, 0), ControlStateDisabled);
    EXPECT_EQ(b->currentTitle(), "确定");
    b->setHighlighted(true);
    EXPECT_EQ(b->currentTitle(), "按下");
    b->setHighlighted(false);
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "确定");  // selected falls back to normal
    b->setEnabled(false);
    EXPECT_EQ(b->currentTitleColor(), Color::rgb(255, 0, 0));
    b->setEnabled(true);
    int ups = 0, downs = 0;
    b->addTargetActionForControlEvents([&](Control&) { ++ups; }, ControlEventTouchUpInside);
    // The returned id is the handle for taking this one action off again; a lambda could not be
    // compared to find it.
    auto id = b->addTargetActionForControlEvents([&](Control&) { ++downs; }, ControlEventTouchDown);
    // The events are bits of a mask, so one call can send both, and each action runs once. After
    // the removal the second touch down finds no action, and downs stays at 1.
    b->sendActionsForControlEvents(ControlEventTouchUpInside | ControlEventTouchDown);
    b->removeAction(id);
    b->sendActionsForControlEvents(ControlEventTouchDown);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
    b->layoutIfNeeded();
    EXPECT_EQ(b->titleLabel()->text(), "确定");
    EXPECT_EQ(b->titleLabel()->superview(), b);
    b->setContentEdgeInsets({0, 10, 0, 10});
    // The insets add to the fitted size: 10 on the left and 10 on the right make the text's width
    // plus 20.
    EXPECT_NEAR(b->sizeThatFits({}).width, TextLayout::sizeWithFont("确定", b->titleLabel()->font()).width + 20, 1);

    // An image wider than the button (a photo set on it) lies on the button,
    // cut to its width, and leaves the title no room; a small one sits beside
    // the title, the two centred together.
    auto photo = std::make_shared<Button>(Rect{15, 100, 140, 170});
    photo->setTitleForState("身份证正面");
    photo->setImageForState(Image::imageWithColor(Color::rgb(128, 128, 128), {640, 480}));
    photo->layoutIfNeeded();
    // The 640 by 480 picture is larger than the button both ways, so its frame is held to the
    // button's 140 by 170 bounds.
    EXPECT_EQ(photo->imageView()->frame(), (Rect{0, 0, 140, 170}));
    EXPECT_EQ(photo->titleLabel()->frame().width(), 0);
    auto small = std::make_shared<Button>(Rect{0, 0, 200, 40});
    small->setTitleForState("确定");
    small->setImageForState(Image::imageWithColor(Color::rgb(128, 128, 128), {20, 20}));
    small->layoutIfNeeded();
    const double titleWidth = TextLayout::sizeWithFont("确定", small->titleLabel()->font()).width;
    // Picture and title are centred as one block with no gap between them. For a title 36 wide the
    // picture would start at (200 - 20 - 36) / 2 = 72 and the title at 92.
    EXPECT_NEAR(small->imageView()->frame().x(), (200 - 20 - titleWidth) / 2, 0.5);
    EXPECT_NEAR(small->titleLabel()->frame().x(), small->imageView()->frame().maxX(), 0.5);
}

TEST_F(Views, RenderingShowsBackgroundsCornersBordersAndText) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 60});
    root->setBackgroundColor(Color::white());
    auto box = std::make_shared<View>(Rect{10, 10, 40, 40});
    box->setBackgroundColor(Color::rgb(255, 0, 0));
    // Half the side of the 40 by 40 box, so the box becomes a circle around (30, 30) with its
    // corners left open.
    box->layer()->setCornerRadius(20);
    box->layer()->setBorderWidth(2);
    box->layer()->setBorderColor(Color::rgb(0, 0, 255));
    root->addSubview(box);
    auto label = std::make_shared<Label>(Rect{55, 10, 45, 40});
    label->setText("字");
    label->setFont(Font::boldSystemFontOfSize(30));
    root->addSubview(label);
    auto faded = std::make_shared<View>(Rect{0, 55, 100, 5});
    faded->setBackgroundColor(Color::black());
    faded->setAlpha(0.5);
    root->addSubview(faded);
    auto img = Renderer::imageOfView(*root, 1);
    ASSERT_EQ(img->pixelWidth(), 100);
    EXPECT_NEAR(img->colorAtPixel(30, 30).red, 1, 0.01);   // middle of the circle
    // This pixel is about 26 points from the centre, beyond the radius of 20. Green tells white
    // from the red fill and the blue border, which both have none.
    EXPECT_NEAR(img->colorAtPixel(11, 11).green, 1, 0.01); // rounded corner shows white
    EXPECT_GT(img->colorAtPixel(30, 11).blue, 0.8);        // border at the top edge
    EXPECT_NEAR(img->colorAtPixel(50, 57).red, 0.5, 0.05); // half-transparent black on white
    // Counts dark pixels in the label's frame instead of testing fixed places, since the exact
    // strokes depend on the font. The circle ends left of this area and the faded strip begins
    // below it.
    int dark = 0;
    for (int x = 55; x < 100; ++x)
        for (int y = 10; y < 50; ++y) dark += img->colorAtPixel(x, y).red < 0.5;
    EXPECT_GT(dark, 40);  // the glyph's strokes
    Bytes png = Renderer::pngOfView(*root);
    EXPECT_EQ(Image::imageWithData(png)->pixelWidth(), 200);  // screen scale 2
}

TEST_F(Views, GradientLayersAndMasksRender) {
    auto v = std::make_shared<View>(Rect{0, 0, 20, 20}, GradientLayer::layer());
    // The cast is not checked at run time; it holds because the view was built with a
    // GradientLayer as its layer.
    auto g = std::static_pointer_cast<GradientLayer>(v->layer());
    g->colors = {Color::rgb(255, 0, 0), Color::rgb(0, 0, 255)};
    auto img = Renderer::imageOfView(*v, 1);
    // No direction is set, so the colours run from top to bottom: red in the upper rows, blue in
    // the lower ones.
    EXPECT_GT(img->colorAtPixel(10, 1).red, 0.8);
    EXPECT_GT(img->colorAtPixel(10, 18).blue, 0.8);
    auto mask = ShapeLayer::layer();
    // The mask lets the layer show where the mask itself is opaque, here rows 0 to 9. Row 15 is
    // outside the path and turns transparent.
    mask->setFrame({0, 0, 20, 10});
    mask->path = BezierPath::bezierPathWithRect({0, 0, 20, 10});
    v->layer()->setMask(mask);
    img = Renderer::imageOfView(*v, 1);
    EXPECT_GT(img->colorAtPixel(10, 2).alpha, 0.9);
    EXPECT_LT(img->colorAtPixel(10, 15).alpha, 0.1);
}

TEST_F(Views, ImageViewContentModesAndFrameLoop) {
    auto red = Image::imageWithColor(Color::rgb(255, 0, 0), {10, 10});
    auto blue = Image::imageWithColor(Color::rgb(0, 0, 255), {10, 10});
    auto iv = std::make_shared<ImageView>(Rect{0, 0, 40, 20});
    iv->setImage(red);
    iv->setContentMode(ContentMode::ScaleAspectFit);
    // The 10 by 10 picture is scaled by the smaller of 40 / 10 and 20 / 10, so it is drawn 20 by
    // 20 from x = 10 to x = 30. Pixel 2 is in the empty side strip.
    auto img = Renderer::imageOfView(*iv, 1);
    EXPECT_GT(img->colorAtPixel(20, 10).red, 0.9);
    EXPECT_LT(img->colorAtPixel(2, 10).alpha, 0.1);  // letterboxed
    iv->setAnimationImages({red, blue});
    // The duration is for one round of both pictures, so each shows for half a second and 700 ms
    // falls in the blue one.
    iv->setAnimationDuration(1);
    iv->setAnimationRepeatCount(1);
    iv->startAnimating();
    EXPECT_TRUE(iv->isAnimating());
    RunLoop::main().advanceClock(std::chrono::milliseconds(700));
    EXPECT_GT(Renderer::imageOfView(*iv, 1)->colorAtPixel(20, 10).blue, 0.9);
    // Now 1100 ms have passed, more than the single round of one second. The animation counts as
    // ended without a turn being run, and the view shows its own image again.
    RunLoop::main().advanceClock(std::chrono::milliseconds(400));
    EXPECT_FALSE(iv->isAnimating());
    EXPECT_GT(Renderer::imageOfView(*iv, 1)->colorAtPixel(20, 10).red, 0.9);
}

TEST_F(Views, TheLayoutCheckFindsCutTextsOverlapsViewsPastTheEdgeAndBlankButtonsButWhatAScreenAllows) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    auto label = [&](const std::string& text, Rect frame) {
        auto l = std::make_shared<Label>(frame);
        l->setText(text);
        root->addSubview(l);
        return l;
    };
    // Seventeen full-width characters on one line need far more than 60 points.
    auto cut = label("一段放不下的很长很长很长的标题文字", {10, 10, 60, 20});
    // Fits and touches nothing, so it must not turn up in the list.
    label("合适", {10, 40, 100, 20});
    auto first = label("第一行", {10, 70, 100, 30});
    // Covers the lower half of the label before it, from y = 85 to 100. The later label, drawn on
    // top, is the one reported.
    auto over = label("盖住第一行", {10, 85, 100, 30});
    // Its right edge is at 380, past the screen's 320.
    auto past = label("出界", {300, 120, 80, 20});
    auto blank = std::make_shared<Button>(Rect{10, 160, 60, 30});
    root->addSubview(blank);
    auto titled = std::make_shared<Button>(Rect{100, 160, 60, 30});
    titled->setTitleForState("确定");
    // Keeps the title readable on the white root; a faint title would add an entry to the exact
    // list expected below.
    titled->setTitleColorForState(Color::systemBlue());
    root->addSubview(titled);

    auto kinds = [] {
        std::vector<std::string> out;
        for (auto& p : LayoutCheck::check()) out.push_back(p.kind + " " + p.view);
        // Sorting makes the comparison independent of the order in which the check walks the
        // views. The kind comes first in each string, so it decides the order.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"blank button Button", "cut Label \"一段放不下的很长很长很长的标题文字\"",
                                                 "offscreen Label \"出界\"", "overlap Label \"盖住第一行\""}));
    // An allowance belongs to one view and one sort of problem, so each of the four findings needs
    // its own.
    LayoutCheck::allow(cut, LayoutCheck::MayCut, "an ellipsis is meant");
    LayoutCheck::allow(over, LayoutCheck::MayCover, "a badge");
    LayoutCheck::allow(past, LayoutCheck::MayLeaveScreen, "sliding in");
    LayoutCheck::allow(blank, LayoutCheck::MayBeBlank, "a touch area");
    EXPECT_EQ(kinds(), std::vector<std::string>{});
    auto problems = LayoutCheck::check(*first);
    EXPECT_TRUE(problems.empty());
}

// A button whose picture is still on its way is not blank; once the load
// has ended without a picture it is.
TEST_F(Views, TheLayoutCheckTakesAPictureOnItsWayForAPicture) {
    // Lets the test decide when the load ends. No image is ever set, so the flag alone makes the
    // difference.
    struct Loading : ImageView {
        using ImageView::ImageView;
        bool loading = true;
        bool isLoadingImage() const override { return loading; }
    };
    auto button = std::make_shared<Button>(Rect{10, 10, 80, 80});
    auto picture = std::make_shared<Loading>(Rect{0, 0, 80, 80});
    button->addSubview(picture);
    window->addSubview(button);
    EXPECT_TRUE(LayoutCheck::check(*button).empty());
    picture->loading = false;
    // An assertion on the size, because the next line reads the first element.
    ASSERT_EQ(LayoutCheck::check(*button).size(), 1u);
    EXPECT_EQ(LayoutCheck::check(*button)[0].kind, "blank button");
}

TEST_F(Views, TheLayoutCheckMeasuresAnAttributedTextInItsOwnFont) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    TextAttributes small;
    // Smaller than the labels' own font. Measured at 17 points, both texts would need more room
    // than sizeToFit gives them at 12, and the check would report cuts that are not there.
    small.font = Font::systemFontOfSize(12);
    const std::string text = "温馨提示：网上订票成功后请凭身份证到车站取票，客服电话 0791-88886666";
    auto tips = std::make_shared<Label>(Rect{10, 10, 300, 20});  // its own font stays 17
    tips->setNumberOfLines(0);
    tips->setAttributedText(AttributedString(text, small));
    tips->sizeToFit();
    auto line = std::make_shared<Label>(Rect{10, 100, 10, 20});
    line->setAttributedText(AttributedString("短", small));
    line->sizeToFit();
    root->addSubview(tips);
    root->addSubview(line);
    EXPECT_TRUE(LayoutCheck::check(*root).empty());
    // Ten points are less than even one line at 12 points needs, so the check must still find a
    // real cut in an attributed text.
    tips->setFrame({10, 10, 300, 10});
    EXPECT_EQ(LayoutCheck::check(*root).size(), 1u);
}

// A one-line label clips its text to its frame: a frame lower than the
// glyphs cuts them, one that leaves out only the line's spacing does not.
TEST_F(Views, TheLayoutCheckFindsAOneLineTextTallerThanItsFrame) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    auto line = std::make_shared<Label>(Rect{10, 10, 200, 12});
    line->setFont(Font::systemFontOfSize(17));
    line->setText("地址：中山路100号");
    root->addSubview(line);
    const double lineHeight = line->sizeThatFits({}).height;
    ASSERT_EQ(LayoutCheck::check(*root).size(), 1u);
    EXPECT_EQ(LayoutCheck::check(*root)[0].kind, "cut");
    // The width of 200 is enough for this text, so the detail has to name the height as the side
    // that is short.
    EXPECT_NE(LayoutCheck::check(*root)[0].detail.find("height"), std::string::npos) << LayoutCheck::check(*root)[0].detail;
    line->setFrame({10, 10, 200, 17});  // the glyphs' height, less than the line's
    // Guards the premise: if the font's line were no higher than 17, the check after it would
    // prove nothing.
    ASSERT_LT(17, lineHeight);
    EXPECT_TRUE(LayoutCheck::check(*root).empty());
    LayoutCheck::allow(line, LayoutCheck::MayCut, "cut on purpose");
    line->setFrame({10, 10, 200, 12});
    EXPECT_TRUE(LayoutCheck::check(*root).empty());
}

// A text counts as faint when its colour hardly stands out from what is drawn
// behind its glyphs: a bar's colour, a picture, its own background or a
// coloured run's, faded by its alpha; a page under a dark shade drawn over
// it later (a dialog's backdrop) is not what is read then.
TEST_F(Views, TheLayoutCheckFindsATextFaintOnWhatLiesBehindIt) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    auto bar = std::make_shared<View>(Rect{0, 0, 320, 44});
    bar->setBackgroundColor(Color::rgb(250, 250, 250));
    root->addSubview(bar);
    // Takes the parent as an argument, since what lies behind a text depends on where it is added.
    auto label = [](const std::shared_ptr<View>& in, Rect frame, const std::string& text, Color color) {
        auto l = std::make_shared<Label>(frame);
        l->setText(text);
        l->setTextColor(color);
        in->addSubview(l);
        return l;
    };
    auto title = label(bar, {100, 10, 120, 24}, "缴水费", Color::white());
    label(bar, {10, 10, 60, 24}, "返回", Color::rgb(0, 100, 220));
    auto picture = std::make_shared<ImageView>(Rect{0, 60, 320, 100});
    // Close to the text colour below, while white would stand out from it; the picture, not the
    // white root, must count as the background.
    picture->setImage(Image::imageWithColor(Color::rgb(200, 40, 30), {320, 100}));
    root->addSubview(picture);
    auto onPicture = label(root, {20, 80, 200, 24}, "限时优惠", Color::rgb(210, 50, 40));
    // This grey on white is faint, while the darker 102 set further down is not, so the limit lies
    // between the two.
    auto none = label(root, {20, 180, 200, 24}, "暂无记录", Color::rgb(153, 153, 153));
    auto faded = label(root, {20, 220, 200, 24}, "已过期", Color::black());
    // Black at a tenth over white comes out as a light grey of about 230, though the text colour
    // itself is black.
    faded->setAlpha(0.1);
    auto ownBackground = label(root, {20, 260, 200, 24}, "立即缴费", Color::rgb(255, 255, 255));
    ownBackground->setBackgroundColor(Color::rgb(245, 245, 245));
    auto runs = label(root, {20, 300, 280, 24}, "", Color::black());
    AttributedString mixed("应缴 ", {});
    TextAttributes onYellow;
    onYellow.foregroundColor = Color::white();
    onYellow.backgroundColor = Color::rgb(255, 240, 120);
    // Only this run is faint, white on light yellow; the black run before it is readable. One
    // faint run is enough to report the label, under its whole text.
    mixed.append(AttributedString("12.50", onYellow));
    runs->setAttributedText(mixed);
    label(root, {20, 340, 200, 24}, "在暗处", Color::black());
    // A text on a picture still on its way is judged once the picture has come.
    struct Loading : ImageView {
        using ImageView::ImageView;
        bool loading = true;
        bool isLoadingImage() const override { return loading; }
    };
    auto banner = std::make_shared<Loading>(Rect{0, 500, 320, 60});
    root->addSubview(banner);
    label(root, {20, 520, 100, 20}, "扫一扫", Color::white());
    // A ribbon turned across a corner, on its own colour: read where it lies.
    auto ribbon = label(root, {240, 470, 60, 15}, "满100减5", Color::white());
    ribbon->setBackgroundColor(Color::rgb(200, 20, 90));
    // The turn is about the centre, so the ends of the upright 60 by 15 frame now lie beyond the
    // ribbon, over white. A check that looked there would wrongly call the white text faint.
    ribbon->setTransform(AffineTransform::rotation(M_PI / 4));
    // A button that takes no touches may fade its title; one that does may not.
    auto grey = Color::rgb(219, 219, 219);
    auto disabled = std::make_shared<Button>(Rect{20, 380, 130, 40});
    disabled->setTitleForState("下一步");
    disabled->setBackgroundColor(grey);
    // Same grey and same default title colour as the next button; taking no touches is what
    // excuses this one.
    disabled->setEnabled(false);
    root->addSubview(disabled);
    auto enabled = std::make_shared<Button>(Rect{170, 380, 130, 40});
    enabled->setTitleForState("放弃");
    enabled->setBackgroundColor(grey);
    root->addSubview(enabled);
    // Added to the window after the root, so it is drawn over the whole page. White under it comes
    // out at about 102.
    auto dimming = std::make_shared<View>(root->bounds());
    dimming->setBackgroundColor(Color::black().withAlpha(0.6));
    dimming->setUserInteractionEnabled(false);
    window->addSubview(dimming);

    auto faint = [&] {
        std::vector<std::string> out;
        for (auto& p : LayoutCheck::check())
            if (p.kind == "faint") out.push_back(p.view);
        std::sort(out.begin(), out.end());
        return out;
    };
    // Under a dialog's dark shade the page is not what the user reads.
    EXPECT_EQ(faint(), std::vector<std::string>{});
    // Nothing on the page itself changes here; with the shade gone its seven faint texts are
    // judged again. A button's title is reported as the label inside the button.
    dimming->removeFromSuperview();
    EXPECT_EQ(faint(), (std::vector<std::string>{"Label \"已过期\"", "Label \"应缴 12.50\"", "Label \"放弃\"",
                                                 "Label \"暂无记录\"", "Label \"立即缴费\"", "Label \"缴水费\"",
                                                 "Label \"限时优惠\""}));
    for (auto& p : LayoutCheck::check()) {
        if (p.view == "Label \"缴水费\"") {
            // The detail gives the colour found behind the text in hex: the bar's 250 is FA, which
            // shows that the bar was measured and not the white root.
            EXPECT_NE(p.detail.find("FAFAFA"), std::string::npos) << p.detail;
        }
    }
    // Plain text replaces the attributed runs and their colours, so the label is black on white
    // again. The lines after it clear the other six, by a new text colour, a new background or an
    // allowance.
    runs->setText("应缴 12.50");
    title->setTextColor(Color::black());
    onPicture->setTextColor(Color::white());
    LayoutCheck::allow(faded, LayoutCheck::MayFade, "a watermark");
    none->setTextColor(Color::rgb(102, 102, 102));
    ownBackground->setBackgroundColor(Color::rgb(0, 100, 210));
    enabled->setBackgroundColor(Color::rgb(0, 110, 180));
    EXPECT_EQ(faint(), std::vector<std::string>{});
    // The load has ended without a picture, so the white text is now judged against the white root
    // behind the empty banner.
    banner->loading = false;
    EXPECT_EQ(faint(), std::vector<std::string>{"Label \"扫一扫\""});
}

// A picture larger than its view, drawn at its own size or filling the longer
// side, covers what lies around unless the view or a view holding it clips it.
TEST_F(Views, TheLayoutCheckFindsAPictureDrawnPastItsFrame) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    auto photo = std::make_shared<ImageView>(Rect{15, 38, 140, 170});
    photo->setImage(Image::imageWithColor(Color::gray(), {640, 480}));
    // Drawn at its own 640 by 480, the picture reaches 250 points past the frame on the left and
    // right and 155 above and below.
    photo->setContentMode(ContentMode::Center);
    root->addSubview(photo);
    auto overflows = [&] {
        std::vector<std::string> out;
        for (auto& p : LayoutCheck::check(*root))
            if (p.kind == "overflow") out.push_back(p.view);
        return out;
    };
    EXPECT_EQ(overflows(), std::vector<std::string>{"ImageView"});
    // Filling scales by the larger ratio, 170 / 480, which makes the picture about 227 wide in a
    // frame of 140, so it still sticks out at the sides.
    photo->setContentMode(ContentMode::ScaleAspectFill);
    EXPECT_EQ(overflows(), std::vector<std::string>{"ImageView"});
    // Neither mode leaves the frame: fitting gives 140 by 105, and scaling to fill gives exactly
    // 140 by 170.
    for (ContentMode m : {ContentMode::ScaleAspectFit, ContentMode::ScaleToFill}) {
        photo->setContentMode(m);
        EXPECT_TRUE(overflows().empty());
    }
    photo->setContentMode(ContentMode::Center);
    photo->setClipsToBounds(true);
    EXPECT_TRUE(overflows().empty());
    // Clipped by the slot that holds it, to the slot's frame.
    photo->setClipsToBounds(false);
    auto slot = std::make_shared<View>(Rect{15, 38, 140, 170});
    slot->setClipsToBounds(true);
    root->addSubview(slot);
    // The frame is now in the slot's coordinates; as the slot took over the old position, the
    // photo stays at the same place on the screen.
    photo->setFrame({0, 0, 140, 170});
    slot->addSubview(photo);
    EXPECT_TRUE(overflows().empty());
    // Without the slot's clipping nothing up the tree cuts the picture, so it is reported again.
    slot->setClipsToBounds(false);
    EXPECT_EQ(overflows(), std::vector<std::string>{"ImageView"});
    // The same allowance that lets one view cover another also excuses a picture drawn past its
    // frame.
    LayoutCheck::allow(photo, LayoutCheck::MayCover, "drawn over its neighbours");
    EXPECT_TRUE(overflows().empty());
}

TEST_F(Views, TheLayoutCheckTakesAViewInsideAnotherAtFractionalFramesForNoOverlap) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(Color::white());
    window->addSubview(root);
    auto picture = std::make_shared<ImageView>(Rect{29, 79, 262, 108});
    picture->setImage(Image::imageWithColor(Color::white(), {262, 108}));
    root->addSubview(picture);
    // A text over its picture, centred at 62 % of its height: fractional edges.
    auto text = std::make_shared<Label>(Rect{0, 0, 262 * 0.85, 108 * 0.6});
    // Gives the text a frame from about (48.65, 113.56) to (271.35, 178.36), wholly inside the
    // picture, which ends at (291, 187). A view lying inside another counts as placed on it, and
    // rounding the fractional edges must not make it seem to stick out.
    text->setCenter({29 + 262 * 0.5, 79 + 108 * 0.62});
    text->setNumberOfLines(2);
    text->setText("缴费");
    root->addSubview(text);
    EXPECT_TRUE(LayoutCheck::check(*root).empty());
}
