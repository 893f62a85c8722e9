#include "QuorinPlugIn/base/DialogPWTextFieldView.h"

#include "platform/ui/ClassRegistry.h"

bool DialogPWTextFieldView::textFieldShouldBeginEditing(platform::TextField& field) {
    if (auto delegate = owner()) delegate->textFieldShouldBeginEditing(field);
    return true;
}

bool DialogPWTextFieldView::textFieldShouldEndEditing(platform::TextField& field) {
    if (auto delegate = owner()) delegate->textFieldShouldEndEditing(field);
    return true;
}

namespace {
const platform::RegisterView<DialogPWTextFieldView> registeredDialogPWTextFieldView("DialogPWTextFieldView");
}
