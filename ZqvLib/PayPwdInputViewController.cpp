/*
 * Keeps a nearly invisible number field and six boxes in step. A tap on a box makes the field
 * first responder; a proposed edit is then checked, drawn in the boxes and reported to the
 * delegate before the field takes it. When editing begins, the moved view is shifted if the
 * keyboard would cover the field, and the end of editing undoes that shift. A counter shared by
 * taps and edits decides whether the delayed hiding after a sixth digit still applies.
 */
#include "ZqvLib/PayPwdInputViewController.h"

#include <algorithm>

#include "ZqvLib/ZendalTools.h"
#include "framework/DavedBaseViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {
const RegisterViewController<PayPwdInputViewController> registeredPayPwdInputViewController(
    "PayPwdInputViewController");
constexpr double kKeyboard = 216;
constexpr const char* kDot = "•";
constexpr double kBox = 46;
constexpr double kBoxesLeft = 22;
}  // namespace

void PayPwdInputViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setFrame(Rect{0, 0, 320, 47});
    auto self = sharedAs<PayPwdInputViewController>();
    pwdVisible_ = false;
    // The field takes the keys; the boxes show what it holds.
    tfPayPwd_ = std::make_shared<TextField>(Rect{0, 0, 1, 1});
    tfPayPwd_->setAlpha(0.02);
    tfPayPwd_->setKeyboardType(KeyboardType::NumberPad);
    tfPayPwd_->setSecureTextEntry(true);
    tfPayPwd_->setTag(1);
    tfPayPwd_->setAccessibilityLabel("支付密码");
    tfPayPwd_->setDelegate(std::weak_ptr<TextFieldDelegate>(self));
    view()->addSubview(tfPayPwd_);
    payPwd_.clear();
    for (int i = 0; i < 6; ++i) {
        // Six boxes of 46 make 276, so a left edge of 22 centres them in 320;
        // viewDidLayoutSubviews works the edge out again for other widths.
        auto box = std::make_shared<Button>(Rect{kBoxesLeft + i * kBox, 3, kBox, 41});
        box->setBackgroundColor(Color::white());
        box->layer()->setBorderWidth(0.5);
        box->layer()->setBorderColor(Color::rgb(200, 200, 200));
        box->setTitleColorForState(Color::black());
        box->titleLabel()->setFont(Font::systemFontOfSize(40));
        box->setAccessibilityLabel("密码第" + std::to_string(i + 1) + "位");
        // A slot stays empty until its digit is typed.
        LayoutCheck::allow(box, LayoutCheck::MayBeBlank, "a slot stays empty until its digit is typed");
        box->addTargetActionForControlEvents(std::weak_ptr(self), &PayPwdInputViewController::tapToInputPwd,
                                             ControlEventTouchUpInside);
        view()->addSubview(box);
        payPwd_.push_back(box);
    }
    Log::system().debug("movedview:{}", movedView() ? movedView()->className() : "(none)");
}

void PayPwdInputViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // At a width of 375 the row starts at (375 - 276) / 2 = 49.5; at 276 or less it starts at 0.
    const double left = std::max(0.0, (view()->bounds().width() - kBox * double(payPwd_.size())) / 2);
    for (std::size_t i = 0; i < payPwd_.size(); ++i) {
        Rect f = payPwd_[i]->frame();
        payPwd_[i]->setFrame({left + kBox * double(i), f.y(), f.width(), f.height()});
    }
}

void PayPwdInputViewController::setPwdVisible(bool visible) {
    pwdVisible_ = visible;
    // The reference binds to a temporary string and keeps it alive to the end of the function.
    const std::string& text = tfPayPwd_ ? tfPayPwd_->text() : std::string();
    for (std::size_t i = 0; i < text.size() && i < payPwd_.size(); ++i) {
        payPwd_[i]->titleLabel()->setFont(Font::systemFontOfSize(visible ? 18 : 40));
        payPwd_[i]->setTitleForState(visible ? std::string(1, text[i]) : kDot);
    }
}

void PayPwdInputViewController::emptyInput() {
    // The delegate is not called from here, so a caller that depends on the length must update its
    // own state, as SafeCertiViewController does with its button.
    for (auto& box : payPwd_) box->setTitleForState("");
    if (tfPayPwd_) tfPayPwd_->setText("");
}

void PayPwdInputViewController::hideInput() {
    if (tfPayPwd_) ZendalTools::resignAllTextField(ZendalTools::getBaseView(tfPayPwd_));
}

