#pragma once
// Base of the entity classes of the object store. PXModelObjectOf<Entity>
// gives each entity class its entity name and its ways to make records; the
// entity name is the class name.
#include <memory>
#include <optional>
#include <string>

#include "app/MyCoreDataManager.h"
#include "platform/data/ManagedObject.h"
#include "platform/data/ManagedObjectContext.h"
#include "platform/foundation/Log.h"

class PXModelObject : public platform::data::ManagedObject {
public:
    // A field of a server reply item as stored text: a text as it is, a
    // number as its decimal text; a missing key, null, any other kind and
    // the text "(null)" give no value.
    static std::optional<std::string> textFromItem(const platform::Value& item, const std::string& key);

protected:
    void setText(const std::string& key, const std::optional<std::string>& text) {
        setValueForKey(key, text ? platform::Value(*text) : platform::Value());
    }
    // Finds the last record whose `key` equals `id` in `context`; on a miss
    // inserts one with that identity when `insertOnMiss`. Nothing is saved.
    static std::shared_ptr<platform::data::ManagedObject> findOrInsert(
        const std::string& entityName, const std::string& key, const std::string& id,
        const std::shared_ptr<platform::data::ManagedObjectContext>& context, bool insertOnMiss);
};

template <class Entity>
class PXModelObjectOf : public PXModelObject {
public:
    static std::string entityName() { return Entity::kEntityName; }

    // A record of the entity that belongs to no context: it can be filled and
    // passed on, and no fetch or save ever sees it. Null without a model.
    static std::shared_ptr<Entity> createEntity() {
        auto model = MyCoreDataManager::getInstance().managedObjectModel();
        if (!model) return nullptr;
        return std::dynamic_pointer_cast<Entity>(ManagedObject::detached(model, entityName()));
    }

    static std::shared_ptr<Entity> insertNewObjectIntoContext(
        const std::shared_ptr<platform::data::ManagedObjectContext>& context) {
        if (!context) return nullptr;
        return std::dynamic_pointer_cast<Entity>(context->insertNewObjectForEntityForName(entityName()));
    }

protected:
    // In the main context unless one is given.
    static std::shared_ptr<Entity> findOrInsertBy(const std::string& key, const std::string& id, bool insertOnMiss,
                                                  std::shared_ptr<platform::data::ManagedObjectContext> context = nullptr) {
        if (!context) context = MyCoreDataManager::getInstance().mainMOC();
        return std::dynamic_pointer_cast<Entity>(findOrInsert(entityName(), key, id, context, insertOnMiss));
    }
};

// Accessors of one attribute, named after it.
#define PX_ENTITY_TEXT(name, Name)                                 \
    std::string name() const { return stringForKey(#name); }       \
    void set##Name(const std::optional<std::string>& value) { setText(#name, value); }

#define PX_ENTITY_BOOL(name, Name)                              \
    bool name() const { return boolForKey(#name); }             \
    void set##Name(bool value) { setValueForKey(#name, value); }
