/*
 * Builds the electricity bill screen with blank values and fills it when the reply arrives.
 * initViews stacks fixed rows, a tier block that can collapse and a bottom block with the sums and
 * the pay button; showBill writes the reply into them, keeps the texts that later explanations
 * need, and has relayout close the gaps. Both rely on views that initViews makes, so it has to run
 * first. Taps are routed by tag in buttonTouch, with unknown tags left to the base class, and
 * checksPassed puts the reply's hint, if there is one, between the checks and the payment.
 */
#include "features/life-home/bills/ElectronicDetailViewController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/LifeAccount.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using lifetext::localized;

namespace {

// Registers the class under kClassName as a side effect of static initialisation, so the object
// counts even though nothing refers to it.
const RegisterViewController<ElectronicDetailViewController> registeredElectronicDetailViewController(
    ElectronicDetailViewController::kClassName);

const Color kText = UIColorExtend::getColor("313131");

AttributedString underlined(const std::string& text, double size, const Color& colour) {
    TextAttributes a;
    a.font = Font::systemFontOfSize(size);
    a.foregroundColor = colour;
    a.underlineStyle = UnderlineStyle::Single;
    return AttributedString(text, a);
}

// Measures one unwrapped line. The result becomes a frame width, so the size passed has to match
// the font set on the view, 14 in the rows and 12 in the tier hint, or the words are cut.
double textWidth(const std::string& text, double size) { return TextLayout::sizeWithFont(text, Font::systemFontOfSize(size)).width; }

// A value the reply gives, and gives empty.
bool givenEmpty(bool given, const std::string& text) { return given && text.empty(); }

}  // namespace

// Compares text, not numbers: "7" gives the words of elec_level_7, while "07", "13" or an empty
// level match nothing and end at elec_level_1. The loop thus keeps a key outside 0 to 12 from
// being looked up.
std::string ElectronicDetailViewController::returnNumber(const std::string& level) {
    if (level == "0") return localized("elec_level_0");
    for (int i = 1; i <= 12; ++i)
        if (level == std::to_string(i)) return localized("elec_level_" + level);
    return localized("elec_level_1");
}

// strtod stops at the first character that does not fit a number, so "12x" goes in as 12 and an
// empty field as 0.
double ElectronicDetailViewController::payAmount(const std::string& text) const {
    // The checks see the amount as it will be sent, to the fen.
    return std::strtod(lifetext::yuan(std::strtod(text.c_str(), nullptr)).c_str(), nullptr);
}

// ---- row builders ----

std::shared_ptr<Label> ElectronicDetailViewController::createLeftLabel(const std::string& text, double y, View& in) {
    auto label = std::make_shared<Label>(Rect{margin(), y, textWidth(text, 14), labelMinHeight});
    label->setFont(Font::systemFontOfSize(14));
    label->setTextColor(kText);
    label->setText(text);
    in.addSubview(label);
    return label;
}

// A blank label takes the full 60 percent of the content width, as its text comes later; one with
// text shrinks to fit and grows taller when it wraps. The left edge is worked out from the right
// margin: on a width of 320 with margin 10, a text 50 wide starts at 260 and ends at 310.
std::shared_ptr<Label> ElectronicDetailViewController::createRightLabel(const std::string& text, double y, View& in) {
    const double room = 0.6 * contentWidth();
    const Size fits = text.empty() ? Size{room, labelMinHeight}
                                   : TextLayout::sizeWithFontConstrainedToSize(text, Font::systemFontOfSize(14), Size{room, 1000});
    const double w = text.empty() ? room : std::min(room, fits.width), h = std::max(labelMinHeight, fits.height);
    auto label = std::make_shared<Label>(Rect{width() - margin() - w, y, w, h});
    label->setFont(Font::systemFontOfSize(14));
    label->setTextColor(kText);
    label->setTextAlignment(TextAlignment::Right);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::CharWrapping);
    label->setText(text);
    in.addSubview(label);
    return label;
}

std::shared_ptr<Button> ElectronicDetailViewController::createLeftButton(const std::string& title, double y, View& in) {
    auto button = std::make_shared<Button>(Rect{margin(), y, textWidth(title, 14), labelMinHeight});
    button->setAttributedTitleForState(underlined(title, 14, kText));
    in.addSubview(button);
    return button;
}

