#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// What a screen declared of a view rides on the view itself.
constexpr const char* kIntentKey = "layoutCheck.intent";
constexpr const char* kReasonKey = "layoutCheck.reason";

// The lowest contrast the last check read on a text it judged.
double minimumText = LayoutCheck::kMinimumContrast, minimumLarge = LayoutCheck::kMinimumLargeContrast;
bool placementRules = true;
double lowestSeen = 0;
std::string lowestSeenOf;
struct GivenPair {
    std::string text, background;
    long alpha;  // the text's, in hundredths
    std::string why;
    std::vector<std::string> screens;  // where the pair is given; none: everywhere
};
std::vector<GivenPair>& givenPairs() {
    static std::vector<GivenPair> pairs{{"C7C7CD", "FFFFFF", 100, "the phone's own grey of a field's placeholder", {}}};
    return pairs;
}
// `near`: the background within a few levels of each channel, as a
// background read off a picture is (what is around a glyph's pixels).
bool matches(const GivenPair& p, const Color& text, const Color& background, bool near) {
    if (p.text != text.withAlpha(1).hex() || p.alpha != std::lround(std::clamp(text.alpha, 0.0, 1.0) * 100)) return false;
    if (p.background == background.withAlpha(1).hex()) return true;
    auto given = Color::fromHex(p.background);
    if (!near || !given) return false;
    // The pixels beside anti-aliased glyphs keep a trace of the ink: the
    // given ground with up to a twentieth of the ink in it is still it.
    for (double ink = 0; ink <= 0.05; ink += 0.005) {
        const auto mixed = [&](double g, double t) { return (1 - ink) * g + ink * t; };
        if (std::max({std::abs(mixed(given->red, text.red) - background.red),
                      std::abs(mixed(given->green, text.green) - background.green),
                      std::abs(mixed(given->blue, text.blue) - background.blue)}) <= 3.5 / 255)
            return true;
    }
    return false;
}
GivenPair* findGiven(const Color& text, const Color& background) {
    for (auto& p : givenPairs())
        if (matches(p, text, background, false)) return &p;
    return nullptr;
}
// The class names of the screens a view is drawn in, nearest first.
std::vector<std::string> screensOf(const View& v) {
    std::vector<std::string> out;
    for (const View* p = &v; p; p = p->superviewPointer())
        if (auto c = p->viewController()) out.push_back(c->className());
    // An alert or a sheet of no screen of its own is drawn over the screens in front.
    if (out.empty())
        for (auto& w : Application::sharedApplication().windows())
            if (auto c = w->isHidden() ? nullptr : w->visibleViewController()) out.push_back(c->className());
    return out;
}

// A pair given for some screens holds on those alone: the same colours on
// another screen are judged as any other.
// Near colours may match more than one pair (a grey on F5F5F5 and on
// F1F1F1): any of them given where the text is holds.
bool given(const Color& text, const Color& background, const View& where) {
    std::optional<std::vector<std::string>> screens;
    for (const auto& p : givenPairs()) {
        if (!matches(p, text, background, true)) continue;
        if (p.screens.empty()) return true;
        if (!screens) screens = screensOf(where);
        for (const auto& screen : *screens)
            if (std::find(p.screens.begin(), p.screens.end(), screen) != p.screens.end()) return true;
    }
    return false;
}

void noteContrast(double ratio, const std::string& who) {
    if (lowestSeen == 0 || ratio < lowestSeen) lowestSeen = ratio, lowestSeenOf = who;
}

// What a view or any view holding it declared.
unsigned allowedHereOrAbove(const View& v) {
    unsigned all = 0;
    for (const View* p = &v; p; p = p->superviewPointer()) all |= LayoutCheck::allowed(*p);
    return all;
}

std::string name(const View& v) {
    std::string text = v.outlineText();
    if (text.empty()) text = v.accessibilityLabel();
    // Long texts shortened to their first 24 characters, never inside one.
    std::size_t at = 0;
    for (int n = 0; at < text.size() && n < 24; ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    if (at < text.size()) text = text.substr(0, at) + "…";
    return text.empty() ? std::string(v.className()) : std::string(v.className()) + " \"" + text + "\"";
}

bool shows(const View& v) { return !v.isHidden() && v.alpha() >= 0.01; }

// A view a person reads or taps: text, a picture, a control.
bool isContent(const View& v) {
    if (dynamic_cast<const Label*>(&v)) return !v.outlineText().empty();
    if (auto* image = dynamic_cast<const ImageView*>(&v)) return image->image() != nullptr;
    return dynamic_cast<const Button*>(&v) || dynamic_cast<const TextField*>(&v);
}

bool clippedByScroller(const View& v) {
    for (auto p = v.superview(); p; p = p->superview())
        if (dynamic_cast<const ScrollView*>(p.get())) return true;
    return false;
}

void checkLabel(const Label& label, std::vector<LayoutProblem>& out) {
    if (label.text().empty() || label.adjustsFontSizeToFitWidth()) return;
    if (LayoutCheck::allowed(label) & LayoutCheck::MayCut) return;
    const Rect frame = label.bounds();
    if (frame.isEmpty()) return;
    const double slack = 1.0;
    auto cut = [&](const std::string& detail) {
        out.push_back({"cut", name(label), label.convertRectToView(label.bounds(), nullptr), detail});
    };
    // Measured as the label lays its text out: an attributed text has its own fonts.
    if (label.numberOfLines() == 1) {
        Size one = label.sizeThatFits({});
        if (one.width > frame.width() + slack)
            return cut("its text needs " + std::to_string(std::lround(one.width)) + " points of width");
    } else {
        Size needed = label.sizeThatFits({frame.width(), 0});
        int lines = label.numberOfLines();
        double lineHeight = TextLayout::sizeWithFont("国", label.font()).height;
        bool tooManyLines = lines > 0 && needed.height > lines * lineHeight + slack;
        if (needed.height > frame.height() + lineHeight / 2 || tooManyLines)
            return cut("its text needs " + std::to_string(std::lround(needed.height)) + " points of height");
    }
    // The label clips its text to its frame: a frame lower than the glyphs
    // cuts the tops of the first line or the feet of the last. The lines'
    // spacing above and below them may be cut unseen.
    Rect ink = label.textInkRect();
    if (!ink.isEmpty() && (ink.minY() < -slack || ink.maxY() > frame.height() + slack))
        cut("its glyphs need " + std::to_string(std::lround(ink.height())) + " points of height, its frame has " +
            std::to_string(std::lround(frame.height())));
}

void checkButton(const Button& button, std::vector<LayoutProblem>& out) {
    if (LayoutCheck::allowed(button) & LayoutCheck::MayBeBlank) return;
    if (!button.currentTitle().empty() || button.currentImage() || button.currentBackgroundImage()) return;
    // A picture or text of its own subviews carries its word too.
    std::function<bool(const View&)> carries = [&](const View& v) {
        for (auto& s : v.subviews()) {
            if (!shows(*s)) continue;
            if (!s->outlineText().empty()) return true;
            if (auto* image = dynamic_cast<const ImageView*>(s.get()); image && (image->image() || image->isLoadingImage()))
                return true;
            if (carries(*s)) return true;
        }
        return false;
    };
    if (carries(button)) return;
    out.push_back({"blank button", name(button), button.convertRectToView(button.bounds(), nullptr),
                   "it shows neither a title nor a picture"});
}

// Whether `in` lies inside `out`, each edge allowed `slack` points past it.
bool within(const Rect& in, const Rect& out, double slack) {
    return in.minX() >= out.minX() - slack && in.maxX() <= out.maxX() + slack && in.minY() >= out.minY() - slack &&
           in.maxY() <= out.maxY() + slack;
}

void checkSiblings(const View& parent, std::vector<LayoutProblem>& out) {
    std::vector<const View*> content;
    for (auto& s : parent.subviews())
        if (shows(*s) && isContent(*s) && !(LayoutCheck::allowed(*s) & LayoutCheck::MayCover)) content.push_back(s.get());
    for (std::size_t i = 0; i < content.size(); ++i) {
        for (std::size_t j = i + 1; j < content.size(); ++j) {
            Rect a = content[i]->frame(), b = content[j]->frame();
            Rect both = a.intersection(b);
            if (both.isEmpty()) continue;
            // One inside the other is a picture behind its text, or a mark on a picture.
            // Compared with a tolerance: fractional frames make the intersection
            // differ from the inner frame in the last bits.
            if (within(a, b, 0.01) || within(b, a, 0.01)) continue;
            double smaller = std::min(a.width() * a.height(), b.width() * b.height());
            double area = both.width() * both.height();
            if (area < 4 || area < smaller * 0.1) continue;
            out.push_back({"overlap", name(*content[j]), content[j]->convertRectToView(content[j]->bounds(), nullptr),
                           "it lies over " + name(*content[i]) + " " +
                               content[i]->convertRectToView(content[i]->bounds(), nullptr).wholePointsDescription()});
        }
    }
}

// A picture drawn at its own size (or filling the longer side) reaches past
// its view unless something clips it, over whatever lies around.
void checkPictureInFrame(const View& v, std::vector<LayoutProblem>& out) {
    if (v.clipsToBounds() || (LayoutCheck::allowed(v) & LayoutCheck::MayCover)) return;
    const Rect drawn = v.layer()->contentsFrame(), b = v.bounds();
    if (drawn.isEmpty() || within(drawn, b, 1)) return;
    Rect shown = v.convertRectToView(drawn, nullptr).intersection(Screen::mainScreen().bounds());
    for (auto p = v.superview(); p; p = p->superview())
        if (p->clipsToBounds()) shown = shown.intersection(p->convertRectToView(p->bounds(), nullptr));
    const Rect frame = Driver::shownPart(v);
    if (shown.isEmpty() || within(shown, frame, 1)) return;
    out.push_back({"overflow", name(v), v.convertRectToView(b, nullptr),
                   "its picture draws at " + shown.wholePointsDescription() + ", past its frame"});
}

// A picture named for what it shows (an icon, a banner, a badge) that draws
// as one plain colour, or as nothing, is art not yet made or a file gone
// wrong; a name that says it is a fill (a background, a line) means it.
bool namesAFill(std::string n) {
    for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* fill : {"bg", "background", "back_", "line", "white", "black", "gray", "grey", "clear",
                             "transparent", "mask", "shadow", "divider", "separator", "color", "colour", "blank",
                             "背景", "底", "线", "分割", "遮罩"})
        if (n.find(fill) != std::string::npos) return true;
    return false;
}

