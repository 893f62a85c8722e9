/*
 * Shows one inspection station, lets the user choose a morning or afternoon slot, and takes the
 * booking through to payment. The station and the car have to be set before the view loads,
 * because initViews lays the screen out from dataDic_. The pay button starts a chain in which each
 * step needs the one before: the booking request, its reply with the session and order ids, the
 * payment plug-in, and then the finish notice. The radio rows and the pay button meet only in
 * shared fields, namely the chosen slot, its index and the two left counts.
 */
#include "features/vehicles/inspection/CheckStationDetailViewController.h"

#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"
#include "features/vehicles/violations/WeizhangFinishNotice.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/OrderInspecttionAppoint.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/kit/RadioButton.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<CheckStationDetailViewController> registeredCheckStationDetailViewController(
    CheckStationDetailViewController::kClassName);
// Taken off the scroll view's height as well as used for the bar, so the last block of the content
// can scroll clear of the bar.
constexpr double kBottomBar = 80;

// A slot with no remaining-places figure, or a blank one, counts as 0. The blank test must stay
// ahead of the dereference, since the value may be absent.
long freePlaces(const GetInspectStationInfoRsp::Slot& slot) {
    const auto rest = VehicleReply::given(slot.hasPlacesRset(), slot.placesRset());
    return VehicleReply::isBlank(rest) ? 0 : VehicleReply::leadingInteger(*rest);
}
}  // namespace

void CheckStationDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("inspect_station"));
    setLeftButtonHiden(false);
    initViews();
}

// Lays the blocks out from top to bottom, with y as the running top edge: each block starts where
// the one before it ended, so moving a call moves the block on the screen.
void CheckStationDetailViewController::initViews() {
    // h is the view height less 64. With a height of 568, h is 504, the scroll view is 424 high
    // and the bottom bar starts at 424.
    const double w = width(), h = double(height()) - 64, m = margin(), cw = contentWidth();
    // The first slot is the default choice, so paying works without touching a row. An empty list
    // leaves a default-built slot here.
    if (!dataDic_.resultList2List().empty()) sessionChooseDic_ = dataDic_.resultList2List()[0];

    contentView_ = std::make_shared<ScrollView>(Rect{0, 0, w, h - kBottomBar});
    view()->addSubview(contentView_);
    double y = 0;
    callButton_ = InspectionSupport::addStationBlocks(*contentView_, y, dataDic_, dataDic_.stationName(), m, cw);
    // The helper may give back no button, so the target is attached only when there is one.
    if (callButton_)
        callButton_->addTargetActionForControlEvents(weakSelf<CheckStationDetailViewController>(),
                                                     &CheckStationDetailViewController::buttonTouch,
                                                     ControlEventTouchUpInside);
    // This caption does not move y itself; addSlotRows counts its 30 points in the height it
    // returns.
    contentView_->addSubview(W::label({m, y, cw, 30}, platform::localized("station_and_position"), 16, "313131"));
    y += addSlotRows(*contentView_, y);
    InspectionSupport::addLine(*contentView_, y, w);
    InspectionSupport::addFeeBlock(*contentView_, y, dataDic_, m, cw);
    InspectionSupport::addIntroductionBlock(*contentView_, y, dataDic_, m, cw);
    // Set last, because y is the full content height only after the last block is placed.
    contentView_->setContentSize({w, y + buttonMargin()});

    // The bar goes into the screen's view and not into the scroll view, so it stays in place while
    // the content scrolls.
    auto bar = std::make_shared<View>(Rect{0, h - kBottomBar, w, kBottomBar});
    bar->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect{0, 0, w, 0.5});
    line->setBackgroundColor(W::color("d5d5d5"));
    bar->addSubview(line);
    payButton_ = std::make_shared<Button>(Rect{m, (kBottomBar - buttonHeight()) / 2, cw, buttonHeight()});
    // The tag 2 is what buttonTouch looks for to start a booking; tag 1 is the call button.
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*payButton_, "1", platform::localized("online_pay"), 2);
    payButton_->addTargetActionForControlEvents(weakSelf<CheckStationDetailViewController>(),
                                                &CheckStationDetailViewController::buttonTouch,
                                                ControlEventTouchUpInside);
    bar->addSubview(payButton_);
    view()->addSubview(bar);
}

