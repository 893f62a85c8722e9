/*
 * Answers the application's service requests with replies scripted by the caller or read from JSON
 * fixtures, and remembers enough of what was asked to keep later replies in step. A request
 * reaches handle() as a protobuf envelope with enciphered content or, passed on to
 * handlePlainJson(), as a JSON object; both check it, record it and end in answer(). A table by
 * message type names the extra steps: `recorded` runs in handle() with mutex_ held, `filled` while
 * a fixture is read, `kept` on a fixture's reply with mutex_ free, `orderSession` and `ordered`
 * after a success. A raw reply goes before a scripted one, and that before the fixture. command()
 * makes the same kind of changes for another phone, without an HTTP request.
 */
#include "sandbox/msgport/MsgPortStandIn.h"
#include "sandbox/tiles/ItemTile.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "messages/account/GetPayAccountInfo391.pb.h"
#include "messages/account/Pxmessage.pb.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/core/MessageTypeRegistry.h"
#include "messages/core/PlainJson.h"
#include "messages/life/ChargePetrolCardAccount.pb.h"
#include "messages/life/QueryAccumulationFundDetail.pb.h"
#include "messages/life/QueryAccumulationFundLoanDetail.pb.h"
#include "messages/life/ChargeWaterElectronicGasAccount331.pb.h"
#include "messages/life/GetBindingCarinfo.pb.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "messages/life/GetPxpulicServiceAccountInfo351.pb.h"
#include "messages/life/OrderInspecttionAppoint.pb.h"
#include "messages/life/QuerySessionId.pb.h"
#include "messages/life/GetWaterElectronicGasAccountInfo321.pb.h"
#include "messages/life/QueryPublicServicePayRecord3251.pb.h"
#include "messages/life/QueryPublicServicePayRecordDetail3261.pb.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetDonatedFlowRecord2171.pb.h"
#include "messages/rewards/GetExchangedFlowRecord2161.pb.h"
#include "messages/rewards/GetFreeDataFlowRecord2151.pb.h"
#include "messages/rewards/GetStealFlowCoinRecord2231.pb.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/OrderBook.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"

using messages::TextRule;
using platform::Bytes;
using platform::Value;

namespace sandbox {
namespace {

// The head of a reply that did what was asked.
ReplyHead done() { return messages::replyHead(messages::kReplySucceeded, "成功"); }

// Success with a head and no content of its own: the answer where no fixture or no case of it fits
// the request.
Value doneReply(const std::string& msgType) { return messages::portReply(MsgPortStandIn::replyName(msgType), done()); }

// A list of the reply's content; empty when it lists nothing.
Value contentList(const Value& reply, const char* key) {
    const Value list = messages::replyContent(&reply).value(key, Value::array());
    // The key may hold something other than an array; callers loop over the result without asking.
    return list.is_array() ? list : Value::array();
}

// "${endTime-3}" in a fixture's text: the request's "yyyy-MM-dd" field moved
// by whole days, so sample rows fall inside the range a client asked for.
// "${today+31}", where the request has no field "today": the service's today
// moved so, so that sample goods never run out of date.
std::optional<std::string> filledDate(const std::string& text, const Value& fields) {
    // The placeholder must be the whole text: "${endTime-3}" gives m[1] "endTime" and m[2] "-3",
    // while the same words inside a longer sentence stay as they are.
    static const std::regex pattern(R"(^\$\{([A-Za-z]+)([+-]\d+)?\}$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return std::nullopt;
    std::string from;
    const auto field = fields.is_object() ? fields.find(m[1].str()) : fields.end();
    // A text field of the request goes first, even one that is itself called "today"; the
    // service's day is only the fallback. No result leaves the text for fillDates() to try
    // otherwise.
    if (fields.is_object() && field != fields.end() && field->is_string())
        from = field->get<std::string>();
    else if (m[1].str() == "today")
        from = serviceToday();
    else
        return std::nullopt;
    int y = 0;
    unsigned mo = 0, d = 0;
    // Reads the date at the start and ignores what follows, so a field such as "2024-03-02
    // 10:00:00" serves as well.
    if (std::sscanf(from.c_str(), "%d-%u-%u", &y, &mo, &d) != 3) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{mo}, std::chrono::day{d}};
    // Without this test a day that does not exist would roll over: 2023-02-30 would count as 2
    // March.
    if (!day.ok()) return std::nullopt;
    // Counting in sys_days carries over month ends and leap days: 2024-03-02 with "-3" becomes
    // 2024-02-28. Without an offset the date is moved by 0 days.
    const std::chrono::year_month_day moved{std::chrono::sys_days{day} + std::chrono::days{m[2].matched ? std::stoi(m[2].str()) : 0}};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(moved.year()), unsigned(moved.month()), unsigned(moved.day()));
    return std::string(out);
}

// The payment-account summary's balance: the one the payment server pays
// from, the number's, not a figure of its own. A number without a payment
// account has neither its balance nor its e-coupons to name.
void fillPayAccountBalance(Value& reply, const Value& fields) {
    // A refusal has no balance to correct and goes back untouched.
    auto summary = messages::readPortReply<GetPayAccountInfo::Reply>(&reply, TextRule::TextOnly);
    if (!summary.succeeded()) return;
    const Value cellphone = fields.is_object() ? fields.value("cellphone", Value()) : Value();
    const std::string number = cellphone.is_string() ? cellphone.get<std::string>() : "";
    if (!AccountBalances::shared().has(number)) {
        summary.content.clear_current_account_balance();
        summary.content.clear_electronic_coupons_balance();
    } else {
        // The balance is held in hundredths. Writing the two decimals as separate digits keeps a
        // leading zero: 1205 becomes "12" + "." + "0" + "5".
        const std::uint64_t fen = AccountBalances::shared().of(number);
        summary.content.set_current_account_balance(std::to_string(fen / 100) + "." + std::to_string(fen % 100 / 10) +
                                                    std::to_string(fen % 10));
    }
    reply = messages::portReply(summary.msgType, summary.head, summary.content);
}

// A yearly or monthly list holds the rows of the period asked for (the
// request's `period`, "yyyy" or "yyyy-MM") alone, each row's period read from
// the start of its `date`: the records of one year or month are not another's,
// whichever the user picks. An empty period asks for every row. The rows kept
// stay as the fixture wrote them, fields beyond the schema's too.
template <class Request, auto period, auto date>
void keepPeriodAsked(Value& reply, const Value& fields) {
    using Reply = typename Request::Reply;
    // `period` and `date` are pointers to getters, of the request and of a row, so one body serves
    // lists whose schemas name these fields differently. They are template arguments so that each
    // instance fits the plain function pointer in the handler table.
    const std::string asked = (messages::readPlainJson<Request>(fields, TextRule::TextOnly).*period)();
    if (asked.empty()) return;
    // Leaves a reply without content as it is, before a writable content is asked for.
    if (!messages::replyContent(&reply).is_object() || messages::replyContent(&reply).empty()) return;
    Value& content = messages::writableReplyContent(reply);
    // The key comes from the schema's field number, so it follows the schema's own spelling.
    const auto list = content.find(messages::fieldName<Reply>(Reply::kItemListFieldNumber));
    if (list == content.end() || !list->is_array()) return;
    Value kept = Value::array();
    // Works by prefix: "2024-03" keeps a row dated "2024-03-15 08:00:00" and drops one of 2024-04,
    // and "2024" would keep both. The dates must be filled in by now, or a row still holding a
    // placeholder would match no period.
    for (const auto& item : *list)
        if (item.is_object() &&
            (messages::readPlainJson<typename Reply::ItemList>(item, TextRule::TextOnly).*date)().starts_with(asked))
            kept.push_back(item);
    // Must be worked out before the next line, which overwrites the old list and empties `kept`.
    const bool dropped = kept.size() != list->size();
    *list = std::move(kept);
    // A month's total (the steal records' earnings) is of the rows kept.
    if constexpr (requires { Reply::kTotalCountFieldNumber; }) {
        // The fixture's own total stands when no row was dropped, and a reply without a total does
        // not gain one.
        const auto total = content.find(messages::fieldName<Reply>(Reply::kTotalCountFieldNumber));
        if (!dropped || total == content.end()) return;
        // Adds up the `count` texts of the kept rows; one that is no number counts as 0.
        double sum = 0;
        for (const auto& item : *list)
            sum += std::atof(messages::readPlainJson<typename Reply::ItemList>(item, TextRule::AsSent).count().c_str());
        // The stream's default form writes no trailing zeros: counts of 3 and 4.5 give "7.5", 3
        // and 4 give "7".
        std::ostringstream shown;
        shown << sum;
        *total = shown.str();
    }
}

template <class Request>
void keepMonthAsked(Value& reply, const Value& fields) {
    // The coin record lists share their field names, `month` in the request and `createTime` in
    // the row, so they differ in the request type alone.
    keepPeriodAsked<Request, &Request::month, &Request::Reply::ItemList::createTime>(reply, fields);
}

// Replaces the placeholders in a reply in place, going down through objects and arrays to each
// text. A second run over the same reply finds nothing left to replace, since a written date no
// longer has the placeholder's form; fixtureReply() and answer() rely on that.
void fillDates(Value& reply, const Value& fields) {
    if (reply.is_string()) {
        // The date form is tried first; a text that neither function takes stays as written.
        if (auto date = filledDate(reply.get<std::string>(), fields)) reply = *date;
        else if (auto years = filledYears(reply.get<std::string>())) reply = *years;
        return;
    }
    if (reply.is_object() || reply.is_array())
        for (auto& child : reply) fillDates(child, fields);
}


// The whole text must have the form, so a time with a zone or fractions of a second after it is
// turned away.
bool isTimeText(const std::string& text) {
    static const std::regex form("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}");
    return std::regex_match(text, form);
}

// The envelope's fields as the client writes them: each once, in the order
// of their numbers. A decoder alone would take any order.
std::optional<std::string> envelopeOrderFault(const std::string& body) {
    // Walks the raw bytes by protobuf's wire format, tag, length, content, without reading the
    // contents. It runs before the real parse, since the decoded message no longer shows the order
    // or a repeated field.
    std::size_t at = 0;
    // Reads one varint, seven bits a byte with the lowest first: the bytes AC 02 give 44 + 2 * 128
    // = 300. It fails when the body ends within the number or ten bytes bring no end.
    auto varint = [&](std::uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64 && at < body.size(); shift += 7) {
            const auto byte = static_cast<std::uint8_t>(body[at++]);
            out |= std::uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return true;
        }
        return false;
    };
    std::uint64_t last = 0;
    while (at < body.size()) {
        std::uint64_t tag = 0, length = 0;
        // The low three bits of a tag are the wire type, and 2 means a length comes next, the one
        // type allowed here. The length is compared with what is left of the body rather than
        // added to `at`, where a huge value could wrap around.
        if (!varint(tag) || (tag & 7) != 2 || !varint(length) || length > body.size() - at)
            return std::string("malformed envelope");
        // "Not above the last" catches a repeated field and one out of order alike. Gaps pass: 1,
        // 2, 4 is in order, and handle() asks for the missing fields itself.
        if ((tag >> 3) <= last) return "envelope field " + std::to_string(tag >> 3) + " out of its order";
        last = tag >> 3;
        at += length;
    }
    // An empty body has no fault here; it is for the later checks to turn it away.
    return std::nullopt;
}

