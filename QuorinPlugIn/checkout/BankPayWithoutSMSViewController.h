#pragma once
// A small page of the bank-card road without an SMS code; it has no
// behaviour of its own.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BankPayWithoutSMSViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "BankPayWithoutSMSViewController";
    BankPayWithoutSMSViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
};
