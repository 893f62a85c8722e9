/*
 * Tells the server that an order is paid and remembers the order id until the server confirms it.
 * send stores the id first and removes it only on confirmation, so an id whose reply fails or
 * never comes is still there for resendPending.
 */
#include "features/vehicles/violations/WeizhangFinishNotice.h"

#include <algorithm>

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/DealCarIllegalinfoByOwn.pb.h"
#include "platform/foundation/Value.h"

using platform::Value;

std::vector<std::string> WeizhangFinishNotice::pending() {
    std::vector<std::string> ids;
    auto text = UserContext::readInfoWithKey(kPendingKey);
    if (!text) return ids;
    // Parsing without exceptions: damaged text gives a value that is not an array and so counts as
    // an empty list.
    Value list = Value::parse(*text, nullptr, false);
    if (!list.is_array()) return ids;
    for (const auto& id : list)
        if (id.is_string() && !id.get<std::string>().empty()) ids.push_back(id.get<std::string>());
    return ids;
}

void WeizhangFinishNotice::store(const std::vector<std::string>& ids) {
    if (ids.empty()) return UserContext::removeInfoWidthKey(kPendingKey);
    UserContext::saveInfoWithValueKey(Value(Value(ids).dump()), kPendingKey);
}

void WeizhangFinishNotice::add(const std::string& id) {
    auto ids = pending();
    // Resending adds the same id again, so duplicates are kept out here.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    store(ids);
}

void WeizhangFinishNotice::remove(const std::string& id) {
    auto ids = pending();
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    store(ids);
}

void WeizhangFinishNotice::send(const std::string& orderId, Done done) {
    // Stored before the request goes out, since no reply may ever come.
    if (!orderId.empty()) add(orderId);
    auto message = WeizhangSupport::signedIn<DealCarIllegalinfoByOwn>().setOrderId(orderId).build();
    PostUtil::create()->newMsgTypeContentCallBack(
        "dealCarIllegalinfoByOwn", message->data(),
        [orderId, done = std::move(done)](const Value* reply, const std::string& code) {
            const bool confirmed = code == "1" && VehicleReply::head(reply).resultCode() == "0";
            if (confirmed) remove(orderId);
            // done gets a null reply when the exchange itself failed.
            if (done) done(code == "1" ? reply : nullptr, confirmed);
        });
}

void WeizhangFinishNotice::resendPending() {
    // pending returns a copy, so removals during the loop do no harm.
    for (const auto& id : pending()) send(id, nullptr);
}
