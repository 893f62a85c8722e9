/*
 * Carries the game's calls out and the replies back in. Requests go to GrowupRequests and screen
 * actions to the app as notifications; a reply enters through parseReply or parseData, moves to
 * the main thread, is routed by its message type to a GameData parser, and bookkeeping then
 * decides which waiting scene to wake. A generation number, raised each time the instance is
 * destroyed, ties work and replies to the game that asked, so late ones are dropped. GameData
 * holds the flags and counters shared by these steps.
 */
#include "PXGrowUp/CallToJava.h"

#include <cstring>
#include <mutex>
#include <optional>

#include <rapidjson/document.h>

#include "PXGrowUp/ChengZhangViewController.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/GrowupRequests.h"
#include "PXGrowUp/ReplyHolder.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Shutdown.h"
#include "platform/foundation/Value.h"

namespace {

std::mutex instanceMutex;
std::shared_ptr<CallToJava> instance;
// Atomic, since generation() reads it without taking instanceMutex.
std::atomic<unsigned> currentGeneration{1};

void postToApp(const std::string& name, platform::Value userInfo = nullptr) {
    platform::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

void postToGame(const std::string& name) { cocos2d::NotificationCenter::getInstance()->postNotification(name); }

// The notification of the layer waiting for replies, by its waiting code.
const char* waitingLayerName(int msgType) {
    switch (msgType) {
    case 200: return "LoadingScene";
    case 202: return "MessageTableView";
    case 204: return "FriendTableView";
    case 205: return "SetManagerLayer";
    case 206: return "ShopTableView";
    case 207: return "ParkView";
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<CallToJava> CallToJava::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = std::shared_ptr<CallToJava>(new CallToJava(), [](CallToJava* p) { p->release(); });
    return instance;
}

void CallToJava::destroyInstance() {
    // Declared outside the locked block, so the object is let go after the mutex is free and its
    // destructor could call getInstance() without a deadlock.
    std::shared_ptr<CallToJava> gone;
    {
        std::lock_guard lock(instanceMutex);
        gone.swap(instance);
        ++currentGeneration;
    }
}

unsigned CallToJava::generation() { return currentGeneration.load(); }

namespace {
thread_local std::optional<unsigned> workerGeneration;
}  // namespace

// Work begun under generation 1 still answers 1 here after the game has moved on to 2, so a
// request it makes then is not taken for one of the new game.
unsigned CallToJava::askingGeneration() { return workerGeneration.value_or(generation()); }

void CallToJava::onWorker(std::function<void()> body) {
    // Read on the calling thread; read inside the task, it would match the current generation even
    // after a release.
    unsigned asked = askingGeneration();
    platform::Shutdown::detach([asked, body = std::move(body)] {
        // Checked once, before the body starts. A body already running is not interrupted; the
        // replies it hands to parseData are stopped by the same test in parseReply.
        if (asked != generation()) {
            cocos2d::log("work of a released game dropped");
            return;
        }
        workerGeneration = asked;
        body();
        workerGeneration.reset();
    });
}

void CallToJava::parseReply(const std::string& text, unsigned asked) {
    if (!platform::RunLoop::isMainThread()) {
        // The comparison waits until the task runs on the main thread, so a release that happens
        // while the reply is queued still counts.
        platform::Dispatch::main().async([text, asked] { parseReply(text, asked); });
        return;
    }
    if (asked != generation()) {
        cocos2d::log("reply of a released game dropped");
        return;
    }
    // getInstance() would create a new object if none existed, so the check above must come first
    // or a late reply would revive a released game.
    getInstance()->parseData(text);
}

CallToJava::~CallToJava() {
    cocos2d::log("~CallToJava()");
    TipsLayer::currentTips = nullptr;
}

std::string CallToJava::serverGoodsId(const std::string& goodsId) {
    // 7 becomes ios_7, and the one special id starts with n_ios_. killInsect, buyGoods and
    // useGoods pass their id through here.
    std::string id = "ios_" + goodsId;
    if (goodsId == "a_b_160427") id = "n_" + id;
    return id;
}

void CallToJava::getUserTelphone() { GrowupRequests::getUserTelphone(); }

void CallToJava::queryGrowupStatus(std::string cellphone, std::string token, std::string isOther,
                                   std::string otherCellphone) {
    GrowupRequests::queryGrowupStatus(cellphone, token, isOther, otherCellphone);
}

void CallToJava::careByAsynchSendPrize(std::string cellphone, std::string token, std::string isOther,
                                       std::string caretype, std::string otherCellphone) {
    // The type moves from fourth place here to last there. All arguments are strings, so the
    // compiler would not notice a swap; killInsect reorders its last two as well.
    GrowupRequests::careByAsynchSendPrize(cellphone, token, isOther, otherCellphone, caretype);
}

void CallToJava::killInsect(std::string cellphone, std::string token, std::string isOther, std::string goodsId,
                            std::string otherCellphone) {
    GrowupRequests::killInsect(cellphone, token, isOther, otherCellphone, serverGoodsId(goodsId));
}

void CallToJava::stealFlowCoin(std::string cellphone, std::string token, std::string target) {
    GrowupRequests::stealFlowCoin(cellphone, token, target);
}

void CallToJava::getMyFreeDataFlowNew(std::string cellphone, std::string token) {
    GrowupRequests::getMyFreeDataFlowNew(cellphone, token);
}

void CallToJava::addOrDelFriends(std::string cellphone, std::string token, std::string friends, std::string type) {
    GrowupRequests::addOrDelFriends(cellphone, token, friends, type);
}

void CallToJava::getMyFriends(std::string cellphone, std::string token) {
    GrowupRequests::getMyFriends(cellphone, token);
}

void CallToJava::getNonFriendState(std::string cellphone, std::string token, std::string itemList) {
    GrowupRequests::getNonFriendState(cellphone, token, itemList);
}

void CallToJava::getMyNotices(std::string cellphone, std::string token) {
    GrowupRequests::getMyNotices(cellphone, token);
}

void CallToJava::updateNotice(std::string cellphone, std::string token, std::string noticeId, std::string type) {
    GrowupRequests::updateNotice(cellphone, token, noticeId, type);
}

void CallToJava::getStoreGoods(std::string cellphone, std::string token) {
    GrowupRequests::getStoreGoods(cellphone, token);
}

void CallToJava::getMyGoods(std::string cellphone, std::string token, std::string isOther,
                            std::string otherCellphone) {
    GrowupRequests::getMyGoods(cellphone, token, isOther, otherCellphone);
}

void CallToJava::buyGoods(std::string cellphone, std::string token, std::string goodsId, std::string count) {
    GrowupRequests::buyGoods(cellphone, token, serverGoodsId(goodsId), count);
}

void CallToJava::useGoods(std::string cellphone, std::string token, std::string goodsId, std::string count,
                          std::string type) {
    GrowupRequests::useGoods(cellphone, token, serverGoodsId(goodsId), count, type);
}

void CallToJava::getMyTasks(std::string cellphone, std::string token) { GrowupRequests::getMyTasks(cellphone, token); }

void CallToJava::getGrowupPrizeByshare(std::string cellphone, std::string token) {
    GrowupRequests::getGrowupPrizeByshare(cellphone, token);
}

void CallToJava::getWeatherInfo(std::string cellphone, std::string area) {
    GrowupRequests::getWeatherInfo(cellphone, area);
}

void CallToJava::popBack() { postToApp("popBack"); }

void CallToJava::share(const std::string& path) { postToApp("share", {{"path", path}}); }

void CallToJava::sendSms(const std::string& cellphone) { postToApp("sendsms", {{"tel", cellphone}}); }

void CallToJava::openIMActivity(const std::string& tel) { postToApp("openIMActivity", {{"tel", tel}}); }

void CallToJava::openBigWheel() {
    postToApp("openWebViewWithURL",
              {{"title", "天天大转盘"}, {"url", platform::Settings::shared().string("game.lucky_wheel_url")}});
}

void CallToJava::openGameApp() { ChengZhangViewController::openUrl(); }

void CallToJava::shareBack() { postToGame("shareBack"); }

void CallToJava::parseData(const std::string& text) {
    // Every reply is parsed on the main thread, in the order it was handed over.
    if (!platform::RunLoop::isMainThread()) {
        // Off the main thread the reply goes through parseReply and its generation check, then
        // comes back here; on the main thread it is parsed at once without that check.
        parseReply(text, askingGeneration());
        return;
    }
    auto holdData = GameData::getInstance();
    GameData& data = *holdData;
    // Masking the whole reply costs more than reading it: only for a line that
    // is written, and only as much of it as the engine's line keeps.
    if (platform::Log::system().should_log(spdlog::level::info))
        cocos2d::log("JSON: %s", ReplyHolder::masked(text, cocos2d::kMaxLogLength).c_str());
    // Reset first, so a reply that sets no code of its own does not leave the previous reply's
    // code in place.
    data.resultCode = 999;

    rapidjson::Document doc;
    // strlen ends the input at the first zero byte, and invalid UTF-8 counts as a parse error. A
    // text that fails here still reaches bookkeeping with an empty type, so the counters go down
    // and a waiting scene is not left hanging on it.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), std::strlen(text.c_str()));
    std::string type;
    if (!doc.HasParseError() && doc.IsObject()) {
        const auto& keys = messages::replyKeys();
        auto content = doc.FindMember(keys.content);
        if (content != doc.MemberEnd() && content->value.IsObject()) {
            auto code = content->value.FindMember(keys.resultCode);
            if (code != content->value.MemberEnd() && code->value.IsString()) {
                std::string value = code->value.GetString();
                // Only the strings count: a numeric 1 fails the IsString test. The return skips
                // both parser and bookkeeping, so no flag or counter changes here when the user is
                // sent to log in.
                if (value == "1" || value == "2") {
                    cocos2d::log("token error");
                    postToApp("gotoLogin");
                    return;
                }
            }
        }
        auto msgType = doc.FindMember(keys.msgType);
        if (msgType != doc.MemberEnd() && msgType->value.IsString()) type = msgType->value.GetString();

        const char* json = text.c_str();
        GameData::ParsedReply parsed(json, doc);
        // One row ties a reply type to its parser and to the flag that marks it as arrived. A null
        // flag means there is none to raise. A type whose parser takes more than the text, or
        // which must skip bookkeeping, needs a branch of its own.
        struct Route {
            const char* type;
            void (GameData::*parse)(const char*);
            bool GameData::*flag;
        };
        static const Route kRoutes[] = {
            {"getCityCodeRsp", &GameData::ParsegetCityCode, nullptr},
            {"getTelephoneTokenRsp", &GameData::ParseTelephoneToken, &GameData::getTelephoneTokenRsp},
            {"queryGrowupStatusRsp", &GameData::ParseQueryGrowupStatus, &GameData::queryGrowupStatusRsp},
            {"careByAsynchSendPrizeRsp", &GameData::ParseCare, &GameData::careByAsynchSendPrizeRsp},
            {"killInsectRsp", &GameData::ParseKillInsect, &GameData::killInsectRsp},
            {"addOrDelFriendsRsp", &GameData::ParseAddOrDelFriends, &GameData::addOrDelFriendsRsp},
            {"getMyFriendsRsp", &GameData::ParseGetMyFriend, &GameData::getMyFriendsRsp},
            {"getNoneFriendsStateRsp", &GameData::ParseGetNoneFriendsState, &GameData::getNoneFriendsStateRsp},
            {"getMyNoticesRsp", &GameData::ParseGetMyNotices, &GameData::getMyNoticesRsp},
            {"updateNoticeRsp", &GameData::ParseUpdateNotice, &GameData::updateNoticeRsp},
            {"getStoreGoodsRsp", &GameData::ParseGetStoreGoods, &GameData::getStoreGoodsRsp},
            {"getMyGoodsRsp", &GameData::ParseGetMyGoods, &GameData::getMyGoodsRsp},
            {"buyGoodsRsp", &GameData::ParseBuyGoods, &GameData::buyGoodsRsp},
            {"useGoodsRsp", &GameData::ParseUseGoods, &GameData::useGoodsRsp},
            {"getMyTasksRsp", &GameData::ParseGetMyTasks, &GameData::getMyTasksRsp},
            {"acceptTaskRsp", &GameData::ParseAcceptTask, &GameData::acceptTaskRsp},
            {"stealFlowCoinRsp", &GameData::ParseStealFlowCoin, &GameData::stealFlowCoinRsp},
            {"getMyFreeDataFlowNewRsp", &GameData::ParseGetMyFreeDataFlowNew, &GameData::getMyFreeDataFlowNewRsp},
        };
        if (type == "getWeatherInfoRsp") {
            // Continues to bookkeeping, unlike the two branches after it, which return and so
            // lower no counter and wake no scene.
            data.ParsegetWeatherInfo(json, 2);
        } else if (type == "getLocalContactRsp") {
            data.ParseTelephoneFriend(json);
            return;
        } else if (type == "getGrowupPrizeByshareRsp") {
            data.ParseGetGrowupPrizeByshare(json);
            return;
        } else {
            const Route* route = nullptr;
            for (const auto& r : kRoutes)
                if (type == r.type) route = &r;
            if (route) {
                (data.*route->parse)(json);
                // Raised after the parser returns, so a flag set here means the parsing has
                // finished.
                if (route->flag) data.*route->flag = true;
                if (route->flag == &GameData::getTelephoneTokenRsp && data.isOther != "0")
                    postToGame("getTelephoneToken");
            } else {
                cocos2d::log("CallToJava ParseData Falied");
            }
        }
    }
    bookkeeping(data, type);
}

void CallToJava::bookkeeping(GameData& data, const std::string& type) {
    if (data.isUpdateInfoing) {
        // With updateInfoNum at 3 the replies leave 2, 1 and 0, and the third ends the update even
        // if one of them could not be parsed. The three flags together can end it sooner.
        --data.updateInfoNum;
        if ((data.getMyNoticesRsp && data.queryGrowupStatusRsp && data.getWeatherInfoRsp) || data.updateInfoNum < 1) {
            data.updateInfoDone = true;
            postToGame("MainScene");
        }
        return;
    }
    if (data.loginState == LOGIN_ING) {
        cocos2d::log("strTag = %s   post", type.c_str());
        LoginInfoCallBack();
        return;
    }
    int left = data.addCallToJavaNum(-1);
    cocos2d::log("CallToJavaNum: %d", left);
    // More replies than counted requests: the count is reset and this reply is treated as the last
    // one.
    if (left < 0) {
        data.resetRequestCount();
        left = 0;
    }
    // With two requests out, the first reply leaves 1 and stops here; the second leaves 0 and
    // wakes the game.
    if (left != 0) return;
    cocos2d::log("postNotification");
    postToGame("getResult");
    cocos2d::log("m_MsgType: %d", data.m_MsgType);
    // Read after getResult was posted, and the engine calls observers before postNotification
    // returns, so a code changed by one of them decides which layer is told.
    if (const char* name = waitingLayerName(data.m_MsgType)) postToGame(name);
}
