/*
 * Turns the signed-in user's phone number and token into a request, and a successful reply into
 * stored badge records. The request's callback hands the reply to the store step, which writes one
 * record per item, saves them, and then tells the tab bar and the observers. A single flag, held
 * from just before sending until the reply arrives, makes overlapping requests return at once.
 */
#include "shell/RedBadgeManager.h"

#include "app/MyCoreDataManager.h"
#include "app/RedBadge.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "messages/account/GetRedPointsList.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"

using namespace platform;

std::shared_ptr<RedBadgeManager> RedBadgeManager::defaultManager() {
    static std::shared_ptr<RedBadgeManager> shared(new RedBadgeManager());
    return shared;
}

RedBadgeManager::RedBadgeManager() : DataManager(RedBadge::kEntityName) {}

void RedBadgeManager::requestRedBadgeList() {
    if (updating_) return;
    auto user = UserContext::getInstance();
    Bytes content;
    try {
        content = GetRedPointsList::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    } catch (const Exception&) {
        // The flag is not yet set here, so a message that cannot be built leaves the next call
        // free to try again.
        return;
    }
    updating_ = true;
    std::weak_ptr<RedBadgeManager> weak = weak_from_this();
    PostUtil::create()->newMsgTypeContentCallBack(kRedBadgeListMsgType, content,
                                                  [weak](const Value* reply, const std::string& code) {
                                                      auto self = weak.lock();
                                                      if (!self) return;
                                                      // Cleared before the code is checked, so a refused
                                                      // or empty reply also ends the fetch.
                                                      self->updating_ = false;
                                                      if (code == "1" && reply) self->store(*reply);
                                                  });
}

void RedBadgeManager::store(const Value& reply) {
    const auto read = messages::readPortReply<GetRedPointsList::Reply>(&reply, messages::TextRule::TextOnly);
    // An unreadable reply leaves records, tab dots and observers untouched.
    if (!read.succeeded()) return;
    // A badge's id names what its reply left out as "(null)", as the stored ones do.
    auto id = [](bool has, const std::string& level) { return has ? level : std::string("(null)"); };
    for (const auto& item : read.content.itemListList()) {
        // Level ids "3" and "7" give "3_7"; with the second missing, "3_(null)". Records the reply
        // doesn't mention are not removed here.
        auto record = RedBadge::findOrInsertEntityWithID(id(item.hasLevel1Id(), item.level1Id()) + "_" +
                                                         id(item.hasLevel2Id(), item.level2Id()));
        if (record) record->updateWidthDict(messages::plainJsonContent(item));
    }
    // Saving comes first, so the dots and observers are told only after the records are updated.
    MyCoreDataManager::getInstance().saveMainContext();
    AppManager::defaultManager()->updateTabBadges();
    NotificationCenter::defaultCenter().post(kRedBadgeListUpdatedNotification);
}

void RedBadgeManager::reset() {
    updating_ = false;
    clearData();
}