// What a flat picture of one or two colours is, for a person.
std::string flatDetail(int colours, const Color& first) {
    if (colours == 2) return "its picture is two flat colours as stripes or a plain box, no more";
    return first.alpha <= 0 ? std::string("its picture is empty: it draws nothing")
                            : "its picture is one plain colour (" + first.hex() + ")";
}

std::map<std::string, std::string>& plainPictures() {
    static std::map<std::string, std::string> names;
    return names;
}

// A picture whose name says it shows something (not a fill, not given as plain).
bool promisesContent(const std::string& name) {
    return !name.empty() && !namesAFill(name) && !plainPictures().count(name);
}

void checkPlainPicture(const View& v, std::vector<LayoutProblem>& out) {
    auto* view = dynamic_cast<const ImageView*>(&v);
    if (!view || !view->image() || view->isLoadingImage()) return;
    const Image& image = *view->image();
    if (!promisesContent(image.name()) || (allowedHereOrAbove(v) & LayoutCheck::MayBePlain)) return;
    const Rect shown = Driver::shownPart(v);
    // A stroke is one colour by nature.
    if (shown.width() < 4 || shown.height() < 4 || image.size().width < 4 || image.size().height < 4) return;
    const int colours = LayoutCheck::flatPicture(image);
    if (colours == 0) return;
    out.push_back({"plain picture", name(v) + " (" + image.name() + ")", v.convertRectToView(v.bounds(), nullptr),
                   flatDetail(colours, image.colorAtPixel(0, 0))});
}

void checkOnScreen(const View& v, std::vector<LayoutProblem>& out) {
    if (!isContent(v) || clippedByScroller(v)) return;
    for (const View* p = &v; p; p = p->superviewPointer())
        if (LayoutCheck::allowed(*p) & LayoutCheck::MayLeaveScreen) return;
    Rect onScreen = v.convertRectToView(v.bounds(), nullptr);
    Rect screen = Screen::mainScreen().bounds();
    if (onScreen.isEmpty()) return;
    if (onScreen.minX() < screen.minX() - 1 || onScreen.maxX() > screen.maxX() + 1 ||
        onScreen.minY() < screen.minY() - 1 || onScreen.maxY() > screen.maxY() + 1) {
        // What a clipping ancestor hides is not shown past the edge either.
        Rect shown = Driver::shownPart(v);
        if (!shown.isEmpty() && shown.width() >= onScreen.width() - 1 && shown.height() >= onScreen.height() - 1) return;
        out.push_back({"offscreen", name(v), onScreen, "it reaches past the screen's edge"});
    }
}

// ---- faint texts ----

// Relative luminance of a colour whose channels run from 0 to 1.
double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Rgb {
    double r = 0, g = 0, b = 0;
};

std::string hex(const Rgb& c) { return Color(c.r, c.g, c.b).hex(); }

// The colours a text is drawn in, spaces left out; the large text among
// them reads at a lower contrast.
struct Ink {
    Color color;
    bool large = false;
};

bool isLarge(const Font& f) { return LayoutCheck::isLargeText(f.pointSize(), f.weight() >= FontWeight::Bold); }

std::vector<Ink> inksOf(const AttributedString& text, const Color& plainColor, const Font& plainFont) {
    std::vector<Ink> inks;
    auto add = [&](const Color& c, const Font& font) {
        const bool large = isLarge(font);
        for (auto& i : inks)
            if (i.color == c && i.large == large) return;
        inks.push_back({c, large});
    };
    const std::string& plain = text.string();
    if (text.runs().empty()) {
        add(plainColor, plainFont);
        return inks;
    }
    const std::size_t length = text.length();
    for (std::size_t at = 0; at < length;) {
        Range run;
        TextAttributes a = text.attributesAtIndex(at, &run);
        std::size_t end = std::max(at + 1, run.location + run.length);
        std::string part = utf16::substring(plain, Range{at, end - at});
        bool blank = part.find_first_not_of(" \t\n\r") == std::string::npos || a.attachment;
        if (!blank) add(a.foregroundColor ? *a.foregroundColor : plainColor, a.font ? *a.font : plainFont);
        at = end;
    }
    return inks;
}

