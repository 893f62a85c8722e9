/*
 * Takes the game's requests, passes them to GrowupDataUtil and delivers the answers through
 * ReplyHolder. A server operation first checks the phone number with placeholder, then sends with
 * a reply function made by toGame. Both note the asking generation when the request is made and
 * deliver it with the answer. The phone number and city code requests skip the check, since they
 * supply the user's own data, and build their replies locally with hostReply.
 */
#include "PXGrowUp/GrowupRequests.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GrowupDataUtil.h"
#include "PXGrowUp/JSON_chengzhang.h"
#include "PXGrowUp/ReplyHolder.h"
#include "engine/base/EngineLog.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GrowupHostReplies.pb.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace {

// The reply function of a server operation: the text as it came, to the game.
GrowupDataUtil::CallBack toGame(const char* logWord = nullptr) {
    // Read now and captured by value, so the reply carries the generation that asked. Read inside
    // the lambda, it would be whichever one is current when the reply arrives.
    unsigned generation = CallToJava::askingGeneration();
    return [generation, logWord](std::optional<std::string> json) {
        // Only a reply with text is logged, and it goes through masked first; the game still
        // receives the unmasked text. The log word is held as a pointer, so it must outlive the
        // request, as a literal does.
        if (logWord && json) platform::Log::system().debug("{}\n{}", logWord, ReplyHolder::masked(*json));
        ReplyHolder::deliver(ReplyHolder::getInstance(), json, generation);
    };
}

// A request under the placeholder identity (or none) would speak for another
// user: it is not sent, and the game gets the empty reply on the main thread.
bool placeholder(const std::string& cellphone) {
    // An empty number counts as a placeholder too. False means the caller may send.
    if (!cellphone.empty() && cellphone != platform::Settings::shared().string("game.placeholder_telephone"))
        return false;
    cocos2d::log("request without the user's number not sent");
    unsigned generation = CallToJava::askingGeneration();
    // Posted rather than called directly, so the game gets the empty reply from the main queue and
    // not from inside its own request call.
    platform::Dispatch::main().async(
        [generation] { ReplyHolder::deliver(ReplyHolder::getInstance(), std::nullopt, generation); });
    return true;
}

// The reference stays valid after the temporary pointer is gone, because shared keeps the instance
// in a static.
GrowupDataUtil& util() { return *GrowupDataUtil::shared(); }

std::string textOf(const platform::Value& object) { return JSON_chengzhang::toJson(&object).value_or(""); }

}  // namespace

