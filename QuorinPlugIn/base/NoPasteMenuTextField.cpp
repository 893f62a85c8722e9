#include "QuorinPlugIn/base/NoPasteMenuTextField.h"

#include "platform/ui/ClassRegistry.h"

bool NoPasteMenuTextField::canPerformActionWithSender(platform::EditAction action,
                                                      const platform::Responder* sender) const {
    using platform::EditAction;
    if (action == EditAction::Paste || action == EditAction::Select || action == EditAction::SelectAll) return false;
    return platform::TextField::canPerformActionWithSender(action, sender);
}

namespace {
const platform::RegisterView<NoPasteMenuTextField> registeredNoPasteMenuTextField("NoPasteMenuTextField");
}
