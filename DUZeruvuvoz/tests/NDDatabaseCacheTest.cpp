/*
 * Runs the database manager's local caches against a real database: the by-type view of files, its
 * request records, the folder presets, and the folder and file caches behind directory listings.
 * Writes go through the manager, and many results are then read with plain SQL, so that a stored
 * column is checked apart from the manager's own reading code. Batches are given one bad item to
 * show whether they skip it, undo themselves or stop half way. Later cases take a deletion mark
 * before a refresh, delete items, and check that the refresh can't bring them back. The manager
 * has to be open for this: once closed, queries answer empty and writes fail.
 */
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/FileTypeOperationRecord.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"

using Strings = std::vector<std::string>;

// --- by-type view cache

TEST_F(NDDatabaseTest, ListTypesSelectTheirContentTypes) {
    NDDatabaseManager::FileNodes nodes;
    // Each node's ID repeats its content type, so the expected lists show directly which types a
    // list type selects.
    for (int type : {1, 2, 3, 5, 7}) nodes.push_back(file("t" + std::to_string(type), "p", "n", type));
    ASSERT_TRUE(db->insertFileTypeViewCacheList(nodes));
    struct Case {
        int listType;
        Strings ids;
    } cases[] = {{5, {"t7"}}, {99, {"t5", "t7"}}, {4, {"t5"}}, {3, {"t3"}}, {8, {}}};
    // A list type is a code of its own and needn't equal the content type: 5 selects type 7, 4
    // selects type 5, and 99 selects both. Type 8 matches nothing and gives an empty list.
    for (const auto& c : cases) EXPECT_EQ(ids(db->queryFileTypeViewCacheByType(c.listType)), c.ids) << c.listType;
    // Deleting goes through the same mapping as the query, so 99 removes t5 and t7 and leaves t1,
    // t2 and t3.
    ASSERT_TRUE(db->deleteFileTypeViewCacheByType(99));
    EXPECT_EQ(column(rows("SELECT contentID FROM FileTypeViewCacheTable"), "contentID"), (Strings{"t1", "t2", "t3"}));
}

TEST_F(NDDatabaseTest, ByTypeBatchesPassOverOrRollBackAsTheirOperationSays) {
    // An empty batch counts as a failure for the by-type view, whereas the folder and file caches
    // report success for one. Callers can't treat the two alike.
    EXPECT_FALSE(db->insertFileTypeViewCacheList({}));
    EXPECT_FALSE(db->updateFileTypeViewCacheArray({}));
    EXPECT_FALSE(db->deleteFileTypeViewCacheByContentIDArray({}));
    ASSERT_TRUE(db->insertFileTypeViewCache(file("b", "p", "old-b")));
    // A single insert refuses a content ID that is already cached. The batch insert below passes
    // over such a node and reports success, leaving the old row unchanged.
    EXPECT_FALSE(db->insertFileTypeViewCache(file("b", "p", "twice")));
    // the second node is cached already: the first and third are stored
    EXPECT_TRUE(db->insertFileTypeViewCacheList({file("a", "p", "a"), file("b", "p", "new-b"), file("c", "p", "c")}));
    EXPECT_EQ(column(rows("SELECT contentName FROM FileTypeViewCacheTable ORDER BY contentID"), "contentName"),
              (Strings{"a", "old-b", "c"}));
    // the second update breaks a NOT NULL column: the first is undone too
    auto a = file("a", "p", "renamed-a"), b = file("b", "p", "renamed-b");
    // Without an update time b breaks the column's rule only after a has been updated, which is
    // what makes the rollback visible.
    b->updateTime.reset();
    EXPECT_FALSE(db->updateFileTypeViewCacheArray({a, b}));
    EXPECT_EQ(column(rows("SELECT contentName FROM FileTypeViewCacheTable ORDER BY contentID"), "contentName"),
              (Strings{"a", "old-b", "c"}));
    b->updateTime = "20250101000000";
    EXPECT_TRUE(db->updateFileTypeViewCacheArray({a, b}));
    EXPECT_EQ(column(rows("SELECT contentName FROM FileTypeViewCacheTable ORDER BY contentID"), "contentName"),
              (Strings{"renamed-a", "renamed-b", "c"}));
    // An ID with no row is no error: "a" is deleted, "missing" is ignored and the call succeeds.
    EXPECT_TRUE(db->deleteFileTypeViewCacheByContentIDArray({"a", "missing"}));
    EXPECT_EQ(db->queryFileTypeViewCacheByType(1).size(), 2u);
    EXPECT_TRUE(db->deleteAllFileTypeViewCache());
    EXPECT_TRUE(db->queryFileTypeViewCacheByType(1).empty());
}

