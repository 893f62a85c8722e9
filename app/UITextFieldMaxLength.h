#pragma once
// A length limit on text fields, counted in UTF-16 units: an edit that makes
// the text longer cuts it back, unless an input method is still composing.
// One shared observer serves every limited field.
#include <cstdint>

namespace platform {
class Control;
class TextField;
}  // namespace platform

class UItextFieldMaxLengthObserver {
public:
    static UItextFieldMaxLengthObserver& shared();
    void textChange(platform::Control& sender);

private:
    UItextFieldMaxLengthObserver() = default;
};

class UITextFieldMaxLength {
public:
    // 0 means no limit; a non-zero limit attaches the shared observer to the
    // field's "editing changed" event.
    static void setMaxLength(platform::TextField& field, std::uint64_t maxLength);
    static std::uint64_t maxLength(const platform::TextField& field);
};
