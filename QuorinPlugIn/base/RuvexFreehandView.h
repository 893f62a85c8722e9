#pragma once
// The first-use guide of the web pay-type page, from the interface file
// "RuvexFreehandView"; the page wires its button.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}

class RuvexFreehandView : public platform::View, public platform::InterfaceBindable {
public:
    const char* className() const override { return "RuvexFreehandView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    std::shared_ptr<platform::Button> btnKnow() const { return btnKnow_.lock(); }

private:
    std::weak_ptr<platform::Button> btnKnow_;
};
