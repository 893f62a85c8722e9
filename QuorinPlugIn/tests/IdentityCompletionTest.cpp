#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class IdentityCompletionTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(true);
        screen_ = std::make_shared<RuvexUpdateInfoViewController>();
        nav->pushViewControllerAnimated(screen_, false);
        driver.settle();
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    std::shared_ptr<RuvexUpdateInfoViewController> screen_;
};

TEST_F(IdentityCompletionTest, NextLightsForANameAndANumberOfTheCardsForm) {
    EXPECT_EQ(screen_->viewBaseNav()->lblTitle()->text(), "补全身份信息");
    typeInto(screen_->nameTextField(), "张三");
    struct Case {
        const char* number;
        bool lit;
    };
    for (const Case& c : {Case{"11010119900101123", false}, Case{"11010119900101123X", true},
                          Case{"11010119900101123x", true}, Case{"110101199001011", true},
                          Case{"000000000000000000", true}, Case{"1101011990010112", false}}) {
        screen_->idNoTextField()->setText("");
        typeInto(screen_->idNoTextField(), c.number);
        EXPECT_EQ(screen_->nextBtn()->isEnabled(), c.lit) << c.number;
    }
    // A 19th character cannot be typed; a blank cannot be typed into the name.
    screen_->idNoTextField()->setText("");
    typeInto(screen_->idNoTextField(), "1101011990010112345");
    EXPECT_EQ(screen_->idNoTextField()->text(), "110101199001011234");
    typeInto(screen_->nameTextField(), " ");
    EXPECT_EQ(screen_->nameTextField()->text(), "张三");
    ASSERT_TRUE(driver.tap(screen_->nextBtn()));
    driver.settle();
    auto upload = top<RuvexIdcardController>();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->name(), "张三");
    EXPECT_EQ(upload->idno(), "110101199001011234");
}

TEST_F(IdentityCompletionTest, LeavingTheNumberIncompleteSaysSo) {
    typeInto(screen_->idNoTextField(), "11010119900101123");
    ASSERT_TRUE(driver.tap(screen_->nameTextField()));
    ASSERT_TRUE(await([&] { return alertShows(RuvexUpdateInfoViewController::kBadIdNo); }));
    EXPECT_FALSE(screen_->nextBtn()->isEnabled());
}
