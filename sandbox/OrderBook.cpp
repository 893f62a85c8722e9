#include "sandbox/OrderBook.h"

namespace sandbox {

OrderBook& OrderBook::shared() {
    static OrderBook book;
    return book;
}

void OrderBook::orderMade(const std::string& orderNo, MadeOrder order) {
    if (orderNo.empty()) return;
    std::lock_guard lock(mutex_);
    orders_[orderNo] = std::move(order);
}

std::optional<MadeOrder> OrderBook::find(const std::string& orderNo) const {
    std::lock_guard lock(mutex_);
    auto it = orders_.find(orderNo);
    if (it == orders_.end()) return std::nullopt;
    return it->second;
}

void OrderBook::clear() {
    std::lock_guard lock(mutex_);
    orders_.clear();
}

}  // namespace sandbox
