/*
 * Declares a page that is its own delegate for text fields, the unbind alert and named server
 * replies. An owner sets the embedding flag before the view loads, then calls requestBindedLicense
 * when it wants the data brought up to date. Adding and deleting report to the public callback,
 * the query to the private licenseReply, and both routes end in showBound once the binding is
 * known to have changed.
 */
#pragma once
// The driving-licence page: binds one licence to the signed-in number (its
// number and file number), shows the bound licence and cancels the binding.
// The entry screen embeds it as its second tab; the violation detail pushes
// it on its own.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

class DriverLicense;
namespace platform {
class Label;
class NavigationController;
class ScrollView;
}  // namespace platform

class DriverLicenseViewController : public PelixBaseViewController,
                                    public PostCallBackDelegate,
                                    public platform::TextFieldDelegate,
                                    public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "DriverLicenseViewController";
    // The tag is what buttonTouch checks: it acts on kUnbindTag and returns for others. The bind
    // button has its own handler and doesn't pass through there.
    static constexpr long kBindTag = 9;
    static constexpr long kUnbindTag = 8;
    const char* className() const override { return kClassName; }
    ~DriverLicenseViewController() override;

    bool isSubView() const { return isSubView_; }
    // Call this before the view loads. The layout reads the flag once, so a later change doesn't
    // resize the panels.
    void setIsSubView(bool v) { isSubView_ = v; }
    void setNavController(std::weak_ptr<platform::NavigationController> nav) { navController_ = std::move(nav); }

    void viewDidLoad() override;
    // The sparing way to refresh: it may decide that no query is needed, while
    // getBindingLisenceinfo sends one unless another is pending.
    void requestBindedLicense();
    void backgroundTap() override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void postBindJiazhaoLoadData();
    void addLisenceinfoAndId(const std::string& recordNum, const std::string& id);
    void getBindingLisenceinfo();
    // Expects the binding's own id, taken from the cached licence, not the licence number typed
    // into the form.
    void deleteLisenceinfo(const std::string& bindId);
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void buttonTouch(platform::Control& sender);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    // The state text of a licence status code; nothing for a code without one.
    static std::optional<std::string> stateWithString(const std::optional<std::string>& code);
    void weizhangDisabledNotify();

    // The widget accessors return null until viewDidLoad has built the panels.
    const std::shared_ptr<platform::View>& bindJiashizhengView() const { return bindJiashizhengView_; }
    const std::shared_ptr<platform::ScrollView>& hasBindJiashizhengView() const { return hasBindJiashizhengView_; }
    const std::shared_ptr<platform::TextField>& jiashizhenghaoField() const { return jiashizhenghaoField_; }
    const std::shared_ptr<platform::TextField>& danganbianhaoField() const { return danganbianhaoField_; }
    const std::shared_ptr<platform::Button>& bindButton() const { return bindButton_; }
    const std::shared_ptr<platform::Button>& unBindButton() const { return unBindButton_; }
    const std::shared_ptr<platform::Label>& jiazhaoStatusLabel() const { return jiazhaoStatusLabel_; }
    const std::shared_ptr<platform::Label>& jiazhaoNameLabel() const { return jiazhaoNameLabel_; }
    // Null while no bound licence is known. Otherwise it is the object that WeizhangManager holds
    // too, so a change made through it shows up in both places.
    const std::shared_ptr<DriverLicense>& mBindLicense() const { return mBindLicense_; }
    bool licenseRequesting() const { return licenseRequesting_; }

private:
    void initViews();
    void fillLabels(const std::shared_ptr<DriverLicense>& license);
    // Switches visibility only; call fillLabels first when the licence has changed.
    void showBound(bool bound);
    void licenseReply(const platform::Value* reply, const std::string& code);

    std::shared_ptr<platform::View> bindJiashizhengView_;
    std::shared_ptr<platform::TextField> jiashizhenghaoField_, danganbianhaoField_;
    std::shared_ptr<platform::Button> bindButton_, unBindButton_;
    std::shared_ptr<platform::ScrollView> hasBindJiashizhengView_;
    std::shared_ptr<platform::Label> jiazhaoNameLabel_, jiazhaoChexingLabel_, jiazhaoPointLabel_, jiazhaoStatusLabel_,
        jiazhaoTimeLabel_;
    std::shared_ptr<platform::AlertView> deleteJiazhaoAlertview_;
    // The first flag is true from sending a query to its reply. The second is true from loading
    // the view to the first reply, whether that succeeds or fails, and silences its error
    // messages.
    bool licenseRequesting_ = false, firstRequset_ = false, isSubView_ = false;
    std::weak_ptr<platform::NavigationController> navController_;
    std::shared_ptr<DriverLicense> mBindLicense_;
};
