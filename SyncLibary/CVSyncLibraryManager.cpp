#include "SyncLibary/CVSyncLibraryManager.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "platform/device/addressbook/ABAddressBook.h"

#include <mutex>

void CVSyncLibraryManager::initializeSyncLibrary() { CVBasicManager::initializeManager(); }

void CVSyncLibraryManager::setSDKChannel(const std::string& channel) { CVBasicManager::setSDKChannel(channel); }

void CVSyncLibraryManager::setSessionUserID(const std::optional<std::string>& session,
                                            const std::optional<std::string>& userID) {
    CVBasicManager::setSessionUserID(session, userID);
}

bool CVSyncLibraryManager::isLogEnabled() { return CVBasicManager::isLogEnabled(); }

void CVSyncLibraryManager::setLogEnabled(bool enabled) { CVBasicManager::setLogEnabled(enabled); }

const std::string& CVSyncLibraryManager::documentPath() { return CVUtility::documentPath(); }

namespace {
std::mutex& addrBookMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<CVAddrBookObject>& addrBook() {
    static auto* book = new std::shared_ptr<CVAddrBookObject>();
    return *book;
}
}  // namespace

std::shared_ptr<CVAddrBookObject> CVSyncLibraryManager::sharedAddrBook() {
    std::lock_guard lock(addrBookMutex());
    if (!addrBook()) addrBook() = std::make_shared<CVAddrBookObject>();
    return addrBook();
}

void CVSyncLibraryManager::setSharedAddrBook(std::shared_ptr<CVAddrBookObject> book) {
    std::lock_guard lock(addrBookMutex());
    addrBook() = std::move(book);
}

bool CVSyncLibraryManager::accessToContacts() { return sharedAddrBook()->accessToContacts(); }

unsigned long CVSyncLibraryManager::contactsCountForRealtime(platform::Error* error) {
    if (!accessToContacts()) return 0;
    auto book = CVAddrBookObject::newABAddressBook(error);
    if (!book) return 0;
    return static_cast<unsigned long>(book->getPersonCount());
}

bool CVSyncLibraryManager::takeSyncMapSetAside() { return CVSyncMap::takeMapSetAside(); }
