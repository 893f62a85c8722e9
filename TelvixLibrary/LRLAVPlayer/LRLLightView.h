#pragma once
// The channel player's brightness indicator: 16 segments in a strip, lit
// from the left by the brightness. Loaded from the interface file "LRLLightView".
#include <memory>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

class LRLLightView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "LRLLightView";
    static constexpr int kSegments = 16;

    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    // 0 to 1: the first value × 16 segments (truncated) are white, the others dark grey.
    void changeLightViewWithValue(double value);

    std::weak_ptr<platform::View> lightBackView;
    std::vector<std::shared_ptr<platform::View>> lightViewArr;
};
