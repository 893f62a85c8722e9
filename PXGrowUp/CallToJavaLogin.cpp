// The login sequence, the periodic refresh, the day/night check and the
// client-info store of the gateway.
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/GrowupRequests.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"

namespace {

// The six catalogue goods that have an in-use flag, numbers 2 to 7. Goods number 1, "p_i_160111",
// has no such flag and is stored as a count instead. The codes serve as store keys too, so
// changing one orphans the value already saved under it.
const char* const kDecorations[6] = {"a_b_160427", "a_w_160111", "a_f_160111",
                                     "a_g_160111", "b_t_160111", "a_ws_160111"};

}  // namespace

// Starts the login on a worker thread and returns at once; the outcome shows later in loginState.
// The captured shared pointer keeps the record alive while the thread runs, even past a release.
void CallToJava::getLoginInfo() {
    cocos2d::log("getLoginInfo");
    auto data = GameData::getInstance();
    onWorker([data] {
        // Counter and state are set before the first request goes out, so that a quick reply
        // cannot be counted down from an old value. Six matches the requests of a full login: city
        // code and telephone here, then status, goods, notices and weather from LoginInfoCallBack.
        data->loginStepsLeft = 6;
        data->loginState = LOGIN_ING;
        GrowupRequests::getCityCode();
        GrowupRequests::getUserTelphone();
    });
}

// Moves the login on by one step per call. A token leads to three requests, a city code together
// with a known telephone leads to the weather request, and the last part decides the result. The
// first two branches return early, so one call does one step at most.
void CallToJava::LoginInfoCallBack() {
    auto holdData = GameData::getInstance();
    GameData& data = *holdData;
    cocos2d::log("LoginInfoCallBack");
    // Counted on entry, before a branch is chosen, so calls that only send further requests use up
    // a step as well.
    int left = --data.loginStepsLeft;
    if (data.getTelephoneTokenRsp) {
        cocos2d::log("getTelephoneTokenRsp");
        isGetTelephone = true;
        // Flags are consumed as they are acted on; left set, the next call would send the same
        // requests again.
        data.getTelephoneTokenRsp = false;
        queryGrowupStatus(data.telephone, data.token, data.isOther, data.telephone);
        getMyGoods(data.telephone, data.token, "0", data.telephone);
        getMyNotices(data.telephone, data.token);
        return;
    }
    // Works whichever of the two replies comes first. If the city code arrives before the token,
    // its own call falls through, the token call sets isGetTelephone and returns, and the
    // following call sends the weather request.
    if (data.isGetCityCode && isGetTelephone) {
        cocos2d::log("isGetCityCode");
        data.isGetCityCode = false;
        isGetTelephone = false;
        getWeatherInfo(data.telephone, data.cityName);
        return;
    }
    // Ends when all four replies are in, or when the steps run out, so that a reply that never set
    // its flag cannot hold the login open once six calls have been made.
    if ((data.getMyGoodsRsp && data.getMyNoticesRsp && data.queryGrowupStatusRsp && data.getWeatherInfoRsp) ||
        left <= 0) {
        cocos2d::log("getLoginInfo end");
        data.getMyGoodsRsp = data.getMyNoticesRsp = data.queryGrowupStatusRsp = data.getWeatherInfoRsp = false;
        int goods = data.getMyGoodsCode;
        // The status code must be 0, while goods also pass with 10 or 11. A code still at 999
        // means no reply was recorded, so a login that ran out of steps without a status reply
        // fails here.
        if (data.queryGrowupStatusCode != 0 || (goods != 0 && goods != 10 && goods != 11)) {
            cocos2d::log("LOGIN_FAIL");
            data.loginState = LOGIN_FAIL;
            data.isLoginFailed = true;
        } else {
            cocos2d::log("LOGIN_SUCCESS");
            data.loginState = LOGIN_SUCCESS;
            data.isLoginFailed = false;
            data.isNewLogin = true;
        }
        // Back to "none", so that the next login cannot pass on the codes of this one.
        data.queryGrowupStatusCode = 999;
        data.getMyGoodsCode = 999;
    }
}

// Asks again for status, notices and weather of the garden shown. Flag 0 adds the day/night check,
// which runs even when the refresh itself is then refused.
void CallToJava::UpdateInfo(int flag) {
    if (flag == 0) UpdateBackground();
    auto data = GameData::getInstance();
    if (!data->canUpdateInfo || data->isUpdateInfoing) {
        cocos2d::log("UpdateInfoing now");
        return;
    }
    // Marked before the worker starts, so a second call right after this one stops at the check
    // above. The 3 matches the three requests sent below.
    data->isUpdateInfoing = true;
    data->updateInfoNum = 3;
    // Copied here because the strings of the record belong to the main thread; the worker gets its
    // own copies. When isOther is not "0", the status asked for is that of otherCellphone.
    std::string phone = data->telephone, token = data->token, isOther = data->isOther;
    std::string target = isOther != "0" ? data->otherCellphone : phone;
    std::string city = data->cityName;
    auto self = getInstance();
    onWorker([self, phone, token, isOther, target, city] {
        self->queryGrowupStatus(phone, token, isOther, target);
        self->getMyNotices(phone, token);
        self->getWeatherInfo(phone, city);
    });
}

