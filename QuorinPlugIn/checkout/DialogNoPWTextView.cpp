#include "QuorinPlugIn/checkout/DialogNoPWTextView.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterView<DialogNoPWTextView> registeredDialogNoPWTextView(DialogNoPWTextView::kClassName);
}
