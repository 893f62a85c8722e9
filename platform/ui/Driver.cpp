/*
 * Plays the part of a person at the screen: it finds views by what they show, sends them touches
 * and key presses, and writes the visible tree out as text. A tap by text searches the laid-out
 * windows from the top, asks refusal whether a finger would reach the view found, then sends a
 * Touch through the window under the aim point. Such attempts leave their outcome in failure_ and
 * covered_, and patiently reads covered_ to decide whether trying again can help. A finger left
 * down is kept in held_ and heldWindow_ between calls, while timestamp_ gives touches their own
 * rising clock. A finished gesture ends in settle, which moves the run loop past running
 * animations so that the next request meets a screen at rest.
 */
#include "platform/ui/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "platform/foundation/InFlight.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/DisplayLoop.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/LoopSeconds.h"

namespace platform {
namespace {
std::vector<std::shared_ptr<Window>> windowsTopFirst() {
    // The list is copied before it is sorted, so the application's own window order stays as it
    // was.
    auto all = Application::sharedApplication().windows();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() > b->windowLevel(); });
    std::vector<std::shared_ptr<Window>> out;
    // Among windows of one level the one made later lies on top.
    for (auto& w : all)
        if (!w->isHidden()) out.push_back(w);
    return out;
}

// Depth first, the last subview before the first and children before their parent, so the first
// hit is the one nearest the finger. With `all` false the search stops at that hit and returns
// true. With `all` true it goes through the whole tree, and callers read `out`, since the result
// then tells just whether `v` itself matched.
bool searchFrontToBack(const std::shared_ptr<View>& v, const Driver::Predicate& p,
                       std::vector<std::shared_ptr<View>>& out, bool all) {
    // A hidden or nearly clear view takes its whole subtree out of the search, as nothing inside
    // it can be seen either.
    if (v->isHidden() || v->alpha() < 0.01) return false;
    for (auto it = v->subviews().rbegin(); it != v->subviews().rend(); ++it)
        if (searchFrontToBack(*it, p, out, all) && !all) return true;
    // The predicate goes first because isVisible walks the ancestors twice. That walk is still
    // needed here: the checks above say nothing of clipping, of the screen's edges, or of what
    // lies above the view the search began from.
    if (p(*v) && Driver::isVisible(*v)) {
        out.push_back(v);
        return true;
    }
    return false;
}

std::string outlineNumber(double v) {
    if (std::abs(v - std::round(v)) < 0.05) return std::to_string(static_cast<long long>(std::llround(v)));
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

// The text split into its UTF-8 characters.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xC3 shifted right by 5 is 0x6, so two bytes, and 0xE2
        // shifted right by 4 is 0xE, so three. A byte that can't lead a character counts as one,
        // so the loop moves on whatever the text holds. substr cuts a character that the end of
        // the text breaks off.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

using detail::loopSeconds;
}  // namespace

// ---- finding ----

bool Driver::isVisible(const View& v) {
    // Answers whether some part of the view shows, leaving aside other views that may lie over it;
    // refusal looks into that. A view in no window is not visible.
    auto w = v.window();
    if (!w || w->isHidden()) return false;
    for (const View* p = &v; p; p = p->superview().get())
        if (p->isHidden() || p->alpha() < 0.01) return false;
    Rect onScreen = v.convertRectToView(v.bounds(), nullptr);
    // A view is dropped here when both sides are zero. One with a single zero side, such as a 100
    // by 0 line, goes on and is judged below by whether its origin lies inside the clips and the
    // screen, since an empty rectangle has no area to intersect.
    if (onScreen.size.width <= 0 && onScreen.size.height <= 0) return false;
    Rect screen = Screen::mainScreen().bounds();
    // Clipping ancestors (scroll views, cells) hide what lies outside them.
    for (auto p = v.superview(); p; p = p->superview()) {
        if (!p->clipsToBounds()) continue;
        Rect clip = p->convertRectToView(p->bounds(), nullptr);
        if (!clip.intersects(onScreen) && !(onScreen.isEmpty() && clip.contains(onScreen.origin))) return false;
    }
    return onScreen.intersects(screen) || (onScreen.isEmpty() && screen.contains(onScreen.origin));
}

// Returns the frontmost visible match in the topmost window that has one, or null. Lower windows
// are not looked at once a window has answered.
std::shared_ptr<View> Driver::find(const Predicate& p) const {
    DisplayLoop::runPasses();  // what a person sees is laid out
    for (auto& w : windowsTopFirst()) {
        std::vector<std::shared_ptr<View>> out;
        if (searchFrontToBack(w, p, out, false) && !out.empty()) return out.front();
    }
    return nullptr;
}

// Lists matches window by window from the top, and within a window front to back with children
// before their parents. Callers that need reading order must sort the result, as tapNthTextOnce
// does.
std::vector<std::shared_ptr<View>> Driver::findAll(const Predicate& p) const {
    DisplayLoop::runPasses();
    std::vector<std::shared_ptr<View>> out;
    for (auto& w : windowsTopFirst()) searchFrontToBack(w, p, out, true);
    return out;
}

// The test for empty text matters: without it an empty request would match the first view that
// shows no text at all.
std::shared_ptr<View> Driver::findByText(const std::string& text) const {
    return find([&](const View& v) { return !text.empty() && v.outlineText() == text; });
}

std::shared_ptr<View> Driver::findByAccessibilityLabel(const std::string& label) const {
    return find([&](const View& v) { return !label.empty() && v.accessibilityLabel() == label; });
}

std::shared_ptr<View> Driver::findByTag(long tag) const {
    return find([&](const View& v) { return v.tag() == tag; });
}

std::shared_ptr<View> Driver::findByClass(const std::string& className) const {
    return find([&](const View& v) { return className == v.className(); });
}

// Tries ever weaker ways to name a view, each over all windows before the next: shown text,
// accessibility label, a text field's placeholder, the name of a tappable picture, then what an
// engine host draws. So a view that shows the words wins over one in a higher window that is just
// labelled with them.
std::shared_ptr<View> Driver::findTappable(const std::string& textOrLabel) const {
    if (auto v = findByText(textOrLabel)) return v;
    if (auto v = findByAccessibilityLabel(textOrLabel)) return v;
    // Must come before the picture search, because pictureName is empty for a view without a named
    // picture and an empty request would match it.
    if (textOrLabel.empty()) return nullptr;
    if (auto v = find([&](const View& v) {
            if (auto* f = dynamic_cast<const TextField*>(&v)) return f->placeholder() == textOrLabel;
            return false;
        }))
        return v;
    if (auto v = find([&](const View& v) { return pictureName(v) == textOrLabel; })) return v;
    return findEngineHostShowing(textOrLabel);
}

// Names a view that has no words by its picture, and gives an empty string when there is no clear
// name. Views with text and text inputs are left out, as are views that take no taps: a control
// counts as taking them, and so does a view with an enabled tap recogniser.
std::string Driver::pictureName(const View& v) {
    if (!v.outlineText().empty() || dynamic_cast<const TextField*>(&v) || dynamic_cast<const TextView*>(&v)) return {};
    bool tappable = dynamic_cast<const Control*>(&v) != nullptr;
    for (auto& g : v.gestureRecognizers())
        tappable = tappable || (dynamic_cast<const TapGestureRecognizer*>(g.get()) && g->isEnabled());
    if (!tappable) return {};
    auto nameOf = [](const ImagePtr& image) { return image ? image->name() : std::string(); };
    // A button's current image names it before its background does. When neither has a name the
    // search below still looks at the image views inside it.
    if (auto* b = dynamic_cast<const Button*>(&v)) {
        if (auto name = nameOf(b->currentImage()); !name.empty()) return name;
        if (auto name = nameOf(b->currentBackgroundImage()); !name.empty()) return name;
    }
    // The picture laid in it (its own, or one a screen put inside it), when
    // it is the only one and no text shows beside it: a panel that takes
    // taps to close is not named by the first of its icons.
    std::vector<std::string> pictures;
    bool text = false;
    std::function<void(const View&, int)> inside = [&](const View& in, int depth) {
        if (in.isHidden() || in.alpha() < 0.01) return;
        // Text at depth 0 is the view's own, already known to be empty, so just text further in
        // counts as words beside the picture.
        if (depth > 0 && !in.outlineText().empty()) text = true;
        if (auto* picture = dynamic_cast<const ImageView*>(&in))
            if (auto name = nameOf(picture->image()); !name.empty()) pictures.push_back(name);
        // Looks as far as three levels below the view. Text or pictures deeper than that don't
        // affect the name.
        if (depth < 3)
            for (auto& s : in.subviews()) inside(*s, depth + 1);
    };
    inside(v, 0);
    return pictures.size() == 1 && !text ? pictures.front() : std::string();
}

