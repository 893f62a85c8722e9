#include "platform/data/ManagedObjectContext.h"

#include <algorithm>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Notification.h"

namespace platform::data {

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::create(
    std::shared_ptr<PersistentStoreCoordinator> coordinator) {
    return std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(std::move(coordinator)));
}

std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObjectForEntityForName(const std::string& entityName) {
    const EntityDescription* entity = coordinator_->model()->entity(entityName);
    if (!entity) throw Exception("NSInternalInconsistencyException", "no entity named " + entityName);
    auto object = ManagedObject::make(entityName);
    object->bind(coordinator_->model(), *entity);
    object->context_ = weak_from_this();
    object->inserted_ = true;
    inserted_.push_back(object);
    return object;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::materialise(const EntityDescription& entity, std::int64_t id,
                                                                 PersistentStoreCoordinator::Row values) {
    auto key = std::make_pair(entity.name, id);
    if (auto it = registered_.find(key); it != registered_.end())
        if (auto live = it->second.lock()) return live;
    auto object = ManagedObject::make(entity.name);
    object->bind(coordinator_->model(), entity);
    for (auto& [name, v] : values) object->values_[name] = std::move(v);
    object->objectID_ = id;
    object->context_ = weak_from_this();
    registered_[key] = object;
    return object;
}

FetchResult ManagedObjectContext::executeFetchRequest(const FetchRequest& request) {
    FetchResult result;
    const EntityDescription* entity = coordinator_->model()->entity(request.entityName);
    if (!entity) {
        result.error = Error{kCocoaErrorDomain, kNoPersistentStore, "no entity named " + request.entityName};
        return result;
    }
    std::vector<PersistentStoreCoordinator::StoredRow> rows;
    if (auto error = coordinator_->fetchRows(entity->name, rows)) {
        result.error = error;
        return result;
    }
    std::vector<std::shared_ptr<ManagedObject>> candidates;
    for (auto& row : rows) {
        auto object = materialise(*entity, row.id, std::move(row.values));
        if (!object->deleted_) candidates.push_back(object);
    }
    for (const auto& object : inserted_)
        if (object->entityName() == entity->name) candidates.push_back(object);

    for (const auto& object : candidates) {
        if (request.predicate &&
            !request.predicate->evaluate([&](const std::string& key) { return object->valueForKey(key); }))
            continue;
        result.objects.push_back(object);
    }
    if (!request.sortDescriptors.empty()) {
        std::stable_sort(result.objects.begin(), result.objects.end(), [&](const auto& a, const auto& b) {
            for (const auto& sd : request.sortDescriptors) {
                int c = compareValues(a->valueForKey(sd.key), b->valueForKey(sd.key));
                if (c != 0) return sd.ascending ? c < 0 : c > 0;
            }
            return false;
        });
    }
    if (request.fetchLimit > 0 && result.objects.size() > request.fetchLimit) result.objects.resize(request.fetchLimit);
    return result;
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (!object || object->deleted_ || object->context_.lock().get() != this) return;
    if (object->inserted_) {
        // Never saved: it simply goes away.
        std::erase(inserted_, object);
        object->inserted_ = false;
        object->deleted_ = true;
        return;
    }
    object->deleted_ = true;
    deleted_.push_back(object);
}

bool ManagedObjectContext::hasChanges() const {
    if (!inserted_.empty() || !deleted_.empty()) return true;
    for (const auto& [key, weak] : registered_)
        if (auto object = weak.lock(); object && !object->changed_.empty()) return true;
    return false;
}

std::optional<Error> ManagedObjectContext::save() {
    SaveChanges saved;
    PersistentStoreCoordinator::Changes changes;
    for (const auto& object : inserted_) {
        changes.inserts.push_back({object->entityName(), {object->values_.begin(), object->values_.end()}});
        saved.inserted.push_back(object);
    }
    for (const auto& [key, weak] : registered_) {
        auto object = weak.lock();
        if (!object || object->deleted_ || object->changed_.empty()) continue;
        PersistentStoreCoordinator::Row values;
        for (const auto& name : object->changed_) values[name] = object->values_[name];
        changes.updates.push_back({object->entityName(), object->objectID_, std::move(values)});
        saved.updated.push_back(object);
    }
    for (const auto& object : deleted_) {
        changes.deletes.push_back({object->entityName(), object->objectID_});
        saved.deleted.push_back(object);
    }
    if (changes.inserts.empty() && changes.updates.empty() && changes.deletes.empty()) return std::nullopt;

    std::vector<std::int64_t> ids;
    if (auto error = coordinator_->apply(changes, ids)) return error;

    for (std::size_t i = 0; i < saved.inserted.size(); ++i) {
        auto& object = saved.inserted[i];
        object->objectID_ = ids[i];
        object->inserted_ = false;
        object->changed_.clear();
        registered_[{object->entityName(), ids[i]}] = object;
    }
    for (auto& object : saved.updated) object->changed_.clear();
    for (auto& object : saved.deleted) registered_.erase({object->entityName(), object->objectID_});
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    NotificationCenter::defaultCenter().post(kManagedObjectContextDidSaveNotification, this, nullptr, saved);
    return std::nullopt;
}

void ManagedObjectContext::reset() {
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    registered_.clear();
}

void ManagedObjectContext::mergeChangesFromContextDidSaveNotification(const Notification& notification) {
    const auto* changes = std::any_cast<SaveChanges>(&notification.object);
    if (!changes || notification.sender == this) return;
    auto refresh = [&](const std::shared_ptr<ManagedObject>& other, bool removed) {
        auto it = registered_.find({other->entityName(), other->objectID_});
        if (it == registered_.end()) return;
        auto mine = it->second.lock();
        if (!mine) return;
        if (removed) {
            mine->deleted_ = true;
            registered_.erase(it);
            return;
        }
        // Their saved values win over ours for what they changed.
        for (const auto& [name, v] : other->values_) {
            mine->values_[name] = v;
            mine->changed_.erase(name);
        }
    };
    for (const auto& o : changes->updated) refresh(o, false);
    for (const auto& o : changes->deleted) refresh(o, true);
}

}  // namespace platform::data
