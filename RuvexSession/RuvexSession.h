#pragma once
// The client side of the wallet conversation: the device and user state that
// every request carries, and the one template from which every transaction
// is built (address, HEAD, BODY, clean-up, signature, envelope, sending and
// the silent re-login when the server session expired). Every field is read
// and written atomically; transactions block their (worker) thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/Ruvex_Init_Params.h"
#include "platform/foundation/Value.h"

using RuvexText = std::optional<std::string>;
struct RuvexQuickPayParams;

class RuvexSession {
public:
    static constexpr const char* kReloginNotification = "relogin";

    RuvexSession();
    virtual ~RuvexSession();
    RuvexSession(const RuvexSession&) = delete;
    RuvexSession& operator=(const RuvexSession&) = delete;

    // Takes over the state of `source` (keys, identifiers, user, session id,
    // password, init parameters); time-out and wrapped text stay as created.
    void initWithRuvexSession(const RuvexSession& source);

#define RUVEX_FIELD(name, Name)                 \
    RuvexText name() const { return get(&Fields::name); } \
    void set##Name(RuvexText v) { set(&Fields::name, std::move(v)); }
    RUVEX_FIELD(m_mcid, M_mcid)
    RUVEX_FIELD(m_deviceid, M_deviceid)
    RUVEX_FIELD(m_version, M_version)
    RUVEX_FIELD(m_sessionid, M_sessionid)
    RUVEX_FIELD(m_publickey, M_publickey)
    RUVEX_FIELD(m_username, M_username)
    RUVEX_FIELD(m_UA, M_UA)
    RUVEX_FIELD(m_MBL_OS, M_MBL_OS)
    RUVEX_FIELD(m_accessUrl, M_accessUrl)
    RUVEX_FIELD(m_devid, M_devid)
    RUVEX_FIELD(ZWpostStr, ZWpostStr)
#undef RUVEX_FIELD
    RuvexText m_loginPwd() const { return get(&Fields::m_loginPwd); }
    // The replaced password's memory is wiped.
    void setM_loginPwd(RuvexText password);
    std::uint64_t timeout() const;
    void setTimeout(std::uint64_t seconds);
    std::shared_ptr<const Ruvex_Init_Params> ruvex_init_params() const;
    void setRuvex_init_params(std::shared_ptr<const Ruvex_Init_Params> params);
    // A copy of the init parameters, or nothing.
    std::optional<Ruvex_Init_Params> getRuvexInitParams() const;

    // The next serial number of the process; the first is random below 10,000,000.
    static int getSERLNO();
    // Two consecutive serial numbers drawn at once.
    static std::pair<int, int> getTwoSERLNO();

    std::string generateRuvexHeader(int code);
    std::string generateRuvexHeader_SERLNO(int code) { return generateRuvexHeader(code); }
    std::string generateRuvexHeaderWithEntry(int code, const RuvexText& entry);
    std::string generateRuvexHeaderMBLNO_IN_HEADER(int code, const RuvexText& mobile);

    // Posts once; never nothing (a local failure reply instead).
    RuvexResponse postRuvexRequestToUrlWithRecvCache(const std::string& request, const std::string& url,
                                                     std::optional<platform::Bytes>* recvCache = nullptr);
    // Posts, and after an expired-session reply signs in again silently and resends.
    std::optional<RuvexResponse> sendRuvexRequestToUrlWithRecvCache(const std::string& request, const std::string& url,
                                                                    std::optional<platform::Bytes>* recvCache = nullptr);
    static bool isRuvexSessionTimeout(const RuvexResponse& reply);

