#pragma once
// The payment plug-in's server on loopback. It checks each signed XML request
// as the real server does: content type, path word against the code, HEAD
// TXNCD against the path, the two serial numbers (never one used before),
// the signature, and the code's BODY elements in order
// (sandbox/fixtures/payment/requests.json). It
// holds the private halves of the server key (PKVALUE of its "700000" reply)
// and of the bank key (QUICKPK of "801590"), both made once per process (a
// server keeps its keys across its restarts): it recovers the pay password
// from PAYKEY and PAYPSW, decrypts SVRPSW, CVV2 and CRDEXPDT, and checks it
// against the account's own (sandbox/fixtures/payment/accounts.json): a wrong
// one is refused with "URM20051", five in a row lock that account's. Each
// login answers a session id of its own, and a request of that session for
// the account's payments or cards must name the account it signed in. It answers
// from sandbox/fixtures/payment/<code>.xml (the BODY) or what a test set.
// The upload route "/upload/v0" takes the multipart photo upload and checks
// that every picture is JPEG data with the same policy and its signature,
// and the policy's keys for its use (identity-card pictures or feedback);
// it keeps each upload and answers sandbox/fixtures/payment/upload.json.
// "/captcha.png" is the upstream-SMS question picture, and "{{ORIGIN}}" in a
// reply the stand-in's own address.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Value.h"
#include "sandbox/PayPasswordTries.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct PaymentRequest {
    std::string code;
    std::string pathWord;
    std::map<std::string, std::string> head;
    std::vector<std::pair<std::string, std::string>> body;  // in order; the core's after its leading SERLNO
    std::string bodySerial;  // the BODY's own serial (the wallet mode's: only the unbinding's)
    bool wallet = false;     // the wallet mode's envelope (DEVID "QUORIN0007")
    std::string signature;
    std::string text;  // the message as received
    // What the stand-in recovered from the protected elements.
    std::optional<std::string> payPassword;    // PAYKEY/PAYPSW or NEWPAYKEY/NEWPAYPSWD
    std::optional<std::string> loginPassword;  // SVRPSW
    std::optional<std::string> cvv2;           // CVV2 (decrypted when encrypted)
    std::optional<std::string> validity;       // CRDEXPDT
    std::string refusal;                       // the failure code answered, or empty
    std::string sessionAnswered;               // the session id a login answered, or empty

    // The value of the first (or the n-th) BODY element of that name.
    std::optional<std::string> value(const std::string& name, std::size_t nth = 0) const;
};

// An answer of the upload route instead of its own.
struct UploadReply {
    int status = 200;
    std::string body;
};

struct PaymentUpload {
    std::vector<std::string> policies;       // Base64 texts as sent
    std::vector<platform::Value> policyJson;  // decoded
    std::vector<std::string> signatures;
    std::vector<std::string> filenames;
    std::vector<std::string> contentTypes;
    std::vector<std::string> files;
    std::string refusal;
};

