#pragma once
// The door into the wallet: a branded waiting page that initialises a
// wallet session, looks the user's number up and then offers registration
// or certification, or opens the wallet function asked for ("QRCODE" the pay
// code, "CHARGE" the top-up page, "CARDMNG" the bank-card page; none: only
// make sure the account is ready). It runs again on every appearance.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZqvLib/ZendalBaseViewController.h"

class ZendalLoadingBar;
namespace platform {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace platform

class ZqvStartViewController : public ZendalBaseViewController {
public:
    const char* className() const override { return "ZqvStartViewController"; }

    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }
    const std::optional<std::string>& targetVC() const { return targetVC_; }
    void setTargetVC(std::optional<std::string> target) { targetVC_ = std::move(target); }
    std::shared_ptr<platform::ViewController> sourceVC() const { return sourceVC_.lock(); }
    void setSourceVC(const std::shared_ptr<platform::ViewController>& source) { sourceVC_ = source; }

    const std::string& REGURL() const { return regUrl_; }
    const std::string& CHARGEURL() const { return chargeUrl_; }
    const std::string& CARDMNGURL() const { return cardMngUrl_; }
    const std::string& m_mcid() const { return mcid_; }
    const std::string& m_deviceid() const { return deviceId_; }
    const std::string& m_ver() const { return ver_; }
    int alterCount() const { return alterCount_; }
    const std::shared_ptr<ZendalLoadingBar>& loadBar() const { return loadBar_; }
    const std::shared_ptr<platform::Button>& backButton() const { return back_; }
    // The waiting page's own spinner, which turns while the page waits for the service.
    const std::shared_ptr<platform::ActivityIndicatorView>& spinner() const { return spinner_; }
    // The banner text for a target.
    static std::string bannerText(const std::optional<std::string>& target);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    void goBack(platform::Control&) { leave(); }
    void leave();
    void initialised(const std::any& data);
    void lookedUp(const std::any& data);
    void barpayState(const std::any& data);
    void pushByName(const char* name, const std::shared_ptr<platform::ViewController>& source);
    // An alert that asks the user: the page no longer waits, so its spinner stops.
    void ask(long tag, const std::string& message, const std::string& cancel, const std::vector<std::string>& others = {});
    void waiting(bool on);

    std::string phoneNumber_;
    std::optional<std::string> targetVC_;
    std::weak_ptr<platform::ViewController> sourceVC_;
    std::string regUrl_, chargeUrl_, cardMngUrl_;
    std::string mcid_, deviceId_, ver_;
    int alterCount_ = 0;
    std::shared_ptr<ZendalLoadingBar> loadBar_;
    std::shared_ptr<platform::Button> back_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    std::shared_ptr<platform::Label> waitLabel_;
};