TEST_F(NDDatabaseTest, ByTypeOrderingsAndPages) {
    const char* names[] = {"中国", "阿姨", "北京", "张三"};
    for (int i = 0; i < 4; ++i) {
        auto n = file("n" + std::to_string(i), "p", names[i]);
        // Upload times run against the insertion order, n0 ending in 3 and n3 in 0, so ordering by
        // time can't be confused with row order.
        n->createTime = "2024010100000" + std::to_string(3 - i);
        ASSERT_TRUE(db->insertFileTypeViewCache(n));
    }
    auto names0 = [&](const NDDatabaseManager::FileNodes& nodes) {
        Strings out;
        for (auto& n : nodes) out.push_back(*n->name);
        return out;
    };
    // Chinese names sort by their pinyin and not by code point: ayi, beijing, zhangsan, zhongguo.
    // Code 1 is the exact reverse.
    EXPECT_EQ(names0(db->queryAllFileTypeViewCacheUploadTypeOrderBy(1, 0)), (Strings{"阿姨", "北京", "张三", "中国"}));
    EXPECT_EQ(names0(db->queryAllFileTypeViewCacheUploadTypeOrderBy(1, 1)), (Strings{"中国", "张三", "北京", "阿姨"}));
    EXPECT_EQ(names0(db->queryAllFileTypeViewCacheUploadTypeOrderBy(1, 9)), (Strings{"张三", "北京", "阿姨", "中国"}))
        << "unknown codes order by upload time ascending";
    // The last two arguments are offset, then limit: skipping one of the four sorted names and
    // taking two gives 北京 and 张三. The folder listing takes them the other way round, limit first.
    EXPECT_EQ(names0(db->queryFileTypeViewCacheUploadTypeOrderByAndOffsetAndLimit(1, 0, 1, 2)),
              (Strings{"北京", "张三"}));
    // A limit of -1 means no limit, so the four rows come back.
    EXPECT_EQ(db->queryFileTypeViewCacheUploadTypeOrderByAndOffsetAndLimit(1, 0, 0, -1).size(), 4u);
    // Newest first the order is 中国, 阿姨, 北京, 张三; offset 1 and limit 2 cut out the middle two.
    EXPECT_EQ(names0(db->queryFileTypeViewCacheUploadDESCByTypeAndOffsetAndLimit(1, 1, 2)), (Strings{"阿姨", "北京"}));

    auto renamed = file("n0", "p", "x");
    renamed->eTag = 9;
    renamed->remotePath = "/x";
    renamed->size = 1;
    ASSERT_TRUE(db->updateFolderViewFileCacheForRename(renamed));
    auto row = rows("SELECT contentName, fileEtag, remoteFullpath, contentSize FROM FileTypeViewCacheTable "
                    "WHERE contentID = 'n0'")
                   .at(0);
    // A rename stores the name, etag and remote path but not the size: the node says 1 and the row
    // keeps 100. The etag comes back as text.
    EXPECT_EQ(row, (platform::Value{{"contentName", "x"}, {"fileEtag", "9"}, {"remoteFullpath", "/x"}, {"contentSize", 100}}));
}

TEST_F(NDDatabaseTest, RequestRecordsByContentType) {
    // No record for the type is answered with null, which differs from a record that was stored
    // with lastRequest -1.
    EXPECT_EQ(db->queryFileTypeRequestCacheByContentType(3), nullptr);
    auto record = std::make_shared<FileTypeOperationRecord>();
    record->contentType = 3;
    record->lastRequest = -1;
    ASSERT_TRUE(db->insertFileTypeRequestCache(record));
    auto read = db->queryFileTypeRequestCacheByContentType(3);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lastRequest, -1);
    // A time that was never set must come back as nullopt and not as an empty string.
    EXPECT_EQ(read->localUpdateTime, std::nullopt);
    record->lastRequest = 0;
    record->localUpdateTime = "20240101000000";
    // The update finds its row by the record's content type, so the same object can be changed and
    // saved again.
    ASSERT_TRUE(db->updateFileTypeRequestCache(record));
    EXPECT_EQ(db->queryFileTypeRequestCacheByContentType(3)->localUpdateTime, "20240101000000");
    ASSERT_TRUE(db->deleteFileTypeRequestCacheByContentType(3));
    EXPECT_EQ(db->queryFileTypeRequestCacheByContentType(3), nullptr);
    EXPECT_TRUE(db->deleteAllFileTypeRequestCache());
}

// --- presets and folders

TEST_F(NDDatabaseTest, PresetsMapPresetIDsToTheUsersCatalogs) {
    EXPECT_EQ(db->queryFolderPresetCatalogID("00019700101000000001"), std::nullopt);
    auto catalog = std::make_shared<CatalogInfo>();
    catalog->catalogID = "U00019700101000000001";
    catalog->isFixedDir = 5;
    catalog->catalogLevel = 2;
    ASSERT_TRUE(db->insertFolderPresetCatalogInfo("00019700101000000001", catalog));
    auto other = std::make_shared<CatalogInfo>();
    other->catalogID = "second";
    // The first mapping wins: a second catalog for the same preset is refused, not written over
    // it. To change a mapping, delete the preset first.
    EXPECT_FALSE(db->insertFolderPresetCatalogInfo("00019700101000000001", other));
    EXPECT_EQ(db->queryFolderPresetCatalogID("00019700101000000001"), "U00019700101000000001");
    // The fixed-folder value is stored as a flag, so 5 becomes 1, while the level 2 is stored as
    // text.
    EXPECT_EQ(rows("SELECT sysFlag, catalogLevel FROM OrlentaSdkFolderPreset").at(0),
              (platform::Value{{"sysFlag", 1}, {"catalogLevel", "2"}}));
    ASSERT_TRUE(db->deleteFolderPreset("00019700101000000001"));
    EXPECT_EQ(db->queryFolderPresetCatalogID("00019700101000000001"), std::nullopt);
    EXPECT_TRUE(db->deleteAllFolderPreset());
}

