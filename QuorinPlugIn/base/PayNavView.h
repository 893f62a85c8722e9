#pragma once
// The bar view every plug-in screen asks for: the base bar with a switch button.
#include <memory>

#include "QuorinPlugIn/base/BaseNavView.h"

class PayNavView : public BaseNavView {
public:
    const char* className() const override { return "PayNavView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Button> btnSwitch() const { return btnSwitch_.lock(); }

private:
    std::weak_ptr<platform::Button> btnSwitch_;
};
