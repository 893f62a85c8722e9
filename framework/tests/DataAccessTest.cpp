/*
 * Exercises the data access object against a real database file, from bound parameters and
 * returned rows to repeated queries, closing and shared use. The fixture deletes the file, opens
 * it anew and creates the user table, so each test starts without rows. Updates answer with a
 * status, 0 for success, while a query answers with rows or with nothing, and nothing stands for
 * an empty result as well as for a failure.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/DavedBaseDAO.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {
class DataAccess : public ::testing::Test {
protected:
    void SetUp() override {
        // A table left by an earlier test would make the CREATE TABLE below fail.
        std::filesystem::remove(platform::Files::documentsDir() / "dao-test.db");
        ASSERT_EQ(dao.openDb("dao-test.db"), 0);
        ASSERT_EQ(dao.executeUpdate("CREATE TABLE user (name TEXT, amount INTEGER, rate REAL, note TEXT, photo BLOB)"),
                  0);
    }
    DavedBaseDAO dao;
};

TEST_F(DataAccess, RowsKeepTheirTypesAndSixtyFourBitIntegers) {
    ASSERT_EQ(dao.executeUpdate("INSERT INTO user VALUES (?, ?, ?, ?, ?)",
                                {"O'Brien", 5'000'000'000LL, 0.25, nullptr, Value::binary({1, 2, 3})}),
              0);
    auto rows = dao.executeQuery("SELECT * FROM user WHERE name = ?", {"O'Brien"});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const Value& row = rows->front();
    EXPECT_EQ(row["name"], "O'Brien");  // a bound value, never part of the statement text
    EXPECT_EQ(row["amount"].get<std::int64_t>(), 5'000'000'000LL);
    EXPECT_DOUBLE_EQ(row["rate"].get<double>(), 0.25);
    EXPECT_TRUE(row.contains("note"));
    EXPECT_TRUE(row["note"].is_null());
    // A blob column is left out of the row altogether, whereas the NULL in note keeps its key with
    // a null value.
    EXPECT_FALSE(row.contains("photo"));

    EXPECT_FALSE(dao.executeQuery("SELECT * FROM user WHERE name = ?", {"nobody"}));  // no row: nothing
    EXPECT_FALSE(dao.executeQuery("SELECT FROM nowhere"));                           // does not prepare
    EXPECT_NE(dao.executeUpdate("INSERT INTO nowhere VALUES (1)"), 0);
}

// A query run again sees fresh values, no value of the run before, a table
// made again with other columns, and what another access object wrote.
TEST_F(DataAccess, AQueryRunAgainSeesWhatChangedSinceAndNothingOfItsLastValues) {
    const std::string byName = "SELECT * FROM user WHERE name = ?";
    ASSERT_EQ(dao.executeUpdate("INSERT INTO user (name, amount) VALUES (?, ?)", {"a", 1}), 0);
    ASSERT_TRUE(dao.executeQuery(byName, {"a"}));
    // In SQL, name = NULL is true for no row, so a match here would mean that the old value was
    // still bound. The empty list below leaves the parameter unbound, which SQLite also reads as
    // NULL.
    EXPECT_FALSE(dao.executeQuery(byName, {nullptr}));  // the earlier "a" is not bound still
    EXPECT_FALSE(dao.executeQuery(byName, {}));

    DavedBaseDAO other;
    ASSERT_EQ(other.openDb("dao-test.db"), 0);
    ASSERT_EQ(other.executeUpdate("UPDATE user SET amount = 2 WHERE name = 'a'"), 0);
    EXPECT_EQ(dao.executeQuery(byName, {"a"})->front()["amount"], 2);

    ASSERT_EQ(dao.executeUpdate("DROP TABLE user"), 0);
    EXPECT_FALSE(dao.executeQuery(byName, {"a"}));
    ASSERT_EQ(dao.executeUpdate("CREATE TABLE user (name TEXT, city TEXT)"), 0);
    ASSERT_EQ(dao.executeUpdate("INSERT INTO user VALUES ('a', 'Hefei')"), 0);
    auto rows = dao.executeQuery(byName, {"a"});
    ASSERT_TRUE(rows);
    // The query text has not changed, yet the row has to follow the new columns: city is there and
    // amount is gone.
    EXPECT_EQ(rows->front(), (Value{{"name", "a"}, {"city", "Hefei"}}));

    dao.closeDb();
    ASSERT_EQ(dao.openDb("dao-test.db"), 0);
    // The same text has to work on the new connection, so nothing prepared on the closed one may
    // be used again.
    EXPECT_EQ(dao.executeQuery(byName, {"a"})->size(), 1u);
}

TEST_F(DataAccess, ClosedOrNeverOpenedGivesMinusOne) {
    DavedBaseDAO fresh;
    EXPECT_EQ(fresh.executeUpdate("CREATE TABLE t (a)"), -1);
    EXPECT_FALSE(fresh.executeQuery("SELECT 1"));
    dao.closeDb();
    dao.closeDb();
    EXPECT_EQ(dao.executeUpdate("INSERT INTO user (name) VALUES (?)", {"x"}), -1);
    EXPECT_NE(fresh.openDbFilePath("/nonexistent-folder/x.db"), 0);
}

TEST_F(DataAccess, TwoAccessObjectsOnOneFileAndStatementsFromSeveralThreads) {
    DavedBaseDAO other;
    ASSERT_EQ(other.openDb("dao-test.db"), 0);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // Four threads share one access object and insert 25 rows each, which gives the 100
            // counted below through the other object.
            for (int i = 0; i < 25; ++i) EXPECT_EQ(dao.executeUpdate("INSERT INTO user (amount) VALUES (?)", {t}), 0);
        });
    for (auto& w : writers) w.join();
    auto rows = other.executeQuery("SELECT COUNT(*) AS n FROM user");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->front()["n"], 100);
}

}  // namespace
