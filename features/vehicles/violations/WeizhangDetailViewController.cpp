/*
 * Builds the detail screen of the violation selected in the manager and drives its handling.
 * Loading lays out the information rows, then, unless the status is "1", a handling area whose
 * content depends on owner and status. The pay button leads through the licence check or the core
 * number dialog to createOrder, whose reply opens the payment plug-in, asks for the core number or
 * leaves the screen. A reported payment ends in chargeFinish, which sends the finish notice and
 * pops. These steps share the violation record, the core number, the session and order ids, and
 * the licence cached in WeizhangManager.
 */
#include "features/vehicles/violations/WeizhangDetailViewController.h"

#include <chrono>

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/DriverLicense.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/DriverLicenseViewController.h"
#include "features/vehicles/violations/WeizhangAgreeContentViewController.h"
#include "features/vehicles/violations/WeizhangFinishNotice.h"
#include "features/vehicles/violations/WeizhangInfoRows.h"
#include "features/vehicles/violations/WeizhangPhotoView.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetBindingLisenceinfo.pb.h"
#include "messages/life/QuerySessionId.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/Window.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// This namespace-scope object registers the controller under its class name during static
// initialisation, so a lookup by name needs no call from here.
const RegisterViewController<WeizhangDetailViewController> registeredWeizhangDetailViewController(
    WeizhangDetailViewController::kClassName);

// Shared by the field filter, which refuses more than six, and the confirm step, which refuses any
// other length.
constexpr std::size_t kCoreNumLength = 6;

std::shared_ptr<View> separator(double y, double w) {
    auto line = std::make_shared<View>(Rect{0, y, w, 0.5});
    line->setBackgroundColor(W::color("d5d5d5"));
    return line;
}

}  // namespace

WeizhangDetailViewController::WeizhangDetailViewController() = default;

// The overlay with the licence pictures hangs on the key window, not on this controller's view, so
// it would stay on screen after the controller is gone if it were not taken off here.
WeizhangDetailViewController::~WeizhangDetailViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (licenseBacView_) licenseBacView_->removeFromSuperview();
}

// Dereferences the record without a check, so it may run only after viewDidLoad has filled
// mWeizhang_.
bool WeizhangDetailViewController::isStatus(const char* s) const { return mWeizhang_->status == s; }

void WeizhangDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("illegal_detail"));
    setLeftButtonHiden(false);
    userContext_ = UserContext::getInstance();
    // The record is taken once, at load. Pointing the manager at another selection later does not
    // change what this screen shows or pays for.
    mWeizhang_ = WeizhangManager::current()->selectedWeizhang;
    // An empty record stands in when nothing is selected, so the layout and order code can
    // dereference mWeizhang_ without null checks.
    if (!mWeizhang_) mWeizhang_ = std::make_shared<WeiZhang>();
    groupHeight_ = double(height()) - 64;
    // Must exist before initViews, since both the information and the handling area place rows
    // through it.
    rows_ = std::make_unique<WeizhangInfoRows>(margin(), contentWidth());
    rightLabelWidth_ = rows_->rightLabelWidth();
    rightLabelOffsetX_ = rows_->rightLabelOffsetX();
    coreNum_.clear();
    initViews();
}

void WeizhangDetailViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // The view can appear again without a disappearance in between, so old registrations go first;
    // otherwise one keyboard notice would run the handler twice. Removing by name leaves other
    // observers owned by this object alone.
    center.removeObserversOwnedBy(this, KeyboardWillShowNotification);
    center.removeObserversOwnedBy(this, KeyboardWillHideNotification);
    // The centre keeps these callbacks, so a strong reference in them would keep the controller
    // alive and its destructor would not run.
    auto weak = weakSelf<WeizhangDetailViewController>();
    center.addObserver(
        KeyboardWillShowNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShow(n);
        },
        this);
    center.addObserver(
        KeyboardWillHideNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHide(n);
        },
        this);
}

// While another screen covers this one, its keyboard must not move the dialog here. viewWillAppear
// registers again on return.
void WeizhangDetailViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this, KeyboardWillShowNotification);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this, KeyboardWillHideNotification);
}

