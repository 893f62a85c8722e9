#include "shell/RedBadgeManager.h"

#include "app/MyCoreDataManager.h"
#include "app/RedBadge.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "messages/account/GetRedPointsList.pb.h"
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
        return;
    }
    updating_ = true;
    std::weak_ptr<RedBadgeManager> weak = weak_from_this();
    PostUtil::create()->newMsgTypeContentCallBack(kRedBadgeListMsgType, content,
                                                  [weak](const Value* reply, const std::string& code) {
                                                      auto self = weak.lock();
                                                      if (!self) return;
                                                      self->updating_ = false;
                                                      if (code == "1" && reply) self->store(*reply);
                                                  });
}

void RedBadgeManager::store(const Value& reply) {
    if (!messages::replySucceeded(&reply, messages::TextRule::TextOnly)) return;
    const Value list = messages::replyContent(&reply).value("itemList", Value::array());
    if (!list.is_array()) return;
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        auto text = [&](const char* key) {
            auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string("(null)");
        };
        auto record = RedBadge::findOrInsertEntityWithID(text("level1Id") + "_" + text("level2Id"));
        if (record) record->updateWidthDict(item);
    }
    MyCoreDataManager::getInstance().saveMainContext();
    AppManager::defaultManager()->updateTabBadges();
    NotificationCenter::defaultCenter().post(kRedBadgeListUpdatedNotification);
}

void RedBadgeManager::reset() {
    updating_ = false;
    clearData();
}