// Base64 in one line of its own alphabet, as the client encodes it.
bool plainBase64(const std::string& text) {
    // Whole groups of four characters with at most two "=" at the end: "QUI=" passes, "QUI" does
    // not, nor does a text with "-" or "_" of the URL alphabet.
    static const std::regex form("[A-Za-z0-9+/]*={0,2}");
    return text.size() % 4 == 0 && std::regex_match(text, form);
}

// An envelope starts with its first field's tag; a plain-JSON request is an object.
bool isPlainJson(const std::string& body) {
    // Blanks before the brace are allowed, as JSON allows them. A blank or empty body is not plain
    // JSON and takes the envelope's way, where it is refused.
    const auto first = body.find_first_not_of(" \t\r\n");
    return first != std::string::npos && body[first] == '{';
}

// The message type a request names, enveloped or plain JSON; empty where it names none.
std::string requestedType(const std::string& body) {
    // hold() asks this of requests that handle() has not looked at yet, so it must cope with both
    // forms and with broken bodies, and never throws for one: the JSON parse reports failure by
    // its result and the envelope's exception is caught below.
    if (isPlainJson(body)) {
        const Value request = Value::parse(body, nullptr, false);
        const Value type = request.is_object() ? request.value(messages::replyKeys().msgType, Value()) : Value();
        return type.is_string() ? type.get<std::string>() : "";
    }
    try {
        const auto envelope = PXMessage::parseFromData(Bytes(body.begin(), body.end()));
        return envelope->hasMsgType() ? envelope->msgType() : "";
    } catch (const platform::Exception&) {
        return "";
    }
}

// The refusal as JSON text, whatever bytes the request's fields held.
std::string refusal(const std::string& msgType, const std::string& why) {
    // The reason may quote what the client sent, a bad createTime for one. The `replace` handler
    // swaps bytes that are not UTF-8 for a replacement character, where a plain dump() would
    // throw.
    const Value v = messages::portReply(MsgPortStandIn::replyName(msgType), messages::replyHead("-1", why));
    return v.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The decoded message as JSON: strings as they are, lists of messages as arrays.
Value fieldsOf(const google::protobuf::Message& message) {
    // Turns the message into the JSON form that plain requests have from the start, so that the
    // later steps read one form. The schemas must hold only texts and messages: any other field is
    // read with GetString(), which protobuf's reflection does not allow for a number.
    Value out = Value::object();
    const auto* reflection = message.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields gives the fields that are set, so an optional field the client left out is absent
    // from the JSON too. The hooks therefore read fields with a default.
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        if (field->is_repeated()) {
            Value list = Value::array();
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE)
                    list.push_back(fieldsOf(reflection->GetRepeatedMessage(message, field, i)));
                else
                    list.push_back(reflection->GetRepeatedString(message, field, i));
            }
            out[field->name()] = list;
        } else if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE) {
            out[field->name()] = fieldsOf(reflection->GetMessage(message, field));
        } else {
            // Texts may carry bytes that are not UTF-8; JSON keeps them as binary then.
            std::string value = reflection->GetString(message, field);
            out[field->name()] = value;
        }
    }
    return out;
}

// Enters this server under the name "msgport" when the program starts. Both settings get the same
// origin, because one server answers the messages and serves the web pages and icons.
const StandInRegistration registeredMsgPortStandIn{"msgport", "sandbox.msgport_port", {
    {"transport.server_base_url", "{origin}"},
    {"life.web_server", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<MsgPortStandIn>(options);
}};

}  // namespace

// The folder named by the environment goes before the one compiled in; an empty variable counts as
// unset. The choice is made at the first call and kept, so a later change of the variable has no
// effect.
const std::filesystem::path& MsgPortStandIn::defaultFixtures() {
    static const std::filesystem::path folder = [] {
        if (const char* dir = std::getenv("PELIX_SANDBOX_FIXTURES"); dir && *dir) return std::filesystem::path(dir);
        return std::filesystem::path(PELIX_SANDBOX_FIXTURES);
    }();
    return folder;
}

