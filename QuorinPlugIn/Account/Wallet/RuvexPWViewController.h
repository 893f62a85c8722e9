#pragma once
// A stand-alone first pay password of the wallet mode: a plain field with a
// show-password check box; six digits go on to the SMS check of the account
// opening. Laid out by its interface file.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class RuvexPWViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexPWViewController";
    RuvexPWViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::shared_ptr<platform::Label> lblTextPw() const { return lblTextPw_.lock(); }
    std::shared_ptr<platform::TextField> tfPW() const { return tfPW_.lock(); }
    std::shared_ptr<platform::Button> btnDispalyPw() const { return btnDispalyPw_.lock(); }
    std::shared_ptr<platform::Label> lblTextDispalyPw() const { return lblTextDispalyPw_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

    void initUI();
    // Lit for exactly six digits.
    void checkBtnNextLight();
    void actionBtnDispalyPw(platform::Control&);
    void actionBtnNext(platform::Control&);

private:
    std::weak_ptr<platform::Label> lblTextPw_, lblTextDispalyPw_;
    std::weak_ptr<platform::TextField> tfPW_;
    std::weak_ptr<platform::Button> btnDispalyPw_, btnNext_;
};