namespace {
// Eight hex digits read from the pixels and their size: two pictures that
// differ anywhere almost surely differ here. An image's pixels do not change,
// so each one's is read once (an outline is read many times a second).
std::string digestOf(const ImagePtr& image) {
    // Keyed by the image's address, with a weak pointer beside the digest. The cache therefore
    // keeps no image alive, and the lock tells whether the address still belongs to the image that
    // was read.
    static std::unordered_map<const Image*, std::pair<std::weak_ptr<Image>, std::string>> known;
    if (auto it = known.find(image.get()); it != known.end()) {
        if (it->second.first.lock() == image) return it->second.second;
        known.erase(it);  // another image where a freed one was
    }
    // Past 4096 entries those of freed images are dropped. Entries of live images stay, so the map
    // can grow beyond that number while the images themselves are held.
    if (known.size() > 4096) std::erase_if(known, [](const auto& entry) { return entry.second.first.expired(); });
    cairo_surface_t* surface = image->surface();
    // Cairo may hold drawing that has not yet reached memory; the flush is required before the
    // pixel bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface), w = image->pixelWidth(), h = image->pixelHeight();
    // An opaque surface leaves each pixel's top byte undefined.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&](uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((word >> shift) & 0xFF)) * 1099511628211ull;
    };
    // The size goes in before the pixels, so a 2 by 8 picture and a 4 by 4 one of the same colour
    // get different input to the hash. Without pixel data the digest rests on the size alone.
    mix(uint32_t(w));
    mix(uint32_t(h));
    if (data)
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes and may be larger than the row's pixels, so the row is found
            // on the byte pointer before the cast to 32-bit pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < w; ++x) mix(opaque ? row[x] | 0xFF000000u : row[x]);
        }
    char text[9];
    // Folds the upper half of the 64-bit hash into the lower one, so both affect the eight digits.
    // The buffer's ninth byte holds the terminator.
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
    known[image.get()] = {image, text};
    return text;
}
}  // namespace

// Gives a digest just for a picture without a name, shown by an image view or a button; other
// views and named pictures give an empty string. A button's image goes before its background, as
// in pictureName.
std::string Driver::pictureDigest(const View& v) {
    ImagePtr image;
    if (auto* view = dynamic_cast<const ImageView*>(&v)) image = view->image();
    else if (auto* b = dynamic_cast<const Button*>(&v)) image = b->currentImage() ? b->currentImage() : b->currentBackgroundImage();
    return image && image->name().empty() ? digestOf(image) : std::string();
}

// Climbs from the view that shows the text until an enclosing view holds at least one unnamed
// picture. If a row holds the text and one icon, the icon's digest is returned. If that first
// level holds two, even two alike, the result is empty, since neither is plainly the one beside
// the text; climbing further would just add more.
std::string Driver::pictureBeside(const std::string& text) const {
    auto shown = findShowing(text);
    for (auto around = shown; around; around = around->superview()) {
        std::vector<std::string> found;
        std::function<void(const View&)> walk = [&](const View& v) {
            if (v.isHidden() || v.alpha() < 0.01) return;
            if (auto pixels = pictureDigest(v); !pixels.empty()) found.push_back(pixels);
            for (auto& s : v.subviews()) walk(*s);
        };
        walk(*around);
        if (!found.empty()) return found.size() == 1 ? found.front() : std::string();
    }
    return {};
}

// An exact match through findTappable goes before a view that merely contains the text. Asking for
// "Save" thus finds a "Save" button even when "Save all" lies in front of it.
std::shared_ptr<View> Driver::findShowing(const std::string& text) const {
    if (auto v = findTappable(text)) return v;
    // Empty text is found at position 0 of every string, so the search by part would return
    // whatever view lies in front.
    if (text.empty()) return nullptr;
    if (auto v = find([&](const View& v) { return v.outlineText().find(text) != std::string::npos; })) return v;
    return findEngineHostShowing(text, true);
}

std::string Driver::screenTitle() const {
    for (auto& w : windowsTopFirst()) {
        auto vc = w->visibleViewController();
        if (!vc) continue;
        // Starts at the controller in view and goes up through its parents to the nearest
        // navigation controller whose bar is not hidden. If none of them yields a title, the
        // visible controller's own title is used.
        for (auto p = vc; p; p = p->parentViewController()) {
            auto nav = std::dynamic_pointer_cast<NavigationController>(p);
            if (!nav || nav->navigationBar()->isHidden()) continue;
            auto bar = nav->navigationBar();
            if (auto top = nav->topViewController()) {
                // A title view replaces the bar's plain title, so its text is asked for first. The
                // walk keeps the first text it meets, parent before children, and the bar's label
                // is the fallback when the title view holds pictures alone.
                if (auto tv = top->navigationItem()->titleView()) {
                    std::string text;
                    std::function<void(const View&)> walk = [&](const View& v) {
                        if (!text.empty() || v.isHidden()) return;
                        text = v.outlineText();
                        for (auto& s : v.subviews()) walk(*s);
                    };
                    walk(*tv);
                    if (!text.empty()) return text;
                }
            }
            if (auto label = bar->titleLabel(); label && !label->isHidden() && !label->text().empty()) return label->text();
        }
        // The topmost window with a view controller gives the answer even when that title is
        // empty. Windows without one are passed over.
        return vc->title();
    }
    return {};
}

// Hidden and out-of-sight views too: what a person cannot see but the screen holds.
std::shared_ptr<View> Driver::findAnywhere(const std::string& textOrLabel) const {
    if (textOrLabel.empty()) return nullptr;
    std::function<std::shared_ptr<View>(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
        for (auto it = v->subviews().rbegin(); it != v->subviews().rend(); ++it)
            if (auto found = walk(*it)) return found;
        // Uses the same kinds of name as the visible search but asks nothing about visibility.
        // tapTextOnce passes the result to refusal, which can then say why the view can't be
        // reached, for instance that it is scrolled out of sight.
        if (v->outlineText() == textOrLabel || v->accessibilityLabel() == textOrLabel || pictureName(*v) == textOrLabel)
            return v;
        return std::shared_ptr<View>();
    };
    auto all = Application::sharedApplication().windows();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() > b->windowLevel(); });
    for (auto& w : all)
        if (auto found = walk(w)) return found;
    return nullptr;
}

