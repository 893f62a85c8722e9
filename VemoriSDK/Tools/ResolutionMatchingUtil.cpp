#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"

#include <limits>
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
std::unique_ptr<ResolutionMatchingUtil>& slot() {
    static std::unique_ptr<ResolutionMatchingUtil> instance;
    return instance;
}
}  // namespace

ResolutionMatchingUtil& ResolutionMatchingUtil::getInstance() {
    if (!slot()) slot().reset(new ResolutionMatchingUtil());
    return *slot();
}

void ResolutionMatchingUtil::reset() { slot().reset(); }

ResolutionMatchingUtil::ResolutionMatchingUtil() {
    const Size screen = Screen::mainScreen().bounds().size;
    if (screen.height > 480) {
        scaleX_ = screen.width / 320;
        scaleY_ = screen.height / 568;
    }
}

Rect ResolutionMatchingUtil::CGRectMakeMatchingWithYWithWidthWithHeight(double x, double y, double w, double h) const {
    return {x * scaleX_, y * scaleY_, w * scaleX_, h * scaleY_};
}

Rect ResolutionMatchingUtil::CGRectMakeOfCustom(const Rect& r) const {
    return CGRectMakeMatchingWithYWithWidthWithHeight(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

Font ResolutionMatchingUtil::setFontSize(double size) const { return Font::systemFontOfSize(size * scaleX_); }
Font ResolutionMatchingUtil::setBoldFontSize(double size) const { return Font::boldSystemFontOfSize(size * scaleX_); }
Font ResolutionMatchingUtil::autoSpecialFontSizeFontNameInstance(double size, const std::string& name) const {
    return Font::fontWithNameSize(name, size * scaleX_);
}
Font ResolutionMatchingUtil::setFontSizeWithoutMatching(double size) { return Font::fontWithNameSize("STHeitiSC-Light", size); }
Font ResolutionMatchingUtil::setTopFontSize(double size) { return Font::fontWithNameSize("STHeitiSC-Medium", size); }

Size ResolutionMatchingUtil::getSizeOfLabelLabelFontBaseWidthBaseHeigh(const std::string& text, int fontSize,
                                                                       double width, double height) {
    const double huge = 100000;  // no limit, in a range the text layout takes
    auto label = std::make_shared<Label>(Rect{});
    label->setFont(autoFontSize(fontSize));
    label->setNumberOfLines(0);
    label->setText(text);
    Size fits = label->sizeThatFits({width > 0 ? width : huge, height > 0 ? height : huge});
    if (height > 0 && fits.height > height) fits.height = height;
    if (width > 0 && fits.width > width) fits.width = width;
    return fits;
}
