#pragma once
// The order handed to the payment plug-in.
#include <string>

struct RuvexOrder {
    int orderType = 0;   // 0 normal, 7 the WeChat route
    int pickupType = 0;
    int paySelect = 0;   // non-zero starts with the plug-in's init exchange
    std::string orderNo;   // the order's session id from the application server
    std::string mobileNo;  // the payer's phone number
};