// ---- layout ----

void WeizhangDetailViewController::initViews() {
    contentScrollView_ = std::make_shared<ScrollView>(Rect{0, 0, double(width()), groupHeight_});
    view()->addSubview(contentScrollView_);
    // Has to run first: it sets alreadyHandled_, which decides whether there is a handling area,
    // and the frame whose bottom edge that area starts from.
    initWeizhangInfoView();
    double bottom = infoView_->frame().maxY();
    if (!alreadyHandled_) {
        initWeizhangHandleView();
        bottom = handleView_->frame().maxY();
    }
    // The scrollable height is the bottom of the last area built, so both areas must have their
    // final frames by now.
    contentScrollView_->setContentSize({double(width()), bottom});
}

// Lays rows out from top to bottom: each step hands back the y at which the next begins. The view
// starts with height 0 and gets its real height at the end, once the wrapped texts have been
// measured.
void WeizhangDetailViewController::initWeizhangInfoView() {
    const double w = width();
    infoView_ = std::make_shared<View>(Rect{0, 0, w, 0});
    contentScrollView_->addSubview(infoView_);
    alreadyHandled_ = isStatus("1");
    double y = 15;
    if (alreadyHandled_) {
        // A handled violation may not have its paper number yet; a blank one is replaced by a text
        // instead of leaving the row empty.
        const std::string number = VehicleReply::isBlank(mWeizhang_->punishNum) ? platform::localized("illegal_punish_paper_ing")
                                                                                 : *mWeizhang_->punishNum;
        y = rows_->addRow(platform::localized("illegal_punish_paper_number"), number, y, *infoView_);
        y = rows_->addRow(platform::localized("handled_time"), W::textOr(mWeizhang_->dealTime), y, *infoView_);
        infoView_->addSubview(separator(y + 10, w));
        // The line sits 10 below the last row and the next row 10 below the line: with y at 80 the
        // line is at 90 and the rows go on at 100.
        y += 20;
    }
    y = rows_->addRow(platform::localized("illegal_time"), W::textOr(mWeizhang_->illegalTime), y, *infoView_);
    y = rows_->addRow(platform::localized("illegal_address"), W::textOr(mWeizhang_->illegalAddress), y, *infoView_);
    y = rows_->addRow(platform::localized("illegal_action"), W::textOr(mWeizhang_->illegalContent), y, *infoView_);
    y = rows_->addRow(platform::localized("illegal_code"), W::textOr(mWeizhang_->illegalAction), y, *infoView_);
    rows_->createLeftLabel(platform::localized("illegal_pic"), y, *infoView_);
    // The group comes back at origin 0,0 with its final size. It is moved into the right column,
    // beside the label just made at the same y, and its bottom edge sets where the next row
    // starts.
    auto group = getWeizhangPhotoGroupView(rightLabelWidth_);
    group->setFrame({rightLabelOffsetX_, y, group->frame().width(), group->frame().height()});
    infoView_->addSubview(group);
    y = group->frame().maxY();
    y = rows_->addRow(platform::localized("collect_agency"), W::textOr(mWeizhang_->issuerName), y, *infoView_);
    rows_->createLeftLabel(platform::localized("punish_points"), y, *infoView_);
    auto points = rows_->createRightLabel(W::textOr(mWeizhang_->illegalScore) + platform::localized("point"), y, *infoView_);
    points->setTextColor(W::color("ff9000"));
    y = points->frame().maxY();
    rows_->createLeftLabel(platform::localized("punish_amouts"), y, *infoView_);
    auto amount = rows_->createRightLabel(W::textOr(mWeizhang_->illegalHandle) + platform::localized("text_yuan"),
                                          y, *infoView_);
    amount->setTextColor(W::color("ff9000"));
    y = amount->frame().maxY();
    infoView_->addSubview(separator(y + 10, w));
    // Ends right under the closing line: with y at 300 the line lies at 310, is 0.5 thick, and the
    // view is 310.5 high.
    infoView_->setFrame({0, 0, w, y + 10.5});
}

