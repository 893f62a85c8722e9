#pragma once
// One top-up product in the grid: its face value over its price, framed;
// blue while chosen, grey otherwise.
#include <memory>

#include "features/life-payments/petrol/PetroCompanyInfo.h"
#include "platform/ui/Button.h"

namespace platform {
class Label;
}

class PetrolProductButton : public platform::Button {
public:
    explicit PetrolProductButton(const platform::Rect& frame);
    const char* className() const override { return "PetrolProductButton"; }

    void updatePetrolProduct(const PetroProduct& product);
    void onSelectStateChanged(bool selected);
    const PetroProduct& product() const { return product_; }
    const std::shared_ptr<platform::Label>& proValueLabel() const { return proValueLabel_; }
    const std::shared_ptr<platform::Label>& payValueLabel() const { return payValueLabel_; }
    // "%g" of the text read as a single-precision number.
    static std::string shortAmount(const std::optional<std::string>& text);

private:
    PetroProduct product_;
    std::shared_ptr<platform::Label> proValueLabel_, payValueLabel_;
};
