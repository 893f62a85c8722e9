#pragma once
// A scratch pad of records over a store: fetches see the context's own unsaved
// changes, and `save` writes them in one transaction. A context belongs to the
// thread that uses it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/ManagedObject.h"
#include "platform/data/PersistentStoreCoordinator.h"
#include "platform/data/Predicate.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform::data {

struct FetchRequest {
    std::string entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    std::size_t fetchLimit = 0;  // 0: no limit
};

struct FetchResult {
    std::vector<std::shared_ptr<ManagedObject>> objects;
    std::optional<Error> error;
};

// What one save wrote; the object of the did-save notification.
struct SaveChanges {
    std::vector<std::shared_ptr<ManagedObject>> inserted;
    std::vector<std::shared_ptr<ManagedObject>> updated;
    std::vector<std::shared_ptr<ManagedObject>> deleted;
};

inline constexpr const char* kManagedObjectContextDidSaveNotification = "NSManagedObjectContextDidSaveNotification";

class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    static std::shared_ptr<ManagedObjectContext> create(std::shared_ptr<PersistentStoreCoordinator> coordinator);

    const std::shared_ptr<PersistentStoreCoordinator>& persistentStoreCoordinator() const { return coordinator_; }

    // Raises Exception "NSInternalInconsistencyException" for an unknown entity.
    std::shared_ptr<ManagedObject> insertNewObjectForEntityForName(const std::string& entityName);
    FetchResult executeFetchRequest(const FetchRequest& request);
    void deleteObject(const std::shared_ptr<ManagedObject>& object);

    bool hasChanges() const;
    // Writes every change; on failure they stay in the context and the error is returned.
    std::optional<Error> save();
    // Drops every unsaved change and forgets the records it holds.
    void reset();
    // Takes in what another context on the same store saved.
    void mergeChangesFromContextDidSaveNotification(const Notification& notification);

private:
    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator);
    std::shared_ptr<ManagedObject> materialise(const EntityDescription& entity, std::int64_t id,
                                               PersistentStoreCoordinator::Row values);

    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    // Records by (entity, id): fetching the same row twice gives the same object.
    std::map<std::pair<std::string, std::int64_t>, std::weak_ptr<ManagedObject>> registered_;
    // Records with unsaved changes are held until saved.
    std::vector<std::shared_ptr<ManagedObject>> inserted_;
    std::vector<std::shared_ptr<ManagedObject>> updated_;
    std::vector<std::shared_ptr<ManagedObject>> deleted_;
    friend class ManagedObject;
};

}  // namespace platform::data
