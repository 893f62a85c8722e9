#include "QuorinPlugIn/base/CheckBox.h"

#include <cmath>

#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/ui/ClassRegistry.h"

std::shared_ptr<CheckBox> CheckBox::initWithDelegateWithNormalImageAndSelectedImageWithStyle(
    std::weak_ptr<CheckBoxDelegate> delegate, const std::string& normalImage, const std::string& selectedImage,
    std::int32_t style) {
    auto box = std::make_shared<CheckBox>();
    box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(std::move(delegate), normalImage, selectedImage,
                                                                     style, 0);
    return box;
}

void CheckBox::setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(std::weak_ptr<CheckBoxDelegate> delegate,
                                                                           const std::string& normalImage,
                                                                           const std::string& selectedImage,
                                                                           std::int32_t style, std::int32_t index) {
    delegate_ = std::move(delegate);
    index_ = index;
    setExclusiveTouch(true);
    setBackgroundColor(platform::Color::clear());
    setImageForState(ImageTools::bundleImage(normalImage), platform::ControlStateNormal);
    setImageForState(ImageTools::bundleImage(selectedImage), platform::ControlStateSelected);
    if (!wired_) {
        std::weak_ptr<CheckBox> weak = std::static_pointer_cast<CheckBox>(sharedView());
        addTargetActionForControlEvents(
            [weak](platform::Control&) {
                if (auto box = weak.lock()) box->checkboxBtnChecked();
            },
            platform::ControlEventTouchUpInside);
        wired_ = true;
    }
    setStyle(style);
}

void CheckBox::checkboxBtnChecked() {
    auto keep = sharedView();
    setSelected(!isSelected());
    checked_ = isSelected();
    if (auto delegate = delegate_.lock()) delegate->didSelectedCheckBoxCheckedIndexed(*this, checked_, index_);
}

void CheckBox::setChecked(bool checked) {
    if (checked == isSelected()) return;
    checkboxBtnChecked();
}

platform::Rect CheckBox::imageRectForContentRect(const platform::Rect& content) const {
    const double w = content.width(), h = content.height();
    if (style_ == 1) return {w - 20, (h - 15) / 2, 15, 15};
    if (style_ == 2) return {0, (h - 15) / 2, 15, 15};
    return {content.center(), {0, 0}};
}

platform::Rect CheckBox::titleRectForContentRect(const platform::Rect& content) const {
    const double w = content.width(), h = content.height();
    if (style_ == 1) return {};
    if (style_ == 2) return {20, 0, w - 20, h};
    const double width = std::floor(w);
    return {(bounds().width() - width) / 2, 0, width, h};
}

namespace {
const platform::RegisterView<CheckBox> registeredCheckBox("CheckBox");
}
