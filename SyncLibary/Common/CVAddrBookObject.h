#pragma once
// The contacts-sync client's one reader and writer of the phone's address
// book: the permission check, the upload data of a sync request built from
// the sync map's change list, and the write of a sync reply's changes in
// batches with save points. A write returns what it made permanent: the
// acceptances of the cloud (types 5 to 8) and the entries a successful save
// wrote, so the sync map never records a contact that is not there.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/Model/CVSyncInfo.h"
#include "platform/device/addressbook/ABMultiValue.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace platform {
class ABAddressBook;
class ABPerson;
}
class CVSyncResult;
class CVAddrBookObject;

inline constexpr const char* kNtfDidCanceled = "kNtfDidCanceled";

class CVAddrBookDelegate {
public:
    virtual ~CVAddrBookDelegate() = default;
    virtual void readLocalProgress(float /*fraction*/) {}
    virtual void ItemForAddrBookAtIndexPathTotal(long /*done*/, long /*total*/) {}
    virtual void allDataControlFinished() {}
    // Sync engines are told of a cancellation through "kNtfDidCanceled".
    virtual bool isSyncNetworkEngine() const { return false; }
};

class CVAddressBookIODelegate {
public:
    virtual ~CVAddressBookIODelegate() = default;
    virtual void addrBookObjectWillWrittenToAddressWithContactInfos(CVAddrBookObject&, const std::vector<CVSyncInfoRef>&) {}
    virtual void addrBookObjectDidWrittenToAddressWithContactInfos(CVAddrBookObject&, const std::vector<CVSyncInfoRef>&) {}
};

class CVAddrBookObject : public std::enable_shared_from_this<CVAddrBookObject> {
public:
    // A contact with more phone numbers is neither uploaded nor written.
    static constexpr std::size_t kMaxPhoneNumbers = 50;

    CVAddrBookObject();
    ~CVAddrBookObject();

    std::shared_ptr<platform::ABAddressBook> addressBook();
    void setAddressBook(std::shared_ptr<platform::ABAddressBook> book);
    void allocNewAddressBookRef() { setAddressBook(nullptr); }
    static std::shared_ptr<platform::ABAddressBook> newABAddressBook(platform::Error* error = nullptr);

    bool accessToContacts();
    // The upload data of a sync request; nothing for no list.
    platform::Value loadContacts(const std::optional<std::vector<CVSyncInfoRef>>& list);
    // What was made permanent, or nothing when cancelled or when the address
    // book could not be opened (lastWriteError then says why).
    std::optional<std::vector<CVSyncInfoRef>> writeAddressBookCVSyncResult(const platform::Value& reply,
                                                                            const std::shared_ptr<CVSyncResult>& result);
    // The reply's changes, each with a copy of its server record; given `records`, the changes carry none
    // and records[i] points to the record of change i in the reply (null for none).
    std::optional<std::vector<CVSyncInfoRef>> getSyncInfosFromSyncResultSyncMap(
        const platform::Value& reply, std::vector<CVSyncInfoRef>* syncMap,
        std::vector<const platform::Value*>* records = nullptr);
    static void updateSyncMapServerDicType(std::vector<CVSyncInfoRef>& list, const platform::Value& map, int type);
    // The batch loop; returns the entries that a successful save wrote. The records are the changes' own,
    // or those of `records` (see getSyncInfosFromSyncResultSyncMap).
    std::vector<CVSyncInfoRef> writeAddress(std::vector<CVSyncInfoRef>& list,
                                            const std::vector<const platform::Value*>* records = nullptr);
    std::shared_ptr<platform::ABPerson> newContactRecordRefAddToAddressBook(const platform::Value& record);
    bool replaceContactForAddressBookVcard(int recordID, const platform::Value& record);
    bool deleteContactForAddressBook(int recordID);
    bool save();
    void cancel(bool cancelled) { isCancelled = cancelled; }
    bool shouldCancel();
    static long batchSizeFor(std::size_t count);
    static std::size_t phoneNumberCount(const platform::Value& record);

    // --- filling a person from a record ---
    void replaceOneContactRecord(const platform::Value& record, const std::shared_ptr<platform::ABPerson>& person);
    bool setRecordValueFromDicKeyProperty(const std::shared_ptr<platform::ABPerson>& person, const platform::Value& record,
                                          std::string_view key, platform::ABPropertyID property);
    void addMultiValueFromDicKeyLabel(platform::ABMultiValue& multi, const platform::Value& record,
                                      std::string_view key, std::string_view label);
    void addOneAddrToAddressBookAddrLableType(const platform::Value& value,
                                              std::optional<platform::ABMultiValue>& addresses, const std::string& label);
    static std::optional<platform::Date> dateObjectFromString(const std::string& text);
    void replaceContactGroupsGroupName(const std::shared_ptr<platform::ABPerson>& person, const platform::Value& names);

    // Value setters with type checks; a refused value leaves the person as it
    // was and gives an invalid-argument error.
    static bool setPersonValue(platform::ABPerson& person, platform::ABPropertyID property,
                               const std::optional<platform::ABScalar>& value, platform::Error* error);
    static bool addMultiValueElement(platform::ABMultiValue& multi, const std::optional<platform::ABScalar>& value,
                                     const std::string& label, platform::Error* error);
    static std::string typeName(const platform::ABScalar& value);

    std::atomic<bool> writing{false};
    bool isWriting() const { return writing; }
    std::atomic<bool> isCancelled{false};
    float IOS_VERSION = 0;
    std::weak_ptr<CVAddrBookDelegate> delegate;
    std::weak_ptr<CVAddressBookIODelegate> addressBookIODelegate;
    CVBasicModel::NameTable groupNamesDic;
    CVBasicModel::MemberTable contactGroupsDic;
    std::map<platform::ABRecordID, std::vector<std::shared_ptr<platform::ABPerson>>> contactAndGroup;
    std::weak_ptr<CVSyncResult> currnetSyncResult;
    std::optional<platform::Error> lastWriteError;

private:
    // A record's fields, found once for both the check of its phone numbers and the filling of its person.
    struct Fields;
    static std::size_t phoneNumberCount(const Fields& fields);
    // `into`: the handle the person is added to; nothing: addressBook().
    void fillPerson(const Fields& fields, const std::shared_ptr<platform::ABPerson>& person,
                    platform::ABAddressBook* into = nullptr);

    std::mutex bookMutex_;
    std::shared_ptr<platform::ABAddressBook> addressBook_;
};
