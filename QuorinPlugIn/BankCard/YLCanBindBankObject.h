#pragma once
// One bank a card can be bound with: its code and name, the card's type and
// debit/credit flag, and the card's last four digits.
#include <string>

struct YLCanBindBankObject {
    std::string strBankCode;
    std::string strBankName;
    std::string strBankCardType;
    std::string strBankDCFlag;
    std::string strBankLast4Num;
};
