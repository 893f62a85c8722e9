/*
 * Draws one day of the booking calendar from a model. The constructor creates the two labels and
 * the badge image once, and setModel then restyles those same views for each model it is given. A
 * cell can therefore carry the look of its previous day, so setModel first restores what the
 * styles share and then lets the model's style choose text, colours, background and badge.
 */
#include "features/vehicles/calendar/GYZCalendarCollectionCell.h"

#include <string>

#include "app/UIColorExtend.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
Color hex(const char* rgb) { return UIColorExtend::getColor(rgb); }

// True for a missing text, an empty one and one made only of spaces, tabs or line breaks.
bool blank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

GYZCalendarCollectionCell::GYZCalendarCollectionCell(const Rect& frame) {
    setFrame(frame);
    initCellView();
}

// Needs the frame already set, as all sizes come from it: the day takes the upper 60 percent and
// the second text the lower 40.
void GYZCalendarCollectionCell::initCellView() {
    const double w = frame().width(), h = frame().height();
    setBackgroundColor(Color::white());
    dayLabel_ = std::make_shared<Label>(Rect{0, 0, w, 0.6 * h});
    dayLabel_->setFont(Font::boldSystemFontOfSize(14));
    dayLabel_->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(dayLabel_);
    chineseCalendar_ = std::make_shared<Label>(Rect{0, 0.6 * h, w, 0.4 * h});
    chineseCalendar_->setFont(Font::systemFontOfSize(9));
    chineseCalendar_->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(chineseCalendar_);
    // Keeps a width to height ratio of 81 to 36 and sits on the bottom edge: a cell 81 wide and
    // 100 high puts it at 64 with height 36. It covers most of the lower label, and being added
    // last it is drawn on top.
    vipImage_ = std::make_shared<ImageView>(Rect{0, h - w * 36 / 81, w, w * 36 / 81});
    vipImage_->setImage(Image::named("星享特权"));
    vipImage_->setAccessibilityLabel("星享特权");
    vipImage_->setHidden(true);
    contentView()->addSubview(vipImage_);
}

void GYZCalendarCollectionCell::setModel(const GYZCalendarModel& model) {
    model_ = model;
    const double w = frame().width(), h = frame().height();
    chineseCalendar_->setText(model.Chinese_calendar.value_or(""));
    // Undoes the hiding done by an earlier filler or holiday text; without this a reused cell
    // would stay empty.
    chineseCalendar_->setHidden(false);
    dayLabel_->setHidden(false);
    // Without a second line the day label takes the full height, which centres the number in the
    // cell.
    dayLabel_->setFrame(model.isChineseCalendar ? Rect{0, 0, w, 0.6 * h} : Rect{0, 0, w, h});
    const std::string number = std::to_string(model.day);
    const Color dark = hex("222222"), grey = hex("999999");
    switch (model.style) {
        // Hiding is enough here: the old texts and colours remain in the labels, and the next
        // visible style overwrites them.
        case GYZCalendarModel::kFiller:
            dayLabel_->setHidden(true);
            chineseCalendar_->setHidden(true);
            vipImage_->setHidden(true);
            setBackgroundColor(Color::white());
            break;
        case GYZCalendarModel::kUnavailable:
        // A holiday text takes the place of the number and hides the line below it; otherwise the
        // grey number shows with its second line.
        case GYZCalendarModel::kWeekend: {
            const bool text = model.holiday && !model.holiday->empty();
            dayLabel_->setText(text ? *model.holiday : number);
            chineseCalendar_->setHidden(text);
            vipImage_->setHidden(true);
            dayLabel_->setTextColor(grey);
            chineseCalendar_->setTextColor(grey);
            setBackgroundColor(Color::white());
            break;
        }
        case GYZCalendarModel::kOpen:
            dayLabel_->setText(number);
            vipImage_->setHidden(true);
            dayLabel_->setTextColor(dark);
            chineseCalendar_->setTextColor(Color::black());
            setBackgroundColor(Color::white());
            break;
        // The one style where the model decides on the badge. The white texts depend on the filled
        // background, so change these colours together.
        case GYZCalendarModel::kSelected:
            dayLabel_->setText(number);
            vipImage_->setHidden(!model.vipdayStatus);
            dayLabel_->setTextColor(Color::white());
            chineseCalendar_->setTextColor(Color::white());
            setBackgroundColor(hex("0091EA"));
            break;
        // The badge always shows. A holiday text that is not blank replaces the number and turns
        // it orange, while a plain number stays dark.
        case GYZCalendarModel::kStarDay: {
            const bool text = !blank(model.holiday);
            dayLabel_->setText(text ? *model.holiday : number);
            vipImage_->setHidden(false);
            dayLabel_->setTextColor(text ? hex("FD5B20") : dark);
            chineseCalendar_->setTextColor(Color::black());
            setBackgroundColor(Color::white());
            break;
        }
        // Shows the number even when the model has a holiday text.
        case GYZCalendarModel::kHoliday:
            dayLabel_->setText(number);
            vipImage_->setHidden(true);
            dayLabel_->setTextColor(grey);
            chineseCalendar_->setTextColor(grey);
            setBackgroundColor(Color::white());
            break;
        // A new style needs its own case that sets day text, badge, colours and background, since
        // here they keep the previous model's values.
        default:
            break;
    }
}
