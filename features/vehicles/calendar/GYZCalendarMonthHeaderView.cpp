/*
 * Builds the header once, in the constructor, from fixed offsets that add up to the 75 points the
 * layout reserves. The month name is left empty here and is set later through masterLabel().
 */
#include "features/vehicles/calendar/GYZCalendarMonthHeaderView.h"

#include "app/UIColorExtend.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform;

GYZCalendarMonthHeaderView::GYZCalendarMonthHeaderView(const Rect& frame) {
    setFrame(frame);
    initWithHeader();
}

void GYZCalendarMonthHeaderView::initWithHeader() {
    const double w = Screen::mainScreen().bounds().width();
    setClipsToBounds(true);
    auto master = std::make_shared<Label>(Rect{0, 10, w, 30});
    master->setFont(Font::fontWithNameSize("HelveticaNeue", 17));
    master->setTextColor(UIColorExtend::getColor("222222"));
    master->setTextAlignment(TextAlignment::Center);
    addSubview(master);
    // The view tree owns the label and this is only a weak reference, so masterLabel() gives null
    // once the label is gone.
    masterLabel_ = master;
    // Sunday must come first, because the day records are laid out from Sunday and the colour test
    // below takes 0 and 6 as the weekend.
    const char* keys[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    for (int i = 0; i < 7; ++i) {
        const Color c = UIColorExtend::getColor(i == 0 || i == 6 ? "FD5B20" : "222222");
        // Columns are w / 7 wide like the day cells, so each name stands over its days.
        initHeaderWeekTextTitleColorXY(localized(keys[i]), c, i * w / 7, 45);
    }
    auto line = std::make_shared<View>(Rect{0, 74, w, 1});
    line->setBackgroundColor(Color::gray());
    addSubview(line);
}

void GYZCalendarMonthHeaderView::initHeaderWeekTextTitleColorXY(const std::string& text, const Color& color, double x,
                                                                double y) {
    const double w = Screen::mainScreen().bounds().width();
    auto label = std::make_shared<Label>(Rect{x, y, w / 7, 30});
    label->setFont(Font::fontWithNameSize("HelveticaNeue-Light", 15));
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    addSubview(label);
}
