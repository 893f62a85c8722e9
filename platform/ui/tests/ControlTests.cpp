// Alerts, action sheets, pickers and the small controls.
#include <gtest/gtest.h>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Drives alerts, action sheets, pickers and small controls through the fixture's driver and
// window, then checks both the control's own state and what its delegate or action was told. Two
// recording helpers act as delegates: one keeps the button indexes reported by alerts and sheets,
// the other supplies picker rows and keeps the picks. A test that needs a recorder builds its own,
// but within that test the log accumulates, so later expectations count on earlier entries.
// Controls are shown or added to the window before the driver acts on them, while the thumb
// picture is rendered without a window.
class AlertLog : public AlertViewDelegate, public ActionSheetDelegate {
public:
    // The tag is kept beside the index so that alerts sharing one log can be told apart.
    void alertViewClickedButtonAtIndex(AlertView& a, long i) override { clicks.push_back({a.tag(), i}); }
    void alertViewDidDismissWithButtonIndex(AlertView&, long i) override { dismissed.push_back(i); }
    void actionSheetClickedButtonAtIndex(ActionSheet&, long i) override { sheetClicks.push_back(i); }
    std::vector<std::pair<long, long>> clicks;
    // Sheet clicks have a list of their own, so their indexes do not mix with those of alerts.
    std::vector<long> dismissed, sheetClicks;
};

class Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    long numberOfComponentsInPickerView(PickerView&) override { return 2; }
    // The three rows of component 0 must match the three titles below, because the title lookup
    // does not check its index. Component 1 has rows 0 to 11.
    long pickerViewNumberOfRowsInComponent(PickerView&, long c) override { return c == 0 ? 3 : 12; }
    std::string pickerViewTitleForRowForComponent(PickerView&, long r, long c) override {
        // Rows count from 0 and months from 1, so row 5 of component 1 reads "6月".
        return c == 0 ? std::vector<std::string>{"北京", "上海", "广州"}[r] : std::to_string(r + 1) + "月";
    }
    // The row comes first in the pair: {5, 1} is row 5 of component 1.
    void pickerViewDidSelectRowInComponent(PickerView&, long r, long c) override { picks.push_back({r, c}); }
    std::vector<std::pair<long, long>> picks;
};
}  // namespace

class Controls : public UiTest {
protected:
};

