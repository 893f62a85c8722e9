/*
 * Checks how a sync reply is written into the address book and how contacts are read back for an
 * upload. A test builds a reply, has CVAddrBookObject write it, and compares the returned list of
 * changes with what a newly opened handle finds. Recorder acts as the delegate and HandleWatch as
 * the model, which shows batches, progress and handle changes from inside a write. The model
 * behind CVBasicManager is shared, so a test that replaces it has to put the old one back.
 */
#include "AddressBookSupport.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "SyncLibary/Common/CVNetworkPeople.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "platform/foundation/NotificationCenter.h"

using namespace platform;
using synctest::addGroup;
using synctest::addPerson;
using synctest::openBook;

namespace {

// Notes each progress step and finish. onItem runs inside the progress call, which lets a test act
// in the middle of a write, and engine is the answer given by isSyncNetworkEngine().
struct Recorder : CVAddrBookDelegate {
    std::vector<std::pair<long, long>> items;
    int finished = 0;
    std::function<void(long)> onItem;
    bool engine = false;
    void ItemForAddrBookAtIndexPathTotal(long done, long total) override {
        items.emplace_back(done, total);
        if (onItem) onItem(done);
    }
    void allDataControlFinished() override { ++finished; }
    bool isSyncNetworkEngine() const override { return engine; }
};

// A sync reply that adds these records from the cloud, server ids 1001...
Value addsReply(const std::vector<Value>& records) {
    Value reply = {{"server_add_ids", Value::array()}, {"server_items", Value::object()}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The id list and the record table are tied by index: records[0] becomes "1001" and
        // records[1] "1002".
        const std::string id = std::to_string(1001 + i);
        reply["server_add_ids"].push_back(id);
        reply["server_items"][id] = records[i];
    }
    return reply;
}

// Reads a contact the way an upload presents it, groups included. The handle is new, so only saved
// changes show. A missing person fails the check and gives an empty Value.
Value readBack(ABRecordID id) {
    auto book = openBook();
    auto person = book->getPersonWithRecordID(id);
    EXPECT_TRUE(person);
    if (!person) return Value();
    CVBasicModel::IdTable names;
    CVBasicModel::MemberTable contactGroups;
    // Group names and memberships are not part of the person record, so both tables are fetched
    // before the contact is converted.
    CVBasicManager::model()->getGroupsInfoGroupIdGroupMemberContactGroups(nullptr, &names, nullptr, &contactGroups);
    return CVNetworkPeople::loadContactToNetworkContactGroupsGroupName(*person, contactGroups, names);
}

// Makes n different numbers from 13900001000 on, so none can be merged as a duplicate.
Value numbers(std::size_t n) {
    Value list = Value::array();
    for (std::size_t i = 0; i < n; ++i) list.push_back("1390000" + std::to_string(1000 + i));
    return list;
}

}  // namespace

// Gives each test a new writer, delegate and result. The result starts as a run of type 2, and a
// test that needs another type sets it before the write.
class AddressBookSyncTest : public synctest::AddressBookTestBase {
protected:
    void SetUp() override {
        AddressBookTestBase::SetUp();
        book = std::make_shared<CVAddrBookObject>();
        book->delegate = recorder;
        result = std::make_shared<CVSyncResult>();
        result->syntype = 2;
    }
    std::vector<CVSyncInfoRef> write(const Value& reply) {
        // No value means the write failed or was cancelled, while an empty list means there was
        // nothing to change. This helper takes the first as a test failure, so tests that expect
        // it call the writer directly.
        auto written = book->writeAddressBookCVSyncResult(reply, result);
        EXPECT_TRUE(written);
        return written.value_or(std::vector<CVSyncInfoRef>{});
    }
    ABRecordID writeOne(const Value& record) {
        auto written = write(addsReply({record}));
        EXPECT_EQ(written.size(), 1u);
        // The entry carries the phone's record id as text, so it is turned back into a number for
        // the lookup.
        return written.empty() ? kABRecordInvalidID : static_cast<ABRecordID>(std::stoi(*written[0]->localID));
    }
    std::shared_ptr<CVAddrBookObject> book;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<CVSyncResult> result;
};

