#pragma once
// Card texts the bank-card forms share.
#include <string>

namespace BankCardText {

// The card number as typed, without its grouping blanks.
inline std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// "0" a debit card, "1" a credit card; anything else has no name.
inline std::string cardTypeName(const std::string& type) {
    if (type == "0") return "储蓄卡";
    if (type == "1") return "信用卡";
    return "";
}

}  // namespace BankCardText
