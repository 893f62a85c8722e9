#pragma once
// The caption-and-value rows of the two detail screens: a 90-point caption
// and a right-aligned value that turns left-aligned and grows when its text
// needs more than one line.
#include <memory>
#include <string>

namespace platform {
class Label;
class View;
}  // namespace platform

class WeizhangInfoRows {
public:
    static constexpr double kFontSize = 12;
    static constexpr double kLeftLabelWidth = 90;
    static constexpr double kLabelHeight = 30;

    WeizhangInfoRows(double margin, double contentWidth);
    std::shared_ptr<platform::Label> createLeftLabel(const std::string& text, double y, platform::View& into) const;
    std::shared_ptr<platform::Label> createRightLabel(const std::string& text, double y, platform::View& into) const;
    // Both labels at y; the bottom of the value.
    double addRow(const std::string& caption, const std::string& value, double y, platform::View& into) const;

    double rightLabelWidth() const { return rightLabelWidth_; }
    double rightLabelOffsetX() const { return rightLabelOffsetX_; }
    double labelMinHeight() const { return labelMinHeight_; }

private:
    double margin_, rightLabelWidth_, rightLabelOffsetX_, labelMinHeight_;
};