void PayPwdInputViewController::tapToInputPwd(Control&) {
    Log::system().debug("####激活支付密码输入....");
    // Makes a hide still pending from the sixth digit stale; otherwise the keyboard could drop
    // again just after this tap.
    ++hideTurn_;
    tfPayPwd_->becomeFirstResponder();
}

bool PayPwdInputViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                                       const std::string& text) {
    ZendalTools::resetLastOperateTime();
    ++hideTurn_;
    auto edited = ZendalTools::digitsLengthAfterEdit(utf16::length(field.text()), range.length, text);
    if (!edited) return false;
    std::size_t length = *edited;
    // The text the field will hold once this change is in (digits only: bytes are units).
    std::string after = field.text();
    // Start and length are clamped to the text, since std::string::replace throws for a start past
    // the end. With "1234", a deletion of length 1 at 3 gives "123", and the boxes from index 3 on
    // are blanked below.
    std::size_t at = std::min(range.location, after.size());
    after.replace(at, std::min(range.length, after.size() - at), text);
    if (text.empty()) {
        for (std::size_t i = length; i < payPwd_.size(); ++i) payPwd_[i]->setTitleForState("");
    } else {
        // An insertion must be one to six digits; a pasted "12a" is refused here at the latest,
        // before a box or the delegate has seen it.
        if (!ZendalTools::matchStrWithRegex(text, "(^\\d{1,6}$)")) return false;
        for (std::size_t i = 0; i < length && i < payPwd_.size(); ++i) {
            if (pwdVisible_) {
                payPwd_[i]->titleLabel()->setFont(Font::systemFontOfSize(18));
                payPwd_[i]->setTitleForState(std::string(1, after[i]));
            } else {
                payPwd_[i]->setTitleForState(kDot);
            }
        }
    }
    // The field still holds the old text at this point, as the change goes in after true is
    // returned, so the delegate must work from the text passed to it.
    if (auto d = delegate()) d->payPwdInputComplete(after);
    if (!text.empty() && length == 6) {
        // The delayed block must not keep a closed screen alive. A tap or edit within the 200 ms
        // changes hideTurn_, and the block then does nothing.
        std::weak_ptr<PayPwdInputViewController> weak = sharedAs<PayPwdInputViewController>();
        unsigned turn = hideTurn_;
        Dispatch::main().after(std::chrono::milliseconds(200), [weak, turn] {
            auto s = weak.lock();
            if (s && s->hideTurn_ == turn) s->hideInput();
        });
    }
    return true;
}

// A positive value moves the content up: a scroll view gets a larger offset, another view a
// smaller y. That makes move(-x) the undoing of move(x).
void PayPwdInputViewController::move(float by) {
    auto moved = movedView();
    if (!moved) return;
    auto scroll = std::dynamic_pointer_cast<ScrollView>(moved);
    ViewAnimation::animate(0.3, 0, AnimationOptionNone, [moved, scroll, by] {
        if (scroll) {
            auto offset = scroll->contentOffset();
            ViewAnimation::performWithoutAnimation([&] { scroll->setContentOffset(Point{offset.x, offset.y + by}); });
        } else {
            Rect f = moved->frame();
            f.origin.y -= by;
            moved->setFrame(f);
        }
    }, nullptr);
}

void PayPwdInputViewController::textFieldDidBeginEditing(TextField& field) {
    ZendalTools::resetLastOperateTime();
    auto shared = std::static_pointer_cast<View>(field.sharedView());
    double bottom = DavedBaseViewController::getAbsoluteY(shared) + field.frame().height();
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(movedView())) bottom -= scroll->contentOffset().y + 40;
    double gap = Screen::mainScreen().applicationFrame().height() - bottom;
    if (gap >= kKeyboard) {
        // Marks that nothing was moved, so textFieldDidEndEditing has nothing to undo. The value
        // must differ from the field's tag, which is 1.
        prewTag_ = -1;
        return;
    }
    prewTag_ = field.tag();
    // With a frame height of 568 and a bottom of 400 the gap is 168, short of 216, so the view
    // moves by 216 - 168 + 40 = 88.
    prewMoveY_ = static_cast<float>(kKeyboard - gap + 40);
    move(prewMoveY_);
}

void PayPwdInputViewController::textFieldDidEndEditing(TextField& field) {
    ZendalTools::resetLastOperateTime();
    if (prewTag_ == -1 || prewTag_ != field.tag()) return;
    move(-prewMoveY_);
    prewTag_ = -1;
}

void PayPwdInputViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    ZendalTools::resetLastOperateTime();
    hideInput();
}
