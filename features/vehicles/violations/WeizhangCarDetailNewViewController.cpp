#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetCarDetailinfo.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<WeizhangCarDetailNewViewController> registered(
    WeizhangCarDetailNewViewController::kClassName);
}  // namespace

void WeizhangCarDetailNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(W::localized("vehicle_detail"));
    setLeftButtonHiden(false);
    mWeizhangManager_ = WeizhangManager::current();
    initViews();
    mWeizhangManager_->needRefreshCarDetailInfo = true;
}

void WeizhangCarDetailNewViewController::initViews() {
    const double w = width(), m = margin();
    const char* captions[] = {"car_number", "vechile_owner", "vehicle_regesiter_number", "vechile_state",
                              "year_check_date"};
    std::shared_ptr<Label>* values[] = {&numLabel_, &nameLabel_, &phoneLabel_, &stateLabel_, &timeLabel_};
    for (int i = 0; i < 5; ++i) {
        const double y = 54.0 * i;
        view()->addSubview(W::label({m, y, 100, 54}, W::localized(captions[i]), 14, "313131"));
        *values[i] = W::label({w - m - 120, y, 120, 54}, "", 14, "313131");
        (*values[i])->setTextAlignment(TextAlignment::Right);
        view()->addSubview(*values[i]);
        if (i > 0) {
            auto line = std::make_shared<View>(Rect{0, y, w, 0.5});
            line->setBackgroundColor(W::color("d5d5d5"));
            view()->addSubview(line);
        }
    }
    auto bottom = std::make_shared<View>(Rect{0, 270, w, 0.5});
    bottom->setBackgroundColor(W::color("d5d5d5"));
    view()->addSubview(bottom);
    if (auto car = mWeizhangManager_->selectedCar) numLabel_->setText(car->carNum.value_or(""));
    fillRows();
}

void WeizhangCarDetailNewViewController::fillRows() {
    auto car = mWeizhangManager_->selectedCar;
    if (!car) return;
    nameLabel_->setText(car->carOwner.value_or(""));
    phoneLabel_->setText(car->ownerPhone.value_or(""));
    stateLabel_->setText(car->getCarStatusStr());
    timeLabel_->setText(car->checkDate.value_or(""));
}

void WeizhangCarDetailNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (mWeizhangManager_->needRefreshCarDetailInfo) getCarDetailinfo();
}

void WeizhangCarDetailNewViewController::getCarDetailinfo() {
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    alertManager()->showLoadingMessageOnView(W::localized("label_quering"), view());
    auto message = W::signedIn<GetCarDetailinfo>()
                       .setCarNum(car->carNum.value_or(""))
                       .setCarType(car->carType.value_or(""))
                       .setEngineNum(car->engineNum.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "getCarDetailinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangCarDetailNewViewController>()),
        "getCarDetailinfo");
}

void WeizhangCarDetailNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                         const std::string& name) {
    alertManager()->hideLoadingViewNow();
    if (name != "getCarDetailinfo") return;
    if (code == 0) return W::toast(W::localized("network_fail"));
    const Value* list = VehicleReply::resultList(reply);
    auto car = mWeizhangManager_->selectedCar;
    if (VehicleReply::resultCode(reply) != "0" || !list || list->empty() || !car) return;
    car->updateWidthDict((*list)[0]);
    car->ownerPhone = VehicleReply::field((*list)[0], "cellphone");
    fillRows();
    mWeizhangManager_->needRefreshCarDetailInfo = false;
}
