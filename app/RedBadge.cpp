#include "app/RedBadge.h"

#include "platform/data/Predicate.h"

using namespace platform;
using platform::data::FetchRequest;
using platform::data::Predicate;

namespace {

std::optional<std::string> serverText(const Value& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

platform::data::FetchResult fetchId(const std::string& badgeId) {
    auto context = MyCoreDataManager::getInstance().mainMOC();
    if (!context) return {{}, Error{"RedBadge", 1, "no store"}};
    FetchRequest request;
    request.entityName = RedBadge::kEntityName;
    request.predicate = Predicate::equals("levelId", badgeId);
    return context->executeFetchRequest(request);
}

}  // namespace

std::shared_ptr<RedBadge> RedBadge::findOrInsertEntityWithID(const std::string& badgeId) {
    return findOrInsertBy("levelId", badgeId, true);
}

void RedBadge::updateWidthDict(const Value& item) {
    for (const char* key : {"level1Id", "level2Id", "ext1", "ext2"}) {
        auto server = serverText(item, key);
        auto stored = optionalStringForKey(key);
        if (!stored || stored != server) setText(key, server);
    }
    auto server = serverText(item, "timeStamp");
    auto stored = optionalStringForKey("timeStamp");
    if (!stored || stored != server) {
        setText("timeStamp", server);
        setIsShow(true);
    }
    if (!isShow()) setIsShow(false);  // never left unset
}

bool RedBadge::checkNeedShowBadge(const std::string& badgeId) {
    auto result = fetchId(badgeId);
    for (const auto& object : result.objects)
        if (object->boolForKey("isShow")) return true;
    return false;
}

void RedBadge::hideBadge(const std::string& badgeId) {
    auto result = fetchId(badgeId);
    if (result.objects.empty()) return;
    result.objects.front()->setValueForKey("isShow", false);
    MyCoreDataManager::getInstance().saveMainContext();
}
