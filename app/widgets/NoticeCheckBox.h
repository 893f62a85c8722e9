#pragma once
// A check box with a title: a 30 x 30 check button (a bordered square that
// shows the tick while checked) and, to its right, the title as a blue
// wrapping button that does nothing until its owner gives it an action. A
// tap on the square toggles the box and tells the delegate.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class ImageView;
}  // namespace platform

class NoticeCheckBox;

class NoticeCheckBoxDelegate {
public:
    virtual ~NoticeCheckBoxDelegate() = default;
    virtual void onNoticeCheckBoxCheckChanged(NoticeCheckBox&) {}
};

class NoticeCheckBox : public platform::View {
public:
    // initWithFrame:title: (use create: the buttons need the shared owner).
    static std::shared_ptr<NoticeCheckBox> create(const platform::Rect& frame, const std::string& title);
    const char* className() const override { return "NoticeCheckBox"; }

    bool isCheck() const { return checked_; }
    void setDelegate(std::weak_ptr<NoticeCheckBoxDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Button>& checkButton() const { return checkButton_; }
    const std::shared_ptr<platform::Button>& labelButton() const { return labelButton_; }
    std::string outlineState() const override { return checked_ ? "checked" : "unchecked"; }

    explicit NoticeCheckBox(const platform::Rect& frame);

private:
    void build(const std::string& title);
    void toggle(platform::Control&);

    bool checked_ = false;
    std::weak_ptr<NoticeCheckBoxDelegate> delegate_;
    std::shared_ptr<platform::Button> checkButton_, labelButton_;
    std::shared_ptr<platform::ImageView> tick_;
};
