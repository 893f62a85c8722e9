#include "QuorinPlugIn/BankCard/LargeMoneyProvinceChoose.h"

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/UpgradeBankAgreementViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<LargeMoneyProvinceChoose> LargeMoneyProvinceChoose::me() {
    return std::static_pointer_cast<LargeMoneyProvinceChoose>(self());
}

void LargeMoneyProvinceChoose::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("btnSelectProvinceAndCity", btnSelectProvinceAndCity_);
    c.outlet("viewAgreement", viewAgreement_);
    c.outlet("agreeCheckBox", agreeCheckBox_);
    c.outlet("btnNext", btnNext_);
    c.action<&LargeMoneyProvinceChoose::selectProviinceAndCityAction>(this);
    c.action<&LargeMoneyProvinceChoose::ViewBankUpgradeAgreement>(this);
    c.action<&LargeMoneyProvinceChoose::NextAction>(this);
}

void LargeMoneyProvinceChoose::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    mdProvinces_ = GetProvinces();
    arProvinces_.clear();
    for (const auto& province : mdProvinces_) arProvinces_.push_back(province.first);
    if (!arProvinces_.empty()) loadCities(arProvinces_.front());
    if (auto box = agreeCheckBox()) {
        box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(
            std::weak_ptr<CheckBoxDelegate>(me()), CheckBox::kNormalImage, CheckBox::kSelectedImage, 2, 0);
        box->setChecked(true);
    }
    // Ticked from the start, but Next waits for a choice.
    enableNext(false);
    if (auto next = btnNext()) next->layer()->setCornerRadius(3);
    ReplaceLeftTarget(&LargeMoneyProvinceChoose::CustomBackAction);
}

void LargeMoneyProvinceChoose::enableNext(bool enabled) {
    auto next = btnNext();
    if (!next) return;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void LargeMoneyProvinceChoose::loadCities(const std::string& province) {
    mdCities_ = GetCitiesOfProvice(province);
    arCities_.clear();
    for (const auto& city : mdCities_) arCities_.push_back(city.first);
}

void LargeMoneyProvinceChoose::selectProviinceAndCityAction(platform::Control& sender) {
    Session::Instance()->nReloadPickerViewComponent = 1;
    DropPickerView::Instance()->showDelegateFirstTextsSecondTextsBInit(
        sender.sharedView(), std::weak_ptr<DropPickerViewDelegate>(me()), arProvinces_, arCities_, true);
}

std::vector<std::string> LargeMoneyProvinceChoose::dropPickerViewDidTap(std::int64_t row) {
    mdCities_.clear();
    arCities_.clear();
    if (row >= 0 && std::size_t(row) < arProvinces_.size()) loadCities(arProvinces_[std::size_t(row)]);
    return arCities_;
}

void LargeMoneyProvinceChoose::DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(
    DropPickerView&, const std::shared_ptr<platform::View>&, std::uint64_t first, std::uint64_t second) {
    if (first >= arProvinces_.size()) return;
    const std::string province = arProvinces_[first];
    strProvinceId_ = mdProvinces_[province];
    loadCities(province);
    if (second >= arCities_.size()) return;
    const std::string& city = arCities_[second];
    strCityId_ = mdCities_[city];
    if (auto button = btnSelectProvinceAndCity()) button->setTitleForState(province + "-" + city);
    auto box = agreeCheckBox();
    enableNext(box && box->checked());
}

void LargeMoneyProvinceChoose::didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t) {
    box.setTitleColorForState(checked ? platform::Color::black() : platform::Color::darkGray());
    enableNext(checked);
}

void LargeMoneyProvinceChoose::ViewBankUpgradeAgreement(platform::Control& sender) { AgreementAction(&sender); }

void LargeMoneyProvinceChoose::AgreementAction(platform::Control*) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<UpgradeBankAgreementViewController>(), true);
}

void LargeMoneyProvinceChoose::NextAction(platform::Control&) {
    auto s = Session::Instance();
    s->strLargeMoneyProvince = strProvinceId_;
    s->strLargeMoneyCity = strCityId_;
    if (strProvinceId_.empty() || strCityId_.empty()) {
        ShowMessageBox(kNoChoice);
        return;
    }
    requestSMSUpOrDown();
}

void LargeMoneyProvinceChoose::ProcessSucXML(const QuorinReply& reply) {
    RuvexBaseViewController::ProcessSucXML(reply);
    if (request() != kRequestSMS) return;
    auto s = Session::Instance();
    strSMSJRNNO_ = reply.body("SMSJRNNO");
    s->strSMSJRNNO = strSMSJRNNO_;
    strSMSPort_ = reply.body("SMS_PORT");
    strSMSAnswerURL_ = reply.body("CAPTCHA_URL");
    s->strSMSUpFlag = reply.body("RELSMSTYP");
    if (s->strSMSUpFlag == "1") EnterUpgoingSMSCheck();
    else EnterSMSCheck();
}

void LargeMoneyProvinceChoose::EnterUpgoingSMSCheck() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(
            LargeMoneyUpgradeUpgoingSMSViewController::forUpgrade(strSMSJRNNO_, strSMSPort_, strSMSAnswerURL_), true);
}

void LargeMoneyProvinceChoose::CustomBackAction() { BackToMainVC(std::nullopt); }

namespace {
const platform::RegisterViewController<LargeMoneyProvinceChoose> registeredLargeMoneyProvinceChoose(
    LargeMoneyProvinceChoose::kClassName);
}