// The server's general keys come back under labelled ones: tel as work_tel, car_tel as other_tel,
// fax as other_fax, email as other_mail, address as work_address and website as other_website.
TEST_F(AddressBookSyncTest, ARecordWrittenToThePhoneReadsBackUnderThePhonesKeys) {
    const Value record = Value::parse(R"({
        "family_name": "王", "given_name": "小明", "name": "ignored", "prefix": "Dr",
        "tel": ["0571-1"], "car_tel": ["0571-2"], "mobile": ["13800000001", "13800000002"], "fax": ["0571-3"],
        "email": ["a@x.cn"], "work_mail": ["b@x.cn"],
        "birthday": ["1990-1-5"], "anniversary": ["2010-10-01", "bad"],
        "qq": ["12345"], "msn": ["m@live.cn"],
        "address": [{"city": "杭州", "street": "文三路", "postal_code": "310000"}, "x", {"city": "lost"}],
        "website": ["w.cn"], "org": [{"company": "Dovra", "position": "dev"}], "note": ["备注"],
        "group_name": ["同事", ""]})");
    const ABRecordID id = writeOne(record);
    const Value back = readBack(id);
    EXPECT_EQ(back["family_name"], "王");
    EXPECT_EQ(back["given_name"], "小明");
    EXPECT_EQ(back["prefix"], "Dr");
    EXPECT_EQ(back["work_tel"], Value::array({"0571-1"}));
    EXPECT_EQ(back["other_tel"], Value::array({"0571-2"}));
    EXPECT_EQ(back["mobile"], Value::array({"13800000001", "13800000002"}));
    EXPECT_EQ(back["other_fax"], Value::array({"0571-3"}));
    EXPECT_EQ(back["other_mail"], Value::array({"a@x.cn"}));
    EXPECT_EQ(back["work_mail"], Value::array({"b@x.cn"}));
    // Dates come back padded, 1990-1-5 as 1990-01-05. The unreadable "bad" among the anniversaries
    // is left out without spoiling the rest of the record.
    EXPECT_EQ(back["birthday"], Value::array({"1990-01-05"}));
    EXPECT_EQ(back["anniversary"], Value::array({"2010-10-01"}));
    EXPECT_EQ(back["qq"], Value::array({"12345"}));
    EXPECT_EQ(back["msn"], Value::array({"m@live.cn"}));
    // Of the three addresses only the first comes back: neither the text "x" nor the dictionary
    // after it is written.
    EXPECT_EQ(back["work_address"], Value::parse(R"([{"city": "杭州", "street": "文三路", "postal_code": "310000"}])"));
    EXPECT_EQ(back["other_website"], Value::array({"w.cn"}));
    EXPECT_EQ(back["org"], Value::parse(R"([{"company": "Dovra", "position": "dev"}])"));
    EXPECT_EQ(back["note"], "备注");
    // The empty group name makes no group.
    EXPECT_EQ(back["group_name"], Value::array({"同事"}));
    EXPECT_FALSE(back.contains("name"));

    // Without a given or family name, the name field becomes the given name. The first record sent
    // its note as an array and kept it; here the note is plain text and is dropped.
    const ABRecordID named = writeOne(Value::parse(R"({"name": "Only", "note": "plain text is not written"})"));
    const Value second = readBack(named);
    EXPECT_EQ(second["given_name"], "Only");
    EXPECT_FALSE(second.contains("note"));
}

