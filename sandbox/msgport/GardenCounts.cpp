/*
 * Lays running counts over fixed sample replies, so that a player's actions show in later answers.
 * counted receives a request's type and fields with the sample reply, and under one lock either
 * refuses, or records the action and rewrites the reply's figures. What is kept is mostly
 * differences: a garden's balance is the fixture's plus the coins moved since, and the pest
 * killers left are the sample's plus those bought less those used. Daily limits are kept by player
 * and day. The helpers that read these maps take no lock themselves and rely on counted holding
 * it.
 */
#include "sandbox/msgport/GardenCounts.h"

#include <algorithm>
#include <cstdio>

#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/CareByAsynchSendPrize.pb.h"
#include "messages/rewards/GetMyFriends721.pb.h"
#include "messages/rewards/GetMyGoods771.pb.h"
#include "messages/rewards/GetMyNotices741.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/KillInsect7141.pb.h"
#include "messages/rewards/QueryGrowupStatus7121.pb.h"
#include "messages/rewards/StealFlowCoin2211.pb.h"
#include "messages/telecom/GetMyDataFlowAccount2101.pb.h"
#include "messages/telecom/GetMyFreeDataFlowNew2181.pb.h"
#include "platform/foundation/Value.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;

namespace sandbox {
namespace {

// A number comes back as its JSON text, so 5 and "5" read alike. An absent field, a null or any
// other kind gives an empty string, which callers treat as not given.
std::string textOf(const Value& object, const char* field) {
    if (!object.is_object()) return {};
    auto it = object.find(field);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

// The whole text has to be a number: "12" gives 12, while "12abc", an empty text or one out of a
// double's range gives `otherwise`.
double numberOf(const std::string& text, double otherwise) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        return used == text.size() ? value : otherwise;
    } catch (const std::exception&) {
        return otherwise;
    }
}

// The item id by which pest killers are recognised, both when they are counted and when the
// storage is listed; it has to match the id the samples use.
constexpr const char* kInsecticide = "ios_p_i_160111";

// Builds a fresh reply of the type's own name with only a head, in place of the sample's. The
// branches of counted return it before they count anything, so a refused action leaves the figures
// as they were.
Value refused(const std::string& msgType, const char* code, const char* why) {
    return messages::portReply(MsgPortStandIn::replyName(msgType), messages::replyHead(code, why));
}

// The service's figures are read as it writes them, numbers as their JSON.
bool figuresSucceeded(const Value& content) {
    return messages::readReplyHead(content, messages::TextRule::AsSent).resultCode() == messages::kReplySucceeded;
}

// The number's own garden as the status fixture gives it.
Value ownStatus(const std::filesystem::path& fixtures, const std::string& player) {
    const Value status =
        MsgPortStandIn::fixtureReply("7.12.1", {{"cellphone", player}, {"isOther", "0"}, {"otherCellphone", player}}, fixtures);
    // Returned by value, since the reply it is taken from ends with this function.
    return messages::replyContent(&status);
}

// Asks for a fixture as the player would about themselves: isOther is "0" and both number fields
// carry the player.
Value ownSample(const std::filesystem::path& fixtures, const std::string& msgType, const std::string& player) {
    const Value reply = MsgPortStandIn::fixtureReply(
        msgType, {{"cellphone", player}, {"isOther", "0"}, {"otherCellphone", player}}, fixtures);
    return messages::replyContent(&reply);
}

// The number's own sample reply of msgType, read through its schema.
template <class Reply>
Reply ownSampleAs(const std::filesystem::path& fixtures, const std::string& msgType, const std::string& player) {
    return messages::readPlainJson<Reply>(ownSample(fixtures, msgType, player));
}

using Storage = GetMyGoods::Reply;
using GardenStatus = QueryGrowupStatus::Reply;
using Friends = GetMyFriends::Reply;

GardenStatus statusFigures(const Value& status) { return messages::readPlainJson<GardenStatus>(status); }

// The fields a schema's message sets, written over a reply's content; the
// content keeps its own lists.
void setFigures(Value& content, const google::protobuf::Message& figures) {
    // Only top-level fields are written. An array among the figures, even an empty one, would
    // replace the content's own rows, so arrays are passed over.
    const Value written = messages::plainJsonContent(figures);
    for (const auto& field : written.items())
        if (!field.value().is_array()) content[field.key()] = field.value();
}

// The pest killers a storage lists.
int insecticideIn(const Storage& storage) {
    // Adds up all rows with the id, in case a storage lists the item more than once.
    int count = 0;
    for (const auto& e : storage.itemListList())
        if (e.id() == kInsecticide) count += e.count();
    return count;
}

// A coin figure as the service writes it: two decimals.
std::string coinText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// Adds what has been counted to the fixture's figures. With a balance of "100" and 2.5 coins
// moved, the status says "102.50"; an experience of "30" with 5 gained becomes "35". Where nothing
// was counted for the owner the field stays unset and the fixture's own text remains. A status
// that did not succeed goes back unchanged.
Value GardenCounts::withOwnFigures(const std::string& owner, Value status) const {
    if (!figuresSucceeded(status)) return status;
    const GardenStatus figures = statusFigures(status);
    GardenStatus changed;
    if (auto moved = coins_.find(owner); moved != coins_.end())
        changed.set_balance(coinText(numberOf(figures.balance(), 0) + moved->second));
    if (auto gained = experience_.find(owner); gained != experience_.end())
        changed.set_experience(std::to_string(static_cast<int>(numberOf(figures.experience(), 0)) + gained->second));
    setFigures(status, changed);
    return status;
}

Value GardenCounts::statusOf(const std::string& owner) const { return withOwnFigures(owner, ownStatus(fixtures_, owner)); }

// This account is apart from the garden's balance: it is the 2.10.1 sample's figure less what the
// player has donated, and coins_ has no part in it.
double GardenCounts::coinAccount(const std::string& player) const {
    const Value reply = MsgPortStandIn::fixtureReply("2.10.1", {{"cellphone", player}}, fixtures_);
    const Value& account = messages::replyContent(&reply);
    // Looked up with find, as a const method cannot use the map's operator[], which adds an entry;
    // no entry means nothing donated.
    auto given = donated_.find(player);
    return numberOf(messages::readPlainJson<GetMyDataFlowAccount::Reply>(account).balance(), 0) - (given == donated_.end() ? 0 : given->second);
}

// The player's followed numbers, to be changed through the reference. The first call fills them
// from the 7.2.1 sample; from then on the kept set decides, so a sample friend who was unfollowed
// does not come back.
std::set<std::string>& GardenCounts::friendsOf(const std::string& player) {
    auto kept = friends_.find(player);
    if (kept != friends_.end()) return kept->second;
    // The entry is made even if the sample lists nobody, so an empty set also counts as filled.
    std::set<std::string>& listed = friends_[player];
    const auto sample = ownSampleAs<Friends>(fixtures_, "7.2.1", player);
    for (const auto& entry : sample.itemListList())
        if (!entry.cellphone().empty()) listed.insert(entry.cellphone());
    return listed;
}

// Until friendsOf has made a set for the player, the sample list is the truth and goes back as it
// is. Afterwards the sample's rows are kept only for numbers still followed, and numbers followed
// since get rows of their own.
Value GardenCounts::friendsListed(const std::string& player, Value reply) {
    auto kept = friends_.find(player);
    if (kept == friends_.end()) return reply;
    Value& content = messages::writableReplyContent(reply);
    Friends changed;
    std::set<std::string> shown;
    const auto listed = messages::readPlainJson<Friends>(content);
    for (const auto& entry : listed.itemListList())
        if (kept->second.count(entry.cellphone())) {
            *changed.add_itemlist() = entry;
            shown.insert(entry.cellphone());
        }
    // A friend followed since: as their own garden stands.
    for (const auto& friendNumber : kept->second) {
        if (shown.count(friendNumber)) continue;
        // The fixture's figures without the counted changes; the 7.2.1 branch of counted puts
        // those over the balance and level afterwards.
        const GardenStatus status = statusFigures(ownStatus(fixtures_, friendNumber));
        auto* row = changed.add_itemlist();
        row->set_cellphone(friendNumber);
        row->set_balance(status.balance());
        row->set_level(status.level());
        row->set_havecoin(numberOf(status.availableFlow(), 0) > 0 ? "1" : "0");
        row->set_havebug(status.insectNum() > 0 ? "1" : "0");
    }
    content.update(messages::plainJsonContent(changed));
    return reply;
}

// Takes the sample reply by value and gives back the one to send. A reply that did not succeed, or
// fields that are not an object, pass through uncounted. A type with no branch below is returned
// as it came.
Value GardenCounts::counted(const std::string& msgType, const Value& fields, Value reply) {
    // A copy, so that the branches can rewrite the reply and still read the sample's own figures
    // here.
    const Value content = messages::replyContent(&reply);
    if (!figuresSucceeded(content) || !fields.is_object()) return reply;
    const std::string player = textOf(fields, "cellphone");
    // The day is part of the key, so limits start from zero on a new day without anything being
    // reset.
    const Day day{player, serviceToday()};
    // Held to the end, so that checking a limit and counting against it are one step; otherwise
    // two requests at the last place could both get through.
    std::lock_guard lock(mutex_);
    if (msgType == "7.15.1") {
        int& cares = cares_[day];
        if (cares >= kCaresADay) return refused(msgType, "16", "今日关爱次数已达上限");
        ++cares;
        // The care's experience is the player's own, and so are the level and points the reply names.
        const auto care = messages::readPlainJson<CareByAsynchSendPrize::Reply>(content);
        // Added before the status is read on the next line, so that the experience the reply names
        // already includes this care.
        experience_[player] += static_cast<int>(numberOf(care.careValue(), 0));
        const GardenStatus own = statusFigures(statusOf(player));
        CareByAsynchSendPrize::Reply figures;
        // A figure the status lacks is left unset here, and the reply keeps the one it came with.
        if (own.hasLevel()) figures.set_level(own.level());
        if (own.hasExperience()) figures.set_experience(own.experience());
        if (own.hasLevelPoint()) figures.set_levelpoint(own.levelPoint());
        if (own.hasNextLevelPoint()) figures.set_nextlevelpoint(own.nextLevelPoint());
        // This one the reply gives as a number, the status as text.
        if (own.hasNextLevel()) figures.set_nextlevel(static_cast<int>(numberOf(own.nextLevel(), 0)));
        setFigures(messages::writableReplyContent(reply), figures);
        // A care that levels up announces a share prize: one claim of it is granted.
        if (!care.prizeCount().empty() && care.prizeCount() != "0") ++prizes_[player];
    } else if (msgType == "7.16.1") {
        // Prizes are earned in the 7.15.1 branch and spent here, one a claim. They are kept by
        // player alone, so an unclaimed one is still there the next day.
        int& waiting = prizes_[player];
        if (waiting < 1) return refused(msgType, "5", "没有可领取的奖励");
        --waiting;
    } else if (msgType == "2.18.1") {
        // The daily limit depends on the level, which comes from the fixture; one that is missing
        // or unreadable counts as level 1.
        const int level = static_cast<int>(numberOf(statusFigures(ownStatus(fixtures_, player)).level(), 1));
        int& pickups = pickups_[day];
        if (pickups >= coinPickupsADay(level)) return refused(msgType, "19", "今日捡金币次数已达上限");
        ++pickups;
        // The coins picked up go to the player's own garden, as those taken from a friend do.
        coins_[player] += numberOf(messages::readPlainJson<GetMyFreeDataFlowNew::Reply>(content).getedFlow(), 0);
    } else if (msgType == "2.21.1") {
        // The targets this player has taken from today. The set serves both rules: its size is the
        // number of steals, and its members cannot be taken from again until the day changes.
        std::set<std::string>& robbed = robbed_[day];
        const std::string target = textOf(fields, "target");
        // Checked before the target, so a player at the limit who names an earlier target is told
        // of the limit, not of the repeat.
        if (static_cast<int>(robbed.size()) >= kStealsADay) return refused(msgType, "17", "今日偷金币次数已达上限");
        if (robbed.count(target)) return refused(msgType, "19", "金币已经被领取了");
        robbed.insert(target);
        // The coins taken go to the taker's garden: the reply names its balance after them.
        coins_[player] += numberOf(messages::readPlainJson<StealFlowCoin::Reply>(content).getedFlow(), 0);
        // The status is read after the coins were added above, so the balance named includes them.
        messages::writableReplyContent(reply).update(messages::plainJsonContent(
            *StealFlowCoin::Reply::builder().setBalance(statusFigures(statusOf(player)).balance()).build()));
    } else if (msgType == "7.1.1") {
        // Filled from the sample if need be, so the friends the sample shows can be unfollowed,
        // and cannot be followed a second time.
        std::set<std::string>& followed = friendsOf(player);
        const std::string friendNumber = textOf(fields, "friends");
        // "1" follows and any other value unfollows. The checks run in order, so a player with a
        // full list who names someone already followed gets "10", not "12".
        if (textOf(fields, "type") == "1") {
            if (friendNumber == player) return refused(msgType, "4", "不能关注自己");
            if (followed.count(friendNumber)) return refused(msgType, "10", "已存在该好友，不能再次关注");
            if (followed.size() >= kMostFriends) return refused(msgType, "12", "已达到可关注好友数量限制（50个）");
            followed.insert(friendNumber);
        } else {
            // erase gives the number of entries removed, 0 for someone who was not followed.
            if (!followed.erase(friendNumber)) return refused(msgType, "11", "不存在该好友，不能取消关注");
        }
    } else if (msgType == "7.2.1") {
        // First the rows are settled, then their figures: the loop below needs the rows of friends
        // followed since to be there already.
        reply = friendsListed(player, std::move(reply));
        // Each friend as their own garden stands now.
        Value& listed = messages::writableReplyContent(reply);
        auto friends = messages::readPlainJson<Friends>(listed);
        // A friend whose status does not succeed keeps the figures the row came with.
        for (auto& entry : *friends.mutable_itemlist())
            if (const Value status = statusOf(entry.cellphone()); figuresSucceeded(status)) {
                const GardenStatus figures = statusFigures(status);
                entry.set_balance(figures.balance());
                entry.set_level(figures.level());
            }
        listed.update(messages::plainJsonContent(friends));
        return reply;
    } else if (msgType == "7.12.1") {
        // A request that names no other garden is about the player's own.
        std::string owner = textOf(fields, "otherCellphone");
        if (owner.empty()) owner = player;
        Value& figures = messages::writableReplyContent(reply);
        // `figures` refers into the reply. Its value is moved into the function's by-value
        // parameter first and the result assigned back, so the two do not clash.
        figures = withOwnFigures(owner, std::move(figures));
    } else if (msgType == "7.4.1") {
        // The notices are the asking player's: each addressed to them.
        Value& listed = messages::writableReplyContent(reply);
        auto notices = messages::readPlainJson<GetMyNotices::Reply>(listed);
        for (auto& notice : *notices.mutable_itemlist()) notice.set_receiver(player);
        listed.update(messages::plainJsonContent(notices));
    } else if (msgType == "2.10.1") {
        // The reply is taken apart into type, head and content and built again, so the head stays
        // and only the balance differs.
        auto account = messages::readPortReply<GetMyDataFlowAccount::Reply>(&reply, messages::TextRule::AsSent);
        account.content.set_balance(coinText(coinAccount(player)));
        reply = messages::portReply(account.msgType, account.head, account.content);
    } else if (msgType == "2.13.1") {
        // A donation leaves the donor's coin account; never more than it holds.
        const double count = numberOf(textOf(fields, "donateCount"), 0);
        // A count that is missing or unreadable became 0 and is refused here too. The small
        // allowance is for binary fractions: 0.3 less a donated 0.2 comes to slightly under 0.1,
        // and donating the last 0.1 would otherwise be refused.
        if (count <= 0 || count > coinAccount(player) + 1e-9) return refused(msgType, "4", "流量币余额不足");
        donated_[player] += count;
    } else if (msgType == "7.3.1") {
        // The contacts asked about, as the service knows them: whether they play (have a
        // garden) and whether the player follows them.
        const std::set<std::string>& followed = friendsOf(player);
        GetNonFriendsState::Reply states;
        // The contacts come from the request, not from the sample reply, whose list is replaced by
        // the one built here.
        const auto asked = messages::readPlainJson<GetNonFriendsState>(fields);
        for (const auto& entry : asked.itemListList()) {
            const std::string& number = entry.cellphone();
            // Entries without a number are left out, so the answer can have fewer rows than were
            // asked about.
            if (number.empty()) continue;
            const Value status = ownStatus(fixtures_, number);
            const bool plays = figuresSucceeded(status);
            const GardenStatus figures = statusFigures(status);
            auto* state = states.add_itemlist();
            state->set_cellphone(number);
            state->set_balance(plays ? figures.balance() : "0");
            state->set_level(plays ? figures.level() : "0");
            state->set_isregister(plays ? "1" : "0");
            // Someone without a garden is not reported as a friend even if followed, and has zeros
            // for balance and level.
            state->set_isfriend(plays && followed.count(number) ? "1" : "0");
        }
        messages::writableReplyContent(reply).update(messages::plainJsonContent(states));
    } else if (msgType == "7.8.1") {
        const std::string goods = textOf(fields, "goodsId");
        // Held as a list of its own: `item` below points into it, and the reply it comes from is a
        // temporary gone at the end of this line.
        const auto store = ownSampleAs<GetStoreGoods::Reply>(fixtures_, "7.6.1", player).itemListList();
        auto item = std::find_if(store.begin(), store.end(), [&](const auto& e) { return e.id() == goods; });
        // Goods the store does not list are not counted: the sample reply goes back and nothing is
        // charged.
        if (item == store.end()) return reply;
        // A decoration is bought once; the stock items (isReorder "1") again and again.
        const bool once = item->isReorder() != "1";
        const auto owned = ownSampleAs<Storage>(fixtures_, "7.7.1", player).itemListList();
        // Owned means bought through this branch or already in the storage sample.
        const bool has = bought_[player].count(goods) ||
                         std::any_of(owned.begin(), owned.end(), [&](const auto& e) { return e.id() == goods; });
        if (once && has) return refused(msgType, "11", "已有此商品，不可重复购买");
        // The balance the status gives: the sample's, which no purchase lowers.
        const double count = std::max(1.0, numberOf(textOf(fields, "count"), 1));
        const double price = numberOf(item->price(), 0) * count;
        if (price > numberOf(statusFigures(statusOf(player)).balance(), 0)) return refused(msgType, "10", "账户余额不足，无法购买");
        bought_[player].insert(goods);
        // The balance checked above includes coins_, so each purchase leaves less for the next:
        // 100 less 60 leaves 40, and a second purchase at 60 is refused.
        coins_[player] -= price;
        if (!once) insecticide_[player] += static_cast<int>(count);
    } else if (msgType == "7.7.1") {
        // The storage lists the pest killers left: its own (every sample's storage holds some) less
        // those used, and those bought.
        Value& list = messages::writableReplyContent(reply)[messages::fieldName<Storage>(Storage::kItemListFieldNumber)];
        // Asking for a field the reply lacks gives a null, which this check passes over.
        if (list.is_array())
            for (auto& e : list)
                if (const auto held = messages::readPlainJson<Storage::ItemList>(e); held.id() == kInsecticide)
                    e.update(messages::plainJsonContent(
                        *GetMyGoodsRsp_ItemList::builder().setCount(std::max(0, held.count() + insecticide_[player])).build()));
    } else if (msgType == "7.14.1") {
        // A garden's pests, the status's number of them, go one a kill, for whoever visits.
        std::string garden = textOf(fields, "otherCellphone");
        if (garden.empty()) garden = player;
        // The fixture gives the same number of pests each time; what has been killed is kept apart
        // and compared with it.
        const int pests = statusFigures(ownStatus(fixtures_, garden)).insectNum();
        // Kept under the garden's owner, not the visitor, so that kills by different players in
        // one garden use up the same pests. On a new day the garden has its full number again.
        int& killed = killed_[Day{garden, std::get<1>(day)}];
        if (killed >= pests) return refused(msgType, "11", "虫子已经清除了");
        // The pest killers the storage lists, and those bought since, each killing once.
        const int left = insecticide_[player] + insecticideIn(ownSampleAs<Storage>(fixtures_, "7.7.1", player));
        if (left < 1) return refused(msgType, "10", "没有杀虫剂");
        --insecticide_[player];
        ++killed;
        // Worked out after the kill was counted: a garden with 3 pests answers "2" to the first
        // kill.
        messages::writableReplyContent(reply).update(messages::plainJsonContent(*KillInsect::Reply::builder()
                                                                                   .setLeftInsectNum(std::to_string(pests - killed))
                                                                                   .setKillInsectNum("1")
                                                                                   .build()));
    }
    return reply;
}

}  // namespace sandbox
