/*
 * Declares the booking screen, which receives both the reply to its own request and the outcome of
 * the payment plug-in. The caller hands in the station and the car through the two setters; the
 * remaining state is filled by the screen itself and is open to others for reading only. The ids
 * are empty until a booking reply has been read.
 */
#pragma once
// One station on the chosen day: picture, name, address and consultation
// number, the morning or afternoon slot, the fee of the user's star level,
// and booking with payment through the plug-in; after a payment the user is
// taken back to the car detail, which shows the booking.
#include <memory>
#include <string>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "platform/foundation/Value.h"

class CarBean;
namespace platform {
class RadioButton;
class RadioButtonGroup;
class ScrollView;
}  // namespace platform

// Must be owned by a shared_ptr, because it passes shared and weak pointers to itself to the
// transport, the plug-in and its buttons.
class CheckStationDetailViewController : public PelixBaseViewController,
                                         public PostCallBackDelegate,
                                         public QuorinInterfaceDelegate {
public:
    static constexpr const char* kClassName = "CheckStationDetailViewController";
    const char* className() const override { return kClassName; }

    const GetInspectStationInfoRsp::Station& dataDic() const { return dataDic_; }
    // Call it before the view loads: the views are built from the station once, and a later change
    // would not reach the screen.
    void setDataDic(GetInspectStationInfoRsp::Station d) { dataDic_ = std::move(d); }
    const std::shared_ptr<CarBean>& myCarBean() const { return myCarBean_; }
    // The car may be null; the booking then carries an empty car number.
    void setMyCarBean(std::shared_ptr<CarBean> c) { myCarBean_ = std::move(c); }
    const std::string& sessionId() const { return sessionId_; }
    // Goes into the finish notice after payment, with a prefix in front.
    const std::string& orderId() const { return orderId_; }

    void viewDidLoad() override;
    void initViews();
    void selectedRadioButtonChanged(platform::Control& sender);
    void buttonTouch(platform::Control& sender);
    void orderInspecttionAppoint();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void zendalPay();
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;
    void chargeFinish();

    const GetInspectStationInfoRsp::Slot& sessionChooseDic() const { return sessionChooseDic_; }
    int placeIndex() const { return placeIndex_; }
    long amLeftCount() const { return amLeftCount_; }
    long pmLeftCount() const { return pmLeftCount_; }
    const std::shared_ptr<platform::ScrollView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Button>& payButton() const { return payButton_; }
    const std::shared_ptr<platform::Button>& callButton() const { return callButton_; }
    const std::shared_ptr<platform::RadioButtonGroup>& radioGroup() const { return radioGroup_; }

private:
    // The choice rows under `y`; the block's height.
    double addSlotRows(platform::View& content, double y);

    GetInspectStationInfoRsp::Station dataDic_;
    std::shared_ptr<CarBean> myCarBean_;
    // The slot to be booked; its round id is what the request sends.
    GetInspectStationInfoRsp::Slot sessionChooseDic_;
    // 0 reads the morning count and 1 the afternoon count.
    int placeIndex_ = 0;
    // Stay 0 for a half of the day that has no slot.
    long amLeftCount_ = 0, pmLeftCount_ = 0;
    // Written together from one booking reply, before payment is opened.
    std::string sessionId_, orderId_;
    std::shared_ptr<platform::ScrollView> contentView_;
    // callButton_ can stay null after the views are built, so test it before use.
    std::shared_ptr<platform::Button> payButton_, callButton_;
    std::shared_ptr<platform::RadioButtonGroup> radioGroup_;
};
