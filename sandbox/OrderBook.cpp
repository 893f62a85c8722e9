#include "sandbox/OrderBook.h"

#include "platform/foundation/Files.h"

using platform::Value;

namespace sandbox {
namespace {

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

OrderBook& OrderBook::shared() {
    static OrderBook book;
    return book;
}

std::filesystem::path OrderBook::file() { return platform::Files::sandboxRoot() / "sandbox-orders.json"; }

void OrderBook::load() const {
    if (loaded_) return;
    loaded_ = true;
    const auto text = platform::Files::readText(file());
    if (!text) return;
    const Value all = Value::parse(*text, nullptr, false);
    if (!all.is_object()) return;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Value& kept = it.value();
        if (!kept.is_object() || !kept.value("msgType", Value()).is_string()) continue;
        orders_[it.key()] = Kept{MadeOrder{kept["msgType"].get<std::string>(), kept.value("fields", Value::object())},
                                 kept.value("madeAt", std::int64_t{0}), kept.value("paid", false)};
    }
}

void OrderBook::save() const {
    Value all = Value::object();
    for (const auto& [orderNo, kept] : orders_)
        all[orderNo] = Value{{"msgType", kept.order.msgType}, {"fields", kept.order.fields}, {"madeAt", kept.madeAt},
                             {"paid", kept.paid}};
    platform::Files::writeAtomically(file(), all.dump());
}

void OrderBook::orderMade(const std::string& orderNo, MadeOrder order) {
    if (orderNo.empty()) return;
    // The user's number and session token have no place in a file of the sandbox.
    if (order.fields.is_object()) {
        order.fields.erase("cellphone");
        order.fields.erase("accessToken");
    }
    std::lock_guard lock(mutex_);
    load();
    orders_[orderNo] = Kept{std::move(order), now()};
    save();
}

std::optional<MadeOrder> OrderBook::find(const std::string& orderNo) const {
    std::lock_guard lock(mutex_);
    load();
    auto it = orders_.find(orderNo);
    if (it == orders_.end()) return std::nullopt;
    if (now() - it->second.madeAt > std::chrono::seconds(kKept).count()) {
        orders_.erase(it);
        save();
        return std::nullopt;
    }
    MadeOrder found = it->second.order;
    found.madeAt = it->second.madeAt;
    found.paid = it->second.paid;
    return found;
}

bool OrderBook::markPaid(const std::string& orderNo, std::int64_t madeAt) {
    std::lock_guard lock(mutex_);
    load();
    auto it = orders_.find(orderNo);
    if (it == orders_.end() || it->second.paid || it->second.madeAt != madeAt) return false;
    it->second.paid = true;
    save();
    return true;
}

void OrderBook::reload() {
    std::lock_guard lock(mutex_);
    orders_.clear();
    loaded_ = false;
}

void OrderBook::clear() {
    std::lock_guard lock(mutex_);
    orders_.clear();
    loaded_ = true;
    std::error_code ignored;
    std::filesystem::remove(file(), ignored);
}

}  // namespace sandbox
