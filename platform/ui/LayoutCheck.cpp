#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/Driver.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// What a screen declared of a view rides on the view itself.
constexpr const char* kIntentKey = "layoutCheck.intent";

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
    // Measured as the label lays its text out: an attributed text has its own fonts.
    if (label.numberOfLines() == 1) {
        Size one = label.sizeThatFits({});
        if (one.width > frame.width() + slack) {
            out.push_back({"cut", name(label), label.convertRectToView(label.bounds(), nullptr),
                           "its text needs " + std::to_string(std::lround(one.width)) + " points of width"});
            return;
        }
        // The label clips its text to its frame: a frame lower than the glyphs cuts their tops or feet.
        // The line's spacing above and below them may be cut unseen.
        Rect ink = label.textInkRect();
        if (!ink.isEmpty() && (ink.minY() < -slack || ink.maxY() > frame.height() + slack)) {
            out.push_back({"cut", name(label), label.convertRectToView(label.bounds(), nullptr),
                           "its glyphs need " + std::to_string(std::lround(ink.height())) + " points of height"});
            return;
        }
    }
    if (label.numberOfLines() != 1) {
        Size needed = label.sizeThatFits({frame.width(), 0});
        int lines = label.numberOfLines();
        double lineHeight = TextLayout::sizeWithFont("国", label.font()).height;
        bool tooManyLines = lines > 0 && needed.height > lines * lineHeight + slack;
        if (needed.height > frame.height() + lineHeight / 2 || tooManyLines)
            out.push_back({"cut", name(label), label.convertRectToView(label.bounds(), nullptr),
                           "its text needs " + std::to_string(std::lround(needed.height)) + " points of height"});
    }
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

// The colours a label's text is drawn in, each with the background its run
// paints under it (when it paints one), spaces left out.
struct Ink {
    Color color;
    std::optional<Color> under;
};

std::vector<Ink> inksOf(const Label& label) {
    std::vector<Ink> inks;
    auto add = [&](Color c, std::optional<Color> under) {
        c = c.withAlpha(c.alpha * label.alpha());
        if (under && under->alpha < 0.99) under.reset();
        for (auto& i : inks)
            if (i.color == c && i.under == under) return;
        inks.push_back({c, under});
    };
    AttributedString text = label.attributedText();
    const std::string& plain = text.string();
    if (text.runs().empty()) {
        add(label.drawnTextColor(), std::nullopt);
        return inks;
    }
    const std::size_t length = text.length();
    for (std::size_t at = 0; at < length;) {
        Range run;
        TextAttributes a = text.attributesAtIndex(at, &run);
        std::size_t end = std::max(at + 1, run.location + run.length);
        std::string part = utf16::substring(plain, Range{at, end - at});
        bool blank = part.find_first_not_of(" \t\n\r") == std::string::npos || a.attachment;
        if (!blank) add(a.foregroundColor ? *a.foregroundColor : label.drawnTextColor(), a.backgroundColor);
        at = end;
    }
    return inks;
}

// Reads the pixels a render has drawn under a rectangle of the current user
// space (the layer about to draw its text), the innermost group over the
// surface beneath it; at most about `most` of them, evenly spread.
std::vector<Rgb> pixelsUnder(cairo_t* cr, Rect area, int most) {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    area = area.intersection(Rect{x0, y0, x1 - x0, y1 - y0});
    std::vector<Rgb> out;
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
            out.push_back({c[0], c[1], c[2]});
        }
    }
    return out;
}