// The tips only point at the star privilege: nothing opens.
void WeizhangDetailViewController::showStarRightTips(Control&) {}

// Returns either the photo with a caption above it or a single tip saying the pictures can't be
// seen. The caller relies on the returned frame's height, so each branch must leave the group as
// tall as its content.
std::shared_ptr<View> WeizhangDetailViewController::getWeizhangPhotoGroupView(double groupWidth) {
    auto group = std::make_shared<View>(Rect{0, 0, groupWidth, 30});
    auto self = weakSelf<WeizhangDetailViewController>();
    auto tipButton = [&](const std::string& key) {
        auto b = std::make_shared<Button>();
        b->setTitleForState(platform::localized(key));
        b->setTitleColorForState(W::color("0091ea"));
        b->titleLabel()->setFont(Font::systemFontOfSize(12));
        b->addTargetActionForControlEvents(self, &WeizhangDetailViewController::showStarRightTips,
                                           ControlEventTouchUpInside);
        return b;
    };
    // The star value is read as a leading number, and 4 is the lowest that passes. Below that
    // photoView_ stays null and no photo is requested.
    if (VehicleReply::leadingInteger(userContext_->userStar()) > 3) {
        const std::string key = "four_star_can_see_for_free";
        // Keeps room for the 45 wide star and the gap of 5. With a group 200 wide the text wraps
        // at 150; at that full width the button starts at x 50 and the star at 50 - 5 - 45 = 0,
        // still inside the group.
        const double textWidth = groupWidth - 45 - 5;
        const Size text = TextLayout::sizeWithFontConstrainedToSize(platform::localized(key), Font::systemFontOfSize(12),
                                                                    {textWidth, 0});
        auto b = tipButton(key);
        b->titleLabel()->setNumberOfLines(0);
        b->titleLabel()->setLineBreakMode(LineBreakMode::WordWrapping);
        b->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        b->setFrame({groupWidth - text.width, 5, text.width, text.height});
        group->addSubview(b);
        // The star is 20 high and starts 13 above the text's middle, so its own centre lies 3
        // above that of the text.
        auto star = std::make_shared<ImageView>(Rect{b->frame().x() - 5 - 45, b->frame().midY() - 3 - 10, 45, 20});
        star->setImage(Image::named("start_right.png"));
        group->addSubview(star);
        photoView_ = WeizhangPhotoView::create({0, b->frame().maxY() + 10, groupWidth, groupWidth * 0.6});
        // The controller is passed as a weak reference because the controller owns the photo view;
        // a strong one would form a cycle.
        photoView_->setController(weakSelf<WeizhangDetailViewController>());
        group->addSubview(photoView_);
        group->setFrame({0, 0, groupWidth, photoView_->frame().maxY() + 10});
        // Requested last, when the photo view has its controller, its place in the group and its
        // frame.
        photoView_->requestWeizhangPhoto();
    } else {
        const std::string key = "cant_see_illegal_pic";
        const double textWidth = TextLayout::sizeWithFont(platform::localized(key), Font::systemFontOfSize(12)).width;
        auto b = tipButton(key);
        // Aligned to the right edge and 30 high, the height the group was created with, so the
        // group needs no new frame here.
        b->setFrame({groupWidth - textWidth, 0, textWidth, 30});
        group->addSubview(b);
    }
    return group;
}