TEST_F(NDDatabaseTest, PagedFolderListingPutsFixedFoldersFirst) {
    // The update times 3, 1, 2, 4 follow neither the names nor the insertion order, so each sort
    // code gives an order of its own. Zeta is the fixed folder and would come late by name.
    auto a = folder("f1", "root", "Zeta", true);
    a->updateTime = "3";
    auto b = folder("f2", "root", "中国");
    b->updateTime = "1";
    auto c = folder("f3", "root", "阿姨");
    c->updateTime = "2";
    auto d = folder("f4", "root", "北京");
    d->updateTime = "4";
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray({a, b, c, d, folder("x", "elsewhere", "x")}));
    auto listed = [&](int code, std::int64_t limit = -1, std::int64_t offset = 0) {
        return ids(db->queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset("root", code, limit, offset));
    };
    // The fixed folder leads in each ordering, and the sort code arranges the rest: by pinyin for
    // 0, reversed for 1, by update time for 2 and newest first for 5. Codes 4 and 6 behave like 2
    // and 0.
    EXPECT_EQ(listed(0), (Strings{"f1", "f3", "f4", "f2"}));
    EXPECT_EQ(listed(6), listed(0));
    EXPECT_EQ(listed(1), (Strings{"f1", "f2", "f4", "f3"}));
    EXPECT_EQ(listed(2), (Strings{"f1", "f2", "f3", "f4"}));
    EXPECT_EQ(listed(4), listed(2));
    EXPECT_EQ(listed(5), (Strings{"f1", "f4", "f3", "f2"}));
    // Limit and offset count the fixed folder too. Of f1, f3, f4, f2, offset 1 skips f1 and limit
    // 2 takes f3 and f4.
    EXPECT_EQ(listed(0, 2, 1), (Strings{"f3", "f4"}));
    EXPECT_EQ(db->queryFolderViewFolderCacheCountByParentCatalogID("root"), 4);
    EXPECT_EQ(db->queryFolderViewFolderCacheCountByParentCatalogID("none"), 0);
    EXPECT_EQ(ids(db->queryFolderViewFolderCacheSystemFolders("root")), Strings{"f1"});
    auto found = db->queryFolderViewFolderCacheByParentCatalogIDName("root", "阿姨");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->fileNodeID, "f3");
    EXPECT_FALSE(found->isFile);
    EXPECT_EQ(db->queryFolderViewFolderCacheByParentCatalogIDName("root", "zeta"), nullptr) << "names match exactly";
}

TEST_F(NDDatabaseTest, NormalFoldersLeaveOutTheSystemFoldersOfTheUsersDisk) {
    // The system folders' IDs are the user's ID followed by a known suffix. The provider supplies
    // that prefix, here "V", and without it the query can't recognise them.
    NDDatabaseManager::setVirIDProvider([] { return std::optional<std::string>("V"); });
    NDDatabaseManager::FileNodes nodes;
    for (const char* suffix : {"00019700101000000041", "00019700101000000043", "00019700101000000044",
                               "00019700101000000045", "00019700101000000046", "00019700101000000061"})
        nodes.push_back(folder(std::string("V") + suffix, "root", suffix));
    for (const char* name : {"n", "b", "z", "m"}) nodes.push_back(folder(std::string("own-") + name, "root", name));
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray(nodes));
    EXPECT_EQ(ids(db->queryFolderViewFolderCacheNormalFoldersStartCatalogName("root", "")),
              (Strings{"own-b", "own-m", "own-n", "own-z"}));
    // The start name is exclusive: asking from "m" leaves out own-m itself and goes on with n and
    // z.
    EXPECT_EQ(ids(db->queryFolderViewFolderCacheNormalFoldersStartCatalogName("root", "m")),
              (Strings{"own-n", "own-z"}));
    // The provider is static and so shared by the whole process. It has to be cleared here, or
    // later tests would still see "V". With no prefix the system folders count as normal ones,
    // giving 6 + 4 = 10.
    NDDatabaseManager::setVirIDProvider(nullptr);
    EXPECT_EQ(db->queryFolderViewFolderCacheNormalFoldersStartCatalogName("root", std::nullopt).size(), 10u);
}

