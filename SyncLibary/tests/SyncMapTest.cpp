#include <functional>

#include "AddressBookSupport.h"
#include "SyncLibary/CVSyncMap.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"

using namespace platform;
using synctest::addGroup;
using synctest::addPerson;
using synctest::openBook;

namespace {

const std::string kUser = "975";

std::map<std::string, int> typesOf(const std::vector<CVSyncInfoRef>& list) {
    std::map<std::string, int> types;
    for (const auto& info : list) types[*info->localID] = info->type;
    return types;
}

// The copies of `file` that were moved aside beside it.
int setAsideCopies(const std::filesystem::path& file) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0) ++n;
    return n;
}

void touch(ABRecordID id) {
    auto book = openBook();
    auto person = book->getPersonWithRecordID(id);
    Clock::advance(1);  // a later modification date than the last save
    person->setValue(kABPersonNicknameProperty, ABScalar("changed"));
    ASSERT_TRUE(book->save());
}

}  // namespace

class SyncMapTest : public synctest::AddressBookTestBase {
protected:
    void SetUp() override {
        AddressBookTestBase::SetUp();
        CVSyncMap::cleanMap(kUser);
        std::filesystem::remove_all(*CVSyncMap::filePathFileName(kUser, "GroupMap"));
        std::filesystem::remove_all(*CVSyncMap::filePathFileName("", "LastSyncInfomation"));
        UserDefaults::standard().removeObjectForKey(kContactChangeMaxStr);
        CVSyncMap::takeMapSetAside();  // what another test's damage left
    }
    void TearDown() override {
        Clock::release();
        AddressBookTestBase::TearDown();
    }
    // Records every contact as in step with the cloud, cloud id = 500 + local id.
    void syncEverything() {
        std::vector<CVSyncInfoRef> acks;
        for (const auto& person : openBook()->copyArrayOfAllPeople())
            acks.push_back(CVSyncInfo::initWithIDSidVcardItemsType(Value(person->getRecordID()),
                                                                  Value(500 + person->getRecordID()), std::nullopt,
                                                                  CVSyncInfo::kAddAccepted));
        ASSERT_TRUE(CVSyncMap::updateMapWithSyncChangedSyncInfos(kUser, acks));
    }
};

TEST_F(SyncMapTest, SelectionsChooseWhatTheChangeListHolds) {
    const ABRecordID same = addPerson("same"), changed = addPerson("changed"), deleted = addPerson("deleted");
    syncEverything();
    EXPECT_TRUE(CVSyncMap::hasSynced());
    EXPECT_FALSE(CVSyncMap::IsAddressBookDiffWithLastSync());
    const ABRecordID added = addPerson("added");
    touch(changed);
    auto book = openBook();
    book->removeRecord(book->getPersonWithRecordID(deleted));
    ASSERT_TRUE(book->save());
    EXPECT_TRUE(CVSyncMap::IsAddressBookDiffWithLastSync());

    const auto id = [](ABRecordID r) { return std::to_string(r); };
    long count = -1;
    auto onlyChanges = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, &count);
    EXPECT_EQ(typesOf(onlyChanges), (std::map<std::string, int>{{id(added), 1}, {id(changed), 2}, {id(deleted), 3}}));
    EXPECT_EQ(count, 3);
    auto withDeletions = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 2, &count);
    EXPECT_EQ(typesOf(withDeletions),
              (std::map<std::string, int>{{id(added), 1}, {id(changed), 2}, {id(deleted), 3}, {id(same), 4}}));
    EXPECT_EQ(count, 1);
    auto all = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 1, &count);
    EXPECT_EQ(typesOf(all), (std::map<std::string, int>{{id(added), 1}, {id(changed), 2}, {id(same), 4}}));
    EXPECT_EQ(count, 0);

    const Value acks = CVSyncMap::getSyncMapDic(withDeletions);
    EXPECT_EQ(acks["update_ids"], Value({{std::to_string(500 + changed), id(changed)}}));
    EXPECT_EQ(acks["delete_ids"], Value({{std::to_string(500 + deleted), id(deleted)}}));
    EXPECT_FALSE(acks.contains("add_ids"));  // a new contact has no cloud id yet
}

