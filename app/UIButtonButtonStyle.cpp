#include "app/UIButtonButtonStyle.h"

#include <optional>

#include "app/UIColorExtend.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

struct Style {
    const char* name;
    const char* normal;       // background colours, nullptr: not set
    const char* highlighted;
    const char* disabled;
    bool titleHighlighted;    // the title is also set for the highlighted state
    double fontSize;
    const char* titleNormal;  // "white", "white50" or "RRGGBB"
    const char* titleHighlightedColour;
    const char* titleDisabled;
    bool interaction;
    bool rounded;
};

// clang-format off
const Style kStyles[] = {
    {"1", "0091ea", "0277bd", "0091ea", true, 16, "white", "white50", "white50", true, true},
    {"2", "e84f41", "d74315", nullptr, true, 16, "white", "white50", nullptr, true, true},
    {"3", "ffd741", "ffb200", nullptr, true, 16, "ff3d00", "ff3d00", nullptr, true, true},
    {"4", "259b23", "0b7e07", nullptr, true, 16, "white", "white50", nullptr, true, true},
    {"5", "757575", nullptr, nullptr, true, 16, "white50", nullptr, nullptr, false, true},
    {"6", nullptr, nullptr, nullptr, false, 15, "0091ea", "757575", "757575", true, false},
    {"7", "333333", "131313", "333333", false, 16, "white", "white50", "white50", true, true},
    {"8", "149dbf", nullptr, "757575", true, 16, "white", "white50", nullptr, true, true},
    {"10", "ffffff", "f2f2f2", nullptr, false, 15, "313131", nullptr, nullptr, true, false},
    {"11", "cccccc", nullptr, nullptr, true, 16, "white", nullptr, nullptr, false, true},
};
// clang-format on

Color colourOf(const std::string& name) {
    if (name == "white") return Color::white();
    if (name == "white50") return Color::white(1, 0.5);
    return UIColorExtend::getColor(name);
}

std::shared_ptr<Image> fill(const Color& colour, Size size) {
    if (size.width <= 0 || size.height <= 0) size = {1, 1};
    return Image::imageWithColor(colour, size);
}

}  // namespace

void UIButtonButtonStyle::setButtonStyleAndTextAndTag(Button& button, const std::string& style,
                                                      const std::string& title, long tag) {
    button.setUserInteractionEnabled(true);
    button.titleLabel()->setTextAlignment(TextAlignment::Center);
    button.titleLabel()->setNumberOfLines(0);
    const Style* s = nullptr;
    for (const auto& candidate : kStyles)
        if (style == candidate.name) s = &candidate;
    if (!s) return;

    const Size size = button.frame().size;
    if (s->normal) button.setBackgroundImageForState(fill(colourOf(s->normal), size), ControlStateNormal);
    if (s->highlighted) button.setBackgroundImageForState(fill(colourOf(s->highlighted), size), ControlStateHighlighted);
    if (s->disabled) button.setBackgroundImageForState(fill(colourOf(s->disabled), size), ControlStateDisabled);
    button.setTitleForState(title, ControlStateNormal);
    if (s->titleHighlighted) button.setTitleForState(title, ControlStateHighlighted);
    button.titleLabel()->setFont(Font::systemFontOfSize(s->fontSize));
    button.setTitleColorForState(colourOf(s->titleNormal), ControlStateNormal);
    if (s->titleHighlightedColour)
        button.setTitleColorForState(colourOf(s->titleHighlightedColour), ControlStateHighlighted);
    if (s->titleDisabled) button.setTitleColorForState(colourOf(s->titleDisabled), ControlStateDisabled);
    button.setUserInteractionEnabled(s->interaction);
    if (s->rounded) {
        button.layer()->setCornerRadius(8);
        button.setClipsToBounds(true);
    }
    button.setTag(tag);
}

void UIButtonButtonStyle::setDownLineButtonandTextAndTagAndColor(Button& button, const std::string& title, int tag,
                                                                 const Color& color) {
    button.setTitleForState(title, ControlStateNormal);
    button.setTitleColorForState(color, ControlStateNormal);
    button.titleLabel()->setFont(Font::systemFontOfSize(12));
    button.setTag(tag);
    const Rect f = button.frame();
    auto line = std::make_shared<View>(Rect{0, (f.height() - 12) / 2 + 12, f.width(), 0.5});
    line->setBackgroundColor(color);
    button.addSubview(line);
}

void UIButtonButtonStyle::setRoundButtonAndColor(Button& button, const std::string& title, const Color& color) {
    button.setClipsToBounds(true);
    button.setBackgroundImageForState(fill(color, button.frame().size), ControlStateNormal);
    button.layer()->setCornerRadius(button.bounds().width() / 2);
    button.layer()->setBorderWidth(0);
    button.setTitleForState(title, ControlStateNormal);
    button.setTitleColorForState(Color::white(), ControlStateNormal);
    button.titleLabel()->setFont(Font::systemFontOfSize(16));
}

std::shared_ptr<Image> UIButtonButtonStyle::buttonImageFromColorFrame(const Color& color, const Rect& frame) {
    return fill(color, frame.size);
}
