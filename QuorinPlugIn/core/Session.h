#pragma once
// The payment plug-in's state for one payment run: the entry fills it from
// the order, the start-up flow and the replies fill it, the request operations
// read it and every plug-in screen reads and writes it. Reached only through
// Instance(); clear() drops it, and the next Instance() starts a fresh one.
// Main thread only (only the creation of the shared session is locked).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AlertView;
class Image;
class ViewController;
}  // namespace platform

class QuorinInterface;
class QuorinInterfaceDelegate;
class LoadingProcess;
class BaseDialogView;
class DialogGuidaCertificationView;
class ResetPayPWAgent;
struct RuvexBankInfoData;
struct QuorinBankInfoData;
struct FilloutQuorinBankInfoData;

class Session {
public:
    // The shared session, made on first use with only strPKValue set (the
    // built-in server key, setting "quorin.server_public_key").
    static std::shared_ptr<Session> Instance();
    // A second session while one exists: nothing. Otherwise the new session
    // becomes the shared one (without the built-in key; Instance() sets it).
    static std::shared_ptr<Session> allocWithZone();
    // Acts on the shared session whichever object receives it: forgets the
    // calling screen, the reset parent and the delegate, then drops it.
    void clear();
    // Whether the run that `run` was has ended (cleared, or replaced by a later one).
    static bool hasEnded(const std::weak_ptr<Session>& run);

    // The feedback prompt, made on first use in a session.
    std::shared_ptr<platform::AlertView> alertViewFeedback();
    void setAlertViewFeedback(std::shared_ptr<platform::AlertView> alert) { alertViewFeedback_ = std::move(alert); }

    // Run, caller and dialogs.
    std::weak_ptr<QuorinInterfaceDelegate> delegate;
    std::shared_ptr<QuorinInterface> quorin;
    std::shared_ptr<LoadingProcess> loadingProcess;
    std::shared_ptr<BaseDialogView> payPWDialogController;
    std::shared_ptr<BaseDialogView> ruvexDialogLoginController;
    std::shared_ptr<BaseDialogView> ruvexDialogUnwrapPWView;
    std::shared_ptr<DialogGuidaCertificationView> dialogGuidaCertificationView;
    bool bHasNav = false;
    std::shared_ptr<platform::Image> navBackImage;
    std::shared_ptr<platform::ViewController> vcMain;
    bool bNotPopToMain = false;
    bool bNavStatusSaved = false;
    double timeOutSeconds = 0;  // one-shot time-out of the next request, seconds

    // Identity and order.
    std::string strPKValue;
    std::string strUUID;
    std::string strVer;
    std::string strSessionID;
    std::string strOrderNO;
    std::string strOrderDate;
    std::string strOrderSession;
    std::string strLocationInfoPrompt;
    std::int32_t aPickupType = 0;
    std::int32_t anOrderType = 0;
    std::string strOrderType;
    std::int32_t aPaySelect = 0;
    std::string strGoodsName;
    std::uint64_t nPayAmount = 0;
    std::uint64_t nOrderAmount = 0;

    // Amounts (fen), balances and no-password limits.
    std::uint64_t nEcouponAvailableAmount = 0;
    std::uint64_t nEcouponAmountCosted = 0;
    std::uint64_t nAccountAmountCosted = 0;
    std::uint64_t nRuvexWalletAmountCosted = 0;
    std::uint64_t nSupAmountCosted = 0;
    std::uint64_t nUserAvailableBalance = 0;
    std::uint64_t nRuvexWalletBalance = 0;
    bool bIsRuvexWalletAvailable = false;
    std::string strUserNoPWBalance;
    std::string strSysNoPWLimit;
    std::string strUserWCYMNoPWBalance;
    bool bIsUserNoPWFlag = false;
    bool bIsOrderNoPWFlag = false;