// Collects the slots into one morning and one afternoon text, then makes a row for each text that
// is not empty. A slot from 8:00 to 11:00 with 5 of 20 places left adds the localized prefix
// followed by "8:00-11:00 (5/20)". It also fills the left counts, which buttonTouch reads later.
double CheckStationDetailViewController::addSlotRows(View& content, double y) {
    std::string am, pm;
    for (const auto& slot : dataDic_.resultList2List()) {
        const std::string& type = slot.timeType();
        // Slots of another type get no row and leave both counts alone.
        if (type != "AM" && type != "PM") continue;
        (type == "AM" ? am : pm) += platform::localized(type == "AM" ? "am_place" : "pm_place") + slot.beginTime() +
                                    "-" + slot.endTime() + " (" + slot.placesRset() + "/" + slot.places() + ")";
        (type == "AM" ? amLeftCount_ : pmLeftCount_) = freePlaces(slot);
    }
    radioGroup_ = std::make_shared<RadioButtonGroup>();
    // Builds one row, puts it both on the screen and into the radio group, and returns it so that
    // the caller can preselect it.
    auto row = [&](const std::string& title, long tag, double top) {
        auto b = std::make_shared<RadioButton>(Rect{margin(), top, contentWidth(), 40});
        b->setIconColor(W::color("0091ea"));
        b->setTitleForState(title);
        b->titleLabel()->setFont(Font::systemFontOfSize(16));
        b->setTitleColorForState(W::color("757575"));
        b->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        b->setTitleEdgeInsets({0, 6, 0, -6});  // moves the title off the ring without narrowing it
        // Tag 1 means morning and 2 afternoon. The call and pay buttons use the same numbers, but
        // they report to buttonTouch, so the two sets do not mix.
        b->setTag(tag);
        b->addTargetActionForControlEvents(weakSelf<CheckStationDetailViewController>(),
                                           &CheckStationDetailViewController::selectedRadioButtonChanged,
                                           ControlEventTouchUpInside);
        content.addSubview(b);
        radioGroup_->addButton(b);
        return b;
    };
    // Matches the caption's height in initViews. With both rows the block is 30 + 40 + 40 + 10 =
    // 120 high, with the afternoon row alone 30 + 40 + 10 = 80.
    const double caption = 30;
    if (!am.empty()) row(am, 1, y + caption)->setSelected(true);
    if (!pm.empty()) {
        // Without a morning row the afternoon row moves up into its place and becomes the
        // preselected one.
        if (am.empty()) {
            row(pm, 2, y + caption)->setSelected(true);
            return caption + 40 + 10;
        }
        row(pm, 2, y + caption + 40);
        return caption + 40 + 40 + 10;
    }
    return 100;
}

// Sets what the later booking uses: sessionChooseDic_ supplies the round id that is sent, and
// placeIndex_ says which left count buttonTouch tests.
void CheckStationDetailViewController::selectedRadioButtonChanged(Control& sender) {
    const auto& slots = dataDic_.resultList2List();
    if (sender.tag() == 1) {
        if (!slots.empty()) sessionChooseDic_ = slots[0];
        placeIndex_ = 0;
    } else if (sender.tag() == 2) {
        // The size test keeps the index in range; with a single slot the choice made in initViews
        // stays.
        if (slots.size() > 1) sessionChooseDic_ = slots[1];
        placeIndex_ = 1;
    }
}

void CheckStationDetailViewController::buttonTouch(Control& sender) {
    if (sender.tag() == 1) {
        InspectionSupport::dial(*this, dataDic_.contact());
        return;
    }
    if (sender.tag() != 2) return;
    if ((placeIndex_ == 1 ? pmLeftCount_ : amLeftCount_) < 0)
        return alertManager()->showAlertMessage(platform::localized("msg_appoint_not_available"));
    // Shown before the request goes out; the reply callback takes it down again.
    alertManager()->showLoadingMessageOnView(platform::localized("create_order_ing"), view());
    orderInspecttionAppoint();
}

