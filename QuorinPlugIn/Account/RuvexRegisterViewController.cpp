/*
 * Drives the registration form: a table built from a nib, whose password fields switch the next
 * button on and whose next button starts the checks and a request to the server. Most handlers
 * hang on registerCell_, which stays null until the table first asks for the form's cell, so they
 * test it before use. Typing only measures length through the two valid flags; the rules
 * themselves run in nextStep. The reply comes back through ProcessSucXML, which shows a notice or
 * pushes the SMS check. The left button's way back is chosen once, in viewDidLoad.
 */
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/RegisterViewCell.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/core/PassEntity.h"
#include "QuorinPlugIn/core/PassValueDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Utf16.h"

namespace {
const char* const kBadLoginPW = "密码由6-16位字母（区分大小写），数字或特殊字符组成";
// Shared by each refusal of checkPayPW except the one for an empty password.
const char* const kWeakPayPW = "Zendal支付密码由不连续的6位数字组合";
}  // namespace

// Gives null when the scene of that name is of another class, since the cast is checked.
std::shared_ptr<RuvexRegisterViewController> RuvexRegisterViewController::initWithNibNameBundle(
    const std::string& nibName, const std::string& bundle) {
    auto board = platform::Storyboard::storyboardWithNameBundle(kStoryboard, platform::Bundle::named(bundle));
    return std::dynamic_pointer_cast<RuvexRegisterViewController>(board->instantiateViewControllerWithIdentifier(nibName));
}

RuvexRegisterViewController::~RuvexRegisterViewController() = default;

// Unchecked downcast of the base's shared pointer to this object; the weak targets and delegates
// below are made from it.
std::shared_ptr<RuvexRegisterViewController> RuvexRegisterViewController::me() {
    return std::static_pointer_cast<RuvexRegisterViewController>(self());
}

void RuvexRegisterViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("myTableView", myTableView_);
    c.action<&RuvexRegisterViewController::TapAction>(this);
}

void RuvexRegisterViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    // The bar is made first, because the lines below look it up to set its title and hide its
    // right button.
    CreateCommonNav("PayNavView");
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText(kTitle);
        if (auto right = bar->btnRight()) right->setHidden(true);
    }
    // The first match wins: with bIsFirstPage_ set, isFromLoginDialog_ no longer matters, and with
    // neither set the left button runs cancel, which may hand the number back. Changing a flag
    // after this point has no effect.
    if (bIsFirstPage_) ReplaceLeftTarget(&RuvexRegisterViewController::backup);
    else if (isFromLoginDialog_) ReplaceLeftTarget(&RuvexRegisterViewController::navbackAction);
    else ReplaceLeftTarget(&RuvexRegisterViewController::cancel);
    if (auto table = myTableView()) {
        auto self = me();
        // Both links are weak, so the table does not keep the controller alive. They are set
        // before reloadData, which needs them to ask for the rows.
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
        table->reloadData();
        table->setContentOffset({0, 0});
    }
}

// ---- the table ----

void RuvexRegisterViewController::loadCells() {
    // The nib is loaded once and its views are kept, so the row count, the heights and the cells
    // all speak of the same set. Each table callback calls this itself, so their order does not
    // matter. An empty result does not count as loaded: the next callback tries again.
    if (!arCells_.empty()) return;
    arCells_ = platform::InterfaceFile::loadNibNamedOwner(kCellNib, me(), platform::Bundle::named(kBundle));
}

long RuvexRegisterViewController::tableViewNumberOfRowsInSection(platform::TableView&, long) {
    loadCells();
    return long(arCells_.size());
}

double RuvexRegisterViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                     const platform::IndexPath& path) {
    loadCells();
    // A negative row becomes a huge unsigned value, so the one comparison below turns it away
    // together with rows past the end, with height 0.
    const auto row = std::size_t(path.row);
    return row < arCells_.size() ? arCells_[row]->frame().height() : 0;
}

