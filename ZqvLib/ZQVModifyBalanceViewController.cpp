/*
 * Builds the limit form in code and then runs it through callbacks: amount taps and password edits
 * change the state, the confirm button raises an alert, and the answer to that alert posts the
 * request. Alert tags carry the step from showAlert to the alert callback: 1 asks for consent, 2
 * reports success, 607 offers a password reset and 0 needs no follow-up here. The amount buttons,
 * the prompt and the request share chosenBalance_, while currentUserBalance_ is only read here and
 * must be set before the view loads.
 */
#include "ZqvLib/ZQVModifyBalanceViewController.h"

#include "RuvexSession/RuvexResponse.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "ZqvLib/ZendalTools.h"
#include "framework/DavedActionResponse.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {
// Constructed during static initialisation, so the class is registered under this string before
// any screen asks for it by name.
const RegisterViewController<ZQVModifyBalanceViewController> registeredZQVModifyBalanceViewController(
    "ZQVModifyBalanceViewController");
const Color kChosen = Color::rgb(2, 163, 254);
}  // namespace

void ZQVModifyBalanceViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width();
    auto self = sharedAs<ZQVModifyBalanceViewController>();
    // The controls receive a weak pointer because the controller holds them strongly; a strong one
    // back would form a cycle.
    std::weak_ptr<ZQVModifyBalanceViewController> weak = self;
    // Zero means nothing chosen yet, which lets refreshChoose at the end of this method adopt the
    // current limit.
    chosenBalance_ = 0;
    loading_ = std::make_shared<ZendalLoadingBar>();

    addHeader("修改月限额")->addTargetActionForControlEvents(weak, &ZQVModifyBalanceViewController::goback,
                                                       ControlEventTouchUpInside);

    auto caption = std::make_shared<Label>(Rect{15, 74, W - 30, 30});
    caption->setText("请选择付款码月限额(元)");
    auto tip = std::make_shared<Label>(Rect{15, 200, W - 30, 30});
    tip->setText("请输入支付密码");
    for (auto& label : {caption, tip}) {
        label->setTextColor(Color::rgb(68, 68, 68));
        label->setFont(Font::systemFontOfSize(16));
        view()->addSubview(label);
    }
    auto tipText = std::make_shared<Label>(Rect{15, 330, W - 30, 40});
    tipText->setText("月限额内付款无需输入支付密码");
    tipText->setTextColor(Color::rgb(90, 97, 100));
    view()->addSubview(tipText);
    for (int i = 0; i < 4; ++i) {
        auto line = std::make_shared<View>(Rect{0, 104.0 + i * 30, W, 1});
        line->setBackgroundColor(Color::rgb(245, 245, 245));
        view()->addSubview(line);
    }
    // Keeps the list at five buttons if the view is ever loaded again.
    bts_.clear();
    // The five amounts keep their margins of 10 and spread across a wider phone.
    const double step = 61 + (W - 320) / 4;
    // With W = 375 the step is 61 + 55 / 4 = 74.75, so the last button starts at 10 + 4 * 74.75 =
    // 309 and ends at 364.
    for (int i = 0; i < 5; ++i) {
        long amount = 100L * (i + 1);
        auto bt = std::make_shared<Button>(Rect{10.0 + i * step, 120, 55, 55});
        // The tag is the amount itself, 100 to 500; refreshChoose and chooseBalance read it back
        // as the value, so it can't be renumbered freely.
        bt->setTag(amount);
        bt->layer()->setCornerRadius(9);
        bt->setClipsToBounds(true);
        bt->setTitleForState(std::to_string(amount));
        bt->addTargetActionForControlEvents(weak, &ZQVModifyBalanceViewController::chooseBalance, ControlEventTouchUpInside);
        view()->addSubview(bt);
        bts_.push_back(bt);
    }
    pwdTextField_ = std::make_shared<TextField>(Rect{15, 235, W - 30, 40});
    pwdTextField_->setTag(1);
    pwdTextField_->setSecureTextEntry(true);
    pwdTextField_->setKeyboardType(KeyboardType::NumberPad);
    pwdTextField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    pwdTextField_->setPlaceholder("6位数字支付密码");
    pwdTextField_->setAccessibilityLabel("支付密码");
    pwdTextField_->setDelegate(std::weak_ptr<TextFieldDelegate>(self));
    view()->addSubview(pwdTextField_);
    // Wide enough for its whole title at the button's font.
    auto forget = std::make_shared<Button>(Rect{W - 135, 280, 120, 30});
    forget->setTitleForState("忘记支付密码?");
    forget->setTitleColorForState(kChosen);
    forget->addTargetActionForControlEvents(weak, &ZQVModifyBalanceViewController::forgetPwdButton, ControlEventTouchUpInside);
    view()->addSubview(forget);
    btChangeBalance_ = std::make_shared<Button>(Rect{15, 380, W - 30, 44});
    btChangeBalance_->setTitleForState("确定");
    btChangeBalance_->setBackgroundColor(kChosen);
    btChangeBalance_->setTitleColorForState(Color::white());
    btChangeBalance_->addTargetActionForControlEvents(weak, &ZQVModifyBalanceViewController::confirmModify,
                                                      ControlEventTouchUpInside);
    view()->addSubview(btChangeBalance_);
    // Has to follow the loop that fills bts_, otherwise there is no button to mark.
    refreshChoose(currentUserBalance_);
}

