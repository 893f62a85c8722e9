/*
 * Sends the balance query and turns its reply into one text that goes out as a notification and
 * then into UserContext. A reply must pass four checks in turn before anything is posted or
 * stored, so listeners and the cache get a formatted decimal number.
 */
#include "features/coins/CoinBalance.h"

#include <cstdio>
#include <cstdlib>

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/telecom/GetMyDataFlowAccount2101.pb.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace coinbalance {

void query(const std::shared_ptr<PostCallBackDelegate>& delegate) {
    auto user = UserContext::getInstance();
    const platform::Bytes content =
        GetMyDataFlowAccount::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kName, content, delegate, kName);
}

std::optional<std::string> take(const platform::Value* reply, long code, const void* sender) {
    if (code != 1) return std::nullopt;
    const auto read = messages::readPortReply<GetMyDataFlowAccount::Reply>(reply, messages::TextRule::AsSent);
    if (!read.succeeded() || !read.content.hasBalance()) return std::nullopt;
    const std::optional<std::string> balance = read.content.balance();
    if (!UserContext::isPureFloat(balance)) return std::nullopt;
    char text[64];
    // Two decimals whatever the server sent: "12.5" becomes "12.50". The number check above has to
    // come first, since strtod gives 0 for text it cannot read.
    std::snprintf(text, sizeof text, "%.2f", std::strtod(balance->c_str(), nullptr));
    platform::NotificationCenter::defaultCenter().post(kNotification, sender, nullptr, std::string(text));
    UserContext::getInstance()->setFlowCoin(std::string(text));
    return std::string(text);
}

}  // namespace coinbalance
