#include "QuorinPlugIn/base/NoPasteMenuTextField.h"

#include "platform/ui/ClassRegistry.h"

bool NoPasteMenuTextField::canPerformActionWithSender(const std::string& action, const platform::Responder* sender) const {
    if (action == "paste:" || action == "select:" || action == "selectAll:") return false;
    return platform::TextField::canPerformActionWithSender(action, sender);
}

namespace {
const platform::RegisterView<NoPasteMenuTextField> registeredNoPasteMenuTextField("NoPasteMenuTextField");
}
