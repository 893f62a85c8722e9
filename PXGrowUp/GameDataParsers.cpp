// The reply parsers: each reads the keys it knows from one reply text and
// writes the state record. Wrong kinds count as absent; nothing here fails.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "PXGrowUp/GameData.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "messages/core/PlainJson.h"
#include "messages/core/PlainJsonReader.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/CareByAsynchSendPrize.pb.h"
#include "messages/rewards/GetMyFriends721.pb.h"
#include "messages/rewards/GetMyGoods771.pb.h"
#include "messages/rewards/GetMyNotices741.pb.h"
#include "messages/rewards/GetMyTasks7101.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/GetWeatherInfo.pb.h"
#include "messages/rewards/GrowupHostReplies.pb.h"
#include "messages/rewards/KillInsect7141.pb.h"
#include "messages/rewards/QueryGrowupStatus7121.pb.h"
#include "messages/rewards/StealFlowCoin2211.pb.h"
#include "messages/telecom/GetMyFreeDataFlowNew2181.pb.h"
#include "platform/foundation/Value.h"

namespace {

using rapidjson::Value;

// The reply the gateway has parsed already (GameData::ParsedReply), by its text. Main thread only.
const char* gParsedText = nullptr;
// The document that belongs to gParsedText. The pair is set and restored together, so a non-null
// text means this pointer can be followed.
const rapidjson::Document* gParsedDoc = nullptr;

// One reply text ready for reading: either the gateway's document borrowed through gParsedDoc, or
// one parsed here and held in own. doc may refer to own inside the same object, so a Reply is
// handed on by reference and must outlive each Value pointer taken from it.
struct Reply {
    // Must stay declared before doc: members are initialised in this order, and the initialiser of
    // doc fills own through parse. The other way round, own would be constructed after it had been
    // filled.
    std::optional<rapidjson::Document> own;
    const rapidjson::Document& doc;
    // Null when the reply has no content object. The readers below accept null and then find
    // nothing, so callers need no check of their own.
    const Value* content = nullptr;

