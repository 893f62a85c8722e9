#pragma once
// The request functions between the game's gateway and the request service:
// one per data operation, each ending in exactly one reply delivered to the
// game (the empty text when the request failed or was not sent).
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace GrowupRequests {

// A reply of the phone's own, as the game reads it: the fields of its schema
// beside its "msgType", with no head.
std::string hostReply(std::string_view msgType, const google::protobuf::Message& fields);

void getUserTelphone();
void getCityCode();
void queryGrowupStatus(const std::string& cellphone, const std::string& token, const std::string& isOther,
                       const std::string& otherCellphone);
void careByAsynchSendPrize(const std::string& cellphone, const std::string& token, const std::string& isOther,
                           const std::string& otherCellphone, const std::string& caretype);
void killInsect(const std::string& cellphone, const std::string& token, const std::string& isOther,
                const std::string& otherCellphone, const std::string& goodsId);
void stealFlowCoin(const std::string& cellphone, const std::string& token, const std::string& target);
void getMyFreeDataFlowNew(const std::string& cellphone, const std::string& token);
void addOrDelFriends(const std::string& cellphone, const std::string& token, const std::string& friends,
                     const std::string& type);
void getMyFriends(const std::string& cellphone, const std::string& token);
void getNonFriendState(const std::string& cellphone, const std::string& token, const std::string& itemList);
void getMyNotices(const std::string& cellphone, const std::string& token);
void updateNotice(const std::string& cellphone, const std::string& token, const std::string& noticeId,
                  const std::string& type);
void getStoreGoods(const std::string& cellphone, const std::string& token);
void getMyGoods(const std::string& cellphone, const std::string& token, const std::string& isSelf,
                const std::string& otherCellphone);
void buyGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
              const std::string& count);
void useGoods(const std::string& cellphone, const std::string& token, const std::string& goodsId,
              const std::string& count, const std::string& type);
void getMyTasks(const std::string& cellphone, const std::string& token);
void getGrowupPrizeByshare(const std::string& cellphone, const std::string& token);
void getWeatherInfo(const std::string& cellphone, const std::string& area);

}  // namespace GrowupRequests
