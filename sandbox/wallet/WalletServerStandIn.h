#pragma once
// The wallet server on loopback. It checks each request as the real server
// does: the path ("/didadi//VEZORAZ2/<code>.dor" for the open codes,
// "/didadi//VEZORAZ4/<code>.dor" for the rest) against the HEAD's TXNCD, the
// exact envelope (declaration, CR LF, ROOT, the HEAD elements in order, BODY,
// SIGNATURE, no other white space), the HMAC signature, the BODY serial
// number (the HEAD's plus one), a HEAD serial number used twice under one
// session id, and the BODY elements against the forms of the code
// (sandbox/fixtures/wallet/forms.json). It makes its RSA pair when created
// (the init reply's PKVALUE), recovers SVRPSW and the pay password of
// PAYKEY (checking its key block) and PAYPSW, issues session ids on 2107000
// and on a sign-in with the fixture password or pay password, and answers
// what a test scripts.
// A certification (2201142) binds the number, and the pay code's opening,
// closing and limit change its account, in memory: later look-ups and
// pay-code queries answer what the user did. An account's fixture may name
// refusals that last until the certification ("untilCertified": a look-up
// refused CLI90004, whose certification then comes without a session; a
// pay-code refresh refused CLI01009) and a first certification SMS code that
// does not go out (URM20531), and a pay password to be reset ("MUSTRESET":
// the pay code's opening and limit and the certification refused CLI00107);
// the certification's code is sent only for the account's pay password (URM20051).
// Those three checks of the pay password count the wrong ones in a row per
// number: the fifth locks it (URM20050, PayPasswordTries), the right one
// too, until a pay-password reset (2202040) gives the number its new one,
// unlocked and no longer to be reset, or the sandbox restarts.
// A request protected by the security component (SESSIONID and
// CIPHERTEXDATA in ROOT) is opened with the certificate server's key and the
// enrolment of the session's user, and the signed text inside is checked
// as a plain request is.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/crypto/RsaKey.h"
#include "sandbox/PayPasswordTries.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct WalletRequest {
    std::string path;
    std::string code;
    std::vector<std::pair<std::string, std::string>> head;  // in order
    std::vector<std::pair<std::string, std::string>> body;  // in order
    std::string text;                                       // the envelope as received
    bool wrapped = false;                                   // came as CIPHERTEXDATA
    std::string opened;                                     // the signed text a wrapped request held
    std::optional<std::string> loginPassword;               // recovered from SVRPSW
    std::optional<std::string> payPassword;                 // recovered from PAYKEY and PAYPSW
    std::optional<std::string> newPayPassword;              // recovered from NEWPAYKEY and NEWPAYPSWD
    std::string refusal;                                    // the code answered for a bad request, or empty

    std::string headValue(const std::string& name) const;
    std::optional<std::string> bodyValue(const std::string& name) const;
};

class WalletServerStandIn : public StandInServer {
public:
    ~WalletServerStandIn() override { stop(); }
    static constexpr const char* kRefused = "SVR00001";  // a request the server does not accept

    WalletServerStandIn();
    explicit WalletServerStandIn(Options options);

    // The DER public key as upper-case hex, as the init reply gives it.
    std::string publicKeyHex() const;
    const platform::RsaKey& serverKey() const { return key_; }

