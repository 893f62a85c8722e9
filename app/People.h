#pragma once
// One contact read from the phone's address book.
#include <string>

struct People {
    std::string name;        // last name followed by first name
    std::string cellphone;   // the 11-digit mobile number
    std::string availableFlowCoin = "0";
    std::string gapForNext = "0.0";
    std::string _register = "0";
    bool isSelect = false;

    bool operator==(const People&) const = default;
};
