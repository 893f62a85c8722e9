#pragma once
// Told by the SMS check when the payer without an account has registered the
// number it was given.
#include <string>

class FillBankCardNoQuorinRegisterDelegate {
public:
    virtual ~FillBankCardNoQuorinRegisterDelegate() = default;
    virtual void callBackQuorinRegisterSuccess(const std::string& mobileNo) = 0;
};
