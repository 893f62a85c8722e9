/*
 * Gives an application a handle on the shared contacts store: reads turn a store snapshot into
 * live record objects, edits stay in the handle, and a save writes them in one store call. Reads
 * pass through refresh(), which reloads when the store's generation differs from the one last
 * seen, but leaves a loaded handle with unsaved edits alone. reload() reuses the objects already
 * held, so pointers given to callers keep working. A record belongs to a handle through its weak
 * book_ pointer, and resetting that pointer is how a record is let go. New records get their ids
 * only after the store has accepted the save.
 */
#include "platform/device/addressbook/ABAddressBook.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

#include "platform/device/addressbook/ABStore.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/ui/PhoneHost.h"

namespace platform {

namespace {

// Any text but these three words counts as not determined, which leaves the question to the user
// open.
ABAuthorizationStatus statusFromSetting() {
    const std::string s = Settings::shared().string("device.contacts_authorization");
    if (s == "authorized") return kABAuthorizationStatusAuthorized;
    if (s == "denied") return kABAuthorizationStatusDenied;
    if (s == "restricted") return kABAuthorizationStatusRestricted;
    return kABAuthorizationStatusNotDetermined;
}

// Shared by creation, the access request and save, so a refusal reads the same from each of them.
Error notPermitted() {
    return Error{ABAddressBookErrorDomain, kABOperationNotPermittedByUserError,
                 "The application may not use the address book"};
}

// Keys are the property ids in decimal, which decode() turns back into numbers. Groups are written
// through this tree; people go through encodeText().
Value encode(const ABPropertyValues& values, std::initializer_list<ABPropertyID> skip = {}) {
    Value out = Value::object();
    values.forEachInIdOrder([&](ABPropertyID id, const ABValue& value) {
        if (std::find(skip.begin(), skip.end(), id) != skip.end()) return;
        if (const auto* m = std::get_if<ABMultiValue>(&value))
            out[std::to_string(id)] = m->toJson();
        else
            out[std::to_string(id)] = ABScalarToJson(std::get<ABScalar>(value));
    });
    return out;
}

// The same text as encode(values, skip).dump(), written without building the
// tree: a sync saves thousands of people at once.
// `out` is cleared first: a save writes every person through one buffer.
void encodeText(std::string& out, const ABPropertyValues& values, std::initializer_list<ABPropertyID> skip = {}) {
    out.clear();
    out += '{';
    // Ids come in order, so equal values give equal text. A skipped id returns before its comma is
    // written and leaves no gap in the list.
    values.forEachInIdOrder([&](ABPropertyID id, const ABValue& value) {
        if (std::find(skip.begin(), skip.end(), id) != skip.end()) return;
        // The key: the id in quotes, after a comma but for the first.
        char key[16];
        // Sixteen bytes hold the longest key of a 32-bit id: comma, quote, 11 characters for
        // -2147483648, quote and colon make 15.
        char* at = key;
        // Before the first key `out` holds just the opening brace, so its size of 1 tells that no
        // comma is due.
        if (out.size() > 1) *at++ = ',';
        *at++ = '"';
        // The end given here keeps two bytes back for the closing quote and the colon.
        at = std::to_chars(at, key + sizeof key - 2, id).ptr;
        *at++ = '"';
        *at++ = ':';
        out.append(key, static_cast<std::size_t>(at - key));
        if (const auto* m = std::get_if<ABMultiValue>(&value))
            m->appendJson(out);
        else
            ABScalarAppendJson(out, std::get<ABScalar>(value));
    });
    out += '}';
}

// `extra`: room for values the caller adds (a person's dates).
ABPropertyValues decode(const Value& stored, std::size_t extra = 0) {
    // Tolerant on purpose of single bad entries: a key or value that cannot be read is left out
    // and the rest of the record still loads.
    ABPropertyValues out;
    out.reserve(stored.size() + extra);
    for (const auto& [key, value] : stored.items()) {
        ABPropertyID id;
        try {
            // std::stoi throws both for text that does not start with a number and for one too
            // large for an int; either way the entry is skipped.
            id = std::stoi(key);
        } catch (const std::exception&) {
            continue;
        }
        // A multi-value is an object whose "t" is "m"; anything else is tried as a scalar, other
        // objects included. A multi-value that fails to parse is dropped, not tried again as a
        // scalar.
        if (value.is_object() && value.value("t", "") == "m") {
            if (auto m = ABMultiValue::fromJson(value)) out.set(id, std::move(*m));
        } else if (auto s = ABScalarFromJson(value)) {
            out.set(id, std::move(*s));
        }
    }
    return out;
}

// A person's date, made in its place: a save sets two on every person it writes.
void setDate(ABPropertyValues& values, ABPropertyID property, double seconds) {
    // The indexes pick the scalar within ABValue and the date within ABScalar, so they depend on
    // the order of the alternatives in those two variants.
    values.emplace(property, std::in_place_index<0>, std::in_place_index<3>, Date::fromTimeIntervalSince1970(seconds));
}

// Filters its own copy of the list, so the handle's list is untouched. No source means id 0, the
// same id copyDefaultSource() looks up.
template <class T>
std::vector<std::shared_ptr<T>> inSource(std::vector<std::shared_ptr<T>> all, const std::shared_ptr<ABSource>& source,
                                         ABRecordID (*sourceOf)(const T&)) {
    const ABRecordID sourceID = source ? source->getRecordID() : 0;
    std::erase_if(all, [&](const std::shared_ptr<T>& r) { return sourceOf(*r) != sourceID; });
    return all;
}

template <class T>
std::shared_ptr<T> findById(const std::vector<std::shared_ptr<T>>& list, ABRecordID id) {
    // Records not saved yet share this id, so without the check a search for it would return
    // whichever of them comes first.
    if (id == kABRecordInvalidID) return nullptr;
    for (const auto& r : list)
        if (r->getRecordID() == id) return r;
    return nullptr;
}

}  // namespace

// An answer kept in the store wins over the setting, which counts just until there is one.
ABAuthorizationStatus ABAddressBook::getAuthorizationStatus() {
    return ABStore::shared().authorization().value_or(statusFromSetting());
}

void ABAddressBook::setAuthorizationStatus(ABAuthorizationStatus status) { ABStore::shared().setAuthorization(status); }

ABRecordID ABAddressBook::addSource(std::int64_t type, const std::string& name) {
    return ABStore::shared().addSource(type, name);
}

// An undetermined status still gets a handle, because the request for access is made on one.
// Records can be added to it, but reads give nothing and a save with changes fails until access is
// authorized.
std::shared_ptr<ABAddressBook> ABAddressBook::createWithOptions(Error* error) {
    const auto status = getAuthorizationStatus();
    if (status == kABAuthorizationStatusDenied || status == kABAuthorizationStatusRestricted) {
        if (error) *error = notPermitted();
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<ABAddressBook>(new ABAddressBook());
}

// Only an undetermined status is put to the user. The answer goes to the store before the
// completion is queued, so a completion that asks for the status finds it, and it is kept even
// when no completion was given.
void ABAddressBook::requestAccessWithCompletion(AccessCompletion completion) {
    ABAuthorizationStatus status = getAuthorizationStatus();
    if (status == kABAuthorizationStatusNotDetermined) {
        status = Settings::shared().boolean("device.contacts_access_answer") ? kABAuthorizationStatusAuthorized
                                                                              : kABAuthorizationStatusDenied;
        ABStore::shared().setAuthorization(status);
        Log::system().info("address book: the user {} access", status == kABAuthorizationStatusAuthorized ? "granted" : "denied");
    }
    const bool granted = status == kABAuthorizationStatusAuthorized;
    if (!completion) return;
    // The task takes the completion and the result, not the handle, so the handle may be gone by
    // the time it runs.
    Dispatch::global().async([completion = std::move(completion), granted] {
        completion(granted, granted ? std::nullopt : std::optional<Error>(notPermitted()));
    });
}

bool ABAddressBook::readable() const { return getAuthorizationStatus() == kABAuthorizationStatusAuthorized; }

// The waiting pointers are raw and valid because people_ holds their owners. This must therefore
// run before people_ is replaced or loses one of them.
void ABAddressBook::indexSavedPeople() {
    for (ABPerson* p : unindexed_) peopleById_[p->getRecordID()] = std::static_pointer_cast<ABPerson>(p->shared_from_this());
    unindexed_.clear();
}

// Removal resets a person's book_, so those this handle no longer owns are the ones to take out.
// The flag spares the walk when nothing was removed.
void ABAddressBook::dropRemovedPeople() {
    if (!peopleToDrop_) return;
    std::erase_if(people_, [this](const std::shared_ptr<ABPerson>& p) { return !owns(*p); });
    peopleToDrop_ = false;
}

// Removed people are dropped even when access is missing, before the early return.
bool ABAddressBook::refresh() {
    dropRemovedPeople();
    if (!readable()) return false;
    // Unsaved edits hold off a reload, since it would overwrite them with stored values. Such a
    // handle sees other handles' saves after its own save or a revert.
    if (loaded_ && (dirty_ || ABStore::shared().generation() == generation_)) return true;
    reload();
    return true;
}

// Builds new lists beside the old ones and swaps them in at the end, because the old lists are
// still needed to find known objects and to let go of those that are missing from the snapshot.
void ABAddressBook::reload(bool keepAdded) {
    indexSavedPeople();  // the people of this handle keep their identity
    dropRemovedPeople();
    // A handle that was never read may already hold records added to it (adding reads nothing).
    std::vector<std::shared_ptr<ABPerson>> addedPeople;
    std::vector<std::shared_ptr<ABGroup>> addedGroups;
    // A record without an id has never been saved, so the snapshot cannot bring it back; it has to
    // be carried over by hand.
    if (keepAdded) {
        for (const auto& p : people_)
            if (p->getRecordID() == kABRecordInvalidID) addedPeople.push_back(p);
        for (const auto& g : groups_)
            if (g->getRecordID() == kABRecordInvalidID) addedGroups.push_back(g);
    }
    // The pointer is held to the end of the method because `snapshot` refers to what it points at.
    const auto stored = ABStore::shared().load();
    const ABStoreSnapshot& snapshot = *stored;
    // Records point back weakly; with shared pointers both ways, handle and records would keep
    // each other alive.
    const auto self = weak_from_this();

    // Records keep their identity across reloads, so objects a caller holds stay live.
    std::vector<std::shared_ptr<ABPerson>> people;
    std::unordered_map<ABRecordID, std::shared_ptr<ABPerson>> peopleById;
    people.reserve(snapshot.people.size());
    peopleById.reserve(snapshot.people.size());
    for (const auto& stored : snapshot.people) {
        std::shared_ptr<ABPerson> person;
        // peopleById_ is complete here because the waiting people were indexed at the top. A
        // person missing from it would get a second object, and the caller's pointer would go
        // stale.
        if (auto known = peopleById_.find(stored.id); known != peopleById_.end()) person = known->second;
        if (!person) person = ABPerson::create();
        person->id_ = stored.id;
        person->sourceID_ = stored.sourceID;
        // Room for two more values: the dates below are stored apart from the properties, and
        // save() leaves them out of the text it writes.
        person->values_ = decode(stored.properties, 2);
        if (stored.created) setDate(person->values_, kABPersonCreationDateProperty, *stored.created);
        if (stored.modified) setDate(person->values_, kABPersonModificationDateProperty, *stored.modified);
        person->storedHasImage_ = stored.hasImage;
        // Image bytes held from before are let go, as the snapshot tells just whether there is an
        // image.
        person->image_.reset();
        person->imageChanged_ = false;
        person->changed_ = false;
        person->book_ = self;
        peopleById.emplace(stored.id, person);
        people.push_back(std::move(person));
    }
    // Sorts the pairs by group in one pass: (5,1), (5,2), (6,1) become 5 with members 1 and 2, and
    // 6 with member 1. Members found in no stored person are passed over below.
    std::unordered_map<ABRecordID, std::vector<ABRecordID>> membersOf;
    for (const auto& [g, p] : snapshot.members) membersOf[g].push_back(p);
    std::vector<std::shared_ptr<ABGroup>> groups;
    for (const auto& stored : snapshot.groups) {
        // A search through the list is enough for groups; only people have an index by id.
        auto group = findById(groups_, stored.id);
        if (!group) group = std::shared_ptr<ABGroup>(new ABGroup());
        group->id_ = stored.id;
        group->sourceID_ = stored.sourceID;
        group->values_ = decode(stored.properties);
        group->members_.clear();
        if (auto members = membersOf.find(stored.id); members != membersOf.end())
            for (ABRecordID p : members->second)
                if (auto member = peopleById.find(p); member != peopleById.end()) group->members_.push_back(member->second);
        group->changed_ = false;
        group->book_ = self;
        groups.push_back(std::move(group));
    }
    std::vector<std::shared_ptr<ABSource>> sources;
    for (const auto& stored : snapshot.sources) {
        auto source = findById(sources_, stored.id);
        if (!source) source = std::shared_ptr<ABSource>(new ABSource());
        source->id_ = stored.id;
        source->values_.clear();
        source->values_.set(kABSourceNameProperty, ABScalar(stored.properties.value("name", std::string())));
        source->values_.set(kABSourceTypeProperty, ABScalar(stored.sourceType));
        source->book_ = self;
        sources.push_back(std::move(source));
    }
    // Records that are gone (or were never saved, unless kept) no longer belong to this handle.
    for (auto& p : people_)
        if (auto kept = peopleById.find(p->getRecordID()); kept == peopleById.end() || kept->second != p)
            if (std::find(addedPeople.begin(), addedPeople.end(), p) == addedPeople.end()) p->book_.reset();
    // A group still held by a caller but absent from the new list loses its handle, so owns()
    // answers false for it from here on.
    for (auto& g : groups_)
        if (std::find(groups.begin(), groups.end(), g) == groups.end() &&
            std::find(addedGroups.begin(), addedGroups.end(), g) == addedGroups.end())
            g->book_.reset();
    // Kept additions go behind the stored records, in the order they had.
    people.insert(people.end(), addedPeople.begin(), addedPeople.end());
    groups.insert(groups.end(), addedGroups.begin(), addedGroups.end());

    people_ = std::move(people);
    // Read again, the people held have nothing to write but those added and kept.
    clearChangedPeople();
    // Clearing the list lowered the queued_ flags, so the kept people can be queued again; without
    // this a later save would pass them over.
    for (const auto& p : addedPeople) queueChanged(*p);
    peopleById_ = std::move(peopleById);
    groups_ = std::move(groups);
    sources_ = std::move(sources);
    removedPeople_.clear();
    removedGroups_.clear();
    // The snapshot's own number is taken, not the store's current one, so a save that lands after
    // the load is still noticed by the next refresh.
    generation_ = snapshot.generation;
    loaded_ = true;
    dirty_ = !addedPeople.empty() || !addedGroups.empty();
}

// Without access the store may not be read again, so the handle is emptied instead and its people
// and groups are let go. With loaded_ down, the first read after access is granted loads
// everything.
void ABAddressBook::revert() {
    if (!readable()) {
        for (auto& p : people_) p->book_.reset();
        for (auto& g : groups_) g->book_.reset();
        people_.clear();
        clearChangedPeople();
        peopleToDrop_ = false;
        peopleById_.clear();
        unindexed_.clear();
        groups_.clear();
        removedPeople_.clear();
        removedGroups_.clear();
        dirty_ = false;
        loaded_ = false;
        return;
    }
    reload(false);
}

// Callers may hold people longer than the handle lives. A queued_ flag left up would keep another
// handle from queueing them, and its save would miss them.
ABAddressBook::~ABAddressBook() { clearChangedPeople(); }

// Raises dirty_ for any kind of record, while just people enter the queue; save() walks the groups
// and looks at their changed_ flags.
void ABAddressBook::recordChanged(ABRecord& record) {
    dirty_ = true;
    queueChanged(record);
}

void ABAddressBook::queueChanged(ABRecord& record) {
    // The flag answers whether a person is already queued without searching the list, so repeated
    // edits of one person cost nothing more.
    if (record.queued_ || record.getRecordType() != kABPersonType) return;
    record.queued_ = true;
    changedPeople_.push_back(std::static_pointer_cast<ABPerson>(record.shared_from_this()));
}

// A person let go is free to be queued by another handle.
void ABAddressBook::clearChangedPeople() {
    for (const auto& p : changedPeople_) p->queued_ = false;
    changedPeople_.clear();
}

// A record without a handle, or whose handle is gone, locks to null and so never equals this.
bool ABAddressBook::owns(const ABRecord& record) const { return record.book_.lock().get() == this; }

std::optional<Bytes> ABAddressBook::loadImage(ABRecordID person) { return ABStore::shared().loadImage(person); }

// Adding a record already in this handle succeeds and changes nothing. One that has an id is
// refused even after its removal, so a saved person or group cannot be added back.
bool ABAddressBook::addRecord(const std::shared_ptr<ABRecord>& record, Error* error) {
    const auto refuse = [error](std::string message) {
        if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, std::move(message)};
        return false;
    };
    if (!record) return refuse("no record");
    if (record->getRecordType() == kABSourceType) return refuse("sources cannot be added");
    if (owns(*record)) return true;
    if (record->book_.lock() || record->getRecordID() != kABRecordInvalidID)
        return refuse("the record belongs to another address book");
    // A handle not read yet is not read to add: a sync adding thousands of
    // people to a fresh handle would read the whole book each time. One with
    // changes of its own does not read the store again either (see refresh), so
    // it is not asked for access each time.
    if (loaded_ && !dirty_) refresh();
    // Both fields are needed for a person to be written: save() passes over those that are not
    // changed or not owned by this handle.
    record->book_ = weak_from_this();
    record->changed_ = true;
    queueChanged(*record);
    if (record->getRecordType() == kABPersonType)
        people_.push_back(std::static_pointer_cast<ABPerson>(record));
    else
        groups_.push_back(std::static_pointer_cast<ABGroup>(record));
    dirty_ = true;
    return true;
}

// The record leaves the handle at once, while the store loses it with the next save. A record
// never saved has no id, so nothing is noted for deletion.
bool ABAddressBook::removeRecord(const std::shared_ptr<ABRecord>& record, Error* error) {
    if (!record || !owns(*record)) {
        if (error)
            *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError,
                           "the record is not in this address book"};
        return false;
    }
    const ABRecordID id = record->getRecordID();
    if (record->getRecordType() == kABPersonType) {
        // Comes before the erase from peopleById_: a person still waiting would be indexed later
        // and be found again, or its raw pointer would outlive its place in people_.
        indexSavedPeople();
        auto person = std::static_pointer_cast<ABPerson>(record);
        // A saved person goes from people_ with the next read or save; one never saved may be added again.
        if (id == kABRecordInvalidID) {
            std::erase(people_, person);
            // Added again, it is written in its new place.
            if (person->queued_ && std::erase(changedPeople_, person)) person->queued_ = false;
        } else {
            // The person stays in people_ for now; the reset of book_ further down marks it for
            // dropRemovedPeople().
            peopleToDrop_ = true;
        }
        peopleById_.erase(id);
        // Groups that held the person are marked changed, so the save writes their member lists
        // without it.
        for (auto& g : groups_)
            if (std::erase_if(g->members_, [&](const auto& m) { return m.lock() == person; })) g->changed_ = true;
        if (id != kABRecordInvalidID) removedPeople_.push_back(id);
    } else {
        std::erase(groups_, std::static_pointer_cast<ABGroup>(record));
        if (id != kABRecordInvalidID) removedGroups_.push_back(id);
    }
    // Comes last for the owner, but before any read: dropRemovedPeople() and save() tell removed
    // people by this.
    record->book_.reset();
    dirty_ = true;
    return true;
}