std::shared_ptr<Button> ElectronicDetailViewController::createRightButton(const std::string& title, double y, View& in) {
    const double room = 0.6 * contentWidth();
    auto button = std::make_shared<Button>(Rect{width() - margin() - room, y, room, labelMinHeight});
    button->setTitleForState(title);
    button->setTitleColorForState(kText);
    button->titleLabel()->setFont(Font::systemFontOfSize(14));
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setLineBreakMode(LineBreakMode::CharWrapping);
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
    in.addSubview(button);
    return button;
}

// Narrows the button to its title, so that the tap area matches the underlined words. The right
// edge stays at the margin and the row's y is kept.
void ElectronicDetailViewController::updateTitleForRightButtonWithTitle(Button& button, const std::string& title) {
    button.setAttributedTitleForState(underlined(title, 14, kText));
    const double w = textWidth(title, 14);
    button.setFrame(Rect{width() - margin() - w, button.frame().y(), w, labelMinHeight});
}

// ---- layout ----

void ElectronicDetailViewController::initViews() {
    const double M = margin(), W = width(), C = contentWidth(), B = buttonHeight(), G = buttonMargin();
    // The buttons get a weak target because the screen owns the views that own them; a strong one
    // would keep the screen alive.
    auto weak = weakSelf<LifeBillViewController>();
    scrollView_ = std::make_shared<ScrollView>(Rect{0, 0, W, double(height() - 64)});
    view()->addSubview(scrollView_);

    lifeviews::resultHeader(*scrollView_, M, W, 16);
    auto line = [](View& in, const Rect& frame) { in.addSubview(lifeviews::line(frame)); };

    // y runs down the scroll view and b does the same inside bottomView_, each moved on after its
    // row is placed. Three rows come first, so the tier block starts at 41 + 3 * labelMinHeight.
    double y = 41;
    createLeftLabel(localized("life_account_name"), y, *scrollView_);
    usernameLabel_ = createRightLabel("", y, *scrollView_);
    y += labelMinHeight;
    createLeftLabel(localized("life_account_number"), y, *scrollView_);
    accountNumButton_ = createRightButton("", y, *scrollView_);
    accountNumButton_->setTag(kAccountTag);
    // It and the tier hint have no word until the bill arrives.
    LayoutCheck::allow(accountNumButton_, LayoutCheck::MayBeBlank, "it has no word until the bill arrives");
    // Names the base class method, and relies on it being virtual for the tap to reach the
    // override below.
    accountNumButton_->addTargetActionForControlEvents(weak, &LifeBillViewController::buttonTouch, ControlEventTouchUpInside);
    y += labelMinHeight;
    leftMonthNumLabel_ = createLeftLabel(localized("life_month_elec_consumption"), y, *scrollView_);
    monthNumLabel_ = createRightLabel("", y, *scrollView_);
    y += labelMinHeight;

    midView_ = std::make_shared<View>(Rect{0, y, W, kTierHeight});
    // Needed for collapsing: showBill hides this block by setting its height to 0, and without
    // clipping its rows would still be drawn over the ones below.
    midView_->setClipsToBounds(true);
    scrollView_->addSubview(midView_);
    createLeftLabel(localized("life_year_elec_consumption"), 0, *midView_);
    usedElectronicLabel_ = createRightLabel("", 0, *midView_);
    createLeftLabel(localized("life_current_elec_price"), labelMinHeight, *midView_);
    electronicPriceLabel_ = createRightLabel("", labelMinHeight, *midView_);
    jietiTipsStr_ = localized("to_know_elec_level");
    const double tipsW = textWidth(jietiTipsStr_, 12);
    jietiTipsButton_ = std::make_shared<Button>(Rect{(W - tipsW) / 2, 0, tipsW, labelMinHeight});
    jietiTipsButton_->setTag(kTierTag);
    LayoutCheck::allow(jietiTipsButton_, LayoutCheck::MayBeBlank, "the tier hint has no word until the bill arrives");
    // Disabled, with its label hidden, until showBill has a tier block to show, so an early tap
    // does nothing.
    jietiTipsButton_->setEnabled(false);
    jietiTipsButton_->addTargetActionForControlEvents(weak, &LifeBillViewController::buttonTouch, ControlEventTouchUpInside);
    // The hint's words sit on this label and not in the button's title, so whoever resizes the
    // button has to resize the label too.
    jietiTipsLabel_ = std::make_shared<Label>(jietiTipsButton_->bounds());
    jietiTipsLabel_->setAttributedText(underlined(jietiTipsStr_, 12, UIColorExtend::getColor("0091ea")));
    jietiTipsLabel_->setHidden(true);
    jietiTipsButton_->addSubview(jietiTipsLabel_);
    midView_->addSubview(jietiTipsButton_);

    // The height is a placeholder; relayout sets the real one once the contents are placed.
    bottomView_ = std::make_shared<View>(Rect{0, y + kTierHeight, W, 0});
    scrollView_->addSubview(bottomView_);
    double b = 0;
    auto arrears = createLeftButton(localized("label_balance_negative"), b, *bottomView_);
    arrears->setTag(kArrearsTag);
    arrears->addTargetActionForControlEvents(weak, &LifeBillViewController::buttonTouch, ControlEventTouchUpInside);
    overdueRight_ = createRightLabel("", b, *bottomView_);
    b += labelMinHeight;
    createLeftLabel(localized("life_current_balance"), b, *bottomView_);
    monthLeftLabel_ = createRightLabel("", b, *bottomView_);
    b += labelMinHeight;
    createLeftLabel(localized("life_need_pay_value"), b, *bottomView_)->setTextColor(UIColorExtend::getColor("ff9000"));
    needNumLabel_ = createRightLabel("", b, *bottomView_);
    needNumLabel_->setTextColor(UIColorExtend::getColor("ff9000"));
    b += labelMinHeight;
    line(*bottomView_, Rect{M, b, C, 1});

    auto payCaption = std::make_shared<Label>(Rect{M, b, textWidth(localized("life_payment_value"), 14), 70});
    payCaption->setText(localized("life_payment_value"));
    payCaption->setFont(Font::systemFontOfSize(14));
    payCaption->setTextColor(kText);
    bottomView_->addSubview(payCaption);
    // The field takes what is left between the caption and the 48 kept for the unit and the hint
    // button. With W 320, M 10 and a caption 60 wide it starts at 70, is 192 wide and ends at 262,
    // where the unit begins.
    const double fieldX = M + payCaption->frame().width();
    costField_ = makeCostField(Rect{fieldX, b, W - M - 48 - fieldX, 70});
    bottomView_->addSubview(costField_);
    auto unit = std::make_shared<Label>(Rect{W - M - 48, b, 14, 70});
    unit->setText(localized("label_yuan"));
    unit->setFont(Font::systemFontOfSize(14));
    unit->setTextColor(kText);
    bottomView_->addSubview(unit);
    bottomView_->addSubview(makeHintButton(Rect{W - M - 36, b + (70 - B) / 2, 36, B}));
    b += 70;
    line(*bottomView_, Rect{M, b, C, 1});

    // The notice is measured here, once, and what follows is placed below it, so notice_ has to be
    // set before this runs. An empty notice takes no height, though the gap of 20 above it stays.
    const std::string noticeText = notice_.empty() ? "" : lifetext::format("注:%@", notice_);
    const double noticeH = noticeText.empty() ? 0 : NSStringUtils::getLabelHeightForFontSizeFixedWidth(noticeText, 12, float(C));
    noticeLabel_ = std::make_shared<Label>(Rect{M, b + 20, C, noticeH});
    noticeLabel_->setFont(Font::systemFontOfSize(12));
    noticeLabel_->setTextColor(UIColorExtend::getColor("757575"));
    noticeLabel_->setNumberOfLines(0);
    noticeLabel_->setText(noticeText);
    bottomView_->addSubview(noticeLabel_);
    b += 20 + noticeH + G;
    costButton_ = makePayButton(Rect{G, b, W - 2 * G, B});
    bottomView_->addSubview(costButton_);
    // Has to remain the lowest view in the block, since relayout takes its bottom edge as the
    // height of bottomView_.
    complaintLabel_ = std::make_shared<Label>(Rect{M, b + B + 15, C, 50});
    complaintLabel_->setFont(Font::systemFontOfSize(12));
    complaintLabel_->setTextColor(UIColorExtend::getColor("757575"));
    complaintLabel_->setNumberOfLines(0);
    bottomView_->addSubview(complaintLabel_);
    relayout();
}

