#pragma once
// Queries and bulk deletes of one entity on the main context (main thread).
// Subclasses (the red-badge and saved-accounts managers) keep one each.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::data {
class ManagedObject;
class Predicate;
struct FetchResult;
struct SortDescriptor;
}  // namespace platform::data

class DataManager {
public:
    using Records = std::vector<std::shared_ptr<platform::data::ManagedObject>>;

    DataManager() = default;
    // initWidthEntityName:
    explicit DataManager(const std::string& entityName);
    virtual ~DataManager() = default;

    // The records that match (all for no predicate), in the order of the one
    // sort descriptor (none: no defined order). A failed fetch gives an empty list.
    Records queryEntityListWithSortDesc(const std::optional<platform::data::Predicate>& predicate,
                                        const std::optional<platform::data::SortDescriptor>& sortDesc);
    // At most `limitCount` records; 0 (or less) means no limit.
    Records queryEntityListWithSortDescLimitCount(const std::optional<platform::data::Predicate>& predicate,
                                                  const std::optional<platform::data::SortDescriptor>& sortDesc,
                                                  std::int64_t limitCount);

    // Deletes every record and saves; true when there was no error (also
    // when there was nothing to delete, which saves nothing).
    bool clearData();
    // Deletes the records that match (all for no predicate) and saves; true
    // when they are gone from the store, false when the fetch or the save failed.
    bool deleteEntityWithPredicate(const std::optional<platform::data::Predicate>& predicate);

    const std::string& entityName() const { return entityName_; }
    void setEntityName(const std::string& name);
    const std::string& kEntityId() const { return kEntityId_; }
    void setKEntityId(const std::string& id) { kEntityId_ = id; }

private:
    platform::data::FetchResult fetch(const std::optional<platform::data::Predicate>& predicate,
                                      const std::optional<platform::data::SortDescriptor>& sortDesc,
                                      std::int64_t limitCount);

    std::string entityName_;
    std::string kEntityId_;
};