namespace {
// "contacts clear": a person deleting every contact in the phone's own contacts
// app, which a session's steps cannot reach through the application.
const bool registeredContactsCommand = [] {
    // Registered while the program's static objects are set up. The command answers with nothing
    // when it worked and with a message when the argument is wrong or the store refused.
    PhoneHost::addCommand("contacts", [](const std::string& arg) -> std::optional<std::string> {
        if (arg != "clear") return "contacts needs clear";
        auto& store = ABStore::shared();
        // The snapshot is taken before the save and held through it, so the loop walks a list of
        // its own while the writer deletes.
        const auto snapshot = store.load();
        Error error;
        const bool saved = store.save([&](ABStore::Writer& writer) {
            for (const auto& person : snapshot->people) writer.deletePerson(person.id);
        }, &error).has_value();
        if (!saved) return "the contacts were not deleted: " + error.message;
        return std::nullopt;
    });
    return true;
}();

// Guards the function below, which is shared by the whole process while handles may save on
// different threads.
std::mutex& saveFailureMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<bool()>& saveFailure() {
    // Never destroyed, so a save running while the program shuts down still finds it.
    static auto* failing = new std::function<bool()>();
    return *failing;
}
// The function is called with the mutex held, so it must not itself save changes or call
// setSaveFailure(): the mutex cannot be locked twice by one thread.
bool saveRefused() {
    std::lock_guard lock(saveFailureMutex());
    return saveFailure() && saveFailure()();
}
}  // namespace

