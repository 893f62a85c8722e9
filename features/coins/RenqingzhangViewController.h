#pragma once
// The user's coin donation records: a titled screen until it is filled.
#include "app/shell/PelixBaseViewController.h"

class RenqingzhangViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "RenqingzhangViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
