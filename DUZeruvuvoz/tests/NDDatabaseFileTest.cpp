/*
 * Drives the per-user sdk.db through the shared NDDatabaseManager and checks both the file on disk
 * and its rows, from first creation through upgrade, removal and damage to full and read-only
 * disks. The fixture opens a database named after the running test; the tests write through the
 * manager and read back through it or with direct SQL on the same registered file ID. Because the
 * manager is shared, a test that switches to another user's database closes the current one first
 * and reopens its own at the end. The full-disk and read-only tests need a special small
 * filesystem and otherwise return at once.
 */
#include <filesystem>
#include <fstream>

#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Database/FXDatabaseCreator.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserNotices.h"
#include "platform/testing/SmallFilesystem.h"

namespace fs = std::filesystem;

namespace {
// Rebuilds the folder independently of the manager, e.g. Documents/nobody/db for "nobody". It has
// to match the manager's own layout, which the removal test confirms against the traced path.
fs::path dbFolderOf(const std::string& user) { return platform::Files::documentsDir() / user / "db"; }
}  // namespace

TEST_F(NDDatabaseTest, FirstOpenCreatesTheSchemaAndASecondKeepsFileAndRows) {
    // SetUp has already opened the database, so the file must exist before this test does anything
    // itself.
    auto path = dbFolderOf(user) / "sdk.db";
    ASSERT_TRUE(fs::exists(path));
    // The full list is compared, so a new table has to be added here too. SQLite sorts names
    // bytewise, which puts the lower-case fx_db_desc_tbl after the capitals. The filter drops
    // SQLite's internal tables, such as the sqlite_sequence that autoincrement brings.
    EXPECT_EQ(column(rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY name"),
                     "name"),
              (std::vector<std::string>{"FileTypeRequestCacheTable", "FileTypeViewCacheTable", "OrlentaSdkConfig",
                                        "OrlentaSdkFileCache", "OrlentaSdkFolderCache", "OrlentaSdkFolderPreset",
                                        "OrlentaSdkTransList", "OrlentaSdkUploadTask", "fx_db_desc_tbl"}));
    // The same filter here hides the sqlite_autoindex entries SQLite makes for its own
    // constraints, leaving the indexes created by name.
    EXPECT_EQ(column(rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY name"),
                     "name"),
              (std::vector<std::string>{"IDX_FILECACHE_PARENT_NAME", "IDX_FILECACHE_PARENT_UPDATE",
                                        "IDX_FILECACHE_PARENT_UPLOAD", "IDX_FILETYPEVIEWCACHE", "IDX_FOLDERCACHE_PARENT",
                                        "IDX_FOLDERCACHE_PARENT_NAME", "IDX_FOLDERVIEWFILECACHE",
                                        "IDX_FOLDERVIEWFOLDERCACHE", "IDX_ORLENTASDK_FOLDERPRESET", "IDX_SYSCONFIG",
                                        "IDX_TRANSFERTASKLIST"}));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkTransList").size(), 0u);
    // The setter takes the value first and the key second: this stores "7" under the snapshot
    // token key.
    ASSERT_TRUE(db->setSdkConfigValueForKey("7", kNDSdkConfigSnapshotToken));
    db->closeDatabase();
    // The version is read from the file by path while the manager has it closed; the reopen after
    // it must find the row written before.
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(path.string()), "1.8");
    db->openDatabase(user);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "7");
}

TEST_F(NDDatabaseTest, AnOlderFileIsUpgradedWithItsRowsKept) {
    db->closeDatabase();
    const std::string old = "upgraded";
    auto folder = dbFolderOf(old);
    db->removeDatabase(old);
    fs::create_directories(folder);
    // Builds a version 1.7 file with a single table and no index, so that the later open has to
    // add the other tables and the unique index as well as raise the version to 1.8.
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(
        folder.string(),
        R"(<?xml version="1.0" encoding="UTF-8"?><database version="1.7" name="sdk.db">)"
        R"(<table name="OrlentaSdkConfig"><field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>)"
        R"(<field name="key" type="TEXT" constraint="NOT NULL"></field><field name="value" type="TEXT" constraint="NOT NULL"></field></table>)"
        R"(</database>)"));
    // exec() finds its file through this ID, so the old file must be registered under it before
    // the row can be inserted without the manager's open, which would upgrade it.
    FXDatabaseOperator::registerDBFilePathWithDBFileID((folder / "sdk.db").string(), kNDDatabaseFileID);
    ASSERT_TRUE(exec("INSERT INTO OrlentaSdkConfig (key, value) VALUES ('inhDelItem', '1')"));
    db->closeDatabase();

    db->openDatabase(old);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigInhDelItem), "1");
    // Both writes go to the key "other", and the second replaces the first. With the inhDelItem
    // row from the old file that makes 2 rows, not 3.
    EXPECT_TRUE(db->setSdkConfigValueForKey("x", "other"));
    EXPECT_TRUE(db->setSdkConfigValueForKey("again", "other"));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkConfig").size(), 2u);
    EXPECT_FALSE(exec("INSERT INTO OrlentaSdkConfig (key, value) VALUES ('other', 'twice')")) << "the new unique index";
    // The 1.7 description had no transfer table, so this insert works only if the upgrade created
    // it.
    EXPECT_TRUE(db->insertTransferTask(std::make_shared<TaskInfo>()));
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'IDX_SYSCONFIG'").size(), 1u);
    db->closeDatabase();
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion((folder / "sdk.db").string()), "1.8");
    // TearDown removes the folder of `user` alone, so the extra database is deleted here before
    // the test's own is opened again.
    db->removeDatabase(old);
    db->openDatabase(user);
}

