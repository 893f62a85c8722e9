#pragma once
// Layout sizes and fonts of the voice assistant scaled to the screen: on
// screens taller than 480 points by width / 320 and height / 568, else 1.
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

class ResolutionMatchingUtil {
public:
    static ResolutionMatchingUtil& getInstance();
    // Made again from the screen as it is now (tests change the screen).
    static void reset();

    double getScreenWidthScale() const { return scaleX_; }
    double getScreenHeightScale() const { return scaleY_; }
    double getAutoSizeScaleX(double v) const { return v * scaleX_; }
    double getAutoSizeScaleY(double v) const { return v * scaleY_; }
    platform::Rect CGRectMakeMatchingWithYWithWidthWithHeight(double x, double y, double w, double h) const;
    platform::Rect CGRectMakeOfCustom(const platform::Rect& r) const;
    platform::Font setFontSize(double size) const;
    platform::Font setBoldFontSize(double size) const;
    platform::Font autoSpecialFontSizeFontNameInstance(double size, const std::string& name) const;
    static platform::Font setFontSizeWithoutMatching(double size);
    static platform::Font setTopFontSize(double size);

    static double autoSizeScaleX(double v) { return getInstance().getAutoSizeScaleX(v); }
    static double autoSizeScaleY(double v) { return getInstance().getAutoSizeScaleY(v); }
    static platform::Font autoFontSize(double size) { return getInstance().setFontSize(size); }
    static platform::Font autoSpecialFontSizeFontName(double size, const std::string& name) {
        return getInstance().autoSpecialFontSizeFontNameInstance(size, name);
    }
    // The text's bounding box in setFontSize of the size; a bound of 0 is no limit.
    static platform::Size getSizeOfLabelLabelFontBaseWidthBaseHeigh(const std::string& text, int fontSize,
                                                                    double width, double height);

private:
    ResolutionMatchingUtil();
    double scaleX_ = 1, scaleY_ = 1;
};
