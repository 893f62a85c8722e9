#pragma once
// The framework's own name-based notification centre. A post calls every
// observer registered for the name, synchronously on the posting thread and
// in the order of registration, with a platform::Notification record (the
// name, no sender, the user information) as the one object argument of the
// observer's selector. Observers are not owned: one that has gone away is
// skipped, and each removes its registrations before it ends.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "platform/foundation/Value.h"

// One registration: a node of the ring of its notification name.
class FXNotificationItem {
public:
    std::weak_ptr<FXObject> observer;
    FXSelector selector;
    FXNotificationItem* last = nullptr;
    FXNotificationItem* next = nullptr;
};

class FXNotificationCenter {
public:
    static std::shared_ptr<FXNotificationCenter> defaultCenter();
    FXNotificationCenter() = default;
    ~FXNotificationCenter();
    FXNotificationCenter(const FXNotificationCenter&) = delete;
    FXNotificationCenter& operator=(const FXNotificationCenter&) = delete;

    void addObserverSelectorName(const std::shared_ptr<FXObject>& observer, const FXSelector& selector,
                                 const std::string& name);
    // Observers are known by address, so these may run in the observer's destructor.
    void removeObserverName(const FXObject* observer, const std::string& name);
    void removeObserver(const FXObject* observer);
    void postNotificationWithNameUserInfo(const std::string& name, const platform::Value& userInfo = nullptr);

private:
    using ItemList = std::vector<std::shared_ptr<FXNotificationItem>>;
    struct Batch {
        std::string name;
        ItemList items;
    };
    struct Holder {
        FXNotificationItem* first = nullptr;  // not owned; null once the ring is empty
    };

    void insertIntoObservermapForName(const FXObject* observer, const std::shared_ptr<FXNotificationItem>& item,
                                      const std::string& name);
    void insertIntoNotificationMapForName(FXNotificationItem* item, const std::string& name);
    void removeFromNotificationMapAndObserverMapObserver(const std::string* name, const FXObject* observer);
    void removeFromNotificationMap(const std::vector<Batch>& batches);
    static void removeOneNotificationItemFromMapWithFirst(FXNotificationItem* item, Holder& holder);

    std::recursive_mutex notificationLock_;
    std::map<std::string, Holder> m_notificationMap;
    std::recursive_mutex observerLock_;
    std::map<const FXObject*, std::map<std::string, ItemList>> m_observerMap;
};
