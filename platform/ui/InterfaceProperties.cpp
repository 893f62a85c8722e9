/*
 * Applies settings from interface files to live objects: a property name and a value go in, and a
 * typed setter on a view or gesture recogniser is called. Setters are stored per name as closures
 * that first test the object's class, so several classes can share one name. The set functions
 * walk that list from the newest entry to the oldest and stop at the first that accepts the
 * object. The static readers turn a value into a number, colour, font or enumeration index and
 * throw when it has the wrong shape. The platform's own entries are registered during
 * construction, so later ones take precedence over them.
 */
#include "platform/ui/InterfaceProperties.h"

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform {

namespace {

const char* kBadValue = "NSInvalidArgumentException";

// The noreturn mark lets readers such as color() and choice() end with a call to this function and
// no return statement. The offending value is dumped into the message so that it can be found in
// the interface file.
[[noreturn]] void bad(const std::string& wanted, const Value& v) {
    throw Exception(kBadValue, "interface file: " + wanted + " expected, got " + v.dump());
}

// Titles, colours and images per state: a plain value is the normal state,
// an object maps "normal", "highlighted", "selected" and "disabled".
template <class F>
void perState(const Value& v, F set) {
    // The string "Go" calls set once with the normal state, while {"normal": "Go", "selected":
    // "Stop"} calls it twice. An empty object sets nothing.
    if (!v.is_object()) {
        set(v, ControlStateNormal);
        return;
    }
    static const std::map<std::string, unsigned> states = {{"normal", ControlStateNormal},
                                                           {"highlighted", ControlStateHighlighted},
                                                           {"selected", ControlStateSelected},
                                                           {"disabled", ControlStateDisabled}};
    for (auto& [key, value] : v.items()) {
        auto it = states.find(key);
        // The key itself is passed as the value, so the message shows the misspelt state name. The
        // throw comes in the middle of the loop, so states already handled stay set on the
        // control.
        if (it == states.end()) bad("a control state (normal, highlighted, selected, disabled)", key);
        set(value, it->second);
    }
}

// The index of a name is cast straight to TextAlignment, so the order here must stay equal to the
// order of that enumeration. Label, TextField and TextView share the list.
const std::vector<std::string> kAlignments = {"left", "center", "right", "justified", "natural"};

}  // namespace

// The instance is built on the first call, and its constructor fills the tables before the caller
// gets the reference. A class that registers through shared() therefore lands after the platform's
// entries and wins for objects that both fit.
InterfaceProperties& InterfaceProperties::shared() {
    static InterfaceProperties p;
    return p;
}

InterfaceProperties::InterfaceProperties() { registerPlatformProperties(); }

// ---- readers ----

double InterfaceProperties::number(const Value& v) {
    // Whole and fractional numbers both pass, but a numeric text such as "12" is refused rather
    // than parsed. Callers that need an integer cast the result, which drops the fraction.
    if (!v.is_number()) bad("a number", v);
    return v.get<double>();
}

bool InterfaceProperties::boolean(const Value& v) {
    // Only true and false are accepted; 0 and 1 throw.
    if (!v.is_boolean()) bad("true or false", v);
    return v.get<bool>();
}

std::string InterfaceProperties::text(const Value& v) {
    // Numbers are not turned into text, so a title of 5 has to be written as "5" in the file.
    if (!v.is_string()) bad("a text", v);
    return v.get<std::string>();
}

// Tries the accepted forms in a fixed order and returns at the first that fits; whatever fits none
// drops out of the branches to the error at the end. In an object "white" is looked at first, then
// "rgb", then the three separate components, so {"white": 0.5, "red": 1, "green": 0, "blue": 0} is
// read as a grey.
Color InterfaceProperties::color(const Value& v) {
    if (v.is_string()) {
        static const std::map<std::string, Color> named = {
            {"clear", Color::clear()},         {"white", Color::white()}, {"black", Color::black()},
            {"gray", Color::gray()},           {"lightGray", Color::lightGray()}, {"darkGray", Color::darkGray()},
            {"red", Color::red_()},            {"systemBlue", Color::systemBlue()}};
        auto s = v.get<std::string>();
        // Names are matched exactly and before hex, so "lightgray" is not found here and goes on
        // to fromHex.
        if (auto it = named.find(s); it != named.end()) return it->second;
        if (auto c = Color::fromHex(s)) return *c;
    } else if (v.is_object()) {
        // Alpha is optional in the object forms and defaults to fully opaque. It is read before
        // the form is known, so an alpha that is not a number throws on its own account.
        double alpha = v.contains("alpha") ? number(v["alpha"]) : 1;
        if (v.contains("white")) return Color::white(number(v["white"]), alpha);
        // An "rgb" entry that is not a list of exactly three does not throw here; the object can
        // still match by its separate components. The casts to int drop fractions, so 127.9
        // becomes 127.
        if (v.contains("rgb") && v["rgb"].is_array() && v["rgb"].size() == 3)
            return Color::rgb(static_cast<int>(number(v["rgb"][0])), static_cast<int>(number(v["rgb"][1])),
                              static_cast<int>(number(v["rgb"][2])), alpha);
        if (v.contains("red") && v.contains("green") && v.contains("blue"))
            return {number(v["red"]), number(v["green"]), number(v["blue"]), alpha};
    }
    // Reached by an unknown name or hex text, by an object with no complete form, and by numbers,
    // lists, booleans and null.
    bad("a colour", v);
}

namespace {
// Checks the length exactly, so the callers can index the result up to n - 1 without further
// tests. A wrong element is reported by number() and names just that element, while a wrong length
// reports the whole value together with the text in `what`.
std::vector<double> numbers(const Value& v, std::size_t n, const char* what) {
    if (!v.is_array() || v.size() != n) bad(what, v);
    std::vector<double> out;
    for (auto& x : v) out.push_back(InterfaceProperties::number(x));
    return out;
}
}  // namespace

// The numbers are passed on in file order with no range check, so a negative width reaches the
// Rect as written.
Rect InterfaceProperties::rect(const Value& v) {
    auto n = numbers(v, 4, "a rectangle [x, y, width, height]");
    return {n[0], n[1], n[2], n[3]};
}

Size InterfaceProperties::size(const Value& v) {
    auto n = numbers(v, 2, "a size [width, height]");
    return {n[0], n[1]};
}

Point InterfaceProperties::point(const Value& v) {
    auto n = numbers(v, 2, "a point [x, y]");
    return {n[0], n[1]};
}

EdgeInsets InterfaceProperties::insets(const Value& v) {
    auto n = numbers(v, 4, "insets [top, left, bottom, right]");
    return {n[0], n[1], n[2], n[3]};
}

// A bare number is the short form for a system font of that size. In an object the size is
// required and a name takes precedence over a weight: with both present the weight is not even
// read, so a misspelt weight beside a name raises no error.
Font InterfaceProperties::font(const Value& v) {
    if (v.is_number()) return Font::systemFontOfSize(v.get<double>());
    if (!v.is_object() || !v.contains("size")) bad("a font (a size, or {\"size\": ...})", v);
    double size = number(v["size"]);
    if (v.contains("name")) return Font::fontWithNameSize(text(v["name"]), size);
    if (v.contains("weight")) {
        // The index is cast to FontWeight, so this list must keep the order of that enumeration;
        // "bold" gives 5.
        auto w = choice(v["weight"], {"ultraLight", "light", "regular", "medium", "semibold", "bold", "heavy"});
        return Font::systemFontOfSizeWeight(size, static_cast<FontWeight>(w));
    }
    return Font::systemFontOfSize(size);
}

ImagePtr InterfaceProperties::image(const Value& v) {
    // Null is allowed so that a file can set an image property to no image, for one control state
    // for instance. Other values must be texts, and a number or an object throws in text().
    if (v.is_null()) return nullptr;
    // A missing image shows nothing, as on the phone; the name stays in the file.
    return Image::named(text(v));
}

// Finds the name by an exact, case-sensitive comparison and returns its position. Most callers
// cast that position to an enumeration and two use it as a bit number, so inserting or reordering
// names in a list changes what existing files mean.
std::size_t InterfaceProperties::choice(const Value& v, const std::vector<std::string>& names) {
    auto s = text(v);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return i;
    // The list of allowed names is put together only after the search has failed. An unknown
    // border style is reported as "one of none, line, bezel, roundedRect expected".
    std::string list;
    for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
    bad("one of " + list, v);
}

// ---- setting ----

void InterfaceProperties::setViewProperty(View& view, const std::string& name, const Value& value) const {
    // A stored closure returns false when its dynamic_cast fails, and the loop then moves on to
    // the next older one. For "enabled" the Control setter is tried first, being newer, and a view
    // that is no Control falls back to the Label setter. Precedence follows the time of
    // registration, not how specific the class is: a setter for View added later under the same
    // name would hide both. An exception from a setter leaves the loop at once, without trying
    // older ones.
    auto it = views_.find(name);
    if (it != views_.end())
        for (auto s = it->second.rbegin(); s != it->second.rend(); ++s)
            if ((*s)(view, value)) return;
    // Covers both a name nobody registered and a name whose setters all refused the object, such
    // as "placeholder" on a plain View.
    throw Exception("NSUnknownKeyException",
                    std::string(view.className()) + " has no property \"" + name + "\" for interface files");
}

void InterfaceProperties::setGestureProperty(GestureRecognizer& gesture, const std::string& name,
                                             const Value& value) const {
    // Same newest-first walk as for views, over a separate table, so "enabled" on a recogniser has
    // nothing to do with "enabled" on a control.
    auto it = gestures_.find(name);
    if (it != gestures_.end())
        for (auto s = it->second.rbegin(); s != it->second.rend(); ++s)
            if ((*s)(gesture, value)) return;
    throw Exception("NSUnknownKeyException", "the gesture recogniser has no property \"" + name + "\"");
}

std::shared_ptr<GestureRecognizer> InterfaceProperties::makeGesture(const std::string& name) const {
    // An unknown class name gives a null pointer instead of an exception, so the caller has to
    // test the result. A known one gets a new object per call from its factory. Registering a
    // class name again replaces the factory, whereas property setters pile up in a list.
    auto it = gestureClasses_.find(name);
    return it == gestureClasses_.end() ? nullptr : it->second();
}

// Runs once, from the constructor. The lambdas capture nothing and go through the static readers,
// so a value is checked when a property is set, not when it is registered. The order of the
// entries matters only where two classes share a name and one object is an instance of both.
void InterfaceProperties::registerPlatformProperties() {
    using V = const Value&;
    // ---- View ----
    registerViewProperty<View>("backgroundColor", [](View& v, V x) { v.setBackgroundColor(color(x)); });
    registerViewProperty<View>("hidden", [](View& v, V x) { v.setHidden(boolean(x)); });
    registerViewProperty<View>("alpha", [](View& v, V x) { v.setAlpha(number(x)); });
    // The cast drops a fraction, so 3.7 becomes tag 3.
    registerViewProperty<View>("tag", [](View& v, V x) { v.setTag(static_cast<long>(number(x))); });
    registerViewProperty<View>("clipsToBounds", [](View& v, V x) { v.setClipsToBounds(boolean(x)); });
    registerViewProperty<View>("userInteractionEnabled", [](View& v, V x) { v.setUserInteractionEnabled(boolean(x)); });
    registerViewProperty<View>("multipleTouchEnabled", [](View& v, V x) { v.setMultipleTouchEnabled(boolean(x)); });
    registerViewProperty<View>("opaque", [](View& v, V x) { v.setOpaque(boolean(x)); });
    registerViewProperty<View>("tintColor", [](View& v, V x) { v.setTintColor(color(x)); });
    // The corner and border settings live on the view's layer, so these three setters go through
    // layer() rather than the view.
    registerViewProperty<View>("cornerRadius", [](View& v, V x) { v.layer()->setCornerRadius(number(x)); });
    registerViewProperty<View>("borderWidth", [](View& v, V x) { v.layer()->setBorderWidth(number(x)); });
    registerViewProperty<View>("borderColor", [](View& v, V x) { v.layer()->setBorderColor(color(x)); });
    registerViewProperty<View>("accessibilityLabel", [](View& v, V x) { v.setAccessibilityLabel(text(x)); });
    registerViewProperty<View>("accessibilityIdentifier", [](View& v, V x) { v.setAccessibilityIdentifier(text(x)); });
    // The names follow the order of ContentMode because the index is cast to it; "center" is 4.
    registerViewProperty<View>("contentMode", [](View& v, V x) {
        v.setContentMode(static_cast<ContentMode>(
            choice(x, {"scaleToFill", "scaleAspectFit", "scaleAspectFill", "redraw", "center", "top", "bottom", "left",
                       "right", "topLeft", "topRight", "bottomLeft", "bottomRight"})));
    });
    registerViewProperty<View>("autoresizingMask", [](View& v, V x) {
        static const std::vector<std::string> names = {"flexibleLeftMargin", "flexibleWidth", "flexibleRightMargin",
                                                       "flexibleTopMargin", "flexibleHeight", "flexibleBottomMargin"};
        if (!x.is_array()) bad("a list of autoresizing names", x);
        unsigned mask = 0;
        // The position of a name is its bit number, so the list must follow the bit order of the
        // mask. ["flexibleWidth", "flexibleHeight"] gives 1 << 1 | 1 << 4 = 18. Repeated names
        // change nothing, and an empty list gives 0.
        for (auto& n : x) mask |= 1u << choice(n, names);
        // The mask is applied only after the whole list has been read, so a wrong name throws and
        // leaves the view's old mask in place.
        v.setAutoresizingMask(mask);
    });
    registerViewProperty<View>("translatesAutoresizingMaskIntoConstraints", [](View& v, V x) {
        AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(v, boolean(x));
    });

    // ---- Label ----
    registerViewProperty<Label>("text", [](Label& l, V x) { l.setText(text(x)); });
    registerViewProperty<Label>("font", [](Label& l, V x) { l.setFont(font(x)); });
    registerViewProperty<Label>("textColor", [](Label& l, V x) { l.setTextColor(color(x)); });
    registerViewProperty<Label>("highlightedTextColor", [](Label& l, V x) { l.setHighlightedTextColor(color(x)); });
    registerViewProperty<Label>("textAlignment",
                                [](Label& l, V x) { l.setTextAlignment(static_cast<TextAlignment>(choice(x, kAlignments))); });
    registerViewProperty<Label>("numberOfLines", [](Label& l, V x) { l.setNumberOfLines(static_cast<int>(number(x))); });
    // Index order is that of LineBreakMode; "truncatingTail" gives 4.
    registerViewProperty<Label>("lineBreakMode", [](Label& l, V x) {
        l.setLineBreakMode(static_cast<LineBreakMode>(choice(
            x, {"wordWrapping", "charWrapping", "clipping", "truncatingHead", "truncatingTail", "truncatingMiddle"})));
    });
    registerViewProperty<Label>("adjustsFontSizeToFitWidth", [](Label& l, V x) { l.setAdjustsFontSizeToFitWidth(boolean(x)); });
    registerViewProperty<Label>("minimumScaleFactor", [](Label& l, V x) { l.setMinimumScaleFactor(number(x)); });
    registerViewProperty<Label>("enabled", [](Label& l, V x) { l.setEnabled(boolean(x)); });

    // ---- controls ----
    registerViewProperty<Control>("enabled", [](Control& c, V x) { c.setEnabled(boolean(x)); });
    registerViewProperty<Control>("selected", [](Control& c, V x) { c.setSelected(boolean(x)); });
    registerViewProperty<Control>("highlighted", [](Control& c, V x) { c.setHighlighted(boolean(x)); });
    // This enumeration begins with "center" at 0, unlike the text alignments that begin with
    // "left", so kAlignments cannot be reused here.
    registerViewProperty<Control>("contentHorizontalAlignment", [](Control& c, V x) {
        c.setContentHorizontalAlignment(
            static_cast<ControlContentHorizontalAlignment>(choice(x, {"center", "left", "right", "fill"})));
    });
    registerViewProperty<Control>("contentVerticalAlignment", [](Control& c, V x) {
        c.setContentVerticalAlignment(
            static_cast<ControlContentVerticalAlignment>(choice(x, {"center", "top", "bottom", "fill"})));
    });
    // The inner lambda holds the button by reference, which is fine because perState calls it
    // before returning and keeps no copy. Each state's title must be a text; null throws.
    registerViewProperty<Button>("title", [](Button& b, V x) {
        perState(x, [&](V t, unsigned s) { b.setTitleForState(text(t), s); });
    });
    registerViewProperty<Button>("titleColor", [](Button& b, V x) {
        perState(x, [&](V c, unsigned s) { b.setTitleColorForState(color(c), s); });
    });
    // Unlike titles, an image may be null for a state: {"normal": "icon", "highlighted": null}
    // passes a null image for the highlighted state.
    registerViewProperty<Button>("image", [](Button& b, V x) {
        perState(x, [&](V i, unsigned s) { b.setImageForState(image(i), s); });
    });
    registerViewProperty<Button>("backgroundImage", [](Button& b, V x) {
        perState(x, [&](V i, unsigned s) { b.setBackgroundImageForState(image(i), s); });
    });
    // The font goes to the title label and is a single value for the button; an object here is
    // read as a font, not as a map of states.
    registerViewProperty<Button>("font", [](Button& b, V x) { b.titleLabel()->setFont(font(x)); });
    registerViewProperty<Button>("contentEdgeInsets", [](Button& b, V x) { b.setContentEdgeInsets(insets(x)); });
    registerViewProperty<Button>("titleEdgeInsets", [](Button& b, V x) { b.setTitleEdgeInsets(insets(x)); });
    registerViewProperty<Button>("imageEdgeInsets", [](Button& b, V x) { b.setImageEdgeInsets(insets(x)); });
    registerViewProperty<Button>("adjustsImageWhenHighlighted",
                                 [](Button& b, V x) { b.setAdjustsImageWhenHighlighted(boolean(x)); });
    registerViewProperty<ImageView>("image", [](ImageView& v, V x) { v.setImage(image(x)); });
    registerViewProperty<ImageView>("highlightedImage", [](ImageView& v, V x) { v.setHighlightedImage(image(x)); });

    // ---- text input ----
    registerViewProperty<TextField>("text", [](TextField& f, V x) { f.setText(text(x)); });
    registerViewProperty<TextField>("placeholder", [](TextField& f, V x) { f.setPlaceholder(text(x)); });
    registerViewProperty<TextField>("font", [](TextField& f, V x) { f.setFont(font(x)); });
    registerViewProperty<TextField>("textColor", [](TextField& f, V x) { f.setTextColor(color(x)); });
    registerViewProperty<TextField>("textAlignment", [](TextField& f, V x) {
        f.setTextAlignment(static_cast<TextAlignment>(choice(x, kAlignments)));
    });
    registerViewProperty<TextField>("borderStyle", [](TextField& f, V x) {
        f.setBorderStyle(static_cast<TextBorderStyle>(choice(x, {"none", "line", "bezel", "roundedRect"})));
    });
    // The index is cast to TextFieldViewMode, so "never" is 0 and "always" is 3.
    registerViewProperty<TextField>("clearButtonMode", [](TextField& f, V x) {
        f.setClearButtonMode(
            static_cast<TextFieldViewMode>(choice(x, {"never", "whileEditing", "unlessEditing", "always"})));
    });
    registerViewProperty<TextField>("secureTextEntry", [](TextField& f, V x) { f.setSecureTextEntry(boolean(x)); });
    // The positions must match KeyboardType; "numberPad" gives 4. A keyboard type that has no name
    // in this list cannot be chosen from a file.
    registerViewProperty<TextField>("keyboardType", [](TextField& f, V x) {
        f.setKeyboardType(static_cast<KeyboardType>(choice(x, {"default", "asciiCapable", "numbersAndPunctuation",
                                                               "url", "numberPad", "phonePad", "namePhonePad"})));
    });
    registerViewProperty<TextView>("text", [](TextView& t, V x) { t.setText(text(x)); });
    registerViewProperty<TextView>("font", [](TextView& t, V x) { t.setFont(font(x)); });
    registerViewProperty<TextView>("textColor", [](TextView& t, V x) { t.setTextColor(color(x)); });
    registerViewProperty<TextView>("textAlignment", [](TextView& t, V x) {
        t.setTextAlignment(static_cast<TextAlignment>(choice(x, kAlignments)));
    });
    registerViewProperty<TextView>("editable", [](TextView& t, V x) { t.setEditable(boolean(x)); });
    registerViewProperty<TextView>("selectable", [](TextView& t, V x) { t.setSelectable(boolean(x)); });

    // ---- scrolling and lists ----
    registerViewProperty<ScrollView>("contentSize", [](ScrollView& s, V x) { s.setContentSize(size(x)); });
    registerViewProperty<ScrollView>("pagingEnabled", [](ScrollView& s, V x) { s.setPagingEnabled(boolean(x)); });
    registerViewProperty<ScrollView>("scrollEnabled", [](ScrollView& s, V x) { s.setScrollEnabled(boolean(x)); });
    registerViewProperty<ScrollView>("bounces", [](ScrollView& s, V x) { s.setBounces(boolean(x)); });
    registerViewProperty<ScrollView>("alwaysBounceVertical", [](ScrollView& s, V x) { s.setAlwaysBounceVertical(boolean(x)); });
    registerViewProperty<ScrollView>("showsVerticalScrollIndicator",
                                     [](ScrollView& s, V x) { s.setShowsVerticalScrollIndicator(boolean(x)); });
    registerViewProperty<ScrollView>("showsHorizontalScrollIndicator",
                                     [](ScrollView& s, V x) { s.setShowsHorizontalScrollIndicator(boolean(x)); });
    registerViewProperty<TableView>("rowHeight", [](TableView& t, V x) { t.setRowHeight(number(x)); });
    registerViewProperty<TableView>("sectionHeaderHeight", [](TableView& t, V x) { t.setSectionHeaderHeight(number(x)); });
    registerViewProperty<TableView>("sectionFooterHeight", [](TableView& t, V x) { t.setSectionFooterHeight(number(x)); });
    registerViewProperty<TableView>("allowsSelection", [](TableView& t, V x) { t.setAllowsSelection(boolean(x)); });
    // "none" comes first and gives 0, so the list must start where TableViewCellSeparatorStyle
    // does.
    registerViewProperty<TableView>("separatorStyle", [](TableView& t, V x) {
        t.setSeparatorStyle(
            static_cast<TableViewCellSeparatorStyle>(choice(x, {"none", "singleLine", "singleLineEtched"})));
    });

    // ---- other controls ----
    registerViewProperty<Switch>("on", [](Switch& s, V x) { s.setOn(boolean(x)); });
    // The range and the value are separate properties, and each takes effect as it is set. The
    // slider sees them in the order in which the caller applies them, not in the order of these
    // registrations.
    registerViewProperty<Slider>("minimumValue", [](Slider& s, V x) { s.setMinimumValue(number(x)); });
    registerViewProperty<Slider>("maximumValue", [](Slider& s, V x) { s.setMaximumValue(number(x)); });
    registerViewProperty<Slider>("value", [](Slider& s, V x) { s.setValue(number(x)); });
    registerViewProperty<PageControl>("numberOfPages", [](PageControl& p, V x) { p.setNumberOfPages(static_cast<long>(number(x))); });
    registerViewProperty<PageControl>("currentPage", [](PageControl& p, V x) { p.setCurrentPage(static_cast<long>(number(x))); });
    registerViewProperty<PageControl>("hidesForSinglePage", [](PageControl& p, V x) { p.setHidesForSinglePage(boolean(x)); });
    // The number is passed on without a range check, so -1 arrives as -1 and a fraction is
    // dropped.
    registerViewProperty<SegmentedControl>("selectedSegmentIndex", [](SegmentedControl& s, V x) {
        s.setSelectedSegmentIndex(static_cast<long>(number(x)));
    });
    registerViewProperty<ActivityIndicatorView>("hidesWhenStopped",
                                                [](ActivityIndicatorView& a, V x) { a.setHidesWhenStopped(boolean(x)); });
    registerViewProperty<ActivityIndicatorView>("color", [](ActivityIndicatorView& a, V x) { a.setColor(color(x)); });
    // This one has no plain setter behind it: true starts the animation and false stops it, so
    // setting it acts at once.
    registerViewProperty<ActivityIndicatorView>("animating", [](ActivityIndicatorView& a, V x) {
        if (boolean(x)) a.startAnimating();
        else a.stopAnimating();
    });
    registerViewProperty<ProgressView>("progress", [](ProgressView& p, V x) { p.setProgress(number(x)); });

    // ---- gesture recognisers ----
    registerGestureClass("TapGestureRecognizer", [] { return std::make_shared<TapGestureRecognizer>(); });
    registerGestureClass("LongPressGestureRecognizer", [] { return std::make_shared<LongPressGestureRecognizer>(); });
    registerGestureClass("PanGestureRecognizer", [] { return std::make_shared<PanGestureRecognizer>(); });
    registerGestureClass("SwipeGestureRecognizer", [] { return std::make_shared<SwipeGestureRecognizer>(); });
    registerGestureClass("PinchGestureRecognizer", [] { return std::make_shared<PinchGestureRecognizer>(); });
    registerGestureProperty<GestureRecognizer>("enabled", [](GestureRecognizer& g, V x) { g.setEnabled(boolean(x)); });
    registerGestureProperty<GestureRecognizer>("cancelsTouchesInView",
                                               [](GestureRecognizer& g, V x) { g.setCancelsTouchesInView(boolean(x)); });
    registerGestureProperty<TapGestureRecognizer>("numberOfTapsRequired", [](TapGestureRecognizer& g, V x) {
        g.setNumberOfTapsRequired(static_cast<int>(number(x)));
    });
    registerGestureProperty<LongPressGestureRecognizer>(
        "minimumPressDuration", [](LongPressGestureRecognizer& g, V x) { g.setMinimumPressDuration(number(x)); });
    // Directions are bits, so the position is shifted: right is 1, left 2, up 4 and down 8. The
    // value is one text, so a file picks one direction per recogniser.
    registerGestureProperty<SwipeGestureRecognizer>("direction", [](SwipeGestureRecognizer& g, V x) {
        g.setDirection(1u << choice(x, {"right", "left", "up", "down"}));
    });
}

}  // namespace platform
