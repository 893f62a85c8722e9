#include "FXCore/X/Common/NimbraConfigDictionary.h"

#include "platform/foundation/Value.h"

NimbraConfigDictionary::NimbraConfigDictionary() : items_(std::make_unique<platform::Value>(platform::Value::object())) {}

NimbraConfigDictionary::NimbraConfigDictionary(platform::Value items)
    : items_(std::make_unique<platform::Value>(items.is_object() ? std::move(items) : platform::Value::object())) {}

NimbraConfigDictionary::~NimbraConfigDictionary() = default;

std::optional<platform::Value> NimbraConfigDictionary::objectForKey(const std::string& key) const {
    std::lock_guard lock(lock_);
    auto it = items_->find(key);
    if (it == items_->end()) return std::nullopt;
    return *it;
}

std::string NimbraConfigDictionary::stringForKey(const std::string& key) const {
    std::lock_guard lock(lock_);
    auto it = items_->find(key);
    return it != items_->end() && it->is_string() ? it->get<std::string>() : std::string();
}

void NimbraConfigDictionary::setObjectForKey(platform::Value value, const std::string& key) {
    std::lock_guard lock(lock_);
    if (value.is_null())
        items_->erase(key);
    else
        (*items_)[key] = std::move(value);
}

void NimbraConfigDictionary::setStringForKey(const std::string& value, const std::string& key) {
    setObjectForKey(value, key);
}

void NimbraConfigDictionary::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(lock_);
    items_->erase(key);
}

std::size_t NimbraConfigDictionary::count() const {
    std::lock_guard lock(lock_);
    return items_->size();
}

platform::Value NimbraConfigDictionary::snapshot() const {
    std::lock_guard lock(lock_);
    return *items_;
}

void NimbraConfigDictionary::withLock(const std::function<void(platform::Value& items)>& change) {
    std::lock_guard lock(lock_);
    change(*items_);
}
