#pragma once
// Scan to pay: the camera screen that reads a merchant's payment code.
#include "app/shell/PelixBaseViewController.h"

class ScanViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ScanViewController";
    const char* className() const override { return kClassName; }
};
