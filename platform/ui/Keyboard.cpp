/*
 * Shows a keyboard in a window of its own, at the bottom of the screen, and tells the application
 * about it through notifications. A change of first responder leads to show() or hide(), which
 * pick the input view, lay it out below an optional accessory view and post the will and did
 * notifications around the change. Both keep the visible flag, the frame and the two current views
 * in step, and the next show() starts from them. The system keyboard is only a drawing; which
 * characters it offers is answered separately by hasKeyFor().
 */
#include "platform/ui/Keyboard.h"

#include <string>
#include <vector>

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
// The system keyboard: a panel with its keys drawn on it, as a person sees
// them; the driver types through the responder, so the keys are no views a
// tap by text could find.
class SystemKeyboard : public View {
public:
    using View::View;
    const char* className() const override { return "Keyboard"; }
    // Gives the keyboard type as the outline text, since the drawn keys have no views of their
    // own.
    std::string outlineText() const override { return type; }
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        // Compares with the exact texts that typeName() returns, so a wording changed there has to
        // be changed here too. Any other type is drawn with the letter layout.
        const bool pad = type == "number pad" || type == "decimal pad" || type == "phone pad";
        // The number pad has an empty text in its last row so that "0" stays in the middle column.
        const std::vector<std::vector<std::string>> rows =
            pad ? std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"},
                                                        {type == "decimal pad" ? "." : type == "phone pad" ? "+*#" : "",
                                                         "0", "⌫"}}
                : std::vector<std::vector<std::string>>{{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
                                                        {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                                                        {"⇧", "z", "x", "c", "v", "b", "n", "m", "⌫"},
                                                        {"123", "space", "return"}};
        const Rect b = bounds();
        // One gap lies above each row and one below the last. A letter keyboard 216 high with four
        // rows gets (216 - 5) / 4 - 5 = 47.75 per row.
        const double gap = pad ? 6 : 5, rowHeight = (b.height() - gap) / double(rows.size()) - gap;
        const Font font = Font::systemFontOfSize(pad ? 24 : 18);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& keys = rows[r];
            // A letter row keeps the letter width; the bottom row shares the width.
            const double unit = pad || r == rows.size() - 1 ? (b.width() - gap) / double(keys.size()) - gap
                                                             : (b.width() - gap) / 10.0 - gap;
            const double rowWidth = double(keys.size()) * (unit + gap) - gap;
            // Centres rows that are shorter than the panel. Nine letters at width 320 take 9 *
            // 31.5 - 5 = 278.5, so the row starts at 20.75.
            double x = (b.width() - rowWidth) / 2;
            const double y = gap + double(r) * (rowHeight + gap);
            for (const auto& key : keys) {
                if (!key.empty()) {
                    Rect face{x, y, unit, rowHeight};
                    ctx.setFillColor(Color::white());
                    ctx.beginPath();
                    ctx.addPath(BezierPath::bezierPathWithRoundedRectCornerRadius(face, 5));
                    ctx.fillPath();
                    ctx.setFillColor(Color::black());
                    const double textHeight = TextLayout::sizeWithFont(key, font).height;
                    ctx.drawTextInRect(key, {x, y + (rowHeight - textHeight) / 2, unit, textHeight}, font,
                                       TextAlignment::Center);
                }
                // Advances for an empty key as well, which is what leaves its place blank.
                x += unit + gap;
            }
        }
    }
    std::string type;
};

// The three pad names steer the drawing in drawRect(); the others only show up in the outline.
const char* typeName(KeyboardType t) {
    switch (t) {
        case KeyboardType::NumberPad: return "number pad";
        case KeyboardType::DecimalPad: return "decimal pad";
        case KeyboardType::PhonePad: return "phone pad";
        case KeyboardType::EmailAddress: return "email";
        case KeyboardType::URL: return "url";
        case KeyboardType::NumbersAndPunctuation: return "numbers";
        default: return "default";
    }
}
}  // namespace

Keyboard& Keyboard::shared() {
    static Keyboard k;
    return k;
}

// Created on first use and then kept. hide() tests window_ directly, so hiding never creates a
// window.
std::shared_ptr<Window> Keyboard::window() {
    if (!window_) {
        window_ = std::make_shared<Window>();
        window_->setWindowLevel(1);  // above the application's windows, below alerts
        // Touches outside the keyboard go through to the windows below.
        window_->setBackgroundColor(std::nullopt);
    }
    return window_;
}

// The type is ignored: a screen 414 or wider gets 226, a narrower one 216.
double Keyboard::heightForType(KeyboardType) {
    // The phone's portrait keyboard heights; the number pads are as tall.
    return Screen::mainScreen().bounds().width() >= 414 ? 226 : 216;
}

bool Keyboard::hasKeyFor(KeyboardType type, const std::string& character) {
    // The text must be a single byte, so longer strings and digits of other scripts do not count.
    const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
    switch (type) {
    case KeyboardType::NumberPad:
        return digit;
    case KeyboardType::DecimalPad:
        return digit || character == ".";
    case KeyboardType::PhonePad:
        return digit || character == "+" || character == "*" || character == "#";
    default:
        return true;
    }
}

// The newline is accepted before anything else is looked at, even for number pads that draw no
// return key. A responder without text traits counts as having the default keyboard, which accepts
// any character.
bool Keyboard::showsKeyFor(const Responder& responder, const std::string& character) {
    if (character == "\n") return true;
    if (auto custom = responder.inputView()) {
        auto* keys = dynamic_cast<const KeyInputView*>(custom.get());
        // A custom input view that cannot tell its keys is taken to have the one asked for.
        return !keys || keys->hasKeyFor(character);
    }
    auto* traits = dynamic_cast<const TextInputTraits*>(&responder);
    return hasKeyFor(traits ? traits->keyboardType() : KeyboardType::Default, character);
}