// The phone's own grey of a field's placeholder, as every field draws it.
const Color kPlaceholderGrey = Color::rgb(199, 199, 205);

// What a text view of any kind draws, and where its glyphs lie in its bounds.
struct TextShown {
    std::vector<Ink> inks;
    std::optional<Color> shadow;
    Rect ink;
};

TextShown textShown(const View& v) {
    if (auto* label = dynamic_cast<const Label*>(&v))
        return {inksOf(label->attributedText(), label->drawnTextColor(), label->font()), label->shadowColor(),
                label->textInkRect()};
    if (auto* field = dynamic_cast<const TextField*>(&v)) {
        const bool placeholder = field->text().empty();
        AttributedString shown = placeholder ? field->attributedPlaceholder().value_or(AttributedString(field->placeholder()))
                                             : AttributedString(field->text());
        return {inksOf(shown, placeholder ? kPlaceholderGrey : field->textColor(), field->font()), std::nullopt,
                field->textInkRect()};
    }
    if (auto* text = dynamic_cast<const TextView*>(&v))
        return {inksOf(text->attributedText().value_or(AttributedString(text->text())), text->textColor(), text->font()),
                std::nullopt, text->bounds()};
    return {};
}

// How much of a view shows through its own and its holders' opacity.
double shownAlpha(const View& v) {
    double a = 1;
    for (const View* p = &v; p; p = p->superviewPointer()) a *= p->alpha();
    return a;
}

// Reads the pixels a render has drawn under a rectangle of the current user
// space (the layer about to draw its text), the innermost group over the
// surface beneath it; at most about `most` of them, evenly spread.
std::vector<LayoutCheck::Pixel> pixelsUnder(cairo_t* cr, Rect area, int most) {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    area = area.intersection(Rect{x0, y0, x1 - x0, y1 - y0});
    std::vector<LayoutCheck::Pixel> out;
    if (area.isEmpty()) return out;
    cairo_surface_t* base = cairo_get_target(cr);
    cairo_surface_t* group = cairo_get_group_target(cr);
    if (cairo_surface_get_type(base) != CAIRO_SURFACE_TYPE_IMAGE) return out;
    if (group == base || cairo_surface_get_type(group) != CAIRO_SURFACE_TYPE_IMAGE) group = nullptr;
    struct Plane {
        const unsigned char* data = nullptr;
        int width = 0, height = 0, stride = 0;
        double dx = 0, dy = 0;
        bool opaque = false;
    };
    auto plane = [](cairo_surface_t* s) {
        cairo_surface_flush(s);
        Plane p{cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                cairo_image_surface_get_stride(s)};
        cairo_surface_get_device_offset(s, &p.dx, &p.dy);
        p.opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
        return p;
    };
    auto formatOk = [](cairo_surface_t* s) {
        auto f = cairo_image_surface_get_format(s);
        return f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24;
    };
    if (!formatOk(base) || (group && !formatOk(group))) return out;
    Plane below = plane(base);
    std::optional<Plane> above;
    if (group) above = plane(group);
    // One pixel as drawn, premultiplied: {r, g, b, a}.
    auto at = [](const Plane& p, double x, double y, double c[4]) {
        int px = static_cast<int>(std::floor(x + p.dx)), py = static_cast<int>(std::floor(y + p.dy));
        if (!p.data || px < 0 || py < 0 || px >= p.width || py >= p.height) return false;
        std::uint32_t v;
        std::memcpy(&v, p.data + std::ptrdiff_t(py) * p.stride + std::ptrdiff_t(px) * 4, 4);
        c[3] = p.opaque ? 1.0 : ((v >> 24) & 0xFF) / 255.0;
        c[0] = ((v >> 16) & 0xFF) / 255.0, c[1] = ((v >> 8) & 0xFF) / 255.0, c[2] = (v & 0xFF) / 255.0;
        return true;
    };
    // Points of the area in its own space, so a turned text is read where it lies.
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    const double pixel = 1 / std::max(1e-6, std::hypot(ux, uy));
    const double step = std::max(pixel, std::sqrt(area.width() * area.height() / most));
    for (double y = area.minY() + step / 2; y < area.maxY(); y += step) {
        for (double x = area.minX() + step / 2; x < area.maxX(); x += step) {
            double dx = x, dy = y;
            cairo_user_to_device(cr, &dx, &dy);
            double c[4] = {0, 0, 0, 0};
            if (!at(below, dx, dy, c)) continue;
            double g[4];
            if (above && at(*above, dx, dy, g))
                for (int i = 0; i < 3; ++i) c[i] = g[i] + (1 - g[3]) * c[i];
            // What shows through a surface not yet opaque is the screen's black.
            out.push_back({std::floor(dx + below.dx), std::floor(dy + below.dy), Color(c[0], c[1], c[2])});
        }
    }
    return out;
}

// Where a text's own drawing puts its glyphs, in the picture's pixels: the
// text's drawing played again alone, its glyphs told from its shadow by
// their colours.
struct Glyphs {
    const View* view = nullptr;
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> cover;         // of its glyphs, 0 to 1
    std::vector<unsigned char> ink;   // which of its inks each pixel is nearest
    // Where a text that paints its own ground lies: what is around its
    // glyphs is read inside it (a ribbon's words are read on the ribbon).
    std::vector<unsigned char> ground;
    // What a field's own drawing paints beside its glyphs that is no glyph
    // (its caret): not what the text stands on.
    std::vector<unsigned char> mark;
    bool marked(int x, int y) const {
        if (mark.empty()) return false;
        x -= x0, y -= y0;
        return x >= 0 && y >= 0 && x < width && y < height && mark[std::size_t(y) * width + x];
    }
    bool onGround(int x, int y) const {
        if (ground.empty()) return true;
        x -= x0, y -= y0;
        return x >= 0 && y >= 0 && x < width && y < height && ground[std::size_t(y) * width + x];
    }
    float at(int x, int y) const {
        x -= x0, y -= y0;
        return x < 0 || y < 0 || x >= width || y >= height ? 0.f : cover[std::size_t(y) * width + x];
    }
};

