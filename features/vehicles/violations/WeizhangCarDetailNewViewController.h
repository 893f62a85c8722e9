#pragma once
// The registration details of the selected car: number, owner, the phone
// number registered for it, state and inspection date, queried again each
// time the screen appears while the vehicle state asks for it. Binds or
// unbinds the car, shows its booked inspection, and opens inspection
// booking when the violation list flagged the car for it.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/PelixAlertView.h"
#include "platform/ui/AlertView.h"

class WeizhangManager;
namespace platform {
class Label;
}

class WeizhangCarDetailNewViewController : public PelixBaseViewController,
                                           public PostCallBackDelegate,
                                           public PelixAlertDeleate,
                                           public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "WeizhangCarDetailNewViewController";
    const char* className() const override { return kClassName; }

    int weizhangNum() const { return weizhangNum_; }
    void setWeizhangNum(int n) { weizhangNum_ = n; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getCarDetailinfo();
    void addCarinfo();
    void deleteCarinfo();
    void rightButtonTouch(platform::Control& sender) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void buttonTouch(platform::Control& sender);
    void nianjianTouch();
    void clickAtSureBtn(PelixAlertView& alert) override;
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<platform::Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::View>& nianjianStatusView() const { return nianjianStatusView_; }
    const std::shared_ptr<platform::Label>& nianjianStatusLabel() const { return nianjianStatusLabel_; }
    const std::shared_ptr<platform::Button>& accountButton() const { return accountButton_; }
    const std::shared_ptr<PelixAlertView>& outAlert() const { return outAlert_; }

protected:
    virtual void initViews();
    // Rows 2 to 5 from the selected car.
    void fillRows();
    void detailReply(const platform::Value* reply, long code);
    void bindReply(const platform::Value* reply, long code, bool binding);

    int weizhangNum_ = 0;
    std::shared_ptr<WeizhangManager> mWeizhangManager_;
    std::shared_ptr<platform::Label> numLabel_, nameLabel_, phoneLabel_, stateLabel_, timeLabel_;
    std::shared_ptr<platform::View> nianjianStatusView_;
    std::shared_ptr<platform::Label> nianjianStatusLabel_;
    std::shared_ptr<platform::Button> accountButton_;
    std::shared_ptr<PelixAlertView> outAlert_;
    std::shared_ptr<platform::AlertView> unbindAlert_;
};
