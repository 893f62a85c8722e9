#include "SyncLibary/CVSyncLibraryManager.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVUtility.h"

void CVSyncLibraryManager::initializeSyncLibrary() { CVBasicManager::initializeManager(); }

void CVSyncLibraryManager::setSDKChannel(const std::string& channel) { CVBasicManager::setSDKChannel(channel); }

void CVSyncLibraryManager::setSessionUserID(const std::optional<std::string>& session,
                                            const std::optional<std::string>& userID) {
    CVBasicManager::setSessionUserID(session, userID);
}

bool CVSyncLibraryManager::isLogEnabled() { return CVBasicManager::isLogEnabled(); }

void CVSyncLibraryManager::setLogEnabled(bool enabled) { CVBasicManager::setLogEnabled(enabled); }

const std::string& CVSyncLibraryManager::documentPath() { return CVUtility::documentPath(); }
