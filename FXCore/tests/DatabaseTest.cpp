/*
 * Exercises database access at three levels: FXDBConnection directly, FXDatabaseOperator, which
 * reaches a file through a numeric ID, and FXDatabaseUtil, which hands out connections by thread
 * and transactions by integer handle. Tests of the last two register a path under an ID, work
 * through that ID and unregister it at the end. That last step matters because registrations
 * outlive a test and the tests reuse IDs, such as 3. Each test also has database files of its own,
 * since all of them share one folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <future>

#include "FXCore/X/Database/FXDatabaseCreator.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "FXCore/X/Database/FXDatabaseUtil.h"
#include "FXCore/tests/FXTestSupport.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// The transaction test asks for commit.db twice and relies on getting the same path both times.
std::string dbPath(const std::string& name) {
    auto dir = platform::testing::testRunFolder("db");
    return (dir / name).string();
}

std::vector<std::string> column(const std::vector<platform::Value>& rows, const char* name) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.value(name, std::string("<none>")));
    return out;
}
}  // namespace

// Two records are kept apart: which database an ID reaches, and which paths are taken. Moving ID
// 11 from a to b, or unregistering it, leaves path a taken; here only unRegisterAllDBFileIDs frees
// it. The steps build on each other and can't be reordered.
TEST(FXDatabaseOperator, RegistrationRules) {
    auto a = dbPath("reg-a.db"), b = dbPath("reg-b.db");
    FXDatabaseOperator::registerDBFilePathWithDBFileID(a, 11);
    FXDatabaseOperator::registerDBFilePathWithDBFileID(a, 12);  // the same path again: refused
    // ID 12 was never bound to a database, so the query gives no result at all, which differs from
    // an empty list of rows.
    EXPECT_FALSE(FXDatabaseOperator::queryWithDBFileIDSql(12, "SELECT 1"));
    FXDatabaseOperator::registerDBFilePathWithDBFileID(b, 11);  // a second path replaces the ID's queue
    EXPECT_TRUE(FXDatabaseOperator::updateWithDBFileIDSql(11, "CREATE TABLE t(x)"));
    EXPECT_TRUE(FXDBOperatorHelper::defaultHelper().isDbFileRegistered(a));
    FXDatabaseOperator::unRegisterDBFileID(99);  // unknown: nothing changes
    FXDatabaseOperator::unRegisterDBFileID(11);
    EXPECT_FALSE(FXDatabaseOperator::updateWithDBFileIDSql(11, "SELECT 1"));
    EXPECT_TRUE(FXDBOperatorHelper::defaultHelper().isDbFileRegistered(a));
    FXDatabaseOperator::registerDBFilePathWithDBFileID(a, 13);
    EXPECT_FALSE(FXDatabaseOperator::queryWithDBFileIDSql(13, "SELECT 1")) << "the first path stays registered";
    FXDatabaseOperator::unRegisterAllDBFileIDs();
    FXDatabaseOperator::registerDBFilePathWithDBFileID(a, 13);
    EXPECT_TRUE(FXDatabaseOperator::queryWithDBFileIDSql(13, "SELECT 1"));
    FXDatabaseOperator::registerDBFilePathWithDBFileID("", 14);
    // An empty path gives ID 14 no usable database, and the call reports that as -1; success is 0.
    EXPECT_EQ(FXDatabaseOperator::createPinyinCollationWithDBFileIDCollationName(14, "C"), -1);
    FXDatabaseOperator::unRegisterAllDBFileIDs();
}

TEST(FXDatabaseOperator, StatementsTransactionsAndRows) {
    FXDatabaseOperator::registerDBFilePathWithDBFileID(dbPath("ops.db"), 1);
    ASSERT_TRUE(FXDatabaseOperator::updateWithDBFileIDSql(1, "CREATE TABLE c(contentName TEXT, size INTEGER, note TEXT)"));
    // values are bound, so quotes in them are just text
    ASSERT_TRUE(FXDatabaseOperator::updateWithDBFileIDSql(1, "INSERT INTO c VALUES(?, ?, ?)",
                                                          {"it's; DROP TABLE c;--", 7, nullptr}));
    auto rows = FXDatabaseOperator::queryWithDBFileIDSql(1, "SELECT contentName, size, note FROM c");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // The NULL note is missing from the row altogether, so the expected value has two keys, not
    // three.
    EXPECT_EQ((*rows)[0], (platform::Value{{"contentName", "it's; DROP TABLE c;--"}, {"size", 7}}));
    auto v2 = FXDatabaseOperator::queryV2WithDBFileIDSql(1, "SELECT contentName, size, note FROM c");
    ASSERT_EQ(v2->size(), 1u);
    // Typed rows find a column whatever the case of its name.
    for (auto name : {"contentName", "CONTENTNAME", "contentname"}) EXPECT_TRUE((*v2)[0].stringForColumn(name));
    // A NULL reads as 0 when asked for as a number, but as no value when asked for as text, so
    // only the text form tells NULL from a real value.
    EXPECT_EQ((*v2)[0].intForColumn("note"), 0);
    EXPECT_FALSE((*v2)[0].stringForColumn("note"));
    EXPECT_EQ((*v2)[0].longLongIntForColumn("SIZE"), 7);
    // On a registered ID a failing query gives an empty list, not a missing result, so a caller
    // can't tell it from a query that matched nothing.
    EXPECT_TRUE(FXDatabaseOperator::queryWithDBFileIDSql(1, "SELECT * FROM missing")->empty());

    // The result says whether the transaction was committed, so a rollback asked for by the block
    // itself also returns false.
    EXPECT_FALSE(FXDatabaseOperator::doTransactionWithDBFileIDAction(1, [](FXDBTransactionHandle& h, bool& rollback) {
        FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO c(contentName) VALUES(?)", {"undone"});
        // Inside the transaction its own insert is already visible: the first row plus "undone"
        // makes two.
        EXPECT_EQ(FXDatabaseOperator::queryInTransactionSql(h, "SELECT * FROM c").size(), 2u);
        rollback = true;
    }));
    EXPECT_TRUE(FXDatabaseOperator::doTransactionWithDBFileIDAction(1, [](FXDBTransactionHandle& h, bool&) {
        FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO c(contentName) VALUES(?)", {"kept"});
    }));
    EXPECT_EQ(column(*FXDatabaseOperator::queryWithDBFileIDSql(1, "SELECT contentName FROM c ORDER BY rowid"),
                     "contentName"),
              (std::vector<std::string>{"it's; DROP TABLE c;--", "kept"}));

    // An empty batch counts as a failure here, while FXDatabaseUtil reports success for one.
    EXPECT_FALSE(FXDatabaseOperator::batchUpdateWithDBFileIDSqls(1, {}));
    EXPECT_FALSE(FXDatabaseOperator::batchUpdateWithDBFileIDSqls(
        1, {"INSERT INTO c(contentName) VALUES('one')", "INSERT INTO nowhere VALUES(1)",
            "INSERT INTO c(contentName) VALUES('three')"}));
    // The first insert of the batch had succeeded before the second failed. The count is still
    // two, so it was undone, and no partial batch remains.
    EXPECT_EQ(FXDatabaseOperator::queryWithDBFileIDSql(1, "SELECT * FROM c")->size(), 2u);
    EXPECT_TRUE(FXDatabaseOperator::batchUpdateWithDBFileIDSqls(1, {"DELETE FROM c WHERE contentName='kept'"}));
    FXDatabaseOperator::unRegisterAllDBFileIDs();
}

// A commit refused (here by a deferred key; on a full disk with a write-ahead
// log, by the disk) fails the transaction, sync or not, leaves none of its
// writes and leaves no transaction open for the next ones to run in.
TEST(FXDatabaseOperator, ARefusedCommitFailsTheTransactionAndLeavesNoneOpen) {
    FXDatabaseOperator::registerDBFilePathWithDBFileID(dbPath("commit.db"), 3);
    for (const char* sql : {"PRAGMA foreign_keys = ON", "CREATE TABLE p(id INTEGER PRIMARY KEY)",
                            "CREATE TABLE c(p INTEGER REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)"})
        ASSERT_TRUE(FXDatabaseOperator::updateWithDBFileIDSql(3, sql));
    // No row 7 exists in p yet, so the insert itself succeeds and only the commit is refused.
    auto orphan = [](FXDBTransactionHandle& h, bool&) {
        EXPECT_TRUE(FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO c VALUES(7)"));
    };
    EXPECT_FALSE(FXDatabaseOperator::doTransactionWithDBFileIDAction(3, orphan));
    EXPECT_FALSE(FXDatabaseOperator::batchUpdateWithDBFileIDSqls(3, {"INSERT INTO c VALUES(8)"}));
    std::promise<bool> committed;
    FXDatabaseOperator::asynDoTransactionWithDBFileIDActionResultHandler(3, orphan,
                                                                        [&](bool ok) { committed.set_value(ok); });
    // This blocks without driving the main loop, so the handler must not depend on that loop.
    // Waiting here also keeps the promise, which the handler holds by reference, alive until it is
    // used.
    EXPECT_FALSE(committed.get_future().get());
    EXPECT_TRUE(FXDatabaseOperator::queryWithDBFileIDSql(3, "SELECT * FROM c")->empty());
    // With its parent added in the same transaction, the same child row commits. That this
    // transaction can begin shows that none of the refused ones was left open.
    EXPECT_TRUE(FXDatabaseOperator::doTransactionWithDBFileIDAction(3, [](FXDBTransactionHandle& h, bool&) {
        EXPECT_TRUE(FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO p VALUES(7)"));
        EXPECT_TRUE(FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO c VALUES(7)"));
    }));
    // One row, so neither the earlier 7s nor the 8 was kept.
    EXPECT_EQ(FXDatabaseOperator::queryWithDBFileIDSql(3, "SELECT * FROM c")->size(), 1u);

    // A transaction that cannot begin (another connection writes) runs none of
    // its block: alone, each statement would commit on its own.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath("commit.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the lock
    // is held while the operator tries to begin.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool ran = false;
    EXPECT_FALSE(FXDatabaseOperator::doTransactionWithDBFileIDAction(3, [&](FXDBTransactionHandle&, bool&) { ran = true; }));
    EXPECT_FALSE(ran);
    // The lock has to be released here, since the operator's database is still registered and in
    // use by this test.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    FXDatabaseOperator::unRegisterAllDBFileIDs();
}

// Plain SQLite order follows code points and would give Zed, 中国, 张三, 阿. By reading, 阿 (a) comes
// first among the ideographs, 阿姨 follows its own prefix, and 张 (zhang) precedes 中 (zhong). The
// name 阿 is inserted twice so that equal strings are compared as well.
TEST(FXDatabaseOperator, PinyinCollationOrdersIdeographsByReading) {
    FXDatabaseOperator::registerDBFilePathWithDBFileID(dbPath("collate.db"), 2);
    // The collation must be created before a query names it, because SQLite rejects a statement
    // with an unknown collation.
    ASSERT_EQ(FXDatabaseOperator::createPinyinCollationWithDBFileIDCollationName(2, "CHINESE_SUPPORT_COLLATION"), 0);
    FXDatabaseOperator::updateWithDBFileIDSql(2, "CREATE TABLE n(name TEXT)");
    for (auto name : {"中国", "张三", "阿姨", "阿", "Zed", "阿"})
        FXDatabaseOperator::updateWithDBFileIDSql(2, "INSERT INTO n VALUES(?)", {name});
    auto rows = FXDatabaseOperator::queryWithDBFileIDSql(2, "SELECT name FROM n ORDER BY name COLLATE CHINESE_SUPPORT_COLLATION");
    EXPECT_EQ(column(*rows, "name"), (std::vector<std::string>{"Zed", "阿", "阿", "阿姨", "张三", "中国"}));
    const char16_t a[] = u"阿", b[] = u"阿";
    EXPECT_EQ(FXDatabaseOperator::pinyinCompare(a, 2, b, 2), 0);
    // A Latin letter is ordered by its own character code.
    EXPECT_EQ(FXDatabaseOperator::pinyinOrderOf(u'A'), u'A');
    FXDatabaseOperator::unRegisterAllDBFileIDs();
}

TEST(FXDatabaseOperator, AsynchronousWorkAndRefusals) {
    FXDatabaseOperator::registerDBFilePathWithDBFileID(dbPath("async.db"), 3);
    FXDatabaseOperator::updateWithDBFileIDSql(3, "CREATE TABLE t(v INTEGER)");
    // A request refused up front calls its handler before the call returns, so these checks need
    // no waiting. For a query, the refusal arrives as a missing result, not as an empty list.
    bool calledAtOnce = false;
    FXDatabaseOperator::asynQueryWithDBFileIDSqlAndArgsResultHandler(3, {}, [&](auto rows) {
        calledAtOnce = !rows.has_value();
    });
    EXPECT_TRUE(calledAtOnce);
    calledAtOnce = false;
    FXDatabaseOperator::asynQueryV2WithDBFileIDSqlAndArgsResultHandler(3, {42}, [&](auto rows) {
        calledAtOnce = !rows.has_value();
    });
    EXPECT_TRUE(calledAtOnce) << "element 0 must be the statement";
    bool refused = true;
    FXDatabaseOperator::asynUpdateWithDBFileIDSqlAndArgsResultHandler(77, {"SELECT 1"}, [&](bool ok) { refused = !ok; });
    EXPECT_TRUE(refused);

    // Element 0 is the statement and the rest are bound to its placeholders, so this inserts 5. A
    // null handler is allowed when the outcome doesn't matter.
    FXDatabaseOperator::asynUpdateWithDBFileIDSqlAndArgsResultHandler(3, {"INSERT INTO t VALUES(?)", 5}, nullptr);
    FXDatabaseOperator::asynUpdateWithDBFileIDSqlAndArgsResultHandler(3, {"INSERT INTO t VALUES(6)"}, nullptr);
    // These flags are written by handlers on another thread while the test thread reads them,
    // hence the atomics.
    std::atomic<bool> committed{false}, done{false};
    FXDatabaseOperator::asynDoTransactionWithDBFileIDActionResultHandler(
        3, [](FXDBTransactionHandle& h, bool&) { FXDatabaseOperator::updateInTransactionSql(h, "INSERT INTO t VALUES(7)"); },
        [&](bool ok) { committed = ok; });
    std::vector<FXDBQueryResult> seen;
    std::shared_ptr<FXThread> ranOn;
    // Queued work runs in the order it was asked for, so this query sees both inserts and the
    // committed transaction: 5, 6 and 7.
    FXDatabaseOperator::asynQueryV2WithDBFileIDSqlAndArgsResultHandler(3, {"SELECT v FROM t ORDER BY v"}, [&](auto rows) {
        if (rows) seen = std::move(*rows);
        ranOn = FXThread::current();
        // This must be set last. seen and ranOn are plain variables, and the atomic store is what
        // makes them visible to the waiting test thread.
        done = true;
    });
    ASSERT_TRUE(fxWaitFor([&] { return done.load(); }));
    EXPECT_TRUE(committed);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].intForColumn("v"), 5);
    EXPECT_EQ(seen[2].intForColumn("V"), 7);
    EXPECT_EQ(ranOn, FXDatabaseOperator::dbAsynOperatorThread());
    FXDatabaseOperator::unRegisterAllDBFileIDs();
}

// The main thread and a thread from FXThreadManager each get one cached connection per ID, never
// shared between the two. A bare std::thread gets a new connection on each open, and closeDatabase
// really closes that one.
TEST(FXDatabaseUtil, ConnectionsAreCachedOnLongLivedThreadsOnly) {
    FXDatabaseUtil::registerDBFilePathWithDBFileID(dbPath("util.db"), 5);
    auto first = FXDatabaseUtil::openDatabase(5);
    FXDatabaseUtil::closeDatabase(first);  // on the main thread the cache keeps it open
    EXPECT_EQ(FXDatabaseUtil::openDatabase(5), first);
    EXPECT_TRUE(first->isOpen());

    auto thread = FXThreadManager::shareManager()->normalThread();
    std::shared_ptr<FXDBConnection> p1, p2;
    // postAndWait returns only after the block has run, so p1 and p2 can be captured by reference
    // and read right afterwards.
    thread->postAndWait([&] {
        p1 = FXDatabaseUtil::openDatabase(5);
        p2 = FXDatabaseUtil::openDatabase(5);
    });
    EXPECT_EQ(p1, p2);
    EXPECT_NE(p1, first);

    std::shared_ptr<FXDBConnection> s1, s2;
    std::thread([&] {
        s1 = FXDatabaseUtil::openDatabase(5);
        s2 = FXDatabaseUtil::openDatabase(5);
        FXDatabaseUtil::closeDatabase(s1);
        FXDatabaseUtil::closeDatabase(s2);
    }).join();
    EXPECT_NE(s1, s2);
    EXPECT_FALSE(s1->isOpen());
    // An ID that was never registered gives a null connection.
    EXPECT_FALSE(FXDatabaseUtil::openDatabase(404));

    FXDatabaseUtil::unRegisterDBFileID(5);  // closes each cached connection on its own thread
    // The two closings need different waits. Draining runs what was posted to the pool thread,
    // which closes p1, while first belongs to the main thread and is closed only once the main
    // loop is driven, which fxWaitFor does.
    fxDrain(thread);
    ASSERT_TRUE(fxWaitFor([&] { return !first->isOpen(); }));
    EXPECT_FALSE(p1->isOpen());
}

TEST(FXDatabaseUtil, TransactionHandlesAndBatches) {
    FXDatabaseUtil::registerDBFilePathWithDBFileID(dbPath("handles.db"), 6);
    ASSERT_TRUE(FXDatabaseUtil::updateWithDBFileIDSql(6, "CREATE TABLE t(v INTEGER, w TEXT)"));
    // An unknown ID yields -1, the value that stands for no transaction.
    EXPECT_EQ(FXDatabaseUtil::beginTransaction(606), -1);

    int handle = FXDatabaseUtil::beginTransaction(6);
    ASSERT_NE(handle, -1);
    EXPECT_TRUE(FXDatabaseUtil::updateInTransactionSql(handle, "INSERT INTO t(v) VALUES(?)", {1}));
    auto rows = FXDatabaseUtil::queryInTransactionSql(handle, "SELECT v, w FROM t");
    ASSERT_EQ(rows->size(), 1u);
    // Column w was never given a value, and a NULL is left out of the row.
    EXPECT_FALSE((*rows)[0].contains("w"));
    // The false asks for a rollback, so the row just read is gone afterwards.
    FXDatabaseUtil::endTransactionCommit(handle, false);
    EXPECT_FALSE(FXDatabaseUtil::queryInTransactionSql(handle, "SELECT 1"));  // ended
    EXPECT_TRUE(FXDatabaseUtil::queryWithDBFileIDSql(6, "SELECT * FROM t")->empty());

    EXPECT_TRUE(FXDatabaseUtil::batchUpdateWithDBFileIDSqls(6, {}));
    EXPECT_FALSE(FXDatabaseUtil::batchUpdateWithDBFileIDSqls(6, {"INSERT INTO t(v) VALUES(2)", "BAD SQL"}));
    // The valid first insert was undone along with the bad statement.
    EXPECT_TRUE(FXDatabaseUtil::queryWithDBFileIDSql(6, "SELECT * FROM t")->empty());

    auto& helper = FXDBHelper::defaultHelper();
    // Handles count upwards and wrap at the end of int: from 2147483646 the next is 2147483647,
    // then the lowest int, then one above it. The lowest value is written as -2147483647 - 1
    // because 2147483648 doesn't fit an int.
    helper.setTransactionHandleGenerator(2147483646);
    std::vector<int> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(helper.registerTransactionWithDatabase(nullptr));
        helper.unregisterTransaction(handles.back());
    }
    EXPECT_EQ(handles, (std::vector<int>{2147483647, -2147483647 - 1, -2147483647}));
    helper.setTransactionHandleGenerator(-3);
    // From -3 the next handle is -2, and the one after it is 0: -1 is skipped because
    // beginTransaction returns it for failure.
    EXPECT_EQ(helper.registerTransactionWithDatabase(nullptr), -2);
    EXPECT_EQ(helper.registerTransactionWithDatabase(nullptr), 0);
    FXDatabaseUtil::unRegisterAllDBFileIDs();
}

// The connection keeps prepared statements by their text and runs them again, so nothing of an
// earlier run may leak into a later one: no bound values, no position in the rows, no lock.
TEST(FXDBConnection, StatementsKeptForReuseRunAsFreshOnes) {
    auto path = dbPath("reuse.db");
    auto db = FXDBConnection::open(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->executeUpdate("CREATE TABLE t(id TEXT, n INTEGER)"));
    const std::string insert = "INSERT INTO t(id, n) VALUES(?, ?)";
    ASSERT_TRUE(db->executeUpdate(insert, {"a", 1}));
    // Fewer arguments than the last run: the missing one is NULL, not the old value.
    ASSERT_TRUE(db->executeUpdate(insert, {"b"}));
    auto rows = FXDBDictionaryRows(db->rows("SELECT id, n FROM t ORDER BY id", {}, FXDBResultTypeDictionary));
    ASSERT_EQ(rows.size(), 2u);
    // Row b has no n at all; a leftover binding would have shown the 1 from row a.
    EXPECT_EQ(rows[1], (platform::Value{{"id", "b"}})) << rows[1].dump();
    // A NULL argument where the last run had a value is NULL; one argument too many fails, NULL or not.
    const std::string setN = "UPDATE t SET n = ? WHERE id = ?";
    ASSERT_TRUE(db->executeUpdate(setN, {5, "a"}));
    ASSERT_TRUE(db->executeUpdate(setN, {nullptr, "a"}));
    EXPECT_FALSE(db->executeUpdate(setN, {6, "a", nullptr}));
    rows = FXDBDictionaryRows(db->rows("SELECT id, n FROM t WHERE id = 'a'", {}, FXDBResultTypeDictionary));
    ASSERT_EQ(rows.size(), 1u);
    // The refused update with 6 changed nothing, and n is still NULL from the run before it.
    EXPECT_EQ(rows[0], (platform::Value{{"id", "a"}})) << rows[0].dump();

    // The same text run again from inside its own rows gets a statement of its own.
    const std::string byID = "SELECT id, n FROM t WHERE id >= ? ORDER BY id";
    // Row a of the outer run makes the inner run, from a upwards, give "aa" and "ab"; row b gives
    // only "bb". Sharing one statement would rebind and restart the outer run in the middle of its
    // rows.
    std::vector<std::string> seen;
    ASSERT_TRUE(db->eachRow(byID, {"a"}, [&](const FXDBRowReader& outer) {
        // The value is copied into a string before the inner run starts. The column is asked for
        // as "ID" although the query says id, so the lookup ignores case.
        std::string id(outer.text(outer.columnIndex("ID")));
        db->eachRow(byID, {id}, [&](const FXDBRowReader& inner) { seen.push_back(id + std::string(inner.text(0))); });
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"aa", "ab", "bb"}));

    // A kept statement sees the table as it is now.
    ASSERT_TRUE(db->executeUpdate("ALTER TABLE t ADD COLUMN note TEXT DEFAULT 'x'"));
    const std::string all = "SELECT * FROM t WHERE id = ?";
    rows = FXDBDictionaryRows(db->rows(all, {"a"}, FXDBResultTypeDictionary));
    ASSERT_EQ(rows.size(), 1u);
    // Row a is older than the column, so its "x" comes from the column's default.
    EXPECT_EQ(rows[0].value("note", ""), "x");

    // Kept statements hold no lock: another connection writes at once.
    auto other = FXDBConnection::open(path);
    // With no busy timeout a held lock makes the next call fail at once, instead of being hidden
    // by a wait.
    ASSERT_TRUE(other->executeUpdate("PRAGMA busy_timeout = 0"));
    EXPECT_TRUE(other->beginExclusiveTransaction());
    // Row c, committed here, is the one the updates below change.
    EXPECT_TRUE(other->executeUpdate(insert, {"c", 3}));
    EXPECT_TRUE(other->commit());

    // Many more texts than are kept: each still runs, and a bad one fails alone.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db->executeUpdate("UPDATE t SET n = " + std::to_string(i) + " WHERE id = ?", {"c"}));
    EXPECT_FALSE(db->executeUpdate("UPDATE nowhere SET n = 1"));
    // Surplus arguments make a row query fail as they do an update.
    EXPECT_FALSE(db->eachRow("SELECT n FROM t WHERE id = ?", {"c", "too many"}, [](const FXDBRowReader&) {}));
    rows = FXDBDictionaryRows(db->rows("SELECT n FROM t WHERE id = ?", {"c"}, FXDBResultTypeDictionary));
    ASSERT_EQ(rows.size(), 1u);
    // The loop wrote i into the text instead of binding it, which made 200 different statements;
    // the last one set n to 199.
    EXPECT_EQ(rows[0]["n"], 199);

    // Closing finalises the kept statements, so the file is let go and opens again.
    db->close();
    EXPECT_FALSE(db->isOpen());
    auto again = FXDBConnection::open(path);
    // Dropping the table needs the whole file to be free of readers, so a statement still active
    // on the closed connection would make this fail.
    EXPECT_TRUE(again->executeUpdate("DROP TABLE t"));
}