namespace {
// Gives the class name followed by the first of text, accessibility label and picture name that is
// not empty, as in Button "Save". The failure messages are built from it.
std::string describe(const View& v) {
    std::string text = v.outlineText();
    if (text.empty()) text = v.accessibilityLabel();
    if (text.empty()) text = Driver::pictureName(v);
    return text.empty() ? std::string(v.className()) : std::string(v.className()) + " \"" + text + "\"";
}

// What a game engine draws is no view: a host view lists it, and a finger
// reaches it through the host at the point where it shows.
struct EngineSpot {
    std::shared_ptr<EngineHostView> host;
    EngineHostDelegate::Element element;
    Rect onScreen;  // what shows of it
    Point aim;      // where a finger goes to reach it
};

// Where a finger goes to reach `elements[at]` (its shown part `part`, on the
// screen): the middle of it, unless a touchable drawn after it, not one of
// its own, lies over part of it there (an unseen tap area reaching over its
// edge), which would take the touch: then the middle of the rest. One that
// lies over all of it is its own area, or nothing leaves room.
Point aimAt(const EngineHostView& host, const std::vector<EngineHostDelegate::Element>& elements, std::size_t at,
            Rect part) {
    // Elements come in drawing order with their depth, so the deeper ones right after an element
    // belong to it. With depths 1, 2, 3, 1 and `at` 0, `after` becomes 3, and the first element
    // that could cover it is the last one.
    std::size_t after = at + 1;
    while (after < elements.size() && elements[after].depth > elements[at].depth) ++after;  // its own
    // Each cover moved from narrows the part left: the others are looked at again.
    bool moved = true;
    // A cover passed over earlier may lie over the new middle, so the list is gone through again
    // until nothing moves. Eight rounds at most bound the work.
    for (int round = 0; moved && round < 8; ++round) {
        moved = false;
        for (std::size_t j = after; j < elements.size(); ++j) {
            if (!elements[j].touchable) continue;
            const Rect over = host.convertRectToView(elements[j].frame, nullptr).intersection(part);
            if (over.isEmpty() || !over.contains(part.center())) continue;
            // A cover that takes the whole part leaves no strip to move to and is ignored; the
            // hundredth of a point allows for rounding in the conversion.
            if (over.width() >= part.width() - 0.01 && over.height() >= part.height() - 0.01) continue;
            // The largest of the strips of the part beside it.
            const Rect sides[4] = {Rect{part.minX(), part.minY(), part.width(), over.minY() - part.minY()},
                                   Rect{part.minX(), over.maxY(), part.width(), part.maxY() - over.maxY()},
                                   Rect{part.minX(), part.minY(), over.minX() - part.minX(), part.height()},
                                   Rect{over.maxX(), part.minY(), part.maxX() - over.maxX(), part.height()}};
            const Rect* best = nullptr;
            for (const Rect& side : sides)
                if (side.width() > 0 && side.height() > 0 &&
                    (!best || side.width() * side.height() > best->width() * best->height()))
                    best = &side;
            if (!best) continue;
            part = *best;
            moved = true;
        }
    }
    return part.center();
}

bool namesElement(const EngineHostDelegate::Element& e, const std::string& textOrName) {
    return !textOrName.empty() && (e.text == textOrName || e.name == textOrName);
}

// The frontmost element that matches, in the hosts that can be seen (topmost window first).
std::optional<EngineSpot> findEngineSpot(const Driver& driver,
                                         const std::function<bool(const EngineHostDelegate::Element&)>& match) {
    // findAll lists hosts front to back, and each host's elements are then read from the last
    // drawn to the first, so the first match with a part in sight is the frontmost.
    for (auto& v : driver.findAll([](const View& v) { return dynamic_cast<const EngineHostView*>(&v) != nullptr; })) {
        auto host = std::static_pointer_cast<EngineHostView>(v);
        const Rect shown = Driver::shownPart(*host);
        auto elements = host->shownElements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!match(*it)) continue;
            // The element is cut to what shows of its host. One lying wholly outside it is
            // skipped, and an element of the same name further back can still match.
            Rect part = host->convertRectToView(it->frame, nullptr).intersection(shown);
            if (part.isEmpty()) continue;
            // Turns the reverse iterator into an index from the front, which aimAt needs: with
            // five elements, rbegin is 5 away from rend and gives index 4.
            const auto at = static_cast<std::size_t>(std::distance(it, elements.rend()) - 1);
            return EngineSpot{host, *it, part, aimAt(*host, elements, at, part)};
        }
    }
    return std::nullopt;
}

std::string describeElement(const EngineHostDelegate::Element& e) {
    const std::string& text = e.text.empty() ? e.name : e.text;
    return "engine " + e.kind + (text.empty() ? "" : " \"" + text + "\"");
}
}  // namespace

// Returns the host view rather than the element, as callers deal in views; tapTextOnce looks the
// element up again to get its aim point. With `inside` set, part of an element's text is enough,
// while its name must still match in full.
std::shared_ptr<View> Driver::findEngineHostShowing(const std::string& textOrName, bool inside) const {
    auto spot = findEngineSpot(*this, [&](const EngineHostDelegate::Element& e) {
        return namesElement(e, textOrName) || (inside && !textOrName.empty() && e.text.find(textOrName) != std::string::npos);
    });
    return spot ? spot->host : nullptr;
}

// The part of the view, in screen coordinates, left after the screen and each clipping ancestor
// have cut it. It is empty when nothing is left. Its middle is where taps go, so a half-scrolled
// row is touched on the half that shows.
Rect Driver::shownPart(const View& v) {
    Rect shown = v.convertRectToView(v.bounds(), nullptr).intersection(Screen::mainScreen().bounds());
    for (auto p = v.superview(); p; p = p->superview())
        if (p->clipsToBounds()) shown = shown.intersection(p->convertRectToView(p->bounds(), nullptr));
    return shown;
}

std::optional<std::string> Driver::whyNotTappable(const View& v) const {
    bool covered = false;
    return refusal(v, covered);
}

namespace {
// A button that shows nothing of its own: no title, picture or background,
// nothing visible inside it.
bool drawsNothing(const Button& b) {
    if (!b.currentTitle().empty() || b.currentImage() || b.currentBackgroundImage()) return false;
    if (auto colour = b.backgroundColor(); colour && colour->alpha > 0.01) return false;
    for (auto& s : b.subviews())
        if (!s->isHidden() && s->alpha() >= 0.01 && !s->outlineText().empty()) return false;
    return true;
}
}  // namespace

// Returns nothing when a finger would reach the view, else the end of a sentence that the caller
// starts with the view's description. `covered` becomes true in two cases, content still sliding
// and another view on top, because these can pass without further input; patiently waits for them
// and gives up at once on the rest.
std::optional<std::string> Driver::refusal(const View& v, bool& covered) const {
    covered = false;
    auto w = v.window();
    if (!w) return "is not on the screen";
    if (w->isHidden()) return "is in a hidden window";
    for (const View* p = &v; p; p = p->superviewPointer())
        if (p->isHidden() || p->alpha() < 0.01) return p == &v ? "is hidden" : "is inside a hidden " + describe(*p);
    Rect onScreen = v.convertRectToView(v.bounds(), nullptr);
    // A finger on content still sliding after a swipe stops it rather than tapping: a person
    // waits. Content scrolled out of sight is told first, as no wait brings it back.
    std::shared_ptr<View> sliding;
    for (auto p = v.superview(); p; p = p->superview()) {
        auto scroll = dynamic_cast<const ScrollView*>(p.get());
        if (!scroll) continue;
        if (!onScreen.intersects(p->convertRectToView(p->bounds(), nullptr))) return "is scrolled out of sight";
        if (!sliding && (scroll->isDecelerating() || scroll->isDragging())) sliding = p;
    }
    if (sliding) {
        covered = true;
        return "is in " + describe(*sliding) + " still sliding";
    }
    if (!onScreen.intersects(Screen::mainScreen().bounds())) return "lies outside the screen";
    if (shownPart(v).isEmpty()) return "is cut off by the view it lies in";
    Point local;
    // Tests the same point that tapOnce touches, the middle of the shown part, so the answer holds
    // for the tap that follows. The window is chosen as for a real touch, so a window lying over
    // the view's own is found as a cover.
    auto touched = touchWindow(shownPart(v).center(), local);
    auto hit = touched ? touched->hitTestWithEvent(local, nullptr) : nullptr;
    if (!hit) return "takes no touches";
    // The finger lands on the view, on something inside it, or passes through it to what holds it.
    if (hit.get() == &v || hit->isDescendantOfView(&v) || v.isDescendantOfView(hit.get())) return std::nullopt;
    // A clear button laid over words (a band that takes the taps of the line
    // under it) takes the finger that taps them, as it does a person's.
    if (auto* band = dynamic_cast<const Button*>(hit.get()); band && drawsNothing(*band)) return std::nullopt;
    covered = true;
    return "is covered by " + describe(*hit);
}

// ---- touches ----

double Driver::nextTimestamp() {
    // Each touch event is a sixtieth of a second after the last, whatever time the program takes.
    // Speeds worked out from touch times therefore depend on the distance between points and not
    // on the machine.
    timestamp_ += 1.0 / 60;
    return timestamp_;
}

// `local` is set, in the window's own coordinates, just when a window is found; callers test the
// result before they use it.
std::shared_ptr<Window> Driver::touchWindow(Point screen, Point& local) const {
    auto w = Application::sharedApplication().windowForTouchAt(screen);
    if (w) local = w->convertPointFromView(screen, nullptr);
    return w;
}

