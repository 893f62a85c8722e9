/*
 * Stores values shared between parts of the program in two separate tables. Private data gets a
 * generated identifier, which the saver must pass on to whoever is to read it, and raises no
 * notification. Public data lives under an identity the caller chooses, and each successful save,
 * change or deletion is announced to observers. Each table has its own lock, and announcements go
 * out after the public lock is released.
 */
#include "FXSchedule/X/Center/FXShareDataCenter.h"

#include "FXCore/X/Foundation/FXUtils.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"

std::shared_ptr<FXShareDataCenter> FXShareDataCenter::defaultCenter() {
    static auto* center = new std::shared_ptr<FXShareDataCenter>(std::make_shared<FXShareDataCenter>());
    return *center;
}

std::string FXShareDataCenter::generatePrivateDataIdentifier() {
    return std::string(kFXSDCPrivatePrefix) + FXUtils::createUUID();
}

// The prefix alone is not enough: at least one character must follow it. The form of the rest is
// not checked, so a valid identifier may still have no data.
bool FXShareDataCenter::isValidPrivateDataIdentifier(const std::string& identifier) {
    const std::string prefix(kFXSDCPrivatePrefix);
    return identifier.size() > prefix.size() && identifier.compare(0, prefix.size(), prefix) == 0;
}

std::string FXShareDataCenter::savePrivateData(const FXId& data) {
    auto identifier = generatePrivateDataIdentifier();
    FXDataItem item;
    // The item is filled before the lock is taken, so the lock covers only the insertion.
    item.setData(data);
    {
        std::lock_guard lock(privateLock_);
        m_privateDataSource[identifier] = std::move(item);
    }
    FXTRACE_FW(4, "save private data successfully, id:%@", identifier);
    return identifier;
}

// An invalid identifier and one with no data both give an empty FXId; only the first is traced as
// an error.
FXId FXShareDataCenter::fetchPrivateDataWithIdentify(const std::string& identifier) {
    if (!isValidPrivateDataIdentifier(identifier)) {
        FXTRACE_FW(1, "private data id invalid, id:%@", identifier);
        return FXId{};
    }
    std::lock_guard lock(privateLock_);
    auto it = m_privateDataSource.find(identifier);
    return it == m_privateDataSource.end() ? FXId{} : it->second.data();
}

void FXShareDataCenter::deletePrivateData(const std::string& identifier) {
    if (!isValidPrivateDataIdentifier(identifier)) {
        FXTRACE_FW(1, "private data id invalid, id:%@", identifier);
        return;
    }
    {
        std::lock_guard lock(privateLock_);
        m_privateDataSource.erase(identifier);
    }
    FXTRACE_FW(4, "delete private data successfully, id:%@", identifier);
}

// Never overwrites: a second save under the same identity returns false, keeps the first value and
// notifies nobody. Changing a value takes modifyPublicDataWithNewData, which in turn refuses an
// identity that was never saved or has been deleted.
bool FXShareDataCenter::savePublicDataWithIdentify(const FXId& data, const std::string& identity) {
    {
        std::lock_guard lock(publicLock_);
        if (m_publicDataSource.count(identity)) {
            FXTRACE_FW(1, "public data already existed, id:%@", identity);
            return false;
        }
        m_publicDataSource[identity].setData(data);
    }
    FXTRACE_FW(4, "save public data successfully, id:%@", identity);
    // Posted outside the lock because observers run synchronously on this thread and may fetch the
    // data at once. Another thread can change it in between, so an observer sees the current
    // value, not necessarily the one just saved.
    notifyEventWithIdentity(kFXSDCPublicDataSaved, identity);
    return true;
}

bool FXShareDataCenter::modifyPublicDataWithNewData(const std::string& identity, const FXId& data) {
    {
        std::lock_guard lock(publicLock_);
        auto it = m_publicDataSource.find(identity);
        if (it == m_publicDataSource.end()) {
            FXTRACE_FW(1, "can NOT modify not existed public data, id:%@", identity);
            return false;
        }
        it->second.setData(data);
    }
    FXTRACE_FW(4, "modify public data successfully, id:%@", identity);
    notifyEventWithIdentity(kFXSDCPublicDataModified, identity);
    return true;
}

FXId FXShareDataCenter::fetchPublicDataWithIdentify(const std::string& identity) {
    std::lock_guard lock(publicLock_);
    auto it = m_publicDataSource.find(identity);
    return it == m_publicDataSource.end() ? FXId{} : it->second.data();
}

void FXShareDataCenter::deletePublicData(const std::string& identity) {
    {
        std::lock_guard lock(publicLock_);
        auto it = m_publicDataSource.find(identity);
        // Deleting an absent identity is harmless and sends no notification, so observers hear of
        // a deletion once per stored value.
        if (it == m_publicDataSource.end()) {
            FXTRACE_FW(4, "no need to delete not existed public data, id:%@", identity);
            return;
        }
        m_publicDataSource.erase(it);
    }
    FXTRACE_FW(4, "delete public data successfully, id:%@", identity);
    notifyEventWithIdentity(kFXSDCPublicDataDeleted, identity);
}

void FXShareDataCenter::addObserverSelectorName(const std::shared_ptr<FXObject>& observer, const FXSelector& selector,
                                                const std::string& name) {
    m_notifCenter.addObserverSelectorName(observer, selector, name);
}

void FXShareDataCenter::removeObserverName(const FXObject* observer, const std::string& name) {
    m_notifCenter.removeObserverName(observer, name);
}

void FXShareDataCenter::removeObserver(const FXObject* observer) { m_notifCenter.removeObserver(observer); }

// The notification carries only the identity, under kFXSDCNotificationKey. Observers fetch the
// value themselves, and after a deletion that fetch gives an empty FXId unless the identity has
// been saved again.
void FXShareDataCenter::notifyEventWithIdentity(const std::string& event, const std::string& identity) {
    m_notifCenter.postNotificationWithNameUserInfo(event, platform::Value{{kFXSDCNotificationKey, identity}});
}