    // Bytes that are not UTF-8 make no reply: its texts go on to the stores, which keep only UTF-8.
    // (With a length: the checker reads past the end of a terminated text.)
    explicit Reply(const char* text) : doc(text && text == gParsedText ? *gParsedDoc : parse(text)) {
        // FindMember may be called only on an object, so the check comes first; a reply that is a
        // bare list or number leaves content null.
        if (ok()) {
            auto it = doc.FindMember(messages::replyKeys().content);
            if (it != doc.MemberEnd() && it->value.IsObject()) content = &it->value;
        }
    }
    // True only for a complete JSON object. An empty or null text fails to parse and so gives
    // false here.
    bool ok() const { return !doc.HasParseError() && doc.IsObject(); }

private:
    // Called from the initialiser of doc when the text is not the one the gateway announced. That
    // match is by address, not by characters: an equal copy of the text held elsewhere is parsed
    // again.
    const rapidjson::Document& parse(const char* text) {
        if (!text) text = "";
        own.emplace().Parse<rapidjson::kParseValidateEncodingFlag>(text, std::strlen(text));
        return *own;
    }
};

// The value under key, or null when the object is null, is of another kind or lacks the key. The
// pointer leads into the document and lives no longer than it.
const Value* member(const Value* object, const char* key) {
    if (!object || !object->IsObject()) return nullptr;
    auto it = object->FindMember(key);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// Gives nothing for a number, so a reply with a code of 0 instead of "0" counts as having no code.
// The length is passed on so that a zero character inside the text does not cut it short.
std::optional<std::string> text(const Value* object, const char* key) {
    const Value* v = member(object, key);
    if (!v || !v->IsString()) return std::nullopt;
    return std::string(v->GetString(), v->GetStringLength());
}

// Leaves the target as it was when the key is absent or not a text, where text() would report the
// absence to its caller.
void readText(const Value* object, const char* key, std::string& into) {
    const Value* v = member(object, key);
    if (v && v->IsString()) into.assign(v->GetString(), v->GetStringLength());
}

// The parsed document as the schema reader reads it, with no copy of it: a
// text as it stands, any other value by the reader's rule for its kind, and
// a key written twice as the first (as the document's own look-up finds it).
struct DocSource {
    using Value = rapidjson::Value;
    static bool isObject(const Value& v) { return v.IsObject(); }
    static bool isArray(const Value& v) { return v.IsArray(); }
    // StringRef wraps the key's characters without copying them, which is enough because the key
    // outlives the look-up.
    static const Value* find(const Value& object, const std::string& key) {
        auto it = object.FindMember(rapidjson::StringRef(key.data(), key.size()));
        return it == object.MemberEnd() ? nullptr : &it->value;
    }
    static auto items(const Value& array) { return array.GetArray(); }
    // A string is tested against the rule before it is copied, so a refused one costs no
    // allocation. Other kinds go through scalar and are judged by the reader's own conversion.
    static std::optional<std::string> text(const Value& v, messages::TextRule rule) {
        if (!v.IsString()) return messages::plainJsonText(scalar(v), rule);
        const std::string_view t(v.GetString(), v.GetStringLength());
        return messages::plainJsonTakesText(t, rule) ? std::optional<std::string>(t) : std::nullopt;
    }
    static std::optional<long long> integer(const Value& v, messages::TextRule rule, bool wide) {
        return messages::plainJsonInteger(scalar(v), rule, wide);
    }

private:
    // A value that is neither object nor list, kinds as sent.
    static platform::Value scalar(const Value& v) {
        // The order of the tests matters: IsNumber is true for integers too, so the two integer
        // kinds come first to keep all their digits. A whole number too large for a signed 64-bit
        // integer takes the unsigned branch, and fractions end up as a double. Null and anything
        // else give a null value.
        if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
        if (v.IsBool()) return v.GetBool();
        if (v.IsInt64()) return v.GetInt64();
        if (v.IsUint64()) return v.GetUint64();
        if (v.IsNumber()) return v.GetDouble();
        return nullptr;
    }
};

// The common step behind contentAs and hostReplyAs. With a null object the schema comes back as
// constructed, and the has-tests of the fields then decide what the setters below write.
template <class Schema>
Schema readAs(const Value* object) {
    Schema read;
    if (object) messages::readPlainJsonFrom<DocSource>(*object, read, messages::TextRule::TextOnly);
    return read;
}

// A field the schema reader found, as the readers above would: a number
// written as text gives its leading number, 0 when there is none.
void setTextInt(bool has, const std::string& text, int& into) {
    if (has) into = std::atoi(text.c_str());
}
// Like setTextInt, but for fractions: "12.5" gives 12.5, and a text that does not begin with a
// number gives 0. An absent field leaves the target alone, here and in the other setters.
void setTextFloat(bool has, const std::string& text, float& into) {
    if (has) into = static_cast<float>(std::atof(text.c_str()));
}
void setText(bool has, const std::string& text, std::string& into) {
    if (has) into = text;
}
// For fields the schema holds as numbers, where no conversion from text is needed.
void setInt(bool has, int value, int& into) {
    if (has) into = value;
}
// A count sent as a JSON integer, kept as its decimal text.
void setIntText(bool has, int value, std::string& into) {
    if (has) into = std::to_string(value);
}

// The reply's content read into its schema; texts are read only from texts,
// numbers only from JSON numbers, as the game has always told them apart.
template <class Schema>
Schema contentAs(const Reply& reply) {
    return readAs<Schema>(reply.content);
}

// A reply of the host's own: its fields at the top, with no head, read as a content is.
template <class Schema>
Schema hostReplyAs(const Reply& reply) {
    // Passes the whole document instead of its content member, so the caller must have seen ok()
    // first.
    return readAs<Schema>(&reply.doc);
}

// The reply's code by the parser's list (others give 999) into resultCode and
// the reply's own member; its message into resultMsg. Nothing when absent.
std::optional<int> readResult(GameData& data, const Reply& reply, std::initializer_list<int> known, int& code,
                              bool readMessage = true) {
    // The message is read before the code is looked for, so it is stored even when the reply has
    // no code.
    if (readMessage) readText(reply.content, messages::replyKeys().resultMsg, data.resultMsg);
    // Without a code as text, neither data.resultCode nor the parser's own member is touched; both
    // keep the values of an earlier reply.
    auto t = text(reply.content, messages::replyKeys().resultCode);
    if (!t) return std::nullopt;
    int value = 999;
    // Compared as text, not as numbers. With the list {0, 2, 10}, "10" gives 10, while "7" gives
    // 999 and so does "00", since it is not the text "0".
    for (int k : known)
        if (*t == std::to_string(k)) value = k;
    data.resultCode = value;
    code = value;
    return value;
}

// An absent code is not success: the parsers that use this go on to the content only after an
// explicit "0".
bool isZero(const std::optional<int>& code) { return code && *code == 0; }

// A goods id from the wire: its catalogue code, or nothing when it does not qualify.
std::optional<std::string> goodsCodeOf(const std::string& id) {
    // The prefix and the one character after it are cut off: "ios_p_i_160111" and
    // "n_ios_p_i_160111" both leave "p_i_160111". The size tests come before substr because it
    // throws when asked to start past the end; an id with nothing after that character leaves an
    // empty code.
    std::string code;
    if (id.rfind("n_ios", 0) == 0) code = id.size() > 6 ? id.substr(6) : "";
    else if (id.rfind("ios", 0) == 0) code = id.size() > 4 ? id.substr(4) : "";
    else return std::nullopt;
    // The code is turned into its number and back, and must come out unchanged. This refuses
    // unknown codes as well as other spellings of a known one, so the lists and the goods tables
    // share one form.
    int number = GameData::goodsNumber(code);
    if (number == 0 || code != GameData::goodsCode(number)) return std::nullopt;  // numeric ids are no codes
    return code;
}

}  // namespace

// Announces a document the gateway has parsed, so that a parser given this same text pointer skips
// parsing. The text and the document must both outlive this object, as only their addresses are
// kept.
GameData::ParsedReply::ParsedReply(const char* text, const rapidjson::Document& doc)
    : previousText_(gParsedText), previousDoc_(gParsedDoc) {
    gParsedText = text;
    gParsedDoc = &doc;
}

// Puts back the pair that was current before, so these objects can be nested as long as they end
// in the reverse order of their making.
GameData::ParsedReply::~ParsedReply() {
    gParsedText = previousText_;
    gParsedDoc = previousDoc_;
}

// Stores who is playing. The telephone is also what saveMsgInfo compares with the name in the
// notice cache, so it should be known before notices are parsed.
void GameData::ParseTelephoneToken(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    const auto user = hostReplyAs<GrowupTelephoneToken>(reply);
    setText(user.hasTelephone(), user.telephone(), telephone);
    setText(user.hasToken(), user.token(), token);
}

void GameData::ParsegetCityCode(const char* json) {
    Reply reply(json);
    if (reply.ok()) {
        const auto city = hostReplyAs<GrowupCityCode>(reply);
        setText(city.hasCityName(), city.cityName(), cityName);
    }
    // Set even when the reply cannot be read: it says that an answer has come, not that cityName
    // is new.
    isGetCityCode = true;
}

void GameData::ParseTelephoneFriend(const char* json) {
    contactList.clear();
    Reply reply(json);
    if (!reply.ok()) return;
    const auto contacts = hostReplyAs<GrowupLocalContacts>(reply);
    // contactWork_ is a member, not a local, so a field missing from an item keeps its last value,
    // even one from an earlier reply. After an item with id 1 and name "A", an item with only id 2
    // is listed as 2, "A".
    for (const auto& item : contacts.itemListList()) {
        setInt(item.hasId(), item.id(), contactWork_.id);
        setText(item.hasName(), item.name(), contactWork_.name);
        setText(item.hasPhoneNumber(), item.phoneNumber(), contactWork_.phoneNumber);
        contactList.push_back(contactWork_);
    }
}

void GameData::ParseQueryGrowupStatus(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    auto code = readResult(*this, reply, {0, 2}, queryGrowupStatusCode);
    // readResult leaves the member alone when there is no code, so it is set here; otherwise the
    // code of an earlier query would still stand. The shared resultCode is not changed in this
    // case.
    if (!code) queryGrowupStatusCode = 999;
    if (!isZero(code)) return;
    // Whose status this is comes from isOther at the moment of parsing, not from the reply, so
    // isOther must still hold the value that belongs to the request.
    const bool own = isOther == "0";
    GrowupStatus& status = own ? selfStatus : otherStatus;
    // Reset only after a code of 0, so a failed query keeps the last good status. After the reset,
    // a field the reply leaves out shows its reset value and not the one of a player viewed
    // before.
    resetGrowupStatus(status);
    const auto read = contentAs<QueryGrowupStatus::Reply>(reply);
    setTextFloat(read.hasBalance(), read.balance(), status.balance);
    setTextInt(read.hasFlowCoinLimit(), read.flowCoinLimit(), status.flowCoinLimit);
    setTextInt(read.hasLevel(), read.level(), status.level);
    setTextInt(read.hasExperience(), read.experience(), status.experience);
    setTextInt(read.hasLevelPoint(), read.levelPoint(), status.levelPoint);
    // The one field here whose name differs between wire and record; ParseCare makes the same
    // change.
    setTextInt(read.hasNextLevelPoint(), read.nextLevelPoint(), status.nextLevelExp);
    setTextInt(read.hasCareTime(), read.careTime(), status.careTime);
    setTextInt(read.hasMaxSunTimes(), read.maxSunTimes(), status.maxSunTimes);
    setTextInt(read.hasSunExperience(), read.sunExperience(), status.sunExperience);
    setTextInt(read.hasInsectExperience(), read.insectExperience(), status.insectExperience);
    setInt(read.hasInsectNum(), read.insectNum(), status.insectNum);
    setTextFloat(read.hasAvailableFlow(), read.availableFlow(), status.availableFlow);
    setTextFloat(read.hasNextGainFlowCoinPoint(), read.nextGainFlowCoinPoint(), status.nextGainFlowCoinPoint);
    setText(read.hasCoinSize(), read.coinSize(), status.coinSize);
    // What follows, the next prizes and the menu buttons, is kept for the player's own status
    // only.
    if (!own) return;
    setText(read.hasNextLevel(), read.nextLevel(), status.nextLevel);
    setText(read.hasNextLevelPrizeType(), read.nextLevelPrizeType(), status.nextLevelPrizeType);
    setText(read.hasNextLevelPrizeCount(), read.nextLevelPrizeCount(), status.nextLevelPrizeCount);
    setText(read.hasNextBigLevelPriType(), read.nextBigLevelPriType(), status.nextBigLevelPriType);
    setText(read.hasNextBigLevelPriCount(), read.nextBigLevelPriCount(), status.nextBigLevelPriCount);
    // The position in this table is the index into btIsShow_vec, so the two must keep the same
    // order: an item named "mall" clears entry 2.
    static const char* const kButtons[4] = {"setup", "turntable", "mall", "entertainment"};
    for (const auto& item : read.itemListList()) {
        if (!item.hasName()) continue;
        // Being listed hides a button. Nothing here sets an entry back to true, and names outside
        // the table are passed over.
        for (std::size_t i = 0; i < 4; ++i)
            if (item.name() == kButtons[i]) btIsShow_vec[i] = false;
    }
}

void GameData::ParseCare(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 16}, careByAsynchSendPrizeCode))) return;
    const auto read = contentAs<CareByAsynchSendPrize::Reply>(reply);
    // Care always updates the player's own status, whatever isOther says. There is no reset as in
    // ParseQueryGrowupStatus: the reply brings only part of the record, and the rest has to stay.
    GrowupStatus& status = selfStatus;
    setTextInt(read.hasLevel(), read.level(), status.level);
    setTextInt(read.hasExperience(), read.experience(), status.experience);
    setTextInt(read.hasLevelPoint(), read.levelPoint(), status.levelPoint);
    setTextInt(read.hasNextLevelPoint(), read.nextLevelPoint(), status.nextLevelExp);
    setTextInt(read.hasCareTime(), read.careTime(), status.careTime);
    setTextInt(read.hasCareValue(), read.careValue(), status.sunExperience);
    setText(read.hasPrizeType(), read.prizeType(), status.prizeType);
    if (read.hasPrizeCount()) {
        status.prizeCount = read.prizeCount();
        // Only a prize other than "0" is written to the stored settings. A later "0" changes
        // status.prizeCount but leaves the stored flag and count as they are.
        if (read.prizeCount() != "0") {
            auto* store = cocos2d::UserDefault::getInstance();
            store->setBoolForKey("isGetSharePrize", true);
            store->setStringForKey("prizeCount", read.prizeCount());
        }
    }
    // This reply sends the next-level fields as JSON integers, while the status query sends them
    // as texts. Turning 5 into "5" lets both parsers fill the same members.
    setIntText(read.hasNextLevel(), read.nextLevel(), status.nextLevel);
    setIntText(read.hasNextLevelPrizeType(), read.nextLevelPrizeType(), status.nextLevelPrizeType);
    setIntText(read.hasNextLevelPrizeCount(), read.nextLevelPrizeCount(), status.nextLevelPrizeCount);
    setIntText(read.hasNextBigLevelPriType(), read.nextBigLevelPriType(), status.nextBigLevelPriType);
    setIntText(read.hasNextBigLevelPriCount(), read.nextBigLevelPriCount(), status.nextBigLevelPriCount);
}