// Sends one Touch object through both phases, as a single finger. True means that a window was
// there to take the touch, not that a view acted on it; tapOnce asks refusal beforehand for that
// reason.
bool Driver::tapAt(Point p, int tapCount) {
    DisplayLoop::runPasses();
    Point local;
    auto w = touchWindow(p, local);
    if (!w) return false;
    auto t = std::make_shared<Touch>();
    t->location_ = t->previousLocation_ = local;
    t->tapCount_ = tapCount;
    t->timestamp_ = nextTimestamp();
    w->sendTouches({t}, TouchPhase::Began);
    t->timestamp_ = nextTimestamp();
    w->sendTouches({t}, TouchPhase::Ended);
    settle();
    return true;
}

// Runs an attempt once, then keeps trying for up to coverPatience_ seconds while the attempt
// reports covered_. An attempt passed in here must set covered_ itself each time, or the value
// left by an earlier request decides.
bool Driver::patiently(const std::function<bool()>& attempt) {
    if (attempt()) return true;
    if (!covered_ || coverPatience_ <= 0) return false;
    bool done = false;
    // The wait ends on success or once the cover is gone, so its own result can't tell the two
    // apart. `done` keeps what the last attempt returned.
    waitUntil([&] { return (done = attempt()) || !covered_; }, coverPatience_);
    return done;
}

bool Driver::tap(const std::shared_ptr<View>& view) {
    return patiently([&] { return tapOnce(view); });
}

bool Driver::tapText(const std::string& textOrLabel) {
    return patiently([&] { return tapTextOnce(textOrLabel); });
}

bool Driver::tapNthText(const std::string& textOrLabel, int nth) {
    return patiently([&] { return tapNthTextOnce(textOrLabel, nth); });
}

bool Driver::tapNthTextOnce(const std::string& textOrLabel, int nth) {
    covered_ = false;
    if (textOrLabel.empty() || nth < 1) {
        failure_ = "a tap by count needs a text and a count from 1";
        return false;
    }
    // The ways findTappable names a view, engine elements aside, joined in one test. Each view is
    // thus listed once in a single search, whichever of the names matched.
    auto answers = [&](const View& v) {
        if (v.outlineText() == textOrLabel || v.accessibilityLabel() == textOrLabel) return true;
        if (auto* f = dynamic_cast<const TextField*>(&v); f && f->placeholder() == textOrLabel) return true;
        return pictureName(v) == textOrLabel;
    };
    std::vector<std::shared_ptr<View>> views;
    for (auto v : findAll(answers)) {
        // A button's title label is the button to a person.
        while (v->superview() && answers(*v->superview())) v = v->superview();
        // A title label and its button both climb to the button, which would otherwise be counted
        // twice and shift the numbers after it.
        if (std::find(views.begin(), views.end(), v) == views.end()) views.push_back(v);
    }
    // Reading order; views on one line (their tops within a point) left to right.
    std::vector<std::pair<Rect, std::shared_ptr<View>>> placed;
    // Sorted by the part that shows, so a view cut off at the top is placed by its visible edge.
    for (auto& v : views) placed.emplace_back(shownPart(*v), v);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.minY() - b.first.minY()) > 1) return a.first.minY() < b.first.minY();
        return a.first.minX() < b.first.minX();
    });
    // Counting starts at 1. With two matches and `nth` 3 the message reads: 2 views show "Edit",
    // not 3.
    if (int(placed.size()) < nth) {
        failure_ = placed.empty() ? "nothing on the screen shows \"" + textOrLabel + "\""
                                  : std::to_string(placed.size()) + (placed.size() == 1 ? " view shows \"" : " views show \"") +
                                        textOrLabel + "\", not " + std::to_string(nth);
        return false;
    }
    return tapOnce(placed[std::size_t(nth - 1)].second);
}

// The layout pass comes first because refusal and the aim point both read the views' positions.
// covered_ and failure_ are set anew on each way out, so a retry is judged by this attempt alone.
bool Driver::tapOnce(const std::shared_ptr<View>& view) {
    DisplayLoop::runPasses();
    covered_ = false;
    if (!view) {
        failure_ = "there is no view to tap";
        return false;
    }
    if (auto why = refusal(*view, covered_)) {
        failure_ = describe(*view) + " " + *why;
        return false;
    }
    failure_.clear();
    // The middle of the part that shows, where a finger would go.
    return tapAt(shownPart(*view).center());
}

bool Driver::tapTextOnce(const std::string& textOrLabel) {
    // A button's title label is the button to a person.
    auto outermost = [&](std::shared_ptr<View> v) {
        while (v && v->superview() &&
               (v->superview()->outlineText() == textOrLabel || v->superview()->accessibilityLabel() == textOrLabel))
            v = v->superview();
        return v;
    };
    auto v = findTappable(textOrLabel);
    if (std::dynamic_pointer_cast<EngineHostView>(v)) {
        auto spot = findEngineSpot(*this, [&](const EngineHostDelegate::Element& e) { return namesElement(e, textOrLabel); });
        // The element is looked up by its exact text or name, the test findTappable used for
        // hosts. If no element of this host matches, the host is tapped below like an ordinary
        // view.
        if (spot && spot->host == v) {
            // A dim of the engine's own (a wait, a prompt) takes the touch before it.
            if (!spot->element.coveredBy.empty()) {
                failure_ = describeElement(spot->element) + " is covered by engine " + spot->element.coveredBy;
                covered_ = true;
                return false;
            }
            // The finger lands where the element shows, when nothing lies over the host there.
            Point at = spot->aim, local;
            auto w = touchWindow(at, local);
            auto hit = w ? w->hitTestWithEvent(local, nullptr) : nullptr;
            // The hit test asks the views above the engine's drawing: the touch must land on the
            // host or on something inside it. A view found there instead counts as a cover that
            // may go away, while no view at all does not.
            if (!hit || (hit != spot->host && !hit->isDescendantOfView(spot->host.get()))) {
                failure_ = describeElement(spot->element) + (hit ? " is covered by " + describe(*hit) : " takes no touches");
                covered_ = hit != nullptr;
                return false;
            }
            failure_.clear();
            covered_ = false;
            return tapAt(at);
        }
    }
    if (v) return tapOnce(outermost(v));
    // Nothing in sight matched, so the hidden and scrolled-away views are searched to give a
    // reason, such as being in a hidden window, instead of a bare "nothing shows".
    auto unseen = outermost(findAnywhere(textOrLabel));
    auto why = unseen ? refusal(*unseen, covered_) : std::nullopt;
    // Without a view to ask, refusal has not run and covered_ may still hold true from an earlier
    // attempt; patiently would then wait for a cover that isn't there.
    if (!why) covered_ = false;
    failure_ = why ? describe(*unseen) + " " + *why : "nothing on the screen shows \"" + textOrLabel + "\"";
    return false;
}

bool Driver::doubleTap(const std::shared_ptr<View>& view) {
    if (!view || !isVisible(*view)) return false;
    Point c = view->convertRectToView(view->bounds(), nullptr).center();
    Point local;
    auto w = touchWindow(c, local);
    if (!w) return false;
    // Two separate touches with tap counts 1 and 2, a sixtieth of a second apart. The loop turns
    // after each, so work queued by the first tap runs before the second begins.
    for (int i = 1; i <= 2; ++i) {
        auto t = std::make_shared<Touch>();
        t->location_ = t->previousLocation_ = local;
        t->tapCount_ = i;
        t->timestamp_ = nextTimestamp();
        w->sendTouches({t}, TouchPhase::Began);
        w->sendTouches({t}, TouchPhase::Ended);
        RunLoop::main().runOnce();
    }
    settle();
    return true;
}

bool Driver::longPress(const std::shared_ptr<View>& view, double secondsHeld) {
    if (!view || !isVisible(*view)) return false;
    Point c = view->convertRectToView(view->bounds(), nullptr).center();
    Point local;
    auto w = touchWindow(c, local);
    if (!w) return false;
    auto t = std::make_shared<Touch>();
    t->location_ = t->previousLocation_ = local;
    t->timestamp_ = nextTimestamp();
    w->sendTouches({t}, TouchPhase::Began);
    // The loop's clock moves on while the finger is down, so timers that measure the hold can fire
    // before the touch ends. timestamp_ moves by the same amount to keep the touch's own times in
    // step with it.
    RunLoop::main().advanceClock(loopSeconds(secondsHeld));
    timestamp_ += secondsHeld;
    t->timestamp_ = nextTimestamp();
    w->sendTouches({t}, TouchPhase::Ended);
    settle();
    return true;
}

