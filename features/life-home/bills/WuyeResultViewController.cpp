#include "features/life-home/bills/WuyeResultViewController.h"

#include <cstdlib>

#include "app/NSStringAlertView.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/widgets/MyTextField.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/bills/PayLimitHint.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<WuyeResultViewController> registeredWuyeResultViewController(
    WuyeResultViewController::kClassName);

using lifeviews::blankLabel;

}  // namespace

WuyeResultViewController::~WuyeResultViewController() {
    if (popupView_) popupView_->removeFromSuperview();
}

void WuyeResultViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    setRightItem();
    auto given = dictionaryWithJsonString(exchangeJsonString());
    if (given && !given->is_object()) given.reset();
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!given) return std::nullopt;
        auto v = given->find(key);
        return v != given->end() && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
    };
    if (!notice_) notice_ = text("notice");
    initViews();
    const std::pair<const char*, std::shared_ptr<Label>*> values[] = {
        {"yezhuName", &yezhuNameLabel_},       {"pianqu", &pianquLabel_},        {"loupan", &loupanLabel_},
        {"fanghao", &fanghaoLabel_},           {"lastPayMonth", &lastPayMonthLabel_}, {"averagePay", &averagePayLabel_},
    };
    for (const auto& [key, label] : values)
        if (auto v = text(key)) (*label)->setText(*v);
}

void WuyeResultViewController::initViews() {
    const double W = width(), M = margin(), C = contentWidth(), B = buttonHeight(), G = buttonMargin();
    auto v = view();
    auto weak = weakSelf<WuyeResultViewController>();
    lifeviews::resultHeader(*v, M, W, 13);
    auto line = [&](const Rect& frame) { v->addSubview(lifeviews::line(frame)); };
    const struct {
        const char* caption;
        std::shared_ptr<Label>* value;
        const char* colour;
    } rows[] = {{"业主姓名", &yezhuNameLabel_, "313131"},     {"片区名称", &pianquLabel_, "313131"},
                {"楼盘名称", &loupanLabel_, "313131"},        {"房号", &fanghaoLabel_, "313131"},
                {"最后缴费月份", &lastPayMonthLabel_, "ff9000"}, {"每月物业费", &averagePayLabel_, "ff9000"}};
    double y = 41;
    for (const auto& row : rows) {
        auto caption = blankLabel(Rect{M, y, 150, 30}, 14, "313131");
        caption->setText(row.caption);
        v->addSubview(caption);
        *row.value = blankLabel(Rect{W - M - 150, y, 150, 30}, 14, row.colour);
        (*row.value)->setTextAlignment(TextAlignment::Right);
        v->addSubview(*row.value);
        y += 30;
    }
    line(Rect{M, y, C, 1});
    y += 1;
    auto payCaption = blankLabel(Rect{M, y, 56, 70}, 14, "313131");
    payCaption->setText(localized("life_payment_value"));
    v->addSubview(payCaption);
    // The field ends where its unit begins.
    const double unitX = W - M - 36 - 14;
    costField_ = std::make_shared<MyTextField>(Rect{M + 56, y, unitX - (M + 56), 70});
    costField_->setTextAlignment(TextAlignment::Center);
    costField_->setFont(Font::systemFontOfSize(18));
    costField_->setKeyboardType(KeyboardType::NumberPad);
    costField_->setReturnKeyType(ReturnKeyType::Done);
    costField_->setPlaceholder("0.0");
    v->addSubview(costField_);
    auto unit = blankLabel(Rect{unitX, y, 14, 70}, 14, "313131");
    unit->setText(localized("label_yuan"));
    v->addSubview(unit);
    auto hint = std::make_shared<Button>(Rect{W - M - 36, y + (70 - B) / 2, 36, B});
    hint->setTag(kHintTag);
    auto image = std::make_shared<ImageView>(Rect{12, 12, 24, 24});
    image->setImage(Image::named("2_提示"));
    hint->addSubview(image);
    hint->addTargetActionForControlEvents(weak, &WuyeResultViewController::buttonTouch, ControlEventTouchUpInside);
    v->addSubview(hint);
    y += 70;
    line(Rect{M, y, C, 1});

    const std::string text = notice_ && !notice_->empty() ? lifetext::format("注:%@", *notice_) : "";
    const double noticeH = text.empty() ? 0 : NSStringUtils::getLabelHeightForFontSizeFixedWidth(text, 12, float(C));
    noticeLabel_ = blankLabel(Rect{M, y + 20, C, noticeH}, 12, "757575");
    noticeLabel_->setNumberOfLines(0);
    noticeLabel_->setText(text);
    v->addSubview(noticeLabel_);
    payButton_ = std::make_shared<Button>(Rect{G, y + 20 + noticeH + G, W - 2 * G, B});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*payButton_, "1", localized("life_btn_to_pay"), kPayTag);
    payButton_->addTargetActionForControlEvents(weak, &WuyeResultViewController::buttonTouch, ControlEventTouchUpInside);
    v->addSubview(payButton_);
    complaintLabel_ = blankLabel(Rect{M, payButton_->frame().y() + B + G, C, 50}, 12, "757575");
    complaintLabel_->setNumberOfLines(0);
    v->addSubview(complaintLabel_);

    popupView_ = PayLimitHint::make(W, height(), [weak] {
        if (auto self = weak.lock()) self->codeViewHiden1();
    });
    lifeviews::addTap(*v, [weak] {
        if (auto self = weak.lock()) self->backgroundTap();
    });
}

void WuyeResultViewController::backgroundTap() {
    if (costField_) costField_->resignFirstResponder();
}

void WuyeResultViewController::codeViewHiden1() {
    if (popupView_) popupView_->removeFromSuperview();
}

void WuyeResultViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kHintTag) {
        if (auto window = Application::sharedApplication().keyWindow()) {
            popupView_->setFrame(window->bounds());
            window->addSubview(popupView_);
        }
        return;
    }
    if (sender.tag() != kPayTag) return;
    const double amount = std::strtod(costField_->text().c_str(), nullptr);
    // No bill reaches this screen, so a positive amount has nothing to pay for.
    if (amount <= 0) NSStringAlertView::showAlertWithStringUIView(localized("life_toast_payment_not_empty"), view());
}
