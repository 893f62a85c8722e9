#include "QuorinPlugIn/base/RuvexTextFieldView.h"

#include "QuorinPlugIn/base/NHKeyboard.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/InterfaceProperties.h"
#include "platform/ui/Utf16.h"

void RuvexTextFieldView::awakeFromNib() {
    PWTextFieldView::awakeFromNib();
    auto field = tfPW();
    if (!field) return;
    kb_ = NHKeyboard::keyboardWithTypeNSsting(1, notNeedSendSMSWhenLoad_ ? 0 : 1);
    field->setInputView(kb_);
    kb_->setInputSource(field);
}

bool RuvexTextFieldView::allows(const platform::TextField& field, platform::Range range) const {
    return range.length != 1 || platform::utf16::length(field.text()) < kLength;
}

namespace {
const platform::RegisterView<RuvexTextFieldView> registeredRuvexTextFieldView("RuvexTextFieldView");
const bool property = [] {
    platform::InterfaceProperties::shared().registerViewProperty<RuvexTextFieldView>(
        "notNeedSendSMSWhenLoad",
        [](RuvexTextFieldView& view, const platform::Value& v) {
            view.setNotNeedSendSMSWhenLoad(platform::InterfaceProperties::boolean(v));
        });
    return true;
}();
}  // namespace