// Moves the bottom block up against the tier block, then sizes the scrolling area from the block's
// new frame, so the order matters. With the tier block at 150 and 90 high, and the complaint label
// ending at 400, the block starts at 240 and the content is 640 high; collapsed, these become 150
// and 550.
void ElectronicDetailViewController::relayout() {
    const Rect mid = midView_->frame();
    const Rect complaint = complaintLabel_->frame();
    bottomView_->setFrame(Rect{0, mid.y() + mid.height(), double(width()), complaint.y() + complaint.height()});
    scrollView_->setContentSize(Size{double(width()), bottomView_->frame().y() + bottomView_->frame().height()});
}

// ---- the reply ----

void ElectronicDetailViewController::showBill(const BillReply& bill) {
    usernameLabel_->setText(userNameShown());
    updateTitleForRightButtonWithTitle(*accountNumButton_, bill.account());
    isFKUser_ = bill.isfk();
    // Keeps "not sent" apart from "sent empty": the account explanation opens when both company
    // and address were sent, even if one is blank.
    companyStr_ = bill.hasCompany() ? std::optional(bill.company()) : std::nullopt;
    addressStr_ = bill.hasAddress() ? std::optional(bill.address()) : std::nullopt;
    payTipsStr_ = bill.tips();
    const std::string& month = bill.month();
    // Without a month the caption stays as it was. With "5" it becomes "5月用电数量", and the frame is
    // measured again because left labels are cut to the width of their first text.
    if (!NSStringUtils::isEmpty(month)) {
        const std::string text = month + "月用电数量";
        leftMonthNumLabel_->setText(text);
        leftMonthNumLabel_->setFrame(Rect{margin(), leftMonthNumLabel_->frame().y(),
                                          NSStringUtils::getLabelWidthForFontSize(text, 14), labelMinHeight});
    }
    overdueRight_->setText(bill.totalprice());
    monthNumLabel_->setText(bill.usedTotal());
    monthLeftLabel_->setText(bill.balance());
    const std::string& total = bill.totalCharge();
    needNumLabel_->setText(total + localized("text_yuan"));
    // The amount due is the owed total here too, so a smaller amount is refused.
    if (!total.empty()) costPrice_ = std::strtof(total.c_str(), nullptr);

    const Rect mid = midView_->frame();
    // The block collapses when the reply sends all four values and each is empty. One that is left
    // out does not count as empty, so a reply without a price still shows the block.
    if (givenEmpty(bill.hasYearTotalUsed(), bill.yearTotalUsed()) && givenEmpty(bill.hasLevel(), bill.level()) &&
        givenEmpty(bill.hasPrice(), bill.price()) && givenEmpty(bill.hasMonthUsed(), bill.monthUsed())) {
        midView_->setFrame(Rect{0, mid.y(), double(width()), 0});
    } else {
        // The pairs point into the reply's own strings, which outlive the loop. Each frame is
        // fitted to its text again, up to 60 percent of the content width.
        for (auto& [label, text] : {std::pair{usedElectronicLabel_, &bill.yearTotalUsed()}, std::pair{electronicPriceLabel_, &bill.price()}}) {
            label->setText(*text);
            const double w = std::min(0.6 * contentWidth(), textWidth(label->text(), 14));
            label->setFrame(Rect{width() - margin() - w, label->frame().y(), w, label->frame().height()});
        }
        midView_->setFrame(Rect{0, mid.y(), double(width()), kTierHeight});
        jietiLevel_ = bill.level();
        // Without a level the hint keeps its former words, at first the general ones from
        // initViews. Level "3" puts the words of elec_level_3 into the format.
        if (!jietiLevel_.empty()) jietiTipsStr_ = lifetext::format(localized("life_elec_some_level"), returnNumber(jietiLevel_));
        jietiTipsLabel_->setAttributedText(underlined(jietiTipsStr_, 12, UIColorExtend::getColor("0091ea")));
        const double tipsW = textWidth(jietiTipsStr_, 12);
        // New words have a new width, so the button is centred again first; the label then copies
        // its bounds.
        jietiTipsButton_->setFrame(Rect{(width() - tipsW) / 2, 0, tipsW, labelMinHeight});
        jietiTipsLabel_->setFrame(jietiTipsButton_->bounds());
        jietiTipsLabel_->setHidden(false);
        jietiTipsButton_->setEnabled(true);
    }
    complaintPhone_ = bill.complaintPhone();
    complaintLabel_->setText(complaintPhone_);
    relayout();
}

