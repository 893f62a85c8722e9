#pragma once
// The game's one state record: who plays, which garden is shown, the server's
// last replies turned into records, the bookkeeping of outstanding replies,
// the login and refresh progress, and the interface state the scenes share.
// The scenes and parsers use it on the main thread; the login and request
// threads touch only the atomic counters.
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "PXGrowUp/GameRecords.h"

enum { LOGIN_IDLE = 0, LOGIN_ING = 1, LOGIN_SUCCESS = 2, LOGIN_FAIL = 3 };

class GameData {
public:
    // The one record, made on first use; threads may keep the pointer past a release.
    static std::shared_ptr<GameData> getInstance();
    // Forgets the record: the next getInstance makes a fresh one.
    static void destroyInstance();

    GameData();
    virtual ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Identity and the garden shown.
    std::string telephone;
    std::string token;
    std::string isOther = "0";
    std::string otherCellphone;
    std::string otherName;
    std::string cityName;
    std::string getedFlow;
    bool isGetCityCode = false;

    GrowupStatus selfStatus;
    GrowupStatus otherStatus;

    std::vector<MyFriendInfo> friendList;
    std::vector<NonFriendState> nonFriendList;
    std::vector<NoticeInfo> noticeList;
    std::vector<GameTaskInfo> taskList;
    std::vector<GoodsInfo> storeGoodsList;
    std::vector<GoodsInfo> shopGoodsList;
    std::vector<GoodsInfo> myGoodsList;
    std::vector<GoodsInfo> otherGoodsList;
    std::vector<ContactInfo> contactList;
    std::vector<FriendInfo> friendInfoList;
    std::vector<std::string> contactNumberList;
    std::vector<std::string> contactBatchList;
    bool hasNewNotice = false;

    WeatherInfo m_weatherinfo1, m_weatherinfo2, m_weatherinfo3;

    // Reply bookkeeping: the last result, then a received flag and a code per reply (999 = none).
    int resultCode = 999;
    std::string resultMsg;
    bool getTelephoneTokenRsp = false;
    bool queryGrowupStatusRsp = false;
    bool careByAsynchSendPrizeRsp = false;
    bool killInsectRsp = false;
    bool addOrDelFriendsRsp = false;
    bool getMyFriendsRsp = false;
    bool getNoneFriendsStateRsp = false;
    bool getMyNoticesRsp = false;
    bool updateNoticeRsp = false;
    bool getStoreGoodsRsp = false;
    bool getMyGoodsRsp = false;
    bool buyGoodsRsp = false;
    bool useGoodsRsp = false;
    bool getMyTasksRsp = false;
    bool acceptTaskRsp = false;
    bool stealFlowCoinRsp = false;
    bool getMyFreeDataFlowNewRsp = false;
    bool getWeatherInfoRsp = false;
    int queryGrowupStatusCode = 999;
    int careByAsynchSendPrizeCode = 999;
    int killInsectCode = 999;
    int addOrDelFriendsCode = 999;
    int getMyFriendsCode = 999;
    int getNoneFriendsStateCode = 999;
    int getMyNoticesCode = 999;
    int updateNoticeCode = 999;
    int getStoreGoodsCode = 999;
    int getMyGoodsCode = 999;
    int buyGoodsCode = 999;
    int useGoodsCode = 999;
    int getMyTasksCode = 999;
    int acceptTaskCode = 999;
    int stealFlowCoinCode = 999;
    int getMyFreeDataFlowNewCode = 999;
    int getGrowupPrizeByshareCode = 999;

    int m_MsgType = 200;

    // Login and refresh.
    std::atomic<int> loginState{LOGIN_IDLE};
    std::atomic<int> loginStepsLeft{0};
    bool isNewLogin = false;
    // A login that ended in LOGIN_FAIL and that the own garden has not told yet:
    // the garden then shows only what was stored, so the user hears why.
    std::atomic<bool> isLoginFailed{false};
    bool canUpdateInfo = false;
    bool isUpdateInfoing = false;
    int updateInfoNum = 0;
    bool updateInfoDone = false;
    bool isDaytime = true;

    // Interface state shared by the scenes.
    bool isOpenMsg = false;
    std::array<bool, 4> btIsShow_vec{true, true, true, true};  // settings, lucky wheel, shop, park
    int friendRowCount = 6;
    int contactRowCount = 5;
    int parkGameStatus = 0;
    int parkGameProgress = 0;

    // Goods: in-use flags of goods 2 to 7, counts of goods 1 to 7.
    std::array<bool, 6> selfGoodsUsing{};
    std::array<bool, 6> otherGoodsUsing{};
    std::array<int, 7> goodsCount{};

