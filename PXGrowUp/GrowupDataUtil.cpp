/*
 * Fills one request message per operation and posts it through PostUtil under a type string such
 * as "7.1.1". Each reply comes back through the function replyTo builds, which can log a line and
 * note figures in the user context before it passes the reply on as JSON text. The phone number,
 * token and city code take another path: they are read from the user context on the main thread
 * and never reach the transport. City names come from a table in the application bundle. The class
 * has no fields, so the calls share nothing but the user context and that table.
 */
#include "PXGrowUp/GrowupDataUtil.h"

#include "PXGrowUp/JSON_chengzhang.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "messages/account/UpdateNotice751.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/AcceptTask7111.pb.h"
#include "messages/rewards/AddOrDelFriends711.pb.h"
#include "messages/rewards/BuyGoods781.pb.h"
#include "messages/rewards/Care7131.pb.h"
#include "messages/rewards/CareByAsynchSendPrize.pb.h"
#include "messages/rewards/GetGrowupPrizeByshare.pb.h"
#include "messages/rewards/GetMyFriends721.pb.h"
#include "messages/rewards/GetMyGoods771.pb.h"
#include "messages/rewards/GetMyNotices741.pb.h"
#include "messages/rewards/GetMyTasks7101.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/GetWeatherInfo.pb.h"
#include "messages/rewards/KillInsect7141.pb.h"
#include "messages/rewards/QueryGrowupStatus7121.pb.h"
#include "messages/rewards/StealFlowCoin2211.pb.h"
#include "messages/rewards/UseGoods791.pb.h"
#include "messages/telecom/GetMyFreeDataFlowNew2181.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"


namespace {

// A good status, or a care's, copies the level and experience into the user context.
template <class Request>
void noteStatus(const platform::Value* reply) {
    // The reply is read with the Reply type of the request that was sent, so the template argument
    // must match the message posted. A reply that did not succeed leaves the user context
    // untouched.
    const auto read = messages::readPortReply<typename Request::Reply>(reply, messages::TextRule::TextOnly);
    if (!read.succeeded()) return;
    auto context = UserContext::getInstance();
    // Each figure is copied only when the reply carries it. A reply with a level but no experience
    // therefore updates the level and keeps the earlier care number, instead of resetting it to a
    // default.
    if (read.content.hasLevel()) context->setUserLevel(read.content.level());
    if (read.content.hasExperience()) context->setCareNum(read.content.experience());
}

// Both members may stay null, which turns off that step for the request.
struct SendOptions {
    const char* logLine = nullptr;
    void (*status)(const platform::Value* reply) = nullptr;  // what the reply's figures are noted by
};

PostUtil::CallBack replyTo(GrowupDataUtil::CallBack callBack, SendOptions options) {
    // The closure owns the callback and a copy of the options, so a reply may arrive after the
    // requesting function has returned. The log line is copied as a pointer only, so it has to be
    // a string literal or other text that outlives the request.
    return [callBack = std::move(callBack), options](const platform::Value* reply, const std::string&) {
        if (options.logLine) platform::Log::system().info("{}", options.logLine);
        // The figures are noted before the callback runs, so whoever handles the JSON already
        // finds the new level and experience in the user context. A reply that is null, or neither
        // object nor array, reaches the callback as nullopt.
        if (options.status) options.status(reply);
        callBack(JSON_chengzhang::toJson(reply));
    };
}

template <class Message>
void send(const char* msgType, const Message& message, GrowupDataUtil::CallBack callBack, SendOptions options = {}) {
    // The message is turned into bytes here, so the caller's local message may go out of scope as
    // soon as this returns.
    PostUtil::create()->newMsgTypeContentCallBack(msgType, platform::toBytes(message.SerializeAsString()),
                                                  replyTo(std::move(callBack), options));
}

}  // namespace

std::shared_ptr<GrowupDataUtil> GrowupDataUtil::shared() {
    // The language makes a function-local static once, even when several threads arrive together.
    // The static keeps its own reference, so the instance outlives the pointers handed out.
    static auto util = std::make_shared<GrowupDataUtil>();
    return util;
}

// The user context belongs to the main thread; the game's login asks from a
// thread of its own, which waits for the main thread to read it.
void GrowupDataUtil::getUserTelphoneandcallBack(const std::function<void(std::string, std::string)>& callBack) {
    platform::Log::system().info("GrowupDataUtil getUserTelphone response");
    std::string phone, token;
    // The block writes into locals by reference, which works because sync returns only after the
    // block has run. With an asynchronous call both strings could still be empty below, and the
    // block could write to variables that are gone.
    platform::Dispatch::main().sync([&] {
        auto context = UserContext::getInstance();
        phone = context->userTelNumber();
        token = context->userToken();
    });
    // Called outside the block, so the main thread is not held up while the callback works.
    callBack(phone, token);
}

