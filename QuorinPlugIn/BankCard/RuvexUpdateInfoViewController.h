#pragma once
// The name and the identity-card number an account still lacks, asked for
// before the identity-card photos: Next lights for a name and a number of
// the card's form, and hands both to the upload screen. It sends nothing.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
}

class RuvexUpdateInfoViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexUpdateInfoViewController";
    static constexpr const char* kBadIdNo = "请输入合法的身份证号码";
    RuvexUpdateInfoViewController() : RuvexBaseViewController(kClassName) {}
    ~RuvexUpdateInfoViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::shared_ptr<platform::TextField> nameTextField() const { return nameTextField_.lock(); }
    std::shared_ptr<platform::TextField> idNoTextField() const { return idNoTextField_.lock(); }
    std::shared_ptr<platform::Button> nextBtn() const { return nextBtn_.lock(); }

    void next(platform::Control&);
    void back();
    // 15 or 18 characters, digits but for a last "x" or "X".
    bool verifyIdentityCardNum() const;
    static bool matchesInStringWithRegularExpressionText(const std::string& pattern, const std::string& text);
    void setupBtnNexLighten();

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

private:
    std::weak_ptr<platform::TextField> nameTextField_, idNoTextField_;
    std::weak_ptr<platform::Button> nextBtn_;
};
