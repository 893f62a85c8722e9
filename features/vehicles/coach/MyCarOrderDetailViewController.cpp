/*
 * Puts up eight empty labels, asks for the order by its id, and fills the labels when the reply
 * arrives. The id is read once, in viewDidLoad(), so it must be set before the view loads. The
 * labels and the texts are matched purely by position.
 */
#include "features/vehicles/coach/MyCarOrderDetailViewController.h"

#include "features/vehicles/coach/CoachTicketService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
// Nothing else here refers to this object; its constructor does the registering during static
// initialization.
const RegisterViewController<MyCarOrderDetailViewController> registeredMyCarOrderDetailViewController(
    MyCarOrderDetailViewController::kClassName);

using platform::localized;
}  // namespace

void MyCarOrderDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("life_tran_order_detail"));
    setLeftButtonHiden(false);
    const double w = double(width());
    auto scroll = std::make_shared<ScrollView>(view()->bounds());
    scroll->setContentSize({w, 520});
    view()->addSubview(scroll);
    CoachTicketService::addHeading(*scroll, {15, 0, w - 15, 45}, localized("life_tran_order_info"), 16, 45);
    // Eight lines of 30 points starting at 50 end at 290, well inside the content height of 520.
    double y = 50;
    for (auto& line : lines_) {
        line = std::make_shared<Label>(Rect{15, y, w - 30, 30});
        line->setFont(Font::systemFontOfSize(14));
        scroll->addSubview(line);
        y += 30;
    }
    // Sent last, so that the labels exist whenever the callback runs.
    CoachTicketService::send("queryorderandticketinfo", {{"orderid", orderid_}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<MyCarOrderDetailViewController>()), 0);
}

void MyCarOrderDetailViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0) return;
    auto ok = CoachTicketService::accepted(reply, code, "exception_occured", view());
    if (!ok) return;
    const auto detail = CoachTicketService::read<QueryOrderAndTicketInfoRsp>(*ok);
    // An accepted reply without an order leaves the labels empty and shows no message.
    if (!detail.hasOrder()) return;
    const CoachOrder& order = detail.order();
    // The order of these texts is the order on screen. The loop below runs over lines_, so there
    // must be at least as many texts as labels.
    const std::string texts[] = {
        localized("life_tran_order_number") + ":" + order.orderid(),
        localized("life_tran_order_status") + order.status(),
        localized("life_tran_total_order_price") + order.sumprice(),
        localized("life_tran_reserve_time") + CoachTicketService::plusAsSpace(order.addtime()),
        localized("life_tran_start_addr") + order.sname(),
        localized("life_tran_dest_addr") + order.ename(),
        localized("life_tran_depart_time") + CoachTicketService::plusAsSpace(order.departuredate()),
        localized("life_tran_ticket_count") + order.ticketsnum(),
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(texts[i]);
}