double distance(const Color& a, const Color& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

std::optional<Glyphs> glyphsOf(const View& v, const Layer& layer, cairo_t* cr, const TextShown& shown) {
    cairo_surface_t* recording = layer.recording();
    cairo_surface_t* base = cairo_get_target(cr);
    if (!recording || shown.inks.empty() || cairo_surface_get_type(base) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
    // Its glyphs and a ring around them, for what they stand on.
    const Rect area = shown.ink.intersection(v.bounds()).insetBy(-3, -3);
    if (area.isEmpty()) return std::nullopt;
    double bx = 0, by = 0;
    cairo_surface_get_device_offset(base, &bx, &by);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (Point corner : {Point{area.minX(), area.minY()}, Point{area.maxX(), area.minY()}, Point{area.minX(), area.maxY()},
                         Point{area.maxX(), area.maxY()}}) {
        double x = corner.x, y = corner.y;
        cairo_user_to_device(cr, &x, &y);
        minX = std::min(minX, x + bx), maxX = std::max(maxX, x + bx);
        minY = std::min(minY, y + by), maxY = std::max(maxY, y + by);
    }
    Glyphs g;
    g.view = &v;
    g.x0 = std::max(0, int(std::floor(minX))), g.y0 = std::max(0, int(std::floor(minY)));
    g.width = std::min(cairo_image_surface_get_width(base), int(std::ceil(maxX))) - g.x0;
    g.height = std::min(cairo_image_surface_get_height(base), int(std::ceil(maxY))) - g.y0;
    if (g.width <= 0 || g.height <= 0 || double(g.width) * g.height > 4e6) return std::nullopt;
    cairo_surface_t* alone = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, g.width, g.height);
    cairo_surface_set_device_offset(alone, bx - g.x0, by - g.y0);
    cairo_t* m = cairo_create(alone);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_set_matrix(m, &ctm);
    const Rect b = layer.bounds();
    cairo_rectangle(m, b.x(), b.y(), b.width(), b.height());
    cairo_clip(m);
    cairo_set_source_surface(m, recording, 0, 0);
    cairo_paint(m);
    cairo_destroy(m);
    cairo_surface_flush(alone);
    const unsigned char* data = cairo_image_surface_get_data(alone);
    const int stride = cairo_image_surface_get_stride(alone);
    g.cover.assign(std::size_t(g.width) * g.height, 0.f);
    g.ink.assign(g.cover.size(), 0);
    g.mark.assign(g.cover.size(), 0);
    const auto ownPaint = v.backgroundColor();
    const bool field = dynamic_cast<const TextField*>(&v) != nullptr;
    bool any = false;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
            const double a = ((px >> 24) & 0xFF) / 255.0;
            if (a < 0.02) continue;
            const Color c(((px >> 16) & 0xFF) / 255.0 / a, ((px >> 8) & 0xFF) / 255.0 / a, (px & 0xFF) / 255.0 / a);
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < shown.inks.size(); ++i)
                if (distance(c, shown.inks[i].color) < distance(c, shown.inks[nearest].color)) nearest = i;
            // A picture set in the text (an icon standing for a sign) is no glyph of it.
            if (distance(c, shown.inks[nearest].color) > 0.35 &&
                !(shown.shadow && distance(c, *shown.shadow) <= 0.35)) {
                if (field && a >= 0.5 && !(ownPaint && ownPaint->alpha > 0 && distance(c, *ownPaint) <= 0.1))
                    g.mark[std::size_t(y) * g.width + x] = 1;
                continue;
            }
            // Its shadow is what it stands on, not a glyph.
            if (shown.shadow && distance(c, *shown.shadow) < distance(c, shown.inks[nearest].color)) continue;
            // How much of the pixel the glyph covers: its alpha over its ink's own.
            const std::size_t i = std::size_t(y) * g.width + x;
            g.cover[i] = float(std::min(1.0, a / std::max(0.01, shown.inks[nearest].color.alpha)));
            g.ink[i] = static_cast<unsigned char>(std::min<std::size_t>(nearest, 255));
            any = true;
        }
    cairo_surface_destroy(alone);
    if (!any) return std::nullopt;
    if (auto paint = v.backgroundColor(); paint && paint->alpha >= 0.5) {
        cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
        cairo_surface_set_device_offset(own, bx - g.x0, by - g.y0);
        cairo_t* o = cairo_create(own);
        cairo_set_matrix(o, &ctm);
        cairo_set_antialias(o, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(o, b.x(), b.y(), b.width(), b.height());
        cairo_fill(o);
        cairo_destroy(o);
        cairo_surface_flush(own);
        const unsigned char* inside = cairo_image_surface_get_data(own);
        const int ownStride = cairo_image_surface_get_stride(own);
        g.ground.assign(g.cover.size(), 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) g.ground[std::size_t(y) * g.width + x] = inside[y * ownStride + x] > 128;
        cairo_surface_destroy(own);
    }
    return g;
}

// A control that takes no touches (disabled, or with its interaction off)
// may show its words faded: it says so.
bool inDisabledControl(const View& v) {
    for (const View* p = v.superviewPointer(); p; p = p->superviewPointer())
        if (auto* control = dynamic_cast<const Control*>(p);
            control && (!control->isEnabled() || !control->isUserInteractionEnabled()))
            return true;
    return false;
}

// What a render draws, in its order: texts, what paints over an area (a
// fill, a picture) and the loading views that show.
struct Drawn {
    // Dim: a translucent shade (the backdrop of a dialog) that leaves what is
    // beneath it showing, as the page behind the dialog.
    enum Kind { Text, Cover, Loading, Dim } kind;
    const View* view;
    Rect rect;  // on the screen, as much as shows
};

struct Texts {
    std::vector<const View*> labels;  // the texts judged for contrast: labels, fields, text views
    std::vector<const ImageView*> pictures;  // pictures that carry words of the project's art
    std::vector<Rect> loadingPictures;  // on the screen
    std::vector<Drawn> drawn;
    std::unordered_map<const View*, std::size_t> order;  // where each view began in `drawn`
};

bool fills(const View& v) {
    if (auto c = v.backgroundColor(); c && c->alpha * v.alpha() >= 0.5) return true;
    auto* image = dynamic_cast<const ImageView*>(&v);
    return image && image->image();
}

bool shades(const View& v) {
    auto c = v.backgroundColor();
    return c && c->alpha * v.alpha() >= 0.1 && c->alpha * v.alpha() < 0.5;
}

// The view a spinner that turns shows as loading: the box or overlay it sits
// on (the nearest view holding it that paints), else the spinner itself.
const View* loadingViewOf(const ActivityIndicatorView& spinner) {
    for (const View* p = spinner.superviewPointer(); p && p->superviewPointer(); p = p->superviewPointer())
        if (auto c = p->backgroundColor(); c && c->alpha >= 0.05) return p;
    return &spinner;
}

