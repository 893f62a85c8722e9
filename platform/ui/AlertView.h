#pragma once
// An alert: title, message, buttons by index (the cancel button, when given,
// is 0; the others follow), text-input styles, a tag, a delegate; answered by
// a tap or dismissed in code.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace platform {

class AlertView;
class OverlayWindow;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, long) {}
    virtual void alertViewCancel(AlertView&) {}
    virtual void willPresentAlertView(AlertView&) {}
    virtual void didPresentAlertView(AlertView&) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView&, long) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, long) {}
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView&) { return true; }
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public View {
public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    const char* className() const override { return "AlertView"; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t, setNeedsLayout(); }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& m) { message_ = m, setNeedsLayout(); }
    std::weak_ptr<AlertViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }
    long addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    long firstOtherButtonIndex() const;
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle s);
    // 0 the login (or only) field, 1 the password field.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;

    // A view of the caller's in place of title and message: the alert takes
    // its width and puts the buttons below it.
    const std::shared_ptr<View>& containerView() const { return container_; }
    void setContainerView(std::shared_ptr<View> view);
    // Called for every button tap, before the delegate; the alert closes after it.
    using ButtonHandler = std::function<void(AlertView&, long index)>;
    void setOnButtonTouchUpInside(ButtonHandler handler) { onButton_ = std::move(handler); }
    // The tilt parallax of the phone; nothing moves here, the switch is kept.
    bool useMotionEffects() const { return motionEffects_; }
    void setUseMotionEffects(bool on) { motionEffects_ = on; }

    void show();
    void dismissWithClickedButtonIndexAnimated(long index, bool animated);
    bool isVisible() const { return visible_; }
    // The visible alerts, newest last.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void layoutSubviews() override;
    std::string outlineText() const override { return title_; }

private:
    void tapped(long index);
    std::string title_, message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> titles_;
    long cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
    std::shared_ptr<Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<OverlayWindow> window_;
    std::shared_ptr<View> container_;
    ButtonHandler onButton_;
    bool motionEffects_ = false;
    bool visible_ = false;
};

}  // namespace platform
