#include "sandbox/msgport/GardenCounts.h"

#include <algorithm>
#include <cstdio>

#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetMyGoods771.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/KillInsect7141.pb.h"
#include "messages/rewards/StealFlowCoin2211.pb.h"
#include "messages/telecom/GetMyDataFlowAccount2101.pb.h"
#include "platform/foundation/Value.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;

namespace sandbox {
namespace {

std::string textOf(const Value& object, const char* field) {
    if (!object.is_object()) return {};
    auto it = object.find(field);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

double numberOf(const std::string& text, double otherwise) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        return used == text.size() ? value : otherwise;
    } catch (const std::exception&) {
        return otherwise;
    }
}

constexpr const char* kInsecticide = "ios_p_i_160111";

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
    return messages::replyContent(&status);
}

Value ownSample(const std::filesystem::path& fixtures, const std::string& msgType, const std::string& player) {
    const Value reply = MsgPortStandIn::fixtureReply(
        msgType, {{"cellphone", player}, {"isOther", "0"}, {"otherCellphone", player}}, fixtures);
    return messages::replyContent(&reply);
}

Value listOf(const std::filesystem::path& fixtures, const std::string& msgType, const std::string& player) {
    const Value list = ownSample(fixtures, msgType, player).value("itemList", Value::array());
    return list.is_array() ? list : Value::array();
}

// The number's own sample reply of msgType, read through its schema.
template <class Reply>
Reply ownSampleAs(const std::filesystem::path& fixtures, const std::string& msgType, const std::string& player) {
    return messages::readPlainJson<Reply>(ownSample(fixtures, msgType, player));
}

using Storage = GetMyGoods::Reply;

