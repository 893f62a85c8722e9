/*
 * Declares a screen that is also the delegate for posted requests, so a reply arrives at the same
 * object that keeps the station record and the views. The accessors return const references to
 * those members, which stay usable for as long as the controller lives.
 */
#pragma once
// The inspection booked for the selected car: station, booked day and slot,
// fee and service, fetched when the screen opens; the station can be called.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "platform/foundation/Value.h"

namespace platform {
// A forward declaration is enough here because the scroll view is held through a shared_ptr.
class ScrollView;
}

class CheckStationOrderedDetailViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "CheckStationOrderedDetailViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void getInspectionOrderInfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void initViews();
    void buttonTouch(platform::Control& sender);

    const GetInspectStationInfoRsp::Station& dataDic() const { return dataDic_; }
    const std::shared_ptr<platform::ScrollView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Button>& callButton() const { return callButton_; }

private:
    // Held by value, so the complete message type must be included above. Until something is
    // assigned it is a default record whose has-checks are false.
    GetInspectStationInfoRsp::Station dataDic_;
    std::shared_ptr<platform::ScrollView> contentView_;
    std::shared_ptr<platform::Button> callButton_;
};
