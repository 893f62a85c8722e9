#pragma once
// A page with the question panel's layout and no behaviour of its own.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class PWProtectQuestionViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "PWProtectQuestionViewController";
    PWProtectQuestionViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
};
