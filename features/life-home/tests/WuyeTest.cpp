/*
 * Checks the property fee screens without any server: the query form with its unfolding city list,
 * and the result screen with its amount check, hint popup and bill text. The form is created by
 * class name, the way the app's manager opens screens, while the result screen is built directly
 * and given its bill as JSON before it is shown. Taps and waits go through the driver, since the
 * list unfolds and toasts vanish over time.
 */
#include <gtest/gtest.h>

#include "shell/AppManager.h"
#include "app/widgets/MyTextField.h"
#include "features/life-home/bills/WuyeQueryViewController.h"
#include "features/life-home/bills/WuyeResultViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using lifetest::localized;

namespace {

class WuyeTest : public lifetest::BillTest {};

TEST_F(WuyeTest, TheFormOpensByNameUnfoldsItsCityListAndKeepsItOpen) {
    auto screen = std::dynamic_pointer_cast<WuyeQueryViewController>(
        AppManager::defaultManager()->getInstanceWithClassName("WuyeQueryViewController"));
    ASSERT_TRUE(screen);
    show(screen);
    EXPECT_EQ(screen->title(), "物业费");
    EXPECT_EQ(screen->cityArray().size(), 11u);
    EXPECT_EQ(screen->cityNameLabel()->text(), localized("text_weimo"));
    EXPECT_TRUE(screen->cityTableview()->isHidden());

    ASSERT_TRUE(driver.tap(screen->roomFields()[0]));
    ASSERT_TRUE(driver.type("3"));
    // The button is found by its tag, as the screen offers no accessor for it that this test could
    // use.
    ASSERT_TRUE(driver.tap(driver.find([](const View& v) {
        return dynamic_cast<const Button*>(&v) && v.tag() == WuyeQueryViewController::kCityTag;
    })));
    // Opening the list must close the keyboard that typing in the room field brought up.
    EXPECT_FALSE(screen->roomFields()[0]->isFirstResponder());
    // Time for the list to finish unfolding before its height is compared.
    driver.wait(0.4);
    EXPECT_FALSE(screen->cityTableview()->isHidden());
    EXPECT_EQ(screen->cityTableview()->frame().height(), WuyeQueryViewController::kCityListHeight);
    // Picking the third row neither folds the list nor changes the city name, and the first row
    // still has the highlight colour.
    ASSERT_TRUE(driver.tapRow(screen->cityTableview(), {0, 2}));
    EXPECT_FALSE(screen->cityTableview()->isHidden());
    EXPECT_EQ(screen->cityNameLabel()->text(), localized("text_weimo"));
    auto first = screen->cityTableview()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(first->contentView()->viewWithTag(1))->textColor().hex(), "0091EA");
    EXPECT_EQ(screen->accountTableview()->numberOfRowsInSection(0), 0);
}

TEST_F(WuyeTest, TheResultRefusesNoAmountAndShowsTheHintOverTheBar) {
    auto screen = std::make_shared<WuyeResultViewController>();
    show(screen);
    EXPECT_EQ(screen->noticeLabel()->frame().height(), 0);
    const Rect field = screen->costField()->frame();
    // With no notice its height is 0, so the button sits directly at the field's bottom plus 20
    // plus the button margin.
    EXPECT_EQ(screen->payButton()->frame().y(), field.y() + field.height() + 20 + screen->buttonMargin());
    ASSERT_TRUE(driver.tap(screen->payButton()));
    EXPECT_TRUE(driver.findByText(localized("life_toast_payment_not_empty")));
    // Lets the first toast go; otherwise the same text would still be found after the second tap
    // and prove nothing.
    driver.wait(3.1);
    // An amount of zero is treated like an empty field.
    screen->costField()->setText("0");
    ASSERT_TRUE(driver.tap(screen->payButton()));
    EXPECT_TRUE(driver.findByText(localized("life_toast_payment_not_empty")));
    driver.wait(3.1);

    ASSERT_TRUE(driver.tap(driver.find([](const View& v) {
        return dynamic_cast<const Button*>(&v) && v.tag() == WuyeResultViewController::kHintTag;
    })));
    // The popup hangs on the window and not on the screen's view, which is what lets it cover the
    // navigation bar.
    EXPECT_EQ(screen->popupView()->superview(), window);
    ASSERT_TRUE(driver.tapText("关闭"));
    EXPECT_FALSE(screen->popupView()->superview());
}

TEST_F(WuyeTest, TheResultShowsTheBillItsExchangeTextGives) {
    auto screen = std::make_shared<WuyeResultViewController>();
    // lastPayMonth is a JSON number on purpose, unlike the other values, which are strings.
    screen->setExchangeJsonString(R"({"yezhuName":"张三","fanghao":"3栋2单元301室","averagePay":"120.00元",)"
                                  R"("lastPayMonth":7,"notice":"按月缴纳"})");
    show(screen);
    EXPECT_TRUE(driver.findByText("张三"));
    EXPECT_TRUE(driver.findByText("3栋2单元301室"));
    EXPECT_TRUE(driver.findByText("120.00元"));
    EXPECT_FALSE(driver.findByText("7"));  // a value that is no text is not shown
    // The prefix is added by the screen, and the label gets a height once there is a notice.
    EXPECT_EQ(screen->noticeLabel()->text(), "注:按月缴纳");
    EXPECT_GT(screen->noticeLabel()->frame().height(), 0);
}

}  // namespace
