/*
 * Lays out the bill screen for one account from top to bottom and fills it when a bill arrives.
 * initViews creates the labels, the amount field and the buttons with a running y, and showBill
 * later writes the bill into those labels, so the views have to exist first. While the screen is
 * visible, a keyboard helper asks it how much room is left below the amount field.
 */
#include "features/life-payments/bills/CostViewController.h"

#include "app/LifeAccount.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using lifetext::localized;

namespace {

// Constructed at program start, which makes the screen available by its class name.
const RegisterViewController<CostViewController> registeredCostViewController(CostViewController::kClassName);

using lifeviews::blankLabel;

}  // namespace

// The callback returns the room left between field and keyboard. In a view 600 high, a field at y
// 191 with height 70 and a keyboard of 300 leave 34; a keyboard of 400 gives -66, so the field
// would be covered.
CostViewController::CostViewController()
    : keyboard_(this, [this](double k) {
          // The amount field's bottom clears the keyboard by 5 points.
          const double h = view() ? view()->frame().height() : 0;
          // Until the field is built an empty rectangle stands in for it, so the callback does not
          // touch a null pointer.
          const Rect f = costField_ ? costField_->frame() : Rect{};
          return h - f.y() - f.height() - k - 5;
      }) {}

void CostViewController::viewWillAppear(bool animated) {
    LifeBillViewController::viewWillAppear(animated);
    keyboard_.start(view());
}

void CostViewController::viewWillDisappear(bool animated) {
    LifeBillViewController::viewWillDisappear(animated);
    // Pairs with the start in viewWillAppear, so the helper runs just while the screen is showing.
    keyboard_.stop();
}

void CostViewController::initViews() {
    const double M = margin(), W = width(), C = contentWidth(), B = buttonHeight(), G = buttonMargin();
    auto v = view();
    lifeviews::resultHeader(*v, M, W, 13);
    auto line = [&](const Rect& frame) { v->addSubview(lifeviews::line(frame)); };

    // Without a bill kind the caption's key is empty, and the row is still laid out.
    const std::string usedKey = billKind() ? billKind()->texts.consumption : "";
    struct Row {
        std::string caption;
        double captionWidth;
        // Points at the member to fill, so the loop both creates the label and stores it for
        // showBill.
        std::shared_ptr<Label>* value;
        const char* colour;
    };
    const Row rows[] = {{"life_account_name", 60, &usernameLabel_, "313131"},
                        {"life_account_number", 150, &accountNameLabel_, "313131"},
                        {usedKey, 150, &monthNumLabel_, "313131"},
                        {"life_current_balance", 150, &monthLeftLabel_, "313131"},
                        {"life_total_payment", 150, &needNumLabel_, "ff9000"}};
    double y = 41;
    // A caption width of 60 also selects the wide value column. With W 320 and M 10 that value
    // starts at 70 and is 240 wide; the others start at 160 and are 150 wide.
    for (const auto& row : rows) {
        auto caption = blankLabel(Rect{M, y, row.captionWidth, 30}, 14, "313131");
        caption->setText(localized(row.caption));
        v->addSubview(caption);
        // The value starts after its caption's room, not inside it.
        const double x = row.captionWidth == 60 ? M + 60 : W - M - 150;
        *row.value = blankLabel(Rect{x, y, W - M - x, 30}, 14, row.colour);
        (*row.value)->setTextAlignment(TextAlignment::Right);
        v->addSubview(*row.value);
        y += 30;
    }
    line(Rect{M, y, C, 1});

    auto payCaption = blankLabel(Rect{M, y, 0, 70}, 14, "313131");
    payCaption->setText(localized("life_payment_value"));
    // The label is made with no width first, because its text has to be set before it can be
    // measured. The amount field then begins where the caption ends.
    payCaption->setFrame(Rect{M, y, NSStringUtils::getLabelWidthForFontSize(payCaption->text(), 14), 70});
    v->addSubview(payCaption);
    const double fieldX = payCaption->frame().x() + payCaption->frame().width();
    // Works back from the right edge: 36 for the hint button, then 14 for the unit. With W 320 and
    // M 10 the unit starts at 260 and the button at 274.
    const double unitX = W - M - 36 - 14;
    costField_ = makeCostField(Rect{fieldX, y, unitX - fieldX, 70});  // up to its unit, not under it
    v->addSubview(costField_);
    auto unit = blankLabel(Rect{unitX, y, 14, 70}, 14, "313131");
    unit->setText(localized("label_yuan"));
    v->addSubview(unit);
    v->addSubview(makeHintButton(Rect{W - M - 36, y + (70 - B) / 2, 36, B}));
    y += 70;
    line(Rect{M, y, C, 1});

    noticeLabel_ = blankLabel(Rect{M, y + 20, C, 0}, 12, "757575");
    noticeLabel_->setNumberOfLines(0);
    const std::string text = notice_.empty() ? "" : lifetext::format("注:%@", notice_);
    noticeLabel_->setText(text);
    // An empty notice takes no height, and the pay button moves up by as much. Otherwise the
    // wrapped text's height at the full content width is used.
    const double noticeH = text.empty() ? 0 : NSStringUtils::getLabelHeightForFontSizeFixedWidth(text, 12, float(C));
    noticeLabel_->setFrame(Rect{M, y + 20, C, noticeH});
    v->addSubview(noticeLabel_);
    y += 20 + noticeH + G;
    costButton_ = makePayButton(Rect{G, y, W - 2 * G, B});
    v->addSubview(costButton_);
    complaintLabel_ = blankLabel(Rect{M, y + B + G, C, 50}, 12, "757575");
    complaintLabel_->setNumberOfLines(0);
    v->addSubview(complaintLabel_);
}

void CostViewController::showBill(const BillReply& bill) {
    usernameLabel_->setText(userNameShown());
    accountNameLabel_->setText(bill.account());
    monthNumLabel_->setText(bill.usedTotal());
    monthLeftLabel_->setText(bill.balance());
    const std::string& total = bill.totalCharge();
    needNumLabel_->setText(total + localized("text_yuan"));
    // strtof reads the leading number, so "35.50" gives 35.5 and text without one gives 0. An
    // empty total leaves the earlier price as it was.
    if (!total.empty()) costPrice_ = std::strtof(total.c_str(), nullptr);
    complaintLabel_->setText(bill.complaintPhone());
}