    // ---- the security component ----
    // Starts the security component's initialisation (key pair, certificate,
    // enrolment) for `userName`; returns at once.
    void SekvoAPIinitSDK(const RuvexText& userName);
    // Top-up and withdrawal, protected by the security component. Never on
    // the main thread: the component completes there while the call waits.
    // No quick-pay parameters: no card part in the BODY (a top-up from the balance's own means).
    std::optional<RuvexResponse> ruvex_2201340WithPayPwdTXNAMT(const RuvexQuickPayParams* quickPay,
                                                               const RuvexText& payPassword, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2201810TXNAMTPAYPWD(const RuvexText& cardNumber, const RuvexText& amount,
                                                           const RuvexText& payPassword);

    // ---- initialisation and sign-in ----
    std::optional<RuvexResponse> ruvex_initOnDeviceVer(const RuvexText& mcid, const RuvexText& deviceId,
                                                       const RuvexText& version);
    std::optional<RuvexResponse> ruvex_loginWithPwdSMSNO(const RuvexText& mobile, const RuvexText& password,
                                                         const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201191WithPwd(const RuvexText& mobile, const RuvexText& password);
    // Sign-in by pay password: the new session id is taken, the pay password is not kept.
    std::optional<RuvexResponse> ruvex_loginWithPayPwd(const RuvexText& mobile, const RuvexText& payPwd);
    // The same request under 2201193; the reply is handed back unread.
    std::optional<RuvexResponse> ruvex_2201193WithPayPwd(const RuvexText& mobile, const RuvexText& payPwd);
    std::optional<RuvexResponse> ruvex_2107000(const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2203016(const RuvexText& serviceId);

    // ---- account, password and security ----
    std::optional<RuvexResponse> ruvex_version_check();
    std::optional<RuvexResponse> ruvex_2100002();
    std::optional<RuvexResponse> ruvex_2100011();
    std::optional<RuvexResponse> ruvex_2101000();
    std::optional<RuvexResponse> ruvex_2102010(const RuvexText& picCode);
    std::optional<RuvexResponse> ruvex_2102011(const RuvexText& picCode);
    std::optional<RuvexResponse> ruvex_2201100LoginPwdPayPwdSmsCode(const RuvexText& mobile, const RuvexText& loginPwd,
                                                                    const RuvexText& payPwd, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201102(const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2201110USETYPPAYPWD(const RuvexText& mobile, long long useType,
                                                           const RuvexText& payPwd);
    std::optional<RuvexResponse> ruvex_2201111UsetypeSmscode(const RuvexText& mobile, long long useType,
                                                             const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201121WithIdcardWithSmsCode(const RuvexText& name, const RuvexText& idCard,
                                                                    const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201123();
    std::optional<RuvexResponse> ruvex_2201124AuthflagPayPasswordSmsCode(const RuvexText& mobile, long long authFlag,
                                                                         const RuvexText& payPwd, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201125AuthflagPayPasswordSmsCode(const RuvexText& mobile, long long authFlag,
                                                                         const RuvexText& payPwd, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201142SmsCode(const RuvexText& deviceId, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201146USERNPLMTDYNSMSPAYPSW(long long operation, const RuvexText& limit,
                                                                    const RuvexText& smsCode, const RuvexText& payPwd);
    std::optional<RuvexResponse> ruvex_2201148();
    std::optional<RuvexResponse> ruvex_2201180SUB(const RuvexText& ssoEnd, const RuvexText& sub);
    std::optional<RuvexResponse> ruvex_2201185();
    std::optional<RuvexResponse> ruvex_2202010MSGPSWOLDPAYPWDNEWPAYPWDOLDPWDNEWPWDMblno(
        const RuvexText& passwordType, const RuvexText& smsCode, const RuvexText& oldPayPwd, const RuvexText& newPayPwd,
        const RuvexText& oldPwd, const RuvexText& newPwd, const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2202020MLYAMTPAYPWD(const RuvexText& realName, const RuvexText& monthlyAmount,
                                                           const RuvexText& payPwd);
    std::optional<RuvexResponse> ruvex_2202030(const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2202035(const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2202040MDFTYPIDNOCRDNOQUES1ANS1SECMBLCHKNOMBLCHKNONEWPAYPWD(
        const RuvexText& mobile, long long modifyType, const RuvexText& idNumber, const RuvexText& cardNumber,
        const RuvexText& question, const RuvexText& answer, const RuvexText& securityMobile, const RuvexText& checkNumber,
        const RuvexText& mobileCheckNumber, const RuvexText& newPayPwd);
    std::optional<RuvexResponse> ruvex_2202044();
    std::optional<RuvexResponse> ruvex_2202045SVRPSWMBLCHKNO(const RuvexText& mobile, const RuvexText& newPwd,
                                                             const RuvexText& mobileCheckNumber);
    // LOG_PSWD and PAY_PSWD go as given: callers pass their protected forms.
    std::optional<RuvexResponse> ruvex_2202048LOG_PSWDPAY_PSWDDYN_SMS(const RuvexText& mobile, const RuvexText& loginPwd,
                                                                     const RuvexText& payPwd, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2202310();
    std::optional<RuvexResponse> ruvex_2202330();
    std::optional<RuvexResponse> ruvex_2202330(const RuvexText& pageFlag);
    std::optional<RuvexResponse> ruvex_2202331(const RuvexText& mobile);

    // ---- bank cards, records, addresses, notices, partners ----
    std::optional<RuvexResponse> ruvex_2201330();
    std::optional<RuvexResponse> ruvex_2201330QUERYBINDCRD(const RuvexText& orderType, const RuvexText& queryBindCard);
    std::optional<RuvexResponse> ruvex_2201334CRDTYPE(const RuvexText& bank, long long cardType);
    std::optional<RuvexResponse> ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNO(const RuvexText& bank, const RuvexText& agreement, const RuvexText& cardNumber, long long bindType, const RuvexText& cvv2, const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder, const RuvexText& idNumber, const RuvexText& smsType, const RuvexText& smsCode, const RuvexText& smsJournal);
    std::optional<RuvexResponse> ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNOFUND_OPEN_FLG(const RuvexText& bank, const RuvexText& agreement, const RuvexText& cardNumber, long long bindType, const RuvexText& cvv2, const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder, const RuvexText& idNumber, const RuvexText& smsType, const RuvexText& smsCode, const RuvexText& smsJournal, const RuvexText& fundOpen);
    std::optional<RuvexResponse> ruvex_2201337PAYPWDWithReason(const RuvexText& agreement, const RuvexText& payPassword, const RuvexText& reason);
    std::optional<RuvexResponse> ruvex_2201342(const RuvexText& agreement);
    std::optional<RuvexResponse> ruvex_2201344WithPayPwdNEWCNLSTS(const RuvexText& agreement, const RuvexText& payPassword, const RuvexText& channelStatus);
    std::optional<RuvexResponse> ruvex_2201346BNKNO(const RuvexText& cardNumber, const RuvexText& bank);
    std::optional<RuvexResponse> ruvex_2201360BNKNO(const RuvexText& amount, const RuvexText& bank);
    std::optional<RuvexResponse> ruvex_2201362(long long bankType);
    std::optional<RuvexResponse> ruvex_2201370PAGNUMSTRDTENDDT(long long page, long long pageSize, const RuvexText& start, const RuvexText& end);
    std::optional<RuvexResponse> ruvex_2201371(const RuvexText& order);
    std::optional<RuvexResponse> ruvex_2201396BEGDTENDDTMBLNOPAGNOPAGNUM(const RuvexText& cardLast, const RuvexText& begin, const RuvexText& end, const RuvexText& mobile, const RuvexText& page, const RuvexText& pageSize);
    std::optional<RuvexResponse> ruvex_2201397MBLNOCAPCORG(const RuvexText& order, const RuvexText& mobile, const RuvexText& organisation);
    std::optional<RuvexResponse> ruvex_2201700CREDTORDAMTSUPTYPEBNKNOCRDTYPEQUICKPARAMUSEBALISREDPACKREDTOTALREDPACKNOISUSEVCHVCHTOTALVCHNOPAYPWD(const RuvexText& order, const RuvexText& created, const RuvexText& amount, const RuvexText& supplyType, const RuvexText& bank, long long cardType, const RuvexQuickPayParams* quickPay, long long useBalance, long long isRedPack, const RuvexText& redTotal, const RuvexText& redPackNo, long long isUseVoucher, const RuvexText& voucherTotal, const RuvexText& voucherNo, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201800PAGNUM(long long page, long long pageSize);
    std::optional<RuvexResponse> ruvex_2201802(const RuvexText& businessType);
    std::optional<RuvexResponse> ruvex_2201805();
    std::optional<RuvexResponse> ruvex_2201806CITYCDBNKNO(const RuvexText& province, const RuvexText& city, const RuvexText& bank);
    std::optional<RuvexResponse> ruvex_2201808BNKNMBPROVCDBPROVNMBCITYCDBCITYNMBRANCHNOBRANCHNMBNKCRDNOBNKURSNM(const RuvexText& bank, const RuvexText& bankName, const RuvexText& province, const RuvexText& provinceName, const RuvexText& city, const RuvexText& cityName, const RuvexText& branch, const RuvexText& branchName, const RuvexText& cardNumber, const RuvexText& holder);
    std::optional<RuvexResponse> ruvex_2201850PAGNUMSTRDTENDDT(long long page, long long pageSize, const RuvexText& start, const RuvexText& end);
    std::optional<RuvexResponse> ruvex_2201860(const RuvexText& order);
    std::optional<RuvexResponse> ruvex_2100010();
    std::optional<RuvexResponse> ruvex_2201130();
    std::optional<RuvexResponse> ruvex_2201135();
    std::optional<RuvexResponse> ruvex_2201140(const RuvexText& feedback);
    std::optional<RuvexResponse> ruvex_2201141OSVER(const RuvexText& feedback, const RuvexText& osVersion);
    std::optional<RuvexResponse> ruvex_2201144ORDNOTXNAMT(long long orderType, const RuvexText& order, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2201150ORDNOORDDTPETXMOD(long long orderType, const RuvexText& order, const RuvexText& orderDate, const RuvexText& mode);
    std::optional<RuvexResponse> ruvex_2201195OTHERIDREADNUM(const RuvexText& pushUser, const RuvexText& otherId, long long readCount);
    std::optional<RuvexResponse> ruvex_2201199ORD_TYPLONGITUDELATITUDECITY_NMPROV_CDCITY_CDMERC_ORD_NOORD_NOORDERSESSION(const RuvexText& operation, const RuvexText& orderType, const RuvexText& longitude, const RuvexText& latitude, const RuvexText& cityName, const RuvexText& province, const RuvexText& city, const RuvexText& merchantOrder, const RuvexText& order, const RuvexText& orderSession);
    std::optional<RuvexResponse> ruvex_2201450PAGNUM(long long page, long long pageSize);
    std::optional<RuvexResponse> ruvex_2201452COLNM(const RuvexText& mobile, const RuvexText& name);
    std::optional<RuvexResponse> ruvex_2201454COLMBLNO(const RuvexText& payPassword, const std::vector<std::string>& mobiles);
    std::optional<RuvexResponse> ruvex_2201456COLNM(const RuvexText& mobile, const RuvexText& name);
    std::optional<RuvexResponse> ruvex_2201691(const RuvexText& order);
    std::optional<RuvexResponse> ruvex_2202100PAGNUM(long long page, long long pageSize);
    std::optional<RuvexResponse> ruvex_2202105DTLADDRZIPCODECUSNMMBLTELFIXTELADDRFLG(const RuvexText& place, const RuvexText& address, const RuvexText& zip, const RuvexText& name, const RuvexText& mobile, const RuvexText& phone, long long flag);
    std::optional<RuvexResponse> ruvex_2202110USRNOPCDNODTLADDRZIPCODECUSNMMBLTELFIXTELADDRFLG(const RuvexText& addressNo, const RuvexText& user, const RuvexText& place, const RuvexText& address, const RuvexText& zip, const RuvexText& name, const RuvexText& mobile, const RuvexText& phone, long long flag);
    std::optional<RuvexResponse> ruvex_2202115(const RuvexText& addressNo);
    std::optional<RuvexResponse> ruvex_2202130();
    std::optional<RuvexResponse> ruvex_2202130LATITUDE(const RuvexText& longitude, const RuvexText& latitude);
    std::optional<RuvexResponse> ruvex_2202135();
    std::optional<RuvexResponse> ruvex_2202340PAGNUMSTRDTENDDTTXNSTS(long long page, long long pageSize, const RuvexText& start, const RuvexText& end, const RuvexText& state);
    std::optional<RuvexResponse> ruvex_2202350CREDTMBLNO(const RuvexText& order, const RuvexText& created, const RuvexText& mobile);
    std::optional<RuvexResponse> ruvex_2202360PAGNUMSTRDTENDDTSORTFLGDCFLGTXTYP(long long page, long long pageSize, const RuvexText& start, const RuvexText& end, const RuvexText& sort, const RuvexText& debitCredit, const RuvexText& type);
    std::optional<RuvexResponse> ruvex_2202588CREDT(const RuvexText& order, const RuvexText& created);
    std::optional<RuvexResponse> ruvex_2202810PTF_USR_ID(const RuvexText& platformType, const RuvexText& platformUser);
    std::optional<RuvexResponse> ruvex_2202812PTF_NOPTF_TYPDAT_FLOWPTF_AMT(const RuvexText& platformUser, const RuvexText& platformNo, const RuvexText& platformType, const RuvexText& dataFlow, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2202814PTF_USR_IDCURRENTPAGEPAG_NUM(const RuvexText& period, const RuvexText& platformUser, const RuvexText& page, const RuvexText& pageSize);
    std::optional<RuvexResponse> ruvex_2202816ORD_DTPAYWAY_CHK_FLG(const RuvexText& order, const RuvexText& orderDate, const RuvexText& checkFlag);
    std::optional<RuvexResponse> ruvex_2202820PTF_USR_ID(const RuvexText& user, const RuvexText& platformUser);
    std::optional<RuvexResponse> ruvex_2209020(const RuvexText& appFlag);
    std::optional<RuvexResponse> ruvex_2209020MSGID(const RuvexText& app, const RuvexText& messageId);
    std::optional<RuvexResponse> ruvex_2209020MSGPROVCDMSGIDTREENANTQTYPE(const RuvexText& app, const RuvexText& province, const RuvexText& messageId, const RuvexText& tenantType);
    std::optional<RuvexResponse> ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRY(
        const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
        long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
        const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
        const RuvexText& idNumber, const RuvexText& entry);
    std::optional<RuvexResponse> ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNO(
        const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
        long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
        const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
        const RuvexText& idNumber);
    std::optional<RuvexResponse> ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRYORDTYPRRCFLG(
        const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
        long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
        const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
        const RuvexText& idNumber, const RuvexText& entry, const RuvexText& orderType, const RuvexText& rrcFlag);

protected:
    // One BODY element: a value (unset: "(null)", which the clean-up removes),
    // or the request's second serial number.
    struct Element {
        std::string name;
        RuvexText value;
        bool serial = false;
        bool raw = false;  // an element run made by the framework itself, not a value
    };
    static Element serialElement() { return {"SERLNO", std::nullopt, true, false}; }
    // A run of elements the session made itself (records), spliced into the BODY as it stands.
    static Element rawElements(std::string text) { return {"", std::move(text), false, true}; }
    static std::string decimal(long long n) { return std::to_string(n); }
    // "<NAME>value</NAME>", the value escaped; unset: "(null)", which the clean-up removes.
    static std::string formattedElement(const std::string& name, const RuvexText& value);
    // The text under `key` of a dictionary, or nothing.
    static RuvexText recordText(const platform::Value& record, const std::string& key);
    struct Transaction {
        int code = 0;
        std::vector<Element> body;
        bool bodyOnlyStripping = false;
        std::optional<RuvexText> mobileInHeader = std::nullopt;  // HEAD with given MBLNO
        std::optional<RuvexText> entry = std::nullopt;           // HEAD with entry
        bool withRecovery = true;
        bool wrapped = false;  // protected by the security component
    };
    // The thirteen elements of a quick-pay part, as one run; no parameters, no part.
    static Element quickPayPart(const RuvexQuickPayParams* params);
    // PAYPSW and PAYKEY of a pay password under the session's server key;
    // both empty without a key.
    std::pair<Element, Element> payPasswordBlock(const RuvexText& payPassword) const;
    // Builds, signs and sends one transaction; nothing only after a re-login that could not patch the request.
    std::optional<RuvexResponse> perform(const Transaction& transaction);
    // The signed envelope of a transaction, as perform sends it.
    std::string buildRequest(const Transaction& transaction);
    // The envelope of a wrapped transaction: the signed text protected by the
    // security component, or (with the plain fall-back setting) the signed
    // envelope when the component fails; nothing when it is not to be sent.
    std::optional<std::string> buildWrappedRequest(const Transaction& transaction);
    std::string requestAddress(int code) const;
    bool hasInitKey() const;
    // The login password RSA under the init key (or the session's server
    // key); nothing when it fails.
    RuvexText loginPasswordRsa(const RuvexText& password, bool underSessionKey = false) const;

private:
    struct Fields {
        std::uint64_t timeout = 60;
        RuvexText m_mcid = "", m_deviceid = "", m_version = "", m_sessionid = "", m_publickey = "", m_username = "",
                  m_loginPwd, m_UA = "", m_MBL_OS = "", m_accessUrl, m_devid, MY, ZWpostStr = "";
        std::shared_ptr<const Ruvex_Init_Params> ruvex_init_params;
    };
    RuvexText get(RuvexText Fields::*field) const;
    void set(RuvexText Fields::*field, RuvexText value);
    std::string header(int code, int serial, const std::optional<RuvexText>& mobile, const std::optional<RuvexText>& entry);
    void appendHeader(std::string& text, int code, int serial, const std::optional<RuvexText>& mobile,
                      const std::optional<RuvexText>& entry);
    // The cleaned HEAD and BODY, and their signature.
    std::pair<std::string, std::string> signedText(const Transaction& transaction);
    // Posts; after an expired-session reply and a successful silent re-login
    // posts what `resend` makes, or answers `unresendable` when it makes nothing.
    std::optional<RuvexResponse> sendWithRecovery(
        const std::string& request, const std::string& url, std::optional<platform::Bytes>* recvCache,
        const std::function<std::optional<std::string>(const RuvexText& previousSessionId)>& resend,
        const std::optional<RuvexResponse>& unresendable);
    // The request with its SESSIONID element replaced by the current one and signed anew.
    std::optional<std::string> withCurrentSessionId(const std::string& request, const RuvexText& previousSessionId) const;
    void takeSignInReply(const RuvexResponse& reply, const RuvexText& mobile, const RuvexText& password);
    Transaction payPasswordSignIn(int code, const RuvexText& mobile, const RuvexText& payPwd) const;

    mutable std::mutex mutex_;
    Fields fields_;
};
