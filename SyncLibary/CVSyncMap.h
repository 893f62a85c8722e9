#pragma once
// The sync map: which address-book contact is which cloud contact and what it
// looked like when last in step with the cloud, kept per user in property
// lists ("CVSyncMap", "GroupMap", "SyncInfomation" in the user's folder,
// "LastSyncInfomation" in Documents). From it the local change list is worked
// out without asking the server. A user id that is not a plain name has no
// files: reads give nothing and writes fail.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SyncLibary/Model/CVSyncInfo.h"
#include "platform/device/addressbook/ABTypes.h"
#include "platform/foundation/Value.h"

inline constexpr const char* kContactChangeMaxStr = "KContactChangeMaxStr";

class CVSyncMap {
public:
    using Map = std::map<std::string, CVSyncInfoRef>;      // local id -> record
    using DateTable = std::map<std::string, platform::Date>;  // record id -> modification date

    // Selections of getNeedQuickSyncContacts: 1 leaves deletions out, 2 looks
    // for them, and the flag 256 leaves unchanged contacts out and counts
    // every change.
    static constexpr int kSelectionAll = 1;
    static constexpr int kSelectionWithDeletions = 2;
    static constexpr int kOnlyChangesFlag = 256;

    static std::optional<std::filesystem::path> getDirectory(const std::string& userId);
    static std::optional<std::filesystem::path> filePathFileName(const std::string& userId, const std::string& name);
    static std::optional<platform::Value> getMutableDictionaryFile(const std::string& userId, const std::string& name);
    static bool updateMutableDictionaryFileFileNameDicValue(const std::string& userId, const std::string& name,
                                                            const platform::Value& dictionary);
    static std::optional<platform::Value> getLastSyncDic();
    static bool updateLastSyncDic(const platform::Value& dictionary);
    static std::optional<platform::Value> getUserSyncInfomation(const std::string& userId);
    static bool updateUserSyncInfomationDic(const std::string& userId, const platform::Value& dictionary);

    static Map getUserSyncMap(const std::string& userId);
    static bool saveMapMapDic(const std::string& userId, const Map& map);
    // Contacts with a modification date and at most 50 phone numbers;
    // nothing without an address book or without contacts.
    static std::optional<DateTable> getContactsDateDic();
    static bool hasSynced();
    static bool IsAddressBookDiffWithLastSync();
    static std::optional<std::vector<platform::ABRecordID>> getChangedGroupMembers(const std::string& userId);
    static std::optional<std::set<platform::ABRecordID>> getChangedContactsWithGroup(const std::string& userId);

    struct ChangedContacts {
        std::vector<std::string> changedIds;   // new or changed since the dates given
        std::vector<CVSyncInfoRef> deleted;    // dates given for contacts that are gone
    };
    static ChangedContacts getChangedContacts(const DateTable& dates);

    // The local change list; `outCount` receives every change with the flag
    // 256, else the deletions alone. Stores the summary of changes under
    // "KContactChangeMaxStr" whenever there are any.
    static std::vector<CVSyncInfoRef> getNeedQuickSyncContactsTypeIsChanged(const std::string& userId, int selection,
                                                                            long* outCount);
    static long deletedInfosChangedContacts(const std::vector<CVSyncInfoRef>& records,
                                            std::vector<CVSyncInfoRef>& changed);
    // {"add_ids", "update_ids", "delete_ids"}: cloud id -> local id.
    static platform::Value getSyncMapDic(const std::vector<CVSyncInfoRef>& list);
    static bool updateGroupMap(const std::string& userId);
    static void cleanMap(const std::string& userId);
    static bool clearMap(const std::string& userId);
    static void clearMaps(const std::vector<std::string>& userIds);
    static bool updateMapWithSyncChangedSyncInfos(const std::string& userId, const std::vector<CVSyncInfoRef>& list);

    // True once after a map that did not read was moved aside: the sync then
    // takes every contact for a new one, and the screen tells the user so.
    static bool takeMapSetAside();

    // Modification dates as stored and as read compare within a millisecond.
    static bool sameDate(const std::optional<platform::Date>& a, const std::optional<platform::Date>& b);
};
