#pragma once
// A mutable dictionary of loose objects with reference semantics: the result
// and callback dictionaries of the cloud operations, which a reply handler
// fills and the caller's callback then reads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class FXDictionary : public FXObject {
public:
    static std::shared_ptr<FXDictionary> dictionary() { return std::shared_ptr<FXDictionary>(new FXDictionary()); }

    FXId objectForKey(const std::string& key) const;
    // Setting nil removes the key.
    void setObjectForKey(FXId object, const std::string& key);
    void removeObjectForKey(const std::string& key) { entries_.erase(key); }
    bool containsKey(const std::string& key) const { return entries_.count(key) != 0; }
    std::size_t count() const { return entries_.size(); }
    std::vector<std::string> allKeys() const;

    // The value under the key when it holds a T (or an FXObject subclass T).
    template <class T>
    auto objectForKeyAs(const std::string& key) const {
        auto it = entries_.find(key);
        static const FXId nil;
        return FXCast<T>(it == entries_.end() ? nil : it->second);
    }

    // A shallow copy: a new dictionary holding the same objects.
    std::shared_ptr<FXObject> copyObject() override;
    std::shared_ptr<FXDictionary> mutableCopy() const;
    bool isEqual(const FXObject& other) const override;
    std::string description() const override;

private:
    FXDictionary() = default;
    std::map<std::string, FXId> entries_;
};

// The dictionary inside a loose object, or nullptr.
inline std::shared_ptr<FXDictionary> FXDictionaryOf(const FXId& object) { return FXCast<FXDictionary>(object); }