TEST_F(NDDatabaseTest, SavingFolderArraysKeepsListingStateAndRollsBackOnFailure) {
    auto known = folder("k", "root", "Known");
    // The sync token and local update time record how far this folder has been listed. A folder
    // node from the service lacks them, and saving it must not wipe them.
    known->syncToken = "17";
    known->localUpdateTime = "20240101000000";
    ASSERT_TRUE(db->updateFolderViewFolderCacheWithFullFileNodeArray({}));
    ASSERT_TRUE(db->insertFolderViewFolderCache(known));
    // Inserting one folder refuses a known ID, while the array form below updates the known folder
    // and inserts the new one.
    EXPECT_FALSE(db->insertFolderViewFolderCache(known));

    auto renamed = folder("k", "root", "Renamed");
    auto fresh = folder("n", "root", "New");
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray({renamed, fresh}));
    auto k = db->queryFolderViewFolderCacheByCatalogID("k");
    EXPECT_EQ(k->name, "Renamed");
    EXPECT_EQ(k->syncToken, "17");
    EXPECT_EQ(k->localUpdateTime, "20240101000000");
    // The sort key is worked out again from the new name, in lower case; otherwise a renamed
    // folder would keep its old place in listings.
    EXPECT_EQ(column(rows("SELECT catalogSort FROM OrlentaSdkFolderCache WHERE catalogID = 'k'"), "catalogSort"),
              Strings{"renamed"});

    auto again = folder("k", "root", "Again");
    auto nameless = folder("m", "root", "");
    // The missing name makes the second item fail after the first has been written. The known
    // folder must still be called "Renamed" and not "Again".
    nameless->name.reset();
    EXPECT_FALSE(db->insertFolderViewFolderCacheWithArray({again, nameless}));
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("k")->name, "Renamed");

    // the listing's own updates
    k->eTag = 41;
    ASSERT_TRUE(db->updateFolderViewFolderCacheWithFullFileNode(k));
    ASSERT_TRUE(db->updateFolderViewFileCacheSyncTokenWithCatalogID("99", "k"));
    auto synced = rows("SELECT syncToken, dirEtag, dirEtagOld, localUpdateTime FROM OrlentaSdkFolderCache "
                       "WHERE catalogID = 'k'")
                      .at(0);
    EXPECT_EQ(synced["syncToken"], "99");
    EXPECT_EQ(synced["dirEtagOld"], "41");
    // The local update time is 14 characters long, the same form as 20240101000000.
    EXPECT_EQ(synced["localUpdateTime"].get<std::string>().size(), 14u);
    ASSERT_TRUE(db->updateFolderViewFolderCacheNeedSync("k"));
    // Marking a folder for sync empties its local update time and leaves the row in place. The
    // empty string is distinct from the null of a folder that never had a time, as "n" shows next.
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("k")->localUpdateTime, "");
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("n")->localUpdateTime, std::nullopt);
    // An empty ID isn't looked up as a folder: the mark then isn't bound to one row and reaches
    // "n" as well.
    ASSERT_TRUE(db->updateFolderViewFolderCacheNeedSync(""));
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("n")->localUpdateTime, "");
    // Updating an absent folder changes no row and still reports success, so true doesn't prove
    // that the folder exists.
    EXPECT_TRUE(db->updateFolderViewFolderCacheLocalUpdateTime("absent"));

    auto model = folder("n", "root", "Model");
    model->localUpdateTime = "1";
    ASSERT_TRUE(db->updateFolderViewFolderCacheWithCatalogModelArray({model}));
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("n")->name, "Model");
    auto moved = folder("n", "k", "Moved");
    // The two updates differ in the parent. This one moves "n" under "k", while the WithFileNode
    // form further down ignores the node's parent and leaves it there.
    ASSERT_TRUE(db->updateFolderViewFolderCache(moved));
    EXPECT_EQ(ids(db->queryFolderViewFolderCacheByParentCatalogID("k")), Strings{"n"});
    ASSERT_TRUE(db->updateFolderViewFolderCacheWithFileNode(folder("n", "ignored", "Again")));
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("n")->parentID, "k");
}

TEST_F(NDDatabaseTest, SavingAFetchedTreeWritesEveryFolderBelowTheRoot) {
    auto node = [](const char* id, const char* name) {
        auto n = std::make_shared<CatalogNode>();
        n->catalogID = id;
        n->catalogName = name;
        return n;
    };
    auto root = node("root", "Root"), a = node("A", "a"), a1 = node("A1", "a1"), b = node("B", "b");
    // The child list is optional and unset in leaves such as a1 and b, so the walk has to cope
    // with nodes that have none.
    a->childNodeList.emplace({a1});
    root->childNodeList.emplace({a, b});
    ASSERT_TRUE(db->insertFolderViewFolderCache(folder("B", "somewhere", "Old B")));
    ASSERT_TRUE(db->updateFolderViewFolderCacheWithCatalogNode(root));
    auto all = rows("SELECT catalogID, parentCatalogID, catalogName FROM OrlentaSdkFolderCache ORDER BY _ID");
    // B keeps its earlier row, then A and A1 follow in the order they were inserted, parent before
    // child. The root itself gets no row.
    EXPECT_EQ(column(all, "catalogID"), (Strings{"B", "A", "A1"}));
    EXPECT_EQ(column(all, "parentCatalogID"), (Strings{"somewhere", "root", "A"})) << "a known folder gets its name only";
    EXPECT_EQ(column(all, "catalogName"), (Strings{"b", "a", "a1"}));
    db->closeDatabase();
    EXPECT_FALSE(db->updateFolderViewFolderCacheWithCatalogNode(root));
}

