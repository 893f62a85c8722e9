/*
 * Checks how an XML schema description becomes an SQLite file: when a version counts as higher,
 * which statements an upgrade yields, and what stays untouched when a description is refused.
 * description() builds the XML, FXDatabaseCreator applies it to a database in a folder made by
 * freshDir(), and columnsOf() and indexesOf() read the result back from SQLite's own catalogue
 * through connections of their own. Steps within a test often upgrade the same file, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FXCore/X/Database/FXDBConnection.h"
#include "FXCore/X/Database/FXDatabaseCreator.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// An existing folder is accepted and keeps its contents, so two tests must not pass the same name.
std::string freshDir(const std::string& name) {
    auto dir = platform::testing::testRunFolder("creator") / name;
    fs::create_directories(dir);
    return dir.string();
}

// The arguments are pasted in as raw XML. extraFields lands after contentID, so new columns come
// last, and a given index replaces the default one instead of adding to it.
std::string description(const std::string& version, const std::string& extraFields = "",
                        const std::string& index = R"(<index name="idx_content" fields="contentID" unique="YES"/>)") {
    return R"(<database name="sdk.db" version=")" + version + R"("><table name="content">)"
           R"(<field name="id" type="INTEGER" constraint="primary key autoincrement"/>)"
           R"(<field name="contentID" type="TEXT" constraint="NOT NULL"/>)" +
           extraFields + index + R"(</table></database>)";
}

std::vector<std::string> columnsOf(const std::string& path, const std::string& table) {
    auto db = FXDBConnection::open(path);
    std::vector<std::string> names;
    auto rows = db->executeQuery("PRAGMA table_info(" + table + ")");
    for (auto& row : *rows)
        for (auto& [k, v] : row)
            if (k == "name") names.push_back(std::get<std::string>(v.storage()));
    return names;
}

std::vector<std::string> indexesOf(const std::string& path) {
    auto db = FXDBConnection::open(path);
    std::vector<std::string> names;
    // The filter drops the indexes SQLite makes by itself for constraints, and the ordering keeps
    // the comparison with a fixed list stable.
    auto rows = db->executeQuery("SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (auto& row : *rows)
        names.push_back(std::get<std::string>(row[0].second.storage()));
    return names;
}
}  // namespace

// Parts compare as numbers, not as text: 1.10 is above 1.9, although a text comparison would put
// it below. A file that has no stored version reads as "not_using_creator", and then 1.8 is due. A
// described "2" without a dot is not due over 1.8, while "2.0" is.
TEST(FXDatabaseCreator, UpgradeIsDueOnlyForHigherVersions) {
    struct Case {
        const char* stored;
        const char* described;
        bool due;
    } cases[] = {{"1.8", "1.8", false}, {"not_using_creator", "1.8", true}, {"1.8", "1.9", true},
                 {"1.9", "1.10", true}, {"1.10", "1.9", false},            {"1.8", "1.7", false},
                 {"1.8", "2", false},   {"1.8", "2.0", true},              {"2.0", "1.99", false}};
    for (auto c : cases)
        EXPECT_EQ(FXDatabaseCreator::isNeedUpgradeModernVer(c.stored, c.described), c.due) << c.stored << " " << c.described;
}

TEST(FXDatabaseCreator, CreatesThenUpgradesInPlace) {
    auto dir = freshDir("main");
    // The creator is given only the folder; the file name comes from the name attribute in the
    // description.
    auto path = dir + "/sdk.db";
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir, description("1.8")));
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(path), "1.8");
    EXPECT_EQ(columnsOf(path, "content"), (std::vector<std::string>{"id", "contentID"}));
    EXPECT_EQ(indexesOf(path), std::vector<std::string>{"idx_content"});
    // A table info without a name or fields yields no CREATE statements at all.
    EXPECT_FALSE(FXDBTableInfo{}.sqlsOfCreateTable());

    // same description: nothing to do
    EXPECT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir, description("1.8")));

    // one new field
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(
        dir, description("1.9", R"(<field name="size" type="INTEGER"/>)")));
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(path), "1.9");
    EXPECT_EQ(columnsOf(path, "content"), (std::vector<std::string>{"id", "contentID", "size"}));

    // a lower version changes nothing
    EXPECT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir, description("1.7")));
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(path), "1.9");

    // a renamed index: the old one dropped, the new one made; a changed type only logged
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(
        dir, description("1.10", R"(<field name="size" type="TEXT"/>)", R"(<index name="idx_new" fields="contentID"/>)")));
    EXPECT_EQ(indexesOf(path), std::vector<std::string>{"idx_new"});

    // NOT NULL without a default cannot be added to a table with rows: the whole batch is undone
    FXDBConnection::open(path)->executeUpdate("INSERT INTO content(contentID) VALUES('row')");
    EXPECT_FALSE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(
        dir, description("1.11", R"(<field name="size" type="TEXT"/><field name="a" type="TEXT"/><field name="b" type="TEXT" constraint="not null"/>)",
                         R"(<index name="idx_new" fields="contentID"/>)")));
    // The version stays at 1.10 along with the schema.
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(path), "1.10");
    // The three columns are id, contentID and size. Column a could have been added on its own, so
    // its absence shows that its ALTER was rolled back together with the failing one for b.
    EXPECT_EQ(columnsOf(path, "content").size(), 3u);
}

TEST(FXDatabaseCreator, StatementsOfTheComparison) {
    auto dir = freshDir("sqls");
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir, description("1.8")));
    // The file's present schema is read before the new description is extracted and compared; the
    // comparison below gets no separate argument for the stored side.
    FXDatabaseCreator::buildAncientDatabaseInfoDbName(dir + "/sdk.db", "sdk.db");
    FXXmlParser parser(description("1.9", R"(<field name="size" type="INTEGER"/>)") );
    auto tables = FXDatabaseCreator::extractTableInfoDbPathDbName(*parser.rootNode(), dir + "/sdk.db", "sdk.db");
    ASSERT_TRUE(tables);
    // Only size is new. The table, its other two fields and idx_content already match, so they
    // yield no statement. The trailing space stays even though the field has no constraint, and
    // the match is on exact text.
    EXPECT_EQ(FXDatabaseCreator::compareDatabaseAndGenerateSqls(*tables),
              std::vector<std::string>{"ALTER TABLE content ADD COLUMN size INTEGER "});
    // The description spells this constraint in lower case, and it comes back in upper case.
    auto id = (*tables)[0]->fieldInfos["id"];
    EXPECT_EQ(id->constraintString, "PRIMARY KEY AUTOINCREMENT");
    EXPECT_TRUE(id->noImport);
    EXPECT_EQ((*(*tables)[0]->sqlsOfCreateTable())[0],
              "CREATE TABLE content(id INTEGER PRIMARY KEY AUTOINCREMENT,contentID TEXT NOT NULL,size INTEGER )");
    // An index not marked unique leaves two spaces after CREATE, which the exact comparison has to
    // include.
    FXDBIndexInfo plain;
    plain.idxName = "i";
    plain.tblName = "t";
    plain.fields = "a";
    EXPECT_EQ(plain.sqlOfCreateIndex(), "CREATE  INDEX i ON t(a)");
}

// The old table's constraints differ from the described ones: id lacks AUTOINCREMENT and contentID
// lacks NOT NULL. The upgrade still succeeds, adds size, and swaps old_idx, which the description
// doesn't name, for idx_content.
TEST(FXDatabaseCreator, UpgradesADatabaseMadeWithoutIt) {
    auto dir = freshDir("legacy");
    {
        auto db = FXDBConnection::open(dir + "/sdk.db");
        db->executeUpdate("CREATE TABLE content(id INTEGER PRIMARY KEY, contentID TEXT)");
        db->executeUpdate("CREATE INDEX old_idx ON content(contentID)");
        db->executeUpdate("INSERT INTO content(contentID) VALUES('kept')");
    }
    ASSERT_TRUE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(
        dir, description("1.8", R"(<field name="size" type="INTEGER"/>)")));
    EXPECT_EQ(columnsOf(dir + "/sdk.db", "content"), (std::vector<std::string>{"id", "contentID", "size"}));
    EXPECT_EQ(indexesOf(dir + "/sdk.db"), std::vector<std::string>{"idx_content"});
    auto db = FXDBConnection::open(dir + "/sdk.db");
    // The row inserted before the upgrade is still there, so the table was altered in place and
    // not made anew.
    EXPECT_EQ(db->executeQuery("SELECT contentID FROM content")->size(), 1u);
}

TEST(FXDatabaseCreator, RefusesBadDescriptionsBeforeAnyStatement) {
    auto dir = freshDir("bad");
    struct Case {
        const char* why;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"unparsable", "<database"},
        {"no version", R"(<database name="x.db"><table name="t"><field name="a" type="TEXT"/></table></database>)"},
        {"version table", R"(<database name="x.db" version="1.0"><table name="fx_db_desc_tbl"><field name="a" type="TEXT"/></table></database>)"},
        {"field without type", R"(<database name="x.db" version="1.0"><table name="t"><field name="a"/></table></database>)"},
        {"no tables", R"(<database name="x.db" version="1.0"/>)"},
        {"odd table name", R"(<database name="x.db" version="1.0"><table name="t; DROP TABLE y"><field name="a" type="TEXT"/></table></database>)"},
        {"file outside", R"(<database name="../x.db" version="1.0"><table name="t"><field name="a" type="TEXT"/></table></database>)"},
    };
    for (const auto& c : cases) EXPECT_FALSE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir, c.xml)) << c.why;
    // The "file outside" case names ../x.db, which would land in the parent of dir.
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "x.db"));
    // The refused cases that name x.db left no version behind in dir either.
    EXPECT_EQ(FXDatabaseCreator::fetchDatabaseVersion(dir + "/x.db"), "not_using_creator");
    // A missing target folder and a missing description file are failures too, reported by the
    // return value.
    EXPECT_FALSE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(dir + "/missing", description("1.0")));
    EXPECT_FALSE(FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlPath(dir, dir + "/none.xml"));
}
