/*
 * Shared base for the entities: reads item fields as optional text, and fetches an object by one
 * key or inserts it.
 */
#include "app/PXModelObject.h"

#include "messages/core/PlainJson.h"
#include "platform/data/Predicate.h"

using namespace platform;
using namespace platform::data;

std::optional<std::string> PXModelObject::textFromItem(const Value& item, const std::string& key) {
    // A value that is no object reads like a missing key.
    if (!item.is_object()) return std::nullopt;
    auto it = item.find(key);
    if (it == item.end()) return std::nullopt;
    return messages::plainJsonText(*it);
}

std::shared_ptr<ManagedObject> PXModelObject::findOrInsert(const std::string& entityName, const std::string& key,
                                                           const std::string& id,
                                                           const std::shared_ptr<ManagedObjectContext>& context,
                                                           bool insertOnMiss) {
    if (!context) return nullptr;
    // The key becomes part of the format itself and must be a plain attribute name, while the id
    // is passed as an argument.
    auto result = context->executeFetchRequest({entityName, Predicate::withFormat(key + " == %@", {id}), {}, 0});
    if (result.error) Log::system().error("error: {}", result.error->message);
    // If several rows share the id, the last one fetched is used.
    if (!result.objects.empty()) return result.objects.back();
    if (!insertOnMiss) return nullptr;
    auto object = context->insertNewObjectForEntityForName(entityName);
    object->setValueForKey(key, id);
    return object;
}