    // User, account and login.
    bool bIsBound700000 = false;
    bool bIsBound = false;
    std::string strMobileNo;
    std::string strNetMobileNo;
    std::string strMobileBound700000;
    std::string strWillLoginMobileNo;
    std::string strLoginMobileNo;
    std::string strRegisterMobileNo;
    bool bIsSameMobileNo = false;
    std::string strRealNameFlag;
    std::string userUpdateFlage;
    std::string strRiskManagementClues;
    std::string strUserName;
    std::string strIDNO;
    bool bIsRegister = false;
    bool isQuorinRegisterUser = false;
    bool isQuorinResetPwdSuccess = false;
    bool bIsCanRegister = false;

    // Pay type.
    bool bAccountPay = false;
    bool bAccountWCYMPay = false;
    bool bPayWithWCYMFlag = false;
    bool bPayTypeOnlyEcoupon = false;
    bool bPayTypeEcoupon = false;
    bool bPayTypeAccount = false;
    bool bPayTypeRuvexWallet = false;
    bool bPayTypeBank = false;
    bool bMerchantSupportAccountBalance = false;

    // Card availability (characters of PAYWAY and PAYWAYGW).
    bool bIsDepositCardAvailableAccount = false;
    bool bIsCreditCardAvailableAccount = false;
    bool bIsDepositCardAvailableAccountWCYM = false;
    bool bIsCreditCardAvailableAccountWCYM = false;
    bool bIsDepositCardAvailable = false;
    bool bIsCreditCardAvailable = false;
    bool bIsDepositCardAvailableWCYM = false;
    bool bIsCreditCardAvailableWCYM = false;

    // Passwords, SMS and large amounts. strPayPW and smsCode live in memory
    // only, for the request that sends them.
    std::string strPayPW;
    std::string strPayPWStatus;
    bool bEnteredPayPassword = false;
    bool bNeedWCYMPassword = false;
    std::string smsCode;
    std::string strSMSJRNNO;
    std::string strSMSUpFlag;
    std::string strBankMobileNoForShow;
    std::string strLargeMoneyProvince;
    std::string strLargeMoneyCity;
    std::string strOpenFundFlag;
    std::uint64_t nReloadPickerViewComponent = 0;

    // Cards.
    bool bHasBankCardAgreement = false;
    std::string strBankAgreementCode;
    std::shared_ptr<FilloutQuorinBankInfoData> dataFilloutBankInfo;
    std::vector<std::shared_ptr<RuvexBankInfoData>> maBankListBound;
    std::vector<std::shared_ptr<RuvexBankInfoData>> maBankListSupported;
    std::shared_ptr<RuvexBankInfoData> aBankSelected;
    std::shared_ptr<QuorinBankInfoData> aWGBankSelected;

    // Pay-password reset.
    std::string strCRDNO;
    std::string strSecMobileNo;
    std::string strSecQuestion1;
    // The reset ways' texts that the last reset precheck lacked altogether
    // (an absent text lists its way, an empty one does not).
    bool isBankNameResetAbsent = false, isSecQuestion1Absent = false, isSecMobileNoAbsent = false;
    std::string strSecAnswer1;
    std::string strBankNameReset;
    std::string strBankCardNoLast4Reset;
    std::shared_ptr<platform::ViewController> vcResetPWParent;
    std::shared_ptr<platform::ViewController> vcResetPWNext;
    bool isVcResetPWParentDialog = false;
    bool isResumeFromResetPswSucess = false;
    bool isResetPWFromPay = false;
    std::shared_ptr<ResetPayPWAgent> aResetPayPWAgent;

    // Other.
    bool isVerifiedPassWord = false;
    bool bIsLogined = false;
    bool isResetPWFromPortal = false;
    bool hasSubAccount = false;
    std::string strWeChatAppId;
    bool isFromPreBindBank = false;

    ~Session();

private:
    struct Key {};

public:
    explicit Session(Key) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    std::shared_ptr<platform::AlertView> alertViewFeedback_;
};
