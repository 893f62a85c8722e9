#include "FXCore/X/Foundation/FXLRULimitCache.h"

#include <cassert>
#include <cstdio>

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

std::string FXLRUSequence::description() const {
    return FXFormat("FXLRUSequence<%p>{key:%@, last:%p, next:%p}", static_cast<const void*>(this), key,
                    static_cast<const void*>(last.lock().get()), static_cast<const void*>(next.get()));
}

std::string FXLRUNode::description() const {
    return FXFormat("FXLRUNode<%p>{value:%@}", static_cast<const void*>(this), value());
}

FXLRULimitCache::FXLRULimitCache() {
    FXTRACE(3, kFXTraceCategoryFramework, "LRU cache inited with default settings");
}

FXLRULimitCache::FXLRULimitCache(bool mtSafe, std::int64_t capability, bool copying)
    : m_capability(capability), copying_(copying) {
    if (mtSafe) m_cacheLock = std::make_unique<std::mutex>();
    FXTRACE(3, kFXTraceCategoryFramework, "LRU cache inited with settings:cap[%d], copying[%d], MT[%d]", capability,
            copying, mtSafe);
}

FXLRULimitCache::~FXLRULimitCache() {
    // Oldest first, one at a time, so a long list never unwinds recursively.
    setCapability(0);
}

std::unique_lock<std::mutex> FXLRULimitCache::guard() const {
    return m_cacheLock ? std::unique_lock<std::mutex>(*m_cacheLock) : std::unique_lock<std::mutex>();
}

std::shared_ptr<FXLRUNode> FXLRULimitCache::nodeOf(const std::shared_ptr<FXLRUSequence>& sequence) const {
    auto it = m_cacheCore.find(sequence->key);
    assert(it != m_cacheCore.end() && "node");
    return it->second;
}

void FXLRULimitCache::unlink(const std::shared_ptr<FXLRUSequence>& s) {
    auto newer = s->last.lock();
    auto older = s->next;
    if (newer) newer->next = older;
    if (older) older->last = newer;
    if (m_newerStartSequence == s) m_newerStartSequence = older;
    if (m_olderStartSequence.lock() == s) m_olderStartSequence = newer;
    s->next.reset();
    s->last.reset();
}

void FXLRULimitCache::addToFront(const std::shared_ptr<FXLRUSequence>& s) {
    s->last.reset();
    s->next = m_newerStartSequence;
    if (m_newerStartSequence) m_newerStartSequence->last = s;
    m_newerStartSequence = s;
    if (!m_olderStartSequence.lock()) m_olderStartSequence = s;
}

void FXLRULimitCache::moveToFront(const std::shared_ptr<FXLRUSequence>& s) {
    if (m_newerStartSequence == s) return;
    unlink(s);
    addToFront(s);
}

void FXLRULimitCache::removeLRUNodes() {
    while (static_cast<std::uint64_t>(m_cacheCore.size()) > static_cast<std::uint64_t>(m_capability)) {
        auto tail = m_olderStartSequence.lock();
        if (!tail) break;
        unlink(tail);
        m_cacheCore.erase(tail->key);
    }
}

FXId FXLRULimitCache::objectForKey(const std::string& key) {
    auto lock = guard();
    auto it = m_cacheCore.find(key);
    if (it == m_cacheCore.end()) return FXId{};
    moveToFront(it->second->sequence);
    return it->second->value();
}

std::optional<FXLRUCacheKeyValuePair> FXLRULimitCache::setObjectForKey(const FXId& value, const std::string& key) {
    auto lock = guard();
    if (auto it = m_cacheCore.find(key); it != m_cacheCore.end()) {
        moveToFront(it->second->sequence);
        it->second->setValue(value);
        return std::nullopt;
    }
    std::shared_ptr<FXLRUNode> node =
        copying_ ? std::make_shared<FXLRUCopyValueExtendNode>() : std::make_shared<FXLRUNode>();
    auto sequence = std::make_shared<FXLRUSequence>();
    sequence->key = key;
    node->sequence = sequence;
    node->setValue(value);
    addToFront(sequence);
    std::optional<FXLRUCacheKeyValuePair> result;
    if (static_cast<std::uint64_t>(m_cacheCore.size()) >= static_cast<std::uint64_t>(m_capability)) {
        // The entry that eviction is about to remove (none when the cache was empty).
        FXLRUCacheKeyValuePair pair;
        if (!m_cacheCore.empty()) {
            auto tail = m_olderStartSequence.lock();
            pair.key = tail->key;
            pair.value = nodeOf(tail)->value();
        }
        result = pair;
    }
    m_cacheCore[key] = node;
    removeLRUNodes();
    return result;
}

void FXLRULimitCache::removeObjectForKey(const std::string& key) {
    auto lock = guard();
    auto it = m_cacheCore.find(key);
    if (it == m_cacheCore.end()) return;
    unlink(it->second->sequence);
    m_cacheCore.erase(it);
}

void FXLRULimitCache::setCapabilityLocked(std::int64_t capability) {
    m_capability = capability;
    removeLRUNodes();
}

void FXLRULimitCache::setCapability(std::int64_t capability) {
    auto lock = guard();
    setCapabilityLocked(capability);
}

std::int64_t FXLRULimitCache::capability() const {
    auto lock = guard();
    return m_capability;
}

void FXLRULimitCache::removeAllObjects() {
    std::int64_t keep = capability();
    setCapability(0);
    setCapability(keep);
}

std::shared_ptr<FXLRUNode> FXLRULimitCache::oldestItem() const {
    auto lock = guard();
    auto tail = m_olderStartSequence.lock();
    return tail ? nodeOf(tail) : nullptr;
}

std::vector<std::string> FXLRULimitCache::allKeysFromNewestToOldest() const {
    auto lock = guard();
    std::vector<std::string> keys;
    for (auto s = m_newerStartSequence; s; s = s->next) keys.push_back(s->key);
    return keys;
}

std::vector<FXId> FXLRULimitCache::allValuesFromNewestToOldest() const {
    auto lock = guard();
    std::vector<FXId> values;
    for (auto s = m_newerStartSequence; s; s = s->next) values.push_back(nodeOf(s)->value());
    return values;
}

std::vector<FXLRUCacheKeyValuePair> FXLRULimitCache::allKeyValuePairsFromNewestToOldest() const {
    auto lock = guard();
    std::vector<FXLRUCacheKeyValuePair> pairs;
    for (auto s = m_newerStartSequence; s; s = s->next) pairs.push_back({s->key, nodeOf(s)->value()});
    return pairs;
}

void FXLRULimitCache::show() const {
    auto lock = guard();
    std::printf("===============begin==============\n");
    for (auto s = m_newerStartSequence; s; s = s->next)
        std::printf("%s\n", FXFormat("value: %@, key: %@", nodeOf(s)->description(), s->key).c_str());
    std::printf("================end=============\n");
}

std::size_t FXLRULimitCache::count() const {
    auto lock = guard();
    return m_cacheCore.size();
}
