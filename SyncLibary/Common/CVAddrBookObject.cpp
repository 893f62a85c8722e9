/*
 * Reads the device's contacts into JSON for the server and writes the changes of a server reply
 * back into the address book. loadContacts builds the upload. writeAddressBookCVSyncResult turns a
 * reply into a list of changes, opens a handle that is shared through addressBook(), and has
 * writeAddress apply the list in batches, each ended by save(). New and modified contacts both end
 * in fillPerson, which maps a record to a person. Three member tables link the steps: the groups
 * of saved people, group ids by name, and people whose membership is recorded after the save.
 */
#include "SyncLibary/Common/CVAddrBookObject.h"

#include <array>
#include <bit>
#include <condition_variable>
#include <set>
#include <string_view>
#include <unordered_set>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/Common/CVNetworkPeople.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Device.h"

using namespace platform;

namespace {

constexpr const char* kInvalidArgument = "NSInvalidArgumentException";

// The keys of a record that fill a person. A record is read once, each key it
// holds found in a table, instead of being walked for every key it may hold.
enum Field : std::size_t {
    // The order here sets each field's bit, its place in kFieldKeys and the order of walks over
    // the fields. Fields of one kind have to stay side by side, since fieldBits makes a mask from
    // a first and a last field alone.
    kFamilyName, kMiddleName, kGivenName, kNickName, kName, kPrefix, kSuffix,
    // The phone keys, in the order they are written.
    kMobile, kWorkMobile, kHomeMobile, kOtherMobile, kIPhone, kTel, kWorkTel, kHomeTel, kOtherTel, kCarTel, kPager,
    kFax, kOtherFax, kWorkFax, kHomeFax,
    kEmail, kWorkMail, kHomeMail, kOtherMail,
    kBirthday, kAnniversary, kQQ, kMSN,
    kAddress, kHomeAddress, kWorkAddress, kOtherAddress,
    kWebsite, kWorkWebsite, kHomeWebsite, kOtherWebsite,
    kOrg, kNote, kGroupName,
    kFieldCount
};
// One key for each Field, at the same position. The array's size catches a key too many, but one
// too few leaves a null at the end, and a key out of place gives its values to another field.
constexpr const char* kFieldKeys[kFieldCount] = {
    "family_name", "middle_name", "given_name", "nick_name", "name", "prefix", "suffix",
    "mobile", "work_mobile", "home_mobile", "other_mobile", "iphone", "tel", "work_tel", "home_tel", "other_tel",
    "car_tel", "pager", "fax", "other_fax", "work_fax", "home_fax",
    "email", "work_mail", "home_mail", "other_mail",
    "birthday", "anniversary", "qq", "msn",
    "address", "home_address", "work_address", "other_address",
    "website", "work_website", "home_website", "other_website",
    "org", "note", "group_name"};
constexpr Field kFirstPhone = kMobile, kLastPhone = kHomeFax;
static_assert(kFieldCount <= 64, "a record's fields are the bits of one mask");

// The bits of the fields from `first` to `last`.
constexpr std::uint64_t fieldBits(Field first, Field last) {
    // Ones up to last, without the ones below first. For kQQ and kMSN, fields 28 and 29, this is
    // (1 << 30) - 1 less the low 28 bits, 0x30000000. A last field of 63 would need a shift by 64,
    // which is undefined, so 0 - 1 wraps to all ones there.
    return ((last + 1 < 64 ? (std::uint64_t{1} << (last + 1)) : 0) - 1) & ~((std::uint64_t{1} << first) - 1);
}
constexpr std::uint64_t kPhoneBits = fieldBits(kFirstPhone, kLastPhone);
constexpr std::uint64_t kMailBits = fieldBits(kEmail, kOtherMail);
constexpr std::uint64_t kMessageBits = fieldBits(kQQ, kMSN);
constexpr std::uint64_t kAddressBits = fieldBits(kAddress, kOtherAddress);
constexpr std::uint64_t kWebsiteBits = fieldBits(kWebsite, kOtherWebsite);
constexpr std::uint64_t kDateBits = fieldBits(kBirthday, kAnniversary);

// Labels as texts, made once: every list of every record is added under one.
const std::vector<std::string>& phoneLabels() {
    // One label for each phone field, counted from kFirstPhone: kCarTel is field 16 and kMobile
    // field 7, so index 9 gives the other label. A phone field added to the enum needs its label
    // at the same place here.
    static const std::vector<std::string> labels = {
        kABPersonPhoneMobileLabel, kABPersonPhoneMobileLabel,   kABPersonPhoneMobileLabel,  kABPersonPhoneMobileLabel,
        kABPersonPhoneIPhoneLabel, kABWorkLabel,                kABWorkLabel,               kABHomeLabel,
        kABOtherLabel,             kABOtherLabel,               kABPersonPhonePagerLabel,   kABPersonPhoneOtherFAXLabel,
        kABPersonPhoneOtherFAXLabel, kABPersonPhoneWorkFAXLabel, kABPersonPhoneHomeFAXLabel};
    return labels;
}

// The field a record's key names, or kFieldCount. An open-addressed table
// under a short hash: each key of every record goes through it, and the
// standard hash map's hashing and buckets were a tenth of writing a contact.
class FieldIndex {
public:
    // kFieldCount marks a free slot. Each key takes the first free slot from its hash on, wrapping
    // at the end; find walks the same way and so meets a key before it meets a free slot.
    FieldIndex() {
        slots_.fill(kFieldCount);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            keys_[i] = kFieldKeys[i];
            std::size_t at = hash(kFieldKeys[i]);
            while (slots_[at] != kFieldCount) at = (at + 1) & kMask;
            slots_[at] = static_cast<Field>(i);
        }
    }
    Field find(std::string_view key) const {
        // The walk ends at the key or at a free slot, and 41 keys in 128 slots leave plenty of
        // those. A free slot holds kFieldCount, which is just the answer for an unknown key.
        for (std::size_t at = hash(key);; at = (at + 1) & kMask) {
            const Field field = slots_[at];
            if (field == kFieldCount || keys_[field] == key) return field;
        }
    }

private:
    static constexpr std::size_t kSlots = 128, kMask = kSlots - 1;  // at most a third full: probes stay short
    // The length and three bytes tell the keys apart well enough; the probe compares whole keys.
    static std::size_t hash(std::string_view key) {
        if (key.empty()) return 0;
        const auto at = [&key](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
        const std::uint32_t h = (static_cast<std::uint32_t>(key.size()) * 0x9E3779B1u) ^ (at(0) * 0x85EBCA77u) ^
                                (at(key.size() / 2) * 0xC2B2AE3Du) ^ (at(key.size() - 1) * 0x27D4EB2Fu);
        // The higher bits are folded down because the mask keeps only the lowest seven. Masking
        // works as a remainder only while kSlots is a power of two.
        return (h ^ (h >> 17) ^ (h >> 9)) & kMask;
    }
    std::array<Field, kSlots> slots_;
    std::array<std::string_view, kFieldCount> keys_;
};

// The fields of one record as pointers into it, with a mask of those present. Nothing is copied,
// so the record has to outlive this object and stay unchanged. Keys outside the table are ignored,
// and a record that is not an object has no fields.
class RecordFields {
public:
    explicit RecordFields(const Value& record) {
        static const FieldIndex index;
        if (!record.is_object()) return;
        for (const auto& [key, value] : record.get_ref<const Value::object_t&>())
            if (const Field field = index.find(key); field != kFieldCount) {
                at_[field] = &value;
                // The bit says that the key is there, not that its value is of use: a null sets it
                // too, so readers still check the kind of value.
                has_ |= std::uint64_t{1} << field;
            }
    }
    // The fields the record holds, one bit each: a record holds a few of the forty, and the walks
    // over a kind of field (the phones above all) take only those.
    std::uint64_t has() const { return has_; }
    bool hasAny(std::uint64_t bits) const { return (has_ & bits) != 0; }
    // Calls f(field) for each field of `bits` the record holds, in the fields' order.
    template <class F>
    void forEachHeld(std::uint64_t bits, F&& f) const {
        // left & (left - 1) clears the lowest bit set: binary 10100 calls f for fields 2 and 4 and
        // then ends at 0.
        for (std::uint64_t left = has_ & bits; left != 0; left &= left - 1) f(static_cast<Field>(std::countr_zero(left)));
    }
    // The value under the key; null when the record has none.
    const Value* operator[](Field field) const { return at_[field]; }
    // A list with at least one element, else null.
    const Value* list(Field field) const {
        const Value* value = at_[field];
        return value && value->is_array() && !value->empty() ? value : nullptr;
    }

private:
    std::array<const Value*, kFieldCount> at_{};
    std::uint64_t has_ = 0;
};

// Turns a JSON value into one the address book takes. A null becomes no value, which
// setPersonValue and addMultiValueElement refuse without a report.
std::optional<ABScalar> scalarOf(const Value& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return ABScalar(value.get<std::string>());
    if (value.is_number_integer() || value.is_number_unsigned()) return ABScalar(static_cast<std::int64_t>(CVJSON::integerValue(value)));
    if (value.is_number_float()) return ABScalar(value.get<double>());
    return ABScalar(value);  // objects, lists and booleans keep their JSON form
}

// The properties for which setPersonValue insists on a text.
bool isTextProperty(ABPropertyID property) {
    static const std::set<ABPropertyID> text = {
        kABPersonFirstNameProperty,         kABPersonLastNameProperty,          kABPersonMiddleNameProperty,
        kABPersonPrefixProperty,            kABPersonSuffixProperty,            kABPersonNicknameProperty,
        kABPersonFirstNamePhoneticProperty, kABPersonLastNamePhoneticProperty,  kABPersonMiddleNamePhoneticProperty,
        kABPersonOrganizationProperty,      kABPersonJobTitleProperty,          kABPersonDepartmentProperty,
        kABPersonNoteProperty};
    return text.count(property) > 0;
}

std::string describe(const ABScalar& value) {
    if (auto text = std::get_if<std::string>(&value)) return *text;
    if (auto number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (auto real = std::get_if<double>(&value)) return fmt::format("{}", *real);
    if (auto date = std::get_if<Date>(&value)) return date->description();
    return std::get<Value>(value).dump();
}

std::string describe(const ABMultiValue& multi) { return multi.toJson().dump(); }

// No text gives 0, the id that replaceContactForAddressBookVcard and deleteContactForAddressBook
// turn down.
long long idValue(const std::optional<std::string>& text) { return text ? CVJSON::integerValue(std::string_view(*text)) : 0; }

}  // namespace

// RecordFields under a name of the class, so that phoneNumberCount and fillPerson can share one
// reading of a record.
struct CVAddrBookObject::Fields : RecordFields {
    using RecordFields::RecordFields;
};

CVAddrBookObject::CVAddrBookObject() : IOS_VERSION(static_cast<float>(Device::currentDevice().systemVersionNumber())) {}

CVAddrBookObject::~CVAddrBookObject() = default;

std::shared_ptr<ABAddressBook> CVAddrBookObject::newABAddressBook(Error* error) {
    return ABAddressBook::createWithOptions(error);
}

// Makes the shared handle at its first use. A handle that could not be made is not remembered, so
// the next call tries again. The caller gets a shared pointer of its own, which stays good when
// setAddressBook puts another handle in place.
std::shared_ptr<ABAddressBook> CVAddrBookObject::addressBook() {
    std::lock_guard lock(bookMutex_);
    if (!addressBook_) addressBook_ = newABAddressBook();
    return addressBook_;
}

void CVAddrBookObject::setAddressBook(std::shared_ptr<ABAddressBook> book) {
    std::lock_guard lock(bookMutex_);
    addressBook_ = std::move(book);
}

// Answers at once when the status is settled. When the user has not been asked yet, it puts the
// question and blocks the calling thread until the answer is there.
bool CVAddrBookObject::accessToContacts() {
    switch (ABAddressBook::getAuthorizationStatus()) {
        case kABAuthorizationStatusAuthorized: return true;
        case kABAuthorizationStatusRestricted:
        case kABAuthorizationStatusDenied: return false;
        case kABAuthorizationStatusNotDetermined: break;
    }
    auto book = newABAddressBook();
    if (!book) return false;
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false, granted = false;
    book->requestAccessWithCompletion([&](bool yes, const std::optional<Error>&) {
        // The callback writes to locals of the waiting call, so that call must not return before
        // it has run. Notifying under the lock keeps the waiter from leaving, and destroying
        // answered, while notify_all is still at work.
        std::lock_guard lock(mutex);
        granted = yes;
        done = true;
        answered.notify_all();
    });
    std::unique_lock lock(mutex);
    // The test of done catches an answer that came before the wait began, and sends a spurious
    // wake-up back to sleep.
    answered.wait(lock, [&] { return done; });
    return granted;
}

std::size_t CVAddrBookObject::phoneNumberCount(const Value& record) { return phoneNumberCount(Fields(record)); }

// Adds up the lengths of the phone lists: two mobile numbers and one fax make 3. Elements count
// whatever their kind, and a phone key whose value is not a list counts nothing.
std::size_t CVAddrBookObject::phoneNumberCount(const Fields& fields) {
    std::size_t count = 0;
    fields.forEachHeld(kPhoneBits, [&](Field field) {
        if (const Value* numbers = fields[field]; numbers->is_array()) count += numbers->size();
    });
    return count;
}

namespace {
// The server's records of a reply by id, read in place. Open addressing in one
// block: a node of a standard hash map for each record was an allocation and a
// free each, a quarter of building the list of a reply's changes.
class RecordsById {
public:
    // Keeps pointers to the entries of records, which therefore has to outlive the table. Anything
    // but an object leaves slots_ empty.
    explicit RecordsById(const Value& records) {
        if (!records.is_object()) return;
        const auto& entries = records.get_ref<const Value::object_t&>();
        // Doubling from 16 keeps the size a power of two, as the mask needs: 20 entries ask for 40
        // slots and get 64.
        std::size_t capacity = 16;
        while (capacity < 2 * entries.size()) capacity *= 2;  // at most half full: probes stay short
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (const auto& entry : entries) {
            const std::size_t hash = std::hash<std::string_view>{}(entry.first);
            std::size_t at = hash & mask_;
            // Keys of one object are unique; the first is kept all the same, as a map's emplace keeps it.
            while (slots_[at].entry && !(slots_[at].hash == hash && slots_[at].entry->first == entry.first))
                at = (at + 1) & mask_;
            if (!slots_[at].entry) slots_[at] = Slot{&entry, hash};
        }
    }
    // The record under the id; null when the reply has none.
    const Value* find(std::string_view id) const {
        // Without slots there is nothing to probe. With them the walk below ends, since at least
        // half are free.
        if (slots_.empty()) return nullptr;
        const std::size_t hash = std::hash<std::string_view>{}(id);
        for (std::size_t at = hash & mask_; slots_[at].entry; at = (at + 1) & mask_)
            if (slots_[at].hash == hash && slots_[at].entry->first == id) return &slots_[at].entry->second;
        return nullptr;
    }

private:
    struct Slot {
        const Value::object_t::value_type* entry = nullptr;
        // The key's full hash, compared first so that texts are compared only when it matches.
        std::size_t hash = 0;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Sets object[key] = value. The reply's objects keep their order, so a plain
// set walks every key already there: a key not seen before is appended.
void setOnce(Value& object, std::unordered_set<std::string>& seen, const std::string& key, Value value) {
    // seen has to hold exactly the keys of object, or a key could be appended twice; so both start
    // empty and are filled through this function alone. A repeated key takes the normal look-up:
    // the later value wins, in the place of the first.
    if (seen.insert(key).second)
        static_cast<Value::object_t::Container&>(object.get_ref<Value::object_t&>()).emplace_back(key, std::move(value));
    else
        object[key] = std::move(value);
}

std::size_t phonesOf(const ABPerson& person) {
    auto phones = person.copyMultiValue(kABPersonPhoneProperty);
    return phones ? phones->getCount() : 0;
}
}  // namespace

// Builds the upload from the local sync list: the number of contacts, a record for each person
// under its local id, and the ids sorted by kind of change. Without a list or an address book the
// result is an empty object. A cancel ends the loop early and leaves what was read so far, so the
// result alone does not show that it was cut short.
Value CVAddrBookObject::loadContacts(const std::optional<std::vector<CVSyncInfoRef>>& list) {
    Value result = Value::object();
    if (!list) return result;
    auto book = newABAddressBook();
    if (!book) return result;
    result["contact_count"] = fmt::format("{}", book->getPersonCount());
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("-[CVAddrBookObject loadContacts:]", 6);
    // Serves this call only. contactGroupsDic, filled beside it, is a member because
    // replaceContactGroupsGroupName later reads a saved person's groups from it.
    CVBasicModel::IdTable groupNames;
    // From the handle just read: a fresh one would read the whole book again.
    CVBasicManager::model()->getGroupsInfoGroupIdGroupMemberContactGroups(nullptr, &groupNames, nullptr,
                                                                          &contactGroupsDic, book);
    Value items = Value::object(), addIds = Value::array(), updates = Value::object(), deletes = Value::object(),
          equals = Value::object();
    std::unordered_set<std::string> itemIDs, updated, deleted, equal;
    const std::size_t count = list->size();
    // Every person the list names, looked up at once.
    std::vector<ABRecordID> ids;
    ids.reserve(count);
    // Each entry gets an id, kABRecordInvalidID where there is nothing to look up, so that
    // people[index] belongs to (*list)[index]. Leaving entries out would shift all that follow.
    for (const auto& info : *list)
        ids.push_back(info && info->localID && info->type != CVSyncInfo::kDeleted
                          ? static_cast<ABRecordID>(CVJSON::integerValue(std::string_view(*info->localID)))
                          : kABRecordInvalidID);
    const auto people = book->getPeopleWithRecordIDs(ids);
    for (std::size_t index = 0; index < count && !isCancelled; ++index) {
        const auto& info = (*list)[index];
        if (!info || !info->localID) continue;
        const std::string& localID = *info->localID;
        const std::string serverID = info->sourseID.value_or("");
        switch (info->type) {
            case CVSyncInfo::kAdded: addIds.push_back(localID); break;
            case CVSyncInfo::kModified: setOnce(updates, updated, localID, serverID); break;
            case CVSyncInfo::kDeleted: setOnce(deletes, deleted, localID, serverID); break;
            case CVSyncInfo::kUnchanged: setOnce(equals, equal, localID, serverID); break;
            default: break;
        }
        if (info->type != CVSyncInfo::kDeleted) {
            const auto& person = people[index];
            if (person && phonesOf(*person) <= kMaxPhoneNumbers) {
                Value record = CVNetworkPeople::loadContactToNetworkContactGroupsGroupName(*person, contactGroupsDic, groupNames);
                // Only a server id that reads as a number above zero is passed on as contact_id.
                if (CVJSON::integerValue(std::string_view(serverID)) > 0) record["contact_id"] = serverID;
                setOnce(items, itemIDs, localID, std::move(record));
            }
        }
        // 1000 entries report at every twentieth, fifty times in all. Below 50 entries count / 50
        // is 0 and the remainder would be undefined, so the size is tested first.
        if (count >= 50 && index % (count / 50) == 0)
            if (auto d = delegate.lock()) d->readLocalProgress(static_cast<float>(index) / static_cast<float>(count));
    }
    // Parts with nothing in them are left out of the result, not added as empty objects or lists.
    if (!items.empty()) result["items"] = std::move(items);
    if (!addIds.empty()) result["add_ids"] = std::move(addIds);
    if (!deletes.empty()) result["delete_id_map"] = std::move(deletes);
    if (!updates.empty()) result["update_id_map"] = std::move(updates);
    if (!equals.empty()) result["equal_id_map"] = std::move(equals);
    log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    return result;
}

// The map leads from local id to server id; each pair becomes an entry of the given type without a
// record. Anything but an object, such as the null passed for an absent key, adds nothing.
void CVAddrBookObject::updateSyncMapServerDicType(std::vector<CVSyncInfoRef>& list, const Value& map, int type) {
    if (!map.is_object()) return;
    for (const auto& [localID, serverID] : map.items())
        list.push_back(CVSyncInfo::initWithIDSidVcardItemsType(Value(localID), serverID, std::nullopt, type));
}

// Splits a reply in two: the server's answers to the client's own changes go into syncMap, and the
// changes still to be made on the device are returned. When records is given, it gets one pointer
// for each returned change at the same index, null for deletes. They point into reply, which has
// to outlive them. Without records each change holds a copy.
std::optional<std::vector<CVSyncInfoRef>> CVAddrBookObject::getSyncInfosFromSyncResultSyncMap(
    const Value& reply, std::vector<CVSyncInfoRef>* syncMap, std::vector<const Value*>* records) {
    if (!reply.is_object() || !syncMap) return std::nullopt;
    updateSyncMapServerDicType(*syncMap, reply.value("add_id_map", Value()), CVSyncInfo::kAddAccepted);
    updateSyncMapServerDicType(*syncMap, reply.value("update_id_map", Value()), CVSyncInfo::kModifyAccepted);
    updateSyncMapServerDicType(*syncMap, reply.value("equal_id_map", Value()), CVSyncInfo::kFoundEqual);
    updateSyncMapServerDicType(*syncMap, reply.value("delete_id_map", Value()), CVSyncInfo::kDeleteAccepted);
    std::vector<CVSyncInfoRef> list;
    // One change for each id and entry, at most: room made once.
    std::size_t changes = 0;
    for (const char* key : {"server_add_ids", "server_update_id_map", "server_delete_id_map", "shadow_delete_ids"})
        if (auto found = reply.find(key); found != reply.end() && (found->is_array() || found->is_object()))
            changes += found->size();
    list.reserve(changes);
    // The server's records by id, read in place: the reply's object keeps its
    // order and so finds a key only by walking it.
    static const Value noRecords = Value::object();
    const auto found = reply.find("server_items");
    const RecordsById items(found != reply.end() ? *found : noRecords);
    auto recordOf = [&items](std::string_view serverID) { return items.find(serverID); };
    if (records) {
        records->clear();
        records->reserve(changes);
    }
    // A change with its server record: copied into the change, or pointed to beside it.
    auto add = [&](const Value& localID, const Value& serverID, const Value* record, int type) {
        std::optional<Value> copy;
        if (record && !records) copy = *record;
        // list and records grow together, here alone, which keeps their indexes equal.
        list.push_back(CVSyncInfo::initWithIDSidVcardItemsType(localID, serverID, std::move(copy), type));
        if (records) records->push_back(record);
    };
    if (auto adds = reply.find("server_add_ids"); adds != reply.end() && adds->is_array())
        for (const auto& id : *adds) {
            // A text id is looked up where it lies; only a number is made into text.
            std::optional<std::string> number;
            // server_items is keyed by texts, so the number 42 is looked up as the text 42. An id
            // that cannot be made into text is passed over.
            if (!id.is_string() && !(number = CVJSON::stringValue(id))) continue;
            // An add without its record in server_items is dropped, as there would be nothing to
            // write.
            if (const Value* record = recordOf(number ? std::string_view(*number) : id.get_ref<const std::string&>()))
                add(Value(), id, record, CVSyncInfo::kAdded);
        }
    // Here the server id is the key and the local id the value, the reverse of the maps that
    // updateSyncMapServerDicType reads.
    if (auto updates = reply.find("server_update_id_map"); updates != reply.end() && updates->is_object())
        for (const auto& [serverID, localID] : updates->items())
            if (const Value* record = recordOf(serverID)) add(localID, Value(serverID), record, CVSyncInfo::kModified);
    // A delete needs no record and is kept without one, unlike the adds and updates above. The
    // shadow deletes that follow carry no server id either.
    if (auto deletes = reply.find("server_delete_id_map"); deletes != reply.end() && deletes->is_object())
        for (const auto& [serverID, localID] : deletes->items())
            add(localID, Value(serverID), nullptr, CVSyncInfo::kDeleted);
    if (auto shadows = reply.find("shadow_delete_ids"); shadows != reply.end() && shadows->is_array())
        for (const auto& localID : *shadows) add(localID, Value(), nullptr, CVSyncInfo::kDeleted);
    return list;
}

// The number of entries between two saves. Up to 1000 entries, and exactly 2000, use 1000; 1500
// entries use 1500 / 30 = 50, and 5000 use 5000 / 50 = 100. The smallest result is 33, for 1001
// entries, so writeAddress never divides by zero.
long CVAddrBookObject::batchSizeFor(std::size_t count) {
    if (count <= 1000 || count == 2000) return 1000;
    if (count < 2000) return static_cast<long>(count / 30);
    return static_cast<long>(count / 50);
}

// More than a question: each call after a cancel posts kNtfDidCanceled when the delegate is a sync
// network engine. The std::any holds a shared pointer, which keeps the delegate alive for as long
// as a receiver keeps it.
bool CVAddrBookObject::shouldCancel() {
    if (!isCancelled) return false;
    auto d = delegate.lock();
    if (d && d->isSyncNetworkEngine())
        NotificationCenter::defaultCenter().post(kNtfDidCanceled, d.get(), nullptr, std::any(d));
    return true;
}

// Saves the changes gathered in the shared handle. A failure goes to the local log and comes back
// as false; having no handle counts as a failure too, with an error made up here because no book
// could give one.
bool CVAddrBookObject::save() {
    auto book = addressBook();
    Error error;
    if (book && book->save(&error)) return true;
    if (!book) error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByUserError, "no address book"};
    CVBasicManager::model()->writeLocalLog(fmt::format("{}, error: {}", "-[CVAddrBookObject save]", error.message));
    return false;
}

// Applies the changes in order and returns those that a successful save made permanent. An entry
// waits in pending until its batch is saved; a failed save or a cancel keeps it out of the answer.
// records, when given, has to match list index for index, as getSyncInfosFromSyncResultSyncMap
// fills it; otherwise the entries' own copies are used.
std::vector<CVSyncInfoRef> CVAddrBookObject::writeAddress(std::vector<CVSyncInfoRef>& list,
                                                          const std::vector<const Value*>* records) {
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("-[CVAddrBookObject writeAddress:]", 2);
    const long count = static_cast<long>(list.size());
    const long batch = batchSizeFor(list.size());
    auto model = CVBasicManager::model();
    auto result = currnetSyncResult.lock();
    // The entries left out for having too many phone numbers.
    std::set<const CVSyncInfo*> skipped;
    // Entries since the last successful save, and those a save made permanent.
    std::vector<CVSyncInfoRef> pending, committed;
    // The people added since the last successful save, with their entries.
    std::vector<std::pair<CVSyncInfo*, std::shared_ptr<ABPerson>>> added;
    // A batch's entries, and every entry at most: room made once, not grown contact by contact.
    pending.reserve(static_cast<std::size_t>(std::min(batch, count)));
    added.reserve(static_cast<std::size_t>(std::min(batch, count)));
    committed.reserve(static_cast<std::size_t>(count));
    // To be called only after a successful save. added holds plain pointers to the entries, which
    // stay good because list shares their ownership throughout.
    auto commit = [&] {
        committed.insert(committed.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
        pending.clear();
        // Saved people know their record ids; they are let go as soon as their entries have them.
        for (const auto& [entry, person] : added)
            if (const ABRecordID id = person->getRecordID(); id != kABRecordInvalidID) entry->localID = std::to_string(id);
        added.clear();
    };
    bool saveFailed = false;
    long i = 0;
    // The handle new people go into, asked for once (under its lock) until it is let go for a new one.
    std::shared_ptr<ABAddressBook> writing;
    // Both are let go together: save() takes its handle from addressBook(), so people added to an
    // older one kept in writing would not be saved by it.
    const auto renewBook = [&] {
        allocNewAddressBookRef();
        writing.reset();
    };
    // The step for entry i, made once: a closure this large is an allocation each time it becomes a std::function.
    const std::function<void()> step = [&] {
        const auto& entry = list[static_cast<std::size_t>(i)];
        static const Value none;
        // The pointer from records comes first, then the entry's own copy. Without either, record
        // refers to the null value none, which counts no phone numbers and which
        // replaceContactForAddressBookVcard turns down.
        const Value* given = records ? (*records)[static_cast<std::size_t>(i)]
                                     : entry->vcardItems ? &*entry->vcardItems : nullptr;
        const Value& record = given ? *given : none;
        // Turns false only for a record over the limit of phone numbers.
        bool written = true;
        switch (entry->type) {
            case CVSyncInfo::kAdded: {
                if (!given) break;
                const Fields fields(record);
                if (phoneNumberCount(fields) > kMaxPhoneNumbers) {
                    written = false;
                } else if (!record.is_null()) {
                    auto person = ABPerson::create();
                    if (!writing) writing = addressBook();
                    fillPerson(fields, person, writing.get());
                    // The person has no record id before the save, so it is kept with its entry
                    // for commit to fetch the id.
                    added.emplace_back(entry.get(), std::move(person));
                }
                break;
            }
            case CVSyncInfo::kModified:
                if (phoneNumberCount(record) > kMaxPhoneNumbers) written = false;
                else replaceContactForAddressBookVcard(static_cast<int>(idValue(entry->localID)), record);
                break;
            case CVSyncInfo::kDeleted:
                deleteContactForAddressBook(static_cast<int>(idValue(entry->localID)));
                break;
            default: break;
        }
        if (!written) {
            if (result) {
                // The sync's history keeps the record of a contact left out.
                if (given && !entry->vcardItems) entry->vcardItems = *given;
                if (!result->exceptionalContact) result->exceptionalContact.emplace();
                result->exceptionalContact->push_back(entry);
            }
            skipped.insert(entry.get());
        } else {
            pending.push_back(entry);
        }
        const long n = i + 1;
        if (n % batch == 0) {
            // Tested before the save, so a batch cancelled here is neither saved nor returned. The
            // return leaves only this step; the tests in the loop and after it see the cancel
            // again.
            if (shouldCancel()) return;
            if (auto d = delegate.lock()) d->ItemForAddrBookAtIndexPathTotal(n, count);
            if (!save()) {
                saveFailed = true;
                pending.clear();
                added.clear();
                return;
            }
            commit();
            // Comes after the save and commit, so nothing unsaved sits in the handle that is let
            // go. With a batch of 100 this happens every 2000 entries.
            if (n % (20 * batch) == 0) renewBook();
        }
        // Saves the rest after the last full batch: 1040 entries in batches of 34 leave 20 over.
        // When the last batch was full, pending is already empty and this commit adds nothing.
        if (i == count - 1) {
            if (save()) {
                commit();
            } else {
                pending.clear();
                added.clear();
            }
            renewBook();
        }
    };
    for (; i < count && !saveFailed; ++i) {
        // A cancel between two entries stops the writing, and the entries saved so far are still
        // returned.
        if (shouldCancel()) return committed;
        model->excuteWriteAddressLoop(step);
    }
    // The entries left out are taken off addlocal. A run that a cancel ended inside the loop does
    // not get here and leaves the number as it was.
    if (result) result->addlocal = result->count(result->addlocal) - static_cast<long long>(skipped.size());
    if (!shouldCancel()) {
        if (auto d = delegate.lock()) d->ItemForAddrBookAtIndexPathTotal(count, count);
        log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    }
    return committed;
}

// Carries out a whole reply. The answer starts with the server's replies to the client's own
// changes, followed by the changes that writeAddress saved. No value comes back when the address
// book cannot be opened, which also sets lastWriteError, or when the sync was cancelled.
std::optional<std::vector<CVSyncInfoRef>> CVAddrBookObject::writeAddressBookCVSyncResult(
    const Value& reply, const std::shared_ptr<CVSyncResult>& result) {
    // Marks the object as writing and lends it the result that writeAddress reads. The destructor
    // undoes both on each way out, an early return or an exception included.
    struct Writing {
        CVAddrBookObject& self;
        explicit Writing(CVAddrBookObject& s, const std::shared_ptr<CVSyncResult>& r) : self(s) {
            self.writing = true;
            self.currnetSyncResult = r;
        }
        ~Writing() {
            self.writing = false;
            self.currnetSyncResult.reset();
        }
    } scope(*this, result);
    lastWriteError.reset();
    allocNewAddressBookRef();
    std::vector<CVSyncInfoRef> returned;
    // The server's records are read in place from the reply, unless a delegate is there to see the changes
    // with them: copying every record into its change doubled the memory of a large restore.
    auto io = addressBookIODelegate.lock();
    std::vector<const Value*> records;
    std::vector<CVSyncInfoRef> list = getSyncInfosFromSyncResultSyncMap(reply, &returned, io ? nullptr : &records)
                                          .value_or(std::vector<CVSyncInfoRef>{});
    if (io) io->addrBookObjectWillWrittenToAddressWithContactInfos(*this, list);
    // A reply without changes for the device needs no handle; the delegates are still told and the
    // accepted entries still returned.
    if (!list.empty()) {
        Error error;
        auto book = newABAddressBook(&error);
        if (!book) {
            // Nothing can be written: no success may be reported.
            lastWriteError = error;
            CV_SYNC_LOG("the address book cannot be opened for writing: {}", error.message);
            return std::nullopt;
        }
        // From here on addressBook() hands out this handle, until writeAddress renews it, so the
        // people, their groups and save() all meet in one place. It has to be set before the
        // writing starts.
        setAddressBook(book);
        auto model = CVBasicManager::model();
        CVBasicModel::NameTable names;
        // Through the write's own handle: a handle of its own read the whole book once for the groups,
        // and the write's read it again when it changed or removed a saved contact.
        model->getGroupsInfoGroupIdGroupMemberContactGroups(&names, nullptr, nullptr, nullptr, book);
        groupNamesDic = std::move(names);
        // People left from an earlier write would otherwise be joined to their groups again.
        contactAndGroup.clear();
        const int syncType = result && result->syntype ? *result->syntype : 0;
        std::vector<CVSyncInfoRef> written;
        // For these sync types the member groups are read before the write, because the clean-up
        // afterwards compares with that state; read later, it would already include the changes.
        if (syncType == 4 || syncType == 5 || syncType == 11 || syncType == 12) {
            auto before = model->getMemberGroupIDsGroupIDs(true, std::nullopt);
            written = writeAddress(list, io ? nullptr : &records);
            model->deleteNoMemberGroupsAfterSyncComparedToBefore(before);
        } else {
            written = writeAddress(list, io ? nullptr : &records);
        }
        returned.insert(returned.end(), std::make_move_iterator(written.begin()), std::make_move_iterator(written.end()));
        // Runs after writeAddress because only a save gives new people the record ids that are
        // written here. The shared pointers in contactAndGroup have kept them alive since commit
        // let go of its own.
        if (!contactAndGroup.empty()) {
            model->updateAddContactToGroupSql([this, model] {
                for (const auto& [group, people] : contactAndGroup)
                    for (const auto& person : people) model->sql_addContactToGroupWithGroupID(person->getRecordID(), group);
            });
        }
    }
    if (shouldCancel()) return std::nullopt;
    if (auto d = delegate.lock()) d->allDataControlFinished();
    if (auto told = addressBookIODelegate.lock()) told->addrBookObjectDidWrittenToAddressWithContactInfos(*this, list);
    return returned;
}

// On return the person is in the shared handle but not yet saved; that takes a save(). A null
// record gives a null pointer.
std::shared_ptr<ABPerson> CVAddrBookObject::newContactRecordRefAddToAddressBook(const Value& record) {
    auto person = ABPerson::create();
    if (record.is_null()) return nullptr;
    replaceOneContactRecord(record, person);
    return person;
}

// Replaces the contents instead of merging them: the properties are removed first, so a value the
// record does not hold disappears. The person itself stays, and its record id with it. False for
// an id of 0, a null record, or a person who is not in the book.
bool CVAddrBookObject::replaceContactForAddressBookVcard(int recordID, const Value& record) {
    if (recordID == 0 || record.is_null()) return false;
    auto book = addressBook();
    if (!book) return false;
    auto person = book->getPersonWithRecordID(recordID);
    if (!person) return false;
    // A property that fillPerson writes has to be listed here, or a modified contact would keep
    // its old value when the record lacks the field.
    static const std::vector<ABPropertyID> cleared = {
        kABPersonFirstNameProperty,         kABPersonLastNameProperty,         kABPersonMiddleNameProperty,
        kABPersonPrefixProperty,            kABPersonSuffixProperty,           kABPersonNicknameProperty,
        kABPersonFirstNamePhoneticProperty, kABPersonLastNamePhoneticProperty, kABPersonMiddleNamePhoneticProperty,
        kABPersonOrganizationProperty,      kABPersonJobTitleProperty,         kABPersonDepartmentProperty,
        kABPersonEmailProperty,             kABPersonBirthdayProperty,         kABPersonNoteProperty,
        kABPersonAddressProperty,           kABPersonDateProperty,             kABPersonPhoneProperty,
        kABPersonInstantMessageProperty,    kABPersonURLProperty,              kABPersonRelatedNamesProperty,
        kABPersonSocialProfileProperty};
    for (ABPropertyID property : cleared) person->removeValue(property);
    replaceOneContactRecord(record, person);
    return true;
}

// The model hears of the delete only once the handle has removed the person. The address book
// itself changes with the next save().
bool CVAddrBookObject::deleteContactForAddressBook(int recordID) {
    if (recordID == 0) return false;
    auto book = addressBook();
    if (!book) return false;
    auto person = book->getPersonWithRecordID(recordID);
    if (!person || !book->removeRecord(person)) return false;
    CVBasicManager::model()->sql_deleteContacts(recordID);
    return true;
}

// Takes year, month and day joined by dashes: 1990-05-17 has three parts and gives noon of that
// day, while 1990-05 has two and gives no date.
std::optional<Date> CVAddrBookObject::dateObjectFromString(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto dash = text.find('-', start);
        // At the last part dash is npos, so the count is huge and substr cuts it to the end of the
        // text.
        parts.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    DateComponents components;
    components.setValue(CalendarUnit::Year, CVJSON::integerValue(std::string_view(parts[0])));
    components.setValue(CalendarUnit::Month, CVJSON::integerValue(std::string_view(parts[1])));
    components.setValue(CalendarUnit::Day, CVJSON::integerValue(std::string_view(parts[2])));
    // Noon leaves room on both sides: read in a time zone a few hours away, the date still falls
    // on the same day, which midnight would not do further west.
    components.setValue(CalendarUnit::Hour, 12);
    return Calendar::current().dateFromComponents(components);
}

// Names the kind of a value for the report of addMultiValueElement.
std::string CVAddrBookObject::typeName(const ABScalar& value) {
    if (std::holds_alternative<std::string>(value)) return "CFStringRef";
    if (std::holds_alternative<Date>(value)) return "CFDateRef";
    if (auto json = std::get_if<Value>(&value)) {
        if (json->is_object()) return "CFDictionaryRef";
        return fmt::format("[{}](CFTypeID)", json->is_array() ? 19 : json->is_boolean() ? 21 : 1);
    }
    return "[22](CFTypeID)";  // numbers
}

// Checks the kind of a value before the address book gets it: the text properties take a text and
// the birthday a date, while others go straight to setValue. A mismatch is logged, copied into
// error when the caller passed one, and answered with false. Having no value is false too, but
// without a report.
bool CVAddrBookObject::setPersonValue(ABPerson& person, ABPropertyID property, const std::optional<ABScalar>& value,
                                      Error* error) {
    if (!value) return false;
    const char* wanted = nullptr;
    if (isTextProperty(property) && !std::holds_alternative<std::string>(*value)) wanted = "CFStringRef";
    if (property == kABPersonBirthdayProperty && !std::holds_alternative<Date>(*value)) wanted = "CFDateRef";
    if (wanted) {
        const std::string reason = fmt::format(
            "AddressBook setting value type error. value: {}, perperty: {}. Value should be {} type!", describe(*value),
            property, wanted);
        CV_SYNC_LOG("{}", reason);
        if (error) *error = Error{kInvalidArgument, 0, reason};
        return false;
    }
    return person.setValue(property, *value, error);
}

// Adds one element if its kind is the one the multi-value holds. A misfit is reported and left
// out, and the elements already there stay.
bool CVAddrBookObject::addMultiValueElement(ABMultiValue& multi, const std::optional<ABScalar>& value,
                                            const std::string& label, Error* error) {
    if (!value) return false;
    // The type of a multi-value is its element type with kABMultiValueMask set; clearing that bit
    // leaves the type to compare with.
    const int element = multi.getPropertyType() & ~kABMultiValueMask;
    bool fits = false;
    const char* kind = nullptr;
    switch (element) {
        case kABStringPropertyType: fits = std::holds_alternative<std::string>(*value); kind = "kABStringPropertyType"; break;
        case kABDictionaryPropertyType: {
            auto json = std::get_if<Value>(&*value);
            fits = json && json->is_object();
            kind = "kABDictionaryPropertyType";
            break;
        }
        case kABDateTimePropertyType: fits = std::holds_alternative<Date>(*value); kind = "kABDateTimePropertyType"; break;
        default: return false;
    }
    if (!fits) {
        const std::string reason = fmt::format(
            "AddressBook setting value type error. \nMultiValue: {}, Value: {} \nMultiValue Type is {}, but value type is {}",
            describe(multi), describe(*value), kind, typeName(*value));
        CV_SYNC_LOG("{}", reason);
        if (error) *error = Error{kInvalidArgument, 0, reason};
        return false;
    }
    return multi.addValueAndLabel(*value, label);
}

// Sets only a text; an absent key or a value of another kind leaves the property as it was.
bool CVAddrBookObject::setRecordValueFromDicKeyProperty(const std::shared_ptr<ABPerson>& person, const Value& record,
                                                        std::string_view key, ABPropertyID property) {
    if (!person || !record.is_object() || key.empty()) return false;
    auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return false;
    return setPersonValue(*person, property, scalarOf(*found), nullptr);
}

// The elements are checked one by one, so a refused one does not keep out those after it.
void CVAddrBookObject::addMultiValueFromDicKeyLabel(ABMultiValue& multi, const Value& record, std::string_view key,
                                                    std::string_view label) {
    if (!record.is_object() || key.empty() || label.empty()) return;
    auto found = record.find(key);
    if (found == record.end() || !found->is_array() || found->empty()) return;
    const std::string text(label);
    for (const auto& element : *found) addMultiValueElement(multi, scalarOf(element), text, nullptr);
}

// Adds a list of addresses under one label. The multi-value is made at the first list and then
// shared, so the home and work addresses of a contact end up in one property.
void CVAddrBookObject::addOneAddrToAddressBookAddrLableType(const Value& value, std::optional<ABMultiValue>& addresses,
                                                            const std::string& label) {
    if (!value.is_array()) return;
    if (!addresses) addresses = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
    // The names do not match one to one: the record's state goes to the country and its area to
    // the state. A record with state France and city Paris gives country France and city Paris.
    static const std::vector<std::pair<const char*, const char*>> parts = {
        {"state", kABPersonAddressCountryKey}, {"area", kABPersonAddressStateKey}, {"city", kABPersonAddressCityKey},
        {"street", kABPersonAddressStreetKey}, {"postal_code", kABPersonAddressZIPKey}};
    for (const auto& element : value) {
        // Ends the list instead of skipping: elements after the first empty or unfit one are not
        // taken, those before it stay.
        if (!element.is_object() || element.empty()) break;
        Value address = Value::object();
        for (const auto& [from, to] : parts)
            if (element.contains(from)) address[to] = element[from];
        addMultiValueElement(*addresses, ABScalar(address), label, nullptr);
    }
}

namespace {
// A text field of the record set on the person; false when the record holds
// no text there. Text properties take texts, so no check of its kind is left.
bool setText(ABPerson& person, const Value* value, ABPropertyID property) {
    if (!value || !value->is_string()) return false;
    return person.setText(property, value->get_ref<const std::string&>());
}

// Each element of a list field added under the label. Texts go straight into
// a multi-value of texts; any other element takes addMultiValueElement's
// checks and, when refused, its report.
void addEach(ABMultiValue& multi, const Value* list, const std::string& text) {
    if (!list) return;
    // Counts what is already there, since several fields are gathered in one multi-value.
    multi.reserve(multi.getCount() + list->size());
    const bool takesText = (multi.getPropertyType() & ~kABMultiValueMask) == kABStringPropertyType;
    for (const auto& element : *list) {
        if (takesText && element.is_string())
            multi.addTextAndLabel(element.get_ref<const std::string&>(), text);
        else CVAddrBookObject::addMultiValueElement(multi, scalarOf(element), text, nullptr);
    }
}
}  // namespace

void CVAddrBookObject::replaceOneContactRecord(const Value& record, const std::shared_ptr<ABPerson>& person) {
    fillPerson(Fields(record), person);
}

// Maps a record to a person, then adds the person to the handle and settles the groups. It sets
// what the record holds and removes no property, so a saved person has to be cleared beforehand,
// as replaceContactForAddressBookVcard does. Without into, the shared handle is used.
void CVAddrBookObject::fillPerson(const Fields& fields, const std::shared_ptr<ABPerson>& person, ABAddressBook* into) {
    auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
    auto emails = ABMultiValue::createMutable(kABMultiStringPropertyType);
    auto urls = ABMultiValue::createMutable(kABMultiStringPropertyType);
    auto dates = ABMultiValue::createMutable(kABMultiDateTimePropertyType);
    // Made only when the record holds such a field, so both are tested before they are counted
    // below.
    std::optional<ABMultiValue> messages, addresses;

    bool named = false;
    // With |= each setText runs; a chain of || would stop at the first name that was set and leave
    // out the others.
    named |= setText(*person, fields[kFamilyName], kABPersonLastNameProperty);
    named |= setText(*person, fields[kMiddleName], kABPersonMiddleNameProperty);
    named |= setText(*person, fields[kGivenName], kABPersonFirstNameProperty);
    named |= setText(*person, fields[kNickName], kABPersonNicknameProperty);
    // The whole name serves as first name only when none of the four above was set: with
    // given_name Ann and name Ann Lee, just Ann is written.
    if (!named) setText(*person, fields[kName], kABPersonFirstNameProperty);
    setText(*person, fields[kPrefix], kABPersonPrefixProperty);
    setText(*person, fields[kSuffix], kABPersonSuffixProperty);

    static const std::string other = kABOtherLabel, work = kABWorkLabel, home = kABHomeLabel;
    const auto& labels = phoneLabels();
    // Goes in the order of the enum, so mobile numbers come first and faxes last, whatever the
    // order in the record.
    fields.forEachHeld(kPhoneBits, [&](Field field) { addEach(phones, fields.list(field), labels[field - kFirstPhone]); });
    if (fields.hasAny(kMailBits)) {
        addEach(emails, fields.list(kEmail), other);
        addEach(emails, fields.list(kWorkMail), work);
        addEach(emails, fields.list(kHomeMail), home);
        addEach(emails, fields.list(kOtherMail), other);
    }

    if (fields.hasAny(kDateBits)) {
        // A person has one birthday, so only the first element is read, while the anniversaries
        // below are all taken. Texts that give no date are passed over.
        if (auto birthday = fields.list(kBirthday); birthday && (*birthday)[0].is_string())
            if (auto date = dateObjectFromString((*birthday)[0].get<std::string>()))
                setPersonValue(*person, kABPersonBirthdayProperty, ABScalar(*date), nullptr);
        if (auto anniversaries = fields.list(kAnniversary))
            for (const auto& text : *anniversaries)
                if (text.is_string())
                    if (auto date = dateObjectFromString(text.get<std::string>()))
                        addMultiValueElement(dates, ABScalar(*date), kABPersonAnniversaryLabel, nullptr);
    }

    if (fields.hasAny(kMessageBits)) {
        messages = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
        static const std::pair<Field, const char*> services[] = {{kQQ, kABPersonInstantMessageServiceQQ},
                                                                 {kMSN, kABPersonInstantMessageServiceMSN}};
        // Each user name becomes a small dictionary of service and name, the kind of element this
        // multi-value accepts.
        for (const auto& [field, service] : services)
            if (auto names = fields.list(field))
                for (const auto& name : *names)
                    addMultiValueElement(*messages,
                                         ABScalar(Value{{kABPersonInstantMessageServiceKey, service},
                                                        {kABPersonInstantMessageUsernameKey, name}}),
                                         kABOtherLabel, nullptr);
    }

    if (fields.hasAny(kAddressBits)) {
        // A plain address goes under the work label, unlike a plain email or website, which goes
        // under other.
        static const std::pair<Field, const char*> places[] = {
            {kAddress, kABWorkLabel}, {kHomeAddress, kABHomeLabel}, {kWorkAddress, kABWorkLabel}, {kOtherAddress, kABOtherLabel}};
        for (const auto& [field, label] : places)
            if (const Value* place = fields[field]) addOneAddrToAddressBookAddrLableType(*place, addresses, label);
    }

    if (fields.hasAny(kWebsiteBits)) {
        addEach(urls, fields.list(kWebsite), other);
        addEach(urls, fields.list(kWorkWebsite), work);
        addEach(urls, fields.list(kHomeWebsite), home);
        addEach(urls, fields.list(kOtherWebsite), other);
    }

    if (auto org = fields.list(kOrg); org && (*org)[0].is_object()) {
        // Its keys read in one walk: a look-up of each of the three walked it three times.
        const Value *company = nullptr, *department = nullptr, *position = nullptr;
        // Only the first element of org is read. A key it lacks leaves its pointer null, which
        // setText takes as nothing to set.
        for (const auto& [key, value] : (*org)[0].get_ref<const Value::object_t&>()) {
            if (key == "company") company = &value;
            else if (key == "department") department = &value;
            else if (key == "position") position = &value;
        }
        setText(*person, company, kABPersonOrganizationProperty);
        setText(*person, department, kABPersonDepartmentProperty);
        setText(*person, position, kABPersonJobTitleProperty);
    }
    // Only the first note is kept; setPersonValue refuses and reports one of another kind, such as
    // a number.
    if (auto note = fields.list(kNote)) setPersonValue(*person, kABPersonNoteProperty, scalarOf((*note)[0]), nullptr);

    // Empty multi-values are not set, so the property stays absent. The others are moved out and
    // must not be used afterwards.
    if (dates.getCount() > 0) person->setValue(kABPersonDateProperty, std::move(dates));
    if (messages && messages->getCount() > 0) person->setValue(kABPersonInstantMessageProperty, std::move(*messages));
    if (phones.getCount() > 0) person->setValue(kABPersonPhoneProperty, std::move(phones));
    if (emails.getCount() > 0) person->setValue(kABPersonEmailProperty, std::move(emails));
    if (urls.getCount() > 0) person->setValue(kABPersonURLProperty, std::move(urls));
    if (addresses && addresses->getCount() > 0) person->setValue(kABPersonAddressProperty, std::move(*addresses));

    // Keeps the shared handle alive while into points at it; a caller who passes into has to do
    // that itself.
    std::shared_ptr<ABAddressBook> held;
    if (!into) {
        held = addressBook();
        into = held.get();
    }
    if (into) into->addRecord(person);
    // A record without group_name is treated as one with an empty list of groups.
    static const Value noNames = Value::array();
    const Value* names = fields[kGroupName] ? fields[kGroupName] : &noNames;
    replaceContactGroupsGroupName(person, *names);
}

// Makes the person's groups match the names. A saved person in groups 3 and 5 whose names stand
// for 5 and 8 leaves 3, joins 8 and stays in 5. If names is not a list, nothing changes.
void CVAddrBookObject::replaceContactGroupsGroupName(const std::shared_ptr<ABPerson>& person, const Value& names) {
    if (!names.is_array()) return;
    // A new person named in no group joins none (a saved one leaves those it was in).
    if (names.empty() && person->getRecordID() == kABRecordInvalidID) return;
    auto model = CVBasicManager::model();
    auto book = addressBook();
    std::vector<ABRecordID> targets;
    for (const auto& name : names) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) continue;
        const std::string& text = name.get_ref<const std::string&>();
        auto found = groupNamesDic.find(text);
        if (found != groupNamesDic.end()) {
            targets.push_back(found->second);
            continue;
        }
        const ABRecordID id = model->addressBookRefAddGroupwithNameWithError(book, text, nullptr);
        // An id of -1 stands for no group, and the name is passed over. Any other id is remembered
        // by name, so the next contact naming the group finds it and does not make a second one.
        if (id != -1) {
            targets.push_back(id);
            groupNamesDic[text] = id;
        }
    }
    const ABRecordID personID = person->getRecordID();
    if (personID != kABRecordInvalidID) {
        std::vector<ABRecordID> current;
        // The memberships come from the table that loadContacts filled, not from the book. A
        // person not found there counts as being in no group, so there is none to leave.
        if (auto found = contactGroupsDic.find(personID); found != contactGroupsDic.end()) current = found->second;
        std::vector<ABRecordID> leave;
        for (ABRecordID group : current)
            if (std::find(targets.begin(), targets.end(), group) == targets.end()) leave.push_back(group);
        model->addressBookRefRemoveContactFromGroupArrayWithRecordID(book, leave, personID);
        // Groups the person is already in are taken out, so that only new memberships are made
        // below.
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [&current](ABRecordID g) {
                                         return std::find(current.begin(), current.end(), g) != current.end();
                                     }),
                      targets.end());
    }
    for (ABRecordID group : targets) {
        // Ids from 0 up are joined at once. Those below -1 wait in contactAndGroup, from which
        // writeAddressBookCVSyncResult records the membership after the save.
        if (group >= 0) model->addressBookRefAddContactToGroupGroupIDWithError(book, person, group, nullptr);
        else if (group < -1) contactAndGroup[group].push_back(person);
    }
}
