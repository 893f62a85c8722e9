#pragma once
// The host application's entry points into the contacts-sync client.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

class CVAddrBookObject;

// The name of the exception raised for a missing argument.
inline constexpr const char* kCVInvalidArgumentException = "NSInvalidArgumentException";
// Why a contacts write could not start: the address book would not open.
inline constexpr const char* kCVNoAddressBookAccessText =
    "您通讯录获取权限受限,请通过”设置>隐私>通讯录”中开启Quendra的权限。";

class CVSyncLibraryManager {
public:
    static void initializeSyncLibrary();
    static void setSDKChannel(const std::string& channel);
    // Raises kCVInvalidArgumentException "session could not be nil" or
    // "userID could not be nil" (the session is tested first).
    static void setSessionUserID(const std::optional<std::string>& session, const std::optional<std::string>& userID);
    static bool isLogEnabled();
    static void setLogEnabled(bool enabled);
    // The Documents folder, computed once.
    static const std::string& documentPath();

    // Whether the address book may be read; asks the user and waits for the
    // answer while the phone has not decided (call it off the main thread).
    static bool accessToContacts();
    // People in the phone's address book now; 0 without access, or with the
    // platform's error when the address book cannot be opened.
    static unsigned long contactsCountForRealtime(platform::Error* error = nullptr);
    static std::shared_ptr<CVAddrBookObject> sharedAddrBook();
    static void setSharedAddrBook(std::shared_ptr<CVAddrBookObject> book);
    // True once after the sync map was found damaged and set aside: the sync
    // took every contact for a new one, which the user is to hear.
    static bool takeSyncMapSetAside();
};
