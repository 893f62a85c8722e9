#pragma once
// The base of the checkout page, the pay-password screen and the pay-type
// choose screen: the base screen as it is, and the call its delegate answers
// to pay the order.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexBasePayViewControllerDelegate {
public:
    virtual ~RuvexBasePayViewControllerDelegate() = default;
    virtual void callBackOrderPay() = 0;
};

class RuvexBasePayViewController : public RuvexBaseViewController {
public:
    using RuvexBaseViewController::RuvexBaseViewController;
    const char* className() const override { return "RuvexBasePayViewController"; }
};