void GameData::ParseKillInsect(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    // The code is kept because two of its values matter below: 0 brings the number left, and 11
    // means zero without looking at the content. With any other code, or none, the insect count
    // stays.
    auto code = readResult(*this, reply, {0, 2, 10, 11}, killInsectCode);
    GrowupStatus& status = isOther != "0" ? otherStatus : selfStatus;
    if (isZero(code)) {
        const auto left = contentAs<KillInsect::Reply>(reply);
        setTextInt(left.hasLeftInsectNum(), left.leftInsectNum(), status.insectNum);
    }
    else if (code && *code == 11) status.insectNum = 0;
}

void GameData::ParseAddOrDelFriends(const char* json) {
    Reply reply(json);
    // Only the outcome is recorded; friendList is not changed here and shows the difference after
    // the next ParseGetMyFriend.
    if (reply.ok()) readResult(*this, reply, {0, 2, 10, 11, 12}, addOrDelFriendsCode);
}

void GameData::ParseGetMyFriend(const char* json) {
    // Emptied before the reply is checked, so a failed or unreadable reply leaves no friends
    // listed instead of old ones.
    friendList.clear();
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 10}, getMyFriendsCode))) return;
    const auto read = contentAs<GetMyFriends::Reply>(reply);
    for (const auto& item : read.itemListList()) {
        // A fresh record for each item: unlike the parsers that use a work member, a missing field
        // here falls back to its default and not to the friend before.
        MyFriendInfo info;
        setText(item.hasCellphone(), item.cellphone(), info.cellphone);
        setTextFloat(item.hasBalance(), item.balance(), info.balance);
        setTextInt(item.hasLevel(), item.level(), info.level);
        setTextInt(item.hasHaveCoin(), item.haveCoin(), info.haveCoin);
        setTextInt(item.hasHaveBug(), item.haveBug(), info.haveBug);
        friendList.push_back(info);
    }
}

