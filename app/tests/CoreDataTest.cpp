/*
 * Tests the record store from end to end: saving, querying, updating and deleting six entities,
 * reading them in a second process, and recovering from a damaged file or a full disk. The tests
 * share one store, which the fixture clears before and after each of them. Saving returns an
 * error, so EXPECT_FALSE around a save means that it worked. Queries with neither predicate nor
 * sort order serve to count what is left.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/LifeAccount.h"
#include "app/MyCoreDataManager.h"
#include "app/NotificationFolder.h"
#include "app/NotificationInfo.h"
#include "app/PXContact.h"
#include "app/PXIMFriendApply.h"
#include "app/People.h"
#include "app/RedBadge.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using namespace platform::data;

namespace {

MyCoreDataManager& store() { return MyCoreDataManager::getInstance(); }

class CoreData : public ::testing::Test {
protected:
    void SetUp() override { store().clearCoreData(); }
    void TearDown() override { store().clearCoreData(); }
};

// Inserts into the main context without saving, so a test can add several and save once. Times
// written year first sort as text in the order of time.
std::shared_ptr<NotificationInfo> addNotice(const std::string& id, const std::string& dir, const std::string& created,
                                            bool deleted = false) {
    auto info = NotificationInfo::insertNewObjectIntoContext(store().mainMOC());
    info->setInfoId(id);
    info->setDirId(dir);
    info->setCreateTime(created);
    info->setIsInfoDeleted(deleted);
    return info;
}

// The child process test compares these same values, so a change here needs one there. An ASSERT
// that fails in this helper returns from the helper only, not from the test that called it.
void writeOneOfEach() {
    auto ctx = store().mainMOC();
    auto account = LifeAccount::insertNewObjectIntoContext(ctx);
    account->setItemId("a1");
    account->setFlag(-2);
    account->setAccountName("家里的水费");
    NotificationFolder::findOrInsertEntityWithID("d1")->setIsRead(true);
    addNotice("n1", "d1", "2016-03-01 10:00:00");
    auto badge = RedBadge::insertNewObjectIntoContext(ctx);
    badge->setLevelId("1_2");
    badge->setIsShow(true);
    PXContact::findOrInsertEntityWithCellphone("13800000001")->setRemark("Li");
    PXIMFriendApply::findOrInsertEntityWithCellphone("13800000002")->setStatus("0");
    ASSERT_FALSE(store().saveMainContext());
}

TEST_F(CoreData, SixEntitiesAreStoredInDocumentsAndReadByTheNextProcess) {
    writeOneOfEach();
    EXPECT_TRUE(fs::exists(Files::documentsDir() / "DataBase.sqlite"));
    // The child starts with nothing in memory, so whatever it finds must come from the file. An
    // exit code of 0 means its test passed.
    EXPECT_EQ(platform::testing::runTestInChildProcess("CoreDataChild.ReadsWhatTheParentStored"), 0);
}

// Doesn't use the CoreData fixture, whose SetUp would clear the store before the records could be
// read. In an ordinary run it skips itself, as no parent has written anything.
TEST(CoreDataChild, ReadsWhatTheParentStored) {
    if (!platform::testing::isChildProcess()) GTEST_SKIP();
    auto accounts = DataManager("LifeAccount").queryEntityListWithSortDesc(std::nullopt, std::nullopt);
    ASSERT_EQ(accounts.size(), 1u);
    auto account = std::dynamic_pointer_cast<LifeAccount>(accounts[0]);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->flag(), -2);
    EXPECT_EQ(account->accountName(), "家里的水费");
    // A miss would insert a new folder here, so it is the read mark that shows the stored one was
    // found.
    EXPECT_TRUE(NotificationFolder::findOrInsertEntityWithID("d1")->isRead());
    EXPECT_EQ(DataManager("NotificationInfo").queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<RedBadge>(
                    DataManager("RedBadge").queryEntityListWithSortDesc(std::nullopt, std::nullopt).at(0))
                    ->isShow());
    EXPECT_EQ(PXContact::findEntityWithCellphone("13800000001")->remark(), "Li");
    EXPECT_EQ(PXIMFriendApply::findEntityWithCellphone("13800000002")->status(), "0");
    // This number was stored as a friend request and not as a contact, so the two entities must
    // not be mixed in the search.
    EXPECT_FALSE(PXContact::findEntityWithCellphone("13800000002"));
}

TEST_F(CoreData, ClearingDeletesTheStoreAndTheNextUseStartsEmpty) {
    writeOneOfEach();
    // Holding the old context keeps its address in use, so the new one can't get the same address
    // and the comparison below means something.
    auto oldContext = store().mainMOC();
    store().clearCoreData();
    EXPECT_FALSE(fs::exists(Files::documentsDir() / "DataBase.sqlite"));
    auto context = store().mainMOC();
    ASSERT_TRUE(context);
    EXPECT_NE(context, oldContext);
    // Asking for the context is enough to create the file again; nothing has been saved yet.
    EXPECT_TRUE(fs::exists(Files::documentsDir() / "DataBase.sqlite"));
    for (const char* entity : {"LifeAccount", "NotificationFolder", "NotificationInfo", "RedBadge", "PXContact", "PXIMFriendApply"})
        EXPECT_TRUE(DataManager(entity).queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty()) << entity;
}

// A damaged store would stay so on every start: it goes aside, a new one is
// made, saves work again, and the user hears that the saved accounts are gone.
TEST_F(CoreData, ADamagedStoreIsMovedAsideAndANewOneMadeWithAWordToTheUser) {
    // A run of one letter has no SQLite header, so the file can't be read as a database.
    const std::string garbage(4096, 'x');
    {
        // The inner block closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(store().storePath(), std::ios::binary);
        out << garbage;
    }
    // The number of notices is checked at the end, so earlier ones have to go first.
    platform::UserNotices::reset();
    platform::testing::LogCapture log;
    ASSERT_TRUE(store().mainMOC());
    EXPECT_EQ(log.text().find("Unresolved error"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("moved aside"), std::string::npos) << log.text();
    // The damaged content is kept unchanged under a numbered name next to the store.
    EXPECT_EQ(Files::readText(store().storePath().string() + ".damaged-1").value_or(""), garbage);
    EXPECT_TRUE(DataManager("NotificationFolder").queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty());
    auto folder = NotificationFolder::findOrInsertEntityWithID("d1");
    ASSERT_TRUE(folder);
    folder->updateWidthDict({{"dirName", "活动"}});
    EXPECT_FALSE(store().mainMOC()->hasChanges()) << "saved";
    EXPECT_EQ(DataManager("NotificationFolder").queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 1u);
    EXPECT_EQ(platform::UserNotices::posted().size(), 1u);
    // The copy is removed here by name so that it doesn't stay behind for later tests.
    std::filesystem::remove(store().storePath().string() + ".damaged-1");
}

TEST_F(CoreData, DetachedRecordsAreIndependentAndNeverStored) {
    auto a = LifeAccount::createEntity();
    auto b = LifeAccount::createEntity();
    ASSERT_TRUE(a && b);
    a->setItemId("x");
    a->setPubsysName("水务");
    b->setItemId("y");
    EXPECT_EQ(a->pubsysName(), "水务");
    EXPECT_EQ(b->itemId(), "y");
    EXPECT_EQ(LifeAccount::entityName(), "LifeAccount");
    // Setting fields on detached records leaves no pending change in the main context, so the save
    // below has nothing of theirs to write.
    EXPECT_FALSE(store().mainMOC()->hasChanges());
    EXPECT_FALSE(store().saveMainContext());
    EXPECT_TRUE(DataManager("LifeAccount").queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty());
}

TEST_F(CoreData, BackgroundContextChangesReachTheMainContextThroughMocDidSave) {
    auto folder = NotificationFolder::findOrInsertEntityWithID("d1");
    folder->setDirName("old");
    ASSERT_FALSE(store().saveMainContext());
    auto background = store().createBackgroundMoc();
    ASSERT_TRUE(background);
    EXPECT_NE(background, store().mainMOC());
    // The last argument limits the observer to saves of the background context. Each such save is
    // handed to mocDidSave(), which brings the changes into the main context.
    auto token = NotificationCenter::defaultCenter().addObserver(
        kManagedObjectContextDidSaveNotification, [&](const Notification& n) { store().mocDidSave(n); }, nullptr,
        background.get());
    PXContact::findOrInsertEntityWithCellphoneWithMOC("13800000009", background);
    // This object belongs to the main context and is held across the background save. It has to
    // show the new name afterwards without being fetched again.
    auto same = NotificationFolder::findOrInsertEntityWithID("d1");
    auto theirs = background->executeFetchRequest({"NotificationFolder", {}, {}, 0}).objects.at(0);
    theirs->setValueForKey("dirName", "new");
    ASSERT_FALSE(background->save());
    // The observer is gone before the results are checked, so the merge must have happened by the
    // time save() returned.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(same->dirName(), "new");
    EXPECT_TRUE(PXContact::findEntityWithCellphone("13800000009"));
}

TEST_F(CoreData, QueriesFilterSortAndLimit) {
    addNotice("1", "d1", "2016-03-01 10:00:00");
    addNotice("2", "d1", "2016-03-02 10:00:00");
    addNotice("3", "d1", "2016-03-03 10:00:00", true);
    addNotice("4", "d2", "2016-03-04 10:00:00");
    ASSERT_FALSE(store().saveMainContext());
    DataManager notices("NotificationInfo");
    // Notices 1, 2 and 3 are in d1, and 3 is marked as deleted. Of the other two, 2 is newer, and
    // the limit of 1 keeps only that one.
    auto newest = notices.queryEntityListWithSortDescLimitCount(
        Predicate::withFormat("(dirId == %@) AND (isInfoDeleted == 0)", {"d1"}), SortDescriptor{"createTime", false}, 1);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]->stringForKey("infoId"), "2");
    EXPECT_EQ(notices.queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 4u);
    // A limit of 0 means no limit, so all four come back.
    EXPECT_EQ(notices.queryEntityListWithSortDescLimitCount(std::nullopt, std::nullopt, 0).size(), 4u);
    EXPECT_TRUE(DataManager("NoSuchEntity").queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty());

    // Only notice 4 is in d2, so three remain. The call without a predicate further down deletes
    // those too.
    EXPECT_TRUE(notices.deleteEntityWithPredicate(Predicate::withFormat("dirId == %@", {"d2"})));
    EXPECT_EQ(notices.queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 3u);
    EXPECT_TRUE(notices.deleteEntityWithPredicate(std::nullopt));
    EXPECT_TRUE(notices.queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty());
    EXPECT_TRUE(notices.clearData());  // nothing to delete is no error
    // An unknown entity gives an empty list when queried, but deleting from it reports failure.
    EXPECT_FALSE(DataManager("NoSuchEntity").deleteEntityWithPredicate(std::nullopt));
}

TEST_F(CoreData, ClearDataDeletesEveryRecordOfItsEntityOnly) {
    addNotice("1", "d1", "t");
    NotificationFolder::findOrInsertEntityWithID("d1");
    ASSERT_FALSE(store().saveMainContext());
    EXPECT_TRUE(DataManager("NotificationInfo").clearData());
    EXPECT_FALSE(store().mainMOC()->hasChanges());
    // Drops the objects the context holds, so the next queries show what is in the store and not
    // what is left in memory.
    store().mainMOC()->reset();
    EXPECT_TRUE(DataManager("NotificationInfo").queryEntityListWithSortDesc(std::nullopt, std::nullopt).empty());
    EXPECT_EQ(DataManager("NotificationFolder").queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 1u);
}

TEST_F(CoreData, FindOrInsertTakesTheLastMatchAndInsertsOnlyOnAMiss) {
    auto ctx = store().mainMOC();
    // A plain insert doesn't look for an existing id, so two folders can share d1.
    for (const char* name : {"first", "second"}) {
        auto f = NotificationFolder::insertNewObjectIntoContext(ctx);
        f->setDirId("d1");
        f->setDirName(name);
    }
    ASSERT_FALSE(store().saveMainContext());
    auto found = NotificationFolder::findOrInsertEntityWithID("d1");
    auto all = DataManager("NotificationFolder").queryEntityListWithSortDesc(std::nullopt, std::nullopt);
    // Compares pointers: the search must return the very object that the query lists last, not a
    // copy with equal fields.
    EXPECT_EQ(found, all.back());
    EXPECT_FALSE(ctx->hasChanges());
    auto fresh = NotificationFolder::findOrInsertEntityWithID("d9");
    EXPECT_EQ(fresh->dirId(), "d9");
    // A folder made on a miss is still unsaved; the caller has to save it.
    EXPECT_TRUE(fresh->isInserted());
    EXPECT_FALSE(PXIMFriendApply::findEntityWithCellphone("1"));
}

TEST_F(CoreData, FolderUpdatesSaveAndUnsetReadBecomesNo) {
    auto folder = NotificationFolder::findOrInsertEntityWithID("d1");
    // The number 0 is stored as the text "0", and a null leaves logoUrl without a text. The update
    // saves by itself, which is why no change is pending afterwards.
    folder->updateWidthDict({{"dirName", "活动"}, {"parentDirId", 0}, {"logoUrl", nullptr}});
    EXPECT_FALSE(store().mainMOC()->hasChanges());
    EXPECT_EQ(folder->dirName(), "活动");
    EXPECT_EQ(folder->parentDirId(), "0");
    EXPECT_FALSE(folder->valueForKey("logoUrl").is_string());
    EXPECT_FALSE(folder->valueForKey("isRead").is_null());
    folder->updateWithIsRead(true);
    // This update doesn't mention isRead. The default for an unset mark must not overwrite the
    // true set just before.
    folder->updateWidthDict({{"dirName", "活动"}});
    EXPECT_TRUE(folder->isRead());
    folder->updateWithTime(folder->getTime());
    // A time such as "2016-03-01 10:00:00" has 19 characters: ten for the date, one space and
    // eight for the time.
    EXPECT_EQ(folder->updateTime().size(), 19u);
    EXPECT_FALSE(store().mainMOC()->hasChanges());
}

TEST_F(CoreData, ContactAndFriendRequestUpdatesFollowTheirValueRules) {
    auto contact = PXContact::findOrInsertEntityWithCellphone("13800000001");
    // The remark also becomes the name, the number 3 is stored as text, and the text "(null)"
    // counts as no value.
    contact->updateWidthDict({{"remark", "Lao Li"}, {"level", 3}, {"area", "(null)"}});
    EXPECT_EQ(contact->name(), "Lao Li");
    EXPECT_EQ(contact->level(), "3");
    EXPECT_FALSE(contact->valueForKey("area").is_string());
    EXPECT_TRUE(contact->isFriend());
    // A remark of blanks and a null level are passed over, so the earlier values stay.
    contact->updateWidthDict({{"remark", "   "}, {"level", nullptr}});
    EXPECT_EQ(contact->remark(), "Lao Li");
    EXPECT_EQ(contact->level(), "3");

    auto stranger = PXContact::findOrInsertEntityWithCellphone("13800000002");
    // With a blank remark and no name yet, the phone number serves as the name until the address
    // book entry below supplies one.
    stranger->updateWidthDict({{"remark", " "}});
    EXPECT_EQ(stranger->name(), "13800000002");
    stranger->updateWidthPeople(People{"张三", "13800000002"});
    EXPECT_EQ(stranger->name(), "张三");
    EXPECT_TRUE(stranger->isLocalContact());
    EXPECT_EQ(stranger->imUserName(), "pelix_13800000002");

    auto apply = PXIMFriendApply::findOrInsertEntityWithCellphone("13800000003");
    apply->updateWidthDict({{"status", "1"}, {"applyMes", "hi"}, {"level", 2.5}});
    EXPECT_EQ(apply->status(), "1");
    EXPECT_EQ(apply->level(), "2.5");
    // Unlike a contact, a friend request loses what an update leaves out: status was "1" and is no
    // longer a text after this dictionary.
    apply->updateWidthDict({{"applyMes", "hi"}});
    EXPECT_FALSE(apply->valueForKey("status").is_string());
    EXPECT_EQ(apply->applyMes(), "hi");
}

}  // namespace

// A store first opened on a full disk has no tables; once there is room the
// next save makes them, in the same run.
TEST_F(CoreData, AStoreFirstOpenedOnAFullDiskSavesOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    // The test fills the disk, so it goes on only when it runs on a small filesystem.
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_TRUE(SmallFilesystem::fill());
    // On a full disk the insert may give no record at all. Both outcomes are accepted, but the
    // save must report an error either way.
    auto account = LifeAccount::insertNewObjectIntoContext(store().mainMOC());
    if (account) account->setItemId("a1");
    EXPECT_TRUE(store().saveMainContext());
    SmallFilesystem::unfill();
    // A record made while the disk was full is still pending and goes out with the next save. A
    // new one is inserted only if there was none, so exactly one is stored in both cases.
    if (!account) {
        account = LifeAccount::insertNewObjectIntoContext(store().mainMOC());
        ASSERT_TRUE(account);
        account->setItemId("a1");
    }
    EXPECT_FALSE(store().saveMainContext());
    EXPECT_EQ(DataManager("LifeAccount").queryEntityListWithSortDesc(std::nullopt, std::nullopt).size(), 1u);
}
