#pragma once
// The registration details of the selected car: number, owner, the phone
// number registered for it, state and inspection date, queried again each
// time the screen appears while the vehicle state asks for it.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"

class WeizhangManager;
namespace platform {
class Label;
}

class WeizhangCarDetailNewViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "WeizhangCarDetailNewViewController";
    const char* className() const override { return kClassName; }

    int weizhangNum() const { return weizhangNum_; }
    void setWeizhangNum(int n) { weizhangNum_ = n; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getCarDetailinfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<platform::Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

protected:
    virtual void initViews();
    // Rows 2 to 5 from the selected car.
    void fillRows();

    int weizhangNum_ = 0;
    std::shared_ptr<WeizhangManager> mWeizhangManager_;
    std::shared_ptr<platform::Label> numLabel_, nameLabel_, phoneLabel_, stateLabel_, timeLabel_;
};
