#include "QuorinPlugIn/Account/BankResetPayPWViewController.h"

#include <algorithm>

#include "QuorinPlugIn/Account/IndirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Utf16.h"

namespace {
constexpr std::size_t kMinCard = 15;
bool isIDLength(std::size_t n) { return n == 15 || n == 18; }
}  // namespace

void BankResetPayPWViewController::declareConnections(platform::InterfaceConnections& c) {
    ResetStepViewController::declareConnections(c);
    c.outlet("lblBankName", lblBankName_);
}

void BankResetPayPWViewController::viewDidLoad() {
    ResetStepViewController::viewDidLoad();
    aResetPWType = 4;
    bNeedOnceSMSCode = true;
    setUpStep("快捷银行卡");
    auto s = Session::Instance();
    if (auto label = lblBankName()) {
        label->setText("通过快捷银行卡: " + s->strBankNameReset + "（" + s->strBankCardNoLast4Reset + "）重置");
        label->setTextColor(platform::Color::rgb(136, 136, 136));
    }
    if (auto scroll = svBase()) scroll->setContentSize({0, 568});
    std::weak_ptr<platform::TextFieldDelegate> me =
        std::static_pointer_cast<BankResetPayPWViewController>(self());
    if (auto f = tfIDNumber()) f->setDelegate(me);
    if (auto f = tfBankCardNo()) f->setDelegate(me);
}

void BankResetPayPWViewController::viewDidLayoutSubviews() {
    ResetStepViewController::viewDidLayoutSubviews();
    auto scroll = svBase();
    auto width = widthConstraint();
    if (scroll && width && scroll->frame().width() > width->constant()) width->setConstant(scroll->frame().width());
}

bool BankResetPayPWViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                           platform::Range range,
                                                                                           const std::string& text) {
    auto id = tfIDNumber();
    auto card = tfBankCardNo();
    const std::size_t after =
        RuvexLoginViewController::lengthAfterEdit(platform::utf16::length(field.text()), range, text);
    if (&field == id.get()) {
        if (isIDLength(after)) {
            isIDNumberInit_ = true;
            if (card && platform::utf16::length(card->text()) >= kMinCard) isBankCardInit_ = true;
            enableOK(isBankCardInit_);
        } else {
            isIDNumberInit_ = false;
            enableOK(false);
        }
        return true;
    }
    if (&field == card.get()) {
        if (after < kMinCard) {
            isBankCardInit_ = false;
            enableOK(false);
        } else {
            isBankCardInit_ = true;
            if (id && isIDLength(platform::utf16::length(id->text()))) isIDNumberInit_ = true;
            enableOK(isIDNumberInit_);
        }
        return UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, range, text);
    }
    return true;
}

void BankResetPayPWViewController::textFieldDidBeginEditing(platform::TextField& field) {
    // Only the ID field scrolls into view; the card field stays where it is.
    if (&field == tfIDNumber().get()) ResetStepViewController::textFieldDidBeginEditing(field);
}

void BankResetPayPWViewController::CheckData() {
    if (auto card = tfBankCardNo(); card && !card->text().empty()) {
        std::string digits = card->text();
        digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
        strBankCardNo = digits;
    }
    if (auto id = tfIDNumber()) strIDCardNo = id->text();
    pushNext(std::make_shared<IndirectResetPayPWViewController>());
}

namespace {
const platform::RegisterViewController<BankResetPayPWViewController> registeredBankResetPayPWViewController(
    BankResetPayPWViewController::kClassName);
}