// The pest killers a storage lists.
int insecticideIn(const Storage& storage) {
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

Value GardenCounts::withOwnFigures(const std::string& owner, Value status) const {
    if (!figuresSucceeded(status)) return status;
    if (auto moved = coins_.find(owner); moved != coins_.end())
        status["balance"] = coinText(numberOf(textOf(status, "balance"), 0) + moved->second);
    if (auto gained = experience_.find(owner); gained != experience_.end())
        status["experience"] = std::to_string(static_cast<int>(numberOf(textOf(status, "experience"), 0)) + gained->second);
    return status;
}

Value GardenCounts::statusOf(const std::string& owner) const { return withOwnFigures(owner, ownStatus(fixtures_, owner)); }

double GardenCounts::coinAccount(const std::string& player) const {
    const Value reply = MsgPortStandIn::fixtureReply("2.10.1", {{"cellphone", player}}, fixtures_);
    const Value& account = messages::replyContent(&reply);
    auto given = donated_.find(player);
    return numberOf(textOf(account, "balance"), 0) - (given == donated_.end() ? 0 : given->second);
}

std::set<std::string>& GardenCounts::friendsOf(const std::string& player) {
    auto kept = friends_.find(player);
    if (kept != friends_.end()) return kept->second;
    std::set<std::string>& listed = friends_[player];
    for (const auto& entry : listOf(fixtures_, "7.2.1", player))
        if (auto cellphone = textOf(entry, "cellphone"); !cellphone.empty()) listed.insert(cellphone);
    return listed;
}

Value GardenCounts::friendsListed(const std::string& player, Value reply) {
    auto kept = friends_.find(player);
    if (kept == friends_.end()) return reply;
    Value& list = messages::writableReplyContent(reply)["itemList"];
    if (!list.is_array()) list = Value::array();
    Value changed = Value::array();
    std::set<std::string> shown;
    for (const auto& entry : list)
        if (kept->second.count(textOf(entry, "cellphone"))) {
            changed.push_back(entry);
            shown.insert(textOf(entry, "cellphone"));
        }
    // A friend followed since: as their own garden stands.
    for (const auto& friendNumber : kept->second) {
        if (shown.count(friendNumber)) continue;
        const Value status = ownStatus(fixtures_, friendNumber);
        changed.push_back({{"cellphone", friendNumber}, {"balance", textOf(status, "balance")}, {"level", textOf(status, "level")},
                           {"haveCoin", std::string(numberOf(textOf(status, "availableFlow"), 0) > 0 ? "1" : "0")},
                           {"haveBug", std::string(numberOf(textOf(status, "insectNum"), 0) > 0 ? "1" : "0")}});
    }
    list = changed;
    return reply;
}

Value GardenCounts::counted(const std::string& msgType, const Value& fields, Value reply) {
    const Value content = messages::replyContent(&reply);
    if (!figuresSucceeded(content) || !fields.is_object()) return reply;
    const std::string player = textOf(fields, "cellphone");
    const Day day{player, serviceToday()};
    std::lock_guard lock(mutex_);
    if (msgType == "7.15.1") {
        int& cares = cares_[day];
        if (cares >= kCaresADay) return refused(msgType, "16", "今日关爱次数已达上限");
        ++cares;
        // The care's experience is the player's own, and so are the level and points the reply names.
        experience_[player] += static_cast<int>(numberOf(textOf(content, "careValue"), 0));
        const Value own = statusOf(player);
        for (const char* figure : {"level", "experience", "levelPoint", "nextLevelPoint"})
            if (own.contains(figure)) messages::writableReplyContent(reply)[figure] = textOf(own, figure);
        // This one the reply gives as a number, the status as text.
        if (own.contains("nextLevel")) messages::writableReplyContent(reply)["nextLevel"] = static_cast<int>(numberOf(textOf(own, "nextLevel"), 0));
        // A care that levels up announces a share prize: one claim of it is granted.
        if (const std::string prize = textOf(content, "prizeCount"); !prize.empty() && prize != "0") ++prizes_[player];
    } else if (msgType == "7.16.1") {
        int& waiting = prizes_[player];
        if (waiting < 1) return refused(msgType, "5", "没有可领取的奖励");
        --waiting;
    } else if (msgType == "2.18.1") {
        const int level = static_cast<int>(numberOf(textOf(ownStatus(fixtures_, player), "level"), 1));
        int& pickups = pickups_[day];
        if (pickups >= coinPickupsADay(level)) return refused(msgType, "19", "今日捡金币次数已达上限");
        ++pickups;
        // The coins picked up go to the player's own garden, as those taken from a friend do.
        coins_[player] += numberOf(textOf(content, "getedFlow"), 0);
    } else if (msgType == "2.21.1") {
        std::set<std::string>& robbed = robbed_[day];
        const std::string target = textOf(fields, "target");
        if (static_cast<int>(robbed.size()) >= kStealsADay) return refused(msgType, "17", "今日偷金币次数已达上限");
        if (robbed.count(target)) return refused(msgType, "19", "金币已经被领取了");
        robbed.insert(target);
        // The coins taken go to the taker's garden: the reply names its balance after them.
        coins_[player] += numberOf(textOf(content, "getedFlow"), 0);
        messages::writableReplyContent(reply).update(
            messages::plainJsonContent(*StealFlowCoin::Reply::builder().setBalance(textOf(statusOf(player), "balance")).build()));
    } else if (msgType == "7.1.1") {
        std::set<std::string>& followed = friendsOf(player);
        const std::string friendNumber = textOf(fields, "friends");
        if (textOf(fields, "type") == "1") {
            if (friendNumber == player) return refused(msgType, "4", "不能关注自己");
            if (followed.count(friendNumber)) return refused(msgType, "10", "已存在该好友，不能再次关注");
            if (followed.size() >= kMostFriends) return refused(msgType, "12", "已达到可关注好友数量限制（50个）");
            followed.insert(friendNumber);
        } else {
            if (!followed.erase(friendNumber)) return refused(msgType, "11", "不存在该好友，不能取消关注");
        }
    } else if (msgType == "7.2.1") {
        reply = friendsListed(player, std::move(reply));
        // Each friend as their own garden stands now.
        if (Value& list = messages::writableReplyContent(reply)["itemList"]; list.is_array())
            for (auto& entry : list)
                if (const Value status = statusOf(textOf(entry, "cellphone")); figuresSucceeded(status)) {
                    entry["balance"] = textOf(status, "balance");
                    entry["level"] = textOf(status, "level");
                }
        return reply;
    } else if (msgType == "7.12.1") {
        std::string owner = textOf(fields, "otherCellphone");
        if (owner.empty()) owner = player;
        Value& figures = messages::writableReplyContent(reply);
        figures = withOwnFigures(owner, std::move(figures));
    } else if (msgType == "7.4.1") {
        // The notices are the asking player's: each addressed to them.
        if (Value& list = messages::writableReplyContent(reply)["itemList"]; list.is_array())
            for (auto& notice : list) notice["receiver"] = player;
    } else if (msgType == "2.10.1") {
        auto account = messages::readPortReply<GetMyDataFlowAccount::Reply>(&reply, messages::TextRule::AsSent);
        account.content.set_balance(coinText(coinAccount(player)));
        reply = messages::portReply(account.msgType, account.head, account.content);
    } else if (msgType == "2.13.1") {
        // A donation leaves the donor's coin account; never more than it holds.
        const double count = numberOf(textOf(fields, "donateCount"), 0);
        if (count <= 0 || count > coinAccount(player) + 1e-9) return refused(msgType, "4", "流量币余额不足");
        donated_[player] += count;
    } else if (msgType == "7.3.1") {
        // The contacts asked about, as the service knows them: whether they play (have a
        // garden) and whether the player follows them.
        const std::set<std::string>& followed = friendsOf(player);
        Value states = Value::array();
        const Value asked = fields.value("itemList", Value::array());
        for (const auto& entry : asked.is_array() ? asked : Value::array()) {
            const std::string number = textOf(entry, "cellphone");
            if (number.empty()) continue;
            const Value status = ownStatus(fixtures_, number);
            const bool plays = figuresSucceeded(status);
            states.push_back({{"cellphone", number},
                              {"balance", plays ? textOf(status, "balance") : std::string("0")},
                              {"level", plays ? textOf(status, "level") : std::string("0")},
                              {"register", plays ? "1" : "0"},
                              {"isFriend", plays && followed.count(number) ? "1" : "0"}});
        }
        messages::writableReplyContent(reply)["itemList"] = std::move(states);
    } else if (msgType == "7.8.1") {
        const std::string goods = textOf(fields, "goodsId");
        const auto store = ownSampleAs<GetStoreGoods::Reply>(fixtures_, "7.6.1", player).itemListList();
        auto item = std::find_if(store.begin(), store.end(), [&](const auto& e) { return e.id() == goods; });
        if (item == store.end()) return reply;
        // A decoration is bought once; the stock items (isReorder "1") again and again.
        const bool once = item->isReorder() != "1";
        const auto owned = ownSampleAs<Storage>(fixtures_, "7.7.1", player).itemListList();
        const bool has = bought_[player].count(goods) ||
                         std::any_of(owned.begin(), owned.end(), [&](const auto& e) { return e.id() == goods; });
        if (once && has) return refused(msgType, "11", "已有此商品，不可重复购买");
        // The balance the status gives: the sample's, which no purchase lowers.
        const double count = std::max(1.0, numberOf(textOf(fields, "count"), 1));
        const double price = numberOf(item->price(), 0) * count;
        if (price > numberOf(textOf(statusOf(player), "balance"), 0)) return refused(msgType, "10", "账户余额不足，无法购买");
        bought_[player].insert(goods);
        coins_[player] -= price;
        if (!once) insecticide_[player] += static_cast<int>(count);
    } else if (msgType == "7.7.1") {
        // The storage lists the pest killers left: its own (every sample's storage holds some) less
        // those used, and those bought.
        Value& list = messages::writableReplyContent(reply)[messages::fieldName<Storage>(Storage::kItemListFieldNumber)];
        if (list.is_array())
            for (auto& e : list)
                if (const auto held = messages::readPlainJson<Storage::ItemList>(e); held.id() == kInsecticide)
                    e.update(messages::plainJsonContent(
                        *GetMyGoodsRsp_ItemList::builder().setCount(std::max(0, held.count() + insecticide_[player])).build()));
    } else if (msgType == "7.14.1") {
        // A garden's pests, the status's number of them, go one a kill, for whoever visits.
        std::string garden = textOf(fields, "otherCellphone");
        if (garden.empty()) garden = player;
        const int pests = static_cast<int>(numberOf(textOf(ownStatus(fixtures_, garden), "insectNum"), 0));
        int& killed = killed_[Day{garden, std::get<1>(day)}];
        if (killed >= pests) return refused(msgType, "11", "虫子已经清除了");
        // The pest killers the storage lists, and those bought since, each killing once.
        const int left = insecticide_[player] + insecticideIn(ownSampleAs<Storage>(fixtures_, "7.7.1", player));
        if (left < 1) return refused(msgType, "10", "没有杀虫剂");
        --insecticide_[player];
        ++killed;
        messages::writableReplyContent(reply).update(messages::plainJsonContent(*KillInsect::Reply::builder()
                                                                                   .setLeftInsectNum(std::to_string(pests - killed))
                                                                                   .setKillInsectNum("1")
                                                                                   .build()));
    }
    return reply;
}

}  // namespace sandbox
