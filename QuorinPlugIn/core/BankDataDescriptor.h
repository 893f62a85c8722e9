#pragma once
// Whether a payment must carry the pay password, and request serial numbers.
#include <string>

class BankDataDescriptor {
public:
    // True unless order and user both allow paying without the pay password
    // and the user's password-free amount (strUserNoPWBalance, fen) covers
    // the order amount.
    static bool HasPayPW();
    // A fresh random unsigned 32-bit number in decimal: SERLNO.
    static std::string GetSerialNumber();
    // Always false.
    template <class T>
    static bool HasLargeMoneyPay(const T&) { return false; }
};