// `garden_` is built from the member `fixtures_`, not from the parameter, which is already moved
// from. So `fixtures_` must stay declared ahead of `garden_` in the class.
MsgPortStandIn::MsgPortStandIn(Options options, std::filesystem::path fixtures)
    : StandInServer(std::move(options)),
      fixtures_(std::move(fixtures)),
      garden_(fixtures_),
      payments_(platform::Files::sandboxRootPath()) {
    keepsSessions();
    route("POST", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    // The pictures the fixtures' replies link to (start images), and the life
    // modules' icons of the application's web server (its default origin is this one).
    for (const std::string& prefix : {std::string(kImagesPath), std::string(kLifeIconsPath)}) {
        // `prefix` is captured by copy: the handler is called long after the loop's own strings
        // are gone.
        route("GET", prefix + "*", [this, prefix](const httplib::Request& request, httplib::Response& response) {
            // An item's own picture: a tile with its name.
            if (auto item = ItemTile::nameInPath(request.path)) {
                response.set_content(ItemTile::png(*item), "image/png");
                return;
            }
            const std::string name = request.path.substr(prefix.size());
            // The rest of the path must be one file name. An empty name, one with a slash and one
            // with ".." get the same 404 as a missing file, so requests stay inside the images
            // folder.
            const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
            std::ifstream in(fixtures_ / "images" / name, std::ios::binary);
            if (!plain || !in) {
                response.status = 404;
                return;
            }
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The type follows the ending: ".jpg" is sent as JPEG, everything else as PNG.
            response.set_content(bytes, name.ends_with(".jpg") ? "image/jpeg" : "image/png");
        });
    }
    // The application web server's pages: merchant items and the red-packet
    // shares, and what they share (style sheet, pictures).
    for (const char* prefix : {"/merchant/*", "/redpacket/*", "/static/*"})
        route("GET", prefix, [](const httplib::Request& request, httplib::Response& response) {
            serveWebPage("msgport", request, response);
        });
}

// Looks among the enveloped types, then among the plain JSON ones. A type that neither knows gets
// a name made from its own: "abc" is answered as "abcRsp". Refusals need that too, as they may be
// about an unknown type.
std::string MsgPortStandIn::replyName(const std::string& msgType) {
    auto& registry = messages::MessageTypeRegistry::shared();
    if (auto name = registry.replyNameFor(msgType)) return *name;
    if (auto name = registry.replyNameFor(msgType, messages::Transport::PlainJson)) return *name;
    return msgType + "Rsp";
}

namespace {

// Message types are dotted numbers or plain names: nothing that leaves the folder.
std::optional<std::filesystem::path> fixturePath(const std::filesystem::path& fixtures, const std::string& msgType) {
    // The name has no slash and does not start with a dot, so "7.1.1" becomes "7.1.1.json" in the
    // folder and "../x" gets no path at all.
    static const std::regex safe("[A-Za-z0-9_][A-Za-z0-9._]*");
    if (!std::regex_match(msgType, safe)) return std::nullopt;
    return fixtures / (msgType + ".json");
}

// What binds and unbinds the items of a bound list, by which request field,
// and the field of the list's entries that it names.
struct BoundList {
    // The three message types act on one list. The fields are named apart because the operations
    // may differ: a licence is bound by "id" but unbound by the "bindid" that its list entry
    // carries.
    const char* list;
    const char* bind;
    const char* bindField;
    const char* unbind;
    const char* unbindField;
    const char* entryField;  // the entry's field the unbinding names
    const char* notBound;    // the refusal of an unbinding of what the list does not hold
};
// handlerFor() sends the three types of each row to keptBindings(), which finds its row here
// again. A new row needs a look at the end of that method as well: whatever is not "addCarinfo" is
// completed there as a licence.
constexpr BoundList kBoundLists[] = {
    {"getBindingCarinfo", "addCarinfo", "carNum", "deleteCarinfo", "carNum", "carNum", "该车辆未绑定，无需解除绑定"},
    {"getBindingLisenceinfo", "addLisenceinfo", "id", "deleteLisenceinfo", "bindid", "bindid", "该驾驶证未绑定，无需解除绑定"},
};

// The payment order's session id in a reply to `Request`.
template <class Request>
std::optional<std::string> orderSessionOf(const Value& content) {
    const auto reply = messages::readPlainJson<typename Request::Reply>(content, TextRule::TextOnly);
    // Without a session id answer() has nothing to register, and neither the order book nor the
    // `ordered` step hears of the order.
    if (!reply.hasSessionId()) return std::nullopt;
    return reply.sessionId();
}

}  // namespace

// Null means that a type needs no extra step; a caller must also test the one step it wants, since
// most rows set a single one. The table is built once and never changed, so the returned pointer
// stays good.
const MsgPortStandIn::MessageHandler* MsgPortStandIn::handlerFor(const std::string& msgType) {
    static const std::map<std::string, MessageHandler, std::less<>> handlers = [] {
        std::map<std::string, MessageHandler, std::less<>> table{
            {kSignInType, {.kept = &MsgPortStandIn::countedSignIn}},
            {kAccountListType, {.kept = &MsgPortStandIn::keptAccountList}},
            {kAccountDeleteType, {.kept = &MsgPortStandIn::keptAccountDeleted}},
            {kBillType, {.kept = &MsgPortStandIn::keptAccountSaved}},
            {kBillOrderType, {.kept = &MsgPortStandIn::billOrdered, .orderSession = &orderSessionOf<ChargeWaterElectronicGasAccount>}},
            {"3.35.1", {.orderSession = &orderSessionOf<ChargePetrolCardAccount>}},
            {"8.26.1", {.orderSession = &orderSessionOf<QuerySessionId>}},
            {"querySessionId", {.orderSession = &orderSessionOf<QuerySessionId>}},
            {kBillFinishType, {.kept = &MsgPortStandIn::billFinished}},
            {kPayRecordsType, {.kept = &MsgPortStandIn::billRecords}},
            {kPayRecordType, {.kept = &MsgPortStandIn::billRecordDetail}},
            {kPayAccountType, {.filled = &fillPayAccountBalance}},
            {kFundDetailType,
             {.filled = &keepPeriodAsked<QueryAccumulationFundDetail, &QueryAccumulationFundDetail::year,
                                         &QueryAccumulationFundDetail::Reply::ItemList::dzDate>}},
            {kLoanDetailType,
             {.filled = &keepPeriodAsked<QueryAccumulationFundLoanDetail, &QueryAccumulationFundLoanDetail::year,
                                         &QueryAccumulationFundLoanDetail::Reply::ItemList::busiDate>}},
            {kCoinRecordTypes[0], {.filled = &keepMonthAsked<GetFreeDataFlowRecord>}},
            {kCoinRecordTypes[1], {.filled = &keepMonthAsked<GetExchangedFlowRecord>}},
            {kCoinRecordTypes[2], {.filled = &keepMonthAsked<GetDonatedFlowRecord>}},
            {kCoinRecordTypes[3], {.filled = &keepMonthAsked<GetStealFlowCoinRecord>}},
            {"dealCarIllegalinfoByOwn", {.recorded = &MsgPortStandIn::settle}},
            {"getInspectStationInfo", {.recorded = &MsgPortStandIn::keepInspectionDay}},
            {"getCarDetailinfo", {.recorded = &MsgPortStandIn::bookedCarDetail}},
            {"getInspectionOrderInfo", {.recorded = &MsgPortStandIn::bookedCarBooking}},
            {"orderInspecttionAppoint",
             {.orderSession = &orderSessionOf<OrderInspecttionAppoint>, .ordered = &MsgPortStandIn::inspectionOrdered}},
        };
        // Adds to the table rather than replacing rows, so a bound type could have other steps
        // beside this one.
        for (const auto& kind : kBoundLists)
            for (const char* type : {kind.list, kind.bind, kind.unbind}) table[type].kept = &MsgPortStandIn::keptBindings;
        return table;
    }();
    auto handler = handlers.find(msgType);
    return handler == handlers.end() ? nullptr : &handler->second;
}

// For plain JSON operations without a schema the fixture is the sign that the type is known.
bool MsgPortStandIn::hasFixture(const std::string& msgType, const std::filesystem::path& fixtures) {
    auto path = fixturePath(fixtures, msgType);
    return path && std::filesystem::is_regular_file(*path);
}

// Static, so it knows the files and not what was changed since; the `kept` steps add that. A
// fixture that is missing, unreadable or no JSON gives the plain success reply at the end. It
// takes no lock and may be called with mutex_ held, as settle() and keptBindings() do.
Value MsgPortStandIn::fixtureReply(const std::string& msgType, const Value& fields, const std::filesystem::path& fixtures) {
    if (auto path = fixturePath(fixtures, msgType)) {
        if (auto text = sandbox::readFixture(*path)) {
            Value parsed = Value::parse(*text, nullptr, false);
            if (!parsed.is_discarded()) {
                // The order matters: the case is chosen first, then its dates are filled, and only
                // then does `filled` compare rows with the period asked. Before that a row dated
                // "${today-3}" would belong to no year.
                Value reply = chooseCase(msgType, parsed, fields);
                fillDates(reply, fields);
                if (const auto* handler = handlerFor(msgType); handler && handler->filled) handler->filled(reply, fields);
                return reply;
            }
        }
    }
    return doneReply(msgType);
}

// With no fields a fixture of cases answers with its default.
Value MsgPortStandIn::fixtureReply(const std::string& msgType) { return fixtureReply(msgType, Value::object()); }

// A scripted reply may hold cases and date placeholders like a fixture: answer() still resolves
// both. It skips the `filled` and `kept` steps and the garden's counts.
void MsgPortStandIn::setReply(const std::string& msgType, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[msgType] = std::make_shared<const Value>(reply);
}

void MsgPortStandIn::setReplyText(const std::string& msgType, std::string_view json) {
    Value reply = Value::parse(json, nullptr, false);
    // Fails where the script is set, not later when a request is answered with it.
    if (reply.is_discarded()) throw std::invalid_argument("the reply to " + msgType + " is no JSON");
    setReply(msgType, reply);
}

// Goes out as given, with no cases or dates resolved, and wins over setReply() for the same type.
void MsgPortStandIn::setRawReply(const std::string& msgType, Reply reply) {
    std::lock_guard lock(mutex_);
    rawReplies_[msgType] = std::move(reply);
}

// Drops both kinds of script. Bindings, deleted accounts, sign-in tries and payments are not
// touched.
void MsgPortStandIn::clearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
    rawReplies_.clear();
}