// A file of this version made before the listing indexes: they are added on open, its rows kept,
// and a folder is then read in its shown orders from the index, with no sort of all its rows.
TEST_F(NDDatabaseTest, AFileWithoutTheListingIndexesGetsThemOnOpen) {
    // Creation times rise with i while update times fall: F0 is created at second 00 and updated
    // at 02, F2 the other way round. Newest first by creation is thus F2, F1, F0, and by update
    // F0, F1, F2, so mixing up the two columns shows.
    for (int i = 0; i < 3; ++i) {
        auto node = file("F" + std::to_string(i), "P", "f" + std::to_string(i));
        node->createTime = "2024010100000" + std::to_string(i);
        node->updateTime = "2024010100000" + std::to_string(2 - i);
        ASSERT_TRUE(db->insertFolderViewFileCache(node));
    }
    const char* listing[] = {"IDX_FILECACHE_PARENT_UPLOAD", "IDX_FILECACHE_PARENT_UPDATE", "IDX_FILECACHE_PARENT_NAME",
                             "IDX_FOLDERCACHE_PARENT", "IDX_FOLDERCACHE_PARENT_NAME"};
    // Dropping the indexes from a current file leaves its version at 1.8, so their return cannot
    // depend on a version step.
    for (const char* index : listing) ASSERT_TRUE(exec(std::string("DROP INDEX ") + index));
    db->closeDatabase();
    db->openDatabase(user);
    for (const char* index : listing)
        EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?", {index}).size(), 1u) << index;

    // Hides the fixture's helper of the same name within this test.
    auto ids = [](const NDDatabaseManager::FileNodes& nodes) {
        std::vector<std::string> out;
        for (const auto& n : nodes) out.push_back(n->fileNodeID.value_or(""));
        return out;
    };
    // A limit of -1 with offset 0 asks for the whole folder. The second argument picks the order,
    // and the four values tried here must give the same sequences whether or not an index serves
    // them.
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 3, -1, 0)),
              (std::vector<std::string>{"F2", "F1", "F0"}));
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 5, -1, 0)),
              (std::vector<std::string>{"F0", "F1", "F2"}));
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 0, -1, 0)),
              (std::vector<std::string>{"F0", "F1", "F2"}));
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 1, -1, 0)),
              (std::vector<std::string>{"F2", "F1", "F0"}));
    EXPECT_EQ(db->queryFolderViewFileCacheCountByParentCatalogID("P"), 3);
    // An index can deliver a sorted result only if its columns, directions and collations fit the
    // ORDER BY, so these statements have to stay in step with the index definitions and with the
    // manager's listing queries.
    for (const char* sql :
         {"SELECT * FROM OrlentaSdkFileCache WHERE parentCatalogID = ? ORDER BY uploadTime DESC LIMIT ? OFFSET ?",
          "SELECT * FROM OrlentaSdkFileCache WHERE parentCatalogID = ? ORDER BY updateTime DESC LIMIT ? OFFSET ?",
          "SELECT * FROM OrlentaSdkFolderCache WHERE parentCatalogID = ? ORDER BY sysFlag DESC, createTime DESC "
          "LIMIT ? OFFSET ?",
          "SELECT * FROM OrlentaSdkFileCache WHERE parentCatalogID = ? ORDER BY contentSort COLLATE "
          "CHINESE_SUPPORT_COLLATION ASC, contentName COLLATE CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?",
          "SELECT * FROM OrlentaSdkFolderCache WHERE parentCatalogID = ? ORDER BY sysFlag DESC, catalogSort COLLATE "
          "CHINESE_SUPPORT_COLLATION ASC, catalogName COLLATE CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?"}) {
        std::string plan;
        // SQLite describes each step of its plan in the "detail" column; the steps are joined so
        // that a failure prints the whole plan.
        for (const auto& step : column(rows(std::string("EXPLAIN QUERY PLAN ") + sql, {std::string("P"), FXDBValue(-1LL), FXDBValue(0LL)}), "detail"))
            plan += step + "; ";
        // The IDX_ prefix demands one of the named indexes; a table scan or an automatic index
        // would not match.
        EXPECT_NE(plan.find("USING INDEX IDX_"), std::string::npos) << sql << ": " << plan;
        // SQLite reports "USE TEMP B-TREE FOR ORDER BY" when it must sort the rows itself, which
        // for a large folder means reading every row before the first page.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << sql << ": " << plan;
    }
}

