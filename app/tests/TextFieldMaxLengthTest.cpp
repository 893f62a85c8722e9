/*
 * Types into a real text field through the UI driver and checks how the length limit treats plain
 * typing and input method composition. The limit is attached to the field from outside and can be
 * changed while the field is in use.
 */
#include <gtest/gtest.h>

#include "app/UITextFieldMaxLength.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

class TextFieldMaxLengthTest : public platform::testing::UiTest {};

TEST_F(TextFieldMaxLengthTest, ATwelfthCharacterIsCutButCompositionWaitsForItsCommit) {
    auto field = std::make_shared<TextField>(Rect{10, 40, 300, 40});
    window->addSubview(field);
    // Zero stands for a field that was never given a limit.
    EXPECT_EQ(UITextFieldMaxLength::maxLength(*field), 0u);
    UITextFieldMaxLength::setMaxLength(*field, 11);
    UITextFieldMaxLength::setMaxLength(*field, 11);  // one observer however often
    Driver driver;
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(driver.type("138000000001"));
    EXPECT_EQ(field->text(), "13800000000");

    UITextFieldMaxLength::setMaxLength(*field, 4);
    field->setText("");
    ASSERT_TRUE(driver.type("王"));
    ASSERT_TRUE(driver.compose("xiaoming"));  // composing beyond the limit: not cut yet
    EXPECT_EQ(field->text(), "王xiaoming");
    ASSERT_TRUE(driver.commitComposition("小明同学"));
    // The committed text would be five units long, 王小明同学, so the limit of 4 drops the last.
    EXPECT_EQ(field->text(), "王小明同");  // cut once committed, in UTF-16 units
}