// Notifies only on a change. With isDaytime at its initial true, a call at 20:00 stores false and
// posts; another at 21:00 finds the same value and returns.
void CallToJava::UpdateBackground() {
    cocos2d::log("UpdateBackground");
    bool day = !isNightTime();
    cocos2d::log(day ? "UpdateBackground daytime" : "UpdateBackground night");
    auto data = GameData::getInstance();
    if (data->isDaytime == day) return;
    // Stored before posting, so observers that read isDaytime while handling the notification see
    // the new value.
    data->isDaytime = day;
    cocos2d::log("UpdateBackground ing");
    cocos2d::NotificationCenter::getInstance()->postNotification("UpdateBackground");
}

// Writes the player's own status, three weather records, goods and button flags under plain keys.
// loadClientInfo reads the same keys with the same types, so a key renamed or retyped here must
// change there too.
void CallToJava::saveClientInfo() {
    cocos2d::log("saveClientInfo");
    auto data = GameData::getInstance();
    auto* store = cocos2d::UserDefault::getInstance();
    const GrowupStatus& s = data->selfStatus;
    store->setFloatForKey("balance", s.balance);
    store->setIntegerForKey("flowCoinLimit", s.flowCoinLimit);
    store->setIntegerForKey("userLevel", s.level);
    store->setIntegerForKey("experience", s.experience);
    store->setIntegerForKey("levelPoint", s.levelPoint);
    store->setIntegerForKey("nextLevelExp", s.nextLevelExp);
    store->setIntegerForKey("insectNum", s.insectNum);
    store->setIntegerForKey("careTime", s.careTime);
    store->setIntegerForKey("maxSunTimes", s.maxSunTimes);
    store->setIntegerForKey("sunExperience", s.sunExperience);
    store->setIntegerForKey("insectExperience", s.insectExperience);
    store->setFloatForKey("nextGainFlowCoinPoint", s.nextGainFlowCoinPoint);
    store->setStringForKey("coinSize", s.coinSize);
    const WeatherInfo* days[3] = {&data->m_weatherinfo1, &data->m_weatherinfo2, &data->m_weatherinfo3};
    for (int i = 0; i < 3; ++i) {
        // Keys count from 1 as the records do: i = 0 gives "Tianqi1" for m_weatherinfo1.
        std::string n = std::to_string(i + 1);
        store->setStringForKey(("Tianqi" + n).c_str(), days[i]->Tianqi);
        store->setStringForKey(("Wendu" + n).c_str(), days[i]->Wendu);
        store->setStringForKey(("PMinfo" + n).c_str(), days[i]->PMinfo);
    }
    store->setIntegerForKey("p_i_160111", data->getGoodsCount("p_i_160111"));
    for (const char* code : kDecorations) store->setBoolForKey(code, data->isGoodsUsing(code));
    for (int i = 0; i < 4; ++i)
        store->setBoolForKey(("btIsShow_vec" + std::to_string(i)).c_str(),
                             data->btIsShow_vec[static_cast<std::size_t>(i)]);
}

// Fills the record from the store. A key never written yields the default given: 20000 for
// flowCoinLimit, true for the four button flags, and zero, empty or false for the rest.
void CallToJava::loadClientInfo() {
    auto data = GameData::getInstance();
    auto* store = cocos2d::UserDefault::getInstance();
    GrowupStatus& s = data->selfStatus;
    s.balance = store->getFloatForKey("balance", 0);
    s.flowCoinLimit = store->getIntegerForKey("flowCoinLimit", 20000);
    s.level = store->getIntegerForKey("userLevel", 0);
    s.experience = store->getIntegerForKey("experience", 0);
    s.levelPoint = store->getIntegerForKey("levelPoint", 0);
    s.nextLevelExp = store->getIntegerForKey("nextLevelExp", 0);
    s.insectNum = store->getIntegerForKey("insectNum", 0);
    s.careTime = store->getIntegerForKey("careTime", 0);
    s.maxSunTimes = store->getIntegerForKey("maxSunTimes", 0);
    s.sunExperience = store->getIntegerForKey("sunExperience", 0);
    s.insectExperience = store->getIntegerForKey("insectExperience", 0);
    s.nextGainFlowCoinPoint = store->getFloatForKey("nextGainFlowCoinPoint", 0);
    s.coinSize = store->getStringForKey("coinSize", "");
    WeatherInfo* days[3] = {&data->m_weatherinfo1, &data->m_weatherinfo2, &data->m_weatherinfo3};
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        days[i]->Tianqi = store->getStringForKey(("Tianqi" + n).c_str(), "");
        days[i]->Wendu = store->getStringForKey(("Wendu" + n).c_str(), "");
        days[i]->PMinfo = store->getStringForKey(("PMinfo" + n).c_str(), "");
    }
    // Goes into the fixed count array, which getGoodsCount reads only when neither the shop list
    // nor the storage list holds the goods. Listed counts therefore take precedence over the
    // stored one.
    data->setGoodsCount("p_i_160111", store->getIntegerForKey("p_i_160111", 0));
    for (const char* code : kDecorations) data->setGoodsUsing(code, store->getBoolForKey(code, false) ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        data->btIsShow_vec[static_cast<std::size_t>(i)] =
            store->getBoolForKey(("btIsShow_vec" + std::to_string(i)).c_str(), true);
}