std::shared_ptr<HeldReply> MsgPortStandIn::hold(const std::string& msgType) {
    // The type is captured by copy, as the test runs on later requests. It sees the request as it
    // came in, so it reads the type from the raw body in either form.
    return holdNext([msgType](const httplib::Request& request) {
        return request.path == kPath && requestedType(request.body) == msgType;
    });
}

std::vector<DecodedMessage> MsgPortStandIn::decoded() const {
    // Returns a copy made under the lock, so the caller can go through it while the server takes
    // more requests.
    std::lock_guard lock(mutex_);
    return decoded_;
}

// In the order they were first settled, each order once: settle() does not add an order it knows.
std::vector<std::string> MsgPortStandIn::settledOrders() const {
    std::lock_guard lock(mutex_);
    return settledOrders_;
}

// Notes an order as settled when its notice gets a success. A `recorded` step: handle() calls it
// with mutex_ held, so it must not lock again. It may also change the reply, and does so for an
// order that is already settled.
void MsgPortStandIn::settle(const DecodedMessage& message, const Value&, std::optional<Reply>& raw, Value& reply) {
    const std::string id = message.fields.all().value("orderId", "");
    if (std::find(settledOrders_.begin(), settledOrders_.end(), id) != settledOrders_.end()) {
        // The server knows the order: the notice only confirms it again.
        raw.reset();
        // A scripted failure no longer counts for an order that went through before; the fixture
        // answers in its place.
        reply = fixtureReply(message.msgType, Value::object(), fixtures_);
        return;
    }
    // A raw reply is not read for success, so it settles nothing; nor does a notice without an
    // order id.
    if (raw || id.empty()) return;
    // The reply is not made yet at this point. This works out what answer() will send, where null
    // means that no script was set and the fixture answers, to learn whether the service accepts
    // the notice.
    const Value answered = reply.is_null() ? fixtureReply(message.msgType, Value::object(), fixtures_) : reply;
    if (!messages::replySucceeded(&answered, TextRule::TextOnly)) return;
    settledOrders_.push_back(id);
    // The car counts as booked from here on, once its order is settled, and not when the order was
    // made.
    if (auto booking = inspectionOrders_.find(id); booking != inspectionOrders_.end())
        bookedCars_[booking->second.carNum] = booking->second;
}

bool MsgPortStandIn::inspectionBooked(const std::string& carNum) const {
    std::lock_guard lock(mutex_);
    return bookedCars_.count(carNum) > 0;
}

// The booking and the station list carry the same station records.
GetInspectStationInfoRsp::Station MsgPortStandIn::bookedInspection(const InspectionBooking& booking) const {
    // Asks the fixture with no fields, so both lists are the same whichever request led here.
    auto records = [this](const char* msgType) {
        const Value reply = fixtureReply(msgType, Value::object(), fixtures_);
        return messages::readPortReply<GetInspectStationInfo::Reply>(&reply, TextRule::TextOnly).content;
    };
    const auto listed = records("getInspectionOrderInfo");
    // Starts from the fixture's own booking, or a blank one, and overwrites what is known of the
    // round that was ordered.
    auto entry = listed.resultListList().empty() ? GetInspectStationInfoRsp::Station() : listed.resultListList()[0];
    // The day is empty when no station list was asked for before the order; then the fixture's
    // booking stands as a whole.
    if (booking.day.empty()) return entry;
    const auto stations = records("getInspectStationInfo");
    for (const auto& station : stations.resultListList()) {
        for (const auto& round : station.resultList2List()) {
            // A station offers several rounds, and the booking names just the round, so the
            // station is found through it.
            if (round.roundId() != booking.roundId) continue;
            entry.set_name(station.stationName());
            entry.set_address(station.address());
            entry.set_contact(station.contact());
            // For the day 2024-05-06 and a "PM" round from 14:00 to 15:00 this writes "2024-05-06
            // 下午14:00-15:00". A type other than "PM" is written as morning.
            entry.set_appointdate(booking.day + " " + (round.timeType() == "PM" ? "下午" : "上午") + round.beginTime() +
                                  "-" + round.endTime());
            return entry;
        }
    }
    // No station has the round: the fixture's booking is shown.
    return entry;
}

std::vector<PlainJsonRequest> MsgPortStandIn::plainJsonDecoded() const {
    std::lock_guard lock(mutex_);
    return plainJsonDecoded_;
}

