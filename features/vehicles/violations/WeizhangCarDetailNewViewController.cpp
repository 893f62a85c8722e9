/*
 * Shows one car's registration details, lets the user bind or unbind it, and leads on to
 * inspection booking. The car is read from the shared WeizhangManager each time it is needed, and
 * replies write into that same object before the labels are filled from it. viewWillAppear starts
 * the detail query while needRefreshCarDetailInfo is set, and a usable reply clears the flag. The
 * three requests share one callback, which ends the loading state and then picks detailReply or
 * bindReply by request name. The detail reply also decides whether the booked inspection or the
 * booking button is shown.
 */
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"

#include <algorithm>

#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/NoticeAlertView.h"
#include "features/vehicles/inspection/AnnualInspectionViewController.h"
#include "features/vehicles/inspection/CheckStationOrderedDetailViewController.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetBindingCarinfo.pb.h"
#include "messages/life/GetCarDetailinfo.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/life/AddCarinfo.pb.h"
#include "messages/life/DeleteCarinfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<WeizhangCarDetailNewViewController> registeredWeizhangCarDetailNewViewController(
    WeizhangCarDetailNewViewController::kClassName);

constexpr double kRow = 54;
}  // namespace

// The manager must be set before initViews, which reads the selected car from it. The refresh flag
// is raised here, so the first appearance after loading sends a query whatever state the flag was
// left in.
void WeizhangCarDetailNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("vehicle_detail"));
    setLeftButtonHiden(false);
    mWeizhangManager_ = WeizhangManager::current();
    setRightItem();
    auto car = mWeizhangManager_->selectedCar;
    setRightButtonTitle(platform::localized(car && car->isBinding ? "unbind_car" : "bind_car"));
    initViews();
    mWeizhangManager_->needRefreshCarDetailInfo = true;
}

// Lays out five rows of 54 points, so the rows end at 270, and the inspection view and the button
// both go below that line in the same space. Both begin hidden, and detailReply shows at most one
// of them. fillRows comes last because it needs the labels to exist.
void WeizhangCarDetailNewViewController::initViews() {
    const double w = width(), m = margin();
    const char* captions[] = {"car_number", "vechile_owner", "vehicle_regesiter_number", "vechile_state",
                              "year_check_date"};
    // Pointers to the members, so that the loop can create each label in place. The order and
    // length must match captions, or values would appear beside the wrong caption.
    std::shared_ptr<Label>* values[] = {&numLabel_, &nameLabel_, &phoneLabel_, &stateLabel_, &timeLabel_};
    auto line = [&](const std::shared_ptr<View>& in, double y) {
        auto l = std::make_shared<View>(Rect{0, y, w, 0.5});
        l->setBackgroundColor(W::color("d5d5d5"));
        in->addSubview(l);
    };
    for (int i = 0; i < 5; ++i) {
        const double y = kRow * i;
        view()->addSubview(W::label({m, y, 100, kRow}, platform::localized(captions[i]), 14, "313131"));
        *values[i] = W::label({w - m - 120, y, 120, kRow}, "", 14, "313131");
        (*values[i])->setTextAlignment(TextAlignment::Right);
        view()->addSubview(*values[i]);
        if (i > 0) line(view(), y);
    }
    line(view(), 5 * kRow);
    if (auto car = mWeizhangManager_->selectedCar) numLabel_->setText(car->carNum.value_or(""));

    // The booked inspection, under row 5; its height follows its text.
    nianjianStatusView_ = std::make_shared<View>(Rect{0, 5 * kRow, w, kRow});
    nianjianStatusView_->addSubview(W::label({m, 0, 56, kRow}, platform::localized("year_check"), 14, "313131"));
    nianjianStatusLabel_ = W::label({m + 56 + 20, 0, w - m - (m + 56 + 20), kRow}, "", 14, "0091ea");
    // Zero lifts the limit on lines, needed because the text puts station and date on separate
    // lines and may wrap further.
    nianjianStatusLabel_->setNumberOfLines(0);
    nianjianStatusLabel_->setTextAlignment(TextAlignment::Right);
    nianjianStatusView_->addSubview(nianjianStatusLabel_);
    nianjianStatusView_->setHidden(true);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The handlers hold the controller weakly: it owns the views that store them, so a strong
    // pointer would form a cycle and keep both alive.
    auto self = weakSelf<WeizhangCarDetailNewViewController>();
    tap->addAction([self](GestureRecognizer&) {
        if (auto s = self.lock()) s->nianjianTouch();
    });
    nianjianStatusView_->addGestureRecognizer(tap);
    view()->addSubview(nianjianStatusView_);

    accountButton_ = std::make_shared<Button>(
        Rect{buttonMargin(), 5 * kRow + buttonMargin(), w - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*accountButton_, "4", platform::localized("inspection_appoitment"), 1);
    accountButton_->addTargetActionForControlEvents(
        [self](Control& c) {
            if (auto s = self.lock()) s->buttonTouch(c);
        },
        ControlEventTouchUpInside);
    accountButton_->setHidden(true);
    view()->addSubview(accountButton_);
    fillRows();
}

// Missing values become empty text, which also wipes what an earlier reply showed. Without a
// selected car the labels stay as they are.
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

// With no selected car an empty one is used, so the request still goes out, with empty fields. The
// right button is disabled until the reply, which keeps a bind or unbind from being started in the
// middle of the query; callBackStringErrorCodeWithName enables it again.
void WeizhangCarDetailNewViewController::getCarDetailinfo() {
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    if (rightButton()) rightButton()->setEnabled(false);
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

void WeizhangCarDetailNewViewController::addCarinfo() {
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    alertManager()->showLoadingMessageOnView(platform::localized("msg_binding"), view());
    if (rightButton()) rightButton()->setEnabled(false);
    // Sent as plain JSON content, whereas the detail query passes the message's own data. The name
    // "addCarinfo" brings the reply to bindReply with binding set to true.
    const Value content = messages::plainJsonContent(*W::signedIn<AddCarinfo>()
                                                          .setCarNum(car->carNum.value_or(""))
                                                          .setCarType(car->carType.value_or(""))
                                                          .setEngineNum(car->engineNum.value_or(""))
                                                          .build());
    PostUtil::create()->msgTypeContentDelegateWithName(
        "addCarinfo", content,
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangCarDetailNewViewController>()), "addCarinfo");
}

void WeizhangCarDetailNewViewController::deleteCarinfo() {
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    const Value content =
        messages::plainJsonContent(*W::signedIn<DeleteCarinfo>().setCarNum(car->carNum.value_or("")).build());
    PostUtil::create()->msgTypeContentDelegateWithName(
        "deleteCarinfo", content,
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangCarDetailNewViewController>()),
        "deleteCarinfo");
}