TEST_F(AddressBookSyncTest, LabelsReadAsKeys) {
    auto phoneBook = openBook();
    auto person = ABPerson::create();
    auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
    // A label the client has no key for reads as other_tel, and so does the main-phone label. The
    // second label is the raw form of the system's home label and gives home_tel.
    phones.addValueAndLabel(ABScalar("1"), "my own label");
    phones.addValueAndLabel(ABScalar("2"), "_$!<HOME>!$_");
    phones.addValueAndLabel(ABScalar("3"), kABPersonPhoneMainLabel);
    person->setValue(kABPersonPhoneProperty, phones);
    auto messages = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
    messages.addValueAndLabel(ABScalar(Value{{kABPersonInstantMessageServiceKey, kABPersonInstantMessageServiceMSN},
                                             {kABPersonInstantMessageUsernameKey, "m"}}), kABOtherLabel);
    // The AIM entry has no key in the result, while the MSN entry next to it is kept.
    messages.addValueAndLabel(ABScalar(Value{{kABPersonInstantMessageServiceKey, kABPersonInstantMessageServiceAIM},
                                             {kABPersonInstantMessageUsernameKey, "a"}}), kABOtherLabel);
    person->setValue(kABPersonInstantMessageProperty, messages);
    auto addresses = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
    // An address without any field still counts as an address and comes back as an empty object.
    addresses.addValueAndLabel(ABScalar(Value::object()), kABHomeLabel);
    person->setValue(kABPersonAddressProperty, addresses);
    phoneBook->addRecord(person);
    ASSERT_TRUE(phoneBook->save());
    const Value back = readBack(person->getRecordID());
    EXPECT_EQ(back["other_tel"], Value::array({"1", "3"}));
    EXPECT_EQ(back["home_tel"], Value::array({"2"}));
    EXPECT_EQ(back["msn"], Value::array({"m"}));
    EXPECT_EQ(back["home_address"], Value::parse("[{}]"));
    // Four keys in all, so neither the AIM entry nor a field the contact lacks leaves a key
    // behind.
    EXPECT_EQ(back.size(), 4u) << back;

    const Value empty = readBack(addPerson("x", 0));
    EXPECT_EQ(empty, Value({{"given_name", "x"}}));
}

// The setters check the value's type themselves, return false and fill in the error. A first name
// needs text, a birthday needs a date, and an element of a dictionary multi-value needs a
// dictionary.
TEST_F(AddressBookSyncTest, ValuesOfTheWrongTypeAreRefusedWithAReason) {
    auto person = ABPerson::create();
    Error error;
    EXPECT_FALSE(CVAddrBookObject::setPersonValue(*person, kABPersonFirstNameProperty, ABScalar(std::int64_t(5)), &error));
    EXPECT_EQ(error.domain, "NSInvalidArgumentException");
    EXPECT_EQ(error.message, "AddressBook setting value type error. value: 5, perperty: 0. Value should be CFStringRef type!");
    EXPECT_FALSE(CVAddrBookObject::setPersonValue(*person, kABPersonBirthdayProperty, ABScalar("1990-01-01"), &error));
    EXPECT_NE(error.message.find("Value should be CFDateRef type!"), std::string::npos);
    auto multi = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
    EXPECT_FALSE(CVAddrBookObject::addMultiValueElement(multi, ABScalar("text"), kABHomeLabel, &error));
    EXPECT_NE(error.message.find("MultiValue Type is kABDictionaryPropertyType, but value type is CFStringRef"),
              std::string::npos);
    // A type without a name of its own is shown by its number.
    EXPECT_EQ(CVAddrBookObject::typeName(ABScalar(Value::array())), "[19](CFTypeID)");
    // Month and day may have a single digit, but slashes are not accepted as separators.
    EXPECT_FALSE(CVAddrBookObject::dateObjectFromString("1990/01/01"));
    EXPECT_TRUE(CVAddrBookObject::dateObjectFromString("1990-1-1"));
}

// The figures fit count / 30 rounded down for 1001 and 1500, giving 33 and 50, and count / 50 for
// 2001 and 3000, giving 40 and 60. Counts of 10, 1000 and exactly 2000 give 1000.
TEST_F(AddressBookSyncTest, BatchSizesFollowTheEntryCount) {
    const std::vector<std::pair<std::size_t, long>> cases = {{10, 1000}, {1000, 1000}, {1001, 33}, {1500, 50},
                                                             {2000, 1000}, {2001, 40}, {3000, 60}};
    for (const auto& [count, size] : cases) EXPECT_EQ(CVAddrBookObject::batchSizeFor(count), size) << count;
}

// Keeps every handle the writer used, so that none is freed and its address reused.
struct HandleWatch : CVBasicModel {
    std::shared_ptr<CVAddrBookObject> book;
    std::vector<std::shared_ptr<ABAddressBook>> handles;
    std::vector<long> firstUse;
    long entry = 0;
    // The writer passes each entry through here. The block does the real work, so it has to run,
    // or the entry would not be written.
    void excuteWriteAddressLoop(const std::function<void()>& block) override {
        auto handle = book->addressBook();
        if (handles.empty() || handles.back() != handle) {
            handles.push_back(handle);
            // Entries are counted from 0 and the index is noted before the block runs, so it names
            // the first entry written through the new handle.
            firstUse.push_back(entry);
        }
        ++entry;
        block();
    }
};

