#pragma once
// One day of the calendar: its number or a text in its place, its lunar
// label, and the star-privilege badge across its foot on star days.
#include <memory>

#include "features/vehicles/calendar/GYZCalendarModel.h"
#include "platform/ui/CollectionViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class GYZCalendarCollectionCell : public platform::CollectionViewCell {
public:
    explicit GYZCalendarCollectionCell(const platform::Rect& frame);
    const char* className() const override { return "GYZCalendarCollectionCell"; }

    const GYZCalendarModel& model() const { return model_; }
    void setModel(const GYZCalendarModel& model);
    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::Label>& chineseCalendar() const { return chineseCalendar_; }
    const std::shared_ptr<platform::ImageView>& vipImage() const { return vipImage_; }

private:
    void initCellView();

    GYZCalendarModel model_;
    std::shared_ptr<platform::Label> dayLabel_, chineseCalendar_;
    std::shared_ptr<platform::ImageView> vipImage_;
};