TEST_F(SyncMapTest, TheSummaryNamesAdditionsModificationsAndDeletions) {
    std::vector<ABRecordID> people;
    for (int i = 0; i < 3; ++i) people.push_back(addPerson("p" + std::to_string(i)));
    syncEverything();
    CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr);
    EXPECT_FALSE(UserDefaults::standard().objectForKey(kContactChangeMaxStr));  // nothing changed yet
    for (int i = 0; i < 3; ++i) addPerson("new" + std::to_string(i));
    touch(people[0]);
    touch(people[1]);
    auto book = openBook();
    book->removeRecord(book->getPersonWithRecordID(people[2]));
    ASSERT_TRUE(book->save());
    CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr);
    const std::string text = UserDefaults::standard().stringForKey(kContactChangeMaxStr).value_or("");
    const std::string ending = "手机通讯录增加3人,修改2人,删除1人,重新开启智能同步后，云端通讯录也将变化";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST_F(SyncMapTest, AfterClearMapEveryContactIsAnAddition) {
    addPerson("a");
    addPerson("b");
    syncEverything();
    ASSERT_TRUE(CVSyncMap::clearMap(kUser));
    for (const auto& info : CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr))
        EXPECT_EQ(info->type, CVSyncInfo::kAdded);
    EXPECT_EQ(CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr).size(), 2u);
}

TEST_F(SyncMapTest, AContactWithFiftyOneNumbersDropsOutOfTheMap) {
    const ABRecordID fifty = addPerson("fifty", 50);
    const ABRecordID many = addPerson("many", 50);
    syncEverything();
    auto book = openBook();
    auto person = book->getPersonWithRecordID(many);
    auto phones = *person->copyMultiValue(kABPersonPhoneProperty);
    phones.addValueAndLabel(ABScalar("1"), kABOtherLabel);
    person->setValue(kABPersonPhoneProperty, phones);
    ASSERT_TRUE(book->save());
    long count = 0;
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 2, &count);
    EXPECT_EQ(typesOf(list), (std::map<std::string, int>{{std::to_string(fifty), 4}, {std::to_string(many), 3}}));
}

TEST_F(SyncMapTest, GroupChangesCountAsModifications) {
    const ABRecordID a = addPerson("a"), b = addPerson("b"), c = addPerson("c");
    const ABRecordID friends = addGroup("friends", {a});
    addGroup("work", {b});
    syncEverything();
    EXPECT_FALSE(CVSyncMap::IsAddressBookDiffWithLastSync());
    auto book = openBook();
    auto group = book->getGroupWithRecordID(friends);
    group->addMember(book->getPersonWithRecordID(c));
    for (const auto& g : book->copyArrayOfAllGroups())
        if (g->copyCompositeName() == "work") book->removeRecord(g);
    ASSERT_TRUE(book->save());
    EXPECT_TRUE(CVSyncMap::IsAddressBookDiffWithLastSync());
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr);
    EXPECT_EQ(typesOf(list), (std::map<std::string, int>{{std::to_string(b), 2}, {std::to_string(c), 2}}));
}

TEST_F(SyncMapTest, AnUnsyncedOrCloudlessRecordIsAChange) {
    const ABRecordID a = addPerson("a");
    ASSERT_TRUE(CVSyncMap::updateMapWithSyncChangedSyncInfos(
        kUser, {CVSyncInfo::initWithIDSidVcardItemsType(Value(a), Value("0"), std::nullopt, CVSyncInfo::kAddAccepted)}));
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 257, nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->type, CVSyncInfo::kAdded);
}