void ABAddressBook::setSaveFailure(std::function<bool()> failing) {
    std::lock_guard lock(saveFailureMutex());
    saveFailure() = std::move(failing);
}

// Writes removals, then people, then groups, and touches the records in memory only after the
// store has accepted it all. With nothing unsaved it succeeds without checking access.
bool ABAddressBook::save(Error* error) {
    dropRemovedPeople();
    if (!dirty_) return true;
    if (!readable()) {
        if (error) *error = notPermitted();
        return false;
    }
    if (saveRefused()) {
        if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, "the contacts store refused the save"};
        return false;
    }
    // One time for the whole save, used both for the store and for the dates set on the objects,
    // so the two agree without a reload.
    const double now = Date::now().timeIntervalSince1970();
    // The people this save writes, in the list's order, with the ids the new ones take (kABRecordInvalidID
    // for those already saved): the list is walked once, not again for each of them.
    std::vector<std::pair<const std::shared_ptr<ABPerson>*, ABRecordID>> written;
    // Ids of new groups wait here until the store has accepted the save.
    std::unordered_map<const ABRecord*, ABRecordID> assignedGroups;
    const auto generation = ABStore::shared().save(
        [&](ABStore::Writer& w) {
            for (ABRecordID id : removedPeople_) w.deletePerson(id);
            for (ABRecordID id : removedGroups_) w.deleteGroup(id);
            std::string props;
            props.reserve(512);  // a person with a few names, numbers and addresses, without growing on the way
            // The list may still hold people removed after they changed; the check for the owner
            // leaves them out.
            for (const auto& p : changedPeople_) {
                if (!p->changed_ || !owns(*p)) continue;
                // The two dates are left out of the text; `now` carries the time to the store
                // instead.
                encodeText(props, p->values_, {kABPersonCreationDateProperty, kABPersonModificationDateProperty});
                // A lasting object of the same type lets the next line bind a reference in either
                // case; a temporary there would force a copy of the image.
                static const std::optional<Bytes> noImage;
                const std::optional<Bytes>& image = p->image_ ? *p->image_ : noImage;  // not copied
                if (p->getRecordID() == kABRecordInvalidID) {
                    // Keeps the address of an entry in changedPeople_, so that list must not
                    // change until the loop over `written` is done.
                    written.emplace_back(&p, w.insertPerson(p->sourceID_, props, image, now));
                } else {
                    // imageChanged_ goes along because an empty image alone could mean either that
                    // none is held here or that it was taken away.
                    w.updatePerson(p->getRecordID(), props, p->imageChanged_, image, now);
                    written.emplace_back(&p, kABRecordInvalidID);
                }
            }
            // A group's new members are found by their new ids, looked up once a group needs them.
            std::unordered_map<const ABRecord*, ABRecordID> assignedPeople;
            bool indexed = false;
            // Works because people are written before groups. With a saved member 12 and a new one
            // whose insert returned 41, the group's list becomes 12, 41.
            const auto idOf = [&](const ABRecord& r) {
                if (r.getRecordID() != kABRecordInvalidID) return r.getRecordID();
                if (!indexed)
                    for (const auto& [person, id] : written)
                        if (id != kABRecordInvalidID) assignedPeople.emplace(person->get(), id);
                indexed = true;
                auto it = assignedPeople.find(&r);
                return it != assignedPeople.end() ? it->second : kABRecordInvalidID;
            };
            for (const auto& g : groups_) {
                if (!g->changed_) continue;
                const Value props = encode(g->values_);
                ABRecordID id = g->getRecordID();
                // The new id is needed twice: at once for the members below, and after the save
                // for the group object.
                if (id == kABRecordInvalidID) assignedGroups[g.get()] = id = w.insertGroup(g->sourceID_, props);
                else w.updateGroup(id, props);
                std::vector<ABRecordID> members;
                // Members that no longer exist or have left this handle are not written.
                for (const auto& m : g->members_)
                    if (auto p = m.lock(); p && owns(*p)) members.push_back(idOf(*p));
                w.setMembers(id, members);
            }
        },
        error);
    // On failure dirty_, the changed marks and the removal lists stay up, so another save tries
    // the same changes again.
    if (!generation) return false;

    // Only now do new records take their ids and dates: a failed save leaves them as they were.
    for (const auto& [held, id] : written) {
        ABPerson& p = **held;
        if (id != kABRecordInvalidID) {
            p.id_ = id;
            // Indexing waits for the first lookup; people_ keeps the object alive until then.
            unindexed_.push_back(held->get());
            setDate(p.values_, kABPersonCreationDateProperty, now);
        }
        setDate(p.values_, kABPersonModificationDateProperty, now);
        // The outer optional tells whether an image is held here, the inner one whether there is
        // one at all. The flag is left alone when the image did not change.
        if (p.imageChanged_) p.storedHasImage_ = p.image_ && p.image_->has_value();
        p.imageChanged_ = false;
        p.changed_ = false;
    }
    clearChangedPeople();  // each was written, or is no longer in the handle
    for (const auto& g : groups_) {
        if (auto it = assignedGroups.find(g.get()); it != assignedGroups.end()) g->id_ = it->second;
        g->changed_ = false;
    }
    removedPeople_.clear();
    removedGroups_.clear();
    // Another handle's save in between means this snapshot is behind: read it all again next time.
    generation_ = (*generation == generation_ + 1) ? *generation : -1;
    // With generation_ at 7, a save answering 8 leaves the handle current; 9 means someone else
    // saved too, and the -1 set above makes the next refresh reload. That needs dirty_ down, since
    // refresh() does not compare generations while it is up.
    dirty_ = false;
    return true;
}