// Three cases: the user's own car with status "0" gets two papers to accept and a pay button; own
// car with status "2" gets two rows and a button to fetch again; the rest get a text and no
// button. Needs infoView_ in its final frame, as this area starts at its bottom.
void WeizhangDetailViewController::initWeizhangHandleView() {
    const double w = width(), m = margin();
    handleView_ = std::make_shared<View>(Rect{0, infoView_->frame().maxY(), w, 0});
    contentScrollView_->addSubview(handleView_);
    auto self = weakSelf<WeizhangDetailViewController>();
    // Both cases with a button use this, so payButton_ is set in one place. The button is owned by
    // the controller and keeps its action, hence the weak reference.
    auto makePayButton = [&](double y) {
        payButton_ = std::make_shared<Button>(Rect{m, y, contentWidth(), buttonHeight()});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*payButton_, "1", platform::localized("handle_illegal_online"),
                                                         kPayButtonTag);
        payButton_->addTargetActionForControlEvents(
            [self](Control&) {
                if (auto s = self.lock()) s->handleWeizhang();
            },
            ControlEventTouchUpInside);
        handleView_->addSubview(payButton_);
    };
    double bottom = 0;
    if (mWeizhang_->isself == "1" && isStatus("0")) {
        auto delegate = std::weak_ptr<NoticeCheckBoxDelegate>(sharedAs<WeizhangDetailViewController>());
        contentCheckBox_ = NoticeCheckBox::create({m, 15, contentWidth(), 30}, platform::localized("agree_with_notification_paper"));
        contentCheckBox_->setDelegate(delegate);
        // checkContent tells the two papers apart by this tag: 1 opens the notification, 2 the
        // punishment paper.
        contentCheckBox_->labelButton()->setTag(1);
        contentCheckBox_->labelButton()->addTargetActionForControlEvents(self, &WeizhangDetailViewController::checkContent,
                                                                         ControlEventTouchUpInside);
        handleView_->addSubview(contentCheckBox_);
        punishmentCheckBox_ = NoticeCheckBox::create({m, contentCheckBox_->frame().maxY() + 15, contentWidth(), 30},
                                                     platform::localized("agree_with_punish_paper"));
        punishmentCheckBox_->setDelegate(delegate);
        punishmentCheckBox_->labelButton()->setTag(2);
        punishmentCheckBox_->labelButton()->addTargetActionForControlEvents(
            self, &WeizhangDetailViewController::checkContent, ControlEventTouchUpInside);
        handleView_->addSubview(punishmentCheckBox_);
        const double noticeY = punishmentCheckBox_->frame().maxY();
        // An empty notice takes no room, and the button then sits 20 below the second check box. A
        // text measured at 30 high gets a label of 45, and the button starts 20 below that.
        // Measuring is limited to a height of 100.
        const double t = noticeStr_.empty() ? 0
                                            : TextLayout::sizeWithFontConstrainedToSize(
                                                  noticeStr_, Font::systemFontOfSize(12), {contentWidth(), 100})
                                                  .height;
        auto notice = W::label({m, noticeY, contentWidth(), t > 0 ? t + 15 : 0}, noticeStr_, 12, "fb6f5e");
        notice->setNumberOfLines(0);
        handleView_->addSubview(notice);
        makePayButton(notice->frame().maxY() + 20);
        // Stays off until both boxes are checked; onNoticeCheckBoxCheckChanged switches it.
        payButton_->setEnabled(false);
        bottom = payButton_->frame().maxY() + buttonMargin();
    } else if (mWeizhang_->isself == "1" && isStatus("2")) {
        double y = rows_->addRow("处理时间", W::textOr(mWeizhang_->dealTime), 0, *handleView_);
        y = rows_->addRow(platform::localized("collect_agency"), W::textOr(mWeizhang_->punishNum), y, *handleView_);
        // No papers are accepted in this case, so the button is left enabled from the start.
        makePayButton(y + 20);
        payButton_->setTitleForState("重新获取");
        payButton_->setTitleForState("重新获取", ControlStateHighlighted);
        bottom = payButton_->frame().maxY() + buttonMargin();
    } else {
        // Status "3" picks the small car text even when the car is not the user's own; any other
        // status that gets here shows the owner text.
        const std::string key =
            isStatus("3") ? "only_small_car_can_deal_illegal_online" : "only_car_owner_can_deal_illegal_online";
        auto l = W::label({m, 10, contentWidth(), 40}, platform::localized(key), 12, "aaaaaa");
        l->setNumberOfLines(0);
        handleView_->addSubview(l);
        bottom = l->frame().maxY() + 20;
    }
    // The height was 0 until now. initViews reads this frame's bottom edge for the scroll size, so
    // without this line the area could not be scrolled to.
    handleView_->setFrame({0, infoView_->frame().maxY(), w, bottom});
}

// ---- the papers and the licence ----