void GrowupDataUtil::getCityCodeAndCallBack(const std::function<void(std::string)>& callBack) {
    platform::Log::system().info("GrowupDataUtil getCityCode response");
    std::string code;
    // The same pattern as for the phone number: the main thread fills the local, then the calling
    // thread answers before this function returns.
    platform::Dispatch::main().sync([&] { code = UserContext::getInstance()->userCitycode(); });
    callBack(code);
}

void GrowupDataUtil::addOrDelFriends(const std::string& cellphone, const std::string& token,
                                     const std::string& friends, const std::string& type, CallBack callBack) {
    AddOrDelFriends m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_friends(friends);
    m.set_type(type);
    send("7.1.1", m, std::move(callBack));
}

void GrowupDataUtil::getMyFriends(const std::string& cellphone, const std::string& token, CallBack callBack) {
    GetMyFriends m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    send("7.2.1", m, std::move(callBack));
}

void GrowupDataUtil::getNonFriendState(const std::string& cellphone, const std::string& token,
                                       const std::string& itemList, CallBack callBack) {
    GetNonFriendsState m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    // Splits the list at each bar. For "138|139" the first pass finds the bar at 3, adds "138" and
    // moves start to 4; the second finds none, adds "139" and stops.
    std::size_t start = 0;
    while (true) {
        auto bar = itemList.find('|', start);
        // Without a further bar, npos serves as the length and takes the rest of the text. An
        // empty list therefore adds one item with an empty number, and a bar at the end adds an
        // empty last item.
        m.add_itemlist()->set_cellphone(itemList.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    send("7.3.1", m, std::move(callBack));
}

void GrowupDataUtil::getMyNotices(const std::string& cellphone, const std::string& token, CallBack callBack) {
    GetMyNotices m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    // The line is logged when the reply arrives, not when the request goes out.
    send("7.4.1", m, std::move(callBack), {"GrowupDataUtil getMyNotices response"});
}

void GrowupDataUtil::updateNotice(const std::string& cellphone, const std::string& token, const std::string& noticeId,
                                  const std::string& type, CallBack callBack) {
    UpdateNotice m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_noticeid(noticeId);
    m.set_type(type);
    send("7.5.1", m, std::move(callBack));
}

void GrowupDataUtil::getStoreGoods(const std::string& cellphone, const std::string& token, CallBack callBack) {
    GetStoreGoods m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    send("7.6.1", m, std::move(callBack), {"GrowupDataUtil getStoreGoods response"});
}

void GrowupDataUtil::getMyGoods(const std::string& cellphone, const std::string& token, const std::string& isSelf,
                                const std::string& otherCellphone, CallBack callBack) {
    GetMyGoods m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    // The isSelf text goes into the isother field as it stands, with no inversion.
    m.set_isother(isSelf);
    m.set_othercellphone(otherCellphone);
    send("7.7.1", m, std::move(callBack), {"GrowupDataUtil getMyGoods response"});
}

void GrowupDataUtil::buyGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
                              const std::string& count, CallBack callBack) {
    BuyGoods m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_goodsid(goodsId);
    m.set_count(count);
    send("7.8.1", m, std::move(callBack));
}

void GrowupDataUtil::useGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
                              const std::string& count, const std::string& type, CallBack callBack) {
    UseGoods m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_goodsid(goodsId);
    m.set_count(count);
    m.set_type(type);
    send("7.9.1", m, std::move(callBack));
}

void GrowupDataUtil::getMyTasks(const std::string& cellphone, const std::string& token, CallBack callBack) {
    GetMyTasks m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    send("7.10.1", m, std::move(callBack));
}

void GrowupDataUtil::acceptTask(const std::string& cellphone, const std::string& token, const std::string& taskId,
                                CallBack callBack) {
    AcceptTask m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_taskid(taskId);
    send("7.11.1", m, std::move(callBack));
}

void GrowupDataUtil::queryGrowupStatus(const std::string& cellphone, const std::string& token,
                                       const std::string& isOther, const std::string& otherCellphone,
                                       CallBack callBack) {
    QueryGrowupStatus m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_isother(isOther);
    m.set_othercellphone(otherCellphone);
    // Besides the log line, noteStatus is given here, so a status query also refreshes the level
    // and experience in the user context.
    send("7.12.1", m, std::move(callBack), {"GrowupDataUtil queryGrowupStatus response", &noteStatus<QueryGrowupStatus>});
}

