#pragma once
// One record of an entity. Values are read and written by attribute name;
// entity classes derive from it and register a factory so fetches return them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/data/ObjectModel.h"
#include "platform/foundation/Value.h"

namespace platform::data {

class ManagedObjectContext;

class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    using Factory = std::function<std::shared_ptr<ManagedObject>()>;

    virtual ~ManagedObject() = default;

    // The class whose instances a context makes for `entityName`.
    static void registerEntityClass(const std::string& entityName, Factory factory);
    static std::shared_ptr<ManagedObject> make(const std::string& entityName);

    // A record that belongs to no context: it can be filled and read, and no
    // fetch or save ever sees it.
    static std::shared_ptr<ManagedObject> detached(std::shared_ptr<const ObjectModel> model, const std::string& entityName);

    const EntityDescription& entity() const { return *entity_; }
    const std::string& entityName() const { return entity_->name; }

    // Raise Exception "NSUnknownKeyException" for an attribute the entity lacks
    // and "NSInvalidArgumentException" for a value of the wrong kind.
    Value valueForKey(const std::string& key) const;
    void setValueForKey(const std::string& key, Value value);

    // Convenience reads: text (empty when unset), flag (false when unset), number.
    std::string stringForKey(const std::string& key) const;
    std::optional<std::string> optionalStringForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    long long integerForKey(const std::string& key) const;

    // 0 until the record has been saved.
    std::int64_t objectID() const { return objectID_; }
    bool isInserted() const { return inserted_; }
    bool isDeleted() const { return deleted_; }
    bool isUpdated() const { return !inserted_ && !changed_.empty(); }
    bool hasChanges() const { return inserted_ || deleted_ || !changed_.empty(); }
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

protected:
    ManagedObject() = default;

private:
    friend class ManagedObjectContext;
    void bind(std::shared_ptr<const ObjectModel> model, const EntityDescription& entity);

    std::shared_ptr<const ObjectModel> model_;
    const EntityDescription* entity_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> changed_;
    std::weak_ptr<ManagedObjectContext> context_;
    std::int64_t objectID_ = 0;
    bool inserted_ = false;
    bool deleted_ = false;
};

}  // namespace platform::data
