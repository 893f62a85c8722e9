#pragma once
// An order as the card-network module knows it.
#include <string>

struct YLOrderObject {
    std::string orderNumber;
    std::string mobile;
    std::string goodsName;
    std::string orderAmount;
};
