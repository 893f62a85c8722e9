#pragma once
// Coin exchange for users of other networks: a titled screen until it is filled.
#include "app/shell/PelixBaseViewController.h"

class ONetCointExchangeViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ONetCointExchangeViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