void GameData::ParseGetNoneFriendsState(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 4}, getNoneFriendsStateCode))) return;
    // An item lacking a field keeps the one of the item before.
    const auto read = contentAs<GetNonFriendsState::Reply>(reply);
    // nonFriendList is not emptied first, so each successful reply adds its items to those already
    // there.
    for (const auto& item : read.itemListList()) {
        setText(item.hasCellphone(), item.cellphone(), stateWork_.cellphone);
        setTextInt(item.hasIsRegister(), item.isRegister(), stateWork_.isRegister);
        setTextFloat(item.hasBalance(), item.balance(), stateWork_.balance);
        setTextInt(item.hasLevel(), item.level(), stateWork_.level);
        setTextInt(item.hasIsFriend(), item.isFriend(), stateWork_.isFriend);
        nonFriendList.push_back(stateWork_);
    }
}

void GameData::ParseGetMyNotices(const char* json) {
    // Emptied first, because saveMsgInfo appends the cached notices to whatever the list holds.
    noticeList.clear();
    Reply reply(json);
    if (reply.ok() && isZero(readResult(*this, reply, {0, 2, 10}, getMyNoticesCode))) {
        // An item lacking a field keeps the one of the item before.
        const auto read = contentAs<GetMyNotices::Reply>(reply);
        for (const auto& item : read.itemListList()) {
            setText(item.hasId(), item.id(), noticeWork_.id);
            setText(item.hasTitle(), item.title(), noticeWork_.title);
            setText(item.hasCreateTime(), item.createTime(), noticeWork_.createTime);
            setText(item.hasContent(), item.content(), noticeWork_.content);
            setText(item.hasType(), item.type(), noticeWork_.type);
            setText(item.hasSender(), item.sender(), noticeWork_.sender);
            setText(item.hasReceiver(), item.receiver(), noticeWork_.receiver);
            noticeList.push_back(noticeWork_);
        }
    }
    // Must come before saveMsgInfo, which adds cached notices to the same list. With no notices in
    // the reply and three in the cache, the list ends with three entries, yet hasNewNotice is not
    // set by this call.
    if (!noticeList.empty()) hasNewNotice = true;
    // Runs after a failed reply too, so the cached notices are still shown when the server gives
    // none.
    saveMsgInfo();
}

