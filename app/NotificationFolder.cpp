/*
 * Looks up message folders by dirId and writes server fields, times and read state to them. Each
 * update ends in saveMainContext, which also saves other pending changes of that context.
 */
#include "app/NotificationFolder.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

using namespace platform;

std::shared_ptr<NotificationFolder> NotificationFolder::findOrInsertEntityWithID(const std::string& dirId) {
    return findOrInsertBy("dirId", dirId, true);
}

void NotificationFolder::updateWidthDict(const Value& item) {
    setDirName(textFromItem(item, "dirName"));
    setParentDirId(textFromItem(item, "parentDirId"));
    setLogoUrl(textFromItem(item, "logoUrl"));
    // Only a folder without a read state becomes unread, so refreshing a known folder keeps its
    // flag.
    if (valueForKey("isRead").is_null()) setIsRead(false);
    MyCoreDataManager::getInstance().saveMainContext();
}

void NotificationFolder::updateWithTime(const std::string& time) {
    setUpdateTime(time);
    MyCoreDataManager::getInstance().saveMainContext();
}

void NotificationFolder::updateWithIsRead(bool isRead) {
    setIsRead(isRead);
    MyCoreDataManager::getInstance().saveMainContext();
}

std::string NotificationFolder::getTime() const {
    return DateFormatter("yyyy-MM-dd HH:mm:ss", TimeZone::device(), Locale::posix()).stringFromDate(Clock::now());
}