TEST_F(NDDatabaseTest, TheConfigurationStoreHoldsOneRowPerKeyAndNothingWhileClosed) {
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkCacheClear4SyncTypeChanged), std::nullopt);
    // Two writes to one key must leave a single row with the later value, so the setter has to
    // replace and not append.
    ASSERT_TRUE(db->setSdkConfigValueForKey("", kNDSdkCacheClear4SyncTypeChanged));
    ASSERT_TRUE(db->setSdkConfigValueForKey("1", kNDSdkCacheClear4SyncTypeChanged));
    EXPECT_EQ(column(rows("SELECT value FROM OrlentaSdkConfig WHERE key = ?", {kNDSdkCacheClear4SyncTypeChanged}),
                     "value"),
              std::vector<std::string>{"1"});
    EXPECT_FALSE(db->setSdkConfigValueForKey(std::nullopt, "absent")) << "the value column is NOT NULL";
    // A refused write must not cost the row already there: the "1" is still read back afterwards.
    EXPECT_FALSE(db->setSdkConfigValueForKey(std::nullopt, kNDSdkCacheClear4SyncTypeChanged));
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkCacheClear4SyncTypeChanged), "1");
    // a key with quotes is just a bound value
    EXPECT_TRUE(db->setSdkConfigValueForKey("v", "k' OR '1'='1"));
    EXPECT_EQ(db->querySdkConfigValueForKey("k' OR '1'='1"), "v");

    db->closeDatabase();
    // While closed, a read answers nullopt, the same as for a key never stored, and a write
    // answers false.
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkCacheClear4SyncTypeChanged), std::nullopt);
    EXPECT_FALSE(db->setSdkConfigValueForKey("1", kNDSdkCacheClear4SyncTypeChanged));
}

TEST_F(NDDatabaseTest, RemovingDeletesTheUsersDatabaseFolderOnly) {
    NDTraceTail trace;
    auto folder = dbFolderOf(user);
    // A file the database did not make shows that the whole db folder goes, while the user's
    // folder above it stays.
    std::ofstream(folder / "extra.txt") << "x";
    db->removeDatabase(user);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(folder.parent_path()));
    EXPECT_TRUE(trace.contains("SDK database path is: " + folder.string()));
    EXPECT_FALSE(trace.contains("Remove database error"));

    NDTraceTail missing;
    // Removing a user who has no folder still traces the path and does not count as an error.
    db->removeDatabase("nobody");
    EXPECT_TRUE(missing.contains("SDK database path is: " + dbFolderOf("nobody").string()));
    EXPECT_FALSE(missing.contains("Remove database error"));

    // Names that would leave Documents are refused: nothing created or deleted.
    auto outside = platform::Files::documentsDir().parent_path() / "db";
    // This is where ".." would lead, Documents/../db, so keep.txt would vanish if that name were
    // accepted.
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "x";
    // The last name is built with an explicit length of 3, since the literal alone would end at
    // its zero byte. Cut there by a C path call, it would pass for plain "a".
    for (std::string bad : {std::string(".."), std::string("."), std::string(""), std::string("a/b"),
                            std::string("../x"), std::string("a\0b", 3)}) {
        // A new tail for each name keeps the path lines of the earlier removals out of the check.
        NDTraceTail refused;
        db->removeDatabase(bad);
        db->openDatabase(bad);
        EXPECT_TRUE(refused.contains("invalid user system ID")) << bad;
        EXPECT_FALSE(refused.contains("SDK database path is")) << bad;
    }
    // The first check covers deletion; the next two cover creation, as "." would lead to
    // Documents/db and "a/b" to a folder below Documents/a.
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_FALSE(fs::exists(platform::Files::documentsDir() / "db"));
    EXPECT_FALSE(fs::exists(platform::Files::documentsDir() / "a"));
}