long ABAddressBook::getPersonCount() {
    return refresh() ? static_cast<long>(people_.size()) : 0;
}

// Finds saved people only: those just added have no id yet, and removed ones left the index at
// once.
std::shared_ptr<ABPerson> ABAddressBook::getPersonWithRecordID(ABRecordID id) {
    if (!refresh()) return nullptr;
    indexSavedPeople();
    auto found = peopleById_.find(id);
    return found != peopleById_.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<ABPerson>> ABAddressBook::getPeopleWithRecordIDs(const std::vector<ABRecordID>& ids) {
    // Sized up front, so the answer matches `ids` in length even without access, when its entries
    // are null. An id given twice yields the same object twice.
    std::vector<std::shared_ptr<ABPerson>> out(ids.size());
    if (!refresh()) return out;
    indexSavedPeople();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (auto found = peopleById_.find(ids[i]); found != peopleById_.end()) out[i] = found->second;
    return out;
}

// The list is a copy but the people are the handle's own objects, so editing one edits the handle.
// People added and not saved are included.
std::vector<std::shared_ptr<ABPerson>> ABAddressBook::copyArrayOfAllPeople() {
    return refresh() ? people_ : std::vector<std::shared_ptr<ABPerson>>{};
}

std::vector<std::shared_ptr<ABPerson>> ABAddressBook::copyArrayOfAllPeopleInSource(
    const std::shared_ptr<ABSource>& source) {
    return inSource<ABPerson>(copyArrayOfAllPeople(), source, [](const ABPerson& p) { return p.sourceID_; });
}

std::vector<std::shared_ptr<ABPerson>> ABAddressBook::copyArrayOfAllPeopleInSourceWithSortOrdering(
    const std::shared_ptr<ABSource>& source, ABPersonSortOrdering ordering) {
    auto out = copyArrayOfAllPeopleInSource(source);
    // A stable sort keeps people who compare equal in the order of the handle's list.
    std::stable_sort(out.begin(), out.end(), [ordering](const auto& a, const auto& b) {
        return ABPerson::comparePeopleByName(*a, *b, ordering) < 0;
    });
    return out;
}

// Both sides are case-folded, and a match may lie anywhere in a name: "ann" finds "Joanna". An
// empty text matches people who have at least one of these names.
std::vector<std::shared_ptr<ABPerson>> ABAddressBook::copyPeopleWithName(const std::string& name) {
    std::vector<std::shared_ptr<ABPerson>> out;
    const std::string needle = Text::caseFold(name);
    for (auto& p : copyArrayOfAllPeople()) {
        std::vector<std::string> names;
        if (auto c = p->copyCompositeName()) names.push_back(*c);
        for (ABPropertyID id : {kABPersonFirstNameProperty, kABPersonLastNameProperty, kABPersonNicknameProperty,
                                kABPersonFirstNamePhoneticProperty, kABPersonLastNamePhoneticProperty})
            if (auto s = p->copyString(id)) names.push_back(*s);
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& n) { return Text::caseFold(n).find(needle) != std::string::npos; }))
            out.push_back(p);
    }
    return out;
}

