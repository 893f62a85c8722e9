#include "QuorinPlugIn/base/RuvexFreehandView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"

void RuvexFreehandView::declareConnections(platform::InterfaceConnections& c) { c.outlet("btnKnow", btnKnow_); }

namespace {
const platform::RegisterView<RuvexFreehandView> registeredRuvexFreehandView("RuvexFreehandView");
}
