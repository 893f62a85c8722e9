#pragma once
// The game's one gateway to the application: data operations that become
// server requests, application actions posted as notifications, and the one
// entry through which every reply enters the game. Replies are parsed on the
// main thread; a reply to a request sent before the gateway was released is
// dropped.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

class GameData;

class CallToJava : public cocos2d::Ref {
public:
    // The one gateway, made on first use; threads keep the pointer they were given.
    static std::shared_ptr<CallToJava> getInstance();
    static void destroyInstance();
    // Changes at every release: replies carry the generation they were asked in.
    static unsigned generation();
    // The generation a request sent now is asked in: on a thread of onWorker,
    // the one of the game that started the thread.
    static unsigned askingGeneration();
    // Runs body on a short thread of its own for the game as it is now. The
    // requests it sends are asked in this game's generation, however late the
    // thread runs, so their replies are dropped once the game is released;
    // when it is released before the thread begins, body does not run.
    static void onWorker(std::function<void()> body);
    // A reply asked in generation `asked`: parsed on the main thread, where
    // releases happen, unless the game has been released by then.
    static void parseReply(const std::string& text, unsigned asked);

    ~CallToJava() override;

    bool isGetTelephone = false;

    // Data operations: one request each, one parseData later.
    void getUserTelphone();
    void queryGrowupStatus(std::string cellphone, std::string token, std::string isOther, std::string otherCellphone);
    void careByAsynchSendPrize(std::string cellphone, std::string token, std::string isOther, std::string caretype,
                               std::string otherCellphone);
    void killInsect(std::string cellphone, std::string token, std::string isOther, std::string goodsId,
                    std::string otherCellphone);
    void stealFlowCoin(std::string cellphone, std::string token, std::string target);
    void getMyFreeDataFlowNew(std::string cellphone, std::string token);
    void addOrDelFriends(std::string cellphone, std::string token, std::string friends, std::string type);
    void getMyFriends(std::string cellphone, std::string token);
    void getNonFriendState(std::string cellphone, std::string token, std::string itemList);
    void getMyNotices(std::string cellphone, std::string token);
    void updateNotice(std::string cellphone, std::string token, std::string noticeId, std::string type);
    void getStoreGoods(std::string cellphone, std::string token);
    void getMyGoods(std::string cellphone, std::string token, std::string isOther, std::string otherCellphone);
    void buyGoods(std::string cellphone, std::string token, std::string goodsId, std::string count);
    void useGoods(std::string cellphone, std::string token, std::string goodsId, std::string count, std::string type);
    void getMyTasks(std::string cellphone, std::string token);
    void getGrowupPrizeByshare(std::string cellphone, std::string token);
    void getWeatherInfo(std::string cellphone, std::string area);

    // Application actions, posted on the default notification centre.
    void popBack();
    void share(const std::string& path);
    void sendSms(const std::string& cellphone);
    void openIMActivity(const std::string& tel);
    void openBigWheel();
    void openGameApp();
    int isGameInstalled() { return 0; }
    void updateDownloadState() {}
    void setUserTelphone(const std::string&, const std::string&) {}
    // The host's share screen has closed: the engine notification "shareBack".
    void shareBack();

    // The entry of every reply text (empty: a failed request).
    void parseData(const std::string& text);

    // Login sequence, refresh and client-info store.
    void getLoginInfo();
    void LoginInfoCallBack();
    void UpdateInfo(int flag);
    void UpdateBackground();
    void saveClientInfo();
    void loadClientInfo();

    // The goods id as the server knows it.
    static std::string serverGoodsId(const std::string& goodsId);

private:
    CallToJava() = default;
    void bookkeeping(GameData& data, const std::string& type);
};
