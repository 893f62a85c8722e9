#pragma once
// The application server's message port on loopback. It takes the envelope
// apart as the real server does: the envelope's four fields, the Base64
// content, the Triple DES cipher with the shared key, the request message
// decoded by its message type and checked for its required fields. It answers
// from its fixtures folder's <message type>.json, or with what a test set.
// The plain-JSON path shares the port: a body that is a JSON object
// {"msgType", "createTime", "content"} is read as such, its content checked
// against the message of the same plain-JSON type where there is one.
// A reply (fixture or set) of the form {"byField": name, "cases": {value:
// reply}, "default": reply or the value of a case} answers by that field of
// the request; a case of that form answers by its own field in turn.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/RequestFields.h"
#include "sandbox/StandInServer.h"
#include "sandbox/msgport/BillPayments.h"
#include "sandbox/msgport/GardenCounts.h"

class GetInspectStationInfoRsp_Station;

namespace sandbox {

struct DecodedMessage {
    std::string msgType;
    std::string createTime;
    std::string version;
    platform::Bytes content;   // the request bytes exactly as the client serialised them
    RequestFields fields;      // the decoded message, field name to value
    std::string cellphone;     // request headers
    std::string citycode;
};

struct PlainJsonRequest {
    std::string msgType;
    std::string createTime;
    RequestFields content;
    std::string cellphone;  // request headers
    std::string citycode;
};

class MsgPortStandIn : public StandInServer {
public:
    ~MsgPortStandIn() override { stop(); }
    static constexpr const char* kPath = "/interface/MsgPort";
    // GET /images/<name>: a picture of sandbox/fixtures/msgport/images/.
    static constexpr const char* kImagesPath = "/images/";
    // GET /lifemoudle/<name>: the same pictures, as the life modules' icon folder.
    static constexpr const char* kLifeIconsPath = "/lifemoudle/";

    // A number whose password or SMS code was refused this many times in a
    // row is refused every sign-in ("14") for the setting
    // "sandbox.signin_lockout_seconds" from the last refusal; then it signs
    // in again and its count starts anew.
    static constexpr const char* kSignInType = "1.21.1";
    static constexpr int kSignInTries = 5;

    // The cars and driving licences bound to a number ("getBindingCarinfo",
    // "getBindingLisenceinfo") are the fixture's list for it until a binding
    // ("addCarinfo", "addLisenceinfo") or an unbinding ("deleteCarinfo",
    // "deleteLisenceinfo") of that number changes it; then the changed list,
    // until the stand-in restarts; an unbinding of what the list does not
    // hold (unbound before) is refused "-2" with the service's words. A
    // number binds at most this many cars.
    static constexpr std::size_t kMostBoundCars = 2;

    // The saved life-service accounts ("3.5.1") of a number are the
    // fixture's less those it deleted ("3.7.1"), until the stand-in restarts
    // or a bill query saves one again ("3.2.1" with save "1"); deleting one
    // it deleted already is refused "-2".
    static constexpr const char* kAccountListType = "3.5.1";
    static constexpr const char* kAccountDeleteType = "3.7.1";
    static constexpr const char* kBillType = "3.2.1";

    // The growth game's answers from the fixtures are counted per number and
    // day, and refused past the service's limits: see GardenCounts.

    // Each utility bill's order ("chargeWaterElectronicGasAccount") is
    // answered with a serial of its own ("snId"), whose detail ("3.26.1") is
    // that order's, in progress until the finish notice of its payment
    // ("3.15.1") marks it paid; a paid bill is listed in its number's payment
    // records ("3.25.1", of the kind and year asked for), the latest first,
    // before the fixture's. Only the number that made an order sees it. See
    // BillPayments for how long they are kept.
    static constexpr const char* kBillOrderType = "chargeWaterElectronicGasAccount";
    static constexpr const char* kBillFinishType = "3.15.1";
    static constexpr const char* kPayRecordsType = "3.25.1";
    static constexpr const char* kPayRecordType = "3.26.1";

    // The payment-account summary: its balance ("current_account_balance")
    // is the payment account's own (AccountBalances), not the fixture's.
    static constexpr const char* kPayAccountType = "3.9.1";

