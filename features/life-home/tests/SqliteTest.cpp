/*
 * Exercises the SQLite table that caches the life modules, from inserting service records to
 * reading them back as rows of text. Tests on the fixture share one file path, so each begins by
 * deleting the file and opening a new one through UserContext. Writes go in through the various
 * insert and update calls, and most checks read the whole table back in sequence order. Two
 * further tests prepare their own files: a damaged one, and one with a schema written out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include "app/UserContext.h"
#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"

using platform::Value;

namespace {

constexpr const char* kTable = Sqlite::kTable;

// Builds a record with the service's key names, such as lifeModuleId, while rows come back under
// column names such as moduleId. The sequence is given as text.
Value moduleRecord(const std::string& id, int sequence) {
    return Value{{"lifeModuleId", id},     {"lifeModuleName", "名" + id}, {"lifeModuleDesc", "d"},
                 {"lifeModuleStatus", "1"}, {"discount", ""},             {"lifeModuleType", "native"},
                 {"h5Url", ""},             {"imgUrl", "http://x/" + id + ".png"},
                 {"sequence", std::to_string(sequence)}, {"updateTime", "t"}};
}

// Collects one key from the rows in their given order, so a single comparison checks both content
// and sorting.
std::vector<std::string> column(const Value& rows, const char* key) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row[key].get<std::string>());
    return out;
}

class SqliteTest : public ::testing::Test {
protected:
    // The file is deleted before it is opened, so no rows of an earlier test remain. Removing a
    // file that does not exist is no error. Opening also creates the table, as the tests insert
    // without calling createTable.
    void SetUp() override {
        std::filesystem::remove(UserContext::getInstance()->getFilePath());
        UserContext::getInstance()->openDataBase(db);
        ASSERT_TRUE(db.isOpen());
    }
    // value() throws when the read gave nothing, so a failed read cannot pass for an empty table.
    Value all() { return db.getShenghuoData(kTable).value(); }
    Sqlite db;
};

TEST_F(SqliteTest, AFreshFileHoldsAnEmptyTableAndRowsComeBackAsTwelveTextsInSequenceOrder) {
    EXPECT_EQ(all(), Value::array());
    // The number argument wins over the record's own sequence: each record says 99, yet the rows
    // come back with 0, 3 and 5. They are inserted out of order to show that reading sorts them.
    for (int n : {5, 0, 3}) ASSERT_TRUE(db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("m" + std::to_string(n), 99), n, "no"));
    const Value rows = all();
    EXPECT_EQ(column(rows, "sequence"), (std::vector<std::string>{"0", "3", "5"}));
    EXPECT_EQ(column(rows, "moduleId"), (std::vector<std::string>{"m0", "m3", "m5"}));
    std::vector<std::string> keys;
    for (const auto& item : rows[0].items()) keys.push_back(item.key());
    // The key order is compared too. The row id is not among the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"moduleId", "moduleName", "moduleDesc", "moduleStatus", "discount",
                                              "moduleType", "h5Url", "imgUrl", "updateTime", "sequence", "desktop",
                                              "isNew"}));
}

TEST_F(SqliteTest, TheNumberedInsertPutsTheFirstElevenPlacesOnTheHomeGrid) {
    // Places count from 0, so 10 is the eleventh and last home grid place, and 11 is the first one
    // outside it. The isNew text is stored as passed, whatever the place.
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("ten", 0), 10, "yes");
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("eleven", 0), 11, "no");
    const Value rows = all();
    EXPECT_EQ(column(rows, "desktop"), (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(column(rows, "isNew"), (std::vector<std::string>{"yes", "no"}));
}

TEST_F(SqliteTest, MissingAndNullValuesAreStoredAsEmptyTextAndTheMissingIdAsZero) {
    Value r = moduleRecord("x", 0);
    // Three odd inputs in one record: a key that is absent, a null, and a number where text is
    // usual. The number 7 comes back as "7".
    r.erase("lifeModuleId");
    r["discount"] = nullptr;
    r["lifeModuleStatus"] = 7;
    db.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(kTable, r, 4, "no", std::nullopt);
    const Value row = all()[0];
    EXPECT_EQ(row["moduleId"], "0");
    EXPECT_EQ(row["discount"], "");
    EXPECT_EQ(row["moduleStatus"], "7");
    EXPECT_EQ(row["isNew"], "");
    EXPECT_EQ(row["sequence"], "4");
}

TEST_F(SqliteTest, TheArrayInsertStoresElevenHomeGridRowsThenTheMoreListNoneNew) {
    Value list = Value::array();
    for (int i = 0; i < 13; ++i) list.push_back(moduleRecord("m" + std::to_string(i), i));
    // With 13 records, sequences 0 to 10 get "yes" and the last two get "no".
    ASSERT_TRUE(db.insertDataShenghuoByArray(kTable, list));
    const Value rows = all();
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(rows[i]["desktop"], i < 11 ? "yes" : "no") << i;
        EXPECT_EQ(rows[i]["isNew"], "no");
    }
    EXPECT_EQ(db.getShenghuoDataByDesktop(kTable, "yes")->size(), 11u);
    // The desktop filter is case-sensitive. A filter without matches still gives a result, an
    // empty one, and not the nothing of a failed read.
    EXPECT_EQ(db.getShenghuoDataByDesktop(kTable, "YES")->size(), 0u);
}

// A true result does not mean that the row changed. A sequence that is not a whole integer, or a
// missing value, is skipped with true, while an unknown column gives false.
TEST_F(SqliteTest, TheSingleColumnUpdateTakesOnlyIntegerSequencesAndOnlyTheTwelveColumns) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 2, "yes");
    const Value before = all();
    struct Case {
        const char* key;
        std::optional<std::string> value;
        bool result;
    };
    // The last key would set two columns if it were pasted into an UPDATE statement. It is no
    // column name as a whole, so the call returns false.
    for (const Case& c : {Case{"sequence", "7a", true}, Case{"sequence", "", true}, Case{"sequence", std::nullopt, true},
                          Case{"moduleName", std::nullopt, true}, Case{"colour", "red", false},
                          Case{"isNew = 'x', desktop", "no", false}}) {
        EXPECT_EQ(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", c.key, c.value), c.result) << c.key;
        // Compares the entire row, so a change to a column other than the named one would show as
        // well.
        EXPECT_EQ(all(), before) << c.key;
    }
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "sequence", "7"));
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "isNew", "no"));
    // This call takes no column name: the value it writes goes to desktop, which was "yes" because
    // place 2 lies on the home grid.
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetValue(kTable, "water", "no"));
    EXPECT_EQ(all()[0]["sequence"], "7");
    EXPECT_EQ(all()[0]["isNew"], "no");
    EXPECT_EQ(all()[0]["desktop"], "no");
    EXPECT_FALSE(db.updataShenghuoDataSetModuleIdSetKeySetValue(std::nullopt, "water", "isNew", "no"));
}

TEST_F(SqliteTest, AnUnknownColumnIsLoggedWithTheEngineText) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 0, "no");
    // The capture has to exist before the failing call, or the log line would be missed.
    platform::testing::LogCapture log;
    EXPECT_FALSE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "colour", "red"));
    EXPECT_NE(log.text().find("Fail to update data!"), std::string::npos);
    EXPECT_NE(log.text().find("Error:"), std::string::npos);
}

TEST_F(SqliteTest, QuotesInIdsAndTextsAreValuesNotStatement) {
    // Holds both kinds of quote: a single one would end an SQL text literal, a double one a quoted
    // identifier. The id has to survive the insert, the update and the delete unchanged.
    const std::string id = "o'brien\"; DROP TABLE shenghuogrid; --";
    Value r = moduleRecord(id, 0);
    r["lifeModuleName"] = "it's";
    db.insertDataShenghuoByDicAndNumIsNew(kTable, r, 0, "no");
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("gas", 0), 1, "no");
    EXPECT_EQ(all()[0]["moduleId"], id);
    EXPECT_EQ(all()[0]["moduleName"], "it's");
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, id, "discount", "满'减"));
    EXPECT_EQ(all()[0]["discount"], "满'减");
    db.deleteShenghuoDataByModuleId(kTable, id);
    // Only the row with the odd id is gone, so the delete compared the complete id.
    EXPECT_EQ(column(all(), "moduleId"), (std::vector<std::string>{"gas"}));
    // A table name is an identifier, quoted, never statement text.
    EXPECT_FALSE(db.getShenghuoData("shenghuogrid\"; DROP TABLE \"shenghuogrid").has_value());
    // The table is still there with its one row, so the second statement hidden in the table name
    // did not run.
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(SqliteTest, TheFullUpdateOverwritesEveryColumnOfTheModule) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("gas", 0), 3, "yes");
    // The moduleId selects the row, and the fields left unset are written too. The imgUrl put
    // there by moduleRecord therefore ends up as empty text, not as its old value.
    Sqlite::Columns c;
    c.moduleId = "gas";
    c.moduleName = "燃气";
    c.sequence = 3;
    c.desktop = "yes";
    c.isNew = "yes";
    ASSERT_TRUE(db.updataShenghuoDataSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(kTable, c));
    const Value row = all()[0];
    EXPECT_EQ(row["moduleName"], "燃气");
    EXPECT_EQ(row["imgUrl"], "");
    EXPECT_EQ(row["sequence"], "3");
}

TEST_F(SqliteTest, SeveralObjectsOnOneFileSeeEachOthersWritesAndDeletesRemoveRows) {
    // A second connection to the same file. Each object must see what the other has written
    // without reopening.
    Sqlite other;
    UserContext::getInstance()->openDataBase(other);
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 0, "no");
    // The braces fill Columns by position, in the order the method name lists them: id, name, six
    // unset texts, sequence 1, unset update time, desktop, isNew.
    ASSERT_TRUE(other.insertDataShenghuoSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
        kTable, Sqlite::Columns{"bus", std::nullopt, {}, {}, {}, {}, {}, {}, 1, {}, "yes", "no"}));
    EXPECT_EQ(column(all(), "moduleId"), (std::vector<std::string>{"water", "bus"}));
    EXPECT_EQ(other.getShenghuoData(kTable)->size(), 2u);
    // Without an id nothing is deleted, so a missing id cannot empty the table.
    other.deleteShenghuoDataByModuleId(kTable, std::nullopt);
    EXPECT_EQ(all().size(), 2u);
    // Removes the rows but keeps the table: the next read gives an empty array, not a failure.
    other.deleteAllData(kTable);
    EXPECT_EQ(all(), Value::array());
}

TEST_F(SqliteTest, FailuresAreLoggedAndReportedAsNothing) {
    // Never opened, so reads and inserts on it have to fail with nothing or false instead of
    // crashing.
    Sqlite closed;
    platform::testing::LogCapture log;
    EXPECT_FALSE(closed.getShenghuoData(kTable).has_value());
    EXPECT_FALSE(closed.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("x", 0), 0, "no"));
    EXPECT_FALSE(db.getShenghuoData(std::nullopt).has_value());
    EXPECT_FALSE(db.insertDataShenghuoByArray("missing_table", Value::array({moduleRecord("x", 0)})));
    // The failed insert into the missing table left the real one untouched.
    EXPECT_EQ(all(), Value::array());
    const std::string text = log.text();
    // Log texts are matched letter by letter, digits and spelling included, so rewording a message
    // breaks this test.
    EXPECT_NE(text.find("Fail to get data1111111!"), std::string::npos);
    EXPECT_NE(text.find("Fail to insert a data!"), std::string::npos);
    // Directories cannot be created under /proc, so this open fails whatever rights the test runs
    // with.
    EXPECT_FALSE(closed.openDataBase("/proc/no/such/dir/shenghuo.db"));
    EXPECT_NE(log.text().find("Faile to open database!"), std::string::npos);
}

}  // namespace

namespace {
// A damaged cache would keep the life grid empty on every start: it goes
// aside, the table starts anew, and the user hears that the order is reset.
TEST(SqliteStore, ADamagedFileIsMovedAsideAndTheTableStartsAnewWithAWordToTheUser) {
    const auto path = UserContext::getInstance()->getFilePath();
    std::filesystem::remove(path);
    { std::ofstream(path) << std::string(4096, '#'); }
    // The notices are shared by the whole process. Clearing them first makes the count of one
    // below belong to this open alone.
    platform::UserNotices::reset();
    // The file now holds 4096 '#' characters and no SQLite header. The stream was closed by its
    // own block, so the bytes are on disk before the open.
    Sqlite db;
    UserContext::getInstance()->openDataBase(db);
    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    ASSERT_TRUE(db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("m1", 1), 1, "no"));
    EXPECT_EQ(db.getShenghuoData(kTable).value().size(), 1u);
    EXPECT_EQ(platform::UserNotices::posted().size(), 1u);
    // The fixture deletes only the main file. A copy left here could satisfy the exists check of a
    // later run.
    std::filesystem::remove(path + ".damaged-1");
}
}  // namespace

namespace {

TEST_F(SqliteTest, OddRecordValuesAreStoredAsTheServiceWroteThemAndSequencesReadByTheirLeadingDigits) {
    // Numbers become their text, while null, booleans and arrays become empty text. The text
    // "(null)" is ordinary text and is kept.
    const struct {
        Value value;
        const char* stored;  // as the row's moduleName gives it back
    } texts[] = {{Value(5), "5"},        {Value(1.5), "1.5"},       {Value(nullptr), ""},   {Value("(null)"), "(null)"},
                 {Value(true), ""},      {Value::array({1}), ""},   {Value("名"), "名"}};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        Value r = moduleRecord("t" + std::to_string(i), 0);
        r["lifeModuleName"] = texts[i].value;
        // The index serves as sequence, so the rows come back in the order of the table above and
        // can be compared as one list.
        ASSERT_TRUE(db.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(kTable, r, int(i), "no", "no"));
    }
    EXPECT_EQ(column(all(), "moduleName"), (std::vector<std::string>{"5", "1.5", "", "(null)", "", "", "名"}));

    // The array insert takes each record's own sequence: a number, a text's leading digits, nothing as 0.
    db.deleteAllData(kTable);
    // Examples: " 12ab" skips the space, reads 12 and stops at the letter; 2.7 is cut to 2; "x"
    // has no leading digits and gives 0.
    const struct {
        Value sequence;  // null: the record has none
        const char* stored;
    } sequences[] = {{Value(3), "3"},   {Value(" 12ab"), "12"}, {Value(2.7), "2"},      {Value(nullptr), "0"},
                     {Value("x"), "0"}, {Value(true), "0"},     {Value("-4"), "-4"},
                     {Value(10000000000LL), "2147483647"}};  // beyond the column's range: its end, not a wrap
    Value list = Value::array();
    for (std::size_t i = 0; i < std::size(sequences); ++i) {
        Value r = moduleRecord("s" + std::to_string(i), 0);
        // Null in the table stands for a record without the key, so the key is erased rather than
        // set to null.
        if (sequences[i].sequence.is_null())
            r.erase("sequence");
        else
            r["sequence"] = sequences[i].sequence;
        list.push_back(r);
    }
    ASSERT_TRUE(db.insertDataShenghuoByArray(kTable, list));
    for (std::size_t i = 0; i < std::size(sequences); ++i) {
        // Rows are looked up by id, because reading sorts by sequence: the -4 row comes first
        // although it was seventh in the list.
        const std::string id = "s" + std::to_string(i);
        for (const auto& row : all())
            if (row["moduleId"] == id) EXPECT_EQ(row["sequence"], sequences[i].stored) << id;
    }
}

// A cache file written before this build: its rows are read as they were stored.
TEST(SqliteStoredForm, AFileWrittenByAnEarlierBuildIsRead) {
    // The process id in the name keeps test runs that happen side by side from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("life-cache-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        // The block closes this connection before Sqlite opens the file.
        SQLite::Database earlier(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The schema is written out here instead of coming from createTable, so a change to
        // createTable cannot silently change what this test reads.
        earlier.exec("CREATE TABLE shenghuogrid (_id INTEGER PRIMARY KEY AUTOINCREMENT, moduleId TEXT, moduleName TEXT, "
                     "moduleDesc TEXT, moduleStatus TEXT, discount TEXT, moduleType TEXT, h5Url TEXT, imgUrl TEXT, "
                     "sequence INTEGER, updateTime TEXT, desktop TEXT, isNew TEXT)");
        earlier.exec("INSERT INTO shenghuogrid (moduleId, moduleName, moduleDesc, moduleStatus, discount, moduleType, "
                     "h5Url, imgUrl, sequence, updateTime, desktop, isNew) VALUES "
                     "('gas', '燃气', 'd', '1', '减5', 'native', '', 'http://x/gas.png', 1, 't1', 'yes', 'no'), "
                     "('water', '水费', '', '1', '', 'native', '', '', 0, 't0', 'no', 'yes')");
    }
    Sqlite db;
    ASSERT_TRUE(db.openDataBase(path.string()));
    // Creating a table that already exists must succeed and keep its rows.
    ASSERT_TRUE(db.createTable(kTable));
    const Value rows = db.getShenghuoData(kTable).value();
    ASSERT_EQ(rows.size(), 2u);
    // Water was inserted second but has sequence 0, so it comes first. The INTEGER column is given
    // back as the text "0".
    EXPECT_EQ(rows[0], (Value{{"moduleId", "water"}, {"moduleName", "水费"}, {"moduleDesc", ""}, {"moduleStatus", "1"},
                              {"discount", ""}, {"moduleType", "native"}, {"h5Url", ""}, {"imgUrl", ""},
                              {"updateTime", "t0"}, {"sequence", "0"}, {"desktop", "no"}, {"isNew", "yes"}}));
    EXPECT_EQ(rows[1]["discount"], "减5");
    EXPECT_EQ(db.getShenghuoDataByDesktop(kTable, "yes")->size(), 1u);
    // And it takes the rows of this build beside them.
    ASSERT_TRUE(db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("oil", 0), 2, "no"));
    EXPECT_EQ(column(db.getShenghuoData(kTable).value(), "moduleId"), (std::vector<std::string>{"water", "gas", "oil"}));
    // The connection is closed before its file is deleted.
    db.closeDataBase();
    std::filesystem::remove(path);
}

}  // namespace