void WeizhangDetailViewController::onNoticeCheckBoxCheckChanged(NoticeCheckBox&) {
    // Unchecking either box disables the button again. The pointers are tested because the boxes
    // get their delegate before the button exists, and because other cases have no boxes at all.
    if (payButton_ && contentCheckBox_ && punishmentCheckBox_)
        payButton_->setEnabled(contentCheckBox_->isCheck() && punishmentCheckBox_->isCheck());
}

void WeizhangDetailViewController::checkContent(Control& sender) {
    if (sender.tag() == 1) {
        auto paper = std::make_shared<WeizhangAgreeContentViewController>();
        paper->setAgreeContentType(0);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(paper, true);
    } else if (sender.tag() == 2) {
        // The punishment paper opens only once a licence is cached. Without one the licence is
        // fetched first, and false makes that request continue to the paper instead of to payment.
        if (WeizhangManager::current()->license) gotoPunishNumAgreeMent();
        else requestBindedLicenseGotoPay(false);
    }
}

void WeizhangDetailViewController::gotoPunishNumAgreeMent() {
    auto paper = std::make_shared<WeizhangAgreeContentViewController>();
    paper->setAgreeContentType(1);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(paper, true);
}

// Fetches the bound licence, caches it in the manager and goes on to what the user wanted: the
// order when gotoPay is true, the punishment paper when false. If there is no usable licence, the
// user is offered the binding screen instead.
void WeizhangDetailViewController::requestBindedLicenseGotoPay(bool gotoPay) {
    alertManager()->showLoadingMessageOnView(platform::localized("car_license_checking"), view());
    // Held strongly so that the controller is still there when the reply comes, even if the user
    // has left the screen.
    auto self = sharedAs<WeizhangDetailViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "getBindingLisenceinfo", W::signedIn<GetBindingLisenceinfo>().build()->data(),
        [self, gotoPay](const Value* reply, const std::string& code) {
            self->alertManager()->hideLoadingView();
            // Two levels of result: this code tells whether the exchange worked, the result code
            // in the reply's head whether the server granted the request. They use different
            // success values, "1" here and "0" there.
            if (code != "1") return W::toast(platform::localized("network_fail"));
            const auto read = VehicleReply::read<GetBindingLisenceinfo::Reply>(reply);
            if (read.head.resultCode() != "0") return self->showLicenseAlert();
            self->userContext_->setLisenceIsHave(std::string("YES"));
            const auto& licences = read.content.resultListList();
            // A successful reply may still list no licence, and the next lines read the first
            // entry, so the empty list must leave here.
            if (licences.empty()) return self->showLicenseAlert();
            auto license = std::make_shared<DriverLicense>();
            license->updateWith(licences[0]);
            // Must be stored before handleWeizhang runs again below: that method looks here, and
            // with nothing cached it would start this request once more.
            WeizhangManager::current()->license = license;
            W::toast(platform::localized("car_license_check_success"));
            if (gotoPay) self->handleWeizhang();
            else self->gotoPunishNumAgreeMent();
        });
}

void WeizhangDetailViewController::showLicenseAlert() {
    bindAlert_ = std::make_shared<AlertView>(platform::localized("hint"), platform::localized("only_deal_weizhang_by_self_license"),
                                             std::weak_ptr<AlertViewDelegate>(sharedAs<WeizhangDetailViewController>()),
                                             platform::localized("label_not_go"),
                                             std::vector<std::string>{platform::localized("goto_bind")});
    // The tag is checked in the click callback, so that another alert with this delegate does not
    // open the binding screen.
    bindAlert_->setTag(kLicenseAlertTag);
    bindAlert_->show();
}

void WeizhangDetailViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // Index 1 is the binding button, the first after the cancel button. Cancel does nothing more
    // here.
    if (alert.tag() != kLicenseAlertTag || index != 1) return;
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<DriverLicenseViewController>(), true);
}

// ---- handling ----

void WeizhangDetailViewController::handleWeizhang() {
    // With status "2" the core number is asked for straight away, without looking at the licence;
    // createOrder then runs when the dialog is confirmed. In the other cases a licence must be
    // cached before an order is made.
    if (isStatus("2")) {
        coreNum_.clear();
        return openCoreNumberDialog(0);
    }
    if (WeizhangManager::current()->license) createOrder();
    else requestBindedLicenseGotoPay(true);
}