    // The housing fund's deposits ("3.40.1") and a loan's repayments
    // ("3.42.1") are each year's own: a reply lists the rows of the year
    // asked for, by the year their date ("dzDate", "busiDate") begins with.
    static constexpr const char* kFundDetailType = "3.40.1";
    static constexpr const char* kLoanDetailType = "3.42.1";
    // The coin records (collected, exchanged, donated, stolen) are each
    // month's own alike: a reply lists the rows of the month asked for
    // ("month", "yyyy-MM"; empty: every month) by their "createTime", and
    // the stolen records' month total ("totalCount") is of those rows.
    static constexpr const char* kCoinRecordTypes[] = {"2.15.1", "2.16.1", "2.17.1", "2.23.1"};

    // Answers from the fixtures in `fixtures`; the folder is fixed for the
    // stand-in's life, so its serving threads never read the environment.
    explicit MsgPortStandIn(Options options = {}, std::filesystem::path fixtures = defaultFixtures());
    // $PELIX_SANDBOX_FIXTURES when set, else the source tree's
    // sandbox/fixtures/msgport: read from the environment once, by the first caller.
    static const std::filesystem::path& defaultFixtures();

    // What the stand-in answers for a message type, instead of its fixture.
    void setReply(const std::string& msgType, const platform::Value& reply);
    // The same reply written as JSON text; throws std::invalid_argument when it is none.
    void setReplyText(const std::string& msgType, std::string_view json);
    void setRawReply(const std::string& msgType, Reply reply);
    void clearReplies();
    // Holds the answer to the next request of a message type, enveloped or
    // plain JSON, as the stand-in worked it out when the request came, until
    // released or the handle is dropped (see HeldReply).
    std::shared_ptr<HeldReply> hold(const std::string& msgType);

    // What the number's other phone asks of the service, changing its state
    // as that request would (the words after the stand-in's name):
    //   "follow NUMBER FRIEND", "unfollow NUMBER FRIEND": the game's follow ("7.1.1");
    //   "kill NUMBER GARDEN": one of the number's pest killers used in GARDEN ("7.14.1");
    //   "unbind car NUMBER CARNUM", "unbind licence NUMBER": a car's or the licence's unbinding;
    //   "delete NUMBER TYPE ACCOUNT": a saved life-service account deleted ("3.7.1").
    // and, of no phone's, "forget bills NUMBER": the bills the number ordered and
    // paid here are gone from its records, which the book otherwise keeps across
    // restarts, so that a walk that checks the records' totals finds them as a
    // fresh sandbox has them however often it ran before.
    // The reason when the words are malformed or the service refuses the request.
    std::optional<std::string> command(const std::vector<std::string>& words) override;

    std::vector<DecodedMessage> decoded() const;
    // The order ids whose paid notice ("dealCarIllegalinfoByOwn") was taken,
    // each once: a repeated notice for one of them is answered "0" again.
    std::vector<std::string> settledOrders() const;
    // A car's inspection booked and paid ("orderInspecttionAppoint", then its
    // paid notice "nj" + the order code): its detail and its booking
    // ("getInspectionOrderInfo") name the station and the time booked: the
    // day of the station list last asked ("getInspectStationInfo"
    // `inspectTime`) and the slot of its round (`roundId`).
    bool inspectionBooked(const std::string& carNum) const;
    std::vector<PlainJsonRequest> plainJsonDecoded() const;
    // The reply a message type gets from its fixture in that folder for a
    // request of these fields, or the plain success reply.
    static platform::Value fixtureReply(const std::string& msgType, const platform::Value& fields,
                                        const std::filesystem::path& fixtures = defaultFixtures());
    static platform::Value fixtureReply(const std::string& msgType);  // for a request without fields
    static std::string replyName(const std::string& msgType);
    static bool hasFixture(const std::string& msgType, const std::filesystem::path& fixtures = defaultFixtures());

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void handlePlainJson(const httplib::Request& request, httplib::Response& response);
    // What a message type does besides answering from its fixture or a
    // test's reply; a type without an entry only answers.
    struct MessageHandler {
        // Under the lock, once the request is recorded: may choose the answer.
        void (MsgPortStandIn::*recorded)(const DecodedMessage& message, const platform::Value& fields,
                                         std::optional<Reply>& raw, platform::Value& reply) = nullptr;
        // A fixture's answer with what the stand-in kept for the number.
        platform::Value (MsgPortStandIn::*kept)(const std::string& msgType, const platform::Value& fields,
                                                platform::Value reply) = nullptr;
        // The session id of the order made for payment that a successful
        // answer's content names, read through the reply's schema; none when
        // it names none. A type without it makes no orders.
        std::optional<std::string> (*orderSession)(const platform::Value& content) = nullptr;
        // A successful answer's content naming an order made for payment.
        void (MsgPortStandIn::*ordered)(const platform::Value& fields, const platform::Value& content) = nullptr;
        // The fixture's answer filled for the request: static, as fixtureReply is.
        void (*filled)(platform::Value& reply, const platform::Value& fields) = nullptr;
    };
    static const MessageHandler* handlerFor(const std::string& msgType);

