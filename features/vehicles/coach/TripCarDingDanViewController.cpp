/*
 * Fills an order form for a coach run, asks the service for the seats left and the fee, and sends
 * the order. Two requests are told apart by a number: 0 asks for the seats when the view loads, 1
 * sends the order, and both replies arrive in the one callback. The seat reply sets the seat count
 * and the prices per ticket, and the end of editing the count multiplies them. An accepted order
 * opens the payment screen with the amount text shown in the form. The texts of the run must
 * therefore be set before the view loads.
 */
#include "features/vehicles/coach/TripCarDingDanViewController.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/UserContext.h"
#include "features/vehicles/coach/CarPayViewController.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

namespace {
// Nothing refers to this object by name. Its constructor does the work when the program starts,
// tying the class name to the class.
const RegisterViewController<TripCarDingDanViewController> registeredTripCarDingDanViewController(
    TripCarDingDanViewController::kClassName);

using platform::localized;

// The float is widened to double because that is what %f reads. For example, 195 + 6 gives
// "201.00". A text longer than the buffer would be cut, not written past its end.
std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Reads the leading decimal digits and gives 0 for an empty text, so callers treat a cleared count
// field as zero tickets. The fixed base 10 makes "08" read as 8.
int integerOf(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// The user context is fetched before the rows are built because they prefill the name and phone
// from it. The rows come before the request because its reply writes into their labels.
void TripCarDingDanViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("life_tran_fill_order"));
    setLeftButtonHiden(false);
    // Until the seat reply arrives, zero seats are left, so an entered count of 1 or more is
    // answered with the not-enough message.
    yuPiaoCount_ = 0;
    xianzhiGoumaiCount_ = 3;
    userContext_ = UserContext::getInstance();
    initLabelViews();
    CoachTicketService::send("queryseatinfo",
                             {{"tyid", tyid_},
                              {"ecode", terminalStationIdStr_},
                              {"time", departTimeStr_},
                              {"date", departDateStr_},
                              {"scode", startStationIdStr_},
                              {"regularno", busNumberStr_}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<TripCarDingDanViewController>()), 0);
}

// Lays the form out by fixed offsets, mostly in steps of 30 points from y = 55. A new row means
// moving the ones beneath it by hand. The button ends at 390 + 35 = 425, inside the content height
// of 520.
void TripCarDingDanViewController::initLabelViews() {
    const double w = view()->bounds().width();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height())});
    scroll->setContentSize({double(width()), 520});
    view()->addSubview(scroll);
    CoachTicketService::addHeading(*scroll, {0, 0, w, 45}, localized("life_tran_order_info"), 16, 45);
    scroll->addSubview(CoachTicketService::row({10, 55, w - 10, 30}, localized("life_tran_start_station") + startStationNameStr_));
    scroll->addSubview(CoachTicketService::row({10, 85, w - 10, 30}, localized("life_tran_arrive_station") + terminalStationNameStr_));
    scroll->addSubview(CoachTicketService::row({10, 115, w - 10, 30}, localized("life_tran_depart_time") + departDateStr_ + " " + departTimeStr_));
    // Shown without a number at first. The seat reply writes the whole text again with the count
    // behind it.
    label5_ = CoachTicketService::row({10, 145, w - 10, 30}, localized("life_tran_last_ticket"));
    scroll->addSubview(label5_);
    scroll->addSubview(CoachTicketService::row({10, 175, w - 10, 30}, localized("life_tran_line_number") + busNumberStr_));
    label6_ = CoachTicketService::row({10, 205, w - 10, 30}, localized("life_tran_ticket_price"));
    // The price text grows once the seat and fee amounts are filled in, so it may take more than
    // one line.
    label6_->setNumberOfLines(0);
    scroll->addSubview(label6_);
    scroll->addSubview(CoachTicketService::row({10, 235, 70, 30}, localized("life_tran_real_price")));
    // Stays empty until the seat reply gives the first amount. Its text is later handed to the
    // payment screen as the total.
    label7_ = CoachTicketService::row({85, 235, 100, 30}, "");
    scroll->addSubview(label7_);

    auto me = sharedAs<TripCarDingDanViewController>();
    // The view holds the fields and the button, and the screen holds the view. A strong pointer in
    // their handlers would close that circle and keep the screen alive.
    auto self = weakSelf<TripCarDingDanViewController>();
    // Builds an input field wired to this screen. The outer captures by reference are fine because
    // it is called within this method, while the event handlers copy the weak pointer since they
    // run later.
    auto field = [&](const Rect& frame, const std::string& text) {
        auto f = std::make_shared<TextField>(frame);
        f->setText(text);
        f->setFont(Font::systemFontOfSize(13));
        f->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
        f->setReturnKeyType(ReturnKeyType::Done);
        f->setDelegate(std::weak_ptr<TextFieldDelegate>(me));
        // The editing events reach the two handlers a second time, as they always have.
        f->addTargetActionForControlEvents([self](Control& c) {
            if (auto s = self.lock()) s->textFieldDidBeginEditing(static_cast<TextField&>(c));
        }, ControlEventEditingDidBegin);
        f->addTargetActionForControlEvents([self](Control& c) {
            if (auto s = self.lock()) s->textFieldDidEndEditing(static_cast<TextField&>(c));
        }, ControlEventEditingDidEnd);
        scroll->addSubview(f);
        return f;
    };
    scroll->addSubview(CoachTicketService::row({10, 265, 70, 30}, localized("life_tran_buy_number")));
    goupiaoShu_ = field({85, 265, 60, 30}, "1");
    // The tag must be set for the digit check to apply to this field.
    goupiaoShu_->setTag(kCountTag);
    goupiaoShu_->setTextAlignment(TextAlignment::Center);
    auto hint = CoachTicketService::row({145, 265, 150, 30}, localized("life_tran_not_over_3"));
    hint->setTextColor(Color::red_());
    scroll->addSubview(hint);
    scroll->addSubview(CoachTicketService::row({10, 295, 80, 30}, localized("life_tran_ticket_owner_name")));
    name_ = field({100, 295, w - 140, 30}, userContext_->userName());
    scroll->addSubview(CoachTicketService::row({10, 325, 80, 30}, localized("life_tran_pls_input_name")));
    tel_ = field({100, 325, w - 160, 30}, userContext_->userTelNumber());
    auto must = CoachTicketService::row({w - 50, 325, 50, 30}, localized("life_tran_must_fill"));
    must->setTextColor(Color::red_());
    scroll->addSubview(must);
    // Under the phone row, not over it: it ends before the confirm button.
    auto notice = CoachTicketService::row({10, 355, w - 10, 30}, localized("life_tran_buy_ticket_hint"), 12);
    notice->setTextColor(Color::red_());
    scroll->addSubview(notice);

    auto confirm = std::make_shared<Button>(Rect{10, 390, w - 20, 35});
    confirm->layer()->setCornerRadius(4);
    confirm->layer()->setMasksToBounds(true);
    confirm->setTitleForState(localized("life_tran_confirm_buy_ticket"));
    confirm->setTitleColorForState(Color::white());
    confirm->setBackgroundImageForState(UserContext::buttonImageFromColorFrame(Color::rgb(37, 156, 243), {0, 0, w - 20, 35}));
    confirm->addTargetActionForControlEvents(self, &TripCarDingDanViewController::tijiaoNew, ControlEventTouchUpInside);
    scroll->addSubview(confirm);
}

void TripCarDingDanViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// An empty text passes, which lets a deletion through, since its replacement text is empty. The
// test goes byte by byte, so digits outside ASCII are refused.
bool TripCarDingDanViewController::validateNumber(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Judges the inserted text, not the resulting one. Pasting "1a" into the count is refused as a
// whole, and the name and phone fields take any text.
bool TripCarDingDanViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range,
                                                                                           const std::string& text) {
    return field.tag() != kCountTag || validateNumber(text);
}

// Giving up the focus ends the editing, and that is what starts the recount for the count field.
bool TripCarDingDanViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

// Lifts the form by a fixed step. The end handler must use the same step for the same field, or
// the form would drift with every edit.
void TripCarDingDanViewController::textFieldDidBeginEditing(TextField& field) {
    moveView(&field == goupiaoShu_.get() ? -30 : -60);
}

// The form goes back down before the count is checked. Running this twice for a count of 4 with 5
// seats does no harm: the first run puts "1" back, and the second finds 1 and works out the same
// amounts.
void TripCarDingDanViewController::textFieldDidEndEditing(TextField& field) {
    moveView(&field == goupiaoShu_.get() ? 30 : 60);
    if (&field == goupiaoShu_.get()) countEnded();
}

// Moves relative to the current frame, so the result depends on earlier moves. The animation holds
// the view itself and not the screen.
void TripCarDingDanViewController::moveView(double by) {
    auto shown = view();
    View::animateWithDurationAnimations(0.3, [shown, by] {
        Rect frame = shown->frame();
        frame.origin.y += by;
        shown->setFrame(frame);
    });
}

// Checks the seats first and the limit second. With 5 seats, 6 leaves the text and the amounts as
// they were, 4 is set back to one ticket, and 3 gives 3 x 65 + 3 x 2 = 201.00. An empty field
// counts as 0 and shows 0.00.
void TripCarDingDanViewController::countEnded() {
    const int n = integerOf(goupiaoShu_->text());
    if (n > yuPiaoCount_) {
        CoachTicketService::toast(localized("life_tran_ticket_not_enough"), view());
        return;
    }
    if (n > xianzhiGoumaiCount_) {
        goupiaoShu_->setText("1");
        noePrices_ = seatPrice_;
        nowServicePtices_ = servicePrice_;
        showAmount();
        CoachTicketService::toast(localized("life_tran_most_3_ticket"), view());
        return;
    }
    noePrices_ = seatPrice_ * static_cast<float>(n);
    nowServicePtices_ = servicePrice_ * static_cast<float>(n);
    showAmount();
}

