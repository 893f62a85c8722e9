#include "QuorinPlugIn/BankCard/BankInfoFormViewController.h"

#include <algorithm>
#include <cstdio>

#include "QuorinPlugIn/BankCard/BankCardInfoCell.h"
#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Utf16.h"

namespace {

std::string without(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

}  // namespace

BankInfoFormViewController::~BankInfoFormViewController() = default;

std::shared_ptr<BankInfoFormViewController> BankInfoFormViewController::form() {
    return std::static_pointer_cast<BankInfoFormViewController>(self());
}

void BankInfoFormViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("tvFilloutBankInfo", tvFilloutBankInfo_);
    c.action<&BankInfoFormViewController::TapAction>(this);
}

std::size_t BankInfoFormViewController::wouldBeLength(const platform::TextField& field, platform::Range range,
                                                      const std::string& replacement) {
    const std::size_t current = platform::utf16::length(field.text());
    if (range.length > 0) return current - std::min(current, range.length);
    return current + platform::utf16::length(replacement);
}

std::string BankInfoFormViewController::validityFromPicker(const std::string& month, const std::string& year) {
    return without(month, "月") + "/" + without(year.size() > 2 ? year.substr(2) : std::string(), "年");
}

void BankInfoFormViewController::setNextButtonEnabled(platform::Button& next, bool enabled) {
    next.setEnabled(enabled);
    next.setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void BankInfoFormViewController::fillMonthsAndYears(int first, int last) {
    maMonth_.clear();
    maYear_.clear();
    char text[16];
    for (int month = 1; month <= 12; ++month) {
        std::snprintf(text, sizeof text, "%02d", month);
        maMonth_.push_back(std::string(text) + "月");
    }
    for (int year = first; year <= last; ++year) maYear_.push_back("20" + std::to_string(year) + "年");
}

void BankInfoFormViewController::makeEditable(platform::TextField& field, bool editable) {
    field.setEnabled(editable);
    field.setTextColor(editable ? editableTextColor() : readOnlyTextColor());
    if (editable) field.setDelegate(std::weak_ptr<platform::TextFieldDelegate>(form()));
}

// ---- rows

long BankInfoFormViewController::tableViewNumberOfRowsInSection(platform::TableView&, long) {
    if (!cellsLoaded_) {
        cellsLoaded_ = true;
        for (auto& object : platform::InterfaceFile::loadNibNamedOwner(strCellName_, self(), platform::Bundle::named(kBundle)))
            if (auto cell = std::dynamic_pointer_cast<platform::TableViewCell>(object)) arCells_.push_back(cell);
    }
    std::erase_if(arCells_, [this](const platform::TableViewCellPtr& cell) { return dropsRow(*cell); });
    return static_cast<long>(arCells_.size());
}

double BankInfoFormViewController::tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    return row < arCells_.size() ? arCells_[row]->frame().height() : 0;
}

platform::TableViewCellPtr BankInfoFormViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                      const platform::IndexPath& path) {
    const auto& own = arCells_.at(static_cast<std::size_t>(path.row));
    // Each class stands once in a set, so a reused cell is this row's own.
    auto cell = table.dequeueReusableCellWithIdentifier(own->reuseIdentifier());
    if (!cell) {
        cell = own;
        if (prepared_.insert(cell.get()).second) prepare(cell);
    }
    fillRow(*cell);
    return cell;
}

void BankInfoFormViewController::prepare(const platform::TableViewCellPtr& cell) {
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto self = form();
    if (delegatesEveryField())
        for (auto& sub : cell->contentView()->subviews())
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(sub))
                field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    std::weak_ptr<BankInfoFormViewController> weak = self;
    if (auto card = std::dynamic_pointer_cast<BankCardInfoCell>(cell)) {
        if (auto field = card->bankCardTypeUITextField()) {
            field->setText(cardDescription());
            field->setTextColor(readOnlyTextColor());
            field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
            field->setEnabled(false);
        }
    } else if (auto agreement = std::dynamic_pointer_cast<BankInfoAgreementCell>(cell)) {
        cellAgreement_ = agreement;
        agreement->setBackgroundColor(platform::Color::clear());
        if (auto next = agreement->btnNext()) {
            next->layer()->setCornerRadius(3);
            next->addTargetActionForControlEvents(weak, &BankInfoFormViewController::NextAction,
                                                  platform::ControlEventTouchUpInside);
        }
        if (auto link = agreement->btnAgreement())
            link->addTargetActionForControlEvents(weak, &BankInfoFormViewController::agreementAction,
                                                  platform::ControlEventTouchUpInside);
        if (auto box = agreement->btnCheck()) {
            box->addTargetActionForControlEvents(weak, &BankInfoFormViewController::checkAgreementAction,
                                                 platform::ControlEventTouchUpInside);
            box->setBackgroundImageForState(
                ImageTools::bundleImage(isAgree_ ? "checkbox_selected_" : "checkbox_normal_"));
        }
    } else if (auto password = std::dynamic_pointer_cast<RuvexBankInfoSettingPwdCell>(cell)) {
        if (auto field = password->tfPassword()) {
            makeEditable(*field, true);
            field->setSecureTextEntry(true);
        }
        if (auto eye = password->btnShowPw())
            eye->addTargetActionForControlEvents(weak, &BankInfoFormViewController::showPwdAction,
                                                 platform::ControlEventTouchUpInside);
    }
    if (storesRowReference(*cell)) storeReference(cell);
    prepareRow(*cell);
    if (cell == cellAgreement_) isBtnNexLighten();
}

