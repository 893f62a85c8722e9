/*
 * Runs the object store against real SQLite files in the documents folder and checks predicates on
 * their own, without a file. A stack is a model, a coordinator that opens the file and a context
 * that inserts, fetches and saves; what reached the disk is checked by opening a second stack on
 * the same path. Opening and saving report failure through an optional error, so ASSERT_FALSE
 * around them means success. The fixture removes the store files before and after each of its
 * tests. The last two tests work as a pair: one writes in a child process, the other has it killed
 * and inspects what is left.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/data/ManagedObjectContext.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using namespace platform::data;

namespace {

// The attributes without a type hold text. Without the logo the model is the earlier schema that
// the migration test starts from; with it, the same entity has one attribute more.
std::shared_ptr<const ObjectModel> folderModel(bool withLogo = true) {
    Value attrs = Value::array({Value{{"name", "dirId"}}, Value{{"name", "dirName"}},
                                Value{{"name", "isRead"}, {"type", "bool"}}, Value{{"name", "flag"}, {"type", "int16"}}});
    if (withLogo) attrs.push_back(Value{{"name", "logoUrl"}});
    return std::make_shared<ObjectModel>(ObjectModel::fromValue(Value{{"entities", {{{"name", "Folder"}, {"attributes", attrs}}}}}));
}

// One opened stack. Letting it go out of scope and opening the same path again is how the tests
// tell what is in the file from what was only in memory.
struct Store {
    std::shared_ptr<PersistentStoreCoordinator> coordinator;
    std::shared_ptr<ManagedObjectContext> context;
    std::optional<Error> openError;
};

// Does not assert on the error but hands it back, because some tests expect the store to be
// refused. The context is made even then, so that fetching and saving without a store can be
// tried.
Store open(std::shared_ptr<const ObjectModel> model, const fs::path& path) {
    Store s;
    s.coordinator = std::make_shared<PersistentStoreCoordinator>(std::move(model));
    s.openError = s.coordinator->addSQLiteStore(path);
    s.context = ManagedObjectContext::create(s.coordinator);
    return s;
}

// The file name must be one that removeStore lists, or records would carry over from one test to
// the next.
fs::path storePath() { return Files::documentsDir() / "DataBase.sqlite"; }

// Only inserts: nothing is in the file until the caller saves. isRead, flag and logoUrl stay
// unset, and the record is returned so that a caller can set them.
std::shared_ptr<ManagedObject> addFolder(ManagedObjectContext& ctx, const std::string& id, const std::string& name) {
    auto f = ctx.insertNewObjectForEntityForName("Folder");
    f->setValueForKey("dirId", id);
    f->setValueForKey("dirName", name);
    return f;
}

// Every test starts without the store file that an earlier test of this program wrote.
class EntityStore : public ::testing::Test {
protected:
    // Removing beforehand as well covers an earlier run that ended before its TearDown.
    void SetUp() override { removeStore(); }
    void TearDown() override { removeStore(); }
    // The companions go with the main file, since a leftover log or journal would be taken for
    // that of the next database of the same name. Most of these files do not exist at any one
    // time; the error code overload keeps a missing one from throwing.
    static void removeStore() {
        std::error_code ec;
        for (const char* name : {"DataBase.sqlite", "Changes.sqlite", "Restart.sqlite"})
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                fs::remove(Files::documentsDir() / (std::string(name) + suffix), ec);
    }
};

}  // namespace

TEST_F(EntityStore, SavedRecordsAreReadBackByANewStackWithPredicateSortAndLimit) {
    {
        // This stack ends with the block, so the fetches below go through a new context that has
        // never seen these objects.
        auto s = open(folderModel(), storePath());
        ASSERT_FALSE(s.openError);
        addFolder(*s.context, "2", "b")->setValueForKey("isRead", false);
        addFolder(*s.context, "1", "a")->setValueForKey("isRead", true);
        addFolder(*s.context, "3", "c");  // isRead never set: matches no comparison with 0
        ASSERT_FALSE(s.context->save());
    }
    auto s = open(folderModel(), storePath());
    ASSERT_FALSE(s.openError);
    // The false asks for descending order, giving 3, 2, 1, and the limit 0 means no limit: all
    // three come back.
    auto all = s.context->executeFetchRequest({"Folder", std::nullopt, {{"dirId", false}}, 0});
    ASSERT_FALSE(all.error);
    ASSERT_EQ(all.objects.size(), 3u);
    EXPECT_EQ(all.objects[0]->stringForKey("dirId"), "3");
    // Record 1 fails on both conditions, record 3 has a null isRead, so only record 2 is left.
    auto unread = s.context->executeFetchRequest(
        {"Folder", Predicate::withFormat("(isRead == 0) AND (dirName != %@)", {"a"}), {}, 0});
    ASSERT_EQ(unread.objects.size(), 1u);
    EXPECT_EQ(unread.objects[0]->stringForKey("dirId"), "2");
    // The limit must apply after the sort: of a, b, c in ascending order the first is a, whatever
    // order the rows were inserted in.
    auto one = s.context->executeFetchRequest({"Folder", std::nullopt, {{"dirName", true}}, 1});
    ASSERT_EQ(one.objects.size(), 1u);
    EXPECT_EQ(one.objects[0]->stringForKey("dirName"), "a");
    EXPECT_TRUE(one.objects[0]->boolForKey("isRead"));
}

TEST_F(EntityStore, FetchSeesUnsavedChangesAndTheSameRowIsTheSameObject) {
    auto s = open(folderModel(), storePath());
    addFolder(*s.context, "1", "a");
    auto found = s.context->executeFetchRequest({"Folder", Predicate::withFormat("dirId == %@", {"1"}), {}, 0});
    ASSERT_EQ(found.objects.size(), 1u);  // inserted, not yet saved
    ASSERT_FALSE(s.context->save());
    // Two separate fetches of one saved row. EXPECT_EQ on the shared pointers compares addresses,
    // so equal contents in two objects would not pass.
    auto a = s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0);
    auto b = s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0);
    EXPECT_EQ(a, b);
    a->setValueForKey("dirName", "renamed");
    EXPECT_TRUE(s.context->hasChanges());
    // The file still says "a" at this point; the match can only come from the unsaved value in the
    // context.
    EXPECT_EQ(s.context->executeFetchRequest({"Folder", Predicate::equals("dirName", "renamed"), {}, 0}).objects.size(), 1u);
    // A deletion hides the record from fetches at once, although the row leaves the file only with
    // the save below.
    s.context->deleteObject(a);
    EXPECT_TRUE(s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.empty());
    ASSERT_FALSE(s.context->save());
    EXPECT_FALSE(s.context->hasChanges());
}

TEST_F(EntityStore, SavePostsDidSaveAndAnotherContextMergesIt) {
    auto s = open(folderModel(), storePath());
    // A second context on the same coordinator has its own object for the same row, so a change to
    // one is not seen in the other until it is merged.
    auto other = ManagedObjectContext::create(s.coordinator);
    addFolder(*s.context, "1", "a");
    ASSERT_FALSE(s.context->save());
    auto mine = s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0);
    auto theirs = other->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0);
    int posts = 0;
    // Registered after the first save, so only the other context's save is counted. The
    // notification has to arrive before save() returns, because the observer is removed right
    // after it.
    auto token = NotificationCenter::defaultCenter().addObserver(kManagedObjectContextDidSaveNotification,
                                                                 [&](const Notification& n) {
                                                                     ++posts;
                                                                     s.context->mergeChangesFromContextDidSaveNotification(n);
                                                                 });
    theirs->setValueForKey("dirName", "changed elsewhere");
    ASSERT_FALSE(other->save());
    // The observer captures locals of this test by reference and must not outlive them.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posts, 1);
    // The object fetched before the change shows the new value without another fetch.
    EXPECT_EQ(mine->stringForKey("dirName"), "changed elsewhere");
}

TEST_F(EntityStore, AddedAttributeMigratesAndChangedTypeIsRefused) {
    {
        auto s = open(folderModel(false), storePath());
        ASSERT_FALSE(s.openError);
        addFolder(*s.context, "1", "a");
        ASSERT_FALSE(s.context->save());
    }
    {
        // The same file opened with one attribute more: the old row stays and reads null in the
        // new column, which then takes a value like any other.
        auto s = open(folderModel(true), storePath());
        ASSERT_FALSE(s.openError);
        auto f = s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0);
        EXPECT_TRUE(f->valueForKey("logoUrl").is_null());
        f->setValueForKey("logoUrl", "http://x");
        ASSERT_FALSE(s.context->save());
    }
    // Here dirId is an int32 where the file holds it as text. Unlike an added attribute this is
    // refused with an error of its own.
    auto changed = std::make_shared<ObjectModel>(ObjectModel::fromValue(
        Value{{"entities", {{{"name", "Folder"}, {"attributes", {{{"name", "dirId"}, {"type", "int32"}}}}}}}}));
    auto s = open(changed, storePath());
    ASSERT_TRUE(s.openError);
    EXPECT_EQ(s.openError->code, kIncompatibleModel);
    // Without a store a fetch returns an error together with an empty list, so a caller that looks
    // only at the objects could mistake it for no records.
    auto fetched = s.context->executeFetchRequest({"Folder", {}, {}, 0});
    EXPECT_TRUE(fetched.objects.empty());
    EXPECT_TRUE(fetched.error);
}

// A new store's tables and a migration's columns are made before the model is
// written down beside them: each table made under a statement prepared before
// it had SQLite prepare it again, with a line in the log for each.
TEST_F(EntityStore, TablesMadeAndMigratedLeaveNoStatementToPrepareAgain) {
    // Several entities are needed here: with a single table there would be no later table to upset
    // a statement prepared after the first.
    auto model = [](bool withLogo) {
        Value attrs = Value::array({Value{{"name", "id"}}, Value{{"name", "name"}}});
        if (withLogo) attrs.push_back(Value{{"name", "logoUrl"}});
        Value entities = Value::array();
        for (const char* name : {"Folder", "Notice", "Badge"}) entities.push_back(Value{{"name", name}, {"attributes", attrs}});
        return std::make_shared<ObjectModel>(ObjectModel::fromValue(Value{{"entities", entities}}));
    };
    const auto level = Log::system().level();
    // SqliteFiles::reportLogged writes this kind of message at debug level. At a higher level it
    // would be dropped and the search below would pass without proving anything.
    Log::system().set_level(spdlog::level::debug);
    platform::testing::LogCapture log;
    // The three rounds make the tables, add the logoUrl column, and open a file that already fits
    // the model. Each saves one Badge, which gives the three records counted at the end.
    for (bool withLogo : {false, true, true}) {
        auto s = open(model(withLogo), storePath());
        ASSERT_FALSE(s.openError) << s.openError->message;
        auto badge = s.context->insertNewObjectForEntityForName("Badge");
        badge->setValueForKey(withLogo ? "logoUrl" : "name", "x");
        ASSERT_FALSE(s.context->save());
    }
    Log::system().set_level(level);
    EXPECT_EQ(log.text().find("schema has changed"), std::string::npos) << log.text();
    auto s = open(model(true), storePath());
    EXPECT_EQ(s.context->executeFetchRequest({"Badge", {}, {}, 0}).objects.size(), 3u);
}

// A damaged file would fail every start: it is kept aside, unchanged, and the
// store starts empty where it was.
TEST_F(EntityStore, ADamagedFileIsMovedAsideUnchangedAndTheStoreStartsEmpty) {
    {
        // The block closes the stream, so all 4096 bytes are in the file before the store looks at
        // it. They do not begin with SQLite's header, so it is not a database at all.
        std::ofstream out(storePath(), std::ios::binary);
        out << std::string(4096, 'x');
    }
    auto s = open(folderModel(), storePath());
    ASSERT_FALSE(s.openError);
    ASSERT_TRUE(s.coordinator->setAside());
    EXPECT_EQ(Files::readText(s.coordinator->setAside()->movedTo).value(), std::string(4096, 'x'));
    addFolder(*s.context, "1", "a");
    EXPECT_FALSE(s.context->save());
    // A second stack finds the record, so the new file at the old path is a working store and not
    // just an open that did not fail.
    EXPECT_EQ(open(folderModel(), storePath()).context->executeFetchRequest({"Folder", std::nullopt, {}, 0}).objects.size(), 1u);
    // Another coordinator on the now sound file has nothing to report; the first one still
    // remembers where the damaged file went.
    EXPECT_FALSE(open(folderModel(), storePath()).coordinator->setAside());
    // The moved file has a name that removeStore does not know.
    fs::remove(s.coordinator->setAside()->movedTo);
}

// A store that could not be made for want of room is made at the first save
// once there is room, in the same run; a model it cannot take is not tried again.
TEST_F(EntityStore, AStoreThatCouldNotBeMadeOnAFullDiskIsMadeOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    // Elsewhere the test ends here and counts as passed, since filling the disk needs the small
    // filesystem.
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_TRUE(SmallFilesystem::fill());
    auto s = open(folderModel(), storePath());
    EXPECT_TRUE(s.openError);
    EXPECT_FALSE(s.coordinator->hasStore());
    addFolder(*s.context, "1", "a");
    // Expects an error: with no store there is nowhere to save to. The inserted record must stay
    // pending in the context, because the next save is the one that writes it.
    EXPECT_TRUE(s.context->save());
    SmallFilesystem::unfill();
    EXPECT_FALSE(s.context->save());
    EXPECT_TRUE(s.coordinator->hasStore());
    // Exactly one record: the failed save neither lost it nor left a second copy.
    EXPECT_EQ(open(folderModel(), storePath()).context->executeFetchRequest({"Folder", std::nullopt, {}, 0}).objects.size(), 1u);
}

TEST_F(EntityStore, ValuesFromOutsideStayValuesAndWrongKindsRaise) {
    // The id holds a quote that would end an SQL text literal. It has to pass unchanged through
    // the insert and through the fetch's comparison, so neither may paste values into the
    // statement.
    auto s = open(folderModel(), storePath());
    addFolder(*s.context, "x'); DROP TABLE \"Folder\"; --", "a");
    ASSERT_FALSE(s.context->save());
    auto hit = s.context->executeFetchRequest(
        {"Folder", Predicate::withFormat("dirId == %@", {"x'); DROP TABLE \"Folder\"; --"}), {}, 0});
    EXPECT_EQ(hit.objects.size(), 1u);
    auto f = hit.objects.at(0);
    // Three refusals when the value is set, not at the save: an unknown key, 70000 where an int16
    // ends at 32767, and a number for a text attribute. A bool for an integer attribute is taken
    // and reads back as 1.
    EXPECT_THROW(f->setValueForKey("nope", "v"), Exception);
    EXPECT_THROW(f->setValueForKey("flag", 70000), Exception);
    EXPECT_THROW(f->setValueForKey("dirName", 3), Exception);
    f->setValueForKey("flag", true);
    EXPECT_EQ(f->integerForKey("flag"), 1);
}

TEST(Predicate, DescribesEveryPredicateItAccepted) {
    // The description is built from the parsed predicate, not copied from the format: arguments
    // stand in their places and the parentheses around the first comparison are gone.
    EXPECT_EQ(Predicate::withFormat("(a == %@) AND NOT b IN %@", {"x", Value::array({1, 2})}).description(),
              "(a == \"x\" AND NOT b IN [1,2])");
    // A value that is not UTF-8 is still described, its bad bytes replaced.
    EXPECT_EQ(Predicate::withFormat("name == %@", {"caf\xE9"}).description(), "name == \"caf\uFFFD\"");
    // The same for a bad byte in a literal of the format itself rather than in an argument.
    EXPECT_EQ(Predicate::withFormat("name == '\xFF'").description(), "name == \"\uFFFD\"");
}

TEST_F(EntityStore, DetachedRecordIsNeverFetchedOrSaved) {
    auto s = open(folderModel(), storePath());
    // It has a model to check its keys against but belongs to no context, so setting a value
    // leaves the context without changes and the save has nothing to write.
    auto d = ManagedObject::detached(s.coordinator->model(), "Folder");
    d->setValueForKey("dirId", "9");
    EXPECT_EQ(d->stringForKey("dirId"), "9");
    EXPECT_FALSE(s.context->hasChanges());
    EXPECT_FALSE(s.context->save());
    EXPECT_TRUE(s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.empty());
}

TEST(Predicate, FormatsOfTheStoreUsers) {
    struct Case {
        std::string format;
        std::vector<Value> args;
        bool expected;
    };
    // Covers text, bool, number and null. The bool matches both 0 and its negated YES, and a key
    // the record lacks reads as null.
    Value record = {{"dirId", "7"}, {"isInfoDeleted", false}, {"level", 3}, {"name", "Zhang San"}, {"gone", nullptr}};
    auto read = [&](const std::string& k) { return record.contains(k) ? record[k] : Value(); };
    const Case cases[] = {
        {"(dirId == %@) AND (isInfoDeleted == 0)", {"7"}, true},
        {"dirId == %@ AND isInfoDeleted == YES", {"7"}, false},
        {"level > 2 OR dirId == '8'", {}, true},
        {"NOT (level >= 3)", {}, false},
        {"name BEGINSWITH[c] 'zhang'", {}, true},
        {"name CONTAINS %@", {"San"}, true},
        {"name LIKE 'Z*n'", {}, true},
        {"name LIKE 'Z?ang*S*'", {}, true},
        {"name LIKE '*San?'", {}, false},
        {"name LIKE[c] 'z*'", {}, true},
        {"gone == nil", {}, true},
        {"gone != nil", {}, false},
        {"dirId IN %@", {Value::array({"1", "7"})}, true},
        {"dirId == 7", {}, false},  // a text is never equal to a number
    };
    // In LIKE a star stands for any run of characters and a question mark for exactly one: '*San?'
    // fails because nothing follows San in the name. [c] ignores case.
    for (const auto& c : cases)
        EXPECT_EQ(Predicate::withFormat(c.format, c.args).evaluate(read), c.expected) << c.format;
    // An integer and a decimal of the same value are equal.
    EXPECT_TRUE(Predicate::withFormat("level == 3.0").evaluate(read));
    // Many stars against a long text: no time blows up.
    Value longText = {{"name", std::string(20000, 'a')}};
    // With no b in 20000 characters, trying every way to share the text among 200 stars would
    // practically never end.
    EXPECT_FALSE(Predicate::withFormat("name LIKE '" + std::string(200, '*') + "b'").evaluate([&](const std::string&) {
        return longText["name"];
    }));
    EXPECT_TRUE(Predicate::withFormat("level < +4").evaluate(read));
}

TEST(Predicate, MalformedFormatsRaiseTheirOwnErrorWhateverTheyHold) {
    // Nesting of 1000 levels and a chain of 1001 comparisons. The chain is well formed, so it is
    // refused for its length alone.
    std::string deep(1000, '('), chain = "a == 1";
    for (int i = 0; i < 1000; ++i) chain += " AND a == 1";
    // Two of the numbers are well written but too large: 32 digits do not fit 64 bits, and a 1
    // with 400 zeros is beyond the largest double, about 1.8e308.
    const std::string bad[] = {"dirId ==", "(dirId == '1'", "dirId ~ 1", "== 1",
                               "dirId IN 12345678901234567890123456789012", "level > 1" + std::string(400, '0') + ".5",
                               "level == .", "level == 1.2.3", "level == -.", deep + "a == 1",
                               std::string(1000, '!') + "a == 1", chain};
    // Only Exception is caught, so an error of another type, such as one from a number conversion,
    // fails the test.
    for (const auto& format : bad) {
        try {
            Predicate::withFormat(format);
            ADD_FAILURE() << "accepted " << format.substr(0, 60);
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), "NSInvalidArgumentException") << format.substr(0, 60);
        }
    }
    // The number of arguments must match the placeholders exactly: one too few and one too many
    // both raise.
    EXPECT_THROW(Predicate::withFormat("a == %@"), Exception);
    EXPECT_THROW(Predicate::withFormat("a == 1", {"extra"}), Exception);
}

// The fetched object is held only by a temporary that ends with the statement. The context itself
// must keep a changed record alive until the save, or the change would vanish with it.
TEST_F(EntityStore, AChangeThroughARecordNobodyKeepsIsSaved) {
    const fs::path path = Files::documentsDir() / "Changes.sqlite";
    {
        auto s = open(folderModel(), path);
        addFolder(*s.context, "1", "a");
        ASSERT_FALSE(s.context->save());
        // Fetched, changed and dropped before the save.
        s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0)->setValueForKey("dirName", "changed");
        EXPECT_TRUE(s.context->hasChanges());
        ASSERT_FALSE(s.context->save());
        EXPECT_FALSE(s.context->hasChanges());
    }
    auto s = open(folderModel(), path);
    EXPECT_EQ(s.context->executeFetchRequest({"Folder", {}, {}, 0}).objects.at(0)->stringForKey("dirName"), "changed");
}

namespace {
fs::path restartStore() { return Files::documentsDir() / "Restart.sqlite"; }

// Uses EXPECT because ASSERT can only return from a function without a result.
std::vector<std::shared_ptr<ManagedObject>> restartRecords(ManagedObjectContext& context) {
    auto all = context.executeFetchRequest({"Folder", std::nullopt, {}, 0});
    EXPECT_FALSE(all.error);
    return all.objects;
}
}  // namespace

// Not a test of its own: the writer that KilledSavesLeaveTheOldOrTheNewState kills.
TEST(EntityStoreChild, SavesInALoop) {
    // A plain TEST without the fixture: its SetUp would delete the very store whose survival is
    // being checked.
    if (!platform::testing::isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    auto s = open(folderModel(), restartStore());
    ASSERT_FALSE(s.openError);
    // Numbering goes on from what is in the file: with 4 records found, the next id is 5. This
    // keeps the ids running from 1 without gaps across restarts of the child.
    for (long n = static_cast<long>(restartRecords(*s.context).size()) + 1; platform::testing::childShouldGoOn(); ++n) {
        addFolder(*s.context, std::to_string(n), platform::testing::restartRecordText(n));
        ASSERT_FALSE(s.context->save());
        // Acknowledged only after the save succeeded, so every number the parent has seen must be
        // in the file.
        platform::testing::acknowledgeWrite(n);
    }
}

TEST_F(EntityStore, KilledSavesLeaveTheOldOrTheNewState) {
    platform::testing::killDuringWrites("EntityStoreChild.SavesInALoop", 50, [](long acknowledged) {
        auto s = open(folderModel(), restartStore());
        ASSERT_FALSE(s.openError) << s.openError->message;
        auto records = restartRecords(*s.context);
        long n = static_cast<long>(records.size());
        // The kill can fall between a finished save and its acknowledgement: after 7 acknowledged,
        // 7 or 8 records are right, while 6 would be a lost save.
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        std::set<std::string> ids;
        for (const auto& r : records) {
            ids.insert(r->stringForKey("dirId"));
            // The text is derived from the record's number, so a record with one field missing or
            // mixed up with another's would show here.
            EXPECT_EQ(r->stringForKey("dirName"), platform::testing::restartRecordText(std::stol(r->stringForKey("dirId"))));
        }
        EXPECT_EQ(ids.size(), records.size());
        EXPECT_TRUE(ids.count("1") && ids.count(std::to_string(n))) << "every save from the first to the last";
    });
}
