/*
 * Shows the booking already made for the selected car. Loading the screen only sends a query; the
 * views are built from the first good reply, so until then the screen has a title but no content.
 * The car is taken from the shared WeizhangManager and not handed in by the caller. The layout
 * uses the same helper blocks as the booking screen, with the appointment date where that one has
 * its slot rows.
 */
#include "features/vehicles/inspection/CheckStationOrderedDetailViewController.h"

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "messages/life/GetInspectionOrderInfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<CheckStationOrderedDetailViewController> registeredCheckStationOrderedDetailViewController(
    CheckStationOrderedDetailViewController::kClassName);
}  // namespace

void CheckStationOrderedDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("appoint_detail"));
    setLeftButtonHiden(false);
    getInspectionOrderInfo();
}

void CheckStationOrderedDetailViewController::getInspectionOrderInfo() {
    auto car = WeizhangManager::current()->selectedCar;
    // The booking is asked by car number; without a car there is nothing to ask.
    if (!car || VehicleReply::isBlank(car->carNum)) return W::toast(platform::localized("toast_search_fail"));
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    // The number may be dereferenced here only because the blank test above has already turned
    // away a car without one.
    auto message = W::signedIn<GetInspectionOrderInfo>().setCarNum(*car->carNum).build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "getInspectionOrderInfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CheckStationOrderedDetailViewController>()),
        "getInspectionOrderInfo");
}

void CheckStationOrderedDetailViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                              const std::string& name) {
    if (name != "getInspectionOrderInfo") return;
    alertManager()->hideLoadingViewNow();
    if (code == 0) return W::toast(platform::localized("network_fail"));
    // The booking comes as the station list's records.
    const auto read = VehicleReply::read<GetInspectStationInfo::Reply>(reply);
    // The result code counts only when the transport code is 1. Any other code, say 2, gives an
    // empty result, which is not "0" and so ends in the search failure text.
    const std::string result = code == 1 ? read.head.resultCode() : "";
    if (result == "-2") return W::toast(read.head.resultMsg());
    const auto& list = read.content.resultListList();
    // A good result with no record is treated like a failure, which also guards the access to
    // list[0] below.
    if (result != "0" || list.empty()) return W::toast(platform::localized("toast_search_fail"));
    if (contentView_) return;  // the views are built once
    // Only the first record is shown. It must be stored before initViews, which reads everything
    // from dataDic_.
    dataDic_ = list[0];
    initViews();
}

// Needs dataDic_ filled. As on the booking screen, y runs down the page and each block starts
// where the last one ended.
void CheckStationOrderedDetailViewController::initViews() {
    const double w = width(), m = margin(), cw = contentWidth();
    contentView_ = std::make_shared<ScrollView>(Rect{0, 0, w, double(height()) - 64});
    view()->addSubview(contentView_);
    double y = 0;
    // The heading comes from name() here, while the booking screen passes stationName() to the
    // same helper.
    callButton_ = InspectionSupport::addStationBlocks(*contentView_, y, dataDic_, dataDic_.name(), m, cw);
    if (callButton_)
        callButton_->addTargetActionForControlEvents(weakSelf<CheckStationOrderedDetailViewController>(),
                                                     &CheckStationOrderedDetailViewController::buttonTouch,
                                                     ControlEventTouchUpInside);
    contentView_->addSubview(W::label({m, y, cw, 40}, platform::localized("appoint_place"), 16, "313131"));
    contentView_->addSubview(W::label({m, y + 40, cw, 30}, dataDic_.appointDate(), 16, "757575"));
    // Makes up for the two labels above, which do not move y: 40 for the caption, 30 for the date
    // and a gap of 10, together 80.
    y += 40 + 30 + 10;
    InspectionSupport::addLine(*contentView_, y, w);
    InspectionSupport::addFeeBlock(*contentView_, y, dataDic_, m, cw);
    InspectionSupport::addIntroductionBlock(*contentView_, y, dataDic_, m, cw);
    // Has to follow the last block, when y has reached the full height.
    contentView_->setContentSize({w, y + buttonMargin()});
}

// Handles the call button, known by tag 1. Without a "linkphone" value the touch does nothing.
void CheckStationOrderedDetailViewController::buttonTouch(Control& sender) {
    if (sender.tag() != 1) return;
    // The button shows "contact"; the number dialled is "linkphone".
    if (dataDic_.hasLinkphone()) InspectionSupport::dial(*this, dataDic_.linkphone());
}