// Goes from the outside in: field order, envelope, time, version, Base64, cipher, type, message.
// Each step relies on the one before, and the first failure ends it with status 400 and its
// reason. A refused request is not recorded, so decoded() lists only those that passed.
void MsgPortStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](int status, const std::string& msgType, const std::string& why) {
        response.status = status;
        response.set_content(refusal(msgType, why), "application/json; charset=utf-8");
    };
    if (isPlainJson(request.body)) return handlePlainJson(request, response);
    // The client sends both headers, empty before sign-in; the HTTP server
    // library drops empty header lines, so an absent header reads as empty.
    if (auto fault = envelopeOrderFault(request.body)) return refuse(400, "", *fault);
    std::shared_ptr<const PXMessage> envelope;
    try {
        envelope = PXMessage::parseFromData(Bytes(request.body.begin(), request.body.end()));
    } catch (const platform::Exception& e) {
        return refuse(400, "", "malformed envelope: " + e.reason());
    }
    // The parse may succeed with fields absent, so their presence is asked here; the checks below
    // then read them freely.
    if (!envelope->hasMsgType() || !envelope->hasCreateTime() || !envelope->hasContent() || !envelope->hasVersion())
        return refuse(400, envelope->msgType(), "the envelope lacks a field");
    const std::string msgType = envelope->msgType();
    if (!isTimeText(envelope->createTime()))
        return refuse(400, msgType, "bad createTime " + envelope->createTime());
    // rfind with position 0 looks at the start alone: "1|2.0" passes, "11|2.0" and "2|1" do not.
    if (envelope->version().rfind("1|", 0) != 0) return refuse(400, msgType, "bad version " + envelope->version());

    // plainBase64() would refuse a line break too; asked first, it gets a reason that names the
    // cause.
    if (envelope->content().find_first_of("\r\n") != std::string::npos)
        return refuse(400, msgType, "content is Base64 broken into lines");
    if (!plainBase64(envelope->content())) return refuse(400, msgType, "content is not Base64");
    auto cipher = platform::Base64::decode(envelope->content());
    if (!cipher) return refuse(400, msgType, "content is not Base64");
    // A bad key is carried into `plain` as its error, so it ends in the same refusal as content
    // that does not decipher.
    auto key = platform::Cipher::keyFromText(platform::Settings::shared().string("transport.content_key"), 24);
    auto plain = key ? platform::Cipher::decrypt({}, *key, *cipher) : platform::CryptoResult<Bytes>(key.error());
    if (!plain) return refuse(400, msgType, "content does not decipher: " + plain.error().message);

    const auto* descriptor = messages::MessageTypeRegistry::shared().descriptorFor(msgType);
    // Unlike in handlePlainJson(), a scripted reply does not help an unknown type: without a
    // schema the content cannot be read.
    if (!descriptor) return refuse(400, msgType, "unknown message type " + msgType);
    // The factory owns the prototype behind the message and must outlive it. Being declared first,
    // it is destroyed last.
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(descriptor)->New());
    // The partial parse accepts a message without its required fields, so the next check can name
    // those missing; a full parse would just fail.
    if (!message->ParsePartialFromArray(plain->data(), static_cast<int>(plain->size())))
        return refuse(400, msgType, "malformed " + descriptor->full_name());
    if (!message->IsInitialized())
        return refuse(400, msgType, descriptor->full_name() + " lacks " + message->InitializationErrorString());

    std::optional<Reply> raw;
    Value reply;
    const Value fields = fieldsOf(*message);
    {
        // One lock covers recording the request, choosing its script and the `recorded` step. The
        // block must end before answer(): the `kept` and `ordered` steps lock mutex_ themselves,
        // and a std::mutex locked twice by one thread hangs.
        std::lock_guard lock(mutex_);
        decoded_.push_back(DecodedMessage{msgType, envelope->createTime(), envelope->version(), *plain,
                                          fields, request.get_header_value("cellphone"),
                                          request.get_header_value("citycode")});
        if (auto it = rawReplies_.find(msgType); it != rawReplies_.end()) raw = it->second;
        else if (auto r = replies_.find(msgType); r != replies_.end()) reply = *r->second;
        // Runs after the script is chosen, as the step may replace it. `decoded_.back()` stays
        // this request because the lock is still held.
        if (const auto* handler = handlerFor(msgType); handler && handler->recorded)
            (this->*handler->recorded)(decoded_.back(), fields, raw, reply);
    }
    answer(msgType, request, response, std::move(raw), std::move(reply), fields);
}

void MsgPortStandIn::keepInspectionDay(const DecodedMessage&, const Value& fields, std::optional<Reply>&, Value&) {
    // The order that follows is read for its car and round, not for a day, so the day of the last
    // station search is kept by number. A new search replaces it.
    inspectionDays_[fields.value("cellphone", "")] = fields.value("inspectTime", "");
}

void MsgPortStandIn::bookedCarDetail(const DecodedMessage& message, const Value& fields, std::optional<Reply>& raw,
                                     Value& reply) {
    const auto booked = bookedCars_.find(fields.value("carNum", ""));
    // Steps in only where the fixture would have answered; a scripted or raw reply stands.
    // bookedCars_ is read without locking, since handle() holds mutex_.
    if (raw || !reply.is_null() || booked == bookedCars_.end()) return;
    // Once `reply` is filled, answer() takes it for a scripted one and does not read the fixture
    // again.
    reply = fixtureReply(message.msgType, fields, fixtures_);
    // The car detail carries the bound list's car records.
    auto read = messages::readPortReply<GetBindingCarinfo::Reply>(&reply, TextRule::TextOnly);
    if (read.content.resultListList().empty()) return;
    const auto booking = bookedInspection(booked->second);
    // The booking goes into the first car record; further ones keep what the fixture says.
    auto& car = *read.content.mutable_resultlist(0);
    car.set_stationname(booking.name());
    car.set_appointdate(booking.appointDate());
    reply = messages::portReply(read.msgType, read.head, read.content);
}

void MsgPortStandIn::bookedCarBooking(const DecodedMessage& message, const Value& fields, std::optional<Reply>& raw,
                                      Value& reply) {
    // The same conditions as for the car detail, so the two pages agree on whether a car is
    // booked.
    const auto booked = bookedCars_.find(fields.value("carNum", ""));
    if (raw || !reply.is_null() || booked == bookedCars_.end()) return;
    reply = fixtureReply(message.msgType, fields, fixtures_);
    auto read = messages::readPortReply<GetInspectStationInfo::Reply>(&reply, TextRule::TextOnly);
    if (read.content.resultListList().empty()) return;
    // The fixture's entries give way to a single one for the booking, whereas the detail above
    // keeps its records and changes two fields.
    read.content.clear_resultlist();
    *read.content.add_resultlist() = bookedInspection(booked->second);
    reply = messages::portReply(read.msgType, read.head, read.content);
}

// Called by answer() after a successful order, with mutex_ free, so it locks for itself, unlike
// the `recorded` steps above.
void MsgPortStandIn::inspectionOrdered(const Value& fields, const Value& content) {
    const auto order = messages::readPlainJson<OrderInspecttionAppoint::Reply>(content, TextRule::TextOnly);
    if (!order.hasOrderCode()) return;
    std::lock_guard lock(mutex_);
    const auto day = inspectionDays_.find(fields.value("cellphone", ""));
    // Stored under the id by which the payment's notice will name the order: code "123" is looked
    // up by settle() as "nj123". An unknown day is stored empty, which bookedInspection()
    // understands.
    inspectionOrders_["nj" + order.orderCode()] =
        InspectionBooking{fields.value("carNum", ""), day == inspectionDays_.end() ? "" : day->second,
                          fields.value("roundId", "")};
}

// Picks the part of a fixture that fits the request. With byField "type", cases "1" and "2" and
// default "1", a request of type "2" gets the second case and one of type "9" the first. A reply
// without both keys is the answer itself, which also ends the recursion.
Value MsgPortStandIn::chooseCase(const std::string& msgType, const Value& reply, const Value& fields) {
    if (!reply.is_object() || !reply.contains("byField") || !reply.contains("cases")) return reply;
    const Value& field = reply["byField"];
    const Value& cases = reply["cases"];
    if (field.is_string() && cases.is_object() && fields.is_object()) {
        auto value = fields.find(field.get<std::string>());
        // A field that is absent or no text goes on to the default, like a value without a case.
        if (value != fields.end() && value->is_string()) {
            auto chosen = cases.find(value->get<std::string>());
            if (chosen != cases.end()) return chooseCase(msgType, *chosen, fields);
        }
    }
    // A case may answer by another field in turn (an account's own bill, else one of its kind).
    if (auto fallback = reply.find("default"); fallback != reply.end()) {
        // A default that is a text names one of the cases; otherwise it is a reply of its own,
        // which may choose again.
        if (!fallback->is_string()) return chooseCase(msgType, *fallback, fields);
        if (auto named = cases.find(fallback->get<std::string>()); cases.is_object() && named != cases.end())
            return chooseCase(msgType, *named, fields);
    }
    return doneReply(msgType);
}

namespace {

bool succeeded(const Value& reply) { return messages::replySucceeded(&reply, TextRule::TextOnly); }

}  // namespace