// Repaints every amount button so that at most one looks chosen. An amount without a button, such
// as 250, leaves all of them plain.
void ZQVModifyBalanceViewController::refreshChoose(long amount) {
    for (auto& bt : bts_) {
        bool chosen = bt->tag() == amount;
        bt->setSelected(chosen);
        bt->setBackgroundColor(chosen ? kChosen : Color::white());
        bt->setTitleColorForState(chosen ? Color::white() : Color::rgb(19, 37, 46));
        // Only takes effect while nothing is chosen: a current limit of 300 becomes the initial
        // choice on load, but a limit of 250 leaves 0 and confirmModify then asks for a choice.
        if (chosen && chosenBalance_ == 0) chosenBalance_ = amount;
    }
}

void ZQVModifyBalanceViewController::chooseBalance(Control& sender) {
    // Set before the repaint, so the adoption step in refreshChoose is skipped.
    chosenBalance_ = sender.tag();
    refreshChoose(chosenBalance_);
}

void ZQVModifyBalanceViewController::enableConfirm(bool on) {
    btChangeBalance_->setEnabled(on);
    btChangeBalance_->setUserInteractionEnabled(on);
}

bool ZQVModifyBalanceViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                                            const std::string& text) {
    // An empty result refuses the edit and leaves the confirm button as it was. The length is that
    // of the text after the edit, since the field still holds the old text at this point.
    auto edited = ZendalTools::digitsLengthAfterEdit(utf16::length(field.text()), range.length, text);
    if (!edited) return false;
    std::size_t length = *edited;
    std::size_t counted = field.tag() == 1 ? length : utf16::length(pwdTextField_->text());
    if (counted == 6) {
        std::weak_ptr<ZQVModifyBalanceViewController> weak = sharedAs<ZQVModifyBalanceViewController>();
        // The sixth digit enters the field only after this method returns true, so the keyboard is
        // put away a little later. The weak pointer makes the delayed call do nothing if the
        // screen has gone by then.
        Dispatch::main().after(std::chrono::milliseconds(200), [weak] {
            if (auto s = weak.lock()) s->hideInput();
        });
    }
    // Runs on each accepted edit, so going from six digits back to five disables the button again.
    enableConfirm(counted == 6);
    return true;
}

bool ZQVModifyBalanceViewController::textFieldShouldClear(TextField&) {
    // The clear button empties the field without passing through the length check above, so the
    // confirm button is switched off here.
    enableConfirm(false);
    return true;
}

void ZQVModifyBalanceViewController::hideInput() {
    ZendalTools::resignAllTextField(ZendalTools::getBaseView(pwdTextField_));
}

void ZQVModifyBalanceViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    pwdTextField_->resignFirstResponder();
}

// Sends nothing itself. With a current limit of 300, choosing 300 only brings a notice, while
// choosing 500 brings the tag 1 prompt whose second button posts the request.
void ZQVModifyBalanceViewController::confirmModify(Control&) {
    if (chosenBalance_ <= 0)
        showAlert(0, "请选择要设置的额度！", "取消");
    else if (chosenBalance_ == currentUserBalance_)
        showAlert(0, "您的当前月限额已是" + std::to_string(chosenBalance_) + "元，无需变更", "确定");
    else
        showAlert(1, "您将要变更付款码的月限额到" + std::to_string(chosenBalance_) + "元，确定要变更吗？", "取消", {"确定"});
}

void ZQVModifyBalanceViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    // Index 1 is the button after the cancel button, so cancelling the prompt posts nothing.
    if (alert.tag() == 1 && index == 1) {
        loading_->show(view());
        // The list is positional: session, amount, password. Amount and password are read now,
        // when the prompt is answered, and the amount is widened to long long for the list.
        postActionRequestData("zendalChangeBarpayBalance",
                              ZendalList{currentWalletSession(), static_cast<long long>(chosenBalance_),
                                         ZendalTools::getNoNilString(pwdTextField_->text())});
    } else if (alert.tag() == 2) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else if (alert.tag() == 607 && index == 1) {
        openPasswordReset(std::string("忘记密码"));
    }
}

void ZQVModifyBalanceViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    // Results of other requests are ignored, so they can't hide the loading bar of this one.
    if (name != "zendalChangeBarpayBalance") return;
    loading_->hide();
    std::any data = response ? response->responseData() : std::any();
    // The pointer form of any_cast gives null for an empty or differently typed value, so a
    // missing response ends in the general failure text. The pointer refers into data, which must
    // outlive it.
    const RuvexResponse* r = std::any_cast<RuvexResponse>(&data);
    if (r && r->isSuccess())
        showAlert(2, "付款码月限额度变更成功！", "确定");
    else if (r && r->RSPCD() == std::optional<std::string>("CLI00107"))
        showAlert(607, r->text("ERRORINFO").value_or("您的支付密码需要重置后，方能使用！"), "取消", {"重置密码"});
    else
        showAlert(0, r ? r->text("ERRORINFO").value_or("付款码月限额变更失败，请稍后再试！") : "付款码月限额变更失败，请稍后再试！",
                  "确定");
}

void ZQVModifyBalanceViewController::goback(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
