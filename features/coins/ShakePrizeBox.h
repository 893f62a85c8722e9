#pragma once
// The treasure box of the gold-coin park: its state is asked for when the
// park first pages to it, when its count-down to the next opening ends and
// after an opening; a tap on a box that may be opened asks to confirm, and
// the confirmation opens it.
#include <memory>
#include <string>

#include "app/transport/PostCallBackDelegate.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ShakePrizeBox : public platform::View, public PostCallBackDelegate, public platform::AlertViewDelegate {
public:
    static constexpr const char* kCheckType = "2.50.1";
    static constexpr const char* kOpenType = "2.51.1";
    explicit ShakePrizeBox(const platform::Rect& frame);
    ~ShakePrizeBox() override;
    const char* className() const override { return "ShakePrizeBox"; }

    // Builds the box; call once the box is owned. Its toasts go on the host.
    void setUp(const std::shared_ptr<platform::View>& toastHost);
    void checkTreasureBox();
    void openTreasureBox();

    bool canOpen() const { return canOpen_; }
    long secondsLeft() const { return secondsLeft_; }
    const std::shared_ptr<platform::Button>& boxButton() const { return boxButton_; }
    const std::shared_ptr<platform::Label>& stateLabel() const { return stateLabel_; }

    // "mm:ss" of a count-down.
    static std::string countDownText(long seconds);

    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    void boxTapped(platform::Control&);
    void tick();
    void showState();

    bool canOpen_ = false;
    long secondsLeft_ = 0;
    std::shared_ptr<platform::Button> boxButton_;
    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<platform::AlertView> confirmAlert_;
    std::shared_ptr<platform::Timer> countDown_;
    std::weak_ptr<platform::View> toastHost_;
};