double area(const Rect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

// Whether something drawn between two places of the render paints over all
// of `where` (and is no part of `apart`, a loading view's own box); with
// `shadeToo`, a shade over all of it as well: what lies under a dialog's
// backdrop is the page behind the dialog.
bool separated(const Texts& t, std::size_t from, std::size_t to, const Rect& where, const View* apart,
               bool shadeToo = false) {
    for (std::size_t k = from + 1; k < to; ++k) {
        const Drawn& d = t.drawn[k];
        if (!(d.kind == Drawn::Cover || (shadeToo && d.kind == Drawn::Dim)) || !within(where, d.rect, 0.5)) continue;
        if (apart && (d.view == apart || d.view->isDescendantOfView(apart))) continue;
        return true;
    }
    return false;
}

// The words the project's art draws inside a picture, as its scripts record
// them beside it ("<name>.words.json"): each word's text, the box of its ink
// in unit coordinates of the picture, and its colour.
struct PictureWord {
    std::string text;
    double u0, v0, u1, v1;
    Color colour;
};

const std::vector<PictureWord>& wordsInPicture(const std::string& name) {
    static std::unordered_map<std::string, std::vector<PictureWord>> read;
    if (auto it = read.find(name); it != read.end()) return it->second;
    std::vector<PictureWord> words;
    std::string stem = std::filesystem::path(name).extension() == ".png" ? name.substr(0, name.size() - 4) : name;
    if (stem.ends_with("@2x")) stem.resize(stem.size() - 3);
    if (auto path = Files::safeJoin(Files::resourcesDir(), stem + ".words.json"))
        if (auto text = Files::readText(*path)) {
            const Value all = Value::parse(*text, nullptr, false);
            if (all.is_array())
                for (const auto& w : all) {
                    const Value box = w.value("box", Value::array());
                    auto colour = Color::fromHex(w.value("colour", std::string()));
                    if (!w.is_object() || box.size() != 4 || !colour || !box[0].is_number()) continue;
                    words.push_back({w.value("text", std::string()), box[0].get<double>(), box[1].get<double>(),
                                     box[2].get<double>(), box[3].get<double>(), *colour});
                }
        }
    return read.emplace(name, std::move(words)).first->second;
}

// Where a picture's word lies in the finished picture's pixels, read off the
// picture itself: its pixels in the word's colour are the glyphs.
std::optional<Glyphs> glyphsOfWord(const ImageView& v, const PictureWord& word) {
    const Image& image = *v.image();
    const Rect drawn = v.convertRectToView(v.layer()->contentsFrame(), nullptr);
    if (drawn.isEmpty()) return std::nullopt;
    const Rect box{drawn.x() + word.u0 * drawn.width(), drawn.y() + word.v0 * drawn.height(),
                   (word.u1 - word.u0) * drawn.width(), (word.v1 - word.v0) * drawn.height()};
    const Rect area = box.insetBy(-3, -3).intersection(Driver::shownPart(v).insetBy(-3, -3));
    if (area.isEmpty()) return std::nullopt;
    Glyphs g;
    g.view = &v;
    g.x0 = std::max(0, int(std::floor(area.minX()))), g.y0 = std::max(0, int(std::floor(area.minY())));
    g.width = int(std::ceil(area.maxX())) - g.x0, g.height = int(std::ceil(area.maxY())) - g.y0;
    if (g.width <= 0 || g.height <= 0) return std::nullopt;
    g.cover.assign(std::size_t(g.width) * g.height, 0.f);
    g.ink.assign(g.cover.size(), 0);
    const Rect inside = box.intersection(Driver::shownPart(v));
    for (int y = g.y0; y < g.y0 + g.height; ++y)
        for (int x = g.x0; x < g.x0 + g.width; ++x) {
            if (!inside.contains({x + 0.5, y + 0.5})) continue;
            // A screen pixel shows the mean of the picture's pixels under it (a
            // picture of twice the screen's pixels shows four in one): its cover is theirs.
            const auto column = [&](double at) { return (at - drawn.x()) / drawn.width() * image.pixelWidth(); };
            const auto row = [&](double at) { return (at - drawn.y()) / drawn.height() * image.pixelHeight(); };
            const int px0 = std::max(0, int(std::floor(column(x)))), px1 = std::min(image.pixelWidth(), std::max(px0 + 1, int(std::ceil(column(x + 1)))));
            const int py0 = std::max(0, int(std::floor(row(y)))), py1 = std::min(image.pixelHeight(), std::max(py0 + 1, int(std::ceil(row(y + 1)))));
            double sum = 0;
            int n = 0;
            for (int py = py0; py < py1; ++py)
                for (int px = px0; px < px1; ++px, ++n) {
                    const Color c = image.colorAtPixel(px, py);
                    sum += c.alpha * std::max(0.0, 1 - distance(c, word.colour) / 0.6);
                }
            if (n > 0) g.cover[std::size_t(y - g.y0) * g.width + (x - g.x0)] = float(sum / n);
        }
    return g;
}

// A text's contrast as a person sees it: on the finished picture, each of
// its glyphs' pixels against the pixels just around it, so that the opacity
// of every view holding it, veils and views drawn over it, the background
// under each glyph and its shadow all count; the words inside the project's
// pictures are read the same way. Most of its glyphs must read: a fifth of
// them below the rule and it is faint. A text wholly under an opaque panel or
// a dialog's shade is not what the user reads there, and what an opaque
// picture or panel drawn after it hides of it is not read either.
void checkContrast(const Texts& texts, std::vector<LayoutProblem>& out) {
    if (texts.labels.empty() && texts.pictures.empty()) return;
    std::unordered_map<const Layer*, const View*> byLayer;
    for (auto* v : texts.labels) {
        const Rect onScreen = v->convertRectToView(textShown(*v).ink, nullptr);
        if (std::none_of(texts.loadingPictures.begin(), texts.loadingPictures.end(),
                         [&](const Rect& r) { return r.intersects(onScreen); }))
            byLayer.emplace(v->layer().get(), v);
    }
    struct Judged {
        Glyphs glyphs;
        std::vector<Ink> inks;
        std::string name;
    };
    std::vector<Judged> found;
    Layer::RenderWatch watch([&](const Layer& layer, GraphicsContext& ctx) {
        auto it = byLayer.find(&layer);
        if (it == byLayer.end()) return;
        const View& v = *it->second;
        byLayer.erase(it);
        TextShown shown = textShown(v);
        if (auto g = glyphsOf(v, layer, ctx.cairo(), shown)) found.push_back({std::move(*g), std::move(shown.inks), name(v)});
    });
    auto picture = Renderer::imageOfScreen(1);
    for (const ImageView* v : texts.pictures)
        for (const PictureWord& word : wordsInPicture(v->image()->name()))
            if (auto g = glyphsOfWord(*v, word)) {
                // The art's words are bold: large from a font of 14 points, some 10 points of ink.
                const double inkHeight = (word.v1 - word.v0) * v->convertRectToView(v->layer()->contentsFrame(), nullptr).height();
                found.push_back({std::move(*g), {Ink{word.colour, inkHeight >= 10}},
                                 name(*v) + " word \"" + word.text + "\""});
            }
    cairo_surface_t* surface = picture->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int pw = cairo_image_surface_get_width(surface), ph = cairo_image_surface_get_height(surface);
    if (!data) return;
    auto pixel = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
        return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    };
    for (const Judged& j : found) {
        const Glyphs& g = j.glyphs;
        const View& v = *g.view;
        const double alpha = shownAlpha(v);
        // What is drawn after it: opaque panels and pictures hide what they cover.
        std::vector<Rect> hiding;
        const Rect onScreen = Rect{double(g.x0), double(g.y0), double(g.width), double(g.height)}.insetBy(3, 3);
        bool hidden = false;
        if (auto at = texts.order.find(&v); at != texts.order.end())
            for (std::size_t k = at->second + 1; k < texts.drawn.size(); ++k) {
                const Drawn& d = texts.drawn[k];
                if (d.view == &v || d.view->isDescendantOfView(&v)) continue;
                const auto paint = d.view->backgroundColor();
                const bool opaque = d.kind == Drawn::Cover && (dynamic_cast<const ImageView*>(d.view) ||
                                                               (paint && paint->alpha * d.view->alpha() >= 0.99));
                // A dark shade over the page is the backdrop of what is shown over
                // it: the page behind is not what the user reads then. A light
                // veil is read through.
                const bool shade = d.kind == Drawn::Dim ||
                                   (d.kind == Drawn::Cover && !opaque && paint &&
                                    luminance(paint->red, paint->green, paint->blue) < 0.05);
                if ((opaque || shade) && within(onScreen, d.rect, 0.5)) hidden = true;
                // A dark panel over part of it (a toast) hides that part as an opaque one does.
                // Whole pixels: a thin rule (an underline) drawn over part of one leaves none of its ground.
                if (opaque || shade)
                    hiding.push_back(Rect{std::floor(d.rect.minX()), std::floor(d.rect.minY()),
                                          std::ceil(d.rect.maxX()) - std::floor(d.rect.minX()), std::ceil(d.rect.maxY()) - std::floor(d.rect.minY())});
            }
        if (hidden) continue;
        // What a view holding it clips away (a pull-to-refresh header above a
        // list's top) is not drawn there: the pixels are another view's.
        const Rect visible = Driver::shownPart(v);
        auto underPanel = [&](int x, int y) {
            if (!visible.contains({x + 0.5, y + 0.5})) return true;
            for (const Rect& r : hiding)
                if (r.contains({x + 0.5, y + 0.5})) return true;
            return false;
        };
        struct Seen {
            double ratio, needed;
            Rgb glyph, around;
        };
        std::vector<Seen> seen;
        // What is around a glyph's pixel: the nearest pixels its own drawing leaves bare.
        static constexpr int kRing[16][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-2, -2}, {2, 2}, {-2, 2}, {2, -2},
                                             {-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-3, -3}, {3, 3}, {-3, 3}, {3, -3}};
        for (int y = g.y0; y < g.y0 + g.height; ++y)
            for (int x = g.x0; x < g.x0 + g.width; ++x) {
                const float cover = g.at(x, y);
                if (cover < 0.5f || x >= pw || y >= ph || underPanel(x, y)) continue;
                // The middle of them by brightness: a few beyond the text's own ground
                // (past a ribbon's edge) do not make it.
                std::array<std::pair<double, Rgb>, 16> ring;
                std::size_t n = 0;
                for (const auto& d : kRing) {
                    const int qx = x + d[0], qy = y + d[1];
                    if (qx < 0 || qy < 0 || qx >= pw || qy >= ph || g.at(qx, qy) > 0.01f || g.marked(qx, qy) || !g.onGround(qx, qy) ||
                        underPanel(qx, qy))
                        continue;
                    const Rgb q = pixel(qx, qy);
                    ring[n++] = {luminance(q.r, q.g, q.b), q};
                }
                if (n == 0) continue;
                std::nth_element(ring.begin(), ring.begin() + std::ptrdiff_t(n / 2), ring.begin() + std::ptrdiff_t(n),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                const Rgb around = ring[n / 2].second;
                // The glyph's own colour as it shows, its edge's blend with what is around taken out.
                const Rgb p = pixel(x, y);
                auto unmix = [&](double shown, double bg) { return std::clamp((shown - (1 - cover) * bg) / cover, 0.0, 1.0); };
                const Rgb glyph{unmix(p.r, around.r), unmix(p.g, around.g), unmix(p.b, around.b)};
                const Ink& ink = j.inks[std::min<std::size_t>(g.ink[std::size_t(y - g.y0) * g.width + (x - g.x0)], j.inks.size() - 1)];
                if (given(ink.color.withAlpha(ink.color.alpha * alpha), Color(around.r, around.g, around.b), v)) continue;
                seen.push_back({contrast(luminance(glyph.r, glyph.g, glyph.b), luminance(around.r, around.g, around.b)),
                                ink.large ? minimumLarge : minimumText, glyph, around});
            }
        if (seen.size() < 6) continue;
        auto fifth = seen.begin() + std::ptrdiff_t(seen.size() / 5);
        std::nth_element(seen.begin(), fifth, seen.end(),
                         [](const Seen& a, const Seen& b) { return a.ratio / a.needed < b.ratio / b.needed; });
        noteContrast(fifth->ratio, j.name);
        if (fifth->ratio >= fifth->needed) continue;
        std::ostringstream detail;
        detail.precision(2);
        detail << std::fixed << "its text (" << hex(fifth->glyph) << ") reads at " << fifth->ratio << ":1 on "
               << hex(fifth->around) << " behind it, below " << fifth->needed << ":1";
        out.push_back({"faint", j.name, v.convertRectToView(v.bounds(), nullptr), detail.str()});
    }
}

