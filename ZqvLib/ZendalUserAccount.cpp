/*
 * Turns an action name and its request list into calls on the wallet session and hands the
 * server's reply back. serve takes the session from element 0 and reads the other elements by
 * position, so their order is a contract with whoever posts the action. Plain actions are answered
 * in serve itself; those that draw on a card or form record, or need a second query, go through
 * the helpers before it. A result is a single reply, a list that carries request elements behind
 * the reply, or a card reply completed from the account query.
 */
#include "ZqvLib/ZendalUserAccount.h"

#include "RuvexSession/RuvexPhoneFeeSession.h"
#include "RuvexSession/RuvexQuickPayParams.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"

namespace {
// Constructing this object during static initialisation registers the class; the name is a plain
// string, so renaming the class does not change it.
const RegisterDavedClass<ZendalUserAccount> registeredZendalUserAccount("ZendalUserAccount");

using Reply = std::optional<RuvexResponse>;

// A position past the end, an element of another type and a value that is no object all give the
// one shared empty object, so callers can look up fields without checks. The pointer form of
// any_cast yields null where the reference form would throw. The reference may point into `data`
// and must not outlive it.
const platform::Value& record(const ZendalList& data, std::size_t at) {
    static const platform::Value none = platform::Value::object();
    const auto* value = at < data.size() ? std::any_cast<platform::Value>(&data[at]) : nullptr;
    return value && value->is_object() ? *value : none;
}
// A record's text under `key`, or nothing when the record has none.
RuvexText field(const platform::Value& r, const char* key) {
    // A number is returned as its text, so 5 and "5" read alike; a value of another type, such as
    // a boolean, counts as absent.
    if (!r.contains(key)) return std::nullopt;
    if (r[key].is_string()) return r[key].get<std::string>();
    if (r[key].is_number()) return r[key].dump();
    return std::nullopt;
}
// Absent text and text without leading digits both give 0, so callers cannot tell them from a real
// 0.
long long integerOf(const RuvexText& text) { return text ? std::atoll(text->c_str()) : 0; }
RuvexText decimal(const std::optional<long long>& n) { return n ? RuvexText(std::to_string(*n)) : std::nullopt; }
// A reply list that ends at the first absent element.
ZendalList replyAnd(const Reply& reply, std::initializer_list<const std::any*> more) {
    ZendalList out;
    if (!reply) return out;
    out.push_back(*reply);
    for (const std::any* v : more) {
        // Stopping, rather than skipping, keeps each position's meaning: when the first extra is
        // absent, the second is dropped too instead of moving into its place.
        if (!v || !v->has_value()) break;
        out.push_back(*v);
    }
    return out;
}

// After a card binding or unbinding, the account query adds RELFLG (and, for
// bindings, USRCNM) to the card reply. A failed query leaves the card reply
// as it came: the card operation itself succeeded.
std::any withAccountFollowUp(RuvexSession& session, const Reply& card, bool binding) {
    // Without a successful card reply no account query is sent, and the card reply goes back as it
    // is.
    if (!card || !card->isSuccess()) return zendal::replyOrNothing(card);
    RuvexResponse merged = *card;
    auto account = session.ruvex_2202310();
    if (account && account->isSuccess()) {
        for (const char* key : {"RELFLG", "USRCNM"}) {
            if (!binding && std::string(key) == "USRCNM") continue;
            // The account's value replaces one the card reply already had; a key the account reply
            // lacks leaves the card reply's own value standing.
            if (account->values().contains(key)) merged.values()[key] = account->values()[key];
        }
    }
    return merged;
}

// The fee session is built anew for each call from the wallet session, with its timeout set before
// the request goes out. The last return serves autoFees_coreInterface without testing for it,
// because serve lets only three names through.
std::any phoneFee(const RuvexSession& from, const std::string& name, const ZendalList& data) {
    RuvexPhoneFeeSession fee;
    fee.initWithRuvexSession(from);
    fee.setTimeout(90);
    if (name == "zendalQryMobileFee") return zendal::replyOrNothing(fee.ruvex_2201560());
    if (name == "autoFees_queryUserInfo") return zendal::replyOrNothing(fee.ruvex_2201504());
    return zendal::replyOrNothing(fee.ruvex_2201506USRTYPELOWAMTSINGLEAMTPAYDAYPAYPSW(
        zendal::text(data, 1), zendal::text(data, 2), zendal::text(data, 3), zendal::text(data, 4),
        zendal::text(data, 5), zendal::text(data, 6)));
}

std::any resetPayPassword(RuvexSession& session, const platform::Value& form) {
    long long type = integerOf(field(form, "MDFTYP"));
    // Only the fields belonging to the chosen MDFTYP are taken from the form; the others go out as
    // empty text. With MDFTYP 4 that means IDNO and CRDNO are filled while QUES1, ANS1, SECMBL and
    // CHKNO are empty. A chosen field the form lacks is passed as absent, not as empty.
    auto proof = [&](long long wanted, const char* key) { return type == wanted ? field(form, key) : RuvexText(""); };
    return zendal::replyOrNothing(session.ruvex_2202040MDFTYPIDNOCRDNOQUES1ANS1SECMBLCHKNOMBLCHKNONEWPAYPWD(
        field(form, "MBLNO"), type, proof(4, "IDNO"), proof(4, "CRDNO"), proof(1, "QUES1"), proof(1, "ANS1"),
        proof(2, "SECMBL"), proof(2, "CHKNO"), field(form, "MBLCHKNO").value_or(""), field(form, "PAYPWD")));
}

std::any quickPaySms(RuvexSession& session, const ZendalList& data) {
    const platform::Value& card = record(data, 1);
    // Through getKeyFromDic a field the card lacks becomes empty text rather than an absent value;
    // CRDTYPE then turns into 0.
    auto key = [&](const char* k) { return RuvexText(ZendalUserAccount::getKeyFromDic(k, card)); };
    return zendal::replyOrNothing(session.ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRYORDTYPRRCFLG(
        zendal::text(data, 2), key("BNKNO"), key("BNKAGRCD"), key("BINDTYPE"), zendal::number(data, 3).value_or(0),
        key("SMSTYP"), key("BNKCRDNO"), key("CVV2"), key("CRDEXPDT"), integerOf(key("CRDTYPE")), key("BNKMBLNO"),
        key("USRCNM"), key("IDNO"), zendal::text(data, 4), zendal::text(data, 5), zendal::text(data, 6)));
}

std::any bankSms(RuvexSession& session, const ZendalList& data) {
    const platform::Value& identity = record(data, 3);
    const platform::Value& bank = record(data, 5);
    // A value given in the request wins; an absent or empty one falls back to the identity record,
    // where it may still be absent.
    auto over = [&](std::size_t at, const char* key) {
        auto given = zendal::text(data, at);
        return given && !given->empty() ? given : field(identity, key);
    };
    // The same session call as in quickPaySms, but filled mostly from single elements, with fixed
    // values for the agreement, BINDTYPE and SMSFLG. The elements do not follow the parameter
    // order: 10 is USRCNM and 9 is IDNO, though USRCNM is passed first.
    return zendal::replyOrNothing(session.ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRYORDTYPRRCFLG(
        std::string(), field(bank, "BNKNO"), std::string(), std::string("5"), 0, zendal::text(data, 8),
        zendal::text(data, 4), zendal::text(data, 6), zendal::text(data, 7), integerOf(field(bank, "CRDTYPE")),
        zendal::text(data, 1), over(10, "USRCNM"), over(9, "IDNO"), zendal::text(data, 11), zendal::text(data, 12),
        zendal::text(data, 13)));
}

std::any charge(RuvexSession& session, const ZendalList& data) {
    const platform::Value& card = record(data, 1);
    // Missing card fields become empty text here, so BINDTYPE and CRDTYPE end up as 0 when the
    // card has none.
    auto key = [&](const char* k) { return ZendalUserAccount::getKeyFromDic(k, card); };
    RuvexQuickPayParams params;
    params.BINDTYPE = integerOf(key("BINDTYPE"));
    params.CRDTYPE = integerOf(key("CRDTYPE"));
    params.BNKAGRCD = key("BNKAGRCD");
    params.BNKCRDNO = key("BNKCRDNO");
    params.BNKMBLNO = key("BNKMBLNO");
    params.BNKNO = key("BNKNO");
    params.CRDEXPDT = key("CRDEXPDT");
    params.CVV2 = key("CVV2");
    params.IDNO = key("IDNO");
    params.SIGNFLAG = key("SIGNFLAG");
    params.SMSTYP = key("SMSTYP");
    params.USRCNM = key("USRCNM");
    params.DYNSMS = zendal::text(data, 5);
    params.SMSJRNNO = zendal::text(data, 2);
    // Element 4 is passed before element 3: the pay password comes ahead of TXNAMT in the call but
    // after it in the request. The pointer is to a local and holds only for the length of this
    // call.
    return zendal::replyOrNothing(session.ruvex_2201340WithPayPwdTXNAMT(&params, zendal::text(data, 4), zendal::text(data, 3)));
}

// Both calls take elements 1 to 12 in the same places, with BINDTYPE fixed at 5; `fund` only adds
// element 13 as the closing argument. An absent card type in element 6 is sent as 0.
std::any addCard(RuvexSession& session, const ZendalList& data, bool fund) {
    auto t = [&](std::size_t at) { return zendal::text(data, at); };
    long long type = zendal::number(data, 6).value_or(0);
    Reply card = fund ? session.ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNOFUND_OPEN_FLG(
                            t(1), t(2), t(3), 5, t(4), t(5), type, t(7), t(8), t(9), t(10), t(11), t(12), t(13))
                      : session.ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNO(
                            t(1), t(2), t(3), 5, t(4), t(5), type, t(7), t(8), t(9), t(10), t(11), t(12));
    return withAccountFollowUp(session, card, true);
}

}  // namespace

