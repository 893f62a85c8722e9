#include "app/PXModelObject.h"

#include <cmath>

#include "platform/data/Predicate.h"

using namespace platform;
using namespace platform::data;

std::optional<std::string> PXModelObject::textFromItem(const Value& item, const std::string& key) {
    if (!item.is_object()) return std::nullopt;
    auto it = item.find(key);
    if (it == item.end()) return std::nullopt;
    const Value& v = *it;
    if (v.is_string()) {
        if (v.get_ref<const std::string&>() == "(null)") return std::nullopt;
        return v.get<std::string>();
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return std::nullopt;
}

std::shared_ptr<ManagedObject> PXModelObject::findOrInsert(const std::string& entityName, const std::string& key,
                                                           const std::string& id,
                                                           const std::shared_ptr<ManagedObjectContext>& context,
                                                           bool insertOnMiss) {
    if (!context) return nullptr;
    auto result = context->executeFetchRequest({entityName, Predicate::withFormat(key + " == %@", {id}), {}, 0});
    if (result.error) Log::system().error("error: {}", result.error->message);
    if (!result.objects.empty()) return result.objects.back();
    if (!insertOnMiss) return nullptr;
    auto object = context->insertNewObjectForEntityForName(entityName);
    object->setValueForKey(key, id);
    return object;
}