// The contrast most of a text's glyphs stand in: the median over the
// pixels behind them, with what lies behind them, of its faintest colour.
// A text may lie on a picture still on its way (a banner under a clear bar):
// what it will be read on is not drawn yet.
void checkContrast(const std::vector<const Label*>& labels, const std::vector<Rect>& loading,
                   std::vector<LayoutProblem>& out) {
    if (labels.empty()) return;
    std::unordered_map<const Layer*, const Label*> byLayer;
    for (auto* l : labels) {
        const Rect onScreen = l->convertRectToView(l->textInkRect(), nullptr);
        if (std::none_of(loading.begin(), loading.end(), [&](const Rect& r) { return r.intersects(onScreen); }))
            byLayer.emplace(l->layer().get(), l);
    }
    Layer::RenderWatch watch([&](const Layer& layer, GraphicsContext& ctx) {
        auto found = byLayer.find(&layer);
        if (found == byLayer.end()) return;
        const Label& label = *found->second;
        byLayer.erase(found);
        Rect ink = label.textInkRect().intersection(label.bounds());
        std::vector<Rgb> behind = pixelsUnder(ctx.cairo(), ink, 1200);
        if (behind.empty()) return;
        double worst = 1e9;
        Rgb worstInk, worstBehind;
        for (const Ink& i : inksOf(label)) {
            std::vector<std::pair<double, Rgb>> seen;
            seen.reserve(behind.size());
            for (const Rgb& b : behind) {
                Rgb under = i.under ? Rgb{i.under->red, i.under->green, i.under->blue} : b;
                const double a = std::clamp(i.color.alpha, 0.0, 1.0);
                Rgb drawn{a * i.color.red + (1 - a) * under.r, a * i.color.green + (1 - a) * under.g,
                          a * i.color.blue + (1 - a) * under.b};
                seen.push_back({contrast(luminance(drawn.r, drawn.g, drawn.b), luminance(under.r, under.g, under.b)), under});
            }
            auto middle = seen.begin() + std::ptrdiff_t(seen.size() / 2);
            std::nth_element(seen.begin(), middle, seen.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            if (middle->first < worst) {
                worst = middle->first;
                worstInk = {i.color.red, i.color.green, i.color.blue};
                worstBehind = middle->second;
            }
        }
        // A shadow in a colour apart from the text's outlines its glyphs.
        if (auto shadow = label.shadowColor(); shadow && shadow->alpha > 0.5) {
            double outline = contrast(luminance(shadow->red, shadow->green, shadow->blue),
                                      luminance(worstInk.r, worstInk.g, worstInk.b));
            worst = std::max(worst, outline);
        }
        if (worst >= LayoutCheck::kMinimumContrast) return;
        std::ostringstream detail;
        detail.precision(2);
        detail << std::fixed << "its text (" << hex(worstInk) << ") reads at " << worst << ":1 on " << hex(worstBehind)
               << " behind it";
        out.push_back({"faint", name(label), label.convertRectToView(label.bounds(), nullptr), detail.str()});
    });
    Renderer::imageOfScreen(1);
}

// A control that takes no touches may show its words faded: it says so.
bool inDisabledControl(const View& v) {
    for (const View* p = v.superviewPointer(); p; p = p->superviewPointer())
        if (auto* control = dynamic_cast<const Control*>(p); control && !control->isEnabled()) return true;
    return false;
}

struct Texts {
    std::vector<const Label*> labels;
    std::vector<Rect> loadingPictures;  // on the screen
};

void walk(const View& v, std::vector<LayoutProblem>& out, Texts& texts) {
    if (!shows(v)) return;
    if (auto* image = dynamic_cast<const ImageView*>(&v); image && image->isLoadingImage())
        texts.loadingPictures.push_back(Driver::shownPart(v));
    if (auto* label = dynamic_cast<const Label*>(&v)) {
        checkLabel(*label, out);
        if (!label->text().empty() && !(LayoutCheck::allowed(*label) & LayoutCheck::MayFade) && !inDisabledControl(*label))
            texts.labels.push_back(label);
    }
    if (auto* button = dynamic_cast<const Button*>(&v)) checkButton(*button, out);
    checkPictureInFrame(v, out);
    checkOnScreen(v, out);
    checkSiblings(v, out);
    for (auto& s : v.subviews()) walk(*s, out, texts);
}

}  // namespace

void LayoutCheck::allow(const std::shared_ptr<View>& view, unsigned flags) {
    if (view) view->setAssociatedValue(kIntentKey, allowed(*view) | flags);
}

unsigned LayoutCheck::allowed(const View& view) {
    auto* flags = view.associatedValueOf<unsigned>(kIntentKey);
    return flags ? *flags : 0;
}

std::vector<LayoutProblem> LayoutCheck::check(const View& root) {
    DisplayLoop::runPasses();
    std::vector<LayoutProblem> out;
    Texts texts;
    walk(root, out, texts);
    checkContrast(texts.labels, texts.loadingPictures, out);
    return out;
}

std::vector<LayoutProblem> LayoutCheck::check() {
    DisplayLoop::runPasses();
    auto all = Application::sharedApplication().windows();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    std::vector<LayoutProblem> out;
    Texts texts;
    for (auto& w : all)
        if (!w->isHidden()) walk(*w, out, texts);
    checkContrast(texts.labels, texts.loadingPictures, out);
    return out;
}

std::string LayoutCheck::describe(const LayoutProblem& p) {
    return p.kind + ": " + p.view + " " + p.frame.wholePointsDescription() + ": " + p.detail;
}

}  // namespace platform