bool Driver::dragAlong(const std::vector<Point>& points, bool lift) { return pressAlong(points, 0, lift); }

bool Driver::swipeAlong(const std::vector<Point>& points) {
    return patiently([&] { return swipeAlongOnce(points); });
}

// Looks at the starting point alone, since that is where the finger goes down. An engine element
// there that reports a cover stops the swipe and sets covered_, so swipeAlong waits and tries
// again.
bool Driver::swipeAlongOnce(const std::vector<Point>& points) {
    DisplayLoop::runPasses();
    covered_ = false;
    if (points.empty()) return false;
    const Point start = points.front();
    for (auto& v : findAll([](const View& v) { return dynamic_cast<const EngineHostView*>(&v) != nullptr; })) {
        auto host = std::static_pointer_cast<EngineHostView>(v);
        if (!shownPart(*host).contains(start)) continue;
        for (const auto& e : host->shownElements()) {
            if (e.coveredBy.empty() || !host->convertRectToView(e.frame, nullptr).contains(start)) continue;
            failure_ = "the swipe would land on engine " + e.coveredBy + ", which takes every touch";
            covered_ = true;
            return false;
        }
    }
    failure_.clear();
    if (dragAlong(points)) return true;
    failure_ = "nothing on the screen takes a swipe";
    return false;
}

bool Driver::longPressAndDragAlong(const std::vector<Point>& points, double secondsHeld) {
    return pressAlong(points, secondsHeld, true);
}

// Common path of drags, swipes and held presses; points are in screen coordinates. With `lift`
// false the finger stays down and the next call goes on with it, so a long gesture can be made in
// several calls.
bool Driver::pressAlong(const std::vector<Point>& points, double secondsHeld, bool lift) {
    DisplayLoop::runPasses();
    if (points.empty()) return false;
    std::shared_ptr<Window> w;
    std::shared_ptr<Touch> t;
    // A new finger uses the first point to go down, so its moves start at index 1. A finger
    // already held goes through all the points as moves, from index 0.
    std::size_t first = 1;
    if (held_ && (w = heldWindow_.lock())) {
        t = std::move(held_);  // the finger held goes on, through every point
        first = 0;
    } else {
        // Reached with a held touch when its window no longer exists. That touch is dropped and a
        // new finger goes down.
        held_.reset();
        Point local;
        w = touchWindow(points.front(), local);
        if (!w) return false;
        t = std::make_shared<Touch>();
        t->location_ = t->previousLocation_ = local;
        t->timestamp_ = nextTimestamp();
        w->sendTouches({t}, TouchPhase::Began);
    }
    if (secondsHeld > 0) {
        RunLoop::main().advanceClock(loopSeconds(secondsHeld));
        timestamp_ += secondsHeld;
    }
    for (std::size_t i = first; i < points.size(); ++i) {
        t->previousLocation_ = t->location_;
        // Points are converted with the window the touch began in, which gets every phase of it,
        // even when the finger passes over another window.
        t->location_ = w->convertPointFromView(points[i], nullptr);
        t->timestamp_ = nextTimestamp();
        w->sendTouches({t}, TouchPhase::Moved);
        // Turns run between moves (default-mode timers wait while a scroll view tracks).
        RunLoop::main().runOnce();
    }
    if (lift) {
        t->timestamp_ = nextTimestamp();
        w->sendTouches({t}, TouchPhase::Ended);
        settle();
    } else {
        held_ = t;
        heldWindow_ = w;
    }
    return true;
}

bool Driver::lift() {
    auto w = heldWindow_.lock();
    // The held touch is taken out before the checks, so a second call finds none and returns
    // false. If the window is gone the touch is dropped without an end phase.
    auto t = std::move(held_);
    if (!t || !w) return false;
    t->timestamp_ = nextTimestamp();
    w->sendTouches({t}, TouchPhase::Ended);
    settle();
    return true;
}

bool Driver::drag(const std::shared_ptr<View>& view, Point by, int steps) {
    if (!view || !isVisible(*view)) return false;
    // Cut to the screen so that the finger goes down on a point that exists, even when much of the
    // view hangs over the edge.
    Rect r = view->convertRectToView(view->bounds(), nullptr).intersection(Screen::mainScreen().bounds());
    Point start = r.center();
    std::vector<Point> pts{start};
    steps = std::max(1, steps);
    // Even steps from the start: 100 points up in 10 steps moves 10 points at a time. The end
    // point is computed from the start and not added up, so rounding does not build up.
    for (int i = 1; i <= steps; ++i) pts.push_back({start.x + by.x * i / steps, start.y + by.y * i / steps});
    // Hold still at the end so the lift carries no speed.
    pts.push_back(pts.back());
    return dragAlong(pts);
}

bool Driver::swipe(const std::shared_ptr<View>& view, Direction d) {
    if (!view || !isVisible(*view)) return false;
    Rect r = view->convertRectToView(view->bounds(), nullptr).intersection(Screen::mainScreen().bounds());
    Point c = r.center();
    double dx = d == Direction::Left ? -1 : d == Direction::Right ? 1 : 0;
    double dy = d == Direction::Up ? -1 : d == Direction::Down ? 1 : 0;
    // Covers 60 percent of the view along the swipe, at least 80 points, centred on its middle. In
    // a view 320 wide at x 0, a swipe left is 192 long and runs from x 256 to x 64. Unlike drag it
    // has no still point at the end, so the finger lifts with its speed.
    double len = std::max(80.0, (dx != 0 ? r.width() : r.height()) * 0.6);
    std::vector<Point> pts;
    for (int i = 0; i <= 5; ++i) pts.push_back({c.x - dx * len / 2 + dx * len * i / 5, c.y - dy * len / 2 + dy * len * i / 5});
    return dragAlong(pts);
}

bool Driver::pinch(const std::shared_ptr<View>& view, double scale) {
    if (!view || !isVisible(*view)) return false;
    Point c = view->convertRectToView(view->bounds(), nullptr).center();
    Point local;
    auto w = touchWindow(c, local);
    if (!w) return false;
    auto a = std::make_shared<Touch>(), b = std::make_shared<Touch>();
    double d0 = 40;
    a->location_ = a->previousLocation_ = {local.x - d0, local.y};
    b->location_ = b->previousLocation_ = {local.x + d0, local.y};
    a->timestamp_ = b->timestamp_ = nextTimestamp();
    w->sendTouches({a, b}, TouchPhase::Began);
    for (int i = 1; i <= 10; ++i) {
        // The fingers start 40 points either side of the middle and move apart evenly. For scale 2
        // the distance is 60 at the fifth step and 80 at the tenth, twice the start; a scale under
        // 1 brings them together.
        double d = d0 * (1 + (scale - 1) * i / 10.0);
        a->location_ = {local.x - d, local.y};
        b->location_ = {local.x + d, local.y};
        a->timestamp_ = b->timestamp_ = nextTimestamp();
        w->sendTouches({a, b}, TouchPhase::Moved);
    }
    w->sendTouches({a, b}, TouchPhase::Ended);
    settle();
    return true;
}

bool Driver::scroll(const std::shared_ptr<ScrollView>& view, Point by) {
    // The finger moves against the content.
    return drag(view, {-by.x, -by.y}, std::max(10, static_cast<int>(std::hypot(by.x, by.y) / 20)));
}

bool Driver::pullToRefresh(const std::shared_ptr<ScrollView>& view, double distance) {
    if (!view) return false;
    // Down from the top edge by twice the distance (the content follows at half pace).
    return drag(view, {0, distance * 2}, 20);
}

// ---- text ----