class PaymentStandIn : public StandInServer {
public:
    ~PaymentStandIn() override { stop(); }
    static constexpr const char* kWrongPayPassword = "URM20051";
    static constexpr const char* kPayPasswordLocked = PayPasswordTries::kLockedCode;
    static constexpr const char* kPayPasswordToReset = "CLI00107";
    // Wrong pay passwords in a row that lock an account's pay password (the
    // last of them answered as locked) until a reset.
    static constexpr int kPayPasswordTries = PayPasswordTries::kTries;
    static constexpr const char* kMalformed = "CLI00001";
    static constexpr const char* kBadSignature = "CLI00002";
    static constexpr const char* kBadProtection = "CLI00003";
    static constexpr const char* kTokenRefused = "CLI00004";
    // A request of a signed-in session that names another account.
    static constexpr const char* kNotTheSessionsAccount = "CLI00005";
    // A login, pay-password check or reset for a number without an account.
    static constexpr const char* kNotRegistered = "CLI90001";
    // An unbinding ("801572") of a card that account has unbound already.
    static constexpr const char* kCardNotBound = "CLI00006";
    // The stand-in's own codes of refusals the plug-in shows only by their
    // ERRORINFO: a payment (or a red envelope's) of an order paid already, of one older than
    // "sandbox.payment_order_seconds", an amount over a card's limit, a card
    // its bank refuses, a payment SMS code asked again within
    // "sandbox.payment_sms_seconds" of the last one to that number, and a
    // cardholder's identity number other than the one the bank holds.
    static constexpr const char* kOrderPaid = "CLI00007";
    static constexpr const char* kOrderTimedOut = "CLI00008";
    static constexpr const char* kOverCardLimit = "CLI00009";
    static constexpr const char* kCardRefused = "CLI00010";
    static constexpr const char* kSmsTooSoon = "CLI00011";
    static constexpr const char* kWrongIdNumber = "CLI00012";
    // A payment from the account's balance (USEBAL "1") of more than it
    // holds: the stand-in's own code too. Each balance payment made lowers
    // the holder's balance (AccountBalances, which the message port's
    // payment-account summary names too), which every later reply names,
    // until the stand-in restarts (or clearReplies).
    static constexpr const char* kBalanceTooLow = "CLI00013";
    // The wallet mode's money requests move the same balance: a withdrawal
    // ("603002") takes its TXNAMT from it, a red-envelope payment ("604002")
    // from the balance (USEBAL "1") its ORDAMT, each refused CLI00013 over
    // what it holds; a top-up ("602002") from a card adds its TXNAMT.
    // A payment whose share from the balance (AC_CNY_AMT, or the red
    // envelope's ORDAMT), from a card (SPL_AMT) or from the fund (FUND_AMT)
    // is not the amount of the order it pays, as the application's server
    // made it: the whole of it, or beside an e-coupon (ISREDPACK "1") no
    // more than it. The stand-in's own code too.
    static constexpr const char* kAmountNotTheOrders = "CLI00014";
    // The bank's SMS code: every code it sends is this one, and a request
    // that carries another (DYNSMS) is refused with the stand-in's own code.
    static constexpr const char* kBankSmsCode = "123456";
    static constexpr const char* kWrongSmsCode = "CLI00015";
    static constexpr const char* kWrongSmsCodeText = "短信验证码错误，请重新输入";

    // An account's holder as the replies that carry them name them: the name,
    // the identity number, the balance in fen, the bound card's last four
    // digits, and whether the sample card of the card network is theirs.
    struct Holder {
        std::string name;
        std::string idNo;
        std::string balance;
        std::string cardLast;
        bool networkCard = false;
    };

    explicit PaymentStandIn(Options options = {});

    // The server's and the bank's keys of this process are those kept in
    // `folder` by an earlier one, as a real server keeps its keys over a
    // restart; or, the first time, kept there (sealed) for the next. Before
    // the first stand-in of the process is made.
    static void keepKeysIn(const std::filesystem::path& folder);
    const platform::RsaKey& serverKey() const { return serverKey_; }
    const platform::RsaKey& bankKey() const { return bankKey_; }
    // Hex (upper case) of the DER PKCS#1 public halves.
    std::string serverKeyHex() const;
    // The plug-in's built-in server key ("quorin.server_public_key", used
    // where no init reply has named one, as in the wallet mode) is this
    // stand-in's.
    std::vector<std::pair<std::string, std::string>> ownAppSettings() const override {
        return {{"quorin.server_public_key", serverKeyHex()}};
    }
    std::string bankKeyHex() const;
    // "unbind NUMBER CARD-TAIL": the account's other phone unbinds its bound
    // card of those last four digits, as its unbinding ("801572") would: the
    // account's lists leave it out, and this phone's unbinding of it is
    // refused CLI00006. The reason when the words are malformed, the account
    // has no such card, or it is unbound already.
    std::optional<std::string> command(const std::vector<std::string>& words) override;