TEST_F(AddressBookSyncTest, ThreeThousandEntriesSaveEverySixtyAndRenewTheHandle) {
    auto watch = std::make_shared<HandleWatch>();
    watch->book = book;
    auto previous = CVBasicManager::model();
    CVBasicManager::setModel(watch);
    int saves = 0;
    // The hook is asked at each save. Returning false lets the save go through, so here it only
    // counts.
    ABAddressBook::setSaveFailure([&saves] {
        ++saves;
        return false;
    });
    std::vector<Value> records(3000, Value{{"given_name", "p"}, {"mobile", numbers(1)}});
    auto written = write(addsReply(records));
    // Restored before the checks, because a failing ASSERT leaves the test at once and would leave
    // the watching model in place.
    CVBasicManager::setModel(previous);
    EXPECT_EQ(written.size(), 3000u);
    EXPECT_EQ(saves, 50);  // 3000 / 60, the last one at the last entry
    ASSERT_GE(recorder->items.size(), 2u);
    // Progress comes once per batch and gives the number of entries done, so the first report
    // already says 60.
    EXPECT_EQ(recorder->items.front(), (std::pair<long, long>{60, 3000}));
    EXPECT_EQ(recorder->items.back(), (std::pair<long, long>{3000, 3000}));
    // The handle changes after 1200 entries, which is 20 batches of 60. Both 1200 and 2400 end a
    // batch, so the entries written through the old handle are saved by then.
    EXPECT_EQ(watch->firstUse, (std::vector<long>{0, 1200, 2400}));
    EXPECT_EQ(openBook()->getPersonCount(), 3000);
    EXPECT_EQ(recorder->finished, 1);
}

// The limit applies to the phone numbers of all keys together: 40 mobile and 11 work numbers make
// 51 and the contact is left out, while 50 under one key are written. The contact left out goes to
// exceptionalContact, and addlocal drops from 2 to 1.
TEST_F(AddressBookSyncTest, ContactsWithMoreThanFiftyNumbersAreNotWritten) {
    result->addlocal = 2;
    auto written = write(addsReply({Value{{"given_name", "many"}, {"mobile", numbers(40)}, {"work_tel", numbers(11)}},
                                    Value{{"given_name", "fifty"}, {"mobile", numbers(50)}}}));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(readBack(std::stoi(*written[0]->localID))["given_name"], "fifty");
    ASSERT_TRUE(result->exceptionalContact);
    ASSERT_EQ(result->exceptionalContact->size(), 1u);
    // The history keeps the record left out.
    const auto& left = result->exceptionalContact->front()->vcardItems;
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["given_name"], "many");
    EXPECT_EQ(result->addlocal, 1);
    EXPECT_EQ(openBook()->getPersonCount(), 1);
}

TEST_F(AddressBookSyncTest, AfterAFailedSaveOnlyWhatWasSavedIsReturned) {
    int saves = 0;
    // Returning true makes a save fail: the first call gives false and the second true. With 1500
    // entries a batch holds 50, so entries 51 to 100 are lost.
    ABAddressBook::setSaveFailure([&saves] { return ++saves == 2; });
    std::vector<Value> records(1500, Value{{"given_name", "p"}});
    Value reply = addsReply(records);
    reply["add_id_map"] = {{"5", "905"}};
    auto written = write(reply);
    // The acceptance and the first batch of 50: the second batch was never saved.
    ASSERT_EQ(written.size(), 51u);
    // The acceptance stands first in the list. Each entry after it must name a person that a new
    // handle can find, or the sync would record contacts the phone does not hold.
    EXPECT_EQ(written[0]->type, CVSyncInfo::kAddAccepted);
    for (std::size_t i = 1; i < written.size(); ++i) {
        ASSERT_TRUE(written[i]->localID);
        EXPECT_TRUE(openBook()->getPersonWithRecordID(std::stoi(*written[i]->localID)));
    }
    EXPECT_EQ(openBook()->getPersonCount(), 50);
}