// A picture or a painted panel drawn over part of a text (a balloon over a
// tag, a sheet whose top edge runs through a line): what is left of the text
// reads as cut. One over all of it hides it on purpose, and sibling views
// lying over each other are the overlap rule's.
void checkPicturesOverTexts(const Texts& t, std::vector<LayoutProblem>& out) {
    for (std::size_t k = 0; k < t.drawn.size(); ++k) {
        const Drawn& cover = t.drawn[k];
        if (cover.kind != Drawn::Cover) continue;
        // A stroke (a divider) drawn along a text's edge is no picture over it.
        if (cover.rect.width() < 4 || cover.rect.height() < 4) continue;
        if (allowedHereOrAbove(*cover.view) & LayoutCheck::MayCover) continue;
        for (std::size_t i = 0; i < k; ++i) {
            const Drawn& text = t.drawn[i];
            if (text.kind != Drawn::Text || text.view->superviewPointer() == cover.view->superviewPointer()) continue;
            if (text.view->isDescendantOfView(cover.view) || (allowedHereOrAbove(*text.view) & LayoutCheck::MayCover)) continue;
            const Rect both = text.rect.intersection(cover.rect);
            const double part = area(both) / std::max(1e-9, area(text.rect));
            if (part < 0.1 || part > 0.9 || separated(t, i, k, both, nullptr, true)) continue;
            const char* what = dynamic_cast<const ImageView*>(cover.view) ? "a picture" : "a view";
            out.push_back({"covered", name(*text.view), text.rect,
                           std::string(what) + " drawn after it, " + name(*cover.view) + " " + cover.rect.wholePointsDescription() +
                               ", lies over " + std::to_string(std::lround(part * 100)) + " % of its glyphs"});
        }
    }
}

