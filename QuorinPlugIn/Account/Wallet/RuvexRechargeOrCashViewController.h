#pragma once
// The amount of a balance top-up (function type 2) or withdrawal (4) in the
// wallet mode, with the user's default bound card: a top-up is verified
// first and the server's verdict decides between the top-up, the red-envelope
// payment and the identity-card upload; a withdrawal goes at once. A done
// request shows the result screen. Laid out by its interface file.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class RuvexRechargeOrCashViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexRechargeOrCashViewController";
    static constexpr std::int32_t kRequestVerify = 44;
    static constexpr std::int32_t kRequestRecharge = 46;
    static constexpr std::int32_t kRequestCash = 47;
    static constexpr std::int32_t kRequestRedEnvelope = 5;
    RuvexRechargeOrCashViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // 1 top-up with bound cards, 2 top-up without, 3 withdrawal.
    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t variant) { intoPerfect_ = variant; }
    const std::string& strAuth() const { return strAuth_; }
    std::shared_ptr<platform::Label> lblTextBankcard() const { return lblTextBankcard_.lock(); }
    std::shared_ptr<platform::Label> lblBankCard() const { return lblBankCard_.lock(); }
    std::shared_ptr<platform::Label> lblNewcard() const { return lblNewcard_.lock(); }
    std::shared_ptr<platform::Label> lblFinishTime() const { return lblFinishTime_.lock(); }
    std::shared_ptr<platform::Label> lblTextAmount() const { return lblTextAmount_.lock(); }
    std::shared_ptr<platform::TextField> tfAmount() const { return tfAmount_.lock(); }
    std::shared_ptr<platform::Button> btnOK() const { return btnOK_.lock(); }
    const std::shared_ptr<platform::AlertView>& notice() const { return notice_; }

    void actionBtnOK(platform::Control&);
    void Buttonbank(platform::Control&) {}
    // A bound card picked from a list: pay type 3 is a bank card, the index
    // its place in the session's bound cards.
    void payTypeListDidTapPayTypeAtIndexIsHiddenPasswordPayViewContainer(long payType, long index, bool hidden);
    void checkBtnNextLight();
    // Whether the amount field holds anything.
    bool checkAmountValidiyt() const;

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    // Whether the amount rules take the replacement at that place.
    bool acceptsAmount(const std::string& current, std::size_t at, const std::string& text) const;
    void verified(const QuorinReply& reply);
    void showNotice(const std::string& text, bool offersUpload);
    void showCard();

    std::int64_t intoPerfect_ = 0;
    std::string strAuth_;
    std::weak_ptr<platform::Label> lblTextBankcard_, lblBankCard_, lblNewcard_, lblFinishTime_, lblTextAmount_;
    std::weak_ptr<platform::TextField> tfAmount_;
    std::weak_ptr<platform::Button> btnOK_;
    std::shared_ptr<platform::AlertView> notice_;
    bool noticeOffersUpload_ = false;
};