void BankInfoFormViewController::storeReference(const platform::TableViewCellPtr& cell) {
    if (auto c = std::dynamic_pointer_cast<BankInfoNameCell>(cell)) cellName_ = c;
    else if (auto c = std::dynamic_pointer_cast<BankInfoIDCardCell>(cell)) cellIDCard_ = c;
    else if (auto c = std::dynamic_pointer_cast<BankInfoMobileNOCell>(cell)) cellMobileNO_ = c;
    else if (auto c = std::dynamic_pointer_cast<BankInfoCVV2Cell>(cell)) cellCVV2_ = c;
    else if (auto c = std::dynamic_pointer_cast<BankInfoValidTimeCell>(cell)) cellValidTime_ = c;
    else if (auto c = std::dynamic_pointer_cast<RuvexBankInfoSettingPwdCell>(cell)) cellSettingPwd_ = c;
}

void BankInfoFormViewController::removeRowOfClass(const std::string& className) {
    auto it = std::find_if(arCells_.begin(), arCells_.end(),
                           [&](const platform::TableViewCellPtr& cell) { return className == cell->className(); });
    if (it == arCells_.end()) return;
    const long row = static_cast<long>(it - arCells_.begin());
    arCells_.erase(it);
    if (auto table = tvFilloutBankInfo())
        table->deleteRowsAtIndexPathsWithRowAnimation({platform::IndexPath{0, row}}, platform::TableViewRowAnimation::None);
}

// ---- fields

bool BankInfoFormViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                      platform::Range range,
                                                                                      const std::string& text) {
    const std::size_t length = wouldBeLength(field, range, text);
    const auto is = [&field](const auto& row, auto member) { return row && (row.get()->*member)().get() == &field; };
    bool accepted = true;
    if (is(cellIDCard_, &BankInfoIDCardCell::tfIDCard)) {
        isIDCard_ = length == 15 || length >= 18;
        accepted = length <= 18;
    } else if (is(cellMobileNO_, &BankInfoMobileNOCell::tfMobileNo)) {
        isMobileValid_ = length >= 11;
        accepted = length <= 11;
    } else if (is(cellSettingPwd_, &RuvexBankInfoSettingPwdCell::tfPassword)) {
        isPwd_ = length >= 6;
        accepted = length <= 6;
    } else if (is(cellCVV2_, &BankInfoCVV2Cell::tfCVV2)) {
        // A deletion keeps the flag as it was and changes nothing else.
        if (range.length > 0) return true;
        isCVV2Valid_ = length >= 3;
        accepted = length <= 3;
    } else if (is(cellName_, &BankInfoNameCell::tfName)) {
        isNameValid_ = length > 0;
    }
    isBtnNexLighten();
    return accepted;
}

bool BankInfoFormViewController::textFieldShouldClear(platform::TextField&) {
    if (cellAgreement_)
        if (auto next = cellAgreement_->btnNext()) setNextButtonEnabled(*next, false);
    return true;
}

void BankInfoFormViewController::textFieldDidBeginEditing(platform::TextField& field) {
    auto table = tvFilloutBankInfo();
    auto parent = field.superview();
    if (!table || !parent) return;
    const double y = parent->convertPointToView(field.center(), table.get()).y;
    const long offset = static_cast<long>(y - (view()->bounds().height() - kKeyboardHeight) / 2);
    if (offset >= 1) table->setContentOffsetAnimated({0, static_cast<double>(offset)}, true);
}

// ---- actions

void BankInfoFormViewController::TapAction() {
    view()->endEditing(true);
    if (auto table = tvFilloutBankInfo()) table->setContentOffsetAnimated({0, 0}, scrollsBackAnimated());
}

void BankInfoFormViewController::isBtnNexLighten() {
    if (!cellAgreement_) return;
    if (auto next = cellAgreement_->btnNext()) setNextButtonEnabled(*next, nextRuleHolds());
}

void BankInfoFormViewController::checkAgreementAction(platform::Control&) {
    isAgree_ = !isAgree_;
    if (cellAgreement_)
        if (auto box = cellAgreement_->btnCheck())
            box->setBackgroundImageForState(ImageTools::bundleImage(isAgree_ ? "checkbox_selected_" : "checkbox_normal_"));
    isBtnNexLighten();
}

void BankInfoFormViewController::showPwdAction(platform::Control&) {
    isShowPwd_ = !isShowPwd_;
    if (!cellSettingPwd_) return;
    if (auto field = cellSettingPwd_->tfPassword()) field->setSecureTextEntry(!isShowPwd_);
    if (auto eye = cellSettingPwd_->btnShowPw())
        eye->setBackgroundImageForState(ImageTools::bundleImage(isShowPwd_ ? "Shape_eye.png" : "Shape.png"));
}

void BankInfoFormViewController::selectMonthAndYear(platform::Control& sender) {
    view()->endEditing(true);
    DropPickerView::Instance()->showDelegateFirstTextsSecondTextsBInit(
        sender.sharedView(), std::weak_ptr<DropPickerViewDelegate>(form()), maMonth_, maYear_, false);
    Session::Instance()->nReloadPickerViewComponent = 0;
}

void BankInfoFormViewController::selectInfoAction(platform::Control&) {
    AlertViewTools::showSystemAlertView(kValidityInfoTitle, kValidityInfo);
}

std::vector<std::string> BankInfoFormViewController::dropPickerViewDidTap(std::int64_t) { return maMonth_; }

void BankInfoFormViewController::DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(
    DropPickerView&, const std::shared_ptr<platform::View>& shown, std::uint64_t first, std::uint64_t second) {
    if (first >= maMonth_.size() || second >= maYear_.size()) return;
    const std::string validity = validityFromPicker(maMonth_[first], maYear_[second]);
    validityChosen(validity);
    if (auto button = std::dynamic_pointer_cast<platform::Button>(shown)) {
        button->setTitleForState(validity);
        button->setTitleColorForState(chosenTitleColor());
    }
    isBtnNexLighten();
}