namespace GrowupRequests {

std::string hostReply(std::string_view msgType, const google::protobuf::Message& fields) {
    platform::Value reply = messages::plainJsonContent(fields);
    // Set after the fields are converted, so it would replace a field stored under the same key.
    reply[messages::replyKeys().msgType] = std::string(msgType);
    return textOf(reply);
}

void getUserTelphone() {
    auto deliver = toGame();
    // Capturing deliver by reference works only because the callback runs before this call
    // returns. If it were kept for later, it would need a copy.
    util().getUserTelphoneandcallBack([&deliver](std::string phone, std::string token) {
        deliver(hostReply("getTelephoneTokenRsp", *GrowupTelephoneToken::builder().setTelephone(phone).setToken(token).build()));
    });
}

void getCityCode() {
    auto deliver = toGame();
    util().getCityCodeAndCallBack([&deliver](std::string code) {
        // The zero brings the code into the form the city table is searched by: "571" becomes
        // "0571". The reply carries the prefixed code as well.
        std::string full = "0" + code;
        deliver(hostReply("getCityCodeRsp", *GrowupCityCode::builder()
                                                 .setCityCode(full)
                                                 .setCityName(GrowupDataUtil::getCityName(full))
                                                 .setAreaName("")
                                                 .build()));
    });
}

void queryGrowupStatus(const std::string& cellphone, const std::string& token, const std::string& isOther,
                       const std::string& otherCellphone) {
    // The check also answers: when it returns true, the empty reply is already on its way. Call it
    // once per request and deliver nothing more, or the game gets two replies. The functions below
    // follow the same pattern.
    if (!placeholder(cellphone)) util().queryGrowupStatus(cellphone, token, isOther, otherCellphone, toGame());
}

void careByAsynchSendPrize(const std::string& cellphone, const std::string& token, const std::string& isOther,
                           const std::string& otherCellphone, const std::string& /*caretype*/) {
    // The caller's care type is ignored; the server is sent "0" whatever was asked.
    if (!placeholder(cellphone)) util().careByAsynchSendPrize(cellphone, token, isOther, otherCellphone, "0", toGame());
}

void killInsect(const std::string& cellphone, const std::string& token, const std::string& isOther,
                const std::string& otherCellphone, const std::string& goodsId) {
    if (!placeholder(cellphone)) util().killInsect(cellphone, token, isOther, otherCellphone, goodsId, toGame());
}

void stealFlowCoin(const std::string& cellphone, const std::string& token, const std::string& target) {
    if (!placeholder(cellphone)) util().stealFlowCoin(cellphone, token, target, toGame());
}

void getMyFreeDataFlowNew(const std::string& cellphone, const std::string& token) {
    if (!placeholder(cellphone)) util().getMyFreeDataFlowNew(cellphone, token, toGame());
}

void addOrDelFriends(const std::string& cellphone, const std::string& token, const std::string& friends,
                     const std::string& type) {
    if (!placeholder(cellphone)) util().addOrDelFriends(cellphone, token, friends, type, toGame());
}

void getMyFriends(const std::string& cellphone, const std::string& token) {
    if (!placeholder(cellphone)) util().getMyFriends(cellphone, token, toGame());
}

void getNonFriendState(const std::string& cellphone, const std::string& token, const std::string& itemList) {
    if (!placeholder(cellphone)) util().getNonFriendState(cellphone, token, itemList, toGame());
}

void getMyNotices(const std::string& cellphone, const std::string& token) {
    if (!placeholder(cellphone)) util().getMyNotices(cellphone, token, toGame());
}

void updateNotice(const std::string& cellphone, const std::string& token, const std::string& noticeId,
                  const std::string& type) {
    if (!placeholder(cellphone)) util().updateNotice(cellphone, token, noticeId, type, toGame());
}

void getStoreGoods(const std::string& cellphone, const std::string& token) {
    // The log word makes toGame write the masked reply to the debug log; getMyGoods does the same.
    if (!placeholder(cellphone)) util().getStoreGoods(cellphone, token, toGame("getStoreGoods:"));
}

void getMyGoods(const std::string& cellphone, const std::string& token, const std::string& isSelf,
                const std::string& otherCellphone) {
    if (!placeholder(cellphone)) util().getMyGoods(cellphone, token, isSelf, otherCellphone, toGame("getMyGoods:"));
}

void buyGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
              const std::string& count) {
    if (!placeholder(cellphone)) util().buyGoods(cellphone, token, goodsId, count, toGame());
}

void useGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
              const std::string& count, const std::string& type) {
    if (!placeholder(cellphone)) util().useGoods(cellphone, token, goodsId, count, type, toGame());
}

void getMyTasks(const std::string& cellphone, const std::string& token) {
    if (!placeholder(cellphone)) util().getMyTasks(cellphone, token, toGame());
}

void getGrowupPrizeByshare(const std::string& cellphone, const std::string& token) {
    if (!placeholder(cellphone)) util().getGrowupPrizeByshare(cellphone, token, toGame());
}

void getWeatherInfo(const std::string& cellphone, const std::string& area) {
    // No token is involved, so the number is the only identity checked and sent.
    if (!placeholder(cellphone)) util().getWeatherInfo(cellphone, area, toGame());
}

}  // namespace GrowupRequests
