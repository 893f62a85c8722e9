/*
 * Builds the row of segments when the view wakes from its interface file, then only recolours
 * those same views as the brightness changes.
 */
#include "TelvixLibrary/LRLAVPlayer/LRLLightView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Layer.h"

using namespace platform;

void LRLLightView::declareConnections(InterfaceConnections& c) { c.outlet("lightBackView", lightBackView); }

void LRLLightView::awakeFromNib() {
    lightViewArr.clear();
    layer()->setCornerRadius(10);
    auto strip = lightBackView.lock();
    // With no strip the list stays empty, and later brightness changes do nothing.
    if (!strip) return;
    // 16 segments leave 17 one-point gaps, counting both ends: a strip 177 wide gives segments of
    // 10, at 1, 12 and so on to 166.
    double width = (strip->bounds().width() - 17) / kSegments, height = strip->bounds().height() - 2;
    for (int i = 0; i < kSegments; ++i) {
        auto segment = std::make_shared<View>(Rect{i * (width + 1) + 1, 1, width, height});
        segment->setBackgroundColor(Color::white());
        strip->addSubview(segment);
        lightViewArr.push_back(segment);
    }
}

void LRLLightView::changeLightViewWithValue(double value) {
    // 0.5 lights 8 and 0.99 lights 15; the last segment needs a full 1.
    int lit = static_cast<int>(value * static_cast<double>(lightViewArr.size()));
    for (int i = 0; i < static_cast<int>(lightViewArr.size()); ++i)
        lightViewArr[static_cast<std::size_t>(i)]->setBackgroundColor(i < lit ? Color::white() : Color::rgb(65, 67, 70));
}

namespace {
const RegisterView<LRLLightView> registeredLRLLightView(LRLLightView::kClassName);
}
