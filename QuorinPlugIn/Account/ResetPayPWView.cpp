#include "QuorinPlugIn/Account/ResetPayPWView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Utf16.h"

void ResetPayPWView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfPayPW0", tfPayPW0_);
    c.outlet("tfPayPW1", tfPayPW1_);
    c.outlet("swShowPayPW", swShowPayPW_);
}

void ResetPayPWView::awakeFromNib() {
    adoptFields();
}

void ResetPayPWView::adoptFields() {
    std::weak_ptr<platform::TextFieldDelegate> me = std::dynamic_pointer_cast<ResetPayPWView>(sharedView());
    if (auto f = tfPayPW0()) f->setDelegate(me);
    if (auto f = tfPayPW1()) f->setDelegate(me);
}

bool ResetPayPWView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                             platform::Range range, const std::string&) {
    // Complete after a one-character edit: six characters or more.
    const std::size_t before = platform::utf16::length(field.text());
    const bool complete = range.length > 0 ? before > 6 : before > 4;
    if (&field == tfPayPW0().get()) isLoginPswValid_ = complete;
    else if (&field == tfPayPW1().get()) isPayPswValid_ = complete;
    if (auto host = enableDelegate_.lock()) host->isPayPWViewEnabled(isLoginPswValid_ && isPayPswValid_);
    return true;
}

bool ResetPayPWView::textFieldShouldClear(platform::TextField& field) {
    if (&field == tfPayPW0().get()) isLoginPswValid_ = false;
    else if (&field == tfPayPW1().get()) isPayPswValid_ = false;
    if (auto host = enableDelegate_.lock()) host->isPayPWViewEnabled(false);
    return true;
}

void ResetPayPWView::textFieldDidBeginEditing(platform::TextField& field) {
    if (auto host = enableDelegate_.lock()) host->textFieldDidBeginEditing(field);
}

void ResetPayPWView::textFieldDidEndEditing(platform::TextField& field) {
    if (auto host = enableDelegate_.lock()) host->textFieldDidEndEditing(field);
}

namespace {
const platform::RegisterView<ResetPayPWView> registeredResetPayPWView(ResetPayPWView::kClassName);
}
