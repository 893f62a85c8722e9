#pragma once
// The drawing that stands in the pay dialog's password area when the
// payment needs no pay password.
#include "platform/ui/View.h"

class DialogNoPWTextView : public platform::View {
public:
    static constexpr const char* kClassName = "DialogNoPWTextView";
    const char* className() const override { return kClassName; }
};
