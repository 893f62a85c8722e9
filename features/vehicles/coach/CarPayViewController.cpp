/*
 * Shows the details of a coach order and a button for each pay type, then opens the pay page of
 * the tapped type. viewDidLoad draws the details and requests the pay types with status 0; their
 * reply creates the buttons. buttonTouch requests the page address with status 1, and that reply
 * pushes the web screen once a non-empty address has passed isPayPageAddress. payList_ and
 * payButtons_ are rebuilt together, because a button's tag is its index in the list.
 */
#include "features/vehicles/coach/CarPayViewController.h"

#include <cstdlib>

#include "app/UserContext.h"
#include "shell/MyWebViewController.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;

namespace {
const RegisterViewController<CarPayViewController> registeredCarPayViewController(CarPayViewController::kClassName);

using platform::localized;

}  // namespace

// The host comes from the pay page setting or, if that is empty, from the base address of the
// coach service. It must match exactly, so a subdomain of it is refused. An address that cannot be
// parsed, or no host to compare with, also gives false.
bool CarPayViewController::isPayPageAddress(const std::string& url) {
    auto address = WebAddress::parse(url);
    if (!address || address->scheme() != "https") return false;
    std::string host = Settings::shared().string("coach.pay_page_host");
    if (host.empty()) {
        auto service = WebAddress::parse(Settings::shared().string("transport.coach_ticket_base_url"));
        if (!service) return false;
        host = service->host();
    }
    return !host.empty() && address->host() == host;
}

void CarPayViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setLeftButtonHiden(false);
    // Set before the pay types are requested, because buttonTouch reads the user's number through
    // it.
    userContext_ = UserContext::getInstance();
    initViews();
    queryAllPayTypes();
}

void CarPayViewController::initViews() {
    setTitleString(localized("life_tran_payment_of_order"));
    const double w = view()->bounds().width();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height())});
    scroll->setContentSize({double(width()), 520});
    view()->addSubview(scroll);
    CoachTicketService::addHeading(*scroll, {15, 0, w, 45}, localized("life_tran_order_detail"), 16, 45);
    // The amounts arrive as text, and text that does not start with a number counts as 0. A price
    // of "45" and a fee of "2" fill the price line with 47, 45 and 2.
    const double seat = std::strtod(price_.c_str(), nullptr), fee = std::strtod(serverPrice_.c_str(), nullptr);
    const std::string lines[] = {
        localized("life_tran_line_number") + busNumberStr_,
        localized("life_tran_start_station") + startStationNameStr_,
        localized("life_tran_arrive_station") + terminalStationNameStr_,
        localized("life_tran_depart_time") + departDateStr_ + " " + departTimeStr_,
        localized("life_tran_ticket_count") + ticketNum_,
        // The order form's price line: its format filled with one ticket's amounts, not shown as a bare format.
        CoachTicketService::formatAmounts(localized("life_tran_ticket_price"), seat + fee, seat, fee),
        localized("life_tran_poundage") + serverPrice_ + "元/张",
        localized("life_tran_total_payment_value") + "  " + allPrice_,
    };
    // Eight rows of 30 points run from 55 to 295, exactly where the pay type heading starts;
    // another row would run into it.
    double y = 55;
    for (const auto& line : lines) {
        scroll->addSubview(CoachTicketService::row({10, y, w - 10, 30}, line));
        y += 30;
    }
    auto payType = CoachTicketService::row({0, 295, double(width()), 30}, localized("life_tran_pay_type"), 15);
    payType->setTextAlignment(TextAlignment::Center);
    scroll->addSubview(payType);
    auto rule = std::make_shared<View>(Rect{0, 325, double(width()), 1});
    rule->setBackgroundColor(Color::rgb(204, 204, 204));
    scroll->addSubview(rule);
}

void CarPayViewController::queryAllPayTypes() {
    CoachTicketService::send("queryallpaytypes", {{"type", "wap"}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarPayViewController>()), 0);
}

// The tag is checked against payList_ before it is used as an index. The tapped type's name is
// kept in payTitle_, because the later reply is read just for the address and the web screen needs
// a title.
void CarPayViewController::buttonTouch(Control& sender) {
    const long index = sender.tag();
    if (index < 0 || index >= static_cast<long>(payList_.size())) return;
    const CoachPayType& item = payList_[static_cast<std::size_t>(index)];
    payTitle_ = item.paytypename();
    CoachTicketService::send("querypayurl",
                             {{"paytype", item.paytype()},
                              {"source", CoachTicketService::kSource},
                              {"orderid", orderid_},
                              {"userid", userContext_->userTelNumber()}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarPayViewController>()), 1);
}

void CarPayViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0 && status != 1) return;
    auto ok = CoachTicketService::accepted(reply, code, "exception_occured", view());
    if (!ok) return;
    if (status == 0) {
        const auto types = CoachTicketService::read<QueryAllPayTypesRsp>(*ok);
        payList_.assign(types.resultListList().begin(), types.resultListList().end());
        // The old buttons must leave the view first, or a second reply would stack new ones on top
        // of them.
        for (auto& old : payButtons_) old->removeFromSuperview();
        payButtons_.clear();
        const double w = double(width());
        auto self = weakSelf<CarPayViewController>();
        for (std::size_t i = 0; i < payList_.size(); ++i) {
            // Buttons are 44 high in steps of 54, which leaves a gap of 10: the first starts at
            // 330, the third at 438.
            const Rect frame{15, 330 + 54.0 * double(i), w - 30, 44};
            auto button = std::make_shared<Button>(frame);
            button->setTitleForState(payList_[i].paytypename());
            button->titleLabel()->setFont(Font::systemFontOfSize(18));
            button->setBackgroundImageForState(
                UserContext::buttonImageFromColorFrame(Color::rgb(37, 156, 243), {0, 0, w - 30, 44}));
            button->layer()->setCornerRadius(3);
            button->layer()->setMasksToBounds(true);
            button->setTag(static_cast<long>(i));
            button->addTargetActionForControlEvents(self, &CarPayViewController::buttonTouch, ControlEventTouchUpInside);
            view()->addSubview(button);
            payButtons_.push_back(button);
        }
        return;
    }
    const std::string url = CoachTicketService::read<QueryPayUrlRsp>(*ok).payurl();
    // The pay page shares the session of the web container: only the service's own page.
    if (!url.empty() && !isPayPageAddress(url)) {
        CoachTicketService::toast(localized("exception_occured"), view());
        return;
    }
    auto web = std::make_shared<MyWebViewController>();
    web->setExchangeJsonString(toJsonWithTitleAndUrl(payTitle_, url));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}
