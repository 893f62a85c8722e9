#pragma once
// A square capacity view: a ring whose arc shows a fraction (0 to 1) and two
// caption labels in the middle, the total and the free space. A fraction that
// is not a number (a disk of size 0) draws an empty ring.
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CapacityRingView : public platform::View {
public:
    explicit CapacityRingView(const platform::Rect& frame);
    const char* className() const override { return "CapacityRingView"; }
    void setProgress(double progress);
    double progress() const { return progress_; }
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;

private:
    double progress_ = 0;
};

class CapacityView : public platform::View {
public:
    explicit CapacityView(const platform::Rect& frame);
    const char* className() const override { return "CapacityView"; }

    const std::shared_ptr<CapacityRingView>& circleProgress() const { return circleProgress_; }
    const std::shared_ptr<platform::Label>& totoalLabel() const { return totoalLabel_; }
    const std::shared_ptr<platform::Label>& freeLabel() const { return freeLabel_; }

private:
    std::shared_ptr<CapacityRingView> circleProgress_;
    std::shared_ptr<platform::Label> totoalLabel_, freeLabel_;
};
