#pragma once
// The six-dot pay-password entry of the wallet's password screens, built in
// code: a centred prompt, the frame holding the six-dot view on the secure
// pad, and the "下一步" button that lights as digits are typed.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Utf16.h"

namespace platform {
class Button;
class Control;
class Label;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace platform
class RuvexTextFieldView;

class VesquinPasswordPanel {
public:
    // Adds the prompt (y 26), the frame (y 72) and the button (at `buttonY`)
    // to `view`; the six-dot view tells `owner` of every key.
    void build(platform::View& view, const std::string& prompt, double buttonY,
               std::weak_ptr<platform::TextFieldDelegate> owner, std::function<void(platform::Control&)> action);
    // A key the six-dot view passed on: the pad announces a typed digit
    // before it goes in and a deletion after the character went, so six
    // typed digits light the button and five after a deletion keep it lit.
    void keyAnnounced(const platform::TextField& field, platform::Range range);
    std::string entry() const;
    void focus();
    void unfocus();

    const std::shared_ptr<RuvexTextFieldView>& viewPW() const { return viewPW_; }
    const std::shared_ptr<platform::View>& pswUIView() const { return pswUIView_; }
    const std::shared_ptr<platform::Button>& payUIButton() const { return payUIButton_; }
    const std::shared_ptr<platform::Label>& promptLabel() const { return promptLabel_; }

private:
    std::shared_ptr<RuvexTextFieldView> viewPW_;
    std::shared_ptr<platform::View> pswUIView_;
    std::shared_ptr<platform::Button> payUIButton_;
    std::shared_ptr<platform::Label> promptLabel_;
};
