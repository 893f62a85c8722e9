#include "FXSchedule/X/Common/FXDictionary.h"

FXId FXDictionary::objectForKey(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? FXId{} : it->second;
}

void FXDictionary::setObjectForKey(FXId object, const std::string& key) {
    if (FXIsNil(object))
        entries_.erase(key);
    else
        entries_[key] = std::move(object);
}

std::vector<std::string> FXDictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

std::shared_ptr<FXObject> FXDictionary::copyObject() { return mutableCopy(); }

std::shared_ptr<FXDictionary> FXDictionary::mutableCopy() const {
    auto copy = dictionary();
    copy->entries_ = entries_;
    return copy;
}

bool FXDictionary::isEqual(const FXObject& other) const {
    auto dict = dynamic_cast<const FXDictionary*>(&other);
    if (!dict || dict->entries_.size() != entries_.size()) return false;
    for (const auto& [key, value] : entries_) {
        auto it = dict->entries_.find(key);
        if (it == dict->entries_.end() || !FXIsEqual(value, it->second)) return false;
    }
    return true;
}

std::string FXDictionary::description() const {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : entries_) {
        if (!first) text += ", ";
        first = false;
        text += key + " = " + FXDescription(value);
    }
    return text + "}";
}
