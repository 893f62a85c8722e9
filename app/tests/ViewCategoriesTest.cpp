/*
 * Checks the small helpers that extend colours, images, buttons and views. Two hex parsers sit
 * side by side with different rules: UIColorExtend turns bad text into black and ignores trailing
 * digits, while UIColorCategory reads alpha from the front and throws on a wrong length. The view
 * helpers work on frames, so their expected numbers build on the calls before them.
 */
#include <gtest/gtest.h>

#include "app/PXAttributedString.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorCategory.h"
#include "app/UIColorExtend.h"
#include "app/UIColorFromHex.h"
#include "app/UIImageBt.h"
#include "app/UIViewHelper.h"
#include "app/UIViewSize.h"
#include "platform/foundation/Exception.h"
#include "platform/ui/Image.h"

using namespace platform;

TEST(ViewCategories, ColoursFromHexTexts) {
    EXPECT_EQ(UIColorExtend::getColor("313131"), Color::rgb(0x31, 0x31, 0x31));
    EXPECT_EQ(UIColorExtend::getColor("#313131"), UIColorExtend::getColor("313131"));
    EXPECT_EQ(UIColorExtend::getColor("#12345"), Color::black());  // "#" and five digits
    EXPECT_EQ(UIColorExtend::getColor("0091"), Color::black());
    EXPECT_EQ(UIColorExtend::getColor("0091eaff"), Color::rgb(0, 0x91, 0xea));  // the last two ignored
    EXPECT_EQ(UIColorExtend::getColorAlpha("ffffff", 0.5), Color::white(1, 0.5));

    EXPECT_EQ(UIColorCategory::colorWithHexString("F00"), Color::rgb(255, 0, 0));
    // Eight digits put alpha first: 80 is 128 of 255, and the remaining ff0000 is red.
    // UIColorExtend reads its first six digits as the colour instead, so the two are not
    // interchangeable for such texts.
    EXPECT_EQ(UIColorCategory::colorWithHexString("#80ff0000"), Color::rgb(255, 0, 0, 128 / 255.0));
    // In the short form each digit is doubled, so 8F00 stands for 88FF0000.
    EXPECT_EQ(UIColorCategory::colorWithHexString("8F00"), Color::rgb(255, 0, 0, 0x88 / 255.0));
    EXPECT_EQ(UIColorCategory::colorWithHexString("0091ea"), UIColorExtend::getColor("0091ea"));
    try {
        UIColorCategory::colorWithHexString("12345");
        // Reached only if nothing was thrown; without it the test would pass when the parser
        // accepts five digits.
        FAIL() << "five digits are not a colour";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "Invalid color value");
        EXPECT_NE(e.reason().find("Color value 12345 is invalid."), std::string::npos);
    }
    EXPECT_EQ(UIColorFromHex::colorWithHex(0x0091ea), Color::rgb(0, 0x91, 0xea));

    // The rectangle's offset is part of the drawing: the image has the size 10 by 10, but filling
    // starts 5 points down, so its upper part stays transparent.
    auto image = UIImageBt::imageWithColorRect(Color::rgb(255, 0, 0), {0, 5, 10, 10});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{10, 10}));
    EXPECT_EQ(image->colorAtPixel(2, 2).alpha, 0);  // above the offset origin nothing is filled
    EXPECT_EQ(image->colorAtPixel(2, 15), Color::rgb(255, 0, 0));

    auto text = PXAttributedString::createWithTextColorFontSize("余额", "e84f41", 14);
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, UIColorExtend::getColor("e84f41"));
}

TEST(ViewCategories, ButtonStyles) {
    struct Case {
        std::string style;
        bool interaction;
        double corner;
        long tag;
    };
    // Styles 5 and 11 switch the button off, and the first three round its corners. Style 9 does
    // not take over the tag, so 0 remains although 3 is passed.
    for (const Case& c : std::vector<Case>{{"1", true, 8, 3}, {"5", false, 8, 3}, {"11", false, 8, 3},
                                           {"6", true, 0, 3}, {"10", true, 0, 3}, {"9", true, 0, 0}}) {
        Button button(Rect{0, 0, 100, 40});
        // Switched off beforehand, so that an enabled button can only be the work of the style.
        button.setUserInteractionEnabled(false);
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(button, c.style, "确定", 3);
        EXPECT_EQ(button.isUserInteractionEnabled(), c.interaction) << c.style;
        EXPECT_EQ(button.layer()->cornerRadius(), c.corner) << c.style;
        EXPECT_EQ(button.tag(), c.tag) << c.style;
    }
    // Backgrounds are of the size the button has when styled.
    Button small(Rect{0, 0, 10, 10});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(small, "1", "确定", 1);
    small.setFrame({0, 0, 200, 44});
    // The background was drawn for 10 by 10 and does not follow the new frame, so a button should
    // have its final size before it is styled.
    EXPECT_EQ(small.backgroundImageForState(ControlStateNormal)->size(), (Size{10, 10}));
    EXPECT_EQ(small.titleColorForState(ControlStateDisabled), Color::white(1, 0.5));
    EXPECT_EQ(small.titleForState(ControlStateHighlighted), "确定");
}

TEST(ViewCategories, FrameShortcutsAndTags) {
    auto parent = std::make_shared<View>(Rect{0, 0, 300, 200});
    auto child = std::make_shared<View>(Rect{10, 20, 50, 40});
    parent->addSubview(child);
    // Moves the view without resizing it: with a width of 50, a right edge at 100 puts x at 50.
    UIViewSize::setRight(*child, 100);
    EXPECT_EQ(child->frame(), (Rect{50, 20, 50, 40}));
    UIViewSize::setBottom(*child, 100);
    // The height of 40 is kept, so y becomes 100 - 40 = 60.
    EXPECT_EQ(child->frame().y(), 60);
    EXPECT_EQ(UIViewSize::centerx(*child), 25);  // half its own width, not its centre
    UIViewSize::setCenterx(*child, 12345);        // the argument is ignored
    // The view is centred in its parent, which is 300 wide, so x is 150.
    EXPECT_EQ(child->center().x, 150);
    UIViewSize::setCentery(*child, 0);
    // The same holds vertically: half the parent's 200 and not the 0 passed in.
    EXPECT_EQ(child->center().y, 100);
    UIViewSize::setWidth(*child, -20);  // standardised
    EXPECT_EQ(child->frame().width(), 20);

    auto grandchild = std::make_shared<View>(Rect{});
    grandchild->setTag(7);
    child->addSubview(grandchild);
    // The search covers direct subviews only, so the parent does not find its grandchild, while
    // the child below does.
    EXPECT_FALSE(UIViewHelper::subViewWithTag(*parent, 7));  // two levels down
    EXPECT_EQ(UIViewHelper::subViewWithTag(*child, 7), grandchild);
    UIViewHelper::cropRound(*child);
    // The view is now 20 wide and 40 high, so the radius equals half its height. Clipping is
    // switched on too, so that its content follows the rounded shape.
    EXPECT_EQ(child->layer()->cornerRadius(), 20);
    EXPECT_TRUE(child->clipsToBounds());
}
