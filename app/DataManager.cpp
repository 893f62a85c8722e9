#include "app/DataManager.h"

#include "app/MyCoreDataManager.h"
#include "platform/data/ManagedObjectContext.h"
#include "platform/foundation/Log.h"

using namespace platform;
using namespace platform::data;

DataManager::DataManager(const std::string& entityName) { setEntityName(entityName); }

void DataManager::setEntityName(const std::string& name) {
    entityName_ = name;
}

FetchResult DataManager::fetch(const std::optional<Predicate>& predicate, const std::optional<SortDescriptor>& sortDesc,
                               std::int64_t limitCount) {
    auto context = MyCoreDataManager::getInstance().mainMOC();
    if (!context) return {{}, Error{kCocoaErrorDomain, kNoPersistentStore, "no main context"}};
    FetchRequest request;
    request.entityName = entityName_;
    if (predicate) request.predicate = predicate;
    if (sortDesc) request.sortDescriptors = {*sortDesc};
    if (limitCount > 0) request.fetchLimit = static_cast<std::size_t>(limitCount);
    return context->executeFetchRequest(request);
}

DataManager::Records DataManager::queryEntityListWithSortDesc(const std::optional<Predicate>& predicate,
                                                              const std::optional<SortDescriptor>& sortDesc) {
    return queryEntityListWithSortDescLimitCount(predicate, sortDesc, 0);
}

DataManager::Records DataManager::queryEntityListWithSortDescLimitCount(const std::optional<Predicate>& predicate,
                                                                        const std::optional<SortDescriptor>& sortDesc,
                                                                        std::int64_t limitCount) {
    auto result = fetch(predicate, sortDesc, limitCount);
    if (result.error) return {};
    return std::move(result.objects);
}

bool DataManager::clearData() {
    auto result = fetch(std::nullopt, std::nullopt, 0);
    if (result.error) return false;
    if (result.objects.empty()) return true;
    auto context = MyCoreDataManager::getInstance().mainMOC();
    for (const auto& record : result.objects) context->deleteObject(record);
    if (auto error = context->save()) {
        Log::system().error("error:{}", MyCoreDataManager::describe(*error));
        return false;
    }
    return true;
}

bool DataManager::deleteEntityWithPredicate(const std::optional<Predicate>& predicate) {
    auto result = fetch(predicate, std::nullopt, 0);
    auto context = MyCoreDataManager::getInstance().mainMOC();
    if (!context) return false;
    for (const auto& record : result.objects) context->deleteObject(record);
    auto saveError = MyCoreDataManager::getInstance().saveMainContext();
    return !result.error && !saveError;
}