// Two texts drawn one over the other with nothing painted between, and a text
// drawn over a loading view that shows: a person reads neither. Sibling views
// lying over each other are the overlap rule's.
void checkTextsOver(const Texts& t, std::vector<LayoutProblem>& out) {
    for (std::size_t j = 0; j < t.drawn.size(); ++j) {
        const Drawn& top = t.drawn[j];
        if (top.kind != Drawn::Text || (allowedHereOrAbove(*top.view) & LayoutCheck::MayCover)) continue;
        for (std::size_t i = 0; i < j; ++i) {
            const Drawn& under = t.drawn[i];
            if (under.kind == Drawn::Cover || under.kind == Drawn::Dim) continue;
            const Rect both = under.rect.intersection(top.rect);
            if (area(both) < 4) continue;
            if (under.kind == Drawn::Text) {
                if (under.view->superviewPointer() == top.view->superviewPointer()) continue;
                if (allowedHereOrAbove(*under.view) & LayoutCheck::MayCover) continue;
                if (area(both) < 0.1 * std::min(area(under.rect), area(top.rect))) continue;
                if (separated(t, i, j, both, nullptr)) continue;
                out.push_back({"text over text", name(*top.view), top.rect,
                               "its text is drawn over " + name(*under.view) + " " + under.rect.wholePointsDescription()});
            } else {
                if (top.view->isDescendantOfView(under.view)) continue;
                if (separated(t, i, j, both, under.view)) continue;
                out.push_back({"over loading", name(*top.view), top.rect,
                               "its text is drawn over " + name(*under.view) + " " + under.rect.wholePointsDescription() +
                                   ", which shows it is loading"});
            }
        }
    }
}

std::string engineName(const EngineHostDelegate::Element& e) {
    const std::string& text = e.text.empty() ? e.name : e.text;
    std::string shown = text;
    if (shown.size() > 60) shown = utf16::substring(shown, Range{0, 24}) + "…";
    return "engine " + e.kind + (shown.empty() ? "" : " \"" + shown + "\"");
}

// What a game engine draws, read as views are: its texts against what the
// frame has behind them and what it draws over them, and nothing a person
// reads or taps past the screen's edge.
void checkEngine(const EngineHostView& host, const std::vector<EngineHostDelegate::Element>& elements,
                 std::vector<LayoutProblem>& out) {
    if (allowedHereOrAbove(host) & (LayoutCheck::MayFade | LayoutCheck::ColoursGiven)) return;
    const Rect screen = Screen::mainScreen().bounds();
    for (const auto& e : elements) {
        const Rect frame = host.convertRectToView(e.frame, nullptr);
        const Rect whole = host.convertRectToView(e.whole.isEmpty() ? e.frame : e.whole, nullptr);
        if (!e.isText) continue;
        // Only a part of a ticker's text shows at its window's ends as it
        // runs through, over whatever lies at those ends: not what it is read at.
        if (e.passing) continue;
        // What slides in or out is judged where it comes to rest.
        if (placementRules && !e.moving && !whole.isEmpty() && !within(whole, screen, 1))
            out.push_back({"offscreen", engineName(e), whole, "its text reaches past the screen's edge"});
        // A wait's spinner passes over a text for a moment: not what it is read against.
        // A prompt's board over the scene under its dim, which takes every touch,
        // covers what it lies on for as long as the prompt stands: that is its job.
        if (placementRules && !e.moving && !e.underSpinner && e.coveredBy.empty() && e.covered > 0.1 &&
            e.covered < 0.9) {
            std::ostringstream detail;
            detail << "what is drawn after it covers " << std::lround(e.covered * 100) << " % of its glyphs";
            out.push_back({"covered", engineName(e), frame, detail.str()});
        }
        if (!e.textColor || !e.behind) continue;
        const Color& c = *e.textColor;
        const Color& b = *e.behind;
        if (given(c, b, host)) continue;
        const double a = std::clamp(c.alpha, 0.0, 1.0);
        const double ratio = contrast(luminance(a * c.red + (1 - a) * b.red, a * c.green + (1 - a) * b.green,
                                                a * c.blue + (1 - a) * b.blue),
                                      luminance(b.red, b.green, b.blue));
        noteContrast(ratio, engineName(e));
        const double needed = LayoutCheck::isLargeText(e.pointSize, e.bold) ? minimumLarge : minimumText;
        if (ratio >= needed) continue;
        std::ostringstream detail;
        detail.precision(2);
        detail << std::fixed << "its text (" << c.withAlpha(1).hex() << ") reads at " << ratio << ":1 on "
               << b.withAlpha(1).hex() << " behind it, below " << needed << ":1";
        out.push_back({"faint", engineName(e), frame, detail.str()});
    }
}

// The engine's pictures as the views' are: one named for what it shows
// that draws as one or two flat colours is art not yet made.
void checkEnginePictures(const EngineHostView& host, const std::vector<EngineHostDelegate::Element>& elements,
                         std::vector<LayoutProblem>& out) {
    if (allowedHereOrAbove(host) & LayoutCheck::MayBePlain) return;
    for (const auto& e : elements) {
        if (e.pictureColours < 1 || e.pictureColours > 2 || !promisesContent(e.picture)) continue;
        const Rect frame = host.convertRectToView(e.frame, nullptr);
        if (frame.width() < 4 || frame.height() < 4) continue;
        out.push_back({"plain picture", engineName(e) + " (" + e.picture + ")", frame,
                       e.pictureColours == 2 ? flatDetail(2, Color::clear())
                                             : "its picture is one plain colour"});
    }
}

bool judgesContrast(const View& v) {
    return !(allowedHereOrAbove(v) & (LayoutCheck::MayFade | LayoutCheck::ColoursGiven)) && !inDisabledControl(v);
}

void walk(const View& v, std::vector<LayoutProblem>& out, Texts& texts) {
    if (!shows(v)) return;
    texts.order[&v] = texts.drawn.size();
    if (fills(v)) texts.drawn.push_back({Drawn::Cover, &v, Driver::shownPart(v)});
    else if (shades(v)) texts.drawn.push_back({Drawn::Dim, &v, Driver::shownPart(v)});
    if (auto* image = dynamic_cast<const ImageView*>(&v); image && image->isLoadingImage())
        texts.loadingPictures.push_back(Driver::shownPart(v));
    else if (image && image->image() && !image->image()->name().empty() && judgesContrast(v) &&
             !wordsInPicture(image->image()->name()).empty())
        texts.pictures.push_back(image);
    if (auto* spinner = dynamic_cast<const ActivityIndicatorView*>(&v); spinner && spinner->isAnimating()) {
        const View* box = loadingViewOf(*spinner);
        auto at = texts.order.find(box);
        Drawn loading{Drawn::Loading, box, Driver::shownPart(*box)};
        // Its place is where the box began: texts drawn after that lie over it.
        if (at != texts.order.end()) texts.drawn.insert(texts.drawn.begin() + std::ptrdiff_t(at->second), loading);
        else texts.drawn.push_back(loading);
        if (at != texts.order.end())
            for (auto& [view, index] : texts.order)
                if (index > at->second) ++index;
    }
    if (auto* label = dynamic_cast<const Label*>(&v)) {
        checkLabel(*label, out);
        if (!label->text().empty()) {
            Rect ink = label->convertRectToView(label->textInkRect(), nullptr).intersection(Driver::shownPart(*label));
            if (!ink.isEmpty()) texts.drawn.push_back({Drawn::Text, label, ink});
            if (judgesContrast(*label)) texts.labels.push_back(label);
        }
    }
    // A text field's text (or placeholder) is drawn like a label's: over what lies beneath it.
    if (auto* field = dynamic_cast<const TextField*>(&v)) {
        Rect ink = field->convertRectToView(field->textInkRect(), nullptr).intersection(Driver::shownPart(*field));
        if (!ink.isEmpty()) {
            texts.drawn.push_back({Drawn::Text, field, ink});
            if (judgesContrast(*field)) texts.labels.push_back(field);
        }
    }
    if (auto* text = dynamic_cast<const TextView*>(&v); text && !(text->text().empty() && !text->attributedText()) &&
                                                         judgesContrast(*text))
        texts.labels.push_back(text);
    if (auto* button = dynamic_cast<const Button*>(&v)) checkButton(*button, out);
    if (auto* host = dynamic_cast<const EngineHostView*>(&v)) {
        const auto elements = host->measuredElements();
        checkEngine(*host, elements, out);
        checkEnginePictures(*host, elements, out);
    }
    checkPictureInFrame(v, out);
    checkPlainPicture(v, out);
    checkOnScreen(v, out);
    checkSiblings(v, out);
    for (auto& s : v.subviews()) walk(*s, out, texts);
}