// Takes a cell the table can reuse, else the nib's own cell, else a plain one, so the result is
// never null.
platform::TableViewCellPtr RuvexRegisterViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                       const platform::IndexPath& path) {
    loadCells();
    const auto row = std::size_t(path.row);
    // Null for a row past the end and for a nib view that is no table cell; both end at the plain
    // cell below.
    auto nibCell = row < arCells_.size() ? std::dynamic_pointer_cast<platform::TableViewCell>(arCells_[row]) : nullptr;
    platform::TableViewCellPtr cell;
    if (nibCell) cell = table.dequeueReusableCellWithIdentifier(nibCell->className());
    if (!cell && nibCell) {
        // Wiring is done only when the nib's own cell is taken. A dequeued cell skips it, so its
        // buttons do not get the same targets a second time.
        cell = nibCell;
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        if (auto form = std::dynamic_pointer_cast<RegisterViewCell>(cell)) {
            registerCell_ = form;
            form->setBackgroundColor(platform::Color::clear());
            auto self = me();
            std::weak_ptr<platform::TextFieldDelegate> delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self);
            // The number field reports to this delegate too, but its edits match neither password
            // field and pass unjudged.
            for (const auto& field : {form->tfMobileNo(), form->tfLoginPW(), form->tfPayPW()})
                if (field) field->setDelegate(delegate);
            // The controller owns the cell through registerCell_; strong targets in its buttons
            // would close a cycle and keep both alive.
            std::weak_ptr<RuvexRegisterViewController> weak = self;
            if (auto b = form->btnLoginPW())
                b->addTargetActionForControlEvents(weak, &RuvexRegisterViewController::clickLoginPWAction,
                                                   platform::ControlEventTouchUpInside);
            if (auto b = form->btnPayPW())
                b->addTargetActionForControlEvents(weak, &RuvexRegisterViewController::clickPayPWAction,
                                                   platform::ControlEventTouchUpInside);
            if (auto next = form->nextUIButton()) {
                next->addTargetActionForControlEvents(weak, &RuvexRegisterViewController::nextStep,
                                                      platform::ControlEventTouchUpInside);
                // Matches the two valid flags, which start false; paintNext enables it once both
                // are true.
                next->setEnabled(false);
            }
        }
    }
    if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "empty");
    // Reused cells pass here as well. An empty mobileToReg_ leaves the field's text alone.
    if (auto form = std::dynamic_pointer_cast<RegisterViewCell>(cell); form && !mobileToReg_.empty())
        if (auto mobile = form->tfMobileNo()) mobile->setText(mobileToReg_);
    return cell;
}

// ---- the fields ----

bool RuvexRegisterViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                          platform::Range range,
                                                                                          const std::string&) {
    // No edit is ever refused here: each path returns true, and only a flag and the next button
    // change.
    if (!registerCell_) return true;
    bool* flag = nullptr;
    if (&field == registerCell_->tfLoginPW().get()) flag = &isLoginPswValid_;
    else if (&field == registerCell_->tfPayPW().get()) flag = &isPayPswValid_;
    // The number field stops here. For a password, typing onto five characters gives 5 > 4, so the
    // sixth turns the flag on; deleting from seven gives 7 > 6 and leaves six, still on; deleting
    // from six turns it off.
    if (!flag) return true;
    // Judged by the length before the edit, one character at a time.
    const std::size_t before = platform::utf16::length(field.text());
    *flag = range.length == 0 ? before > 4 : before > 6;
    paintNext();
    return true;
}

// Clearing empties the field in one step, so its flag goes off whatever the length was. Clearing
// the number leaves the button as it is.
bool RuvexRegisterViewController::textFieldShouldClear(platform::TextField& field) {
    if (!registerCell_) return true;
    if (&field == registerCell_->tfLoginPW().get()) isLoginPswValid_ = false;
    else if (&field == registerCell_->tfPayPW().get()) isPayPswValid_ = false;
    else return true;
    paintNext();
    return true;
}

void RuvexRegisterViewController::paintNext() {
    auto next = registerCell_ ? registerCell_->nextUIButton() : nullptr;
    if (!next) return;
    // Length alone opens the button and the number is not counted, so nextStep still has to check
    // the number and the password rules.
    const bool on = isLoginPswValid_ && isPayPswValid_;
    next->setEnabled(on);
    next->setBackgroundColor(on ? PayLook::kBlue : PayLook::kGrey);
}

// The flag comes in by reference, so one body serves both password fields. It flips even when the
// field or button is missing; true shows the text in plain, false masks it again.
void RuvexRegisterViewController::toggleShown(const std::shared_ptr<platform::TextField>& field,
                                              const std::shared_ptr<platform::Button>& button, bool& shown) {
    if (field) field->becomeFirstResponder();
    shown = !shown;
    if (button) button->setBackgroundImageForState(ImageTools::bundleImage(shown ? "Shape_eye.png" : "Shape.png"));
    if (field) field->setSecureTextEntry(!shown);
}

void RuvexRegisterViewController::clickLoginPWAction(platform::Control&) {
    if (registerCell_) toggleShown(registerCell_->tfLoginPW(), registerCell_->btnLoginPW(), isShowLoginPW_);
}

void RuvexRegisterViewController::clickPayPWAction(platform::Control&) {
    if (registerCell_) toggleShown(registerCell_->tfPayPW(), registerCell_->btnPayPW(), isShowPayPW_);
}

void RuvexRegisterViewController::TapAction() { view()->endEditing(true); }

// ---- the rules ----