bool Driver::type(const std::string& text) {
    // `f` keeps the field alive while `input` points into it. The whole text goes to this field
    // even if a handler moves the focus partway through.
    auto f = Responder::currentFirstResponder();
    auto* input = dynamic_cast<TextInputTraits*>(f.get());
    if (!input) return false;
    // Collects the characters the field's keyboard has no key for. They are skipped and the rest
    // is still typed, so a true result does not mean that all of the text went in; untyped_ tells.
    untyped_.clear();
    for (const auto& ch : characters(text)) {
        // A person types through the keyboard the field shows: a key it lacks is not there to press.
        if (!Keyboard::showsKeyFor(*f, ch)) {
            untyped_ += ch;
            continue;
        }
        if (ch == "\n") input->returnKeyPressed();
        else input->insertText(ch);
        // A turn after each key lets work queued by one character run before the next arrives, as
        // between a person's key presses.
        RunLoop::main().runOnce();
    }
    settle();
    return true;
}

bool Driver::deleteBackward(int times) {
    auto* input = dynamic_cast<TextInputTraits*>(Responder::currentFirstResponder().get());
    if (!input) return false;
    for (int i = 0; i < times; ++i) input->deleteBackward();
    settle();
    return true;
}

bool Driver::clearText() {
    auto f = Responder::currentFirstResponder();
    auto* input = dynamic_cast<TextInputTraits*>(f.get());
    if (!input) return false;
    std::string text;
    if (auto tf = std::dynamic_pointer_cast<TextField>(f)) text = tf->text();
    else if (auto tv = std::dynamic_pointer_cast<TextView>(f)) text = tv->text();
    else return false;
    // Caret offsets count UTF-16 units, not bytes: "é" as one character takes two bytes but one
    // unit. The caret must go to the end first, since the presses below delete what lies before
    // it.
    std::size_t length = utf16::length(text);
    setCaret(length);
    // A field whose checks keep some of it stops shrinking: no endless key press.
    for (std::size_t i = 0; i < length; ++i) {
        input->deleteBackward();
        RunLoop::main().runOnce();
    }
    settle();
    return true;
}

bool Driver::pressReturn() {
    auto* input = dynamic_cast<TextInputTraits*>(Responder::currentFirstResponder().get());
    if (!input) return false;
    input->returnKeyPressed();
    settle();
    return true;
}

bool Driver::paste(const std::string& text) {
    auto f = Responder::currentFirstResponder();
    if (!f) return false;
    // Set before the question below, because a responder may look at the pasteboard to decide
    // whether it can paste. The text stays there when it refuses.
    Pasteboard::generalPasteboard().setString(text);
    // The edit menu offers paste only when the responder says it can.
    if (!f->canPerformActionWithSender(EditAction::Paste, nullptr)) return false;
    f->paste();
    settle();
    return true;
}

// A range of length 0 is a caret. The offset is in UTF-16 units, and a first responder that is
// neither a text field nor a text view gives false.
bool Driver::setCaret(std::size_t offset) {
    auto f = Responder::currentFirstResponder();
    if (auto tf = std::dynamic_pointer_cast<TextField>(f)) {
        tf->setSelectedRange({offset, 0});
        return true;
    }
    if (auto tv = std::dynamic_pointer_cast<TextView>(f)) {
        tv->setSelectedRange({offset, 0});
        return true;
    }
    return false;
}

bool Driver::compose(const std::string& reading) {
    auto field = std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
    if (!field || reading.empty()) return false;
    // Goes on from a composition already open, so a reading may come in several calls. Each letter
    // sets the whole marked text again: after a marked "k", the reading "a" sets "ka" with the
    // caret at its end.
    std::string sofar = field->markedTextRange() ? utf16::substring(field->text(), *field->markedTextRange()) : "";
    bool taken = true;
    for (const auto& ch : characters(reading)) {
        sofar += ch;
        taken = field->setMarkedTextSelectedRange(sofar, {utf16::length(sofar), 0});
        if (!taken) break;  // the field's delegate refused the letter
        RunLoop::main().runOnce();
    }
    settle();
    return taken;
}

// Ends an open composition and gives false when there is none. An empty choice keeps the reading
// as it stands; otherwise the chosen text is inserted.
bool Driver::commitComposition(const std::string& chosen) {
    auto field = std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
    if (!field || !field->markedTextRange()) return false;
    if (chosen.empty()) field->unmarkText();
    else field->insertText(chosen);
    settle();
    return true;
}

// ---- controls ----

bool Driver::pickRow(const std::shared_ptr<PickerView>& picker, long row, long component) {
    if (!picker || !isVisible(*picker)) return false;
    if (row < 0 || row >= picker->numberOfRowsInComponent(component)) return false;
    picker->userSelectRowInComponent(row, component);
    settle();
    return true;
}

bool Driver::pickRowShowing(const std::string& title) {
    return patiently([&] { return pickRowShowingOnce(title); });
}

bool Driver::pickRowShowingOnce(const std::string& title) {
    DisplayLoop::runPasses();
    covered_ = false;
    auto wheels = findAll([](const View& v) { return dynamic_cast<const PickerView*>(&v) != nullptr; });
    if (wheels.empty()) {
        failure_ = "no wheel shows";
        return false;
    }
    for (auto& v : wheels) {
        auto wheel = std::static_pointer_cast<PickerView>(v);
        for (long component = 0; component < wheel->numberOfComponents(); ++component)
            for (long row = 0; row < wheel->numberOfRowsInComponent(component); ++row) {
                // The first row with exactly this title is taken, going by wheel from the front,
                // then by component, then by row. Just the wheel that has the row is asked whether
                // it can be reached, so a cover over it is waited out while a missing title fails
                // at once.
                if (wheel->titleForRowForComponent(row, component) != title) continue;
                if (auto why = refusal(*wheel, covered_)) {
                    failure_ = "the wheel with \"" + title + "\" " + *why;
                    return false;
                }
                failure_.clear();
                return pickRow(wheel, row, component);
            }
    }
    failure_ = "no wheel has a row \"" + title + "\"";
    return false;
}

bool Driver::slide(const std::shared_ptr<Slider>& slider, double value) {
    if (!slider || !isVisible(*slider) || !slider->isEnabled()) return false;
    // Finds where the thumb sits for a value, at the slider's middle height. The finger goes down
    // on the thumb's present place and moves level in ten steps to the place for the new value.
    auto toScreen = [&](double v) { return slider->convertPointToView({slider->xForValue(v), slider->bounds().midY()}, nullptr); };
    Point from = toScreen(slider->value()), to = toScreen(value);
    std::vector<Point> pts;
    for (int i = 0; i <= 10; ++i) pts.push_back({from.x + (to.x - from.x) * i / 10, from.y});
    return dragAlong(pts);
}

bool Driver::toggle(const std::shared_ptr<Switch>& control) { return tap(control); }

