#pragma once
// Drives the application as a person would: finds views by text, accessibility
// label, tag or class among what is visible (topmost first), and taps, drags,
// types, answers alerts, shakes and rotates. After every action it settles:
// it runs the loop's pending turns and moves the clock past running animations
// (not past timers: waiting is `wait`). It prints the screen as an outline.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/Device.h"
#include "platform/ui/Geometry.h"

namespace platform {

class View;
class Window;
class ScrollView;
class TableView;
class CollectionView;
class PickerView;
class Slider;
class Switch;
struct IndexPath;

class Driver {
public:
    using Predicate = std::function<bool(const View&)>;

    // ---- finding (visible views only, topmost window first, front to back) ----
    std::shared_ptr<View> find(const Predicate& p) const;
    std::vector<std::shared_ptr<View>> findAll(const Predicate& p) const;
    std::shared_ptr<View> findByText(const std::string& text) const;
    std::shared_ptr<View> findByAccessibilityLabel(const std::string& label) const;
    std::shared_ptr<View> findByTag(long tag) const;
    std::shared_ptr<View> findByClass(const std::string& className) const;
    template <class T>
    std::shared_ptr<T> findOfType() const {
        return std::dynamic_pointer_cast<T>(find([](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; }));
    }
    // Shown to the user: in a visible window, no hidden or transparent ancestor, on the screen.
    static bool isVisible(const View& v);
    // The part of the view that shows on the screen, inside its clipping ancestors.
    static Rect shownPart(const View& v);
    // Text first, then the accessibility label, then a text field by its
    // placeholder (a filled field still answers to it), then a control
    // without text by its picture's name (pictureName), then what a game
    // engine draws in a host view by its text or name (the host is found;
    // tapText taps the element).
    std::shared_ptr<View> findTappable(const std::string& textOrLabel) const;
    // The view with that text, label or picture name, shown or not (hidden,
    // faded out, covered), from the front window back.
    std::shared_ptr<View> findAnywhere(const std::string& textOrLabel) const;
    // As findTappable, and else a view (or engine element) whose text holds
    // `text` inside a longer one.
    std::shared_ptr<View> findShowing(const std::string& text) const;
    // The engine host view that shows an element with this text or name
    // (or, with `inside`, one whose text holds it).
    std::shared_ptr<View> findEngineHostShowing(const std::string& textOrName, bool inside = false) const;
    // The name of the picture that a tappable view (a control, a view with a
    // tap recogniser) shows where it shows no text: a button's image, else
    // its background, else the first named picture inside it; empty when it
    // has a text or no named picture. A person tells such a control by it.
    static std::string pictureName(const View& v);
    // Eight hex digits read from the pixels of the picture a view shows that
    // has no name, a downloaded one or one made in code: an image view's image, a
    // button's image, else its background; empty when it shows none or a
    // named one. The outline marks it "pixels DIGEST", so that two items'
    // pictures are told apart.
    static std::string pictureDigest(const View& v);
    // The picture that goes with the view showing `text` (findShowing), as a
    // person pairs a poster with its title: the digest of the one picture
    // without a name in the smallest view around that view that holds any;
    // empty when there is none, or more than one there.
    std::string pictureBeside(const std::string& text) const;
    // The title of the screen in front: its bar's title (or title view's
    // text), else the screen's own title; empty when it has none.
    std::string screenTitle() const;
    // Why a finger could not reach the view ("is hidden", "is covered by
    // TabBar", "is scrolled out of sight"...), or nothing when a tap would.
    std::optional<std::string> whyNotTappable(const View& view) const;
    // What the last failed tap ran into, said for a person.
    const std::string& lastFailure() const { return failure_; }
    // Whether the last failed tap was refused because another view lies over
    // its target (a loading view, say), which a person waits out.
    bool lastFailureWasCovered() const { return covered_; }
    // How long, in real seconds, tap and tapText wait for a view lying over
    // their target (a loading view on its way out, a dim) to go before they
    // refuse, as a person waits: 0, the default, refuses at once.
    void setCoverPatience(double realSeconds) { coverPatience_ = realSeconds; }

    // ---- touches ----
    // A tap in the middle of what shows of the view; refused (see
    // lastFailure) when the view is hidden, covered or out of sight.
    bool tap(const std::shared_ptr<View>& view);
    bool tapText(const std::string& textOrLabel);
    // The nth (from 1) of the views that answer to the text as tapText's
    // views do (text, label, placeholder, picture name), counted in reading
    // order where they show: top to bottom, then left to right. A title and
    // a button bearing the same words are told apart so at any screen size.
    bool tapNthText(const std::string& textOrLabel, int nth);
    bool tapAt(Point screenPoint, int tapCount = 1);
    bool doubleTap(const std::shared_ptr<View>& view);
    bool longPress(const std::shared_ptr<View>& view, double seconds = 0.8);
    // A finger down at the first point, through the others, up at the last
    // (or held down until `lift`). A finger still held from before moves on
    // from where it is through the points instead: no second finger.
    bool dragAlong(const std::vector<Point>& screenPoints, bool lift = true);
    // A swipe across the screen through the points, as dragAlong; refused
    // (see lastFailure, lastFailureWasCovered) while a game engine's dim (a
    // wait's, a prompt's) lies where the finger lands, which would take the
    // swipe: a person waits for it to go, as tap does with cover patience.
    bool swipeAlong(const std::vector<Point>& screenPoints);
    bool lift();
    // A finger held still at the first point for `seconds` (a long press
    // begins), then moved through the others and lifted at the last.
    bool longPressAndDragAlong(const std::vector<Point>& screenPoints, double seconds = 0.8);
    bool drag(const std::shared_ptr<View>& view, Point by, int steps = 10);
    enum class Direction { Left, Right, Up, Down };
    bool swipe(const std::shared_ptr<View>& view, Direction d);
    bool pinch(const std::shared_ptr<View>& view, double scale);
    // Moves the content by `by` points (positive y shows what lies below).
    bool scroll(const std::shared_ptr<ScrollView>& view, Point by);
    bool pullToRefresh(const std::shared_ptr<ScrollView>& view, double distance = 120);