void GrowupDataUtil::care(const std::string& cellphone, const std::string& token, const std::string& isOther,
                          const std::string& otherCellphone, const std::string& caretype, CallBack callBack) {
    Care m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_isother(isOther);
    m.set_othercellphone(otherCellphone);
    m.set_caretype(caretype);
    // No options are passed, so this reply goes to the callback without changing the user context,
    // unlike the one of careByAsynchSendPrize.
    send("7.13.1", m, std::move(callBack));
}

void GrowupDataUtil::careByAsynchSendPrize(const std::string& cellphone, const std::string& token,
                                           const std::string& isOther, const std::string& otherCellphone,
                                           const std::string& caretype, CallBack callBack) {
    CareByAsynchSendPrize m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_isother(isOther);
    m.set_othercellphone(otherCellphone);
    m.set_caretype(caretype);
    // The null log line only skips logging; the reply's level and experience are still noted.
    send("7.15.1", m, std::move(callBack), {nullptr, &noteStatus<CareByAsynchSendPrize>});
}

void GrowupDataUtil::killInsect(const std::string& cellphone, const std::string& token, const std::string& isOther,
                                const std::string& otherCellphone, const std::string& goodsId, CallBack callBack) {
    KillInsect m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_isother(isOther);
    m.set_othercellphone(otherCellphone);
    m.set_goodsid(goodsId);
    send("7.14.1", m, std::move(callBack));
}

void GrowupDataUtil::getGrowupPrizeByshare(const std::string& cellphone, const std::string& token,
                                           CallBack callBack) {
    GetGrowupPrizeByshare m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_ext1("");
    m.set_ext2("");
    send("7.16.1", m, std::move(callBack));
}

void GrowupDataUtil::getMyFreeDataFlowNew(const std::string& cellphone, const std::string& token,
                                          CallBack callBack) {
    GetMyFreeDataFlowNew m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    // The type strings are fixed per operation and do not follow from the neighbouring ones: this
    // request and stealFlowCoin use the 2 group among requests of the 7 group.
    send("2.18.1", m, std::move(callBack));
}

void GrowupDataUtil::stealFlowCoin(const std::string& cellphone, const std::string& token, const std::string& target,
                                   CallBack callBack) {
    StealFlowCoin m;
    m.set_cellphone(cellphone);
    m.set_accesstoken(token);
    m.set_target(target);
    send("2.21.1", m, std::move(callBack));
}

void GrowupDataUtil::getWeatherInfo(const std::string& cellphone, const std::string& area, CallBack callBack) {
    // This request takes no token and travels as a JSON value rather than as serialised bytes, so
    // it cannot go through send.
    const platform::Value content = messages::plainJsonContent(
        *GetWeatherInfo::builder().setCellphone(cellphone).setArea(area).setCounty("").build());
    // The reply still passes through replyTo, so the callback gets the same kind of JSON text as
    // for the other requests.
    PostUtil::create()->msgTypeContentCallBack("getWeatherInfo", content,
                                               replyTo(std::move(callBack), {"GrowupDataUtil getWeatherInfo response"}));
}

std::string GrowupDataUtil::getCityName(const std::string& cityCode) {
    // The table is read and parsed on the first call and then kept for the process. A failed read
    // is kept as well: the table stays an empty array and later calls do not try the file again.
    static const platform::Value table = [] {
        auto bundle = platform::Bundle::main();
        auto path = bundle->pathForResource("ProvinceCities", "json");
        auto text = path ? platform::Files::readText(*path) : std::nullopt;
        // With exceptions turned off, malformed text gives a value that is not an object, and the
        // check below then falls back to the empty array.
        platform::Value parsed = text ? platform::Value::parse(*text, nullptr, false) : platform::Value();
        return parsed.is_object() && parsed.value("cities", platform::Value()).is_array() ? parsed["cities"]
                                                                                    : platform::Value::array();
    }();
    // Has to come before the fallback at the end, which reads the first element.
    if (table.empty()) return "";
    auto bundle = platform::Bundle::main();
    // Codes are compared as exact text, so an entry "0571" is found by "0571" but not by "571".
    // The name in the table is a key, which the bundle turns into the text for the current
    // language.
    for (const auto& city : table)
        if (city.value("code", std::string()) == cityCode) return bundle->localizedString(city.value("name", ""));
    return bundle->localizedString(table[0].value("name", ""));
}
