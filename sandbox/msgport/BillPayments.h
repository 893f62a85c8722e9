#pragma once
// The utility-bill orders the application's server has made and the bills
// paid by them, as its payment records list them ("3.25.1") and detail them
// ("3.26.1"). Each order ("chargeWaterElectronicGasAccount") gets a serial of
// its own when it is made; the finish notice of its payment ("3.15.1"), from
// the number that made it and for the order's amount, marks it paid.
//
// Kept across the stand-in's restarts in sandbox-payments.json in the given
// folder (the sandbox root): an order not paid for a day, as the order book
// keeps it, a paid bill for a year, as long as the records list reaches back.
// The number is kept only as its HMAC under a random key of the sandbox's
// own, sandbox-payments.key beside it; both files are owner-only. What is held
// in memory answers when the files cannot be written (a full disk).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"

namespace sandbox {

struct BillPayment {
    std::string serial;
    std::string type;  // "water", "electronic" or "gas"
    std::string pubsysId;
    std::string account;
    std::string payment;          // yuan, as the order named it
    std::int64_t orderedAt = 0;   // milliseconds since the epoch
    std::int64_t paidAt = 0;      // 0 until paid; each later than the book's paid before
    bool paid() const { return paidAt != 0; }
};

class BillPayments {
public:
    static constexpr std::chrono::hours kUnpaidKept{24};
    static constexpr std::chrono::hours kPaidKept{24 * 366};

    explicit BillPayments(std::filesystem::path folder);

    // A new order of the number: its serial, never given before.
    std::string ordered(const std::string& number, BillPayment order);
    // Marks the number's order paid (once: a repeated notice keeps the first
    // time); false for a serial the number did not order or another amount.
    bool paid(const std::string& number, const std::string& serial, const std::string& payment);
    // The number's order of that serial; nothing for another number's.
    std::optional<BillPayment> find(const std::string& number, const std::string& serial) const;
    // The number's paid bills, the latest paid first.
    std::vector<BillPayment> paidBy(const std::string& number) const;
    // Forgets the number's orders and bills, paid or not; how many there were.
    std::size_t forget(const std::string& number);
    // Forgets everything, the files too.
    void clear();

    std::filesystem::path file() const { return folder_ / "sandbox-payments.json"; }
    std::filesystem::path keyFile() const { return folder_ / "sandbox-payments.key"; }

private:
    struct Kept {
        BillPayment payment;
        std::string owner;  // the number's HMAC, hexadecimal
    };
    // Under the lock: the key and the file's orders once, then writing them back.
    void load() const;
    void save() const;
    std::string ownerOf(const std::string& number) const;
    void dropExpired() const;

    const std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable bool keyKept_ = false;  // the key is in its file: what is saved can be read again
    mutable platform::Bytes key_;
    mutable std::map<std::string, Kept> orders_;  // by serial
};

}  // namespace sandbox
