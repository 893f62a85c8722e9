/*
 * Declares a controller that is its own alert handler, request listener and text field delegate,
 * so one object holds the whole exchange. The caller sets the current limit, viewDidLoad creates
 * the controls, and the later callbacks rely on those controls existing. Amounts are whole yuan
 * throughout.
 */
#pragma once
// Changes the pay code's monthly limit: five fixed amounts, the six-digit
// pay password, a confirmation, then the limit transaction.
#include <memory>
#include <vector>

#include "ZqvLib/ZendalBaseViewController.h"

class ZendalLoadingBar;
namespace platform {
class Button;
class TextField;
}  // namespace platform

class ZQVModifyBalanceViewController : public ZendalBaseViewController {
public:
    const char* className() const override { return "ZQVModifyBalanceViewController"; }

    long currentUserBalance() const { return currentUserBalance_; }
    // Call before the view loads; setting it later doesn't repaint the buttons.
    void setCurrentUserBalance(long amount) { currentUserBalance_ = amount; }
    long chosenBalance() const { return chosenBalance_; }
    const std::vector<std::shared_ptr<platform::Button>>& bts() const { return bts_; }
    const std::shared_ptr<platform::TextField>& pwdTextField() const { return pwdTextField_; }
    const std::shared_ptr<platform::Button>& btChangeBalance() const { return btChangeBalance_; }

    void viewDidLoad() override;
    // Marks the button whose tag equals the amount, and adopts that amount if none is chosen yet.
    void refreshChoose(long amount);
    void chooseBalance(platform::Control& sender);
    void confirmModify(platform::Control&);
    // Passes no text, unlike the reset offered after a refused request.
    void forgetPwdButton(platform::Control&) { openPasswordReset(std::nullopt); }
    void goback(platform::Control&);
    void hideInput();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    // Needs the button made in viewDidLoad.
    void enableConfirm(bool on);
    long currentUserBalance_ = 0;
    // Zero until a button is tapped or the current limit matches one.
    long chosenBalance_ = 0;
    // Also held by the view; kept here for repainting.
    std::vector<std::shared_ptr<platform::Button>> bts_;
    std::shared_ptr<platform::TextField> pwdTextField_;
    std::shared_ptr<platform::Button> btChangeBalance_;
    std::shared_ptr<ZendalLoadingBar> loading_;
};
