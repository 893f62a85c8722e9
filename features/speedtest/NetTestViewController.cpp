/*
 * Builds the entry page of the speed test and handles its three controls. The layout runs from top
 * to bottom inside a scroll view, each element placed from the frame of the one above, so the
 * order of creation matters. One handler, buttonTouch, serves the tick box, the agreement link and
 * Next, and hasCheck_ decides whether Next opens the test home.
 */
#include "features/speedtest/NetTestViewController.h"

#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "features/speedtest/NetTestAgreementViewController.h"
#include "features/speedtest/NetTestMainViewController.h"
#include "features/speedtest/NetTestService.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {
const RegisterViewController<NetTestViewController> registeredNetTestViewController(NetTestViewController::kClassName);
}

void NetTestViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("network_test_title"));
    // Has to agree with the unticked picture that initViews gives the box.
    hasCheck_ = false;
    initViews();
}

void NetTestViewController::initViews() {
    const double w = width();
    mScrollview_ = std::make_shared<ScrollView>(Rect{0, 0, w, double(height() - 64)});
    mScrollview_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(mScrollview_);

    // Keeps the banner at a ratio of 720 to 848: a width of 360 gives a height of 424. The
    // multiplication comes first because 848 / 720 alone is 1 in integer arithmetic.
    banner_ = std::make_shared<ImageView>(Rect{0, 0, w, double(width() * 848 / 720)});
    banner_->setImage(Image::named("点亮Kestal背景"));
    mScrollview_->addSubview(banner_);

    const double top = banner_->frame().maxY() + 20;
    auto self = weakSelf<NetTestViewController>();
    // The x of 0 is provisional, as the box sits left of a link whose width is not measured yet.
    // Its y and size are already final.
    checkButton_ = std::make_shared<Button>(Rect{0, top, 20, 20});
    checkButton_->setBackgroundImageForState(Image::named("复选框（正常）"));
    checkButton_->setTag(kCheckTag);
    checkButton_->setAccessibilityLabel("同意协议");  // a picture only: named for the reader and the driver
    checkButton_->addTargetActionForControlEvents(self, &NetTestViewController::buttonTouch, ControlEventTouchUpInside);
    mScrollview_->addSubview(checkButton_);

    const std::string linkText = platform::localized("agree_network_test_agreement");
    // The link is made exactly as wide as its text, up to 20 less than the screen, so that it can
    // be centred and underlined to fit.
    const double linkWidth =
        TextLayout::sizeWithFontConstrainedToSize(linkText, Font::systemFontOfSize(12), {w - 20, 14}).width;
    auto link = std::make_shared<Button>(Rect{(w - linkWidth) / 2, top, linkWidth, 20});
    link->setTitleForState(linkText);
    link->setTitleColorForState(Color::white());
    link->titleLabel()->setFont(Font::systemFontOfSize(12));
    link->setTag(kAgreementTag);
    link->addTargetActionForControlEvents(self, &NetTestViewController::buttonTouch, ControlEventTouchUpInside);
    mScrollview_->addSubview(link);
    auto underline = std::make_shared<View>(Rect{link->frame().x(), top + 18, linkWidth, 1});
    underline->setBackgroundColor(Color::white());
    mScrollview_->addSubview(underline);
    // Moves the box to its place, 20 wide with a gap of 5 before the link. On a width of 360 with
    // a link of 200, the link starts at 80 and the box covers 55 to 75.
    checkButton_->setFrame({link->frame().x() - 25, top, 20, 20});

    nextButton_ = std::make_shared<Button>(Rect{buttonMargin(), checkButton_->frame().maxY() + buttonMargin(),
                                                 w - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "3", platform::localized("next_step"), kNextTag);
    nextButton_->addTargetActionForControlEvents(self, &NetTestViewController::buttonTouch, ControlEventTouchUpInside);
    mScrollview_->addSubview(nextButton_);

    const std::string hintText = platform::localized("network_test_special_hint");
    const double hintWidth = w - 2 * margin();
    // Measured first because the label wraps freely; the text gets at most 300 in height.
    const double hintHeight =
        TextLayout::sizeWithFontConstrainedToSize(hintText, Font::systemFontOfSize(12), {hintWidth, 300}).height;
    auto hint = std::make_shared<Label>(Rect{margin(), nextButton_->frame().maxY() + 15, hintWidth, hintHeight});
    hint->setNumberOfLines(0);
    hint->setTextColor(Color::white());
    hint->setFont(Font::systemFontOfSize(12));
    hint->setText(hintText);
    mScrollview_->addSubview(hint);
    // The content ends 20 below the hint, so the page can scroll to its last line on a short
    // screen.
    mScrollview_->setContentSize({w, hint->frame().maxY() + 20});
}

// The tag tells the three senders apart, and an unknown tag does nothing.
void NetTestViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
    case kCheckTag:
        // The flag flips first, since the picture is chosen from its new value.
        hasCheck_ = !hasCheck_;
        checkButton_->setBackgroundImageForState(Image::named(hasCheck_ ? "复选框（选中）" : "复选框（正常）"));
        break;
    // This screen stays in the stack under the agreement, so the tick is still there on return.
    case kAgreementTag:
        if (auto nav = navigationController())
            nav->pushViewControllerAnimated(std::make_shared<NetTestAgreementViewController>(), true);
        break;
    case kNextTag:
        // Next looks and reacts the same without the tick; the touch is simply ignored.
        if (!hasCheck_) break;
        if (auto nav = navigationController())
            nav->pushViewControllerAnimated(std::make_shared<NetTestMainViewController>(), true);
        break;
    default:
        break;
    }
}
