#pragma once
// The short reset's identity check, opened by the base pay screen: the
// security question's answer or an SMS code to the security phone, one
// panel at a time as chosen from the way menu; Next opens the one-page reset
// with the entry.
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/DropMenuView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

class PWProtectPhoneView;
class PWProtectQuestionView;

class PWAuthorizationViewController : public RuvexBaseViewController,
                                      public DropMenuViewDelegate,
                                      public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "PWAuthorizationViewController";
    static constexpr const char* kTitle = "支付密码授权";
    PWAuthorizationViewController() : RuvexBaseViewController(kClassName) {}
    ~PWAuthorizationViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::vector<std::string>& maText() const { return maText_; }
    const std::shared_ptr<PWProtectQuestionView>& aPWProtectQuestionView() const { return aPWProtectQuestionView_; }
    const std::shared_ptr<PWProtectPhoneView>& aPWProtectPhoneView() const { return aPWProtectPhoneView_; }
    std::shared_ptr<platform::View> viewPlaceholder() const { return viewPlaceholder_.lock(); }
    std::string strAnswer;
    std::string strSMSCode;

    void SelectPWQuestionAction(platform::Control& sender);
    void DropMenuViewDidTapViewToShowAtIndex(DropMenuView& menu, const std::shared_ptr<platform::View>& anchor,
                                             std::uint64_t index) override;
    void requestSMSCodeAction(platform::Control&);
    void textFieldDidEndEditing(platform::TextField& field) override;
    void TapAction();
    void NextAction(platform::Control&);

private:
    bool questionShown() const;

    std::vector<std::string> maText_;
    std::shared_ptr<PWProtectQuestionView> aPWProtectQuestionView_;
    std::shared_ptr<PWProtectPhoneView> aPWProtectPhoneView_;
    std::weak_ptr<platform::View> viewPlaceholder_;
};