// Makes and sends the reply to a request that passed its checks. mutex_ must not be held by the
// caller.
void MsgPortStandIn::answer(const std::string& msgType, const httplib::Request& request, httplib::Response& response,
                            std::optional<Reply> raw, Value reply, const Value& fields) {
    // An expired session ends what is asked within it (the access token
    // sent); a sign-in is answered as ever.
    const bool inSession = fields.is_object() && fields.value("accessToken", Value()).is_string() &&
                           !fields["accessToken"].get<std::string>().empty();
    // Comes before the raw and scripted replies, so an expired session wins over them, and before
    // the `kept` steps, so such a request changes neither bindings nor counts.
    if (inSession && sessionExpired()) {
        response.status = 200;
        response.set_content(expiredReply(replyName(msgType)).dump(), "application/json; charset=utf-8");
        return;
    }
    if (raw) return applyReply(*raw, request, response);
    // Null stands for "no script". Remembered now, because the next line fills `reply`. What was
    // scripted goes out without the kept changes and leaves the kept state alone.
    const bool fromFixture = reply.is_null();
    reply = fromFixture ? fixtureReply(msgType, fields, fixtures_) : chooseCase(msgType, reply, fields);
    const auto* handler = handlerFor(msgType);
    if (fromFixture && handler && handler->kept) reply = (this->*handler->kept)(msgType, fields, std::move(reply));
    // Has the last word on the content: a request over one of the day's limits has its answer
    // replaced by a refusal.
    if (fromFixture) reply = garden_.counted(msgType, fields, std::move(reply));
    // A scripted reply gets its dates here for the first time. A fixture's reply is filled
    // already, but a `kept` step may have added entries copied straight from a fixture,
    // placeholders and all.
    fillDates(reply, fields);
    // An order made for payment is registered with the payment server.
    if (handler && handler->orderSession && succeeded(reply)) {
        // A refused order is not registered. The request's fields go along, so that the payment
        // side can tell what is being paid for.
        const Value& content = messages::replyContent(&reply);
        if (const auto session = handler->orderSession(content)) {
            OrderBook::shared().orderMade(*session, MadeOrder{msgType, fields});
            if (handler->ordered) (this->*handler->ordered)(fields, content);
        }
    }
    response.status = 200;
    response.set_content(reply.dump(), "application/json; charset=utf-8");
}

namespace {

// The service's code of a refusal that carries its own words.
constexpr const char* kRefusedWithWords = "-2";
constexpr const char* kCarLimitRefusal = "每个手机号码最多绑定2辆车，请先解除其他车辆的绑定";

// The entry of a bound list that some number of the fixture lists for the item.
std::optional<Value> listedEntry(const std::filesystem::path& fixtures, const char* listType, const char* field,
                                 const std::string& value) {
    // Searches the cases of all numbers, so a car that another number has bound brings its full
    // record. The entry is copied as the file has it, dates not filled in.
    auto path = fixturePath(fixtures, listType);
    auto text = path ? sandbox::readFixture(*path) : std::nullopt;
    const Value fixture = text ? Value::parse(*text, nullptr, false) : Value();
    if (!fixture.is_object() || !fixture.contains("cases") || !fixture["cases"].is_object()) return std::nullopt;
    for (const auto& answer : fixture["cases"]) {
        const Value list = messages::replyContent(&answer).value("resultList", Value::array());
        for (const auto& entry : list)
            if (entry.is_object() && entry.value(field, "") == value) return entry;
    }
    return std::nullopt;
}

}  // namespace

// Keeps a number's bound cars and licences. The fixture's list holds until the first change; from
// then on a copy of its own, stored under list and number, takes its place.
Value MsgPortStandIn::keptBindings(const std::string& msgType, const Value& fields, Value reply) {
    const BoundList* kind = nullptr;
    for (const auto& k : kBoundLists)
        if (msgType == k.list || msgType == k.bind || msgType == k.unbind) kind = &k;
    if (!kind || !succeeded(reply) || !fields.is_object()) return reply;
    const std::string number = fields.value("cellphone", "");
    // Held from reading the list to storing it, so that two bindings at once do not lose one
    // another.
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(std::string(kind->list), number);
    auto kept = boundLists_.find(key);
    if (msgType == kind->list) {
        // Only the list is exchanged; the head and the rest of the content stay the fixture's.
        if (kept != boundLists_.end()) messages::writableReplyContent(reply)["resultList"] = *kept->second;
        return reply;
    }
    // The first change starts from what the fixture lists for this number, so entries bound from
    // the outset can be unbound too.
    Value list = kept != boundLists_.end()
                     ? *kept->second
                     : contentList(fixtureReply(kind->list, {{"cellphone", number}}, fixtures_), "resultList");
    if (!list.is_array()) list = Value::array();
    const bool binding = msgType == kind->bind;
    const std::string named = fields.value(binding ? kind->bindField : kind->unbindField, "");
    // A new binding is compared by the field it would be bound by, an unbinding by the field of
    // the entry that it names.
    const char* entryField = binding ? kind->bindField : kind->entryField;
    // The list without the named item. Its size then tells the case: shorter means the item was in
    // the list, equal means it was not.
    Value changed = Value::array();
    for (const auto& entry : list)
        if (!entry.is_object() || entry.value(entryField, "") != named) changed.push_back(entry);
    // What is not bound (any more: unbound before, from another device, say) is not unbound.
    if (!binding && changed.size() == list.size())
        return messages::portReply(replyName(msgType), messages::replyHead(kRefusedWithWords, kind->notBound));
    if (binding) {
        // Asked before the limit, so binding a car again succeeds even with a full list, and it is
        // not entered twice.
        if (changed.size() < list.size()) return reply;  // bound already
        // Licences have no such limit. The list has its old size here, so a car is refused once
        // the limit is reached.
        if (msgType == std::string("addCarinfo") && list.size() >= kMostBoundCars)
            return messages::portReply(replyName(msgType), messages::replyHead("4", kCarLimitRefusal));
        // The item as the service knows it: as a number of the fixture lists it, else the request's own fields.
        Value entry = listedEntry(fixtures_, kind->list, kind->bindField, named).value_or(Value::object());
        // The request fills only the gaps: what the fixture knows of the item wins, and the token
        // and the number stay out of the entry.
        for (const auto& [field, value] : fields.items())
            if (field != "accessToken" && field != "cellphone" && value.is_string() && !entry.contains(field)) entry[field] = value;
        if (msgType == std::string("addCarinfo")) {
            entry["ownerPhone"] = entry.value("ownerPhone", number);
            // The car counts as the user's own when its owner's phone is the binding number, which
            // is also assumed where the record names no owner.
            entry["isself"] = entry["ownerPhone"] == number ? "1" : "0";
        } else {
            // A binding of another number's list is a binding of its own.
            if (entry.value("cellphone", number) != number || !entry.contains("bindid")) entry["bindid"] = "LB" + number;
            // Must follow the test above, which compares the number the entry came with.
            entry["cellphone"] = number;
            entry["linkPhone"] = number;
        }
        changed.push_back(entry);
    }
    // Stores a new list and never alters the old one. The refusals and the repeated binding return
    // before this, so they leave the list as it was.
    boundLists_[key] = std::make_shared<const Value>(std::move(changed));
    return reply;
}

namespace {

// Type and number together, "2/1001" for type "2" and account "1001", since two types may use the
// same number. List entries and requests name both fields alike, so the key works for either.
std::string accountKey(const Value& entry) { return entry.value("type", "") + "/" + entry.value("account", ""); }

}  // namespace

// Leaves out the accounts deleted since. The deletions are remembered rather than the list, so the
// fixture goes on giving the rest.
Value MsgPortStandIn::keptAccountList(const std::string&, const Value& fields, Value reply) {
    if (!fields.is_object() || !succeeded(reply)) return reply;
    std::lock_guard lock(mutex_);
    const auto& deleted = deletedAccounts_[fields.value("cellphone", "")];
    Value& items = messages::writableReplyContent(reply)["itemList"];
    if (!items.is_array()) return reply;
    Value kept = Value::array();
    for (const auto& entry : items)
        if (!entry.is_object() || !deleted.count(accountKey(entry))) kept.push_back(entry);
    items = kept;
    return reply;
}

Value MsgPortStandIn::keptAccountDeleted(const std::string& msgType, const Value& fields, Value reply) {
    if (!fields.is_object() || !succeeded(reply)) return reply;
    std::lock_guard lock(mutex_);
    // insert() tells whether the key is new; a second deletion of the same account gets the
    // refusal.
    if (!deletedAccounts_[fields.value("cellphone", "")].insert(accountKey(fields)).second)
        return messages::portReply(replyName(msgType), messages::replyHead(kRefusedWithWords, "该账户已删除，请刷新后重试"));
    return reply;
}

Value MsgPortStandIn::keptAccountSaved(const std::string&, const Value& fields, Value reply) {
    if (!fields.is_object() || !succeeded(reply) || fields.value("save", "") != "1") return reply;
    std::lock_guard lock(mutex_);
    // Undoes a deletion, if there was one; erasing an unknown key does nothing.
    deletedAccounts_[fields.value("cellphone", "")].erase(accountKey(fields));  // the bill's account saved again
    return reply;
}

