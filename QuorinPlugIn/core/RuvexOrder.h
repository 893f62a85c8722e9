#pragma once
// The order a paying screen hands to the payment plug-in.
#include <cstdint>
#include <string>

struct RuvexOrder {
    std::int32_t orderType = 0;   // 7 the WeChat route; any other value card and balance
    std::int32_t pickupType = 0;  // 1: orderNo is an order session (ORDERSESSION), else a merchant order number
    std::int32_t paySelect = 0;   // carried, not read: a run always opens with the initialisation exchange
    std::string orderNo;          // the order session the application server issued
    bool bNotPopToMain = false;   // the end of the run leaves the plug-in's screens in place
    std::string mobileNo;         // the signed-in user's mobile number
};
