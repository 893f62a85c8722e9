#pragma once
// The application's styled alert over a frame: a dim cover with a white
// panel of title, message and buttons. The caller adds it to a window; the
// sure button tells the delegate and the alert stays until its owner
// removes it. The cancel button removes it.
#include <memory>
#include <string>

#include "platform/ui/View.h"

class PelixAlertView;

class PelixAlertDeleate {
public:
    virtual ~PelixAlertDeleate() = default;
    virtual void clickAtSureBtn(PelixAlertView&) {}
};

class PelixAlertView : public platform::View {
public:
    explicit PelixAlertView(const platform::Rect& frame);
    const char* className() const override { return "PelixAlertView"; }

    // No cancel button for an empty cancel title.
    void initFrameWithTitleMessageCancelBtnSureBtn(const std::string& title, const std::string& message,
                                                  const std::string& cancel, const std::string& sure);
    void setAlertDelegate(std::weak_ptr<PelixAlertDeleate> d) { delegate_ = std::move(d); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
    std::weak_ptr<PelixAlertDeleate> delegate_;
};