void GameData::ParseUpdateNotice(const char* json) {
    Reply reply(json);
    if (reply.ok()) readResult(*this, reply, {0, 2, 10}, updateNoticeCode);
}

void GameData::ParseGetStoreGoods(const char* json) {
    storeGoodsList.clear();
    Reply reply(json);
    if (!reply.ok()) return;
    // The last argument keeps resultMsg as it was: this parser takes only the code.
    if (!isZero(readResult(*this, reply, {0, 2, 10}, getStoreGoodsCode, false))) return;
    // Local to the call but shared by its items: a missing field keeps the value of the item
    // before, though never one from an earlier reply.
    GoodsInfo work;
    const auto goods = contentAs<GetStoreGoods::Reply>(reply);
    for (const auto& item : goods.itemListList()) {
        if (item.hasId()) {
            auto code = goodsCodeOf(item.id());
            // Skipped before anything else is read, so an item with an id that does not qualify
            // leaves no trace in work for the items after it.
            if (!code) continue;
            work.id = *code;
        }
        setText(item.hasName(), item.name(), work.name);
        setText(item.hasValidityDays(), item.validityDays(), work.validityDays);
        setText(item.hasBeginTime(), item.beginTime(), work.beginTime);
        setText(item.hasEndTime(), item.endTime(), work.endTime);
        setText(item.hasDesc(), item.desc(), work.desc);
        setTextInt(item.hasIsReorder(), item.isReorder(), work.isReorder);
        setTextInt(item.hasIsReuse(), item.isReuse(), work.isReuse);
        setTextInt(item.hasPriceUnit(), item.priceUnit(), work.priceUnit);
        setText(item.hasPrice(), item.price(), work.price);
        storeGoodsList.push_back(work);
    }
}

