#pragma once
// The wallet's base screen. Its screens post actions through the
// application delegate and get each outcome back in
// refreshUIWithResultWithActionResponseWithErrorAtProgress on the main
// thread, told apart by the action name. It keeps the one alert a wallet
// screen shows at a time, the process-wide flag of a visible wallet screen,
// and the wallet session every wallet screen hands to its actions.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DavedActionResult.h"
#include "framework/DavedBaseViewController.h"

class DavedActionRequest;
class RuvexSession;
namespace platform {
class Button;
class NavigationController;
}  // namespace platform

class ZendalBaseViewController : public DavedBaseViewController, public DavedActionResult {
public:
    ~ZendalBaseViewController() override;
    const char* className() const override { return "ZendalBaseViewController"; }

    // The wallet's one shared session, set by the entry screens after an
    // initialisation; main thread only.
    static std::shared_ptr<RuvexSession> currentWalletSession();
    static void setCurrentWalletSession(std::shared_ptr<RuvexSession> session);
    // True from a wallet screen's appearance until one begins to disappear.
    static bool zqvAlterViewFlag();

    // Posts `actionName` with `requestData` (for most actions an array of
    // the request session and the arguments) with this screen as result
    // target while it lives (a reply after it has gone is dropped); null
    // when the application delegate takes no actions.
    std::shared_ptr<DavedActionRequest> postActionRequestData(const std::string& actionName, std::any requestData);

    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string&, int,
                                                                  const std::shared_ptr<DavedActionResponse>&,
                                                                  const std::exception_ptr&, int) override {}

    const std::shared_ptr<platform::AlertView>& m_alertView() const { return alertView_; }
    void setM_alertView(std::shared_ptr<platform::AlertView> alert) { alertView_ = std::move(alert); }
    // Shows an alert through ZendalAlertManager with the title "温馨提示" and
    // remembers it.
    void showAlert(long tag, const std::string& message, const std::string& cancel,
                   const std::vector<std::string>& others = {});

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

    // Forgets the alert and stops listening for its closing; subclasses that
    // answer their own alerts call this first.
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    // Dismisses the remembered alert with button 0, without the screen's answer.
    void closeAlertView();
    // Pops back to the topmost screen of this screen's class or a subclass.
    void backToSelf();
    void getCityCodeShiname(const std::string&, const std::string&) {}

    // The screen the wallet returns to when this one is done (not owned).
    std::shared_ptr<platform::ViewController> sourceController() const { return source_.lock(); }
    void setSourceController(const std::shared_ptr<platform::ViewController>& source) { source_ = source; }

protected:
    // The wallet's blue header bar across the top of the view, with a back
    // button at `back` (the caller wires it) and, when given, a title.
    std::shared_ptr<platform::Button> addHeader(const std::string& title, platform::Rect back = {20, 30, 22, 22});
    // Leaves the wallet towards `source` (popping to it while it is on the
    // stack), else one screen back.
    void returnTo(const std::shared_ptr<platform::ViewController>& source);
public:
    // Pushes the pay-password reset page (the address the entry kept as "ZqvPASSWORDURL").
    void openPasswordReset(const std::optional<std::string>& title);

protected:
    // Pushes the wallet web page screen on `url`.
    void pushWebPage(const std::string& url, const std::optional<std::string>& title,
                     const std::shared_ptr<platform::ViewController>& source);

private:
    std::shared_ptr<platform::AlertView> alertView_;
    std::weak_ptr<platform::NavigationController> nav_;
    std::weak_ptr<platform::ViewController> source_;
};
