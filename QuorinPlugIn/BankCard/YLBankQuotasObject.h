#pragma once
// One bank's row of the limits table, as the server sends it.
#include <string>

struct YLBankQuotasObject {
    std::string strBankCode;
    std::string strBankName;
    std::string strSupportCardType;  // as shown: "借", "贷", "借、贷"
    std::string strDayQuotas;
    std::string strMonthQuotas;
};
