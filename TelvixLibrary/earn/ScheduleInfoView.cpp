#include "TelvixLibrary/earn/ScheduleInfoView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

void ScheduleInfoView::loadView() {
    setBackgroundColor(Color::clear());
    auto make = [this](const Rect& frame) {
        auto label = std::make_shared<Label>(frame);
        label->setBackgroundColor(Color::clear());
        label->setTextColor(Color::darkGray());
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFontOfSize(11));
        addSubview(label);
        return label;
    };
    topLable_ = make(Rect{0, 0, 40, 21});
    bellowLable_ = make(Rect{0, 44, 40, 21});
}