    // A paid notice: recorded once; a repeated one is confirmed. Under the lock.
    void settle(const DecodedMessage& message, const platform::Value& fields, std::optional<Reply>& raw,
                platform::Value& reply);
    // The day of the number's station list, which its booking will name. Under the lock.
    void keepInspectionDay(const DecodedMessage& message, const platform::Value& fields, std::optional<Reply>& raw,
                           platform::Value& reply);
    // A booked car's detail names its booking. Under the lock.
    void bookedCarDetail(const DecodedMessage& message, const platform::Value& fields, std::optional<Reply>& raw,
                         platform::Value& reply);
    // A booked car's booking is the one it made. Under the lock.
    void bookedCarBooking(const DecodedMessage& message, const platform::Value& fields, std::optional<Reply>& raw,
                          platform::Value& reply);
    // An inspection ordered: kept until its paid notice books it.
    void inspectionOrdered(const platform::Value& fields, const platform::Value& content);
    void answer(const std::string& msgType, const httplib::Request& request, httplib::Response& response,
                std::optional<Reply> raw, platform::Value reply, const platform::Value& fields);
    // A binding's or an unbinding's answer kept in the number's list, or a
    // list's answer with what was kept.
    platform::Value keptBindings(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    // A saved-account list's answer less what the number deleted; a
    // deletion's answer (refused for what it deleted already); a bill query
    // that saves its account again.
    platform::Value keptAccountList(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    platform::Value keptAccountDeleted(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    platform::Value keptAccountSaved(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    // A bill order's, finish notice's, payment records' and record detail's
    // answers with the bills ordered and paid here.
    platform::Value billOrdered(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    platform::Value billFinished(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    platform::Value billRecords(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    platform::Value billRecordDetail(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    // The fixture's answer to a request of these fields from the number's
    // other phone, kept and counted as a request of this phone's is.
    platform::Value askedElsewhere(const std::string& msgType, const platform::Value& fields);
    // A sign-in's fixture answer, counted against the number's refused tries.
    platform::Value countedSignIn(const std::string& msgType, const platform::Value& fields, platform::Value reply);
    // The case of a by-field reply that the request's fields choose.
    static platform::Value chooseCase(const std::string& msgType, const platform::Value& reply,
                                      const platform::Value& fields);

    const std::filesystem::path fixtures_;  // before garden_, which reads it
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const platform::Value>> replies_;
    std::map<std::string, Reply> rawReplies_;
    std::vector<DecodedMessage> decoded_;
    std::vector<PlainJsonRequest> plainJsonDecoded_;
    std::vector<std::string> settledOrders_;
    // An inspection booked: its car, and the day and time slot (a round of
    // the station list that the day was asked for) that the user chose.
    struct InspectionBooking {
        std::string carNum;
        std::string day;      // "yyyy-MM-dd", empty when no station list was asked
        std::string roundId;
    };
    std::map<std::string, InspectionBooking> inspectionOrders_;  // paid-notice id to its booking
    std::map<std::string, InspectionBooking> bookedCars_;        // by car, once paid
    std::map<std::string, std::string> inspectionDays_;          // by number: the day of its last station list
    // The booking's entry as "getInspectionOrderInfo" gives it: the
    // fixture's, with the station and the day and slot booked where the
    // stand-in knows the round.
    GetInspectStationInfoRsp_Station bookedInspection(const InspectionBooking& booking) const;
    struct SignInTries {
        int refused = 0;  // in a row, since its last sign-in or lockout
        std::chrono::steady_clock::time_point lockedUntil{};
    };
    std::map<std::string, SignInTries> signInTries_;  // by number
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const platform::Value>> boundLists_;  // (list type, number) to its list
    std::map<std::string, std::set<std::string>> deletedAccounts_;  // number to the "type/account" it deleted
    GardenCounts garden_;  // the growth game's counts and limits
    BillPayments payments_;  // the bills ordered and paid, kept in the sandbox root
};

}  // namespace sandbox