    // Accessors, in their slot order. Only the sound, own-garden, flower-kind
    // and request-count ones are used; the spare ones carry nothing.
    virtual unsigned char getSpareFlag1() { return spareFlag1; }
    virtual void setSpareFlag1(unsigned char v) { spareFlag1 = v; }
    virtual unsigned char getSoundOn() { return soundOn; }
    virtual void setSoundOn(unsigned char v) { soundOn = v; }
    virtual unsigned char getIsSelf() { return isSelf; }
    virtual void setIsSelf(unsigned char v) { isSelf = v; }
    virtual unsigned char getSpareFlag2() { return spareFlag2; }
    virtual void setSpareFlag2(unsigned char v) { spareFlag2 = v; }
    virtual unsigned char getSpareFlag3() { return spareFlag3; }
    virtual void setSpareFlag3(unsigned char v) { spareFlag3 = v; }
    virtual int getSpareValue1() { return spareValue1; }
    virtual void setSpareValue1(int v) { spareValue1 = v; }
    virtual int getSpareValue2() { return spareValue2; }
    virtual void setSpareValue2(int v) { spareValue2 = v; }
    virtual unsigned char getSpareFlag4() { return spareFlag4; }
    virtual void setSpareFlag4(unsigned char v) { spareFlag4 = v; }
    virtual unsigned char getSpareFlag5() { return spareFlag5; }
    virtual void setSpareFlag5(unsigned char v) { spareFlag5 = v; }
    virtual unsigned char getSpareFlag6() { return spareFlag6; }
    virtual void setSpareFlag6(unsigned char v) { spareFlag6 = v; }
    virtual int getFlowerKind() { return flowerKind; }
    virtual void setFlowerKind(int v) { flowerKind = v; }
    virtual int getSpareCount1() { return spareCount1; }
    virtual void addSpareCount1(int v) { spareCount1 += v; }
    virtual int getSpareCount2() { return spareCount2; }
    virtual void addSpareCount2(int v) { spareCount2 += v; }
    virtual int getSpareCount3() { return spareCount3; }
    virtual void addSpareCount3(int v) { spareCount3 += v; }
    virtual int getSpareCount4() { return spareCount4; }
    virtual void addSpareCount4(int v) { spareCount4 += v; }
    virtual int getSpareAmount() { return static_cast<int>(spareAmount); }
    virtual void addSpareAmount(float v) { spareAmount += v; }
    virtual int getSpareCount5() { return spareCount5; }
    virtual void addSpareCount5(int v) { spareCount5 += v; }
    virtual int getCallToJavaNum() { return callToJavaNum.load(); }
    // Atomic: request threads add while the main thread counts replies down.
    virtual int addCallToJavaNum(int delta) { return callToJavaNum.fetch_add(delta) + delta; }

    int getOrchidStage() const { return orchidStage; }
    void setOrchidStage(int stage);
    int getFriendRowCount() const { return friendRowCount; }
    int getContactRowCount() const { return contactRowCount; }
    void resetRequestCount() { callToJavaNum.store(0); }

    // Goods of the catalogue, named by code or numeric id.
    bool isGoodsUsing(const std::string& goods);
    void setGoodsUsing(const std::string& goods, int value);
    int getGoodsCount(const std::string& goods);
    void setGoodsCount(const std::string& goods, int count);
    // Cuts contactNumberList into batches of two numbers joined by "|" (at most three).
    void batchContactNumbers();

    // The reply parsers: each takes the whole reply text.
    // While a ParsedReply lives, a parser handed its very text reads its document instead of parsing again
    // (the gateway has parsed the reply to route it).
    class ParsedReply {
    public:
        ParsedReply(const char* text, const rapidjson::Document& doc);
        ~ParsedReply();
        ParsedReply(const ParsedReply&) = delete;
        ParsedReply& operator=(const ParsedReply&) = delete;

    private:
        const char* previousText_;
        const rapidjson::Document* previousDoc_;
    };
    void ParseTelephoneToken(const char* text);
    void ParsegetCityCode(const char* text);
    void ParseTelephoneFriend(const char* text);
    void ParseQueryGrowupStatus(const char* text);
    void ParseCare(const char* text);
    void ParseKillInsect(const char* text);
    void ParseAddOrDelFriends(const char* text);
    void ParseGetMyFriend(const char* text);
    void ParseGetNoneFriendsState(const char* text);
    void ParseGetMyNotices(const char* text);
    void ParseUpdateNotice(const char* text);
    void ParseGetStoreGoods(const char* text);
    void ParseGetMyGoods(const char* text);
    void ParseBuyGoods(const char* text);
    void ParseUseGoods(const char* text);
    void ParseGetMyTasks(const char* text);
    void ParseAcceptTask(const char* text);
    void ParseStealFlowCoin(const char* text);
    void ParseGetMyFreeDataFlowNew(const char* text);
    void ParseGetGrowupPrizeByshare(const char* text);
    void ParsegetWeatherInfo(const char* text, int tag);

    // The notice cache: appends this player's recent cached notices and rewrites the file.
    void saveMsgInfo();
    static bool isRecentNotice(const std::string& createTime);
    static std::string msgInfoPath();
    // Seconds from today's local midnight to the midnight of a "year-month-day"
    // text (negative for a day gone); nothing when the text starts with no date.
    static std::optional<double> secondsFromToday(const std::string& day);

    // The catalogue position (1..7) of a code or numeric id, 0 outside it.
    static int goodsNumber(const std::string& goods);
    static const char* goodsCode(int number);

private:
    static void resetGrowupStatus(GrowupStatus& status);
    void clearGoodsUsing();

    std::atomic<int> callToJavaNum{0};
    int orchidStage = 10;
    unsigned char spareFlag1 = 0;
    unsigned char soundOn = 0;
    unsigned char isSelf = 1;
    unsigned char spareFlag2 = 0;
    unsigned char spareFlag3 = 0;
    int spareValue1 = 0;
    int spareValue2 = 1;
    unsigned char spareFlag4 = 1;
    unsigned char spareFlag5 = 0;
    unsigned char spareFlag6 = 0;
    int flowerKind = 1;
    int spareCount1 = 0;
    int spareCount2 = 0;
    int spareCount3 = 0;
    int spareCount4 = 0;
    float spareAmount = 0;
    int spareCount5 = 0;

    // Working values that carry over between list items and replies.
    GameTaskInfo taskWork_;
    NonFriendState stateWork_;
    NoticeInfo noticeWork_;
    ContactInfo contactWork_;
};

// Night: before 6, or from 19 (July to October) or 18 (other months) on.
bool isNightTime();
