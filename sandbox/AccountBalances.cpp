#include "sandbox/AccountBalances.h"

#include <regex>

#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"

using platform::Value;

namespace sandbox {
namespace {

// The holders' balances of the payment fixture: whole fen in digits.
std::map<std::string, std::uint64_t> fixtureBalances() {
    std::map<std::string, std::uint64_t> out;
    const auto text = readFixture(fixturesFolder("payment") / "accounts.json");
    const Value accounts = text ? Value::parse(*text, nullptr, false) : Value();
    const Value holders = accounts.is_object() ? accounts.value("holders", Value::object()) : Value::object();
    for (const auto& [number, holder] : holders.items()) {
        const std::string digits = holder.is_object() ? holder.value("balance", "0") : "0";
        const bool whole = !digits.empty() && digits.size() <= 15 && digits.find_first_not_of("0123456789") == std::string::npos;
        out[number] = whole ? std::stoull(digits) : 0;
    }
    return out;
}

}  // namespace

std::optional<std::uint64_t> fenOfYuan(const std::string& text) {
    static const std::regex yuan("([0-9]{1,12})(?:\\.([0-9]{1,2}))?");
    std::smatch match;
    if (!std::regex_match(text, match, yuan)) return std::nullopt;
    std::string cents = match[2].str();
    cents.resize(2, '0');
    return std::stoull(match[1].str()) * 100 + std::stoull(cents);
}

std::string yuanText(std::uint64_t fen) {
    return std::to_string(fen / 100) + "." + std::to_string(fen % 100 / 10) + std::to_string(fen % 10);
}

AccountBalances& AccountBalances::shared() {
    static AccountBalances balances;
    return balances;
}

AccountBalances::AccountBalances() : balances_(fixtureBalances()) {}

void AccountBalances::reset() {
    auto fresh = fixtureBalances();
    std::lock_guard lock(mutex_);
    balances_ = std::move(fresh);
}

bool AccountBalances::has(const std::string& number) const {
    std::lock_guard lock(mutex_);
    return balances_.count(number) > 0;
}

std::uint64_t AccountBalances::of(const std::string& number) const {
    std::lock_guard lock(mutex_);
    auto it = balances_.find(number);
    return it == balances_.end() ? 0 : it->second;
}

void AccountBalances::set(const std::string& number, std::uint64_t fen) {
    std::lock_guard lock(mutex_);
    balances_[number] = fen;
}

}  // namespace sandbox
