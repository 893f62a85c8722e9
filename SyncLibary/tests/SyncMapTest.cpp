#include "AddressBookSupport.h"
#include "SyncLibary/CVSyncMap.h"
#include "platform/foundation/Clock.h"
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
        std::filesystem::remove(*CVSyncMap::filePathFileName(kUser, "GroupMap"));
        std::filesystem::remove(*CVSyncMap::filePathFileName("", "LastSyncInfomation"));
        UserDefaults::standard().removeObjectForKey(kContactChangeMaxStr);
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