void WeizhangDetailViewController::alertZhengxinView() { openCoreNumberDialog(5); }

// Opens the dialog for the last six characters of the core number. The inset shifts the hint
// button left from the field's right edge: in a field 240 wide it starts at x 216 with inset 0 and
// at 211 with inset 5.
void WeizhangDetailViewController::openCoreNumberDialog(double hintInset) {
    // Forgets the number of an earlier attempt, so cancelling this dialog leaves none behind for a
    // later order.
    coreNum_.clear();
    licenseAlert_ = std::make_shared<NoticeAlertView>("", "根据省交管局规定，在线处理车辆违法时需要验证“证芯编号”");
    licenseAlert_->setCancelButtonConfirmButton(platform::localized("dialog_cancel"), "确定");
    licenseAlert_->setShowInputField(true);
    licenseAlert_->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<WeizhangDetailViewController>()));
    licenseAlert_->show();
    // Read after show, when the dialog has its resting place, and before the keyboard moves it.
    // Both keyboard handlers measure from this point.
    orignCenter_ = licenseAlert_->center();
    auto field = licenseAlert_->inputField();
    if (!field) return;
    field->setPlaceholder("请输入证芯编号后六位");
    field->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<WeizhangDetailViewController>()));
    field->setKeyboardType(KeyboardType::NumberPad);
    const Rect f = field->bounds();
    auto hint = std::make_shared<Button>(Rect{f.width() - 24 - hintInset, (f.height() - 24) / 2, 24, 24});
    hint->setBackgroundImageForState(Image::named("2_提示"));
    hint->setAccessibilityLabel("2_提示");
    // Weak, because the controller owns the dialog that holds this button.
    hint->addTargetActionForControlEvents(weakSelf<WeizhangDetailViewController>(),
                                          &WeizhangDetailViewController::buttonTouch, ControlEventTouchUpInside);
    field->addSubview(hint);
}

// With this callback the dialog does not close by itself. Button 0 cancels and button 1 confirms;
// a number of the wrong length shows a toast and leaves the dialog open with the text in place.
void WeizhangDetailViewController::onNotDismissNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) {
    auto field = alert.inputField();
    if (field) field->resignFirstResponder();
    if (index == 0) return alert.dismiss();
    if (index != 1) return;
    const std::string text = field ? field->text() : "";
    if (utf16::length(text) != kCoreNumLength) return W::toast("输入不满六位");
    alert.dismiss();
    // Has to be set before createOrder, which copies it into the message.
    coreNum_ = text;
    createOrder();
}

bool WeizhangDetailViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field,
                                                                                          Range range,
                                                                                          const std::string& text) {
    // Judges the text as it would be after the edit, not the typed part alone. With "12345" in the
    // field, "6" gives six and is accepted, while pasting "67" gives seven and is refused.
    // Replacing a selection in a full field works as long as the result fits. The range is clamped
    // first so it can't reach past the text.
    return utf16::length(utf16::replace(field.text(), utf16::clamp(field.text(), range), text)) <= kCoreNumLength;
}

