#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"

#include <regex>

#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"

RuvexUpdateInfoViewController::~RuvexUpdateInfoViewController() {
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void RuvexUpdateInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("nameTextField", nameTextField_);
    c.outlet("idNoTextField", idNoTextField_);
    c.outlet("nextBtn", nextBtn_);
    c.action<&RuvexUpdateInfoViewController::next>(this);
}

void RuvexUpdateInfoViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle("补全身份信息");
    if (auto bar = viewBaseNav())
        if (auto right = bar->btnRight()) {
            right->setHidden(false);
            right->setImageForState(nullptr);
            right->setUserInteractionEnabled(false);
            // An empty place on the bar: it neither shows nor answers anything.
            platform::LayoutCheck::allow(right, platform::LayoutCheck::MayBeBlank, "an empty place on the bar: it neither shows nor answers anything");
        }
    ReplaceLeftTarget(&RuvexUpdateInfoViewController::back);
    setupBtnNexLighten();
    auto self = std::static_pointer_cast<RuvexUpdateInfoViewController>(this->self());
    std::weak_ptr<platform::TextFieldDelegate> delegate = self;
    if (auto f = nameTextField()) f->setDelegate(delegate);
    if (auto f = idNoTextField()) f->setDelegate(delegate);
    std::weak_ptr<RuvexUpdateInfoViewController> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextFieldTextDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto screen = weak.lock()) screen->setupBtnNexLighten();
        },
        this);
}

void RuvexUpdateInfoViewController::next(platform::Control&) {
    auto upload = std::make_shared<RuvexIdcardController>();
    if (auto f = nameTextField()) upload->setName(f->text());
    if (auto f = idNoTextField()) upload->setIdno(f->text());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(upload, true);
}

void RuvexUpdateInfoViewController::back() { ruvexWalletBackToMainVC(); }

bool RuvexUpdateInfoViewController::matchesInStringWithRegularExpressionText(const std::string& pattern,
                                                                            const std::string& text) {
    return std::regex_search(text, std::regex(pattern));
}

bool RuvexUpdateInfoViewController::verifyIdentityCardNum() const {
    auto f = idNoTextField();
    return f && matchesInStringWithRegularExpressionText(R"(^(\d{14}|\d{17})(\d|[xX])$)", f->text());
}

void RuvexUpdateInfoViewController::setupBtnNexLighten() {
    auto button = nextBtn();
    if (!button) return;
    auto name = nameTextField();
    const bool on = name && !name->text().empty() && verifyIdentityCardNum();
    button->setEnabled(on);
    button->setBackgroundColor(on ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool RuvexUpdateInfoViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                            platform::Range range,
                                                                                            const std::string& text) {
    if (&field == nameTextField().get()) return range.location < 20 && text != " ";
    if (&field == idNoTextField().get()) return range.location < 18;
    return false;
}

void RuvexUpdateInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    field.resignFirstResponder();
    if (&field == idNoTextField().get() && !verifyIdentityCardNum()) {
        auto alert = std::make_shared<platform::AlertView>("", kBadIdNo, std::weak_ptr<platform::AlertViewDelegate>(),
                                                           "确定");
        alert->show();
    }
    setupBtnNexLighten();
}

bool RuvexUpdateInfoViewController::textFieldShouldReturn(platform::TextField&) {
    view()->endEditing(true);
    return true;
}

namespace {
const platform::RegisterViewController<RuvexUpdateInfoViewController> registeredRuvexUpdateInfoViewController(
    RuvexUpdateInfoViewController::kClassName);
}
