#pragma once
// The overlay the channel player shows while its progress slider is
// dragged: the direction of the seek and the "target/total" times. Loaded
// from the interface file "TimeSheetView"; it has no behaviour of its own.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class TimeSheetView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "TimeSheetView";

    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::weak_ptr<platform::ImageView> sheetStateImageView;
    std::weak_ptr<platform::Label> sheetTimeLabel;
};