TEST_F(SyncMapTest, ARecordForAContactNotInTheAddressBookTakesTheCurrentTime) {
    Clock::setNow(Date::fromTimeIntervalSince1970(1700000000));
    ASSERT_TRUE(CVSyncMap::updateMapWithSyncChangedSyncInfos(
        kUser, {CVSyncInfo::initWithIDSidVcardItemsType(Value("9999"), Value("1"), std::nullopt, CVSyncInfo::kModifyAccepted),
                CVSyncInfo::initWithIDSidVcardItemsType(Value(), Value("2"), std::nullopt, CVSyncInfo::kAdded)}));
    auto map = CVSyncMap::getUserSyncMap(kUser);
    ASSERT_EQ(map.count("9999"), 1u);
    EXPECT_TRUE(CVSyncMap::sameDate(map["9999"]->date, Date::fromTimeIntervalSince1970(1700000000)));
    EXPECT_EQ(map["9999"]->isSync, "1");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ((*CVSyncMap::getLastSyncDic())["LastSyncFileName"], kUser);
}

TEST_F(SyncMapTest, UserIdsThatAreNotPlainNamesHaveNoFiles) {
    for (const char* bad : {"..", "../x", "a/b", "."}) {
        EXPECT_FALSE(CVSyncMap::getDirectory(bad)) << bad;
        EXPECT_FALSE(CVSyncMap::saveMapMapDic(bad, {})) << bad;
        EXPECT_FALSE(CVSyncMap::updateUserSyncInfomationDic(bad, Value::object())) << bad;
        EXPECT_TRUE(CVSyncMap::getUserSyncMap(bad).empty()) << bad;
    }
    ASSERT_TRUE(CVSyncMap::updateUserSyncInfomationDic(kUser, {{"k", "v"}}));
    EXPECT_EQ((*CVSyncMap::getUserSyncInfomation(kUser))["k"], "v");
}

TEST_F(SyncMapTest, WithoutAddressBookAccessEveryMapRecordIsADeletion) {
    addPerson("a");
    syncEverything();
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusDenied);
    long count = 0;
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(kUser, 2, &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->type, CVSyncInfo::kDeleted);
}

// A folder where one of the lists belongs refused every save without a word:
// the map was never kept, and every sync took the phone's contacts for new
// ones. A list cut short or empty is kept aside the same way.
TEST_F(SyncMapTest, AListThatDoesNotReadIsMovedAsideAndTheMapIsKeptAgain) {
    const std::filesystem::path lists[] = {*CVSyncMap::filePathFileName(kUser, "CVSyncMap"),
                                           *CVSyncMap::filePathFileName(kUser, "GroupMap"),
                                           *CVSyncMap::filePathFileName("", "LastSyncInfomation")};
    const ABRecordID first = addPerson("first");
    addGroup("friends", {first});
    addPerson("second");
    struct Damage {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Damage damages[] = {
        {"a folder", [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directories(p / "inside");
         }},
        {"empty", [](const std::filesystem::path& p) { Files::writeAtomically(p, std::string_view()); }},
        {"cut short", [](const std::filesystem::path& p) {
             auto bytes = *Files::read(p);
             bytes.resize(bytes.size() / 2);
             Files::writeAtomically(p, bytes);
         }},
    };
    syncEverything();  // lists to cut short
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<int> before;
        for (const auto& list : lists) {
            damage.make(list);
            before.push_back(setAsideCopies(list));
        }
        syncEverything();
        EXPECT_TRUE(CVSyncMap::takeMapSetAside());
        EXPECT_FALSE(CVSyncMap::takeMapSetAside()) << "told once";
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            SCOPED_TRACE(lists[i].string());
            EXPECT_TRUE(std::filesystem::is_regular_file(lists[i]));
            // The map is read before it is saved; the others are only written over, unless a folder is in the way.
            if (i == 0 || std::string(damage.what) == "a folder") {
                EXPECT_EQ(setAsideCopies(lists[i]), before[i] + 1);
            }
        }
        EXPECT_TRUE(CVSyncMap::hasSynced());
        EXPECT_FALSE(CVSyncMap::IsAddressBookDiffWithLastSync());
        long changes = -1;
        const auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(
            kUser, CVSyncMap::kOnlyChangesFlag | CVSyncMap::kSelectionAll, &changes);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(list.empty());
    }
}
