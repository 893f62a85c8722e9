#pragma once
// The plug-in's bar views, laid over the navigation bar by the base screen
// (from interface files of the same names): a back button, a right button
// and the title.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class BaseNavView : public platform::View, public platform::InterfaceBindable {
public:
    const char* className() const override { return "BaseNavView"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Button> btnBack() const { return btnBack_.lock(); }
    std::shared_ptr<platform::Button> btnRight() const { return btnRight_.lock(); }
    std::shared_ptr<platform::Label> lblTitle() const { return lblTitle_.lock(); }

private:
    std::weak_ptr<platform::Button> btnBack_, btnRight_;
    std::weak_ptr<platform::Label> lblTitle_;
};
