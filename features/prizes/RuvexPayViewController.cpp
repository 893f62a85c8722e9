/*
 * Builds the caption, the balance and three buttons, then asks the server for the balance and
 * fills the label when the reply comes. The buttons do not wait for that reply: two push the
 * wallet's start screen with different targets, the third pushes the plug-in's function list. A
 * failed or refused query puts a notice over the balance, and its reload calls loadPayInfo()
 * again.
 */
#include "features/prizes/RuvexPayViewController.h"

#include "ZqvLib/ZqvStartViewController.h"
#include "features/prizes/OutlinedButton.h"
#include "features/prizes/PartnerWalletViewController.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/LoadFailureView.h"
#include "messages/account/GetPayAccountInfo391.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<RuvexPayViewController> registeredRuvexPayViewController(
    RuvexPayViewController::kClassName);
}

void RuvexPayViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("支付账户");
    view()->setBackgroundColor(Color::white());
    auto caption = std::make_shared<Label>(Rect{margin(), 20, contentWidth(), 30});
    caption->setText("钱包账户余额(元)");
    caption->setTextColor(Color::rgb(68, 68, 68));
    view()->addSubview(caption);
    balance_ = std::make_shared<Label>(Rect{margin(), 55, contentWidth(), 40});
    balance_->setFont(Font::boldSystemFontOfSize(28));
    balance_->setText("--");
    view()->addSubview(balance_);
    charge_ = std::make_shared<Button>(Rect{margin(), 120, contentWidth(), 44});
    charge_->setTitleForState("充值");
    charge_->setBackgroundColor(Color::rgb(2, 163, 254));
    charge_->setTitleColorForState(Color::white());
    charge_->addTargetActionForControlEvents(std::weak_ptr(sharedAs<RuvexPayViewController>()),
                                             &RuvexPayViewController::charge, ControlEventTouchUpInside);
    view()->addSubview(charge_);
    payCode_ = outlinedButton(Rect{margin(), 176, contentWidth(), 44}, "付款码");
    payCode_->addTargetActionForControlEvents(std::weak_ptr(sharedAs<RuvexPayViewController>()),
                                              &RuvexPayViewController::payCode, ControlEventTouchUpInside);
    view()->addSubview(payCode_);
    change_ = outlinedButton(Rect{margin(), 232, contentWidth(), 44}, "零钱");
    change_->addTargetActionForControlEvents(std::weak_ptr(sharedAs<RuvexPayViewController>()),
                                             &RuvexPayViewController::change, ControlEventTouchUpInside);
    view()->addSubview(change_);
    // Comes last because the reply handler writes to balance_, which must exist by then.
    loadPayInfo();
}

void RuvexPayViewController::loadPayInfo() {
    auto user = UserContext::getInstance();
    auto content = GetPayAccountInfo::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    // The reply may come after the screen has gone; the weak pointer lets the handler notice this
    // and do nothing.
    std::weak_ptr<RuvexPayViewController> weak = sharedAs<RuvexPayViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kMsgType, content, [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // A reply without the envelope is read as its content alone.
        const Value body = !reply                                                ? Value::object()
                           : reply->contains(messages::replyKeys().content) ? messages::replyContent(reply)
                                                                            : *reply;
        // A refusal carries no figures: it is told as a failed query is, over
        // the balance, which stays unknown until a reload brings it.
        if (code != "1" || !reply ||
            messages::readReplyHead(body, messages::TextRule::TextOnly).resultCode() != messages::kReplySucceeded) {
            // Three cases end here: a code other than "1", no reply at all, and a result code
            // other than success. The notice spans y = 10 to 110, so it covers the caption and the
            // balance, which ends at 95, but stops short of the top-up button at 120 and leaves
            // the buttons free to tap.
            LoadFailureView::showIn(self->view(), kLoadFailed, [weak] {
                if (auto again = weak.lock()) again->loadPayInfo();
            }, Rect{0, 10, double(self->width()), 100});
            return;
        }
        const auto read = messages::readPlainJson<GetPayAccountInfo::Reply>(body, messages::TextRule::TextOnly);
        // A successful reply without a balance leaves the label as it was, "--" on a first load.
        if (read.hasWalletAccountBalance()) self->balance_->setText(read.walletAccountBalance());
    });
}

void RuvexPayViewController::charge(Control&) { openWallet("CHARGE"); }

void RuvexPayViewController::payCode(Control&) { openWallet("QRCODE"); }

void RuvexPayViewController::change(Control&) {
    // Outside a navigation controller there is nothing to push onto, and the tap does nothing.
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<PartnerWalletViewController>(), true);
}

// Both wallet buttons come through here and differ only in the target. The number is read at the
// tap, not when the screen loaded, and the entry gets all its values before it is pushed.
void RuvexPayViewController::openWallet(const std::string& target) {
    auto nav = navigationController();
    if (!nav) return;
    auto entry = std::make_shared<ZqvStartViewController>();
    entry->setPhoneNumber(UserContext::getInstance()->userTelNumber());
    entry->setTargetVC(target);
    entry->setSourceVC(sharedAs<ViewController>());
    nav->pushViewControllerAnimated(entry, true);
}