// Denied access gives no value and sets lastWriteError, which tells it apart from a reply without
// changes. The delegate hears no finish, the writer is no longer marked as writing, and the
// contact count reads as 0.
TEST_F(AddressBookSyncTest, AWriteWithoutAnAddressBookReportsNoSuccess) {
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusDenied);
    auto written = book->writeAddressBookCVSyncResult(addsReply({Value{{"given_name", "x"}}}), result);
    EXPECT_FALSE(written);
    EXPECT_TRUE(book->lastWriteError);
    EXPECT_EQ(recorder->finished, 0);
    EXPECT_FALSE(book->isWriting());
    EXPECT_EQ(CVSyncLibraryManager::contactsCountForRealtime(), 0u);
}

TEST_F(AddressBookSyncTest, CancellingAWriteReturnsNothingAndTellsTheEngine) {
    recorder->engine = true;
    // Cancels from inside the first progress report, while the write is under way.
    recorder->onItem = [this](long) { book->cancel(true); };
    int cancellations = 0;
    NotificationCenter::defaultCenter().addObserver(kNtfDidCanceled, [&](const Notification&) { ++cancellations; }, this);
    std::vector<Value> records(1500, Value{{"given_name", "p"}});
    auto written = book->writeAddressBookCVSyncResult(addsReply(records), result);
    // The observer captures a local counter, so it has to be removed before the test ends.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    EXPECT_FALSE(written);
    EXPECT_FALSE(book->isWriting());
    EXPECT_GE(cancellations, 1);
    EXPECT_EQ(recorder->finished, 0);
    // The batch before the cancel may be saved already, so the test only asks for fewer than 1500
    // people, not for an untouched book.
    EXPECT_LT(openBook()->getPersonCount(), 1500);
}

// One reply with all kinds of change fixes the order of the returned list. The four id maps come
// first as types 5, 6, 8 and 7, then two adds as 1, the update as 2, and the two deletions as 3.
TEST_F(AddressBookSyncTest, RepliesBecomeChangesAndAcceptances) {
    const ABRecordID kept = addPerson("kept");
    const ABRecordID gone = addPerson("gone");
    const ABRecordID shadow = addPerson("shadow");
    Value reply = {
        {"add_id_map", {{"1", "11"}}},
        {"update_id_map", {{"2", "12"}}},
        {"equal_id_map", {{"3", "13"}}},
        {"delete_id_map", {{"4", "14"}}},
        {"server_items",
         {{"21", {{"given_name", "new"}}}, {"22", {{"given_name", "changed"}}}, {"24", {{"given_name", "numbered"}}}}},
        {"server_add_ids", Value::array({"21", "99", 24})},  // a number names its record as its text does
        {"server_update_id_map", {{"22", std::to_string(kept)}}},
        {"server_delete_id_map", {{"23", std::to_string(gone)}}},
        {"shadow_delete_ids", Value::array({std::to_string(shadow)})},
    };
    auto written = write(reply);
    std::vector<int> types;
    for (const auto& info : written) types.push_back(info->type);
    EXPECT_EQ(types, (std::vector<int>{5, 6, 8, 7, 1, 1, 2, 3, 3}));
    // Id 99 has no record in server_items and gives no entry, so the add after "21" is "24", at
    // index 5.
    EXPECT_EQ(written[5]->sourseID, "24");
    auto phone = openBook();
    // Three people were there, two were removed and two added: 3 - 2 + 2 = 3.
    EXPECT_EQ(phone->getPersonCount(), 3);
    // An update changes the existing person, so the record id stays valid.
    EXPECT_EQ(phone->getPersonWithRecordID(kept)->copyString(kABPersonFirstNameProperty), "changed");
    EXPECT_FALSE(phone->getPersonWithRecordID(gone));
    EXPECT_FALSE(phone->getPersonWithRecordID(shadow));

    // A reply that is not a dictionary counts as nothing to do. It gives an empty list and still
    // reports a finish, the second one here.
    auto nothing = book->writeAddressBookCVSyncResult(Value::array(), result);
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->empty());
    EXPECT_EQ(recorder->finished, 2);
}

