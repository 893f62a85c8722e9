#pragma once
// A handle on the phone's contacts. Every handle reads the shared store (see
// ABStore) and keeps its own changes until save(); a handle without unsaved
// changes sees what other handles and processes saved.
//
// Access follows the user's answer: until the user has been asked, reads give
// nothing; a denied or restricted application gets no handle. The status the
// phone starts with and the user's answer to the request come from the
// settings "device.contacts_authorization" and "device.contacts_access_answer";
// the answer, once given, is kept in the store like the phone keeps it.
// A handle is used by one thread at a time.
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/device/addressbook/ABGroup.h"
#include "platform/device/addressbook/ABPerson.h"
#include "platform/device/addressbook/ABSource.h"

namespace platform {

class ABAddressBook : public std::enable_shared_from_this<ABAddressBook> {
public:
    // Nothing, with an error of kABOperationNotPermittedByUserError, when
    // access is denied or restricted.
    static std::shared_ptr<ABAddressBook> createWithOptions(Error* error = nullptr);
    static ABAuthorizationStatus getAuthorizationStatus();

    // Asks the user once; later calls answer with the status. The completion
    // runs on a thread of the global queue.
    using AccessCompletion = std::function<void(bool granted, const std::optional<Error>& error)>;
    void requestAccessWithCompletion(AccessCompletion completion);

    bool addRecord(const std::shared_ptr<ABRecord>& record, Error* error = nullptr);
    bool removeRecord(const std::shared_ptr<ABRecord>& record, Error* error = nullptr);
    // Writes every change of this handle at once; on failure nothing is
    // written and the changes stay unsaved.
    bool save(Error* error = nullptr);
    bool hasUnsavedChanges() const { return dirty_; }
    // Drops the unsaved changes and reads the store again.
    void revert();

    long getPersonCount();
    std::shared_ptr<ABPerson> getPersonWithRecordID(ABRecordID id);
    // The people with these ids, in their order (nullptr for an id not there), read from one look at
    // the store: a sync looks up thousands, and asking the store again for each was a third of the time.
    std::vector<std::shared_ptr<ABPerson>> getPeopleWithRecordIDs(const std::vector<ABRecordID>& ids);
    std::vector<std::shared_ptr<ABPerson>> copyArrayOfAllPeople();
    std::vector<std::shared_ptr<ABPerson>> copyArrayOfAllPeopleInSource(const std::shared_ptr<ABSource>& source);
    std::vector<std::shared_ptr<ABPerson>> copyArrayOfAllPeopleInSourceWithSortOrdering(
        const std::shared_ptr<ABSource>& source, ABPersonSortOrdering ordering);
    // People whose name (composite, given, family, nickname or phonetic) holds `name`, ignoring case.
    std::vector<std::shared_ptr<ABPerson>> copyPeopleWithName(const std::string& name);

    long getGroupCount();
    std::shared_ptr<ABGroup> getGroupWithRecordID(ABRecordID id);
    std::vector<std::shared_ptr<ABGroup>> copyArrayOfAllGroups();
    std::vector<std::shared_ptr<ABGroup>> copyArrayOfAllGroupsInSource(const std::shared_ptr<ABSource>& source);

    std::vector<std::shared_ptr<ABSource>> copyArrayOfAllSources();
    std::shared_ptr<ABSource> copyDefaultSource();
    std::shared_ptr<ABSource> getSourceWithRecordID(ABRecordID id);

    // What the user chose in the phone's privacy settings (tests).
    static void setAuthorizationStatus(ABAuthorizationStatus status);
    // Saves fail while `failing` answers true, as a full or locked store
    // refuses them (tests); nothing: saves go through again.
    static void setSaveFailure(std::function<bool()> failing);
    // Adds an account to the phone (tests); returns the new source's record id.
    static ABRecordID addSource(std::int64_t type, const std::string& name);

    ~ABAddressBook();
    ABAddressBook(const ABAddressBook&) = delete;
    ABAddressBook& operator=(const ABAddressBook&) = delete;

private:
    friend class ABRecord;
    friend class ABPerson;
    ABAddressBook() = default;

    bool readable() const;
    bool refresh();  // reads the store again when it changed and nothing is unsaved; false when not readable
    // keepAdded: records added and not saved yet stay in the handle (a revert drops them).
    void reload(bool keepAdded = true);
    void recordChanged(ABRecord& record);
    void queueChanged(ABRecord& record);
    void clearChangedPeople();
    std::optional<Bytes> loadImage(ABRecordID person);
    bool owns(const ABRecord& record) const;
    // Takes the saved people removed since out of people_ in one pass:
    // taking them out one by one made removing many people quadratic.
    void dropRemovedPeople();

    std::vector<std::shared_ptr<ABPerson>> people_;
    // The saved people by id: a sync looks thousands of them up one by one.
    std::unordered_map<ABRecordID, std::shared_ptr<ABPerson>> peopleById_;
    // People a save gave ids to and not yet in peopleById_: a sync writing thousands of new people
    // looks none of them up, and indexing each one was a tenth of writing it. Each is in people_
    // while it waits here; every use of peopleById_ first takes them in (indexSavedPeople).
    std::vector<ABPerson*> unindexed_;
    void indexSavedPeople();
    // The people with changes to write, in the order they first changed (new people in the order they
    // were added); one no longer in the handle is passed over. A save writes these, not every person
    // held: a sync saves a batch at a time into a handle holding thousands, and walking them all each
    // time was a tenth of the save.
    std::vector<std::shared_ptr<ABPerson>> changedPeople_;
    std::vector<std::shared_ptr<ABGroup>> groups_;
    std::vector<std::shared_ptr<ABSource>> sources_;
    std::vector<ABRecordID> removedPeople_, removedGroups_;
    bool peopleToDrop_ = false;  // people_ still holds removed people (see dropRemovedPeople)
    bool loaded_ = false;
    bool dirty_ = false;
    std::int64_t generation_ = -1;
};

}  // namespace platform