bool Driver::tapRow(const std::shared_ptr<TableView>& table, const IndexPath& path) {
    if (!table) return false;
    // A table makes its cells during layout, so it is laid out before being asked for one. After
    // the scroll it is laid out again and the cell is asked for anew, as the row had none before
    // or had one out of sight. The scroll is not animated, so the row is in place at once.
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(path);
    if (!cell || !isVisible(*cell)) {
        table->scrollToRowAtIndexPathAtScrollPositionAnimated(path, TableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        cell = table->cellForRowAtIndexPath(path);
    }
    if (!cell) return false;
    return tap(cell);
}

bool Driver::tapItem(const std::shared_ptr<CollectionView>& view, const IndexPath& path) {
    if (!view) return false;
    view->layoutIfNeeded();
    auto cell = view->cellForItemAtIndexPath(path);
    if (!cell || !isVisible(*cell)) {
        view->scrollToItemAtIndexPathAtScrollPositionAnimated(path, CollectionViewScrollPosition::None, false);
        view->layoutIfNeeded();
        cell = view->cellForItemAtIndexPath(path);
    }
    return cell && tap(cell);
}

bool Driver::answerAlert(const std::string& title) {
    std::shared_ptr<View> box;
    auto alerts = AlertView::visibleAlerts();
    auto sheets = ActionSheet::visibleSheets();
    if (!alerts.empty()) box = alerts.back();
    // Takes the latest alert and the latest sheet, and the sheet wins if its window lies strictly
    // higher. At equal levels the alert answers.
    if (!sheets.empty() && (!box || sheets.back()->window()->windowLevel() > box->window()->windowLevel())) box = sheets.back();
    if (!box) return false;
    std::vector<std::shared_ptr<View>> found;
    // Searches inside the chosen box alone, so a button with the same title on the screen behind
    // it is not pressed.
    searchFrontToBack(box, [&](const View& v) { return dynamic_cast<const Button*>(&v) && v.outlineText() == title; },
                      found, false);
    return !found.empty() && tap(found.front());
}

namespace {
// What takes a finger's tap in a view: itself when it is an enabled control or
// has a tap recogniser, else the first such view inside it.
std::shared_ptr<View> tappableIn(const std::shared_ptr<View>& v) {
    if (!v || v->isHidden() || v->alpha() < 0.01 || !v->isUserInteractionEnabled()) return nullptr;
    // A control settles the question for its whole subtree: a disabled one gives null, and nothing
    // inside it is tried.
    if (auto c = std::dynamic_pointer_cast<Control>(v)) return c->isEnabled() ? v : nullptr;
    for (auto& g : v->gestureRecognizers())
        if (dynamic_cast<const TapGestureRecognizer*>(g.get()) && g->isEnabled()) return v;
    for (auto& s : v->subviews())
        if (auto t = tappableIn(s)) return t;
    return nullptr;
}

// What a finger on the top left of a bar reaches: the bar's back button, else
// the left item the screen put in its place, else a button that a screen laid
// over the bar's left part (a bar of its own).
std::shared_ptr<View> leftOfBar(const NavigationBar& bar, const std::shared_ptr<ViewController>& top) {
    // The back button exists even when the bar does not show it, so it must have a superview and
    // be visible before it counts.
    auto backButton = bar.backButton();
    if (backButton->superview() && Driver::isVisible(*backButton)) return backButton;
    if (top)
        for (auto& item : top->navigationItem()->leftBarButtonItems()) {
            if (item->isSpace()) continue;
            auto view = item->view();
            if (!view || !view->superview() || !Driver::isVisible(*view)) continue;
            if (auto t = tappableIn(view)) return t;
        }
    const Rect onScreen = bar.convertRectToView(bar.bounds(), nullptr);
    std::shared_ptr<View> best;
    double bestX = 0;
    // Walked back to front: of controls at the same left edge the later one lies over the others.
    std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
        if (v->isHidden() || v->alpha() < 0.01) return;
        if (auto c = std::dynamic_pointer_cast<Control>(v)) {
            const Rect f = Driver::shownPart(*v);
            // Takes enabled controls whose shown middle lies in the left quarter of the bar: on a
            // bar 320 wide at x 0, left of x 80. Of these the one with the leftmost edge wins.
            if (c->isEnabled() && v->isUserInteractionEnabled() && !f.isEmpty() &&
                f.center().x < onScreen.x() + onScreen.width() / 4 && onScreen.contains(f.center()) &&
                (!best || f.x() <= bestX))
                best = v, bestX = f.x();
            // What lies inside a control is part of it, so the walk does not go further in.
            return;
        }
        for (auto& s : v->subviews()) walk(s);
    };
    for (auto& s : bar.subviews()) walk(s);
    return best;
}
}  // namespace

// Tries the ways back in the order a person would meet them: a control at the left of the bar,
// then the navigation stack, then dismissing a presented screen. Windows are taken from the top,
// and from the controller in view outwards. It gives false with failure_ set when something is in
// the way, and with failure_ empty when there is nowhere to go back to.
bool Driver::back() {
    DisplayLoop::runPasses();
    failure_.clear();
    std::vector<std::shared_ptr<Window>> ws = windowsTopFirst();
    for (auto& w : ws) {
        auto vc = w->visibleViewController();
        for (auto p = vc; p; p = p->parentViewController()) {
            auto nav = std::dynamic_pointer_cast<NavigationController>(p);
            if (!nav) continue;
            auto bar = nav->navigationBar();
            const bool barShows = !bar->isHidden() && isVisible(*bar);
            // A finger taps what the screen shows there; what that does is the screen's.
            if (barShows)
                if (auto left = leftOfBar(*bar, nav->topViewController())) return tap(left);
            // No finger reaches a bar that an alert or another window covers.
            if (barShows) {
                if (auto why = whyNotTappable(*bar)) {
                    failure_ = "the bar " + *why;
                    return false;
                }
            }
            // Searches all windows and not just this one, so an alert or sheet anywhere stops the
            // pop that would otherwise happen behind it. This also serves when the bar is hidden
            // and could not be asked.
            if (auto alert = find([](const View& v) {
                    return dynamic_cast<const AlertView*>(&v) || dynamic_cast<const ActionSheet*>(&v);
                })) {
                failure_ = describe(*alert) + " covers the screen";
                return false;
            }
            // Nothing shows on the top left: the system's way back.
            if (nav->viewControllers().size() > 1) {
                nav->popViewControllerAnimated(true);
                settle();
                return true;
            }
        }
        // Reached when no navigation controller in this window had a screen to pop: a root screen
        // that was itself presented is dismissed as a whole.
        if (vc && vc->presentingViewController()) {
            vc->dismissViewControllerAnimatedCompletion(true);
            settle();
            return true;
        }
    }
    return false;
}

// The index counts from 0. The tap goes through the item's view, so a tab bar that is covered
// refuses as any other view does.
bool Driver::tab(std::size_t index) {
    auto bar = std::dynamic_pointer_cast<TabBar>(findByClass("TabBar"));
    if (!bar || index >= bar->items().size()) return false;
    return tap(bar->items()[index]->view());
}

// ---- the phone ----

void Driver::shake() {
    if (auto w = Application::sharedApplication().keyWindow()) {
        w->sendMotion(EventSubtype::MotionShake, true);
        w->sendMotion(EventSubtype::MotionShake, false);
    }
    settle();
}

void Driver::rotate(DeviceOrientation o) {
    Device::currentDevice().setOrientation(o);
    auto w = Application::sharedApplication().keyWindow();
    auto vc = w ? w->visibleViewController() : nullptr;
    // Landscape swaps sides: a device turned to its left needs an interface turned to the right to
    // stay upright. Orientations not listed, such as lying flat, fall to portrait.
    InterfaceOrientation io = o == DeviceOrientation::LandscapeLeft    ? InterfaceOrientation::LandscapeRight
                              : o == DeviceOrientation::LandscapeRight ? InterfaceOrientation::LandscapeLeft
                              : o == DeviceOrientation::PortraitUpsideDown ? InterfaceOrientation::PortraitUpsideDown
                                                                           : InterfaceOrientation::Portrait;
    // Supported orientations are a mask with one bit for each value, so a value of 3 is tested
    // with 8. Both the visible controller and the window's root must allow it. The device's own
    // orientation has changed by then either way.
    unsigned bit = 1u << static_cast<unsigned>(io);
    // The interface turns only where the shown screens allow it.
    bool allowed = !vc || (vc->shouldAutorotate() && (vc->supportedInterfaceOrientations() & bit));
    if (auto root = w ? w->rootViewController() : nullptr)
        allowed = allowed && root->shouldAutorotate() && (root->supportedInterfaceOrientations() & bit);
    if (allowed) Application::sharedApplication().setStatusBarOrientation(io);
    settle();
}

bool Driver::screenshot(const std::filesystem::path& png) {
    // The picture is written before the application is told of it, so whatever the application
    // shows in answer is not in the file. The result tells whether the file was written.
    bool ok = Renderer::writePngOfScreen(png);
    Application::sharedApplication().userDidTakeScreenshot();
    settle();
    return ok;
}

void Driver::memoryWarning() {
    Application::sharedApplication().receiveMemoryWarning();
    settle();
}

void Driver::goToBackground() {
    Application::sharedApplication().enterBackground();
    settle();
}

void Driver::comeBack() {
    Application::sharedApplication().enterForeground();
    settle();
}

void Driver::deliverPush(const Value& userInfo) {
    Application::sharedApplication().receiveRemoteNotification(userInfo);
    settle();
}

void Driver::tapPush(const Value& userInfo) {
    Application::sharedApplication().openRemoteNotification(userInfo);
    settle();
}

