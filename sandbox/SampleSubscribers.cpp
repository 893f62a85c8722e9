#include "sandbox/SampleSubscribers.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/foundation/Files.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

bool isNumber(const std::string& text) {
    return text.size() == 11 && text[0] == '1' && text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<std::string> optionalText(const platform::Value& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::vector<SampleSubscriber> read() {
    // The table sits beside the stand-ins' folders.
    const auto file = fixturesFolder("subscribers.json");
    auto text = platform::Files::readText(file);
    if (!text) throw std::runtime_error("the sample subscribers' table cannot be read: " + file.string());
    const auto table = platform::Value::parse(*text, nullptr, false);
    if (table.is_discarded() || !table.contains("subscribers") || !table["subscribers"].is_object())
        throw std::runtime_error("the sample subscribers' table is no table: " + file.string());
    std::vector<SampleSubscriber> out;
    for (const auto& [number, row] : table["subscribers"].items()) {
        if (!isNumber(number) || !row.is_object())
            throw std::runtime_error("the sample subscribers' table has a bad row: " + number);
        SampleSubscriber s;
        s.number = number;
        s.signsIn = row.value("signsIn", false);
        s.setAside = row.value("setAside", false);
        s.password = row.value("password", std::string());
        s.smsCode = row.value("smsCode", std::string());
        if (s.signsIn && (s.password.empty() || s.smsCode.empty()))
            throw std::runtime_error("a sample subscriber who signs in needs a password and an SMS code: " + number);
        s.otherNetwork = row.value("network", std::string("own")) == "other";
        s.payPassword = optionalText(row, "payPassword");
        s.walletPayPassword = optionalText(row, "walletPayPassword");
        if (row.contains("contacts") && row["contacts"].is_object()) s.contacts = row["contacts"];
        s.roles = row.value("roles", std::string());
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

}  // namespace

const std::vector<SampleSubscriber>& SampleSubscribers::all() {
    static const std::vector<SampleSubscriber> table = read();
    return table;
}

std::optional<SampleSubscriber> SampleSubscribers::find(const std::string& number) {
    for (const auto& s : all())
        if (s.number == number) return s;
    return std::nullopt;
}

std::string SampleSubscribers::listing() {
    std::ostringstream out;
    for (const auto& s : all()) {
        out << s.number;
        if (s.signsIn) out << "  sign-in " << s.password << " / SMS " << s.smsCode;
        else out << "  no sign-in";
        if (s.otherNetwork) out << "  other network";
        if (s.setAside) out << "  set aside";
        if (s.payPassword) out << "  pay " << *s.payPassword;
        if (s.walletPayPassword) out << "  wallet " << *s.walletPayPassword;
        if (s.contacts.is_object()) out << "  contacts user " << s.contacts.value("user_id", std::string());
        out << "\n    " << s.roles << "\n";
    }
    return out.str();
}

}  // namespace sandbox
