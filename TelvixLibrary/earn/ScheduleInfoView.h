#pragma once
// The two-line marker of one level on the watch-to-earn scale: the coupon
// size above, the watching hours below.
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class GraphicsContext;
class Label;
}

class ScheduleInfoView : public platform::View {
public:
    ScheduleInfoView() : platform::View(platform::Rect{}) {}
    const char* className() const override { return "ScheduleInfoView"; }

    void loadView();
    void drawRect(platform::GraphicsContext&, const platform::Rect&) override {}

    // The setters only take the owner's labels in place of the built ones.
    const std::shared_ptr<platform::Label>& topLable() const { return topLable_; }
    void setTopLable(std::shared_ptr<platform::Label> label) { topLable_ = std::move(label); }
    const std::shared_ptr<platform::Label>& bellowLable() const { return bellowLable_; }
    void setBellowLable(std::shared_ptr<platform::Label> label) { bellowLable_ = std::move(label); }

private:
    std::shared_ptr<platform::Label> topLable_;
    std::shared_ptr<platform::Label> bellowLable_;
};