// Binding goes ahead at once, while unbinding asks first. The choice follows isBinding, which
// bindReply updates together with the button title, so after a success the next press does the
// opposite.
void WeizhangCarDetailNewViewController::rightButtonTouch(Control&) {
    auto car = mWeizhangManager_->selectedCar;
    if (!car || !car->isBinding) return addCarinfo();
    unbindAlert_ = std::make_shared<AlertView>(
        platform::localized("dialog_tip"), platform::localized("sure_to_unbind_car"),
        std::weak_ptr<AlertViewDelegate>(sharedAs<WeizhangCarDetailNewViewController>()), platform::localized("dialog_cancel"),
        std::vector<std::string>{platform::localized("dialog_ok")});
    unbindAlert_->show();
}

void WeizhangCarDetailNewViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // The button is told by its title, not its index, so this must stay the same text that
    // rightButtonTouch gives the alert.
    if (alert.buttonTitleAtIndex(index) != platform::localized("dialog_ok")) return;
    // The loading view says what is going on, not that it has succeeded.
    alertManager()->showLoadingMessageOnView(platform::localized("msg_deleting"), view());
    // The strong pointer keeps the controller alive for the one-second wait, so the request is
    // still sent if the user has left the screen.
    auto self = sharedAs<WeizhangCarDetailNewViewController>();
    Dispatch::main().after(std::chrono::seconds(1), [self] { self->deleteCarinfo(); });
}

// The checks run in order of precedence: a violation count of 1 or more, then yearCheckState 2,
// then booking. With weizhangNum_ 2 and yearCheckState 2 the user gets the hint about 2
// violations, not the exemption notice.
void WeizhangCarDetailNewViewController::buttonTouch(Control& sender) {
    if (sender.tag() != 1) return;
    auto car = mWeizhangManager_->selectedCar;
    if (weizhangNum_ >= 1) {
        outAlert_ = std::make_shared<PelixAlertView>(Rect{0, 0, double(width()), double(height())});
        outAlert_->setAlertDelegate(std::weak_ptr<PelixAlertDeleate>(sharedAs<WeizhangCarDetailNewViewController>()));
        outAlert_->initFrameWithTitleMessageCancelBtnSureBtn(
            platform::localized("hint"),
            W::format(platform::localized("have_weizhang_cannot_inspection"), {std::to_string(weizhangNum_)}), "",
            platform::localized("confirm"));
        if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(outAlert_);
        return;
    }
    if (car && car->yearCheckState == 2) {
        auto notice = std::make_shared<NoticeAlertView>(platform::localized("title_6_year_check_exemption"),
                                                        platform::localized("content_6_year_check_exemption"));
        notice->setCancelStr(platform::localized("confirm"));
        notice->setContentAlignment(TextAlignment::Left);
        notice->show();
        return;
    }
    auto booking = std::make_shared<AnnualInspectionViewController>();
    booking->setMyCarBean(car);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(booking, true);
}

void WeizhangCarDetailNewViewController::nianjianTouch() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<CheckStationOrderedDetailViewController>(), true);
}

