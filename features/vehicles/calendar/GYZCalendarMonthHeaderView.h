#pragma once
// A month's header in the calendar: the month's name, the weekday names
// from Sunday, and a line under them.
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"

namespace platform {
class Label;
}

class GYZCalendarMonthHeaderView : public platform::CollectionReusableView {
public:
    explicit GYZCalendarMonthHeaderView(const platform::Rect& frame);
    const char* className() const override { return "GYZCalendarMonthHeaderView"; }

    // The label belongs to the header's own view tree.
    std::shared_ptr<platform::Label> masterLabel() const { return masterLabel_.lock(); }
    void initHeaderWeekTextTitleColorXY(const std::string& text, const platform::Color& color, double x, double y);

private:
    void initWithHeader();
    std::weak_ptr<platform::Label> masterLabel_;
};
