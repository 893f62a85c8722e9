#pragma once
// A titled two-button dialog over the key window, with an optional text
// field. A button tap (0 cancel, 1 confirm) tells the delegate and closes the
// dialog, unless the delegate keeps it open (respondsToOnNotDismiss) and
// closes it itself with dismiss().
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
class TextField;
}  // namespace platform

class NoticeAlertView;

class NoticeAlertViewDelegate {
public:
    virtual ~NoticeAlertViewDelegate() = default;
    virtual void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long) {}
    virtual bool respondsToOnNotDismiss() const { return false; }
    virtual void onNotDismissNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long) {}
};

class NoticeAlertView : public platform::View {
public:
    // initWithTitle:content:
    NoticeAlertView(std::string title, std::string content);
    ~NoticeAlertView() override;
    const char* className() const override { return "NoticeAlertView"; }

    void setCancelButtonConfirmButton(const std::string& cancel, const std::string& confirm);
    // One button (index 0) across the foot.
    void setCancelStr(const std::string& cancel) { cancel_ = cancel, confirm_.clear(); }
    void setContentAlignment(platform::TextAlignment a) { contentAlignment_ = a; }
    // A warning colours the confirm title "fb6f5e" instead of "0091ea".
    void setIsWarnning(bool warning) { warning_ = warning; }
    // Made by show(); nothing for an empty content.
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    void setDelegate(std::weak_ptr<NoticeAlertViewDelegate> d) { delegate_ = std::move(d); }
    void setShowInputField(bool show) { showInput_ = show; }
    // Made by show() when asked for.
    const std::shared_ptr<platform::TextField>& inputField() const { return input_; }
    void show();
    void dismiss();
    bool isShowing() const { return superview() != nullptr; }

private:
    void tapped(long index);

    std::string title_, content_, cancel_, confirm_;
    bool showInput_ = false;
    bool warning_ = false;
    platform::TextAlignment contentAlignment_ = platform::TextAlignment::Center;
    std::shared_ptr<platform::Label> contentLabel_;
    std::weak_ptr<NoticeAlertViewDelegate> delegate_;
    std::shared_ptr<platform::TextField> input_;
};