TEST_F(NDDatabaseTest, DeletingAFolderRemovesEverythingBelowIt) {
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray(
        {folder("A", "root", "a"), folder("A1", "A", "a1"), folder("A11", "A1", "a11"), folder("B", "root", "b")}));
    ASSERT_TRUE(db->insertFolderViewFileCacheWithArray(
        {file("fa", "A", "x"), file("fa1", "A1", "y"), file("fa11", "A11", "z"), file("fb", "B", "w")}));
    // The delete works down the levels, taking A, A1 and A11 with the files in each. The sibling B
    // and its file stay.
    ASSERT_TRUE(db->deleteFolderViewFolderCacheByCatalogID("A"));
    EXPECT_EQ(column(rows("SELECT catalogID FROM OrlentaSdkFolderCache"), "catalogID"), Strings{"B"});
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), Strings{"fb"});

    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray({folder("C", "B", "c")}));
    ASSERT_TRUE(db->insertFolderViewFileCacheWithArray({file("fc", "C", "v")}));
    // C lies below B and is named as well. Meeting the same folder twice in one call must not make
    // the call fail.
    EXPECT_TRUE(db->deleteFolderViewFolderCacheByCatalogIDs({"B", "C"}));
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFolderCache").empty());
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFileCache").empty());
    EXPECT_TRUE(db->deleteFolderViewFolderCacheByCatalogIDs({}));

    // a failing statement anywhere in the subtree undoes the whole delete
    ASSERT_TRUE(db->insertFolderViewFolderCacheWithArray({folder("P", "root", "p"), folder("Q", "P", "q")}));
    ASSERT_TRUE(db->insertFolderViewFileCacheWithArray({file("fq", "Q", "u")}));
    failWritesOf("OrlentaSdkFileCache", "contentName");
    auto bad = file("FAIL-file", "Q", "FAIL");
    // The triggers refuse writes to a row whose name is FAIL. Dropping the insert trigger lets
    // such a row in, and it then can't be deleted, which gives the subtree delete a failure deep
    // inside.
    ASSERT_TRUE(exec("DROP TRIGGER fail_OrlentaSdkFileCache_INSERT"));
    ASSERT_TRUE(db->insertFolderViewFileCache(bad));
    EXPECT_FALSE(db->deleteFolderViewFolderCacheByCatalogID("P"));
    // The failure sits in a file two levels down, yet both folders and both files are still there:
    // the subtree is deleted in one transaction.
    EXPECT_EQ(column(rows("SELECT catalogID FROM OrlentaSdkFolderCache ORDER BY catalogID"), "catalogID"),
              (Strings{"P", "Q"}));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkFileCache").size(), 2u);

    // Deleting by parent takes the children and keeps P itself. It succeeds although the FAIL file
    // in Q can't be deleted, so it doesn't reach into Q's files.
    ASSERT_TRUE(db->deleteFolderViewFolderCacheByParentCatalogID("P"));
    EXPECT_EQ(column(rows("SELECT catalogID FROM OrlentaSdkFolderCache"), "catalogID"), Strings{"P"});
    EXPECT_TRUE(db->deleteAllFolderViewFolderCache());
}

// --- folder file cache

TEST_F(NDDatabaseTest, BatchUpsertOfFilesIsAllOrNothing) {
    auto cached = file("c1", "p", "Cached");
    cached->proxyID = "proxy";
    cached->shareDoneeCount = 4;
    ASSERT_TRUE(db->insertFolderViewFileCache(cached));
    EXPECT_FALSE(db->insertFolderViewFileCache(cached));
    EXPECT_TRUE(db->insertFolderViewFileCacheWithArray({}));

    NDDatabaseManager::FileNodes five;
    for (int i = 0; i < 5; ++i) five.push_back(file("n" + std::to_string(i), "p", "n" + std::to_string(i)));
    // The third of five nodes lacks its digest. The two before it are valid and would be stored if
    // the batch weren't undone as a whole.
    five[2]->digest.reset();
    EXPECT_FALSE(db->insertFolderViewFileCacheWithArray(five));
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), Strings{"c1"});

    auto update = file("c1", "p2", "Updated");
    // The proxy ID and share count of a cached row are kept on update: the row still has "proxy"
    // and 4 afterwards, not "other" and 9. The parent, name and sort key do change.
    update->proxyID = "other";
    update->shareDoneeCount = 9;
    auto fresh = file("new", "p", "New");
    // A missing creation time is filled from the update time before the row is written.
    fresh->createTime.reset();
    fresh->updateTime = "20240505050505";
    ASSERT_TRUE(db->saveFolderViewFileCacheWithArray({update, fresh}));
    EXPECT_EQ(fresh->createTime, "20240505050505") << "the caller's node is changed";
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("new")->createTime, "20240505050505");
    auto row = rows("SELECT parentCatalogID, contentName, contentSort, proxyID, shareDoneeCount FROM "
                    "OrlentaSdkFileCache WHERE contentID = 'c1'")
                   .at(0);
    EXPECT_EQ(row, (platform::Value{{"parentCatalogID", "p2"},
                                    {"contentName", "Updated"},
                                    {"contentSort", "updated"},
                                    {"proxyID", "proxy"},
                                    {"shareDoneeCount", 4}}));
}

TEST_F(NDDatabaseTest, APagesBatchesFailAloneAndMovesLeaveOnlyTheirCachedFolder) {
    // "gone" and "moved" are cached under p and "elsewhere" under q. The parent in the row decides
    // what a move may remove.
    for (auto [id, parent] : {std::pair{"gone", "p"}, {"moved", "p"}, {"elsewhere", "q"}})
        ASSERT_TRUE(db->insertFolderViewFileCache(file(id, parent, id)));
    // A move's node carries just the ID and the folder it left. The row is removed only if it is
    // still cached under that folder, so a file already stored under its new parent isn't lost.
    auto away = [](const char* id, const char* parent) {
        auto n = std::make_shared<FileNode>();
        n->isFile = true;
        n->fileNodeID = id;
        n->parentID = parent;
        return n;
    };
    // The reply moves three files away from "p": one is cached there, one under
    // another folder and one not at all.
    NDDatabaseManager::FileNodes moves{away("moved", "p"), away("elsewhere", "p"), away("unknown", "p")};
    auto broken = file("broken", "p", "Broken");
    broken->digest.reset();  // a NOT NULL column: the file batch fails
    // The batches run in argument order: deletions, moves, folders, files. One failing batch makes
    // the result false without undoing those before it, so false doesn't mean that nothing was
    // written.
    EXPECT_FALSE(db->applyFolderCacheBatches({file("gone", "p", "gone")}, moves,
                                             {folder("k", "p", "Kept")}, {file("w", "p", "W"), broken}, true));
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache ORDER BY contentID"), "contentID"),
              Strings{"elsewhere"})
        << "the deletions stay, the failed file batch is undone as a whole";
    EXPECT_TRUE(db->queryFolderViewFolderCacheByCatalogID(std::string("k"))) << "the folder batch stands";

    EXPECT_FALSE(db->applyFolderCacheBatches({}, {}, {}, {file("w", "p", "W"), broken}, false))
        << "a page's only batch fails as a whole too";
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache ORDER BY contentID"), "contentID"),
              Strings{"elsewhere"});

    // With the digest supplied the same batch goes through, and "w" appears now for the first
    // time.
    broken->digest = "d";
    EXPECT_TRUE(db->applyFolderCacheBatches({}, {}, {}, {file("w", "p", "W"), broken}, false));
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache ORDER BY contentID"), "contentID"),
              (Strings{"broken", "elsewhere", "w"}));
}

