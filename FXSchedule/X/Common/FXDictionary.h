#pragma once
// A mutable dictionary of loose objects with reference semantics: the result
// and callback dictionaries of the cloud operations, which a reply handler
// fills and the caller's callback then reads.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

// Final, so that a loose object is told to be one by its exact type (FXCast).
class FXDictionary final : public FXObject {
    struct Key {
        explicit Key() = default;
    };

public:
    // The object and its count in one allocation.
    static std::shared_ptr<FXDictionary> dictionary() { return std::make_shared<FXDictionary>(Key{}); }
    // Only through dictionary().
    explicit FXDictionary(Key) {}

    FXId objectForKey(const std::string& key) const;
    // The value in place (nil when absent), for a reader that only looks at it;
    // valid until the dictionary next changes.
    const FXId& objectRefForKey(const std::string& key) const;
    // Setting nil removes the key.
    void setObjectForKey(FXId object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    bool containsKey(const std::string& key) const { return find(key) != nullptr; }
    std::size_t count() const { return entries_.size(); }
    // Room for `entries` entries, for a filler that knows how many it brings.
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    // In key order.
    std::vector<std::string> allKeys() const;

    // The value under the key when it holds a T (or an FXObject subclass T).
    template <class T>
    auto objectForKeyAs(const std::string& key) const {
        static const FXId nil;
        const FXId* found = find(key);
        return FXCast<T>(found ? *found : nil);
    }

    // A shallow copy: a new dictionary holding the same objects.
    std::shared_ptr<FXObject> copyObject() override;
    std::shared_ptr<FXDictionary> mutableCopy() const;
    bool isEqual(const FXObject& other) const override;
    std::string description() const override;

private:
    using Entry = std::pair<std::string, FXId>;
    const FXId* find(const std::string& key) const;
    std::vector<Entry>::iterator lowerBound(const std::string& key);
    // Kept in key order in one block: a reply's dictionaries of a dozen
    // entries each cost one allocation apiece for their entries, not one per entry.
    std::vector<Entry> entries_;
};

// The dictionary inside a loose object, or nullptr.
inline std::shared_ptr<FXDictionary> FXDictionaryOf(const FXId& object) { return FXCast<FXDictionary>(object); }