std::vector<LayoutProblem> finish(Texts& texts, std::vector<LayoutProblem> out) {
    checkTextsOver(texts, out);
    checkPicturesOverTexts(texts, out);
    checkContrast(texts, out);
    return out;
}

}  // namespace

void LayoutCheck::allow(const std::shared_ptr<View>& view, unsigned flags, const std::string& why) {
    if (!view) return;
    view->setAssociatedValue(kIntentKey, allowed(*view) | flags);
    std::string reasons = allowedBecause(*view);
    if (reasons.find(why) == std::string::npos)
        view->setAssociatedValue(kReasonKey, reasons.empty() ? why : reasons + "; " + why);
}

int LayoutCheck::flatColours(const Image& image, int most, const Rect& pixels) {
    const bool whole = pixels.isEmpty();
    if (whole && image.isOneColour()) return 1;
    cairo_surface_t* surface = image.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int x0 = whole ? 0 : std::max(0, int(std::floor(pixels.minX())));
    const int y0 = whole ? 0 : std::max(0, int(std::floor(pixels.minY())));
    const int x1 = whole ? image.pixelWidth() : std::min(image.pixelWidth(), int(std::ceil(pixels.maxX())));
    const int y1 = whole ? image.pixelHeight() : std::min(image.pixelHeight(), int(std::ceil(pixels.maxY())));
    const uint32_t mask = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    std::vector<uint32_t> seen;
    for (int y = y0; data && y < y1 && int(seen.size()) <= most; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = x0; x < x1 && int(seen.size()) <= most; ++x) {
            const uint32_t p = row[x] & mask;
            if (std::none_of(seen.begin(), seen.end(), [&](uint32_t s) { return near(s, p); })) seen.push_back(p);
        }
    }
    return std::clamp(int(seen.size()), 1, most + 1);
}

int LayoutCheck::flatPicture(const Image& image, const Rect& pixels) {
    const int colours = flatColours(image, 2, pixels);
    if (colours != 2) return colours == 1 ? 1 : 0;
    cairo_surface_t* surface = image.surface();
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool whole = pixels.isEmpty();
    const int x0 = whole ? 0 : std::max(0, int(std::floor(pixels.minX())));
    const int y0 = whole ? 0 : std::max(0, int(std::floor(pixels.minY())));
    const int x1 = whole ? image.pixelWidth() : std::min(image.pixelWidth(), int(std::ceil(pixels.maxX())));
    const int y1 = whole ? image.pixelHeight() : std::min(image.pixelHeight(), int(std::ceil(pixels.maxY())));
    if (!data || x1 <= x0 || y1 <= y0) return 0;
    const uint32_t mask = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    const auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] & mask; };
    const uint32_t first = at(x0, y0);
    const auto isFirst = [&](uint32_t p) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((first >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    // Each row as where the second colour lies; a box or stripes repeat a few.
    std::vector<std::vector<bool>> patterns;
    for (int y = y0; y < y1; ++y) {
        std::vector<bool> row(std::size_t(x1 - x0));
        for (int x = x0; x < x1; ++x) row[std::size_t(x - x0)] = !isFirst(at(x, y));
        if (std::find(patterns.begin(), patterns.end(), row) == patterns.end()) patterns.push_back(std::move(row));
    }
    return double(patterns.size()) <= std::max(2.0, 0.3 * (y1 - y0)) ? 2 : 0;
}

void LayoutCheck::givePlainPicture(const std::string& name, const std::string& why) { plainPictures()[name] = why; }
void LayoutCheck::setMinimumContrasts(double text, double largeText) { minimumText = text, minimumLarge = largeText; }
void LayoutCheck::setEnginePlacementRules(bool on) { placementRules = on; }

void LayoutCheck::giveColours(Color text, Color background, const std::string& why) {
    giveColours(text, background, why, {});
}

void LayoutCheck::giveColours(Color text, Color background, const std::string& why, std::vector<std::string> screens) {
    if (auto* p = findGiven(text, background)) {
        if (p->why.find(why) == std::string::npos) p->why += "; " + why;
        // Given everywhere stays so; otherwise the screens add up.
        if (screens.empty()) p->screens.clear();
        else if (!p->screens.empty())
            for (auto& screen : screens)
                if (std::find(p->screens.begin(), p->screens.end(), screen) == p->screens.end()) p->screens.push_back(screen);
        return;
    }
    givenPairs().push_back({text.withAlpha(1).hex(), background.withAlpha(1).hex(),
                            std::lround(std::clamp(text.alpha, 0.0, 1.0) * 100), why, std::move(screens)});
}

std::string LayoutCheck::givenBecause(Color text, Color background) {
    auto* p = findGiven(text, background);
    return p ? p->why : std::string();
}

unsigned LayoutCheck::allowed(const View& view) {
    auto* flags = view.associatedValueOf<unsigned>(kIntentKey);
    return flags ? *flags : 0;
}

std::string LayoutCheck::allowedBecause(const View& view) {
    auto* why = view.associatedValueOf<std::string>(kReasonKey);
    return why ? *why : std::string();
}

std::vector<LayoutProblem> LayoutCheck::check(const View& root) {
    DisplayLoop::runPasses();
    lowestSeen = 0, lowestSeenOf.clear();
    std::vector<LayoutProblem> out;
    Texts texts;
    walk(root, out, texts);
    return finish(texts, std::move(out));
}

std::vector<LayoutProblem> LayoutCheck::check() {
    DisplayLoop::runPasses();
    lowestSeen = 0, lowestSeenOf.clear();
    auto all = Application::sharedApplication().windows();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    std::vector<LayoutProblem> out;
    Texts texts;
    for (auto& w : all)
        if (!w->isHidden()) walk(*w, out, texts);
    return finish(texts, std::move(out));
}

std::vector<LayoutCheck::Pixel> LayoutCheck::pixelsBehind(cairo_t* cr, const Rect& area, int most) {
    return pixelsUnder(cr, area, most);
}

double LayoutCheck::lowestContrast(std::string* of) {
    if (of) *of = lowestSeenOf;
    return lowestSeen;
}

std::string LayoutCheck::describe(const LayoutProblem& p) {
    return p.kind + ": " + p.view + " " + p.frame.wholePointsDescription() + ": " + p.detail;
}

}  // namespace platform