TEST_F(Controls, AlertAnsweredByTitleReportsItsIndexWithCancelZero) {
    auto log = std::make_shared<AlertLog>();
    auto alert = std::make_shared<AlertView>("提示", "确定要退出吗？", log, std::string("取消"),
                                             std::vector<std::string>{"确定"});
    alert->setTag(12);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    alert->show();
    EXPECT_TRUE(driver.findByText("确定要退出吗？"));
    EXPECT_NE(driver.outline().find("AlertView"), std::string::npos);
    // The answer is asserted because the checks after it read what this click left in the log.
    ASSERT_TRUE(driver.answerAlert("确定"));
    // The pair is the tag 12 set above and index 1, the first button after cancel.
    EXPECT_EQ(log->clicks, (std::vector<std::pair<long, long>>{{12, 1}}));
    EXPECT_EQ(log->dismissed, (std::vector<long>{1}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(driver.findByText("确定要退出吗？"));

    // Without a cancel button the first button is 0; dismissing in code tells the delegate too.
    auto plain = std::make_shared<AlertView>("", "已保存", log, std::nullopt, std::vector<std::string>{"好", "再看看"});
    plain->show();
    driver.answerAlert("好");
    EXPECT_EQ(log->clicks.back().second, 0);
    auto again = std::make_shared<AlertView>("t", "m", log, std::string("取消"));
    again->show();
    again->dismissWithClickedButtonIndexAnimated(0, true);
    EXPECT_EQ(log->dismissed.back(), 0);
    EXPECT_EQ(log->clicks.size(), 2u);  // dismissing in code is no click
    // The dismissed alert can no longer be answered, so the driver finds no button to press and
    // returns false.
    EXPECT_FALSE(driver.answerAlert("取消"));
}

TEST_F(Controls, AnAlertWithAContainerViewPutsItsButtonsBelowIt) {
    auto log = std::make_shared<AlertLog>();
    // "取消" is passed as an ordinary button here, not as the cancel title, so it takes index 0 and
    // "立即开启" takes 1.
    auto alert = std::make_shared<AlertView>("", "", log, std::nullopt, std::vector<std::string>{"取消", "立即开启"});
    auto content = std::make_shared<View>(Rect{0, 0, 280, 150});
    auto label = std::make_shared<Label>(Rect{0, 0, 280, 60});
    label->setText("无法定位");
    content->addSubview(label);
    alert->setContainerView(content);
    std::vector<long> blockTaps;
    // The order is checked inside the block, since once the answer returns both logs are filled
    // and no longer show which came first.
    alert->setOnButtonTouchUpInside([&](AlertView&, long index) {
        blockTaps.push_back(index);
        EXPECT_TRUE(log->clicks.empty());  // the block comes before the delegate
    });
    alert->show();
    EXPECT_TRUE(driver.findByText("无法定位"));
    // The alert takes its width from the 280-point container.
    EXPECT_EQ(alert->frame().width(), 280);
    auto button = driver.findByText("立即开启");
    ASSERT_TRUE(button);
    // The button's bounds are converted to the alert's coordinates because its frame counts from
    // its own superview. The container is 150 high, so the button's top must be at 150 or lower.
    EXPECT_GE(button->convertRectToView(button->bounds(), alert.get()).origin.y, 150);
    ASSERT_TRUE(driver.answerAlert("立即开启"));
    EXPECT_EQ(blockTaps, std::vector<long>{1});
    EXPECT_EQ(log->clicks.size(), 1u);
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(Controls, ASlidersThumbPictureShowsAtItsOwnSize) {
    // A 10-point red thumb at the middle of a slider: red at its centre, and
    // nothing of it 8 points off, where a thumb stretched to the default knob would reach.
    auto slider = std::make_shared<Slider>(Rect{0, 0, 200, 40});
    slider->setMaximumValue(100);
    slider->setValue(50);
    slider->setThumbImageForState(Image::imageWithColor(Color::rgb(255, 0, 0), {10, 10}, 2), ControlStateNormal);
    // With both parts of the track clear, what is sampled off the centre can only come from the
    // thumb.
    slider->setMaximumTrackTintColor(Color::clear());
    slider->setMinimumTrackTintColor(Color::clear());
    auto picture = Renderer::imageOfView(*slider, 2);
    ASSERT_TRUE(picture);
    // Pixels, not points: at scale 2 the slider is 400 by 80 pixels, and value 50 of 100 puts the
    // thumb's centre at (200, 40). Sixteen pixels are 8 points, beyond the thumb's half width of
    // 5.
    const Color centre = picture->colorAtPixel(200, 40), off = picture->colorAtPixel(200 + 16, 40 + 16);
    EXPECT_GT(centre.red, 0.9);
    EXPECT_LT(centre.green, 0.1);
    EXPECT_LT(off.alpha, 0.1);
}

TEST_F(Controls, AlertTextInputAndActionSheetIndexes) {
    auto log = std::make_shared<AlertLog>();
    auto ask = std::make_shared<AlertView>("输入密码", "", log, std::string("取消"), std::vector<std::string>{"确定"});
    ask->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    ask->show();
    // Showing the alert gives its field the focus, which is why typing below needs no tap first.
    EXPECT_TRUE(ask->textFieldAtIndex(0)->isFirstResponder());
    driver.type("9876");
    EXPECT_EQ(ask->textFieldAtIndex(0)->text(), "9876");
    driver.answerAlert("确定");
    // Dismissing must give the focus up again, or later typing would still go to a field that is
    // gone from the screen.
    EXPECT_FALSE(ask->textFieldAtIndex(0)->isFirstResponder());

    auto sheet = std::make_shared<ActionSheet>("选择", log, std::string("取消"), std::string("删除"),
                                               std::vector<std::string>{"拍照", "相册"});
    // Sheet buttons count from the destructive one at 0, through the others at 1 and 2, to cancel
    // last at 3. An alert puts cancel first instead.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(window);
    ASSERT_TRUE(driver.answerAlert("相册"));
    EXPECT_EQ(log->sheetClicks, (std::vector<long>{2}));
    // The same sheet can be shown again after it was answered.
    sheet->showInView(window);
    driver.tapAt({160, 50});  // the dimmed area cancels
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(Controls, PickerRowsSwitchesSlidersSegmentsAndPages) {
    auto wheels = std::make_shared<Wheels>();
    auto picker = std::make_shared<PickerView>(Rect{0, 300, 320, 216});
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);
    window->addSubview(picker);
    // The row comes before the component: this puts "上海" on the first wheel, which is looked for
    // below.
    picker->selectRowInComponentAnimated(1, 0, false);
    EXPECT_TRUE(wheels->picks.empty());  // code selections are silent
    // A pick made through the driver counts as the user's, so the delegate hears of it, unlike the
    // selection in code.
    ASSERT_TRUE(driver.pickRow(picker, 5, 1));
    EXPECT_EQ(wheels->picks, (std::vector<std::pair<long, long>>{{5, 1}}));
    EXPECT_EQ(picker->selectedRowInComponent(1), 5);
    // The second wheel ends at row 11, so row 12 is refused.
    EXPECT_FALSE(driver.pickRow(picker, 12, 1));
    EXPECT_TRUE(driver.findByText("上海"));

    // Only the origin is given; the toggle has to work although the size passed is zero.
    auto sw = std::make_shared<Switch>(Rect{10, 80, 0, 0});
    int flips = 0;
    sw->addTargetActionForControlEvents([&](Control&) { ++flips; }, ControlEventValueChanged);
    window->addSubview(sw);
    driver.toggle(sw);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(flips, 1);

    auto slider = std::make_shared<Slider>(Rect{10, 130, 300, 31});
    slider->setMaximumValue(100);
    window->addSubview(slider);
    std::vector<double> values;
    // The cast holds because this action is added to the slider alone.
    slider->addTargetActionForControlEvents([&](Control& c) { values.push_back(static_cast<Slider&>(c).value()); },
                                            ControlEventValueChanged);
    driver.slide(slider, 75);
    EXPECT_NEAR(slider->value(), 75, 0.5);
    // A continuous slider reports values during the drag, so one slide gives several. With
    // continuous off, the same gesture reports once.
    EXPECT_GT(values.size(), 2u);
    slider->setContinuous(false);
    values.clear();
    driver.slide(slider, 20);
    EXPECT_EQ(values.size(), 1u);

    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"日", "周", "月"});
    seg->setFrame({10, 170, 180, 29});
    window->addSubview(seg);
    int segChanges = 0;
    seg->addTargetActionForControlEvents([&](Control&) { ++segChanges; }, ControlEventValueChanged);
    driver.tapText("周");
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    // Tapping the segment that is already selected sends no change, so the count stays at 1.
    driver.tapText("周");
    EXPECT_EQ(segChanges, 1);

    auto pages = std::make_shared<PageControl>(Rect{0, 210, 320, 37});
    pages->setNumberOfPages(3);
    window->addSubview(pages);
    // A tap on the right half moves one page on, from 0 to 1, and not to the last page.
    driver.tapAt(pages->convertPointToView({300, 18}, nullptr));
    EXPECT_EQ(pages->currentPage(), 1);
    pages->setCurrentPage(9);
    // Page 9 of three is held to the last index, 2.
    EXPECT_EQ(pages->currentPage(), 2);

    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    window->addSubview(spinner);
    // A spinner that is not animating hides itself, both before the start and after the stop.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    driver.settle();  // an endless spin does not hold the driver up
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    auto progress = std::make_shared<ProgressView>();
    progress->setProgress(1.7);
    // Progress above 1 is cut to 1.
    EXPECT_EQ(progress->progress(), 1);
}