TEST_F(NDDatabaseTest, ShareTypeIsSetInAllThreeCachesAndFailsWhileClosed) {
    // The same ID goes into both file caches and the folder cache, so one update call has to reach
    // three tables.
    auto f = file("c1", "p", "a.jpg");
    ASSERT_TRUE(db->insertFileTypeViewCache(f));
    ASSERT_TRUE(db->insertFolderViewFileCache(f));
    ASSERT_TRUE(db->insertFolderViewFolderCache(folder("c1", "root", "dir")));
    EXPECT_FALSE(db->updateCacheShareTypeWithFileNodeID(2, std::nullopt));
    EXPECT_FALSE(db->updateCacheShareTypeWithFileNodeID(2, ""));
    // An unknown ID is a success: an UPDATE that matches no row is no failure in SQL. An absent or
    // empty ID is refused beforehand.
    EXPECT_TRUE(db->updateCacheShareTypeWithFileNodeID(2, "unknown"));
    EXPECT_TRUE(db->updateCacheShareTypeWithFileNodeID(2, "c1"));
    for (const char* table : {"FileTypeViewCacheTable", "OrlentaSdkFileCache", "OrlentaSdkFolderCache"})
        EXPECT_EQ(column(rows(std::string("SELECT shareType FROM ") + table), "shareType"),
                  std::vector<std::string>{"2"})
            << table;
    db->closeDatabase();
    EXPECT_FALSE(db->updateCacheShareTypeWithFileNodeID(2, "c1"));
}

// Uses no fixture and opens no database, since turning a row into a node needs just the row's
// values.
TEST(NDDatabaseManagerRows, ContentRowsBecomeFileNodes) {
    auto db = NDDatabaseManager::shareInstance();
    auto node = db->getFileNodeByDic({{"contentID", "c"},
                                      {"contentName", "n"},
                                      {"fileEtag", "12"},
                                      {"fileVersion", 3},
                                      {"contentType", 4294967297LL},
                                      {"contentSize", 5000000000LL},
                                      {"uploadTime", "u"}});
    // The text "12" becomes the number 12, and uploadTime lands in createTime. The type 4294967297
    // is 2^32 + 1, so its low 32 bits give 1, while the size keeps its full 64-bit value.
    EXPECT_TRUE(node->isFile);
    EXPECT_EQ(node->thumbURL, std::nullopt);
    EXPECT_EQ(node->eTag, 12);
    EXPECT_EQ(node->version, 3);
    EXPECT_EQ(node->type, 1) << "a 32-bit reading keeps the low 32 bits";
    EXPECT_EQ(node->size, 5000000000LL);
    EXPECT_EQ(node->createTime, "u");
    EXPECT_EQ(node->parentID, std::nullopt);
    EXPECT_EQ(node->shareType, 0);
}

// A damaged file would leave the cloud empty on every start: it goes aside,
// a new one is made, and the user hears that unfinished transfers are lost.
TEST_F(NDDatabaseTest, ADamagedFileIsMovedAsideAndANewOneMadeWithAWordToTheUser) {
    db->closeDatabase();
    const std::string damaged = "damaged-user";
    auto path = dbFolderOf(damaged) / "sdk.db";
    // What an earlier run of this test in the process left (a repeat) is no part of this one.
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path());
    // SQLite recognises a file by its header text, so 8192 bytes of 'x' are no database at all.
    std::ofstream(path) << std::string(8192, 'x');
    // Clears earlier notices so that the count of 1 below belongs to this open.
    platform::UserNotices::reset();
    db->openDatabase(damaged);
    EXPECT_TRUE(fs::exists(path.string() + ".damaged-1"));
    ASSERT_TRUE(db->setSdkConfigValueForKey("9", kNDSdkConfigSnapshotToken));
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "9");
    EXPECT_EQ(platform::UserNotices::posted().size(), 1u);
    db->closeDatabase();
    // The second open meets a sound file, so it must neither move it aside as .damaged-2 nor lose
    // the row.
    db->openDatabase(damaged);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "9") << "the new file stays";
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-2"));
    db->closeDatabase();
    db->openDatabase(user);
}

