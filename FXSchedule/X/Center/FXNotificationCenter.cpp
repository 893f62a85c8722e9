/*
 * Keeps each registration in two structures: a per-observer map that owns the items, and for each
 * name a circular, doubly linked ring of raw pointers that a post walks. Adding stores the item in
 * the owning map first and then links it into the ring. Removing moves it out of the map, unlinks
 * it and only then lets it go. Each structure has its own recursive lock, and adding or removing
 * takes the two locks one after the other, never nested.
 */
#include "FXSchedule/X/Center/FXNotificationCenter.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"

std::shared_ptr<FXNotificationCenter> FXNotificationCenter::defaultCenter() {
    // The pointer is never deleted, so observers can still unregister while static objects are
    // being destroyed.
    static auto* center = new std::shared_ptr<FXNotificationCenter>(std::make_shared<FXNotificationCenter>());
    return *center;
}

FXNotificationCenter::~FXNotificationCenter() = default;

// Duplicates are not filtered: registering the same selector twice for one name makes two items,
// and a post calls it twice.
void FXNotificationCenter::addObserverSelectorName(const std::shared_ptr<FXObject>& observer,
                                                   const FXSelector& selector, const std::string& name) {
    if (!observer) return;
    auto item = std::make_shared<FXNotificationItem>();
    item->observer = observer;
    item->selector = selector;
    insertIntoObservermapForName(observer.get(), item, name);
    insertIntoNotificationMapForName(item.get(), name);
}

void FXNotificationCenter::insertIntoObservermapForName(const FXObject* observer,
                                                        const std::shared_ptr<FXNotificationItem>& item,
                                                        const std::string& name) {
    std::lock_guard lock(observerLock_);
    m_observerMap[observer][name].push_back(item);
}

void FXNotificationCenter::insertIntoNotificationMapForName(FXNotificationItem* item, const std::string& name) {
    std::lock_guard lock(notificationLock_);
    auto& holder = m_notificationMap[name];
    if (!holder.first) {
        // A lone node is its own neighbour on both sides, so appending to a non-empty ring needs
        // no null checks.
        holder.first = item;
        item->last = item;
        item->next = item;
        return;
    }
    // At the end of the ring, just before the first node.
    auto* first = holder.first;
    // With A and B in the ring, first is A and its last is B. Adding C links B to C and C back to
    // A, which gives the post order A, B, C.
    auto* oldLast = first->last;
    oldLast->next = item;
    first->last = item;
    item->last = oldLast;
    item->next = first;
}

void FXNotificationCenter::removeObserverName(const FXObject* observer, const std::string& name) {
    removeFromNotificationMapAndObserverMapObserver(&name, observer);
}

void FXNotificationCenter::removeObserver(const FXObject* observer) {
    removeFromNotificationMapAndObserverMapObserver(nullptr, observer);
}

void FXNotificationCenter::removeFromNotificationMapAndObserverMapObserver(const std::string* name,
                                                                           const FXObject* observer) {
    std::vector<Batch> batches;  // keeps the items alive until they are unlinked
    {
        std::lock_guard lock(observerLock_);
        auto entry = m_observerMap.find(observer);
        if (entry == m_observerMap.end()) return;
        if (name) {
            auto list = entry->second.find(*name);
            if (list == entry->second.end()) return;
            batches.push_back(Batch{list->first, std::move(list->second)});
            entry->second.erase(list);
            if (entry->second.empty()) m_observerMap.erase(entry);
        } else {
            for (auto& [itemName, items] : entry->second) batches.push_back(Batch{itemName, std::move(items)});
            m_observerMap.erase(entry);
        }
    }
    // Runs after observerLock_ is released. A post holds notificationLock_ while it calls
    // observers, and one that registers or unregisters then takes observerLock_; nesting the locks
    // the other way round here could deadlock.
    removeFromNotificationMap(batches);
}

void FXNotificationCenter::removeFromNotificationMap(const std::vector<Batch>& batches) {
    std::lock_guard lock(notificationLock_);
    for (const auto& batch : batches) {
        auto holder = m_notificationMap.find(batch.name);
        if (holder == m_notificationMap.end()) continue;
        for (const auto& item : batch.items) removeOneNotificationItemFromMapWithFirst(item.get(), holder->second);
    }
}

void FXNotificationCenter::removeOneNotificationItemFromMapWithFirst(FXNotificationItem* item, Holder& holder) {
    // A null next marks an item that is already unlinked.
    if (!holder.first || !item->next) return;
    if (holder.first == item && item->next == item) {
        // The holder stays in the map with a null first, which insertion and posting both treat as
        // an empty ring.
        holder.first = nullptr;
    } else {
        if (holder.first == item) holder.first = item->next;
        item->next->last = item->last;
        item->last->next = item->next;
    }
    item->next = item->last = nullptr;
}

void FXNotificationCenter::postNotificationWithNameUserInfo(const std::string& name, const platform::Value& userInfo) {
    std::lock_guard lock(notificationLock_);
    auto holder = m_notificationMap.find(name);
    if (holder == m_notificationMap.end() || !holder->second.first) return;
    FXId record(platform::Notification{name, nullptr, userInfo, {}});
    auto* first = holder->second.first;
    auto* item = first;
    do {
        auto observer = item->observer.lock();
        if (observer && observer->respondsToSelector(item->selector))
            observer->performSelectorWithObjects(item->selector, {record});
        item = item->next;
    } while (item && item != first);
}
