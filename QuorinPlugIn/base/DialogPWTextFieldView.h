#pragma once
// The six-dot view of the pay dialog, the unbind dialog, the pay-password
// sheet and the add-card page: as PWTextFieldView, also passing the field's
// should-begin and should-end calls on (the view answers yes itself).
#include "QuorinPlugIn/base/PWTextFieldView.h"

class DialogPWTextFieldView : public PWTextFieldView {
public:
    const char* className() const override { return "DialogPWTextFieldView"; }
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldEndEditing(platform::TextField& field) override;
    // Only the dialogs' owners hear of the end through should-end.
    void textFieldDidEndEditing(platform::TextField&) override {}
};