    // Whether a number that is neither a holder of accounts.json nor
    // registered since has the fixtures' sample account (the plug-in's own
    // tests pay with numbers of their own) instead of none, as the service
    // has for a number it does not know. Off unless set; clearReplies keeps it.
    void setSampleAccountForUnknownNumbers(bool sample);

    // The pay password of every account without one of its own (the
    // fixture's "payPassword" until set), and one account's own.
    void setPayPassword(std::string password);
    void setPayPassword(const std::string& number, std::string password);
    std::string payPassword(const std::string& number) const;
    // The BODY of a code's reply (inner XML), with its result code and
    // ERRORINFO; instead of the fixture.
    void setReply(const std::string& code, std::string bodyXml, std::string resultCode = "000000",
                  std::string errorInfo = "");
    // The BODY of the fixture file "<name>.xml": a code's own or one of its
    // variants ("801500-quickpay"), for setReply and queueReply; empty when
    // there is none.
    static std::string fixture(const std::string& name);
    // One reply for the next request of the code; queued replies go first,
    // one each, in order.
    void queueReply(const std::string& code, std::string bodyXml, std::string resultCode = "000000",
                    std::string errorInfo = "");
    // The HTTP status a code's reply goes with (200 unless set).
    void setStatus(const std::string& code, int status);
    // Holds each reply of the code that long before answering.
    void setDelay(const std::string& code, std::chrono::milliseconds delay);
    // Holds the answer to the next request of the code, as the stand-in
    // worked it out when the request came, until released or the handle is
    // dropped (see HeldReply).
    std::shared_ptr<HeldReply> hold(const std::string& code);
    // The upload route's next answers (it still checks and keeps each upload).
    void setUploadReply(std::optional<UploadReply> reply);
    // Forgets the set and queued replies, statuses, delays, the upload reply,
    // the registrations (and their holders), the pay passwords set or reset, the tries, the
    // sessions, the cards unbound and the SMS codes' times.
    void clearReplies();
    // The received requests of one code.
    std::vector<PaymentRequest> received(const std::string& code) const;

    std::vector<PaymentRequest> received() const;
    // Forgets what was received and uploaded.
    void clearReceived();
    std::vector<PaymentUpload> uploads() const;

    // The upload's expected signing key and bucket come from the settings
    // "quorin.upload_signing_key" and "quorin.upload_bucket"; the request
    // signature's key from "quorin.signing_key".

private:
    struct Answer {
        std::string body;
        std::string resultCode;
        std::string errorInfo;
    };
    void handle(const httplib::Request& request, httplib::Response& response);
    // The fixture a card of accounts.json's "cards" (or the reserved number of its
    // "bankMobiles") is answered from for this request's code, or empty.
    std::string cardFixture(const PaymentRequest& record) const;
    // What the account the request names answers for its code, as cardFixture.
    std::string accountFixture(const PaymentRequest& record) const;
    void handleUpload(const httplib::Request& request, httplib::Response& response);
    void handleBankIcon(const httplib::Request& request, httplib::Response& response);
    void servePage(const std::string& file, httplib::Response& response);
    // Fills the request's record; the failure code and text, or nothing.
    std::optional<std::pair<std::string, std::string>> check(const httplib::Request& request, PaymentRequest& record) const;
    std::optional<std::pair<std::string, std::string>> recover(PaymentRequest& record) const;
    // The core's and the wallet mode's envelope rules, after the parse.
    std::optional<std::pair<std::string, std::string>> checkEnvelope(PaymentRequest& record) const;
    std::optional<std::pair<std::string, std::string>> checkWalletEnvelope(PaymentRequest& record,
                                                                           const std::vector<std::string>& headNames) const;
    std::string replyText(const PaymentRequest& record, const Answer& answer) const;

