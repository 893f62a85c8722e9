#pragma once
// What the bank holds for a card, for the reserved-information page.
#include <string>

struct YLBankReservedInfoObject {
    std::string strBankName;
    std::string strBankCardType;
    std::string strBankCode;
    std::string strBankNumber;
    std::string strBankPhone;
    std::string strName;
    std::string strIDType;
    std::string strIDNumber;
    std::string strSignFlag;
};
