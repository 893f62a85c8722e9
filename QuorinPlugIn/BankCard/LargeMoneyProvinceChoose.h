/*
 * Holds the state and actions of a picker screen that keeps the chosen province and city as ids,
 * apart from the names it lists. Each picker column has a map for lookup and a vector for row
 * order, since a std::map iterates by key and cannot be addressed by row. The controls are weak
 * outlets, and from outside just the dialog flag, the card number and the new-card flag can be
 * set; the other accessors read.
 */
#pragma once
// The province and city choice of the large-amount upgrade: a two-column
// picker, the upgrade agreement's box, then the payment SMS request with the
// choice; its reply leads to the ordinary SMS check or to the upstream one.
// The large-amount agent opens it; its screen comes from its interface file
// in QuorinLibBundle.bundle.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class Button;
}

class LargeMoneyProvinceChoose : public RuvexBaseViewController,
                                 public DropPickerViewDelegate,
                                 public CheckBoxDelegate {
public:
    static constexpr const char* kClassName = "LargeMoneyProvinceChoose";
    static constexpr const char* kTitle = "补充银行卡信息";
    static constexpr const char* kNoChoice = "请选择省/市";

    LargeMoneyProvinceChoose() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // These three setters are for the opener; left alone, both flags stay false and the card
    // number stays empty.
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    const std::string& strBankCardNo() const { return strBankCardNo_; }
    void setStrBankCardNo(std::string value) { strBankCardNo_ = std::move(value); }
    bool bNewBankNo() const { return bNewBankNo_; }
    void setBNewBankNo(bool value) { bNewBankNo_ = value; }

    const std::map<std::string, std::string>& mdProvinces() const { return mdProvinces_; }
    const std::vector<std::string>& arProvinces() const { return arProvinces_; }
    const std::map<std::string, std::string>& mdCities() const { return mdCities_; }
    const std::vector<std::string>& arCities() const { return arCities_; }
    const std::string& strProvinceId() const { return strProvinceId_; }
    const std::string& strCityId() const { return strCityId_; }
    // These three match the journal, port and picture URL that
    // LargeMoneyUpgradeUpgoingSMSViewController::forUpgrade takes, in that order.
    const std::string& strSMSJRNNO() const { return strSMSJRNNO_; }
    const std::string& strSMSPort() const { return strSMSPort_; }
    const std::string& strSMSAnswerURL() const { return strSMSAnswerURL_; }

    // lock() gives null before the outlet is connected and after its view has gone, so test the
    // result before using it.
    std::shared_ptr<platform::Button> btnSelectProvinceAndCity() const { return btnSelectProvinceAndCity_.lock(); }
    std::shared_ptr<platform::View> viewAgreement() const { return viewAgreement_.lock(); }
    std::shared_ptr<CheckBox> agreeCheckBox() const { return agreeCheckBox_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

    void selectProviinceAndCityAction(platform::Control& sender);
    // The row is signed here while the two indexes below are unsigned, so a comparison with a
    // list's size needs a cast.
    std::vector<std::string> dropPickerViewDidTap(std::int64_t row) override;
    void DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(DropPickerView& picker,
                                                                 const std::shared_ptr<platform::View>& shown,
                                                                 std::uint64_t first, std::uint64_t second) override;
    void didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t index) override;
    void ViewBankUpgradeAgreement(platform::Control& sender);
    // Takes a pointer where the neighbouring actions take a reference, so its type allows a call
    // with no control behind it.
    void AgreementAction(platform::Control* sender);
    void NextAction(platform::Control& sender);
    void ProcessSucXML(const QuorinReply& reply) override;
    void EnterUpgoingSMSCheck();
    void CustomBackAction();

private:
    std::shared_ptr<LargeMoneyProvinceChoose> me();
    void enableNext(bool enabled);
    // The cities of that province into mdCities and arCities.
    void loadCities(const std::string& province);

    // Weak, so the screen does not keep a control alive once its view has let go of it.
    std::weak_ptr<platform::Button> btnSelectProvinceAndCity_, btnNext_;
    std::weak_ptr<platform::View> viewAgreement_;
    std::weak_ptr<CheckBox> agreeCheckBox_;
    std::map<std::string, std::string> mdProvinces_, mdCities_;
    std::vector<std::string> arProvinces_, arCities_;
    std::string strProvinceId_, strCityId_, strSMSJRNNO_, strSMSPort_, strSMSAnswerURL_, strBankCardNo_;
    bool isFromDialog_ = false, bNewBankNo_ = false;
};