// Returns nothing when the notification carries no object or no end frame, so handlers need not
// test for the key themselves.
std::optional<Rect> keyboardFrameEnd(const Notification& notification) {
    const Value& info = notification.userInfo();
    if (!info.is_object() || !info.contains(KeyboardFrameEndUserInfoKey)) return std::nullopt;
    return rectFromValue(info[KeyboardFrameEndUserInfoKey]);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    Value info{{KeyboardFrameBeginUserInfoKey, toValue(begin)},
               {KeyboardFrameEndUserInfoKey, toValue(end)},
               {KeyboardAnimationDurationUserInfoKey, AnimationDuration},
               {KeyboardAnimationCurveUserInfoKey, 7}};
    NotificationCenter::defaultCenter().post(name, this, info);
}

void Keyboard::firstResponderChanged(Responder* responder) {
    // While this flag is set, responder changes are ignored, so the keyboard neither hides nor
    // shows again in between.
    if (switching_) return;
    bool wants = responder && (dynamic_cast<TextInputTraits*>(responder) || responder->inputView());
    // Moving from one text field to another calls show() again without a hide() first. A change to
    // a responder that needs no input posts nothing if the keyboard is already hidden.
    if (wants) show(*responder);
    else if (visible_) hide();
}

// Skips the tests in firstResponderChanged(), so it also brings up a hidden keyboard.
void Keyboard::reloadFor(Responder& responder) { show(responder); }

void Keyboard::show(Responder& responder) {
    Rect screen = Screen::mainScreen().bounds();
    auto* traits = dynamic_cast<TextInputTraits*>(&responder);
    type_ = traits ? traits->keyboardType() : KeyboardType::Default;
    auto custom = responder.inputView();
    if (!system_) system_ = std::make_shared<SystemKeyboard>();
    std::shared_ptr<View> input = custom ? custom : system_;
    if (!custom) {
        static_cast<SystemKeyboard&>(*system_).type = typeName(type_);
        system_->setNeedsDisplay();  // its keys follow the type
        // The height must be set before inputHeight is read below, or the reused view would keep
        // the height of its last showing.
        system_->setFrame({0, 0, screen.width(), heightForType(type_)});
        system_->setBackgroundColor(Color::rgb(209, 213, 219));
    }
    auto accessory = responder.inputAccessoryView();
    // A custom view with no height of its own gets the system height. With 216 for the input, an
    // accessory of 44 and a screen 844 high, the total is 260 and the end frame starts at y = 584.
    double inputHeight = input->frame().height() > 0 ? input->frame().height() : heightForType(type_);
    double accessoryHeight = accessory ? accessory->frame().height() : 0;
    double height = inputHeight + accessoryHeight;
    Rect end{0, screen.height() - height, screen.width(), height};
    // A hidden keyboard comes from just below the screen, a visible one from where it stands now.
    Rect begin = visible_ ? frame_ : Rect{0, screen.height(), screen.width(), height};

    auto w = window();
    // The old views are taken out before the members are overwritten, since these hold the only
    // record of what the window shows. A view that stays in use is not removed.
    if (input_ && input_ != input) input_->removeFromSuperview();
    if (accessory_ && accessory_ != accessory) accessory_->removeFromSuperview();
    input_ = input;
    accessory_ = accessory;
    // Keeps an animation block around the responder change from animating the layout.
    ViewAnimation::performWithoutAnimation([&] {
        // The window covers the keyboard only, so touches elsewhere reach the application.
        w->setFrame(end);
        if (accessory) {
            accessory->setFrame({0, 0, screen.width(), accessoryHeight});
            w->addSubview(accessory);
        }
        input->setFrame({0, accessoryHeight, screen.width(), inputHeight});
        w->addSubview(input);
    });
    w->setHidden(false);
    // Switching between fields with the same frame posts the show notifications again but no frame
    // changes.
    bool changed = !visible_ || !(begin == end);
    if (changed) post(KeyboardWillChangeFrameNotification, begin, end);
    post(KeyboardWillShowNotification, begin, end);
    // State changes between the will and the did notifications, so a handler of the latter finds
    // it up to date.
    visible_ = true;
    frame_ = end;
    post(KeyboardDidShowNotification, begin, end);
    if (changed) post(KeyboardDidChangeFrameNotification, begin, end);
}

void Keyboard::hide() {
    // A copy is needed because frame_ is cleared before the last two notifications use it. The end
    // frame is moved down by its own height, from y = 584 to 844 for a height of 260.
    Rect begin = frame_;
    Rect end = begin.offsetBy(0, begin.height());
    post(KeyboardWillChangeFrameNotification, begin, end);
    post(KeyboardWillHideNotification, begin, end);
    if (input_) input_->removeFromSuperview();
    if (accessory_) accessory_->removeFromSuperview();
    // Drops the references to the views shown; the system keyboard stays in system_ for the next
    // time.
    input_.reset();
    accessory_.reset();
    if (window_) window_->setHidden(true);
    visible_ = false;
    frame_ = {};
    post(KeyboardDidHideNotification, begin, end);
    post(KeyboardDidChangeFrameNotification, begin, end);
}

}  // namespace platform