    // ---- text ----
    // Types into the first responder, one character at a time through its
    // checks, by the keys of the keyboard it shows: a character that keyboard
    // has no key for (a letter on a number pad) is passed over, and
    // untypedCharacters() names those of the last call.
    bool type(const std::string& text);
    const std::string& untypedCharacters() const { return untyped_; }
    bool deleteBackward(int times = 1);
    // Empties the text field or text view being edited, a character at a
    // time from its end through its checks, as a held delete key does.
    bool clearText();
    bool pressReturn();
    // Pastes through the edit menu: refused when the responder says it cannot paste.
    bool paste(const std::string& text);
    bool setCaret(std::size_t utf16Offset);
    // The input method of the text field being edited: `compose` marks the
    // reading one character at a time, as pinyin is typed, and leaves it
    // being composed; `commitComposition` puts the chosen text in its place
    // (an empty choice keeps the reading). False without such a field, or
    // with nothing being composed.
    bool compose(const std::string& reading);
    bool commitComposition(const std::string& chosen = {});

    // ---- controls ----
    bool pickRow(const std::shared_ptr<PickerView>& picker, long row, long component = 0);
    // Turns the wheel in front that has a row showing `title` to that row, as
    // a finger does; refused (see lastFailure) when no wheel has it or the
    // wheel cannot be reached, and waits for a cover as a tap does.
    bool pickRowShowing(const std::string& title);
    bool slide(const std::shared_ptr<Slider>& slider, double value);
    bool toggle(const std::shared_ptr<Switch>& control);
    bool tapRow(const std::shared_ptr<TableView>& table, const IndexPath& path);
    bool tapItem(const std::shared_ptr<CollectionView>& view, const IndexPath& path);
    // Taps the button of the alert or action sheet on top.
    bool answerAlert(const std::string& buttonTitle);
    // A finger on the top left of the bar of the navigation stack shown: its
    // back button, else the left item the screen put in its place, else a
    // button on the left of a bar the screen laid over it; a pop (or a
    // dismissal) only where none shows. Refused (see lastFailure) while an
    // alert or another window covers the bar.
    bool back();
    // Taps the Nth tab (from 0) of the tab bar shown.
    bool tab(std::size_t index);

    // ---- the phone ----
    void shake();
    void rotate(DeviceOrientation orientation);
    bool screenshot(const std::filesystem::path& png);
    void memoryWarning();
    void goToBackground();
    void comeBack();
    // A push that arrives as the application stands (in front: while active).
    void deliverPush(const Value& userInfo);
    // A person taps the push in the notification centre (inactive, then active).
    void tapPush(const Value& userInfo);
    // Moves the loop clock on by `seconds` at once: timers and animations
    // fire, but no real time passes (a server's reply does not come).
    void wait(double seconds);
    // Runs the loop in real time (replies arrive, timers fire as the clock
    // goes) until `done` holds, or false once `realSeconds` have passed.
    bool waitUntil(const std::function<bool()>& done, double realSeconds);
    // Until a view showing the text (or with that label, or holding the text
    // inside a longer one) can be seen.
    bool waitForText(const std::string& textOrLabel, double realSeconds);
    // Runs pending turns and moves the clock past the running animations.
    static void settle();
    // Runs the loop in real time until the screen has settled for a picture:
    // no request under way, no screen sliding and no animation running but
    // those that run for ever (a game's scene, a playing video), no wait's
    // spinner turning, a game's first frame drawn and nothing on its way in
    // its scene (a panel sliding in);
    // `realSeconds` at most. False if it had not settled by then.
    static bool settleForPicture(double realSeconds = 2);
    // Runs the loop in real time until no screen is sliding in or out (a
    // reply may have pushed one), for 10 s at most; false if one still is.
    static bool waitOutTransitions();

    // One line per visible view: class, frame, "text", [state]; every window,
    // overlays, alerts and the keyboard included. Below an engine host view,
    // one "engine" line per element the engine shows (labels, pictures, menu
    // items, buttons) with its frame, text, tag, name and whether it is touchable.
    std::string outline() const;
    static std::string outlineOf(const View& root);

private:
    std::shared_ptr<Window> touchWindow(Point screen, Point& local) const;
    double nextTimestamp();
    bool pressAlong(const std::vector<Point>& points, double secondsHeld, bool lift);
    double timestamp_ = 1000;
    std::shared_ptr<class Touch> held_;
    std::string failure_;
    std::string untyped_;
    bool covered_ = false;
    double coverPatience_ = 0;
    bool tapOnce(const std::shared_ptr<View>& view);
    bool tapTextOnce(const std::string& textOrLabel);
    bool tapNthTextOnce(const std::string& textOrLabel, int nth);
    bool pickRowShowingOnce(const std::string& title);
    bool swipeAlongOnce(const std::vector<Point>& screenPoints);
    // Tries once, and while the try is refused for a cover, again until the
    // cover patience runs out.
    bool patiently(const std::function<bool()>& attempt);
    std::optional<std::string> refusal(const View& view, bool& covered) const;
    std::weak_ptr<Window> heldWindow_;
};

}  // namespace platform