void GameData::ParseGetMyGoods(const char* json) {
    const bool own = isOther == "0";
    // The marks of goods in use are cleared before the reply is looked at, and so is the list.
    // They are built again from the items below, and after a failure both stay empty.
    clearGoodsUsing();
    auto& list = own ? myGoodsList : otherGoodsList;
    list.clear();
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 10, 11}, getMyGoodsCode))) return;
    const auto held = contentAs<GetMyGoods::Reply>(reply);
    for (const auto& item : held.itemListList()) {
        auto code = item.hasId() ? goodsCodeOf(item.id()) : std::nullopt;
        // An id is required here, unlike in the store list, because the code is the key for
        // setGoodsUsing and setGoodsCount.
        if (!code) continue;
        GoodsInfo goods;
        goods.id = *code;
        // isReuse is not read from this reply, so this one code has it set by hand; the other
        // goods keep the default.
        if (*code == "p_i_160111") goods.isReuse = 1;
        setText(item.hasName(), item.name(), goods.name);
        if (item.hasState()) {
            setTextInt(true, item.state(), goods.state);
            // Done for either player's goods, so the marks follow the player whose goods were
            // parsed last. The counts below are passed on for the player's own goods only, which
            // keeps a friend's stock out of them.
            setGoodsUsing(*code, goods.state);
        }
        // The count alone comes as a number: a count written as text is none.
        if (item.hasCount()) {
            goods.count = item.count();
            if (own) setGoodsCount(*code, goods.count);
        }
        if (item.hasIsUsing()) goods.isUsing = goods.state;
        setText(item.hasInvalidTime(), item.invalidTime(), goods.invalidTime);
        list.push_back(goods);
    }
}

void GameData::ParseBuyGoods(const char* json) {
    Reply reply(json);
    // A purchase changes no list here; new goods and counts arrive with the next ParseGetMyGoods.
    if (reply.ok()) readResult(*this, reply, {0, 2, 10, 11}, buyGoodsCode);
}

void GameData::ParseUseGoods(const char* json) {
    Reply reply(json);
    if (reply.ok()) readResult(*this, reply, {0, 2, 10}, useGoodsCode);
}

