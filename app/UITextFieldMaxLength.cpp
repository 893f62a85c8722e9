/*
 * A limit is stored on the field itself, and the first non-zero one hooks the field's
 * editing-changed event to the shared observer. On each event the observer reads the limit back
 * and trims text that is longer.
 */
#include "app/UITextFieldMaxLength.h"

#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

using namespace platform;

namespace {
constexpr const char* kLimitKey = "textField.maxLength";
constexpr const char* kAttachedKey = "textField.maxLengthObserved";
}  // namespace

UItextFieldMaxLengthObserver& UItextFieldMaxLengthObserver::shared() {
    static UItextFieldMaxLengthObserver observer;
    return observer;
}

void UItextFieldMaxLengthObserver::textChange(Control& sender) {
    auto* field = dynamic_cast<TextField*>(&sender);
    if (!field || field->markedTextRange()) return;  // pinyin being composed is cut once committed
    const std::uint64_t limit = UITextFieldMaxLength::maxLength(*field);
    if (limit == 0) return;  // a limit set back to 0 is no limit
    // With a limit of 5, "abcdefg" becomes "abcde"; text already within the limit is not set
    // again.
    if (utf16::length(field->text()) > limit) field->setText(utf16::substring(field->text(), {0, std::size_t(limit)}));
}

void UITextFieldMaxLength::setMaxLength(TextField& field, std::uint64_t maxLength) {
    field.setAssociatedValue(kLimitKey, maxLength);
    // The flag keeps a field from being hooked twice: limits 5, then 0, then 8 add one action,
    // which reads whatever limit is stored when it runs.
    if (maxLength == 0 || field.associatedValueOf<bool>(kAttachedKey)) return;
    field.setAssociatedValue(kAttachedKey, true);
    field.addTargetActionForControlEvents([](Control& c) { UItextFieldMaxLengthObserver::shared().textChange(c); },
                                          ControlEventEditingChanged);
}

std::uint64_t UITextFieldMaxLength::maxLength(const TextField& field) {
    auto limit = field.associatedValueOf<std::uint64_t>(kLimitKey);
    return limit ? *limit : 0;
}
