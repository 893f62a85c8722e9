/*
 * Draws a framed grid cell with two centred labels and keeps a copy of the product it shows. The
 * owner fills it with updatePetrolProduct and recolours it with onSelectStateChanged; the class
 * stores no selected flag of its own, so the owner has to remember the choice.
 */
#include "features/life-payments/petrol/PetrolProductButton.h"

#include <cstdio>
#include <cstdlib>

#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutCheck.h"

using namespace platform;

PetrolProductButton::PetrolProductButton(const Rect& frame) : Button(frame) {
    const double w = frame.width(), h = frame.height();
    layer()->setCornerRadius(5);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(UIColorExtend::getColor("d5d5d5"));
    // The face value above the price, their lines one over the other, not overlapping.
    proValueLabel_ = std::make_shared<Label>(Rect{0, 2, w, 0.5 * h - 3});
    proValueLabel_->setFont(Font::systemFontOfSize(16));
    // Starts at 0.5h - 1, exactly where the label above ends: for h = 50 the first spans 2 to 24
    // and this one 24 to 44.
    payValueLabel_ = std::make_shared<Label>(Rect{0, 0.7 * h - 1 - 0.2 * h, w, 0.4 * h});
    payValueLabel_->setFont(Font::systemFontOfSize(10));
    for (const auto& label : {proValueLabel_, payValueLabel_}) {
        label->setTextAlignment(TextAlignment::Center);
        label->setTextColor(UIColorExtend::getColor("d5d5d5"));
        // The choices not taken are drawn faint beside the one taken.
        LayoutCheck::allow(label, LayoutCheck::MayFade, "the choices not taken are drawn faint beside the one taken");
        // Touches on the text must reach the button beneath.
        label->setUserInteractionEnabled(false);
        addSubview(label);
    }
}

// Missing or non-numeric text gives "0"; "50.00" gives "50" and "12.50" gives "12.5", since %g
// drops trailing zeros and keeps six significant digits.
std::string PetrolProductButton::shortAmount(const std::optional<std::string>& text) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(std::strtof(text.value_or("").c_str(), nullptr)));
    return buffer;
}

void PetrolProductButton::updatePetrolProduct(const PetroProduct& product) {
    product_ = product;
    const std::string yuan = lifetext::localized("label_yuan");
    proValueLabel_->setText(shortAmount(product.parvalue) + yuan);
    payValueLabel_->setText("售价 " + shortAmount(product.finaprice) + " " + yuan);
}

void PetrolProductButton::onSelectStateChanged(bool selected) {
    // The grey equals the constructor's, so a new button already looks unchosen. When the choice
    // moves, call this on both the old and the new button.
    const Color colour = UIColorExtend::getColor(selected ? "0091ea" : "d5d5d5");
    layer()->setBorderColor(colour);
    proValueLabel_->setTextColor(colour);
    payValueLabel_->setTextColor(colour);
}
