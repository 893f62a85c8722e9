#pragma once
// The application side of the game's data operations: fills the game's
// request messages, sends them through the application's transport and
// hands every reply back as JSON text (nothing when there was none).
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GrowupDataUtil {
public:
    using CallBack = std::function<void(std::optional<std::string> json)>;

    // The one instance, made on first use and kept for the process.
    static std::shared_ptr<GrowupDataUtil> shared();

    // Answered on the calling thread from the user context, which the main thread reads.
    void getUserTelphoneandcallBack(const std::function<void(std::string phone, std::string token)>& callBack);
    void getCityCodeAndCallBack(const std::function<void(std::string cityCode)>& callBack);

    void addOrDelFriends(const std::string& cellphone, const std::string& token, const std::string& friends,
                         const std::string& type, CallBack callBack);
    void getMyFriends(const std::string& cellphone, const std::string& token, CallBack callBack);
    void getNonFriendState(const std::string& cellphone, const std::string& token, const std::string& itemList,
                           CallBack callBack);
    void getMyNotices(const std::string& cellphone, const std::string& token, CallBack callBack);
    void updateNotice(const std::string& cellphone, const std::string& token, const std::string& noticeId,
                      const std::string& type, CallBack callBack);
    void getStoreGoods(const std::string& cellphone, const std::string& token, CallBack callBack);
    void getMyGoods(const std::string& cellphone, const std::string& token, const std::string& isSelf,
                    const std::string& otherCellphone, CallBack callBack);
    void buyGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
                  const std::string& count, CallBack callBack);
    void useGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
                  const std::string& count, const std::string& type, CallBack callBack);
    void getMyTasks(const std::string& cellphone, const std::string& token, CallBack callBack);
    void acceptTask(const std::string& cellphone, const std::string& token, const std::string& taskId,
                    CallBack callBack);
    void queryGrowupStatus(const std::string& cellphone, const std::string& token, const std::string& isOther,
                           const std::string& otherCellphone, CallBack callBack);
    void care(const std::string& cellphone, const std::string& token, const std::string& isOther,
              const std::string& otherCellphone, const std::string& caretype, CallBack callBack);
    void careByAsynchSendPrize(const std::string& cellphone, const std::string& token, const std::string& isOther,
                               const std::string& otherCellphone, const std::string& caretype, CallBack callBack);
    void killInsect(const std::string& cellphone, const std::string& token, const std::string& isOther,
                    const std::string& otherCellphone, const std::string& goodsId, CallBack callBack);
    void getGrowupPrizeByshare(const std::string& cellphone, const std::string& token, CallBack callBack);
    void getMyFreeDataFlowNew(const std::string& cellphone, const std::string& token, CallBack callBack);
    void stealFlowCoin(const std::string& cellphone, const std::string& token, const std::string& target,
                       CallBack callBack);
    void getWeatherInfo(const std::string& cellphone, const std::string& area, CallBack callBack);

    // The city's name for a four-digit city code; the first city's for any other code.
    static std::string getCityName(const std::string& cityCode);
};
