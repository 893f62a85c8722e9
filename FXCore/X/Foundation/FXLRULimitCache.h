#pragma once
// A bounded cache of string keys and object values that evicts the least
// recently used entry; optionally thread-safe and optionally storing copies.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

class FXLRUSequence {
public:
    std::string key;
    std::shared_ptr<FXLRUSequence> next;  // the next older entry
    std::weak_ptr<FXLRUSequence> last;    // the next newer entry
    std::string description() const;
};

class FXLRUNode {
public:
    virtual ~FXLRUNode() = default;
    virtual FXId value() const { return value_; }
    virtual void setValue(const FXId& value) { value_ = value; }
    std::shared_ptr<FXLRUSequence> sequence;
    std::string description() const;

protected:
    FXId value_;
};

// Keeps a copy of what it is given and hands out a fresh copy when read.
class FXLRUCopyValueExtendNode : public FXLRUNode {
public:
    FXId value() const override { return FXCopy(value_); }
    void setValue(const FXId& value) override { value_ = FXCopy(value); }
};

struct FXLRUCacheKeyValuePair {
    std::optional<std::string> key;
    FXId value;
};

class FXLRULimitCache {
public:
    FXLRULimitCache();  // capacity 100, one thread, values themselves
    FXLRULimitCache(bool mtSafe, std::int64_t capability, bool copying);  // initWithMTSafe:andCapability:andCopying:
    ~FXLRULimitCache();
    FXLRULimitCache(const FXLRULimitCache&) = delete;
    FXLRULimitCache& operator=(const FXLRULimitCache&) = delete;

    FXId objectForKey(const std::string& key);
    std::optional<FXLRUCacheKeyValuePair> setObjectForKey(const FXId& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    void setCapability(std::int64_t capability);
    std::int64_t capability() const;
    std::shared_ptr<FXLRUNode> oldestItem() const;
    std::vector<std::string> allKeysFromNewestToOldest() const;
    std::vector<FXId> allValuesFromNewestToOldest() const;
    std::vector<FXLRUCacheKeyValuePair> allKeyValuePairsFromNewestToOldest() const;
    void show() const;
    std::size_t count() const;

    std::shared_ptr<FXLRUSequence> newerStartSequence() const { return m_newerStartSequence; }
    std::shared_ptr<FXLRUSequence> olderStartSequence() const { return m_olderStartSequence.lock(); }

private:
    std::unique_lock<std::mutex> guard() const;
    void moveToFront(const std::shared_ptr<FXLRUSequence>& sequence);
    void addToFront(const std::shared_ptr<FXLRUSequence>& sequence);
    void unlink(const std::shared_ptr<FXLRUSequence>& sequence);
    void removeLRUNodes();
    void setCapabilityLocked(std::int64_t capability);
    std::shared_ptr<FXLRUNode> nodeOf(const std::shared_ptr<FXLRUSequence>& sequence) const;

    std::int64_t m_capability = 100;
    std::shared_ptr<FXLRUSequence> m_newerStartSequence;
    std::weak_ptr<FXLRUSequence> m_olderStartSequence;
    std::unordered_map<std::string, std::shared_ptr<FXLRUNode>> m_cacheCore;
    std::unique_ptr<std::mutex> m_cacheLock;
    bool copying_ = false;
};