namespace {

// A moment as the service writes its times: in the phone's time zone, as its
// today is (the machine's own zone may be another).
std::string serviceTime(std::int64_t milliseconds) {
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss", platform::TimeZone::device(), platform::Locale::posix())
        .stringFromDate(platform::Date::fromMillisecondsSince1970(milliseconds));
}

// What the fixtures know of a paid bill's account for that number: its
// company and address from the bill, its name as the number saved it (else
// the bill's holder).
struct BillAccount {
    std::string name, company, address;
};

// Reads the fixtures without the kept changes, so a payment keeps its names after its account was
// deleted from the list.
BillAccount billAccount(const BillPayment& payment, const std::string& number, const std::filesystem::path& fixtures) {
    BillAccount known;
    const Value bill = MsgPortStandIn::fixtureReply(
        MsgPortStandIn::kBillType, {{"type", payment.type}, {"account", payment.account}, {"cellphone", number}}, fixtures);
    if (const auto read = messages::readPortReply<GetWaterElectronicGasAccountInfo::Reply>(&bill, TextRule::TextOnly);
        read.succeeded()) {
        known.name = read.content.userName();
        known.company = read.content.company();
        known.address = read.content.address();
    }
    const Value saved = MsgPortStandIn::fixtureReply(MsgPortStandIn::kAccountListType, {{"cellphone", number}}, fixtures);
    const auto listed = messages::readPortReply<GetPXPulicServiceAccountInfo::Reply>(&saved, TextRule::TextOnly);
    if (!listed.succeeded()) return known;
    for (const auto& item : listed.content.itemListList()) {
        if (item.type() != payment.type || item.account() != payment.account) continue;
        // The saved name goes before the bill holder's, but the saved company only fills in for a
        // bill without one.
        if (!item.name().empty()) known.name = item.name();
        if (known.company.empty()) known.company = item.companyName();
    }
    return known;
}

// A kind the table does not know gets no note: the service words none for it.
const char* billNote(const std::string& type) {
    // Called for paid bills only; an unpaid one has an empty note.
    const auto* kind = billkinds::named(type);
    return kind ? kind->paidNote : "";
}

// The record of a bill ordered here, as the list and the detail name it:
// paid, or still in progress.
template <class Record>
Record billRecord(const BillPayment& payment, const BillAccount& account) {
    // A template because the list's row and the detail are separate message types with the same
    // setters. Until it is paid, a record shows the time of the order and "-1" as its state.
    const bool paid = payment.paid();
    Record record;
    record.set_id(payment.serial);
    record.set_pubsysid(payment.pubsysId);
    // The serial is both id and snid; the detail request finds the payment by the latter.
    record.set_snid(payment.serial);
    record.set_type(payment.type);
    record.set_account(payment.account);
    record.set_accountname(account.name);
    record.set_companyname(account.company);
    record.set_payment(payment.payment);
    record.set_paytime(serviceTime(paid ? payment.paidAt : payment.orderedAt));
    record.set_period(paid ? "缴费成功" : "缴费中");
    record.set_isfinished(paid ? "1" : "-1");
    record.set_note("");
    record.set_address(account.address);
    record.set_paytype(paid ? "Zendal支付" : "");
    return record;
}

}  // namespace

// Records the order and puts the serial it got in place of the fixture's snId, so that later
// requests can name this very payment.
Value MsgPortStandIn::billOrdered(const std::string&, const Value& fields, Value reply) {
    if (!fields.is_object()) return reply;
    const std::string number = fields.value("cellphone", "");
    auto made = messages::readPortReply<ChargeWaterElectronicGasAccount::Reply>(&reply, TextRule::TextOnly);
    // A refusal, or a reply without a serial, orders nothing.
    if (!made.succeeded() || !made.content.hasSnId()) return reply;
    BillPayment order;
    order.type = fields.value("type", "");
    order.pubsysId = fields.value("pubsysId", "");
    order.account = fields.value("account", "");
    order.payment = fields.value("payment", "");
    made.content.set_snid(payments_.ordered(number, std::move(order)));
    return messages::portReply(made.msgType, made.head, made.content);
}

Value MsgPortStandIn::billFinished(const std::string&, const Value& fields, Value reply) {
    if (!fields.is_object()) return reply;
    // Only its arrival counts for the application: the answer stays the service's.
    payments_.paid(fields.value("cellphone", ""), fields.value("sequenceId", ""), fields.value("payment", ""));
    return reply;
}

// Puts the bills paid here before the fixture's records, both narrowed to the kind and year asked
// for; an empty filter lets everything through.
Value MsgPortStandIn::billRecords(const std::string&, const Value& fields, Value reply) {
    if (!fields.is_object() || !succeeded(reply)) return reply;
    const std::string number = fields.value("cellphone", "");
    const std::string kind = fields.value("type", "");
    const std::string year = fields.value("date", "");
    Value items = Value::array();
    for (const auto& payment : payments_.paidBy(number)) {
        // Filtered before the record is made: its account is read from two fixtures.
        if (!kind.empty() && payment.type != kind) continue;
        // The date is a prefix: "2024" keeps a payment of 2024-05-06. It is compared in the
        // service's own time text, so a payment around New Year falls in the year shown to the
        // user.
        if (!year.empty() && !serviceTime(payment.paidAt).starts_with(year)) continue;
        items.push_back(messages::plainJsonContent(
            billRecord<QueryPublicServicePayRecord::Reply::ItemList>(payment, billAccount(payment, number, fixtures_))));
    }
    // The service's own records, of that kind and year alike.
    const Value given = contentList(reply, "itemList");
    // `given` is a copy, so the reply's list can be replaced below.
    for (const auto& item : given) {
        if (!kind.empty() && item.value("type", "") != kind) continue;
        if (!year.empty() && !item.value("payTime", "").starts_with(year)) continue;
        items.push_back(item);
    }
    messages::writableReplyContent(reply)["itemList"] = std::move(items);
    return reply;
}

Value MsgPortStandIn::billRecordDetail(const std::string& msgType, const Value& fields, Value reply) {
    if (!fields.is_object()) return reply;
    const std::string number = fields.value("cellphone", "");
    const auto payment = payments_.find(number, fields.value("snid", ""));
    // A serial not ordered here belongs to one of the fixture's own records, and the fixture has
    // answered it.
    if (!payment) return reply;
    auto content = billRecord<QueryPublicServicePayRecordDetail::Reply>(*payment, billAccount(*payment, number, fixtures_));
    const bool paid = payment->paid();
    // The steps carry one time for a paid bill and none for an unpaid one, whose status is "0"
    // throughout.
    const std::string at = paid ? serviceTime(payment->paidAt) : "";
    content.set_note(paid ? billNote(payment->type) : "");
    for (const char* name : {"支付成功", "缴费中", "缴费成功"}) {
        auto* step = content.add_periodlist();
        step->set_periodname(name);
        step->set_periodtime(at);
        step->set_periodstatus(paid ? "1" : "0");
    }
    return messages::portReply(replyName(msgType), done(), content);
}

// Asks as answer() does for an unscripted request, so a change by another phone meets the same
// rules and state. It leaves out the session, the scripts and the order book, and decoded() does
// not list it. mutex_ must be free.
Value MsgPortStandIn::askedElsewhere(const std::string& msgType, const Value& fields) {
    Value reply = fixtureReply(msgType, fields, fixtures_);
    if (const auto* handler = handlerFor(msgType); handler && handler->kept)
        reply = (this->*handler->kept)(msgType, fields, std::move(reply));
    return garden_.counted(msgType, fields, std::move(reply));
}

