/*
 * Keeps a book of bill orders in memory, by serial, and mirrors it to a JSON file. The public
 * methods take the lock and, apart from clear, call load first, which on first use fetches the key
 * and reads the file. A number is turned into its HMAC by ownerOf, and orders are matched by
 * comparing those, so the key must be in place before any lookup. Changes are made in memory and
 * then written out whole by save.
 */
#include "sandbox/msgport/BillPayments.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/Seal.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace sandbox {
namespace {

// The system clock, not a steady one: these times are saved and compared again after a restart.
std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "SN", the local time of the order and six random digits.
std::string newSerial() {
    // Two orders in the same second differ only by their random digits, which can coincide, so
    // ordered draws again while the serial is in the book.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "SN%Y%m%d%H%M%S", &local);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(platform::Random::uniform(1000000)));
    return std::string(text) + digits;
}

}  // namespace

BillPayments::BillPayments(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Const, with the members it fills mutable, so that lookups can trigger the first reading too. The
// caller holds the lock.
void BillPayments::load() const {
    if (loaded_) return;
    // Set before anything is read, so the early returns below count as loaded too; the file is not
    // tried again until clear resets this.
    loaded_ = true;
    auto key = platform::DeviceKey::get(folder_, "sandbox-payments");
    keyKept_ = key.status != platform::DeviceKey::Status::Unavailable;
    // Without a key of its file (a full disk) the book still answers for this
    // run, under a key of the run's own, and keeps nothing in files.
    key_ = keyKept_ ? std::move(key.key) : platform::Random::bytes(32);
    // Saved owners are HMACs, so those made under another key would match no number.
    if (key.status != platform::DeviceKey::Status::Read) return;  // a new key reads no older file
    const auto text = platform::Files::readText(file());
    // A missing file gives an empty Value, which ends at the next check just as text that is not
    // an object does, leaving the book empty.
    const Value all = text ? Value::parse(*text, nullptr, false) : Value();
    if (!all.is_object()) return;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Value& kept = it.value();
        if (!kept.is_object() || !kept.value("owner", Value()).is_string()) continue;
        BillPayment payment{it.key(),
                            kept.value("type", ""),
                            kept.value("pubsysId", ""),
                            kept.value("account", ""),
                            kept.value("payment", ""),
                            kept.value("orderedAt", std::int64_t{0}),
                            kept.value("paidAt", std::int64_t{0})};
        orders_[it.key()] = Kept{std::move(payment), kept["owner"].get<std::string>()};
    }
    dropExpired();
}

// A paid bill's age runs from its payment, an unpaid order's from its making: one paid after 23
// hours starts a new, longer term. Only memory changes here; the file loses the entries at the
// next save.
void BillPayments::dropExpired() const {
    const auto now = millisecondsNow();
    std::erase_if(orders_, [&](const auto& entry) {
        const BillPayment& p = entry.second.payment;
        return p.paid() ? now - p.paidAt > std::chrono::milliseconds(kPaidKept).count()
                        : now - p.orderedAt > std::chrono::milliseconds(kUnpaidKept).count();
    });
}

void BillPayments::save() const {
    // Under a key that lasts only for this run, the owners written could never be matched by a
    // later one.
    if (!keyKept_) return;
    Value all = Value::object();
    for (const auto& [serial, kept] : orders_) {
        const BillPayment& p = kept.payment;
        all[serial] = Value{{"owner", kept.owner},     {"type", p.type},           {"pubsysId", p.pubsysId},
                            {"account", p.account},    {"payment", p.payment},     {"orderedAt", p.orderedAt},
                            {"paidAt", p.paidAt}};
    }
    // A failed write (a full disk) leaves the file as it was; memory answers.
    platform::Files::writeAtomically(file(), all.dump());
}

// The same number gives the same text under one key, which is what lets owners be compared without
// keeping numbers.
std::string BillPayments::ownerOf(const std::string& number) const {
    return platform::Hex::encode(
        platform::Hmac::compute(platform::DigestAlgorithm::SHA256, key_, platform::bytesOf(number)));
}

std::string BillPayments::ordered(const std::string& number, BillPayment order) {
    std::lock_guard lock(mutex_);
    load();
    dropExpired();
    do order.serial = newSerial();
    while (orders_.count(order.serial));
    order.orderedAt = millisecondsNow();
    order.paidAt = 0;
    // Copied first, because the order is moved into the book on the next line and the serial is
    // still needed for the return.
    const std::string serial = order.serial;
    orders_[serial] = Kept{std::move(order), ownerOf(number)};
    save();
    return serial;
}

bool BillPayments::paid(const std::string& number, const std::string& serial, const std::string& payment) {
    std::lock_guard lock(mutex_);
    load();
    auto it = orders_.find(serial);
    // The amount is compared as text, so "50" and "50.00" are different amounts. An unknown
    // serial, another number's order and a wrong amount all give the same false.
    if (it == orders_.end() || it->second.owner != ownerOf(number) || it->second.payment.payment != payment) return false;
    if (!it->second.payment.paid()) {
        // Strictly later than any paid before: the list's order is the order of payment.
        std::int64_t latest = 0;
        for (const auto& entry : orders_) latest = std::max(latest, entry.second.payment.paidAt);
        // If the latest payment stands at 1000 and the clock also says 1000, or has gone back to
        // 900, this one gets 1001.
        it->second.payment.paidAt = std::max(millisecondsNow(), latest + 1);
        save();
    }
    return true;
}

std::optional<BillPayment> BillPayments::find(const std::string& number, const std::string& serial) const {
    std::lock_guard lock(mutex_);
    load();
    dropExpired();
    auto it = orders_.find(serial);
    if (it == orders_.end() || it->second.owner != ownerOf(number)) return std::nullopt;
    return it->second.payment;
}

std::vector<BillPayment> BillPayments::paidBy(const std::string& number) const {
    std::lock_guard lock(mutex_);
    load();
    dropExpired();
    const std::string owner = ownerOf(number);
    std::vector<BillPayment> paid;
    for (const auto& [serial, kept] : orders_)
        if (kept.owner == owner && kept.payment.paid()) paid.push_back(kept.payment);
    // Should two times be equal, the bills stay in the map's order, by serial.
    std::stable_sort(paid.begin(), paid.end(), [](const BillPayment& a, const BillPayment& b) {
        return a.paidAt > b.paidAt;
    });
    return paid;
}

std::size_t BillPayments::forget(const std::string& number) {
    std::lock_guard lock(mutex_);
    load();
    const std::string owner = ownerOf(number);
    const std::size_t forgotten = std::erase_if(orders_, [&](const auto& entry) { return entry.second.owner == owner; });
    // The whole book is rewritten, so it is left alone when nothing was removed.
    if (forgotten) save();
    return forgotten;
}

void BillPayments::clear() {
    std::lock_guard lock(mutex_);
    orders_.clear();
    // The next call loads again and asks for a key afresh, the old key file being removed below.
    // The error_code forms of remove do not throw, and a file that is not there is no failure.
    loaded_ = false;
    std::error_code ignored;
    std::filesystem::remove(file(), ignored);
    std::filesystem::remove(keyFile(), ignored);
}

}  // namespace sandbox
