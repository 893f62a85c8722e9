#include "QuorinPlugIn/Account/Wallet/VesquinPasswordPanel.h"

#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/RuvexTextFieldView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void VesquinPasswordPanel::build(platform::View& view, const std::string& prompt, double buttonY,
                                 std::weak_ptr<platform::TextFieldDelegate> owner,
                                 std::function<void(platform::Control&)> action) {
    const double width = VesquinLook::screenWidth();
    const bool narrow = VesquinLook::isNarrowScreen();
    promptLabel_ = VesquinLook::centredLabel({0, 26, width, 21}, prompt, platform::Color::rgb(121, 121, 121),
                                             platform::Font::boldSystemFontOfSize(narrow ? 15 : 17));
    view.addSubview(promptLabel_);
    pswUIView_ = std::make_shared<platform::View>(platform::Rect{35, 72, width - 70, 46});
    view.addSubview(pswUIView_);
    payUIButton_ = VesquinLook::blueButton({30, buttonY, width - 60, narrow ? 45.0 : 50.0}, "下一步", 4);
    payUIButton_->addTargetActionForControlEvents(std::move(action), platform::ControlEventTouchUpInside);
    view.addSubview(payUIButton_);
    viewPW_ = loadBundleNib<RuvexTextFieldView>("RuvexTextFieldView");
    viewPW_->setFrame(pswUIView_->bounds());
    viewPW_->setPwTextDelegate(std::move(owner));
    pswUIView_->addSubview(viewPW_);
    VesquinLook::light(*payUIButton_, false);
}

void VesquinPasswordPanel::keyAnnounced(const platform::TextField& field, platform::Range range) {
    const std::size_t length = field.text().size();
    if (payUIButton_) VesquinLook::light(*payUIButton_, range.length == 1 ? length > 4 : length > 6);
}

std::string VesquinPasswordPanel::entry() const {
    auto field = viewPW_ ? viewPW_->tfPW() : nullptr;
    return field ? field->text() : std::string();
}

void VesquinPasswordPanel::focus() {
    if (auto field = viewPW_ ? viewPW_->tfPW() : nullptr) field->becomeFirstResponder();
}

void VesquinPasswordPanel::unfocus() {
    if (auto field = viewPW_ ? viewPW_->tfPW() : nullptr) field->resignFirstResponder();
}