namespace {

bool isMobileNumber(const std::string& text) {
    return text.size() == 11 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr const char* kCommandForms =
    "takes \"follow NUMBER FRIEND\", \"unfollow NUMBER FRIEND\", \"kill NUMBER GARDEN\", "
    "\"unbind car NUMBER CARNUM\", \"unbind licence NUMBER\", \"delete NUMBER TYPE ACCOUNT\" "
    "or \"forget bills NUMBER\" (each NUMBER, FRIEND and GARDEN of 11 digits)";

}  // namespace

// Carries out one command and returns nothing when it is done, else the reason as text. The words
// are checked first, so a malformed command changes nothing.
std::optional<std::string> MsgPortStandIn::command(const std::vector<std::string>& words) {
    const std::size_t n = words.size();
    const std::string verb = n > 0 ? words[0] : "";
    // The length is tested before words[1] is read. "unbind car" needs the plate as a fourth word,
    // "unbind licence" takes no more than the number.
    const bool unbinding = verb == "unbind" && n >= 3 && (words[1] == "car" ? n == 4 : words[1] == "licence" && n == 3);
    const bool forgetting = verb == "forget" && n == 3 && words[1] == "bills";
    // Two-word commands have the number third, the others second. With too few words it stays
    // empty and fails the check for 11 digits.
    const std::string number = unbinding || forgetting ? words[2] : n > 1 ? words[1] : "";
    const bool gameForm = (verb == "follow" || verb == "unfollow" || verb == "kill") && n == 3 && isMobileNumber(words[2]);
    if (!isMobileNumber(number) || !(gameForm || unbinding || forgetting || (verb == "delete" && n == 4)))
        return std::string(kCommandForms);
    // Not a request of the service but a reset of the kept payments, so it ends here.
    if (forgetting) {
        payments_.forget(number);
        return std::nullopt;
    }
    std::string msgType;
    Value fields{{"cellphone", number}};
    if (verb == "follow" || verb == "unfollow") {
        msgType = "7.1.1";
        fields["friends"] = words[2];
        fields["type"] = verb == "follow" ? "1" : "0";
    } else if (verb == "kill") {
        msgType = "7.14.1";
        fields["otherCellphone"] = words[2];
    } else if (unbinding && words[1] == "car") {
        msgType = "deleteCarinfo";
        fields["carNum"] = words[3];
    } else if (unbinding) {
        // The other phone unbinds the licence its list shows (a number binds one).
        msgType = "deleteLisenceinfo";
        const Value listed = askedElsewhere("getBindingLisenceinfo", fields);
        const Value list = succeeded(listed) ? contentList(listed, "resultList") : Value::array();
        // The id is taken from the list as it stands now, bindings made since included. An empty
        // list gives an empty id, for which keptBindings() has nothing to remove and refuses.
        fields["bindid"] = list.is_array() && !list.empty() && list[0].is_object() ? list[0].value("bindid", "") : "";
    } else {
        // The other phone deletes an account its list shows.
        fields["type"] = words[2];
        fields["account"] = words[3];
        // keptAccountDeleted() only notices a second deletion, so whether the account is saved at
        // all is asked of the list first. That list leaves out deleted accounts, so deleting twice
        // ends here too.
        const Value listed = askedElsewhere(kAccountListType, fields);
        const Value items = succeeded(listed) ? contentList(listed, "itemList") : Value::array();
        const bool saved = std::any_of(items.begin(), items.end(), [&](const Value& item) {
            return item.is_object() && item.value("type", "") == words[2] && item.value("account", "") == words[3];
        });
        if (!saved) return number + " has no saved " + words[2] + " account " + words[3];
        msgType = kAccountDeleteType;
    }
    const Value reply = askedElsewhere(msgType, fields);
    // The service's answer decides: a limit or a missing binding comes back as its code and words.
    if (succeeded(reply)) return std::nullopt;
    const ReplyHead head = messages::readReplyHead(messages::replyContent(&reply), TextRule::TextOnly);
    return "refuses it as the service does: " + (head.hasResultCode() ? head.resultCode() : "?") + " " + head.resultMsg();
}

// Locks a number out after too many refused sign-ins. The try that reaches the limit still gets
// its own refusal; the next ones get code 14, whatever their own answer would have been.
Value MsgPortStandIn::countedSignIn(const std::string&, const Value& fields, Value reply) {
    // The steady clock does not jump when the machine's time is set, so a lockout keeps its
    // length.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    SignInTries& tries = signInTries_[fields.value("cellphone", "")];
    if (tries.refused >= kSignInTries) {
        if (now < tries.lockedUntil)
            return messages::portReply(replyName(kSignInType), messages::replyHead("14", "登录次数过多，请稍后再试"));
        // The count starts afresh, so one more wrong try does not lock the number again at once,
        // unless the limit is one.
        tries.refused = 0;  // the lockout is over
    }
    const auto head = messages::readReplyHead(messages::replyContent(&reply), TextRule::TextOnly);
    const std::string& code = head.resultCode();
    if (code == messages::kReplySucceeded) {
        // Only the codes 7 and 9 add to the count. Any other refusal leaves it as it is, and a
        // success clears it.
        tries.refused = 0;
    } else if ((code == "7" || code == "9") && ++tries.refused >= kSignInTries) {
        // Read when the lockout begins, so a change of the setting affects the next one. A
        // negative value counts as 0, which ends the lockout at once.
        const double seconds = std::max(0.0, platform::Settings::shared().real("sandbox.signin_lockout_seconds"));
        tries.lockedUntil = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    }
    return reply;
}

// The counterpart of handle() for requests without an envelope. The `recorded` steps are not run
// here; the rest of the table applies through answer().
void MsgPortStandIn::handlePlainJson(const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](const std::string& msgType, const std::string& why) {
        response.status = 400;
        response.set_content(refusal(msgType, why), "application/json; charset=utf-8");
    };
    Value body = Value::parse(request.body, nullptr, false);
    // The parse does not throw; a broken body comes back as a discarded value.
    if (body.is_discarded() || !body.is_object()) return refuse("", "malformed JSON request");
    const auto& keys = messages::replyKeys();
    if (!body.contains(keys.msgType) || !body[keys.msgType].is_string() || body[keys.msgType].get<std::string>().empty())
        return refuse("", "the request lacks msgType");
    const std::string msgType = body[keys.msgType].get<std::string>();
    if (!body.contains(keys.createTime) || !body[keys.createTime].is_string() ||
        !isTimeText(body[keys.createTime].get<std::string>()))
        return refuse(msgType, "bad createTime");
    if (!body.contains(keys.content) || !body[keys.content].is_object())
        return refuse(msgType, "the content is not an object");
    const Value& content = body[keys.content];

    std::optional<Reply> raw;
    Value reply;
    // A scripted type is accepted without a schema or a fixture, so a reply can be set for an
    // operation that has neither.
    bool scripted = false;
    {
        std::lock_guard lock(mutex_);
        if (auto it = rawReplies_.find(msgType); it != rawReplies_.end()) raw = it->second, scripted = true;
        else if (auto r = replies_.find(msgType); r != replies_.end()) reply = *r->second, scripted = true;
    }
    // A type with a message of its own is checked field by field; the older
    // operations without one are known by their fixture. Anything else is refused.
    if (const auto* descriptor = messages::MessageTypeRegistry::shared().descriptorFor(msgType, messages::Transport::PlainJson)) {
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const auto* field = descriptor->field(i);
            // Required fields must be there and be texts; optional ones are not looked at.
            if (!field->is_required()) continue;
            auto it = content.find(field->name());
            if (it == content.end() || !it->is_string())
                return refuse(msgType, descriptor->full_name() + " lacks the text " + field->name());
        }
    } else if (!scripted && !hasFixture(msgType, fixtures_)) {
        return refuse(msgType, "unknown message type " + msgType);
    }
    {
        // A second lock, after the checks, so that a refused request is not recorded here either.
        // It ends before answer(), which needs mutex_ free.
        std::lock_guard lock(mutex_);
        plainJsonDecoded_.push_back(PlainJsonRequest{msgType, body["createTime"].get<std::string>(), content,
                                                     request.get_header_value("cellphone"),
                                                     request.get_header_value("citycode")});
    }
    // `content` points into `body`, which lives until this method returns, so passing it on by
    // reference holds.
    answer(msgType, request, response, std::move(raw), std::move(reply), content);
}

}  // namespace sandbox