    // What the next requests of a code get instead of the normal answer: a
    // reply text (a whole document), "500" for HTTP 500, "html" for an HTML
    // page, "silence" for no answer, or "expire" (the session ends: CLI99996).
    void script(const std::string& code, std::vector<std::string> answers);
    // Ends a session: its next request gets CLI99996.
    void expireSession(const std::string& sessionId);
    // Elements added to the BODY of every successful sign-in from now on.
    void addToSignIn(std::string body);
    // A till takes `fen` by the pay code of `mobile`, from the payment
    // account's balance (AccountBalances). Within it the amount is paid at
    // once and the code's next refresh (2201202) carries the notice
    // (PAYRESULT, kPaidNotice); over it nothing is paid and that refresh
    // carries no code but the question whether to pay by a card instead
    // (SHORTAGEFLG "1", kShortageQuestion). Each refresh carries one, in turn.
    // The reason when refused: the number's pay code is not open.
    std::optional<std::string> merchantTakes(const std::string& mobile, std::uint64_t fen);
    // "scan NUMBER AMOUNT" (yuan): merchantTakes.
    std::optional<std::string> command(const std::vector<std::string>& words) override;
    static constexpr const char* kPaidNotice = "您已使用付款码成功付款%s元";
    static constexpr const char* kShortageQuestion = "您的Zendal账户余额不足，本次付款%s元未能完成，是否绑定银行卡付款？";

    std::vector<WalletRequest> walletRequests() const;
    std::vector<WalletRequest> walletRequests(const std::string& code) const;
    // The passwords recovered from the requests, in order.
    std::vector<std::string> loginPasswords() const;
    std::vector<std::string> payPasswords() const;

    static std::string replyText(const std::string& code, const std::string& body = "",
                                 const std::optional<std::string>& sessionId = std::nullopt);

private:
    void install();
    void handle(const httplib::Request& request, httplib::Response& response);
    std::string answer(WalletRequest& request, bool answeredByScript);
    // The 2107000 reply for a number: the fixture account and its pages.
    std::string lookUp(const std::string& mobile, const std::string& sessionId) const;
    // The fixture account of a number with what its requests changed (under mutex_).
    platform::Value currentAccount(const std::string& mobile) const;
    // Whether the number's pay password must be reset before it is taken (under mutex_).
    bool mustReset(const std::string& mobile) const;
    // The number's pay password: the fixture's, or the one it was reset to;
    // nothing for a number without a wallet account (under mutex_).
    std::optional<std::string> payPasswordOf(const std::string& mobile) const;
    // The refusal of the request's pay password for the number's account
    // (wrong, or locked by the wrong ones before it), counting the try; nothing
    // when it is right (under mutex_).
    std::optional<std::string> payPasswordRefusal(const std::string& mobile, const WalletRequest& request);

    platform::RsaKey key_;
    mutable std::mutex mutex_;
    std::vector<WalletRequest> requests_;
    std::map<std::string, std::vector<std::string>> scripted_;
    std::map<std::string, std::vector<std::string>> seenSerials_;  // session id → HEAD serial numbers
    std::map<std::string, bool> sessions_;                         // issued session id → still valid
    std::map<std::string, std::string> sessionUsers_;              // issued session id → mobile number
    // Per number, what its requests changed of the fixture account: bound by
    // a certification (ISBIND), pay code opened or closed (BARPAY), limit.
    std::map<std::string, std::map<std::string, std::string>> changed_;
    // Device id → the number whose look-up it was refused with CLI90004: its
    // certification (2201142) comes without a session.
    std::map<std::string, std::string> certifying_;
    // Wrong pay passwords in a row, per number, up to the lock.
    PayPasswordTries payPasswordTries_;
    // Per number, the pay password a reset (2202040) made its own.
    std::map<std::string, std::string> resetPayPasswords_;
    // Per number, what a till's scans left for the pay code's next
    // refreshes to tell: a shortage or not, and the text.
    struct TillResult {
        bool shortage = false;
        std::string text;
    };
    std::map<std::string, std::deque<TillResult>> tillResults_;
    // Per number, what its code paid this month, which the amount left this
    // month (RESTAMT) is the limit less: the month (year * 12 + month) and fen.
    std::map<std::string, std::pair<int, std::uint64_t>> spentThisMonth_;
    std::string amountLeftThisMonth(const std::string& mobile, const std::string& limit) const;
    int nextSession_ = 1;
    std::string signInExtra_;
};

}  // namespace sandbox