void Driver::wait(double s) {
    auto& loop = RunLoop::main();
    loop.runOnce();
    // In small steps, so timers that schedule again inside the wait fire too.
    double step = 0.05, done = 0;
    // Waiting 0.12 takes steps of 0.05, 0.05 and 0.02. The small margin keeps a rounding remainder
    // from adding one more tiny step.
    while (done + 1e-9 < s) {
        double d = std::min(step, s - done);
        loop.advanceClock(loopSeconds(d));
        loop.runOnce();
        done += d;
    }
    settle();
}

// Runs the loop until `done` holds or the time is up, laying the windows out before each test so
// that `done` sees current positions.
bool Driver::waitUntil(const std::function<bool()>& done, double realSeconds) {
    settle();
    bool held = RunLoop::main().runUntil([&] {
        DisplayLoop::runPasses();
        return done();
    }, loopSeconds(realSeconds));
    settle();
    // The settle may have let the condition come true after the time ran out, so it is tested once
    // more. When it held before, `done` is not called again, which matters to patiently, whose
    // test makes the tap itself.
    return held || done();
}

bool Driver::waitForText(const std::string& textOrLabel, double realSeconds) {
    return waitUntil([&] { return findShowing(textOrLabel) != nullptr; }, realSeconds);
}

void Driver::settle() {
    auto& loop = RunLoop::main();
    // Each round turns the loop and then moves its clock just past the end of the running
    // animations: with 0.3 seconds left it moves 0.301. A longer one is crossed in jumps of about
    // 2 seconds. Fifty rounds at most let it end even if each animation starts another.
    for (int i = 0; i < 50; ++i) {
        loop.runOnce();
        double left = Layer::secondsUntilAnimationsEnd();
        if (!Layer::hasRunningAnimations()) break;
        loop.advanceClock(loopSeconds(std::min(left, 2.0) + 0.001));
    }
    // Lets work queued by the last step, such as an animation's completion, run before the caller
    // looks at the screen.
    loop.runOnce();
}

namespace {
// Whether what shows is still on its way to what the user will read: a wait's
// spinner turning (a loading box over a list that has not come yet), a game
// engine that has not drawn its first frame, or one with something on its way
// in its scene (a panel sliding in) or a wait's spinner over a text. A
// spinner is a wait, and a wait ends; the scene itself runs for ever.
bool stillComing() {
    std::function<bool(const View&)> coming = [&](const View& v) {
        if (v.isHidden() || v.alpha() < 0.01) return false;
        if (auto* spinner = dynamic_cast<const ActivityIndicatorView*>(&v); spinner && spinner->isAnimating())
            return true;
        if (auto* host = dynamic_cast<const EngineHostView*>(&v)) {
            // An engine counts as not yet drawn when it has a delegate, is running and has a size,
            // but holds no frame. A host without a delegate or without a size is not waited for,
            // as it may have nothing to draw.
            if (host->delegate() && host->isAnimating() && !host->bounds().isEmpty() && !host->frameImage())
                return true;
            for (const auto& e : host->shownElements())
                if (e.moving || e.underSpinner) return true;
        }
        for (auto& s : v.subviews())
            if (coming(*s)) return true;
        return false;
    };
    for (auto& w : Application::sharedApplication().windows())
        if (coming(*w)) return true;
    return false;
}
}  // namespace

bool Driver::settleForPicture(double realSeconds) {
    auto settled = [] {
        // All four must hold at once: nothing counted in flight, no screen in transition, no
        // animation left, and nothing visible still on its way. An arriving reply can start a
        // transition, so no single one is enough.
        return InFlight::count() == 0 && !ViewController::anyInTransition() && Layer::secondsUntilAnimationsEnd() <= 0 &&
               !stillComing();
    };
    settle();
    bool held = RunLoop::main().runUntil([&] {
        DisplayLoop::runPasses();
        // Finite animations are skipped by moving the loop's clock, so they don't use up the real
        // time allowed for replies.
        if (Layer::secondsUntilAnimationsEnd() > 0) settle();
        return settled();
    }, loopSeconds(realSeconds));
    settle();
    // That last settle may let in a reply that pushes or presents a screen,
    // sliding the one in front aside: a picture waits until it has come to rest.
    for (int round = 0; round < 3 && ViewController::anyInTransition(); ++round) {
        waitOutTransitions();
        settle();
    }
    // The later rounds may have finished what was still open when the time ran out, so the state
    // is asked again.
    return held || settled();
}

bool Driver::waitOutTransitions() {
    // Ten seconds at most, so a transition that does not finish can't hold the caller for ever.
    return RunLoop::main().runUntil([] { return !ViewController::anyInTransition(); }, std::chrono::seconds(10));
}

// ---- outline ----

std::string Driver::outlineOf(const View& root) {
    // Writes one line for each visible view, indented by two spaces a level, with its frame in
    // screen coordinates. A view one level in, with tag 3 and the focus, reads: Button
    // (10,20,80,44) "Save" [tag 3 first responder]. Hidden views are left out with all they hold.
    std::ostringstream out;
    std::function<void(const View&, int)> walk = [&](const View& v, int depth) {
        if (v.isHidden() || v.alpha() < 0.01) return;
        Rect r = v.convertRectToView(v.bounds(), nullptr);
        // Empty placeholders (an image view without an image in a cell) say nothing.
        if (r.isEmpty() && v.subviews().empty() && v.outlineText().empty()) return;
        out << std::string(depth * 2, ' ') << v.className() << " (" << outlineNumber(r.x()) << "," << outlineNumber(r.y()) << ","
            << outlineNumber(r.width()) << "," << outlineNumber(r.height()) << ")";
        std::string text = v.outlineText();
        if (!text.empty()) out << " \"" << text << "\"";
        std::string state = v.outlineState();
        if (v.tag() != 0) state = "tag " + std::to_string(v.tag()) + (state.empty() ? "" : " " + state);
        if (auto picture = pictureName(v); !picture.empty())
            state += (state.empty() ? "picture \"" : " picture \"") + picture + "\"";
        if (auto pixels = pictureDigest(v); !pixels.empty()) state += (state.empty() ? "pixels " : " pixels ") + pixels;
        // The label is written just when it differs from the text, so a view labelled with its own
        // words does not show them twice.
        if (!v.accessibilityLabel().empty() && v.accessibilityLabel() != text)
            state += (state.empty() ? "label \"" : " label \"") + v.accessibilityLabel() + "\"";
        if (v.isFirstResponder()) state += state.empty() ? "first responder" : " first responder";
        if (!state.empty()) out << " [" << state << "]";
        out << "\n";
        if (auto* host = dynamic_cast<const EngineHostView*>(&v)) {
            for (const auto& e : host->shownElements()) {
                Rect f = host->convertRectToView(e.frame, nullptr);
                // The element's own depth is added below the host's level: for a host at depth 1,
                // an element of depth 2 is indented by (1 + 1 + 2) * 2 = 8 spaces, as if it were a
                // view inside it.
                out << std::string((depth + 1 + e.depth) * 2, ' ') << "engine " << e.kind << " (" << outlineNumber(f.x())
                    << "," << outlineNumber(f.y()) << "," << outlineNumber(f.width()) << "," << outlineNumber(f.height())
                    << ")";
                if (!e.text.empty()) out << " \"" << e.text << "\"";
                std::string marks;
                auto mark = [&](const std::string& m) { marks += (marks.empty() ? "" : " ") + m; };
                if (e.tag) mark("tag " + std::to_string(*e.tag));
                if (!e.name.empty() && e.name != e.text) mark("name \"" + e.name + "\"");
                if (e.touchable) mark("touchable");
                if (!marks.empty()) out << " [" << marks << "]";
                out << "\n";
            }
        }
        for (auto& s : v.subviews()) walk(*s, depth + 1);
    };
    walk(root, 0);
    return out.str();
}

std::string Driver::outline() const {
    DisplayLoop::runPasses();
    auto all = Application::sharedApplication().windows();
    // Lowest window first, the opposite of the searches. With subviews also in their own order,
    // the text runs from back to front and what lies on top comes last.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    std::string s;
    for (auto& w : all)
        if (!w->isHidden()) s += outlineOf(*w);
    return s;
}

}  // namespace platform