// The cache keeps a write-ahead log, which meets a full disk only at the
// commit: a listing's page that could not be kept is reported so (the album
// then says the disk is full, not that the folder is empty), what was kept
// before stays and still reads after a restart on the full disk, and with
// room again the same page is kept.
TEST_F(NDDatabaseTest, AListingPageAFullDiskRefusesIsReportedAndWhatWasKeptStays) {
    using platform::testing::SmallFilesystem;
    // Elsewhere the test returns here and counts as passed without having checked anything.
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_EQ(column(rows("PRAGMA journal_mode"), "journal_mode"), std::vector<std::string>{"wal"});
    ASSERT_TRUE(db->insertFolderViewFileCache(file("kept", "P", "kept.jpg")));
    auto page = std::make_shared<SyncDirFileInfoOutput>();
    page->syncDirFileInfoRsp = std::make_shared<SyncDirFileInfoRes>();
    auto& contents = page->syncDirFileInfoRsp->contentInfoList.emplace();
    // The page holds 200 entries under the same parent as the "kept" row, so a partly saved page
    // would show up in the listing.
    for (int i = 0; i < 200; ++i) {
        auto c = std::make_shared<NDContentInfo>();
        c->contentID = "F" + std::to_string(i);
        c->contentName = "IMG_" + std::to_string(i) + ".JPG";
        c->parentCatalogId = "P";
        c->contentSize = 1000 + i;
        c->contentType = 1;
        c->uploadTime = c->updateTime = "20240101000000";
        c->digest = std::string(32, 'a');
        contents.push_back(c);
    }
    const std::string files = "SELECT contentID FROM OrlentaSdkFileCache WHERE parentCatalogID = 'P' ORDER BY _ID";
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_FALSE(ListDirAction::saveDataToDBCache(FXWrap(page)));
    EXPECT_FALSE(ListDirAction::saveDataToDBCache(FXWrap(page))) << "a second try, no transaction left open";
    EXPECT_EQ(column(rows(files), "contentID"), std::vector<std::string>{"kept"});
    // Closing and reopening stands for a restart while the disk is still full.
    db->closeDatabase();
    db->openDatabase(user);
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 0, -1, 0)),
              std::vector<std::string>{"kept"});
    EXPECT_FALSE(ListDirAction::saveDataToDBCache(FXWrap(page)));
    SmallFilesystem::unfill();
    EXPECT_TRUE(ListDirAction::saveDataToDBCache(FXWrap(page)));
    // 200 from the page plus the "kept" row make 201, so the three refused tries left nothing
    // behind.
    EXPECT_EQ(rows(files).size(), 201u);
}

// A user's first sign-on on a full disk opens a database with no tables; once
// there is room, the next write makes them, in the same session.
TEST_F(NDDatabaseTest, ADatabaseFirstOpenedOnAFullDiskGetsItsTablesOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    db->closeDatabase();
    const std::string fresh = "fullatfirst";
    // Removed while there is still room, so that the open on the full disk starts with no file.
    db->removeDatabase(fresh);
    ASSERT_TRUE(SmallFilesystem::fill());
    db->openDatabase(fresh);
    EXPECT_FALSE(db->insertFolderViewFileCache(file("one", "P", "one.jpg")));
    SmallFilesystem::unfill();
    // No reopen comes between the refused insert and this one: the write itself has to create the
    // missing tables.
    EXPECT_TRUE(db->insertFolderViewFileCache(file("one", "P", "one.jpg")));
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 0, -1, 0)),
              std::vector<std::string>{"one"});
    // The journal mode must be the usual one even though the first open could not set up the file.
    EXPECT_EQ(column(rows("PRAGMA journal_mode"), "journal_mode"), std::vector<std::string>{"wal"});
    db->closeDatabase();
    db->removeDatabase(fresh);
    db->openDatabase(user);
}

// A home that became read-only between two sessions: the cloud's records
// still read (its write-ahead log's files were kept), and nothing is written.
TEST_F(NDDatabaseTest, TheCacheStillReadsOnAHomeThatBecameReadOnly) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_TRUE(db->insertFolderViewFileCache(file("kept", "P", "kept.jpg")));
    // The database and the trace file are both closed before the switch, so the process holds
    // nothing there open for writing.
    db->closeDatabase();
    FXTraceConfig::config()->closeTraceFile();  // the one file the process keeps open for writing
    ASSERT_TRUE(SmallFilesystem::makeReadOnly());
    db->openDatabase(user);
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("P", 0, -1, 0)),
              std::vector<std::string>{"kept"});
    EXPECT_FALSE(db->insertFolderViewFileCache(file("new", "P", "new.jpg")));
    db->closeDatabase();
    // Writing has to be possible again before TearDown, which deletes the database folder.
    ASSERT_TRUE(SmallFilesystem::makeWritable());
    db->openDatabase(user);
}
