#pragma once
// A text field whose edit menu offers no paste, select or select-all.
#include "platform/ui/TextField.h"

class NoPasteMenuTextField : public platform::TextField {
public:
    using platform::TextField::TextField;
    const char* className() const override { return "NoPasteMenuTextField"; }
    bool canPerformActionWithSender(platform::EditAction action, const platform::Responder* sender) const override;
};