std::optional<std::string> RuvexRegisterViewController::checkLoginPW(const std::string& password) {
    // The order decides the message when several rules break: seventeen digits get the general
    // text because length is tested before the all-number rule, while "12345678" goes on to the
    // all-number rule. Sixteen UTF-16 units still pass the length test.
    if (password.empty()) return "登录密码不能为空";
    if (platform::utf16::length(password) > 16 || NSStringEx::isBlank(password) || NSStringEx::isChinaese(password))
        return kBadLoginPW;
    if (NSStringEx::isAllNumber(password)) return "登录密码不能全是数字";
    if (NSStringEx::isAllCharacter(password)) return "登录密码不能全是字母";
    if (NSStringEx::isAllSpecialCharacter(password)) return "登录密码不能全是特殊符号";
    return std::nullopt;
}

// "1234567" stops at the length test and "12a456" at the digit test, so the sequence and repeat
// tests see nothing but digits.
std::optional<std::string> RuvexRegisterViewController::checkPayPW(const std::string& password) {
    if (password.empty()) return "Zendal支付密码不能为空";
    if (platform::utf16::length(password) >= 7) return kWeakPayPW;
    // The pay password travels as a PIN block of decimal digits: anything
    // else would only be refused by the server after the SMS code was spent.
    if (password.find_first_not_of("0123456789") != std::string::npos) return kWeakPayPW;
    if (NSStringEx::IsSequenceNumber(password) || NSStringEx::IsInvertedSequenceNumber(password) ||
        NSStringEx::IsSameNumber(password))
        return kWeakPayPW;
    return std::nullopt;
}

// ---- next ----

void RuvexRegisterViewController::nextStep(platform::Control&) {
    if (!registerCell_) return;
    auto mobile = registerCell_->tfMobileNo();
    auto login = registerCell_->tfLoginPW();
    auto pay = registerCell_->tfPayPW();
    const std::string number = mobile ? mobile->text() : std::string();
    if (number.empty()) {
        ShowMessageBox("请输入手机号！");
        return;
    }
    // Both checks have run before the loop starts, but only the first refusal is shown, the login
    // password's ahead of the pay password's. A missing field counts as empty and is refused.
    for (const auto& verdict : {checkLoginPW(login ? login->text() : std::string()),
                                checkPayPW(pay ? pay->text() : std::string())})
        if (verdict) {
            ShowMessageBox(*verdict);
            return;
        }
    // The request below is given only the delegate, so the number has to be in the session before
    // it goes out.
    Session::Instance()->strWillLoginMobileNo = number;
    VeltoHttpRequest::sharedClient()->requestIsHasRegisterWithDelegate(asDelegate());
    // Marks which reply is awaited; ProcessSucXML ignores replies under another mark.
    setRequest(kCheckRegistered);
}

void RuvexRegisterViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() != kCheckRegistered) return;
    // Only exactly "Y" keeps the user on this screen; any other value goes on to the SMS check.
    if (reply.body("REG_FLG") == "Y") showNotice("", kRegistered);
    else openSMSCheck();
}

void RuvexRegisterViewController::openSMSCheck() {
    if (!registerCell_) return;
    // A missing field is passed on as empty text instead of being dereferenced.
    auto text = [](const std::shared_ptr<platform::TextField>& field) { return field ? field->text() : std::string(); };
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIsRegister(true);
    check->setMobile(text(registerCell_->tfMobileNo()));
    check->setLoginPW(text(registerCell_->tfLoginPW()));
    check->setPayPW(text(registerCell_->tfPayPW()));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

// ---- ways back ----

void RuvexRegisterViewController::backup() { BackToMainVC(std::nullopt); }

void RuvexRegisterViewController::cancel() {
    auto mobile = registerCell_ ? registerCell_->tfMobileNo() : nullptr;
    // The number goes back only when it has exactly eleven units and the weakly held listener
    // still exists; a half-typed one is dropped. It is handed over before the pop, so the listener
    // has it when its screen returns.
    if (auto listener = passDelegate(); listener && mobile && platform::utf16::length(mobile->text()) == 11) {
        PassEntity entity;
        entity.string1 = mobile->text();
        listener->passValue(entity);
    }
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void RuvexRegisterViewController::navbackAction() {
    // The pop can drop the navigation stack's hold on this controller, and vcBase_ is read
    // afterwards, so a local reference keeps the object alive to the end.
    auto keep = me();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    auto dialog = Session::Instance()->ruvexDialogLoginController;
    // Without a dialog or a base screen the pop still stands and only the dialog's return is
    // skipped. The navigation controller's view is preferred as its parent, with the base's own
    // view as the fallback.
    if (!dialog || !vcBase_) return;
    if (auto baseNav = vcBase_->navigationController()) baseNav->view()->addSubview(dialog);
    else vcBase_->view()->addSubview(dialog);
}

namespace {
// Constructed at static initialization, registering the class under the name that is also the
// default scene name.
const platform::RegisterViewController<RuvexRegisterViewController> registeredRuvexRegisterViewController(
    RuvexRegisterViewController::kClassName);
}
