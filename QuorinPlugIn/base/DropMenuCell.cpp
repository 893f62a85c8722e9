#include "QuorinPlugIn/base/DropMenuCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void DropMenuCell::declareConnections(platform::InterfaceConnections& c) { c.outlet("lblTitle", lblTitle_); }

namespace {
const platform::RegisterView<DropMenuCell> registeredDropMenuCell("DropMenuCell");
}