    platform::RsaKey serverKey_;
    platform::RsaKey bankKey_;
    mutable std::mutex mutex_;
    std::string payPassword_;                          // of every account without its own
    std::map<std::string, std::string> payPasswords_;  // number -> its own (the fixture's, or set, reset or registered)
    // The session ids the logins answered, each with the account it signed in.
    std::map<std::string, std::string> sessions_;
    // The account that the request's session signed in, when it names one of them.
    std::optional<std::string> sessionAccount(const PaymentRequest& record) const;
    // An account's payment or card request, under a session of another account.
    bool namesAnotherAccount(const PaymentRequest& record) const;
    std::map<std::string, Answer> replies_;
    std::map<std::string, std::deque<Answer>> queued_;
    std::map<std::string, int> statuses_;
    std::map<std::string, std::chrono::milliseconds> delays_;
    std::vector<PaymentRequest> received_;
    std::set<std::string> serialsSeen_;  // the HEAD serials of every checked request
    // The numbers without an account: the registered check ("801102") says
    // so until a registration ("801100") of the number.
    std::set<std::string> unregistered_;
    // The accounts' own holders (accounts.json's "holders", and those
    // registered since); a number not among them has no account.
    std::map<std::string, Holder> holders_;
    bool sampleForUnknown_ = false;
    // An account of the service: a holder (or, when set, any number) not
    // waiting for its registration. Under the lock.
    bool hasAccount(const std::string& number) const;
    std::set<std::string> resetByWays_;  // reset their pay password by a way they choose
    std::set<std::string> mustReset_;    // refused with CLI00107 until they reset their pay password
    PayPasswordTries payPasswordTries_;  // wrong tries in a row, by number
    // A pay-password check's refusal (wrong, locked, to be reset), counting the try. Under the lock.
    std::optional<Answer> payPasswordRefusal(const PaymentRequest& record, bool checked);
    std::set<std::string> cardNetwork_;  // their card payments go on to the card network's quick pay
    std::map<std::string, std::map<std::string, std::string>> cardAnswers_;     // card -> code -> fixture
    std::map<std::string, std::map<std::string, std::string>> accountAnswers_;  // account's number -> code -> fixture
    std::map<std::string, std::map<std::string, std::string>> bankMobileAnswers_;  // reserved number -> code -> fixture
    std::set<std::string> verifiedSmsJournals_;  // upstream SMS questions whose answer has come
    // The cards each account unbound ("801572"), by agreement code and card
    // number: its card lists leave them out, and unbinding one again is refused.
    std::map<std::string, std::set<std::string>> unbound_;
    // Whether the unbinding names a card the account has unbound already. Under the lock.
    bool unboundAlready(const PaymentRequest& record) const;
    std::vector<PaymentUpload> uploads_;
    std::optional<UploadReply> uploadReply_;
    std::map<std::string, std::uint64_t> cardLimits_;  // card -> the most it pays at once, in fen
    std::set<std::string> refusedCards_;               // their banks refuse every payment
    std::map<std::string, std::string> cardHolders_;   // card -> its holder's identity number at its bank
    // When a payment SMS code last went to each number.
    std::map<std::string, std::chrono::steady_clock::time_point> smsSent_;
    // The refusal of a payment, a red envelope or a payment SMS request by its order, card,
    // holder or SMS timing, or nothing. Under the lock.
    std::optional<Answer> bankRefusal(const PaymentRequest& record) const;
    // What a payment takes from the account's balance, in fen: nothing for a
    // payment that uses none, or of an amount the stand-in cannot tell.
    static std::optional<std::uint64_t> fromBalance(const PaymentRequest& record);
    // What a top-up brings into it, in fen, as fromBalance.
    static std::optional<std::uint64_t> toBalance(const PaymentRequest& record);
    // The refusal of a payment whose balance, card or fund share is not its order's amount, or nothing.
    static std::optional<Answer> amountRefusal(const PaymentRequest& record);
    // The refusal of a balance payment of more than the holder holds. Under the lock.
    std::optional<Answer> balanceRefusal(const PaymentRequest& record) const;
};

}  // namespace sandbox
