#pragma once
// The on-screen keyboard: shown while a text input is first responder, as the
// system keyboard (its height follows the keyboard type) or the responder's
// own input view, with its accessory view on top. Posts the will/did show and
// hide notifications with the begin and end frames and the duration.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextInputTraits.h"

namespace platform {

struct Notification;
class Responder;
class View;
class Window;

inline constexpr const char* KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* KeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* KeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* KeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* KeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* KeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The keyboard's end frame that a show, hide or frame-change notification
// carries; none when it carries none.
std::optional<Rect> keyboardFrameEnd(const Notification& notification);

// A view that stands as a responder's keyboard in place of the system one
// (a custom keypad) says which characters its keys type.
class KeyInputView {
public:
    virtual ~KeyInputView() = default;
    virtual bool hasKeyFor(const std::string& character) const = 0;
};

class Keyboard {
public:
    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    Rect frame() const { return frame_; }
    std::shared_ptr<Window> window();
    // The input view shown (the responder's own, or the system keyboard).
    std::shared_ptr<View> inputView() const { return input_; }
    std::shared_ptr<View> accessoryView() const { return accessory_; }
    KeyboardType keyboardType() const { return type_; }

    static double heightForType(KeyboardType type);
    // Whether the system keyboard of that type has a key for the character
    // (a number pad has digits only, a phone pad digits and + * #).
    static bool hasKeyFor(KeyboardType type, const std::string& character);
    // Whether the keyboard the responder shows has a key for it: its input
    // view's keys when that view says, the system keyboard's of its type
    // when it has none. The return key ("\n") is always there.
    static bool showsKeyFor(const Responder& responder, const std::string& character);
    static constexpr double AnimationDuration = 0.25;

    // Called by the responder chain.
    void firstResponderChanged(Responder* responder);
    void reloadFor(Responder& responder);
    void setSwitching(bool s) { switching_ = s; }

private:
    Keyboard() = default;
    void show(Responder& responder);
    void hide();
    void post(const char* name, const Rect& begin, const Rect& end);

    bool visible_ = false;
    bool switching_ = false;
    Rect frame_;
    KeyboardType type_ = KeyboardType::Default;
    std::shared_ptr<Window> window_;
    std::shared_ptr<View> input_, accessory_, system_;
};

}  // namespace platform
