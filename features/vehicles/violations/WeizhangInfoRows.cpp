/*
 * Lays out the rows by arithmetic from one y position, and measures the value text to decide
 * between a fixed and a grown frame. The caller passes the returned bottom on as the next y.
 */
#include "features/vehicles/violations/WeizhangInfoRows.h"

#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

// With a margin of 10 and a content width of 300, the value is 180 wide and starts at 130, so it
// ends at 310, the content's right edge.
WeizhangInfoRows::WeizhangInfoRows(double margin, double contentWidth)
    : margin_(margin),
      rightLabelWidth_(contentWidth - kLeftLabelWidth - 30),
      rightLabelOffsetX_(margin + kLeftLabelWidth + 30),
      labelMinHeight_(
          TextLayout::sizeWithFontConstrainedToSize("Test", Font::systemFontOfSize(kFontSize), {contentWidth, 0}).height) {
}

std::shared_ptr<Label> WeizhangInfoRows::createLeftLabel(const std::string& text, double y, View& into) const {
    auto l = WeizhangSupport::label({margin_, y, kLeftLabelWidth, kLabelHeight}, text, kFontSize, "313131");
    into.addSubview(l);
    return l;
}

std::shared_ptr<Label> WeizhangInfoRows::createRightLabel(const std::string& text, double y, View& into) const {
    auto l = WeizhangSupport::label({rightLabelOffsetX_, y, rightLabelWidth_, kLabelHeight}, text, kFontSize, "313131");
    l->setTextAlignment(TextAlignment::Right);
    l->setNumberOfLines(0);
    l->setLineBreakMode(LineBreakMode::CharWrapping);
    // Width, font and wrapping must match the label's own, or the measured height would not fit
    // the drawn lines.
    const double h = TextLayout::sizeWithFontConstrainedToSize(text, Font::systemFontOfSize(kFontSize),
                                                               {rightLabelWidth_, 0}, LineBreakMode::CharWrapping)
                         .height;
    if (h > labelMinHeight_) {
        l->setTextAlignment(TextAlignment::Left);
        l->setFrame({rightLabelOffsetX_, y, rightLabelWidth_, h + 10});
    }
    into.addSubview(l);
    return l;
}

// The caption's height is not considered: a one-line row at y 40 returns 70.
double WeizhangInfoRows::addRow(const std::string& caption, const std::string& value, double y, View& into) const {
    createLeftLabel(caption, y, into);
    return createRightLabel(value, y, into)->frame().maxY();
}
