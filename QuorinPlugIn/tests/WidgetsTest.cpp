#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/EPC_Date.h"
#include "QuorinPlugIn/base/FocusedImageView.h"
#include "QuorinPlugIn/base/HWPlaceholderTextView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/RuvexProgress.h"
#include "QuorinPlugIn/base/UIViewEx.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/UiTest.h"

namespace {

struct CheckBoxListener : CheckBoxDelegate {
    std::vector<std::pair<bool, std::int32_t>> heard;
    void didSelectedCheckBoxCheckedIndexed(CheckBox&, bool checked, std::int32_t index) override {
        heard.emplace_back(checked, index);
    }
};

platform::Date day(const char* text) {
    return *platform::DateFormatter("yyyy-MM-dd", platform::TimeZone::device()).dateFromString(text);
}

}  // namespace

class WidgetsTest : public platform::testing::UiTest {};

TEST_F(WidgetsTest, CheckBoxTogglesReportsChangesAndPlacesItsImage) {
    auto listener = std::make_shared<CheckBoxListener>();
    auto box = std::make_shared<CheckBox>(platform::Rect{0, 0, 100, 30});
    box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(listener, CheckBox::kNormalImage,
                                                                     CheckBox::kSelectedImage, 1, 7);
    ASSERT_NE(box->imageForState(platform::ControlStateNormal), nullptr);
    box->layoutIfNeeded();
    EXPECT_EQ(box->imageView()->frame(), (platform::Rect{80, 7.5, 15, 15}));
    window->addSubview(box);
    platform::Driver driver;
    ASSERT_TRUE(driver.tap(box));
    EXPECT_TRUE(box->isChecked());
    box->setChecked(true);
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_EQ(listener->heard, (std::vector<std::pair<bool, std::int32_t>>{{true, 7}, {false, 7}}));
    // Style 2: the image at the left and the title after it.
    box->setStyle(2);
    box->setTitleForState("同意");
    box->layoutIfNeeded();
    EXPECT_EQ(box->imageView()->frame(), (platform::Rect{0, 7.5, 15, 15}));
    EXPECT_EQ(box->titleRectForContentRect(box->bounds()), (platform::Rect{20, 0, 80, 30}));
    // Without a delegate it toggles silently.
    auto silent = CheckBox::initWithDelegateWithNormalImageAndSelectedImageWithStyle({}, "a.png", "b.png", 1);
    silent->checkboxBtnChecked();
    EXPECT_TRUE(silent->checked());
}

TEST_F(WidgetsTest, PlaceholderShowsWhileTheTextIsEmpty) {
    auto view = HWPlaceholderTextView::placeholderTextViewWithTextViewPalceHolder("请输入");
    view->setFrame({0, 0, 200, 80});
    window->addSubview(view);
    EXPECT_FALSE(view->textViewPalceHolderLabel()->isHidden());
    view->setText("abc");
    EXPECT_TRUE(view->textViewPalceHolderLabel()->isHidden());
    view->setText("");
    EXPECT_FALSE(view->textViewPalceHolderLabel()->isHidden());
    view->layoutIfNeeded();
    EXPECT_EQ(view->textViewPalceHolderLabel()->frame().origin, (platform::Point{5, 5}));
}

TEST_F(WidgetsTest, FocusedImageShowsWhileTheFingerIsDown) {
    auto normal = ImageTools::createImageWithColor(platform::Color::white());
    auto focused = ImageTools::createImageWithColor(platform::Color::black());
    auto view = std::make_shared<FocusedImageView>(platform::Rect{10, 10, 40, 40});
    view->setImageAndFocusedImage(normal, focused);
    view->setUserInteractionEnabled(true);
    window->addSubview(view);
    platform::Driver driver;
    ASSERT_TRUE(driver.dragAlong({{30, 30}}, false));
    EXPECT_EQ(view->image(), focused);
    driver.lift();
    EXPECT_EQ(view->image(), normal);
}

TEST_F(WidgetsTest, ImagesAndPlacements) {
    auto red = ImageTools::createImageWithColor(platform::Color(1, 0, 0, 1));
    EXPECT_EQ(red->size(), (platform::Size{1, 1}));
    EXPECT_EQ(red->colorAtPixel(0, 0).red, 1);
    auto wide = ImageTools::createImageWithColorWithRect(platform::Color::black(), {0, 0, 200, 100});
    EXPECT_EQ(ImageTools::compressPlacement({200, 100}, {100, 100}), (platform::Rect{-50, 0, 200, 100}));
    EXPECT_EQ(ImageTools::compressPlacement({100, 200}, {100, 100}), (platform::Rect{0, -50, 100, 200}));
    EXPECT_EQ(ImageTools::imageCompressForSizeTargetSize(*wide, {100, 100})->size(), (platform::Size{100, 100}));
    EXPECT_EQ(ImageTools::imageCompressForWidthTargetWidth(*wide, 50)->size(), (platform::Size{50, 25}));
    EXPECT_EQ(ImageTools::scaleImageToScale(*wide, 0.5f)->size(), (platform::Size{100, 50}));
    EXPECT_EQ(ImageTools::scaleToSizeSize(*wide, {10, 20})->size(), (platform::Size{10, 20}));
}

