#include "FXSchedule/X/Common/FXDictionary.h"

#include <algorithm>

std::vector<FXDictionary::Entry>::iterator FXDictionary::lowerBound(const std::string& key) {
    // Keys often come in order: a key past the last one goes at the end at once.
    if (entries_.empty() || entries_.back().first < key) return entries_.end();
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const std::string& k) { return entry.first < k; });
}

const FXId* FXDictionary::find(const std::string& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& entry, const std::string& k) { return entry.first < k; });
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
}

const FXId& FXDictionary::objectRefForKey(const std::string& key) const {
    static const FXId nil;
    const FXId* found = find(key);
    return found ? *found : nil;
}

FXId FXDictionary::objectForKey(const std::string& key) const {
    const FXId* found = find(key);
    return found ? *found : FXId{};
}

void FXDictionary::setObjectForKey(FXId object, const std::string& key) {
    if (FXIsNil(object)) {
        removeObjectForKey(key);
        return;
    }
    // Most dictionaries hold a handful of entries: room for them from the first,
    // unless the filler said how many.
    if (entries_.capacity() == 0) entries_.reserve(8);
    auto it = lowerBound(key);
    if (it != entries_.end() && it->first == key)
        it->second = std::move(object);
    else
        entries_.emplace(it, key, std::move(object));
}

void FXDictionary::removeObjectForKey(const std::string& key) {
    auto it = lowerBound(key);
    if (it != entries_.end() && it->first == key) entries_.erase(it);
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
    // Both in key order: equal dictionaries hold the same keys at the same places.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first != dict->entries_[i].first || !FXIsEqual(entries_[i].second, dict->entries_[i].second))
            return false;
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
