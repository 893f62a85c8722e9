#include "QuorinPlugIn/checkout/BankPayWithSMSViewController.h"

#include <chrono>

#include "QuorinPlugIn/base/SMSCountDown.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;

BankPayWithSMSViewController::~BankPayWithSMSViewController() {
    if (timerCountDown_) timerCountDown_->invalidate();
}

void BankPayWithSMSViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfSMS", tfSMS_);
    c.outlet("btnRequireSMS", btnRequireSMS_);
    c.outlet("btnNext", btnNext_);
}

void BankPayWithSMSViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    if (auto field = tfSMS())
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<BankPayWithSMSViewController>(self())));
    StartCountDown();
}

void BankPayWithSMSViewController::StartCountDown() {
    nCountDown_ = 90;
    if (timerCountDown_) timerCountDown_->invalidate();
    std::weak_ptr<BankPayWithSMSViewController> weak = std::static_pointer_cast<BankPayWithSMSViewController>(self());
    timerCountDown_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        if (auto page = weak.lock()) page->CountDownAction();
        else timer.invalidate();
    });
}

void BankPayWithSMSViewController::CountDownAction() {
    if (nCountDown_ > 0) --nCountDown_;
    if (nCountDown_ == 0 && timerCountDown_) timerCountDown_->invalidate();
    SMSCountDown::showTick(btnRequireSMS(), long(nCountDown_));
}

bool BankPayWithSMSViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                           platform::Range range,
                                                                                           const std::string& text) {
    auto next = btnNext();
    if (text.empty()) {
        if (next) next->setEnabled(false);
        return true;
    }
    const auto edit = SixCharacterEntry::insertion(field, range, text);
    if (next) next->setEnabled(edit.full);
    return edit.taken;
}

namespace {
const platform::RegisterViewController<BankPayWithSMSViewController> registeredBankPayWithSMSViewController(
    BankPayWithSMSViewController::kClassName);
}
