#include "features/life-payments/transit-card/LakalaRecordTableViewCell.h"

#include "platform/ui/Label.h"

using namespace platform;

namespace {

std::shared_ptr<Label> makeLabel(const Rect& frame, double size, TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

LakalaRecordTableViewCell::LakalaRecordTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = frame().width(), H = frame().height();
    numberLabel_ = makeLabel(Rect{15, 0, 30, H}, 15, TextAlignment::Center);
    contentLabel_ = makeLabel(Rect{60, 10, W - 60, H / 2}, 15, TextAlignment::Left);
    // Under the amount, not over its lower part: the row is 54 high.
    timeLabel_ = makeLabel(Rect{60, 10 + H / 2, W - 60, H / 2}, 12, TextAlignment::Left);
    contentView()->addSubview(numberLabel_);
    contentView()->addSubview(contentLabel_);
    contentView()->addSubview(timeLabel_);
}