// A listing's page writes its files from the service's records, making no
// file node for each: the rows must be those the nodes made of them would
// give, for a new file, a file without an upload time and a cached one.
TEST_F(NDDatabaseTest, AListingPageStoresWhatTheFileNodesMadeOfItWould) {
    auto content = [](const std::string& id) {
        auto c = std::make_shared<NDContentInfo>();
        c->contentID = id;
        c->parentCatalogId = "P";
        // Capitals and a non-ASCII letter make the two paths agree on the sort key as well as on
        // the name.
        c->contentName = "IMG_Ä" + id + ".JPG";
        c->contentSize = 5000000000;
        // The value is 4294967299, which doesn't fit in 32 bits; cut down it would become 3. The
        // size above is also beyond 32 bits. Both paths must treat such values the same way.
        c->contentType = (std::int64_t{1} << 32) + 3;
        c->updateTime = "20240102000000";
        c->uploadTime = "20240101000000";
        c->digest = "D" + id;
        c->thumbnailURL = "http://t/" + id;
        c->bigthumbnailURL = "http://b/" + id;
        c->presentURL = "http://p/" + id;
        c->presentHURL = "http://h/" + id;
        c->presentLURL = "http://l/" + id;
        c->transferstate = 2;
        c->shareType = 4;
        c->proxyID = "X" + id;
        c->fileEtag = 7;
        c->fileVersion = 8;
        c->safestate = 9;
        return c;
    };
    auto noUpload = content("b");
    noUpload->uploadTime.reset();
    std::vector<std::shared_ptr<NDContentInfo>> page{content("a"), noUpload, content("cached")};
    // This file is cached under another folder with a proxy ID and share count of its own, so the
    // page has to move the row while keeping those two.
    auto cached = file("cached", "Q", "Old");
    cached->proxyID = "kept";
    cached->shareDoneeCount = 3;
    auto stored = [&] {
        auto all = rows("SELECT * FROM OrlentaSdkFileCache ORDER BY contentID");
        // The row number depends on insertion history and differs between the two runs, so it is
        // left out of the comparison.
        for (auto& row : all) row.erase("_ID");
        return all;
    };

    ASSERT_TRUE(db->insertFolderViewFileCache(cached));
    NDDatabaseManager::FileNodes nodes;
    // First run: the records are turned into file nodes and saved, and the resulting rows become
    // the reference for the second run.
    for (const auto& c : page) nodes.push_back(NDUtils::changeNDContentInfoTofileNode(c, false));
    ASSERT_TRUE(db->applyFolderCacheBatches({}, {}, {}, nodes, true));
    const auto fromNodes = stored();
    ASSERT_EQ(fromNodes.size(), 3u);

    // The table is put back to the same starting state, one cached row, or the second run would
    // merely update the first run's rows.
    ASSERT_TRUE(db->deleteAllFolderViewFileCache());
    ASSERT_TRUE(db->insertFolderViewFileCache(cached));
    auto output = std::make_shared<SyncDirFileInfoOutput>();
    output->syncDirFileInfoRsp = std::make_shared<SyncDirFileInfoRes>();
    output->syncDirFileInfoRsp->contentInfoList = page;
    ASSERT_TRUE(ListDirAction::saveDataToDBCache(FXWrap(output)));
    EXPECT_EQ(stored(), fromNodes);

    // With a deletion mark, a record deleted since is left out as its node would be.
    const auto mark = db->cacheDeletionMark();
    // Both deletes fall after the mark, so "a" is left out of the page written next and "new" is
    // stored. "cached" wasn't deleted and stays.
    ASSERT_TRUE(db->deleteFolderViewFileCacheByFileNodeIDs({"a", "b"}));
    ASSERT_TRUE(db->applyFolderCacheBatches({}, {}, {}, {}, true, mark, {content("a"), content("new")}));
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache ORDER BY contentID"), "contentID"),
              (Strings{"cached", "new"}));
}