TEST_F(AddressBookSyncTest, LoadingBuildsTheUploadData) {
    // No list at all gives an empty object, while an empty list gives an upload with a count of
    // "0".
    EXPECT_EQ(book->loadContacts(std::nullopt), Value::object());
    EXPECT_EQ(book->loadContacts(std::vector<CVSyncInfoRef>{}), Value({{"contact_count", "0"}}));
    const ABRecordID a = addPerson("a");
    const ABRecordID b = addPerson("b");
    const ABRecordID many = addPerson("many", 51);
    auto info = [](ABRecordID id, const char* sid, int type) {
        return CVSyncInfo::initWithIDSidDateTypeIsSync(Value(id), sid ? Value(sid) : Value(), std::nullopt, type, "0");
    };
    const Value upload = book->loadContacts(std::vector<CVSyncInfoRef>{
        info(a, nullptr, 1), info(b, "77", 2), info(900, "78", 3), info(many, "0", 4), CVSyncInfo::initWithIDSidDateTypeIsSync(Value(), Value(), std::nullopt, 1, "0")});
    // The count is text and covers the add, the update and the deletion. The unchanged contact and
    // the entry without any id are not counted.
    EXPECT_EQ(upload["contact_count"], "3");
    EXPECT_EQ(upload["add_ids"], Value::array({std::to_string(a)}));
    EXPECT_EQ(upload["update_id_map"], Value({{std::to_string(b), "77"}}));
    EXPECT_EQ(upload["delete_id_map"], Value({{"900", "78"}}));
    EXPECT_EQ(upload["equal_id_map"], Value({{std::to_string(many), "0"}}));
    // Full records are sent only for the added and the updated contact.
    EXPECT_EQ(upload["items"].size(), 2u);
    EXPECT_FALSE(upload["items"][std::to_string(a)].contains("contact_id"));
    // An updated contact carries its server id inside its record. The added one has none yet, so
    // the key is absent.
    EXPECT_EQ(upload["items"][std::to_string(b)]["contact_id"], "77");
}

TEST_F(AddressBookSyncTest, GroupsFollowTheRecords) {
    const ABRecordID empty = addGroup("空组", {});
    const ABRecordID member = addPerson("member");
    const ABRecordID friends = addGroup("朋友", {member});
    // The first record makes the group, the second finds it; nobody is left in 朋友.
    result->syntype = 4;
    Value reply = addsReply({Value{{"given_name", "n1"}, {"group_name", Value::array({"同学"})}},
                             Value{{"given_name", "n2"}, {"group_name", Value::array({"同学"})}}});
    // Deletes the only member of 朋友 in the same write that fills 同学.
    reply["server_delete_id_map"] = {{"31", std::to_string(member)}};
    write(reply);
    auto phone = openBook();
    std::map<std::string, std::size_t> groups;
    for (const auto& group : phone->copyArrayOfAllGroups())
        groups[group->copyCompositeName().value_or("")] = group->copyArrayOfAllMembers().size();
    // A group that loses its last member through the write is removed, but 空组 was empty before and
    // stays.
    EXPECT_EQ(groups, (std::map<std::string, std::size_t>{{"同学", 2}, {"空组", 0}}));
    EXPECT_FALSE(phone->getGroupWithRecordID(friends));
    EXPECT_TRUE(phone->getGroupWithRecordID(empty));
    // 4242 belongs to no group and is left out of the answer.
    EXPECT_EQ(CVBasicManager::model()->getMemberGroupIDsGroupIDs(false, std::vector<ABRecordID>{empty, 4242}),
              std::vector<ABRecordID>{empty});
}

TEST_F(AddressBookSyncTest, AnUpdatedContactLeavesTheGroupsItNoLongerNames) {
    const ABRecordID person = addPerson("p");
    addGroup("A", {person});
    addGroup("B", {person});
    // Done before the write, which needs to know the present groups in order to take the contact
    // out of those no longer named.
    book->loadContacts(std::vector<CVSyncInfoRef>{});  // the contact's current groups
    Value reply = {{"server_items", {{"40", {{"given_name", "p"}, {"group_name", Value::array({"B", "C"})}}}}},
                   {"server_update_id_map", {{"40", std::to_string(person)}}}};
    write(reply);
    // The contact was in A and B and the record names B and C, so it leaves A, stays in B and
    // joins C, a group that did not exist before.
    EXPECT_EQ(readBack(person)["group_name"], Value::array({"B", "C"}));
    EXPECT_EQ(CVBasicManager::model()->syncFrequency(), "");
    EXPECT_FALSE(CVBasicManager::model()->sql_deleteContacts(1));
}