void WeizhangDetailViewController::buttonTouch(Control&) {
    // Built on the first touch and kept until it is closed, so touching the hint again while it is
    // up reuses the same overlay.
    if (!licenseBacView_) {
        const double w = width(), h = height(), m = margin();
        licenseBacView_ = std::make_shared<View>(Rect{0, 0, w, h});
        licenseBacView_->setBackgroundColor(Color{0, 0, 0, 0.3});
        auto panel = std::make_shared<View>(Rect{m, 0, contentWidth(), 0});
        panel->setBackgroundColor(Color::white());
        // Picture size follows the screen height: at 640 high each picture is 200 by 136.
        const double iw = h * 400 / 1280, ih = h * 272 / 1280;
        double y = 0;
        for (const auto& [caption, image] : {std::pair<const char*, const char*>{"新版驾驶证:", "证芯编号示意图"},
                                             std::pair<const char*, const char*>{"老版驾驶证:", "证芯编号示意图-老版"}}) {
            panel->addSubview(W::label({m, y, 100, 40}, caption, 16, "313131"));
            auto picture = std::make_shared<ImageView>(Rect{(contentWidth() - iw) / 2, y + 40, iw, ih});
            picture->setImage(Image::named(image));
            panel->addSubview(picture);
            // Each picture with its caption takes 40 + height + 10. At a screen height of 640 that
            // is 186, so the two end at 372 and the panel is placed at (640 - 372) / 2 = 134.
            y = picture->frame().maxY() + 10;
        }
        const double panelHeight = y;
        // The panel was created with height 0, and the real height is known only after both
        // pictures are placed.
        panel->setFrame({m, (h - panelHeight) / 2, contentWidth(), panelHeight});
        licenseBacView_->addSubview(panel);
        // Centred on the panel's top right corner. It is added to the overlay, as half of it lies
        // outside the panel.
        auto close = std::make_shared<Button>(Rect{panel->frame().maxX() - 11, panel->frame().y() - 11, 22, 22});
        close->setBackgroundImageForState(Image::named("4_关闭"));
        close->setAccessibilityLabel("4_关闭");
        auto self = weakSelf<WeizhangDetailViewController>();
        close->addTargetActionForControlEvents(
            [self](Control&) {
                if (auto s = self.lock()) s->closeLicenseImage();
            },
            ControlEventTouchUpInside);
        licenseBacView_->addSubview(close);
    }
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(licenseBacView_);
}

void WeizhangDetailViewController::closeLicenseImage() {
    if (licenseBacView_) licenseBacView_->removeFromSuperview();
    // Dropping the view makes the next touch build it anew from the size the screen has then.
    licenseBacView_.reset();
}

// Lifts the core number dialog just enough for its field to stay clear of the keyboard. It does
// nothing when the dialog is absent, not showing or without a field.
void WeizhangDetailViewController::keyboardWillShow(const Notification& n) {
    if (!licenseAlert_ || !licenseAlert_->isShowing() || !licenseAlert_->inputField()) return;
    const Rect end = rectFromValue(n.userInfo().value(KeyboardFrameEndUserInfoKey, Value()));
    const Rect begin = rectFromValue(n.userInfo().value(KeyboardFrameBeginUserInfoKey, Value()));
    const double h = end.height();
    // Skips notices with an empty keyboard frame, or with a starting top edge no lower than the
    // keyboard's height.
    if (h <= 0 || begin.height() <= 0 || begin.y() <= h) return;
    auto field = licenseAlert_->inputField();
    // The field's bottom where the dialog stood when it was shown.
    const double shift = licenseAlert_->center().y - orignCenter_.y;
    const double fieldBottom = field->convertPointToView({0, field->bounds().height()}, nullptr).y - shift;
    // Negative when the field would end up less than 10 above the keyboard. Screen 640, field
    // bottom 450 and keyboard 216 give 640 - 450 - 216 - 10 = -36, so the dialog goes up by 36.
    const double d = Screen::mainScreen().bounds().height() - fieldBottom - h - 10;
    if (d >= 0) return;
    auto alert = licenseAlert_;
    // Counted from the resting place, not from the current one. A second notice for the same
    // keyboard therefore gives the same target instead of lifting the dialog further.
    const Point target{orignCenter_.x, orignCenter_.y + d};
    View::animateWithDurationAnimations(0.2, [alert, target] { alert->setCenter(target); });
}

void WeizhangDetailViewController::keyboardWillHide(const Notification&) {
    if (!licenseAlert_) return;
    // The animation gets its own reference, so it still has its dialog if licenseAlert_ is
    // replaced meanwhile.
    auto alert = licenseAlert_;
    const Point target = orignCenter_;
    View::animateWithDurationAnimations(0.2, [alert, target] { alert->setCenter(target); });
}

// ---- order, payment, finish ----

