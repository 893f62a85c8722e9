/*
 * Posts the user's phone number and stored position with the time of sending; the receiver is
 * handed over for the reply.
 */
#include "features/merchants/MerchantLocationReport.h"

#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "messages/rewards/LocationInfo1141.pb.h"

bool MerchantLocationReport::send(const std::shared_ptr<PostCallBackDelegate>& receiver) {
    auto location = AppManager::defaultManager()->userLocation();
    const std::string phone = UserContext::getInstance()->userTelNumber();
    // A one-character number counts as none, like an empty one.
    if (phone.size() <= 1 || !location) return false;
    auto content = LocationInfo::builder()
                       .setCellphone(phone)
                       .setLongitude(location->longitude())
                       .setLatitude(location->latitude())
                       .setCreateTime(PostUtil::getTime())
                       .build()
                       ->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kType, content, receiver, kType);
    // True means only that the request was handed over, not that the server accepted it.
    return true;
}