// Books the slot held in sessionChooseDic_ at this moment. A missing car or car number is sent as
// an empty text.
void CheckStationDetailViewController::orderInspecttionAppoint() {
    auto message = W::signedIn<OrderInspecttionAppoint>()
                       .setLevel(UserContext::getInstance()->userStar())
                       .setCarNum(myCarBean_ ? myCarBean_->carNum.value_or("") : "")
                       .setRoundId(sessionChooseDic_.roundId())
                       .build();
    // The last argument is the name the reply callback compares, so the two strings must be
    // changed together.
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "orderInspecttionAppoint", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CheckStationDetailViewController>()),
        "orderInspecttionAppoint");
}

// Code 0 is reported as a network failure, and any other code but 1 ends without a message. With
// code 1 the result code decides: "-2" shows the server's own text, "0" goes on to payment, and
// the rest show the general failure text.
void CheckStationDetailViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                       const std::string& name) {
    if (name != "orderInspecttionAppoint") return;
    // Comes before the code is looked at, so that no return below leaves the loading view up.
    alertManager()->hideLoadingViewNow();
    if (code == 0) return W::toast(platform::localized("network_fail"));
    if (code != 1) return;
    const auto read = VehicleReply::read<OrderInspecttionAppoint::Reply>(reply);
    const std::string& result = read.head.resultCode();
    if (result == "-2") return W::toast(read.head.resultMsg());
    if (result != "0") return W::toast(platform::localized("create_order_fail"));
    sessionId_ = read.content.sessionId();
    orderId_ = read.content.orderCode();
    // Both ids are needed: the session id opens the payment, and the order id names the booking in
    // the finish notice. Without either, payment must not start.
    if (VehicleReply::isBlank(sessionId_) || VehicleReply::isBlank(orderId_))
        return W::toast(platform::localized("create_order_fail"));
    zendalPay();
}

// Passes this screen along as the receiver of the outcome, which arrives in
// QuorinInterfaceDidFinishWithData.
void CheckStationDetailViewController::zendalPay() {
    AppManager::defaultManager()->InitQuorinLibAndController(sessionId_, sharedAs<CheckStationDetailViewController>());
}

// Sorts the outcome three ways: no data is a cancellation, an object with "Success" and without
// "Error" is a payment, and anything else is a failure. An object holding both keys therefore
// counts as failed.
void CheckStationDetailViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&,
                                                                        const Value* data) {
    if (!data) return W::toast(platform::localized("operation_cancel"));
    // Only a result that says so is a payment; anything else would book what was not paid.
    if (!data->is_object() || data->contains("Error") || !data->contains("Success"))
        return W::toast(platform::localized("msg_pay_failed"));
    chargeFinish();
}

// Runs only after a payment was recognised. An order id of 123 is reported as "nj123".
void CheckStationDetailViewController::chargeFinish() {
    alertManager()->showLoadingMessageOnView(platform::localized("msg_updating_appoint_info"), view());
    // The lambda holds this shared pointer, which keeps the screen alive until the notice is
    // answered, even if the user has left it.
    auto self = sharedAs<CheckStationDetailViewController>();
    // The notice is kept until the server confirms it, and sent again when the vehicle services next open.
    WeizhangFinishNotice::send("nj" + orderId_, [self](const Value*, bool) {
        // Both arguments of the callback are ignored, so the success text and the way back do not
        // depend on how the notice fared.
        self->alertManager()->hideLoadingView();
        W::toast(platform::localized("msg_reserve_success"));
        auto nav = self->navigationController();
        // There is no navigation controller once the screen has been taken off its stack, and then
        // nothing is left to pop.
        if (!nav) return;
        for (const auto& screen : nav->viewControllers()) {
            if (!std::dynamic_pointer_cast<WeizhangCarDetailNewViewController>(screen)) continue;
            // Set before the pop, so the car detail finds the flag when it comes back into view.
            // If no car detail is on the stack, neither happens and this screen stays.
            WeizhangManager::current()->needRefreshCarDetailInfo = true;
            nav->popToViewControllerAnimated(screen, true);
            // Leaves the loop at once, because the pop changes the stack being walked.
            return;
        }
    });
}
