#include "TelvixLibrary/LRLAVPlayer/TimeSheetView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void TimeSheetView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("sheetStateImageView", sheetStateImageView);
    c.outlet("sheetTimeLabel", sheetTimeLabel);
}

namespace {
const platform::RegisterView<TimeSheetView> registeredTimeSheetView(TimeSheetView::kClassName);
}
