#pragma once
// The cloud configuration entries: text keys and property-list values behind
// one lock, the "dictionary's lock" that every reader and writer takes.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class NimbraConfigDictionary {
public:
    NimbraConfigDictionary();
    explicit NimbraConfigDictionary(platform::Value items);
    ~NimbraConfigDictionary();

    std::optional<platform::Value> objectForKey(const std::string& key) const;
    // The entry as text: empty when absent or not a text.
    std::string stringForKey(const std::string& key) const;
    bool hasNonEmptyString(const std::string& key) const { return !stringForKey(key).empty(); }
    void setObjectForKey(platform::Value value, const std::string& key);
    void setStringForKey(const std::string& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    std::size_t count() const;
    platform::Value snapshot() const;
    // Runs `change` holding the lock, for several changes at once.
    void withLock(const std::function<void(platform::Value& items)>& change);

private:
    mutable std::mutex lock_;
    // Behind a pointer so that the many readers of the dictionary do not
    // compile the value header.
    std::unique_ptr<platform::Value> items_;
};