void WeizhangDetailViewController::createOrder() {
    // The same message serves two purposes: type "3" verifies again for status "2", type "1" asks
    // for a new order. The core number is empty unless the dialog has supplied one.
    const bool recheck = isStatus("2");
    alertManager()->showLoadingMessageOnView(platform::localized(recheck ? "正在验证" : "create_order_ing"), view());
    auto message = W::signedIn<QuerySessionId>()
                       .setIllegalId(W::textOr(mWeizhang_->illegalId))
                       .setType(recheck ? "3" : "1")
                       .setCoreNum(coreNum_)
                       .build();
    auto self = sharedAs<WeizhangDetailViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "8.26.1", message->data(),
        [self](const Value* reply, const std::string& code) { self->orderReply(reply, code); });
}

// Sorts the server's answer: "0" continues, "3" asks for the core number and so leads back to
// createOrder, "-2" shows the server's own text, and anything else shows a general failure.
void WeizhangDetailViewController::orderReply(const Value* reply, const std::string& code) {
    alertManager()->hideLoadingView();
    if (code != "1") return W::toast(platform::localized("network_fail"));
    const auto read = VehicleReply::read<QuerySessionId::Reply>(reply);
    const std::string& result = read.head.resultCode();
    if (result == "0") {
        // The number has served its purpose. After other results it stays until the dialog opens
        // again, so a further press of the pay button sends it once more.
        coreNum_.clear();
        sessionId_ = read.content.sessionId();
        orderId_ = read.content.orderId();
        if (isStatus("2")) {
            // Prevents a second request during the two seconds before the screen closes.
            if (payButton_) payButton_->setEnabled(false);
            W::toast(read.head.resultMsg());
            auto self = sharedAs<WeizhangDetailViewController>();
            // The delay leaves the toast readable before the screen goes. No payment follows for
            // status "2".
            Dispatch::main().after(std::chrono::seconds(2), [self] { self->popOut(); });
        } else if (!VehicleReply::isBlank(sessionId_) && !VehicleReply::isBlank(orderId_)) {
            // Both ids are needed: the plug-in is started with the session id, and the finish
            // notice after payment names the order id.
            zendalPay();
        } else {
            W::toast(platform::localized("create_order_fail"));
        }
    } else if (result == "3") {
        alertZhengxinView();
    } else if (result == "-2") {
        W::toast(read.head.resultMsg());
    } else {
        W::toast(platform::localized("create_order_fail"));
    }
}

void WeizhangDetailViewController::zendalPay() {
    // The plug-in reports back to QuorinInterfaceDidFinishWithData on this controller.
    AppManager::defaultManager()->InitQuorinLibAndController(sessionId_, sharedAs<WeizhangDetailViewController>());
}

void WeizhangDetailViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&,
                                                                    const Value* data) {
    // No data at all means the user left the plug-in, which is reported as cancelled and not as
    // failed.
    if (!data) return W::toast(platform::localized("operation_cancel"));
    // Only a result that says so is a payment; anything else would send a finish notice for nothing paid.
    if (!data->is_object() || data->contains("Error") || !data->contains("Success"))
        return W::toast(platform::localized("msg_pay_failed"));
    chargeFinish();
}

void WeizhangDetailViewController::chargeFinish() {
    // Set before the request, so the list is marked as out of date even if no reply comes.
    WeizhangManager::current()->needRefreshWeizhangList = true;
    alertManager()->showLoadingMessageOnView(platform::localized("is_updating_illegal_state"), view());
    auto self = sharedAs<WeizhangDetailViewController>();
    WeizhangFinishNotice::send(orderId_, [self](const Value*, bool confirmed) {
        // Set again in case the flag was cleared while the reply was on its way.
        WeizhangManager::current()->needRefreshWeizhangList = true;
        self->alertManager()->hideLoadingView();
        // The screen closes whether or not the server confirmed, but success is announced only
        // when it did. An unconfirmed order id stays stored by WeizhangFinishNotice for sending
        // later.
        if (confirmed) W::toast(platform::localized("weizhang_operation_success"));
        if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
    });
}

void WeizhangDetailViewController::popOut() {
    // Marked before the pop, so the list finds the flag when it comes back into view.
    WeizhangManager::current()->needRefreshWeizhangList = true;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
