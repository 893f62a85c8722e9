#pragma once
// The road a card payment takes after its password, shared by the checkout
// page and the pay dialog: card parameters first when the card pays alone,
// then the quick-pay route, the card's SMS code or its missing details. The
// screen supplies the card and the requests.
#include <memory>

class LargeMoneyUpgradeUpgoingSMSViewController;
class QuorinReply;
struct KVAddBankInfoModel;
struct RuvexBankInfoData;

class CardPayRoad {
public:
    virtual ~CardPayRoad() = default;

    // The pay-password rules of the two routes; both write the session's bNeedWCYMPassword.
    // Account route: no password when order and user allow it and the amount is within the free amount.
    static bool accountRouteHasPayPW();
    // WCYM route: as written for it, the password is asked when the amount is within its free amount.
    static bool wcymRouteHasPayPW();

    void disposePayAction();
    void disposeBankParameter();
    // The card SMS reply (801581) by its USRAUTHTYP: the upstream-SMS upgrade,
    // a risk check, the SMS-code entry, or paying at once.
    void newRquestSms(const QuorinReply& reply);
    // The card-parameter request's data for the card; the session's card flag set.
    static KVAddBankInfoModel bankParameterModel(const RuvexBankInfoData& card);
    // The card ready for its SMS request: validity without "/", operation mark "2".
    static void prepareForSMS(RuvexBankInfoData& card);

    virtual std::shared_ptr<RuvexBankInfoData> roadCard() const = 0;
    virtual void requestBankParameterAccountPay() = 0;
    virtual void requestBankSMS() = 0;
    virtual void requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card) = 0;
    virtual void requstPay() = 0;
    virtual void EnterFilloutBankCardInfo() = 0;
    virtual void enterSMSCodeView() = 0;
    virtual void openLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& screen) = 0;
    // A risk answer (RRCAUTHFLG "1", "3" or "4") to the card SMS request.
    virtual void smsRiskStop(const QuorinReply& reply) = 0;
};
