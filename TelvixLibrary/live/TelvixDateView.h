#pragma once
// The view inside one tab of the programme guide: a weekday over a date,
// blue when its tab is the highlighted one. Loaded from "TelvixDateView".
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}

class TelvixDateView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "TelvixDateView";

    // The first object of the interface file.
    static std::shared_ptr<TelvixDateView> loadFromNib();
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    void setSelected(bool selected);
    std::shared_ptr<platform::Label> weekdayLabel() const { return weekdayLabel_.lock(); }
    std::shared_ptr<platform::Label> dateLabel() const { return dateLabel_.lock(); }

private:
    std::weak_ptr<platform::Label> weekdayLabel_, dateLabel_;
};