std::string ZendalUserAccount::getKeyFromDic(const std::string& key, const platform::Value& r) {
    return field(r, key.c_str()).value_or("");
}

std::any ZendalUserAccount::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    const ZendalList& data = zendal::list(request.requestData());
    auto session = zendal::session(data, 0);
    // Every action needs the session, version_check included. Without one the result is empty,
    // just as for an unknown name, so a caller cannot tell the two apart.
    if (!session) return {};
    RuvexSession& s = *session;
    auto t = [&](std::size_t at) { return zendal::text(data, at); };
    if (name == "zendalLoadAccountBalance") return zendal::replyOrNothing(s.ruvex_2202330());
    if (name == "zendalQryNoPwdState") return zendal::replyOrNothing(s.ruvex_2201148());
    // An absent element 4 is sent as 0, whereas an absent element 2 stays absent, because
    // `decimal` does not turn it into "0".
    if (name == "zendalChangeNoPwdState")
        return zendal::replyOrNothing(s.ruvex_2201146USERNPLMTDYNSMSPAYPSW(zendal::number(data, 4).value_or(0),
                                                                           decimal(zendal::number(data, 2)), t(3), t(1)));
    if (name == "zendalRegister") {
        auto reply = s.ruvex_2201100LoginPwdPayPwdSmsCode(t(1), t(2), t(3), t(4));
        // Elements 1 and 2 travel back behind the reply. For a list too short the pointer stays
        // null, and replyAnd ends the list there.
        const std::any* mobile = data.size() > 1 ? &data[1] : nullptr;
        const std::any* password = data.size() > 2 ? &data[2] : nullptr;
        return replyAnd(reply, {mobile, password});
    }
    if (name == "zendalSafetyCer") return zendal::replyOrNothing(s.ruvex_2201142SmsCode(s.m_deviceid(), t(1)));
    if (name == "zendalPreResetPayPwd") return zendal::replyOrNothing(s.ruvex_2202030(s.m_username()));
    if (name == "zendalResetPayPwd") return resetPayPassword(s, record(data, 1));
    if (name == "zendalSendSecureSmsCode") return zendal::replyOrNothing(s.ruvex_2202035(t(1)));
    if (name == "zendalGetBankListForCZ") return zendal::replyOrNothing(s.ruvex_2201330());
    if (name == "zendalSendQPSmsCode") return quickPaySms(s, data);
    if (name == "zendalAccountCharge") return charge(s, data);
    if (name == "zendalGetBankListForTX") return zendal::replyOrNothing(s.ruvex_2201800PAGNUM(1, 100));
    // Element 1 takes no part in the query; it is only carried back behind the reply.
    if (name == "zendalQryTXParams") return replyAnd(s.ruvex_2201805(), {data.size() > 1 ? &data[1] : nullptr});
    if (name == "zendalAccountWithdraw") return zendal::replyOrNothing(s.ruvex_2201810TXNAMTPAYPWD(t(1), t(2), t(3)));
    if (name == "zendalQryBankCardInfo") return zendal::replyOrNothing(s.ruvex_2201346BNKNO(t(1), std::string()));
    // Elements 1 and 2 are likewise only carried back, the second only when the first has a value.
    if (name == "zendalGetAccountInfo")
        return replyAnd(s.ruvex_2202310(), {data.size() > 1 ? &data[1] : nullptr, data.size() > 2 ? &data[2] : nullptr});
    if (name == "zendalSendBankSmsCode") return bankSms(s, data);
    if (name == "zendalAddBankCard") return addCard(s, data, false);
    if (name == "zendalAddBankCard_fvn") return addCard(s, data, true);
    if (name == "zendalSetMainBankCard") return zendal::replyOrNothing(s.ruvex_2201342(field(record(data, 1), "BNKAGRCD")));
    // With `binding` false only RELFLG is taken over from the account query.
    if (name == "zendalUnbindBankCard")
        return withAccountFollowUp(s, s.ruvex_2201337PAYPWDWithReason(t(1), t(2), std::string()), false);
    if (name == "ZendalRegPush")
        return zendal::replyOrNothing(s.ruvex_2201195OTHERIDREADNUM(t(1), std::string(), zendal::number(data, 2).value_or(0)));
    if (name == "version_check") return zendal::replyOrNothing(s.ruvex_version_check());
    // phoneFee tests the name again and treats whatever it does not recognise as the last of these
    // three, so a name added here needs its own branch there.
    if (name == "zendalQryMobileFee" || name == "autoFees_queryUserInfo" || name == "autoFees_coreInterface")
        return phoneFee(s, name, data);
    return {};
}
