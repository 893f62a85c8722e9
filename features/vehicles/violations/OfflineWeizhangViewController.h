#pragma once
// The paper penalty-notice page: the notice's number looked up on the
// server opens its detail and payment; an example picture shows where the
// number stands; a link lists the notices already paid.
#include <memory>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class NavigationController;
}

class OfflineWeizhangViewController : public PelixBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "OfflineWeizhangViewController";
    static constexpr long kHintTag = 1;
    static constexpr long kQueryTag = 2;
    static constexpr long kHandledTag = 3;
    const char* className() const override { return kClassName; }
    ~OfflineWeizhangViewController() override;

    void setNavController(std::weak_ptr<platform::NavigationController> nav) { navController_ = std::move(nav); }
    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);
    void queryPeccByPunish();
    void codeViewHiden();
    void backgroundTap() override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void weizhangDisabledNotify();

    const std::shared_ptr<platform::TextField>& fadanField() const { return fadanField_; }
    const std::shared_ptr<platform::Button>& queryFadanButton() const { return queryFadanButton_; }
    const std::shared_ptr<platform::Button>& queryHandledRecordButton() const { return queryHandledRecordButton_; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }

private:
    void initViews();
    std::shared_ptr<platform::NavigationController> navController() const;

    std::shared_ptr<platform::View> codeView_;
    std::shared_ptr<platform::TextField> fadanField_;
    std::shared_ptr<platform::Button> queryFadanButton_, queryHandledRecordButton_;
    std::weak_ptr<platform::NavigationController> navController_;
};
