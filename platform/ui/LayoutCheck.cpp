#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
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

std::string rect(const Rect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.x()) << "," << std::lround(r.y()) << "," << std::lround(r.width()) << ","
      << std::lround(r.height()) << ")";
    return s.str();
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
            auto inside = [](const Rect& in, const Rect& out) {
                const double e = 0.01;
                return in.minX() >= out.minX() - e && in.maxX() <= out.maxX() + e && in.minY() >= out.minY() - e &&
                       in.maxY() <= out.maxY() + e;
            };
            if (inside(a, b) || inside(b, a)) continue;
            double smaller = std::min(a.width() * a.height(), b.width() * b.height());
            double area = both.width() * both.height();
            if (area < 4 || area < smaller * 0.1) continue;
            out.push_back({"overlap", name(*content[j]), content[j]->convertRectToView(content[j]->bounds(), nullptr),
                           "it lies over " + name(*content[i]) + " " +
                               rect(content[i]->convertRectToView(content[i]->bounds(), nullptr))});
        }
    }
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

void walk(const View& v, std::vector<LayoutProblem>& out) {
    if (!shows(v)) return;
    if (auto* label = dynamic_cast<const Label*>(&v)) checkLabel(*label, out);
    if (auto* button = dynamic_cast<const Button*>(&v)) checkButton(*button, out);
    checkOnScreen(v, out);
    checkSiblings(v, out);
    for (auto& s : v.subviews()) walk(*s, out);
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
    walk(root, out);
    return out;
}

std::vector<LayoutProblem> LayoutCheck::check() {
    DisplayLoop::runPasses();
    auto all = Application::sharedApplication().windows();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    std::vector<LayoutProblem> out;
    for (auto& w : all)
        if (!w->isHidden()) walk(*w, out);
    return out;
}

std::string LayoutCheck::describe(const LayoutProblem& p) {
    return p.kind + ": " + p.view + " " + rect(p.frame) + ": " + p.detail;
}

}  // namespace platform
