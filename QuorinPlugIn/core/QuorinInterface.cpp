#include "QuorinPlugIn/core/QuorinInterface.h"

#include "QuorinPlugIn/core/Session.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

using namespace platform;

namespace {
std::optional<QuorinInterface::TestOutcome>& outcome() {
    static std::optional<QuorinInterface::TestOutcome> o;
    return o;
}
std::optional<RuvexOrder>& last() {
    static std::optional<RuvexOrder> o;
    return o;
}
}  // namespace

std::shared_ptr<QuorinInterface> QuorinInterface::create() { return std::shared_ptr<QuorinInterface>(new QuorinInterface()); }

void QuorinInterface::setTestOutcome(std::optional<TestOutcome> o) { outcome() = o; }
std::optional<QuorinInterface::TestOutcome> QuorinInterface::testOutcome() { return outcome(); }
std::optional<RuvexOrder> QuorinInterface::lastOrder() { return last(); }

void QuorinInterface::InitQuorinLibOrder(const std::shared_ptr<ViewController>& caller, const RuvexOrder& order) {
    caller_ = caller;
    order_ = order;
    last() = order;
    auto session = Session::Instance();
    session->vcMain = caller;
    session->delegate = delegate_;
    session->quorin = shared_from_this();
    session->anOrderType = order.orderType;
    session->strOrderType = std::to_string(order.orderType);
    session->strOrderNO = order.orderNo;
    session->strOrderSession = order.orderNo;
    session->aPaySelect = 1;
    session->aPickupType = order.pickupType;
    session->strMobileNo = order.mobileNo;
    // The plug-in's own screens come with the plug-in; until then a payment
    // ends as the test outcome says, or as left by the user.
    const auto answer = outcome().value_or(TestOutcome::Left);
    if (!outcome()) Log::system().warn("QuorinInterface: no payment screens; order {} ends unpaid", order.orderNo);
    auto self = shared_from_this();
    Dispatch::main().async([self, answer] {
        switch (answer) {
        case TestOutcome::Left: self->finish(nullptr); break;
        case TestOutcome::Error: {
            Value data = {{"Error", "支付失败"}};
            self->finish(&data);
            break;
        }
        case TestOutcome::Success: {
            const auto& o = *self->order_;
            Value data = {{"Success", "支付成功"}, {"BackURL", ""},          {"BackData", ""},
                          {"OrderAmount", ""},      {"MerchantOrderNo", o.orderNo}, {"MerchantName", ""},
                          {"DiscountAmount", "0"}};
            self->finish(&data);
            break;
        }
        }
    });
}

void QuorinInterface::finish(const Value* data) {
    if (auto delegate = delegate_.lock()) delegate->QuorinInterfaceDidFinishWithData(*this, data);
    order_.reset();  // the payment's state goes once it has been reported
    Session::Instance()->clear();
}
