#include "QuorinPlugIn/checkout/DialogNoPWTextView.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterView<DialogNoPWTextView> registered(DialogNoPWTextView::kClassName);
}