void GameData::ParseGetMyTasks(const char* json) {
    taskList.clear();
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 10}, getMyTasksCode))) return;
    const auto tasks = contentAs<GetMyTasks::Reply>(reply);
    // taskWork_ carries values from item to item and from reply to reply, as contactWork_ does for
    // contacts.
    for (const auto& item : tasks.itemListList()) {
        setText(item.hasId(), item.id(), taskWork_.id);
        setText(item.hasName(), item.name(), taskWork_.name);
        setText(item.hasDesc(), item.desc(), taskWork_.desc);
        setTextInt(item.hasPrizeUnit(), item.prizeUnit(), taskWork_.prizeUnit);
        setTextInt(item.hasPrizeCount(), item.prizeCount(), taskWork_.prizeCount);
        setTextInt(item.hasState(), item.state(), taskWork_.state);
        taskList.push_back(taskWork_);
    }
}

void GameData::ParseAcceptTask(const char* json) {
    Reply reply(json);
    if (reply.ok()) readResult(*this, reply, {0, 2, 10}, acceptTaskCode);
}

void GameData::ParseStealFlowCoin(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    if (!isZero(readResult(*this, reply, {0, 2, 4, 17, 19}, stealFlowCoinCode))) return;
    const auto taken = contentAs<StealFlowCoin::Reply>(reply);
    // The balance goes to selfStatus without asking isOther, since the coins go to the player even
    // while a friend's status is the one shown.
    setTextFloat(taken.hasBalance(), taken.balance(), selfStatus.balance);
    setText(taken.hasGetedFlow(), taken.getedFlow(), getedFlow);
}

void GameData::ParseGetMyFreeDataFlowNew(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    if (isZero(readResult(*this, reply, {0, 2, 4, 18, 19}, getMyFreeDataFlowNewCode))) {
        const auto picked = contentAs<GetMyFreeDataFlowNew::Reply>(reply);
        // The same member that ParseStealFlowCoin writes, so it holds the amount from whichever of
        // the two replies came last.
        setText(picked.hasGetedFlow(), picked.getedFlow(), getedFlow);
    }
}

void GameData::ParseGetGrowupPrizeByshare(const char* json) {
    Reply reply(json);
    if (!reply.ok()) return;
    // The code and message are stored before the notification goes out, so an observer can already
    // read them.
    if (isZero(readResult(*this, reply, {0, 2, 3, 5}, getGrowupPrizeByshareCode)))
        cocos2d::NotificationCenter::getInstance()->postNotification("shareBackgetAward");
}

void GameData::ParsegetWeatherInfo(const char* json, int /*tag*/) {
    Reply reply(json);
    // Without a code the reply says nothing; with another than "0", only today's air.
    if (auto code = reply.ok() ? text(reply.content, messages::replyKeys().resultCode) : std::nullopt) {
        const auto weather = contentAs<GetWeatherInfo::Reply>(reply);
        // Written before the days are read: if day 1 brings its own air quality, that value
        // replaces this one.
        setText(weather.hasAirQuality(), weather.airQuality(), m_weatherinfo1.PMinfo);
        if (*code == "0" && weather.hasItemList()) {
            const auto& list = weather.itemList();
            // Each row ties a day of the reply to the member that shows it. The rows hold
            // references, so writing to shown in the loop changes the member itself, and weather
            // must live as long as the table.
            const struct {
                bool given;
                const GetWeatherInfo::Reply::Day& day;
                WeatherInfo& shown;
            } days[] = {{list.hasDay1(), list.day1(), m_weatherinfo1},
                        {list.hasDay2(), list.day2(), m_weatherinfo2},
                        {list.hasDay3(), list.day3(), m_weatherinfo3}};
            for (const auto& [given, day, shown] : days) {
                if (!given) continue;
                setText(day.hasWeather(), day.weather(), shown.Tianqi);
                // Needs both ends of the range; with only one of them the old text stays. "12" and
                // "20" give "12°C / 20°C".
                if (day.hasLowTemp() && day.hasTopTemp()) shown.Wendu = day.lowTemp() + "°C / " + day.topTemp() + "°C";
                setText(day.hasAirQuality(), day.airQuality(), shown.PMinfo);
            }
        }
    }
    // Set on every path, even for an unreadable reply, so it tells that the request was answered
    // and not that the weather is new.
    getWeatherInfoRsp = true;
}