// The alert was added to the window, not to this screen's view, so it has to be taken off there
// before the member lets go of it.
void WeizhangCarDetailNewViewController::clickAtSureBtn(PelixAlertView&) {
    if (outAlert_) outAlert_->removeFromSuperview();
    outAlert_.reset();
}

void WeizhangCarDetailNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                         const std::string& name) {
    // Done for any reply, before name and code are looked at, so a failed request leaves neither
    // the loading view nor a disabled button behind.
    alertManager()->hideLoadingViewNow();
    if (rightButton()) rightButton()->setEnabled(true);
    if (name == "getCarDetailinfo") return detailReply(reply, code);
    if (name == "addCarinfo") return bindReply(reply, code, true);
    if (name == "deleteCarinfo") return bindReply(reply, code, false);
}

// Code 0 is reported as a network failure, 1 carries a reply to read, and other codes end
// silently. Each early return leaves needRefreshCarDetailInfo as it was, so after a failed first
// query the next appearance asks again.
void WeizhangCarDetailNewViewController::detailReply(const Value* reply, long code) {
    if (code == 0) return W::toast(platform::localized("network_fail"));
    if (code != 1) return;
    // The car detail comes as the bound list's car records.
    const auto read = VehicleReply::read<GetBindingCarinfo::Reply>(reply);
    const std::string& result = read.head.resultCode();
    if (result == "-2") return W::toast(read.head.resultMsg());
    if (result != "0") return W::toast(platform::localized("search_failed"));
    const auto& list = read.content.resultListList();
    auto car = mWeizhangManager_->selectedCar;
    if (list.empty() || !car) return;
    const auto& item = list[0];
    // The bean is the manager's shared object, so its other holders see the new values too.
    // ownerPhone is written after updateWidthDict, so the reply's cellphone is what fillRows
    // shows.
    car->updateWidthDict(item);
    car->ownerPhone = VehicleReply::given(item.hasCellphone(), item.cellphone());
    fillRows();
    // A blank station counts as no booking: the button is offered instead, unless yearCheckState
    // is 0, in which case neither view shows.
    if (VehicleReply::isBlank(car->checkStation)) {
        nianjianStatusView_->setHidden(true);
        accountButton_->setHidden(car->yearCheckState == 0);
    } else {
        nianjianStatusLabel_->setText(*car->checkStation + "\n" + item.appointDate());
        // Measured at the label's width with a height limit of 1000, then given 20 extra points
        // but at least one row: a text 30 high gives 54, one 50 high gives 70.
        const double textHeight = nianjianStatusLabel_->sizeThatFits({nianjianStatusLabel_->frame().width(), 1000}).height;
        const double h = std::max(kRow, textHeight + 20);
        Rect label = nianjianStatusLabel_->frame();
        nianjianStatusLabel_->setFrame({label.x(), 0, label.width(), h});
        nianjianStatusView_->setFrame({0, 5 * kRow, double(width()), h});
        // The view starts with two subviews, caption and label, so fewer than three means the
        // bottom line has yet to be added. Later replies find it by tag 1 and move it to the new
        // height, so lines don't pile up.
        if (nianjianStatusView_->subviews().size() < 3) {
            auto l = std::make_shared<View>(Rect{0, h - 0.5, double(width()), 0.5});
            l->setTag(1);
            l->setBackgroundColor(W::color("d5d5d5"));
            nianjianStatusView_->addSubview(l);
        } else if (auto l = nianjianStatusView_->viewWithTag(1)) {
            l->setFrame({0, h - 0.5, double(width()), 0.5});
        }
        nianjianStatusView_->setHidden(false);
        accountButton_->setHidden(true);
    }
    mWeizhangManager_->needRefreshCarDetailInfo = false;
}

// Handles both directions. Title and isBinding change only on result "0", so after a failure the
// button still offers the same action. When binding, result "4" gets the message about the limit
// on bound cars, and other failures share one text.
void WeizhangCarDetailNewViewController::bindReply(const Value* reply, long code, bool binding) {
    if (code == 0) return W::toast(platform::localized(binding ? "car_bind_failed" : "carlicense_unbind_fail"));
    if (code != 1) return;
    const std::string result = VehicleReply::head(reply).resultCode();
    auto car = mWeizhangManager_->selectedCar;
    if (binding) {
        if (result == "0") {
            setRightButtonTitle(platform::localized("unbind_car"));
            if (car) car->isBinding = true;
            W::toast(platform::localized("car_bind_success"));
        } else {
            W::toast(platform::localized(result == "4" ? "msg_car_bind_maxlimit" : "car_bind_failed"));
        }
        return;
    }
    if (result == "0") {
        setRightButtonTitle(platform::localized("bind_car"));
        if (car) car->isBinding = false;
        W::toast(platform::localized("carlicense_unbind_success"));
    } else {
        W::toast(platform::localized("carlicense_unbind_fail"));
    }
}
