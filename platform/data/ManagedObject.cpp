#include "platform/data/ManagedObject.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/data/ManagedObjectContext.h"
#include "platform/foundation/Exception.h"

namespace platform::data {
namespace {

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, ManagedObject::Factory>& registry() {
    static std::unordered_map<std::string, ManagedObject::Factory> r;
    return r;
}

class PlainObject final : public ManagedObject {};

[[noreturn]] void wrongType(const EntityDescription& entity, const AttributeDescription& a, const Value& v) {
    throw Exception("NSInvalidArgumentException", "value " + v.dump() + " does not fit " + entity.name + "." + a.name +
                                                      " of type " + ObjectModel::typeName(a.type));
}

// Brings a value to the attribute's type, or raises.
Value coerce(const EntityDescription& entity, const AttributeDescription& a, Value v) {
    if (v.is_null()) return v;
    auto wrong = [&] { wrongType(entity, a, v); };
    switch (a.type) {
        case AttributeType::String:
            if (!v.is_string()) wrong();
            return v;
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64: {
            if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
            if (!v.is_number()) wrong();
            long long n = v.is_number_float() ? static_cast<long long>(std::llround(v.get<double>())) : v.get<long long>();
            if (a.type == AttributeType::Integer16 && (n < INT16_MIN || n > INT16_MAX)) wrong();
            if (a.type == AttributeType::Integer32 && (n < INT32_MIN || n > INT32_MAX)) wrong();
            return n;
        }
        case AttributeType::Boolean:
            if (v.is_boolean()) return v;
            if (v.is_number()) return v.get<double>() != 0;
            wrongType(entity, a, v);
        case AttributeType::Double:
        case AttributeType::Date:
            if (!v.is_number()) wrong();
            return v.get<double>();
        case AttributeType::Binary:
            if (!v.is_binary()) wrong();
            return v;
    }
    return v;
}

}  // namespace

void ManagedObject::registerEntityClass(const std::string& entityName, Factory factory) {
    std::lock_guard lock(registryMutex());
    registry()[entityName] = std::move(factory);
}

std::shared_ptr<ManagedObject> ManagedObject::make(const std::string& entityName) {
    {
        std::lock_guard lock(registryMutex());
        if (auto it = registry().find(entityName); it != registry().end()) return it->second();
    }
    return std::make_shared<PlainObject>();
}

std::shared_ptr<ManagedObject> ManagedObject::detached(std::shared_ptr<const ObjectModel> model,
                                                       const std::string& entityName) {
    const EntityDescription* entity = model ? model->entity(entityName) : nullptr;
    if (!entity) throw Exception("NSInternalInconsistencyException", "no entity named " + entityName);
    auto object = make(entityName);
    object->bind(std::move(model), *entity);
    return object;
}

void ManagedObject::bind(std::shared_ptr<const ObjectModel> model, const EntityDescription& entity) {
    model_ = std::move(model);
    entity_ = &entity;
    for (const auto& a : entity.attributes) values_[a.name] = a.defaultValue;
}

Value ManagedObject::valueForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        throw Exception("NSUnknownKeyException", entityName() + " has no attribute named " + key);
    return it->second;
}

void ManagedObject::setValueForKey(const std::string& key, Value value) {
    const AttributeDescription* a = entity_->attribute(key);
    if (!a) throw Exception("NSUnknownKeyException", entityName() + " has no attribute named " + key);
    value = coerce(*entity_, *a, std::move(value));
    auto& slot = values_[key];
    if (slot == value && slot.type() == value.type()) return;
    slot = std::move(value);
    if (deleted_) return;
    const bool first = changed_.empty();
    changed_.insert(key);
    // The context holds a changed record until it is saved, so that a change
    // made through a record nobody keeps is not lost.
    if (first && !inserted_)
        if (auto context = context_.lock())
            if (auto self = weak_from_this().lock()) context->updated_.push_back(std::move(self));
}

std::optional<std::string> ManagedObject::optionalStringForKey(const std::string& key) const {
    Value v = valueForKey(key);
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

std::string ManagedObject::stringForKey(const std::string& key) const { return optionalStringForKey(key).value_or(""); }

bool ManagedObject::boolForKey(const std::string& key) const {
    Value v = valueForKey(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return false;
}

long long ManagedObject::integerForKey(const std::string& key) const {
    Value v = valueForKey(key);
    if (v.is_number()) return v.get<long long>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

}  // namespace platform::data