// A refresh's writes leave out what was deleted after its mark, and only that:
// what was deleted before it, and everything else, is written as usual.
TEST_F(NDDatabaseTest, ARefreshDoesNotBringBackWhatWasDeletedAfterItsMark) {
    // These two are deleted before the mark is taken, so the refresh may write them again.
    ASSERT_TRUE(db->deleteFolderViewFileCacheByFileNodeIDs({"early"}));
    ASSERT_TRUE(db->deleteFolderViewFolderCacheByCatalogIDs({"early-folder"}));
    const auto mark = db->cacheDeletionMark();
    ASSERT_TRUE(db->insertFolderViewFileCache(file("late", "p", "late")));
    ASSERT_TRUE(db->deleteFolderViewFileCacheByFileNodeIDs({"late"}));
    // This folder was never cached. The delete is remembered by its ID whether or not a row
    // existed, and it blocks the later write.
    ASSERT_TRUE(db->deleteFolderViewFolderCacheByCatalogIDs({"late-folder"}));
    auto fileIDs = [&] { return column(rows("SELECT contentID FROM OrlentaSdkFileCache ORDER BY contentID"), "contentID"); };

    // Leaving out deleted items isn't a failure: the call returns true with "late" and
    // "late-folder" skipped, so the result doesn't tell which items were stored.
    EXPECT_TRUE(db->applyFolderCacheBatches(
        {}, {}, {folder("late-folder", "p", "L"), folder("early-folder", "p", "E")},
        {file("late", "p", "late"), file("early", "p", "early"), file("other", "p", "other")}, false, mark));
    EXPECT_EQ(fileIDs(), (Strings{"early", "other"}));
    EXPECT_FALSE(db->queryFolderViewFolderCacheByCatalogID(std::string("late-folder")));
    EXPECT_TRUE(db->queryFolderViewFolderCacheByCatalogID(std::string("early-folder")));

    // The single insert also reports success for an item it skips. False is kept for real
    // refusals, such as the duplicate below.
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("late", "p", "late"), mark));
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("new", "p", "new"), mark));
    EXPECT_EQ(fileIDs(), (Strings{"early", "new", "other"}));
    EXPECT_FALSE(db->insertFolderViewFileCacheUnlessDeletedSince(file("new", "p", "twice"), mark))
        << "a row already cached refuses the insert, as insertFolderViewFileCache does";

    // A mark taken after the delete, and a write without one, let the item in again.
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("late", "p", "late"), db->cacheDeletionMark()));
    // Without a mark there is no check against the deletes, so the folder is written although it
    // was deleted earlier.
    EXPECT_TRUE(db->applyFolderCacheBatches({}, {}, {folder("late-folder", "p", "L")}, {}, false));
    EXPECT_EQ(fileIDs(), (Strings{"early", "late", "new", "other"}));
    EXPECT_TRUE(db->queryFolderViewFolderCacheByCatalogID(std::string("late-folder")));
}

// The record of deletes is bounded: once it has forgotten a delete made after
// a mark, that mark's writes leave everything out rather than risk it.
TEST_F(NDDatabaseTest, AMarkOlderThanTheForgottenDeletesWritesNothing) {
    const auto old = db->cacheDeletionMark();
    std::vector<std::string> many;
    // The loop runs up to and including 65536 and so makes 65537 IDs, enough to push a delete
    // newer than the old mark out of the record.
    for (int i = 0; i <= 65536; ++i) many.push_back("gone-" + std::to_string(i));
    ASSERT_TRUE(db->deleteFolderViewFileCacheByFileNodeIDs(many));
    // "kept" was never deleted, but with part of the record gone the old mark can't prove that.
    // The write is skipped and still returns true.
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("kept", "p", "kept"), old));
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(std::string("kept")));
    // A fresh mark has no forgotten deletes after it, so the same write goes through.
    const auto now = db->cacheDeletionMark();
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("kept", "p", "kept"), now));
    EXPECT_TRUE(db->queryFolderViewFileCacheByContentID(std::string("kept")));
}

TEST_F(NDDatabaseTest, FileListingsOrderAndPage) {
    const char* names[] = {"中国", "阿姨", "北京"};
    for (int i = 0; i < 3; ++i) {
        auto n = file("f" + std::to_string(i), "p", names[i], i == 1 ? 3 : 1);
        // Sizes fall 30, 20, 10 from f0 to f2 while creation times rise. Smallest first and newest
        // first therefore both give f2, f1, f0.
        n->size = 30 - i * 10;
        n->createTime = "2024000" + std::to_string(i);
        ASSERT_TRUE(db->insertFolderViewFileCache(n));
    }
    ASSERT_TRUE(db->insertFolderViewFileCache(file("elsewhere", "q", "q")));
    auto listed = [&](int code, std::int64_t limit = -1, std::int64_t offset = 0) {
        return ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset("p", code, limit, offset));
    };
    EXPECT_EQ(listed(0), (Strings{"f1", "f2", "f0"}));
    // Codes without an ordering of their own, such as 7 and -1, fall back to code 0, by name.
    EXPECT_EQ(listed(7), listed(0));
    EXPECT_EQ(listed(-1), listed(0));
    EXPECT_EQ(listed(1), (Strings{"f0", "f2", "f1"}));
    EXPECT_EQ(listed(3), (Strings{"f2", "f1", "f0"}));
    EXPECT_EQ(listed(6), (Strings{"f2", "f1", "f0"}));
    EXPECT_EQ(listed(0, 1, 1), Strings{"f2"});
    // The last argument keeps a single content type, so f1, which has type 3, drops out and the
    // other two keep their name order.
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffsetAndContentType("p", 0, -1, 0, 1)),
              (Strings{"f2", "f0"}));
    EXPECT_EQ(db->queryFolderViewFileCacheCountByParentCatalogID("p"), 3);
    EXPECT_EQ(db->queryFolderViewFileCacheCountByParentCatalogIDAndContentType("p", 3), 1);
    EXPECT_EQ(db->queryFolderViewFileCacheCountByParentCatalogID("empty"), 0);
    EXPECT_EQ(db->queryFolderViewFileCacheByParentCatalogID("p").size(), 3u);
    EXPECT_EQ(db->queryFolderViewFileCacheByParentCatalogIDName("p", "北京")->fileNodeID, "f2");
    // The name has to match in full: "北" doesn't find "北京".
    EXPECT_EQ(db->queryFolderViewFileCacheByParentCatalogIDName("p", "北"), nullptr);
}