void ElectronicDetailViewController::viewWillDisappear(bool animated) {
    LifeBillViewController::viewWillDisappear(animated);
    // From here checksPassed finds no hint and goes straight to paying, until showBill stores one
    // again.
    payTipsStr_.clear();
}

// ---- explanations and paying ----

void ElectronicDetailViewController::explain(const std::string& title, const std::string& content) {
    // No delegate is set, so closing an explanation starts nothing here, unlike tipsAlert_.
    explanation_ = std::make_shared<NoticeAlertView>(title, content);
    explanation_->setCancelStr("关闭");
    explanation_->setContentAlignment(TextAlignment::Left);
    explanation_->show();
}

void ElectronicDetailViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case kAccountTag:
            if (companyStr_ && addressStr_)
                explain("账户信息", "缴费单位：" + *companyStr_ + "\n住址信息：" + *addressStr_);
            return;
        case kArrearsTag:
            // The flag is text: exactly "true" gives the real-time wording, any other text the
            // last-period one, and an empty flag opens nothing.
            if (!isFKUser_.empty())
                explain("欠费说明", isFKUser_ == "true"
                                        ? "您的欠费金额为电力平台实时出账的数据，即截止到查询时间的当前欠费。（欠费疑问询95598）"
                                        : "您的欠费金额为截止最近一个账期的欠费。（欠费疑问询95598）");
            return;
        case kTierTag: {
            codeViewHiden1();
            const double W = width(), H = height();
            // Built at the first tap, from the screen size at that moment, and used again for
            // later taps.
            if (!codeView_) {
                codeView_ = std::make_shared<View>(Rect{0, 0, W, H});
                codeView_->setBackgroundColor(Color{0, 0, 0, 0.4});
                // Centres the box: with H 568 and a button height of 48 it is 258 high and starts
                // at 155, which leaves 155 below.
                auto box = std::make_shared<View>(Rect{(W - 280) / 2, (H - 200 - buttonHeight() - 10) / 2, 280, buttonHeight() + 210});
                box->setBackgroundColor(Color::white());
                box->layer()->setCornerRadius(4);
                box->setClipsToBounds(true);
                auto title = std::make_shared<Label>(Rect{0, 0, 280, buttonHeight()});
                title->setText(localized("elec_level_hint"));
                title->setTextColor(UIColorExtend::getColor("888888"));
                title->setTextAlignment(TextAlignment::Center);
                title->setFont(Font::systemFontOfSize(16));
                box->addSubview(title);
                auto rule = std::make_shared<View>(Rect{0, 48, 280, 1});
                rule->setBackgroundColor(UIColorExtend::getColor("cccccc"));
                box->addSubview(rule);
                auto image = std::make_shared<ImageView>(Rect{5, 53, 270, 200});
                image->setImage(Image::named("jieticontent"));
                box->addSubview(image);
                codeView_->addSubview(box);
                // Added to codeView_ and not to the box, whose clipping would cut off the part
                // that sticks out. With W 320 it spans 289 to 311, centred on the box's right edge
                // at 300. The fixed 258 equals the box's height when buttonHeight() is 48, so
                // change them together. The closure holds the screen weakly, as the screen owns
                // this view.
                codeView_->addSubview(lifeviews::closeButton(Rect{W - (W - 280) / 2 - 11, (H - 258) / 2 - 11, 22, 22},
                                                             [weak = weakSelf<ElectronicDetailViewController>()] {
                                                                 if (auto self = weak.lock()) self->codeViewHiden();
                                                             }));
            }
            showOverWindow(codeView_);
            return;
        }
        default: LifeBillViewController::buttonTouch(sender);
    }
}

void ElectronicDetailViewController::codeViewHiden() {
    // Takes the overlay off the screen but keeps the object for the next tap; the check covers a
    // call before the first one.
    if (codeView_) codeView_->removeFromSuperview();
}

// With a hint to show, this returns before anything is paid; the payment goes on from the alert's
// callback, if the user confirms.
void ElectronicDetailViewController::checksPassed() {
    if (NSStringUtils::isEmpty(payTipsStr_)) {
        goToPay();
        return;
    }
    tipsAlert_ = std::make_shared<NoticeAlertView>(localized("friendly_hint"), payTipsStr_);
    tipsAlert_->setCancelButtonConfirmButton(localized("dialog_cancel"), "继续支付");
    // Weak, since this screen owns the alert and a strong pointer back would form a ring.
    tipsAlert_->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<ElectronicDetailViewController>()));
    tipsAlert_->show();
}

void ElectronicDetailViewController::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) {
    // The address check keeps an answer from another alert from starting a payment. Index 1 is the
    // button that continues; any other index leaves the bill unpaid.
    if (&alert == tipsAlert_.get() && index == 1) goToPay();
}