long ABAddressBook::getGroupCount() {
    return refresh() ? static_cast<long>(groups_.size()) : 0;
}

// The handle's own object, or null without access, for an unknown id and for the id of unsaved
// groups.
std::shared_ptr<ABGroup> ABAddressBook::getGroupWithRecordID(ABRecordID id) {
    return refresh() ? findById(groups_, id) : nullptr;
}

std::vector<std::shared_ptr<ABGroup>> ABAddressBook::copyArrayOfAllGroups() {
    return refresh() ? groups_ : std::vector<std::shared_ptr<ABGroup>>{};
}

std::vector<std::shared_ptr<ABGroup>> ABAddressBook::copyArrayOfAllGroupsInSource(
    const std::shared_ptr<ABSource>& source) {
    return inSource<ABGroup>(copyArrayOfAllGroups(), source, [](const ABGroup& g) { return g.sourceID_; });
}

std::vector<std::shared_ptr<ABSource>> ABAddressBook::copyArrayOfAllSources() {
    return refresh() ? sources_ : std::vector<std::shared_ptr<ABSource>>{};
}

// Id 0 stands for the default source here and in the filters by source.
std::shared_ptr<ABSource> ABAddressBook::copyDefaultSource() { return getSourceWithRecordID(0); }

std::shared_ptr<ABSource> ABAddressBook::getSourceWithRecordID(ABRecordID id) {
    if (!refresh()) return nullptr;
    for (const auto& s : sources_)
        if (s->getRecordID() == id) return s;
    return nullptr;
}

}  // namespace platform