TEST_F(WidgetsTest, DateTexts) {
    const auto march = day("2016-03-17");
    EXPECT_EQ(EPC_Date::firstDayOfMonth(march), "2016-03-01");
    EXPECT_EQ(EPC_Date::dateBeforeBrcbMonthWithDate(3, march), "2016-01-01");
    EXPECT_EQ(EPC_Date::dateBeforeBrcbMonthWithDate(1, march), "2016-03-01");
    EXPECT_EQ(EPC_Date::dateAfterMonthWithDate(-1, day("2016-03-31")), "2016-02-29");
    EXPECT_EQ(EPC_Date::dateFormat(march, "yyyyMMdd"), "20160317");
    EXPECT_FALSE(EPC_Date::getNSDate("17/03/2016"));
    EXPECT_TRUE(EPC_Date::getNSDate("2016-03-17"));
}

TEST_F(WidgetsTest, ScreenOfAViewIsSearchedFromItsSuperview) {
    auto screen = std::make_shared<platform::ViewController>();
    auto child = std::make_shared<platform::View>();
    screen->view()->addSubview(child);
    EXPECT_EQ(UIViewEx::ViewController(*child), screen);
    // A screen's own view is never asked about itself.
    EXPECT_EQ(UIViewEx::ViewController(*screen->view()), nullptr);
    auto v = std::make_shared<platform::View>(platform::Rect{1, 2, 3, 4});
    UIViewEx::setWidth(*v, 30);
    UIViewEx::setCenterY(*v, 50);
    EXPECT_EQ(v->frame(), (platform::Rect{1, 48, 30, 4}));
}

TEST_F(WidgetsTest, LoadingWindowCountsRequestsAndWalksItsDots) {
    platform::Driver driver;
    auto progress = PopLoadingDialog::sharedClient()->ruvexProgress();
    PopLoadingDialog::dismiss();
    PopLoadingDialog::show();
    PopLoadingDialog::show();
    EXPECT_TRUE(PopLoadingDialog::isVisible());
    EXPECT_EQ(PopLoadingDialog::sharedClient()->windowLevel(), platform::WindowLevelStatusBar);
    // The dots may have walked in an earlier test: each step lights the next.
    auto after = [](int dot) { return dot % 3 + 1; };
    driver.wait(0.25);
    const int first = progress->litDot();
    ASSERT_GE(first, 1);
    driver.wait(0.25);
    EXPECT_EQ(progress->litDot(), after(first));
    PopLoadingDialog::requestEnded();  // one of two answered: still up
    PopLoadingDialog::dismiss();
    EXPECT_TRUE(PopLoadingDialog::isVisible());
    PopLoadingDialog::requestEnded();
    PopLoadingDialog::dismiss();
    EXPECT_FALSE(PopLoadingDialog::isVisible());
    PopLoadingDialog::requestEnded();  // none in flight: nothing
    PopLoadingDialog::dismiss();
    driver.wait(1);
    EXPECT_EQ(progress->litDot(), after(first));
    PopLoadingDialog::show();
    driver.wait(0.01);
    EXPECT_EQ(progress->litDot(), after(after(first)));  // goes on where it stopped
    PopLoadingDialog::requestEnded();
    PopLoadingDialog::dismiss();
    EXPECT_EQ(PopLoadingDialog::pending(), 0u);
}

TEST_F(WidgetsTest, LoadingBoxShowsAndItsHideRunsTheBlockLater) {
    platform::Driver driver;
    auto box = LoadingBox::Instance();
    window->addSubview(box);
    bool shownBlock = false;
    box->ShowCompletion("加载中", [&] { shownBlock = true; });
    driver.settle();
    EXPECT_TRUE(driver.findByText("加载中"));
    EXPECT_TRUE(box->progressView()->isAnimating());
    int hidden = 0;
    box->Hide([&] { ++hidden; });
    EXPECT_EQ(box->superview(), nullptr);
    EXPECT_EQ(hidden, 0);
    driver.wait(0.5);
    EXPECT_EQ(hidden, 1);
    box->Hide([&] { ++hidden; });  // in no view
    driver.wait(0.5);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(shownBlock);
}
