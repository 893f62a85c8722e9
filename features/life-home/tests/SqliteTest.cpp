#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/UserContext.h"
#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"

using platform::Value;

namespace {

constexpr const char* kTable = Sqlite::kTable;

Value moduleRecord(const std::string& id, int sequence) {
    return Value{{"lifeModuleId", id},     {"lifeModuleName", "名" + id}, {"lifeModuleDesc", "d"},
                 {"lifeModuleStatus", "1"}, {"discount", ""},             {"lifeModuleType", "native"},
                 {"h5Url", ""},             {"imgUrl", "http://x/" + id + ".png"},
                 {"sequence", std::to_string(sequence)}, {"updateTime", "t"}};
}

std::vector<std::string> column(const Value& rows, const char* key) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row[key].get<std::string>());
    return out;
}

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(UserContext::getInstance()->getFilePath());
        UserContext::getInstance()->openDataBase(db);
        ASSERT_TRUE(db.isOpen());
    }
    Value all() { return db.getShenghuoData(kTable).value(); }
    Sqlite db;
};

TEST_F(SqliteTest, AFreshFileHoldsAnEmptyTableAndRowsComeBackAsTwelveTextsInSequenceOrder) {
    EXPECT_EQ(all(), Value::array());
    for (int n : {5, 0, 3}) ASSERT_TRUE(db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("m" + std::to_string(n), 99), n, "no"));
    const Value rows = all();
    EXPECT_EQ(column(rows, "sequence"), (std::vector<std::string>{"0", "3", "5"}));
    EXPECT_EQ(column(rows, "moduleId"), (std::vector<std::string>{"m0", "m3", "m5"}));
    std::vector<std::string> keys;
    for (const auto& item : rows[0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"moduleId", "moduleName", "moduleDesc", "moduleStatus", "discount",
                                              "moduleType", "h5Url", "imgUrl", "updateTime", "sequence", "desktop",
                                              "isNew"}));
}

TEST_F(SqliteTest, TheNumberedInsertPutsTheFirstElevenPlacesOnTheHomeGrid) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("ten", 0), 10, "yes");
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("eleven", 0), 11, "no");
    const Value rows = all();
    EXPECT_EQ(column(rows, "desktop"), (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(column(rows, "isNew"), (std::vector<std::string>{"yes", "no"}));
}

TEST_F(SqliteTest, MissingAndNullValuesAreStoredAsEmptyTextAndTheMissingIdAsZero) {
    Value r = moduleRecord("x", 0);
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
    ASSERT_TRUE(db.insertDataShenghuoByArray(kTable, list));
    const Value rows = all();
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(rows[i]["desktop"], i < 11 ? "yes" : "no") << i;
        EXPECT_EQ(rows[i]["isNew"], "no");
    }
    EXPECT_EQ(db.getShenghuoDataByDesktop(kTable, "yes")->size(), 11u);
    EXPECT_EQ(db.getShenghuoDataByDesktop(kTable, "YES")->size(), 0u);
}

TEST_F(SqliteTest, TheSingleColumnUpdateTakesOnlyIntegerSequencesAndOnlyTheTwelveColumns) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 2, "yes");
    const Value before = all();
    struct Case {
        const char* key;
        std::optional<std::string> value;
        bool result;
    };
    for (const Case& c : {Case{"sequence", "7a", true}, Case{"sequence", "", true}, Case{"sequence", std::nullopt, true},
                          Case{"moduleName", std::nullopt, true}, Case{"colour", "red", false},
                          Case{"isNew = 'x', desktop", "no", false}}) {
        EXPECT_EQ(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", c.key, c.value), c.result) << c.key;
        EXPECT_EQ(all(), before) << c.key;
    }
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "sequence", "7"));
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "isNew", "no"));
    EXPECT_TRUE(db.updataShenghuoDataSetModuleIdSetValue(kTable, "water", "no"));
    EXPECT_EQ(all()[0]["sequence"], "7");
    EXPECT_EQ(all()[0]["isNew"], "no");
    EXPECT_EQ(all()[0]["desktop"], "no");
    EXPECT_FALSE(db.updataShenghuoDataSetModuleIdSetKeySetValue(std::nullopt, "water", "isNew", "no"));
}

TEST_F(SqliteTest, AnUnknownColumnIsLoggedWithTheEngineText) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 0, "no");
    platform::testing::LogCapture log;
    EXPECT_FALSE(db.updataShenghuoDataSetModuleIdSetKeySetValue(kTable, "water", "colour", "red"));
    EXPECT_NE(log.text().find("Fail to update data!"), std::string::npos);
    EXPECT_NE(log.text().find("Error:"), std::string::npos);
}

TEST_F(SqliteTest, QuotesInIdsAndTextsAreValuesNotStatement) {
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
    EXPECT_EQ(column(all(), "moduleId"), (std::vector<std::string>{"gas"}));
    // A table name is an identifier, quoted, never statement text.
    EXPECT_FALSE(db.getShenghuoData("shenghuogrid\"; DROP TABLE \"shenghuogrid").has_value());
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(SqliteTest, TheFullUpdateOverwritesEveryColumnOfTheModule) {
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("gas", 0), 3, "yes");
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
    Sqlite other;
    UserContext::getInstance()->openDataBase(other);
    db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("water", 0), 0, "no");
    ASSERT_TRUE(other.insertDataShenghuoSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
        kTable, Sqlite::Columns{"bus", std::nullopt, {}, {}, {}, {}, {}, {}, 1, {}, "yes", "no"}));
    EXPECT_EQ(column(all(), "moduleId"), (std::vector<std::string>{"water", "bus"}));
    EXPECT_EQ(other.getShenghuoData(kTable)->size(), 2u);
    other.deleteShenghuoDataByModuleId(kTable, std::nullopt);
    EXPECT_EQ(all().size(), 2u);
    other.deleteAllData(kTable);
    EXPECT_EQ(all(), Value::array());
}

TEST_F(SqliteTest, FailuresAreLoggedAndReportedAsNothing) {
    Sqlite closed;
    platform::testing::LogCapture log;
    EXPECT_FALSE(closed.getShenghuoData(kTable).has_value());
    EXPECT_FALSE(closed.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("x", 0), 0, "no"));
    EXPECT_FALSE(db.getShenghuoData(std::nullopt).has_value());
    EXPECT_FALSE(db.insertDataShenghuoByArray("missing_table", Value::array({moduleRecord("x", 0)})));
    EXPECT_EQ(all(), Value::array());
    const std::string text = log.text();
    EXPECT_NE(text.find("Fail to get data1111111!"), std::string::npos);
    EXPECT_NE(text.find("Fail to insert a data!"), std::string::npos);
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
    platform::UserNotices::reset();
    Sqlite db;
    UserContext::getInstance()->openDataBase(db);
    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    ASSERT_TRUE(db.insertDataShenghuoByDicAndNumIsNew(kTable, moduleRecord("m1", 1), 1, "no"));
    EXPECT_EQ(db.getShenghuoData(kTable).value().size(), 1u);
    EXPECT_EQ(platform::UserNotices::posted().size(), 1u);
    std::filesystem::remove(path + ".damaged-1");
}
}  // namespace