TEST_F(NDDatabaseTest, FilePagesByStartName) {
    for (const char* name : {"b", "a", "d", "c"}) ASSERT_TRUE(db->insertFolderViewFileCache(file(name, "p", name)));
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDStartContentNamePageSize("p", "", 2)),
              (Strings{"a", "b"}));
    // The start name is exclusive, so passing the last name of one page fetches the next: after a,
    // b comes c, d. An empty name starts from the beginning.
    EXPECT_EQ(ids(db->queryFolderViewFileCacheByParentCatalogIDStartContentNamePageSize("p", "b", 2)),
              (Strings{"c", "d"}));
    // Starting from the last name gives an empty page, which is how a caller knows it has reached
    // the end.
    EXPECT_TRUE(db->queryFolderViewFileCacheByParentCatalogIDStartContentNamePageSize("p", "d", 2).empty());
}

TEST_F(NDDatabaseTest, FileUpdatesAndDeletes) {
    ASSERT_TRUE(db->insertFolderViewFileCacheWithArray({file("a", "p", "A"), file("b", "p", "B")}));
    auto a = file("a", "p", "Full");
    a->version = 5;
    ASSERT_TRUE(db->updateFolderViewFileCache(a));
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("a")->version, 5);
    // A file with no row makes the update change nothing, and that still counts as success.
    EXPECT_TRUE(db->updateFolderViewFileCache(file("missing", "p", "x")));

    auto model = file("b", "p", "Model");
    model->version = 8;
    model->remotePath = "/Model";
    ASSERT_TRUE(db->updateFolderViewFileCacheWithContentModelArray({model}));
    auto b = db->queryFolderViewFileCacheByContentID("b");
    EXPECT_EQ(b->name, "Model");
    EXPECT_EQ(b->remotePath, "/Model");
    EXPECT_EQ(b->version, 8);

    failWritesOf("OrlentaSdkFileCache", "contentName");
    auto failing = file("b", "p", "FAIL");
    // The first update has already run when the second is refused, so "a" must go back to "Full"
    // instead of staying "Second".
    EXPECT_FALSE(db->updateFolderViewFileCacheWithContentArray({file("a", "p", "Second"), failing}));
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("a")->name, "Full");
    EXPECT_TRUE(db->updateFolderViewFileCacheWithContentArray({}));

    // renaming writes both caches; deleting by content ID touches the by-type view only
    ASSERT_TRUE(db->insertFileTypeViewCache(file("a", "p", "Full")));
    auto renamed = file("a", "p", "Renamed");
    // The local update time is set so that the by-type row can be seen to come from this rename
    // and not from the insert before it.
    renamed->localUpdateTime = "L";
    ASSERT_TRUE(db->updateFolderViewFileCacheForRenamefile(renamed));
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("a")->name, "Renamed");
    EXPECT_EQ(db->queryFileTypeViewCacheByType(1).at(0)->localUpdateTime, "L");
    ASSERT_TRUE(db->deleteFolderViewFileCacheByContentID("a"));
    EXPECT_TRUE(db->queryFileTypeViewCacheByType(1).empty());
    EXPECT_TRUE(db->queryFolderViewFileCacheByContentID("a"));

    // Deleting by file node IDs does remove the row from the folder's file cache, and the ID
    // without a row does no harm.
    EXPECT_TRUE(db->deleteFolderViewFileCacheByFileNodeIDs({"a", "missing"}));
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("a"), nullptr);
    EXPECT_TRUE(db->deleteFolderViewFileCacheByFileNodes({b}));
    EXPECT_EQ(db->queryFolderViewFileCacheByContentID("b"), nullptr);
    // The folder has no files left by now; deleting nothing is reported as success.
    EXPECT_TRUE(db->deleteFolderViewFileCacheByParentCatalogID("p"));
    EXPECT_TRUE(db->deleteAllFolderViewFileCache());
}

TEST_F(NDDatabaseTest, ThumbnailsOfPicturesComeFromTheByTypeView) {
    auto picture = file("a", "p", "a", 1);
    picture->thumbURL = "http://t/a";
    auto noThumb = file("b", "p", "b", 1);
    auto video = file("c", "p", "c", 3);
    video->thumbURL = "http://t/c";
    // The rows go into the by-type view and not the folder's file cache. Of the three, "b" has no
    // thumbnail and "c" isn't a picture, which leaves one address.
    ASSERT_TRUE(db->insertFileTypeViewCacheList({picture, noThumb, video}));
    EXPECT_EQ(db->queryFolderViewFileCacheThumbnailURLsByParentCatalogID("p"), Strings{"http://t/a"});
}

TEST_F(NDDatabaseTest, EverythingAnswersEmptyWhileClosed) {
    db->closeDatabase();
    EXPECT_TRUE(db->queryFileTypeViewCacheByType(1).empty());
    EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID("a"), nullptr);
    EXPECT_EQ(db->queryFolderViewFileCacheCountByParentCatalogID("p"), 0);
    // An empty batch succeeds on an open database but fails here, so the check for an open
    // database comes before the one for an empty list.
    EXPECT_FALSE(db->insertFolderViewFileCacheWithArray({}));
    EXPECT_FALSE(db->deleteAllFolderViewFolderCache());
    EXPECT_FALSE(db->insertFileTypeViewCacheList({file("a", "p", "a")}));
}