void TripCarDingDanViewController::showAmount() { label7_->setText(twoDecimals(noePrices_ + nowServicePtices_)); }

// Checks count, holder and phone in that order and stops at the first that fails, with its own
// message. Nothing is sent and no overlay appears until the three have passed.
void TripCarDingDanViewController::tijiaoNew(Control&) {
    const std::string count = goupiaoShu_->text(), holder = name_->text(), phone = tel_->text();
    const int n = integerOf(count);
    if (count.empty() || n <= 0) {
        CoachTicketService::toast(localized("life_tran_input_ticket_num"), view());
        return;
    }
    if (holder.empty()) {
        CoachTicketService::toast(localized("life_tran_input_ticket_person_name"), view());
        return;
    }
    // Counts UTF-16 units, not bytes, and compares the length alone.
    if (utf16::length(phone) != 11) {
        CoachTicketService::toast(localized("life_tran_input_ticket_person_tel"), view());
        return;
    }
    // Kept in a member because the reply, which arrives later in the callback, has to take it
    // down.
    overlay_ = ProgressHUD::showHUDAddedToAnimated(view(), true);
    overlay_->setLabelText(localized("life_tran_uploading"));
    overlay_->setColor(Color{0, 0, 0, 0.2});
    overlay_->setOpaque(false);

    // The service gets one entry per ticket, and they are alike: a count of 2 sends the same
    // holder and phone twice.
    Value passengers = Value::array();
    for (int i = 0; i < n; ++i) passengers.push_back({{"Name", holder}, {"Phone", phone}, {"IDCard", ""}});
    const Value user = {{"UserName", holder}, {"Phone", phone}, {"IDCard", ""}};
    const Value shedule = {{"tyId", tyid_},
                           {"scode", startStationIdStr_},
                           {"sname", startStationNameStr_},
                           {"ecode", terminalStationIdStr_},
                           {"ename", terminalStationNameStr_},
                           {"lineName", busLineStr_},
                           {"departdate", departDateStr_},
                           {"dtime", departTimeStr_},
                           {"regularno", busNumberStr_},
                           {"price", piaoJiaStr_}};
    // The user id is the phone number of the user context, not the one typed into the form. The
    // three JSON texts are component-encoded because they travel as plain parameters. One that
    // cannot be written goes out empty.
    CoachTicketService::send(
        "addorderinfo",
        {{"userid", userContext_->userTelNumber()},
         {"source", CoachTicketService::kSource},
         {"passengers", CoachTicketService::componentEncoded(passengers.dump())},
         {"user", CoachTicketService::componentEncoded(toJson(user).value_or(""))},
         {"shedule", CoachTicketService::componentEncoded(toJson(shedule).value_or(""))}},
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<TripCarDingDanViewController>()), 1);
}

void TripCarDingDanViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0 && status != 1) return;
    // The overlay goes before the reply is judged. Otherwise a refused order, which returns just
    // below, would leave it covering the form.
    if (status == 1 && overlay_) {
        overlay_->hide(true);
        overlay_.reset();
    }
    auto ok = CoachTicketService::accepted(reply, code, "network_fail", view());
    if (!ok) return;
    if (status == 0) {
        const auto seats = CoachTicketService::read<QuerySeatInfoRsp>(*ok);
        const std::string& left = seats.leftnum();
        label5_->setText(localized("life_tran_last_ticket") + left);
        yuPiaoCount_ = integerOf(left);
        // The seat price comes from the text the opener set, while the fee comes from the reply.
        // Text that is no number gives 0.
        seatPrice_ = std::strtof(piaoJiaStr_.c_str(), nullptr);
        servicePrice_ = std::strtof(seats.serverprice().c_str(), nullptr);
        // The amounts start at one ticket, matching the "1" the count field is created with.
        noePrices_ = seatPrice_;
        nowServicePtices_ = servicePrice_;
        label6_->setText(CoachTicketService::formatAmounts(localized("life_tran_ticket_price"), double(seatPrice_ + servicePrice_),
                                       double(seatPrice_), double(servicePrice_)));
        showAmount();
        return;
    }
    // Reached for an accepted order, since the seat reply returned above. The price goes on as the
    // opener's text, and the fee is printed without decimals, so 2 becomes "2" and not "2.00".
    auto pay = std::make_shared<CarPayViewController>();
    pay->setBusNumberStr(busNumberStr_);
    pay->setStartStationNameStr(startStationNameStr_);
    pay->setTerminalStationNameStr(terminalStationNameStr_);
    pay->setDepartDateStr(departDateStr_);
    pay->setDepartTimeStr(departTimeStr_);
    pay->setTicketNum(goupiaoShu_->text());
    pay->setPrice(piaoJiaStr_);
    char fee[32];
    std::snprintf(fee, sizeof fee, "%.0f", static_cast<double>(servicePrice_));
    pay->setServerPrice(fee);
    pay->setAllPrice(label7_->text());
    pay->setOrderid(CoachTicketService::read<AddOrderInfoRsp>(*ok).orderid());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(pay, true);
}
