#pragma once
// The social-insurance entry: the user types a resident identity-card
// number, the screen checks it here, asks the server for a one-time code
// ("3.17.1") and opens the social-insurance page the server names, with the
// number, the code and the phone number in its query.
#include <memory>
#include <optional>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/TextField.h"

class SheBaoMainViewController : public PelixBaseViewController,
                                 public platform::TextFieldDelegate,
                                 public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "SheBaoMainViewController";
    static constexpr const char* kVerifyCodeType = "3.17.1";
    static constexpr double kRowHeight = 70;
    static constexpr long kQueryTag = 3;
    const char* className() const override { return kClassName; }

    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }
    const std::optional<std::string>& titleFromLast() const { return titleFromLast_; }

    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);
    void getVerifyCode();

    // Region, birth date (1900-1999 for 18 characters) and check character.
    static bool validateIDCardNumber(const std::optional<std::string>& number);

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    bool respondsToCallBackStringErrorCode() const override { return true; }
    void callBackStringErrorCode(const platform::Value* reply, long code) override;

    const std::shared_ptr<platform::TextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::Button>& queryButton() const { return queryButton_; }

private:
    void initViews();
    void toast(const std::string& text);

    std::optional<std::string> titleFromLast_;
    std::shared_ptr<platform::TextField> numberField_;
    std::shared_ptr<platform::Button> queryButton_;
};
