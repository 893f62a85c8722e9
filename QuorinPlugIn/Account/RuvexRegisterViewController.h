/*
 * Declares a screen that is set up through plain setters and then runs on callbacks. An opener
 * gets it from initWithNibNameBundle and sets the way-back flags before the view loads, because
 * viewDidLoad reads them once, and the number before the table asks for the form's cell. After
 * that the table callbacks fill arCells_ and registerCell_, the text callbacks keep the two valid
 * flags, and nextStep and ProcessSucXML carry the form to its next screen.
 */
#pragma once
// The account registration: number, login password and six-digit pay
// password, checked by their rules here; an unregistered number goes on to
// the SMS check in its registration mode, which confirms the number and
// sends the registration. Every opener makes it from its scene of the
// storyboard "Register".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class PassValueDelegate;
class RegisterViewCell;

// One object serves as the fields' delegate and as the table's source and delegate, so the
// callbacks share the flags and the cell directly. The links back to it are weak, and something
// else must own it.
class RuvexRegisterViewController : public RuvexBaseViewController,
                                    public platform::TextFieldDelegate,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RuvexRegisterViewController";
    static constexpr const char* kStoryboard = "Register";
    static constexpr const char* kTitle = "注册Zendal账户";
    static constexpr const char* kCellNib = "RegisterViewCell";
    static constexpr const char* kRegistered = "您已是DovraZendal客户";
    // Stored with setRequest when the question goes out and compared in ProcessSucXML to recognise
    // its reply.
    static constexpr std::int32_t kCheckRegistered = 38;

    // The scene of that name in the storyboard "Register" of the bundle.
    static std::shared_ptr<RuvexRegisterViewController> initWithNibNameBundle(const std::string& nibName = kClassName,
                                                                             const std::string& bundle = kBundle);
    RuvexRegisterViewController() = default;
    ~RuvexRegisterViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // ---- set by the openers ----
    bool bIsFirstPage() const { return bIsFirstPage_; }
    // Wins over isFromLoginDialog when both are set.
    void setBIsFirstPage(bool value) { bIsFirstPage_ = value; }
    const std::string& mobileToReg() const { return mobileToReg_; }
    // Written into the number field when the table is handed the form's cell; empty means no
    // number is filled in.
    void setMobileToReg(std::string value) { mobileToReg_ = std::move(value); }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    // Makes the left button run navbackAction, which needs vcBase as well to put the dialog back.
    void setIsFromLoginDialog(bool value) { isFromLoginDialog_ = value; }
    const std::shared_ptr<platform::ViewController>& vcBase() const { return vcBase_; }
    // Read by navbackAction alone; null means the login dialog is not put back.
    void setVcBase(std::shared_ptr<platform::ViewController> value) { vcBase_ = std::move(value); }
    // The screen below that takes the number back when the user leaves.
    std::shared_ptr<PassValueDelegate> passDelegate() const { return passDelegate_.lock(); }
    // Held weakly, so a listener that has gone is skipped by cancel and never kept alive from
    // here.
    void setPassDelegate(std::weak_ptr<PassValueDelegate> value) { passDelegate_ = std::move(value); }

    // ---- state ----
    std::shared_ptr<platform::TableView> myTableView() const { return myTableView_.lock(); }
    const std::vector<std::shared_ptr<platform::View>>& arCells() const { return arCells_; }
    const std::shared_ptr<RegisterViewCell>& registerCell() const { return registerCell_; }
    bool isLoginPswValid() const { return isLoginPswValid_; }
    bool isPayPswValid() const { return isPayPswValid_; }
    bool isShowLoginPW() const { return isShowLoginPW_; }
    bool isShowPayPW() const { return isShowPayPW_; }

    // ---- the rules: the toast of the first rule the text breaks, or nothing ----
    static std::optional<std::string> checkLoginPW(const std::string& password);
    static std::optional<std::string> checkPayPW(const std::string& password);

    // ---- actions ----
    void clickLoginPWAction(platform::Control&);
    void clickPayPWAction(platform::Control&);
    void nextStep(platform::Control&);
    void TapAction();
    void backup();
    void cancel();
    void navbackAction();

    long tableViewNumberOfRowsInSection(platform::TableView& table, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::shared_ptr<RuvexRegisterViewController> me();
    void loadCells();
    void paintNext();
    void toggleShown(const std::shared_ptr<platform::TextField>& field, const std::shared_ptr<platform::Button>& button,
                     bool& shown);
    void openSMSCheck();

    std::weak_ptr<platform::TableView> myTableView_;
    // Owns the nib's views. Empty means not loaded yet, which is the test loadCells relies on.
    std::vector<std::shared_ptr<platform::View>> arCells_;
    // Shares one of the views in arCells_; null until the table first takes that cell.
    std::shared_ptr<RegisterViewCell> registerCell_;
    // These speak of length, not of the password rules; the next button needs both.
    bool isLoginPswValid_ = false, isPayPswValid_ = false;
    // True while the password is shown in plain; toggleShown flips them.
    bool isShowLoginPW_ = false, isShowPayPW_ = false;
    bool bIsFirstPage_ = false;
    std::string mobileToReg_{};
    bool isFromLoginDialog_ = false;
    // A strong reference: the base screen lives at least as long as this controller holds it.
    std::shared_ptr<platform::ViewController> vcBase_{};
    std::weak_ptr<PassValueDelegate> passDelegate_;
};
