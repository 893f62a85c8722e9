#pragma once
// The balances of the payment accounts, in fen, by number: one for every
// stand-in of the process, as the payment service and the application's
// server read the same account. The payment stand-in pays from them (and
// sets them anew when it starts, as a restarted service holds its fixture's
// again); the message port's payment-account summary ("3.9.1") names them.
// They start as the holders' of sandbox/fixtures/payment/accounts.json.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// "72", "72.5" or "72.00" yuan in fen; nothing for any other text.
std::optional<std::uint64_t> fenOfYuan(const std::string& text);
// Fen as yuan with two decimals: "72.50".
std::string yuanText(std::uint64_t fen);

class AccountBalances {
public:
    static AccountBalances& shared();

    // The fixture's balances again, and no others.
    void reset();
    // Whether the number has an account here.
    bool has(const std::string& number) const;
    // Its balance; nought for a number without an account.
    std::uint64_t of(const std::string& number) const;
    void set(const std::string& number, std::uint64_t fen);

private:
    AccountBalances();

    mutable std::mutex mutex_;
    std::map<std::string, std::uint64_t> balances_;
};

}  // namespace sandbox
