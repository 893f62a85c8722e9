#pragma once
// The contacts-sync client's settings: the two server addresses, the channel
// code, and the local error log under Documents/CVErrorLog. The address-book
// group operations and the hooks of the writer (CVBasicModelSync.cpp) belong
// to the model too, so that a subclass may replace the hooks.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/addressbook/ABTypes.h"
#include "platform/foundation/Error.h"

namespace platform {
class ABAddressBook;
class ABPerson;
}

inline constexpr const char* kCVSDKChannelKeyString = "CVSDKChannelKeyString";

class CVBasicModel {
public:
    CVBasicModel() = default;
    virtual ~CVBasicModel() = default;
    CVBasicModel(const CVBasicModel&) = delete;
    CVBasicModel& operator=(const CVBasicModel&) = delete;

    // The setting "sync.server_base_url" followed by "/nimbra/jsonrpc_api.php"
    // until set; not stored.
    std::string sdkServerURL();
    void setSdkServerURL(std::string url);
    // The same base address followed by "/pim/jsonrpc_api.php".
    std::string pimServerURLString();
    void setPimServerURLString(std::string url);
    // Loaded from the user default "CVSDKChannelKeyString" while empty.
    std::string SDKChannel();
    void setSDKChannel(std::string channel);

    virtual void initilizeModel() {}

    // Appends one entry to today's file (error_yyyyMMdd.txt); entries longer
    // than 1000 characters are dropped and files older than 14 days purged.
    void writeLocalLog(const std::string& entry) { writeLocalLogArguments(entry); }
    static void writeLocalLogArguments(const std::string& entry);
    // Appends "\n" and the entry to the file, cutting from its start once it
    // would pass 5 MiB. Appends of the whole process run one at a time.
    static void writeLogLogStr(const std::filesystem::path& file, const std::string& entry);
    static std::filesystem::path localLogFolder();
    // Deletes Documents/ErrorLog.zip and the folder Documents/CVErrorLog.
    static void deleteLocalLog();

    // --- Address-book groups (CVBasicModelSync.cpp) ---
    using NameTable = std::map<std::string, platform::ABRecordID>;
    using IdTable = std::map<platform::ABRecordID, std::string>;
    using MemberTable = std::map<platform::ABRecordID, std::vector<platform::ABRecordID>>;

    // Fills the tables that are given from `book`, else from a fresh handle (which reads the whole book).
    void getGroupsInfoGroupIdGroupMemberContactGroups(NameTable* names, IdTable* ids, MemberTable* members,
                                                      MemberTable* contactGroups,
                                                      std::shared_ptr<platform::ABAddressBook> book = nullptr);
    static MemberTable getContactGroupsWithGroupMember(const MemberTable& members);
    // The new group's id, or -1.
    platform::ABRecordID addressBookRefAddGroupwithNameWithError(const std::shared_ptr<platform::ABAddressBook>& book,
                                                                 const std::string& name, platform::Error* error);
    bool addressBookRefAddContactToGroupGroupIDWithError(const std::shared_ptr<platform::ABAddressBook>& book,
                                                         const std::shared_ptr<platform::ABPerson>& person,
                                                         int groupID, platform::Error* error);
    bool addressBookRefCancelGroupWithContactsWithError(const std::shared_ptr<platform::ABAddressBook>& book,
                                                        int groupID, const std::vector<platform::ABRecordID>& contacts,
                                                        platform::Error* error);
    bool addressBookRefRemoveContactFromGroupArrayWithRecordID(const std::shared_ptr<platform::ABAddressBook>& book,
                                                               const std::vector<platform::ABRecordID>& groups,
                                                               int contactID);
    // Ids of the groups (of `groupIDs`, or all) with members, or without.
    std::vector<platform::ABRecordID> getMemberGroupIDsGroupIDs(
        bool withMembers, const std::optional<std::vector<platform::ABRecordID>>& groupIDs);
    void deleteNoMemberGroupsAfterSyncComparedToBefore(const std::vector<platform::ABRecordID>& before);

    // Hooks of the address-book writer; a subclass may take them over.
    virtual void excuteWriteAddressLoop(const std::function<void()>& block) { block(); }
    virtual void updateAddContactToGroupSql(const std::function<void()>& block) { block(); }
    virtual bool sql_addContactToGroupWithGroupID(long long /*contactID*/, long long /*groupID*/) { return false; }
    virtual bool sql_deleteContacts(long long /*contactID*/) { return false; }
    virtual void loadContactsInBackground() {}
    virtual std::string syncFrequency() { return ""; }

private:
    std::mutex mutex_;
    std::optional<std::string> sdkServerURL_, pimServerURLString_;
    std::string SDKChannel_;
};
