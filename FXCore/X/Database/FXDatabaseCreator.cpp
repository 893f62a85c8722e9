/*
 * Turns an XML description into schema changes on a SQLite file. The entry method takes the
 * process-wide lock, compares the version stored in the file with the described one and stops with
 * success if no upgrade is needed. Otherwise it loads the file's present layout into the shared
 * ancientTableInfo map, parses the new description, derives the missing statements from the two
 * and runs them in one transaction. Version and description are written last. The steps that touch
 * the file each open and close their own connection.
 */
#include "FXCore/X/Database/FXDatabaseCreator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "FXCore/X/Database/FXDBConnection.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "platform/foundation/Files.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kCategory = kFXTraceCategoryFramework;

std::shared_ptr<FXDBConnection> connect(const std::string& path) {
    auto connection = FXDBConnection::open(path);
    if (!connection) FXTRACE(1, kCategory, "open database fail!");
    return connection;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Gives the first column of the first row, if it is text. A failed query, an empty result and a
// NULL or integer value all come back as nullopt.
std::optional<std::string> firstText(FXDBConnection& db, const std::string& sql) {
    auto rows = db.executeQuery(sql);
    if (!rows || rows->empty() || (*rows)[0].empty()) return std::nullopt;
    const auto& s = (*rows)[0][0].second.storage();
    if (auto t = std::get_if<std::string>(&s)) return *t;
    return std::nullopt;
}

// The whole text must be a number: for "12a" strtol stops at 'a' instead of the terminator, so the
// result is false. Empty text is refused first, because strtol would leave end at the terminator
// and give 0.
bool toInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}
}  // namespace

FXDBCreatorHelper& FXDBCreatorHelper::defaultHelper() {
    static auto* helper = new FXDBCreatorHelper();
    return *helper;
}

// Table, column and index names are pasted into SQL text, since SQLite cannot bind identifiers as
// parameters, so they must work without quoting. "user_1" passes; "", "1user" and "a-b" do not.
bool FXDatabaseCreator::isPlainIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(const std::string& directory,
                                                                               const std::string& xml) {
    // Held to the end, because buildAncientDatabaseInfoDbName fills the shared map that
    // compareDatabaseAndGenerateSqls reads later. Those methods take no lock themselves, so
    // another caller would have to hold it too.
    std::lock_guard lock(FXDBCreatorHelper::defaultHelper().mutex);
    if (xml.empty()) {
        FXTRACE(1, kCategory, "Database desciption xml empty!");
        return false;
    }
    std::error_code ec;
    if (!fs::exists(directory, ec)) {
        FXTRACE(1, kCategory, "Destination path of database file does not exsit.");
        return false;
    }
    if (!fs::is_directory(directory, ec)) {
        FXTRACE(1, kCategory, "Destination path of database file is not a directory.");
        return false;
    }
    FXXmlParser parser(xml);
    auto root = parser.rootNode();
    auto name = root ? root->attributeValue("name") : std::nullopt;
    auto version = root ? root->attributeValue("version") : std::nullopt;
    if (!name || !version || name->empty() || version->empty()) {
        FXTRACE(1, kCategory, "Failed to find database name[%@] or version[%@]. Check                description xml string",
                name, version);
        return false;
    }
    // The file must stay a plain name inside the directory.
    auto file = platform::Files::safeJoin(directory, *name);
    // A name with a folder part is refused: for "sub/a.db" the filename is "a.db", which differs
    // from the name.
    if (!file || file->filename() != *name) {
        FXTRACE(1, kCategory, "Failed to find database name[%@] or version[%@]. Check                description xml string",
                name, version);
        return false;
    }
    std::string path = file->string();
    std::string stored = fetchDatabaseVersion(path);
    // Done before the version test, so that a file that needs no upgrade gets the attribute too.
    if (fs::exists(path, ec)) FXUtils::addSkipBackupAttributeToItemAtPath(path);
    if (!isNeedUpgradeModernVer(stored, *version)) {
        FXTRACE(4, kCategory, "Current database is already the leatest version.");
        return true;
    }
    // Has to run before the comparison below. If the file cannot be opened the map is left empty,
    // and the comparison then treats the described tables as new.
    buildAncientDatabaseInfoDbName(path, *name);
    auto tables = extractTableInfoDbPathDbName(*root, path, *name);
    if (!tables) return false;
    if (!batchExecuteSqlsWithDbPath(compareDatabaseAndGenerateSqls(*tables), path)) return false;
    FXTRACE(4, kCategory, "Tables in db[%@] create or upgrade successfully.", *name);
    // Reached only when the batch returned true. After a failed batch the old version stays
    // stored, so the next call attempts the upgrade again.
    return updateDatabaseDescDbVerDbDesc(path, *version, xml);
}

// Takes no lock itself: the method it ends in locks the same std::mutex, which a thread must not
// take twice.
bool FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlPath(const std::string& directory,
                                                                               const std::string& xmlPath) {
    auto text = platform::Files::readText(xmlPath);
    if (!text) {
        FXTRACE(1, kCategory, "Database desciption xml read error:%@", "The file could not be read: " + xmlPath);
        return false;
    }
    return createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(directory, *text);
}

bool FXDatabaseCreator::isDBDescTableExisitInDB(FXDBConnection& connection) {
    auto rows = connection.executeQuery("SELECT * FROM sqlite_master WHERE type='table' AND name=?", {kFXDBDescTable});
    return rows && !rows->empty();
}

// The kFXDBNotUsingCreator marker stands for three cases: the file does not open, it has no
// description table, or that table yields no text version. Looking for the table first keeps the
// SELECT from running against a missing one.
std::string FXDatabaseCreator::fetchDatabaseVersion(const std::string& path) {
    auto db = connect(path);
    if (!db) return kFXDBNotUsingCreator;
    std::optional<std::string> version;
    if (isDBDescTableExisitInDB(*db)) version = firstText(*db, FXFormat("SELECT %@ FROM %@", "db_ver", kFXDBDescTable));
    db->close();
    return version.value_or(kFXDBNotUsingCreator);
}

// Versions are two integers joined by a dot and compared as numbers. From "1.9" to "1.10" the
// majors match and 9 < 10 asks for an upgrade, which a text comparison would miss. From "2.0" to
// "1.5" the majors decide, and the result is false.
bool FXDatabaseCreator::isNeedUpgradeModernVer(const std::string& stored, const std::string& described) {
    if (stored == described) return false;
    // The marker has no dot, so it must be caught before the format check, which would answer
    // false.
    if (stored == kFXDBNotUsingCreator) return true;
    auto s = FXSplit(stored, '.'), d = FXSplit(described, '.');
    long sMajor, sMinor, dMajor, dMinor;
    if (s.size() != 2 || d.size() != 2 || !toInt(s[0], sMajor) || !toInt(s[1], sMinor) || !toInt(d[0], dMajor) ||
        !toInt(d[1], dMinor)) {
        FXTRACE(1, kCategory, "Version format error! %@, %@", stored, described);
        return false;
    }
    if (sMajor != dMajor) return sMajor < dMajor;
    return sMinor < dMinor;
}

// Parses both the new description and the one stored in the file by an earlier run. One bad table
// rejects the whole description, so callers get a full list or nullopt.
std::optional<std::vector<std::shared_ptr<FXDBTableInfo>>> FXDatabaseCreator::extractTableInfoDbPathDbName(
    const FXXmlNode& root, const std::string& path, const std::string& dbName) {
    auto tables = root.xmlNodes("table");
    if (!tables) {
        FXTRACE(1, kCategory, "No table info in db description xml!");
        return std::nullopt;
    }
    std::vector<std::shared_ptr<FXDBTableInfo>> result;
    for (const auto& node : *tables) {
        auto info = std::make_shared<FXDBTableInfo>();
        info->dbName = dbName;
        info->dbFileFullPath = path;
        info->tableName = node->attributeValue("name").value_or("");
        if (info->tableName.empty() || !isPlainIdentifier(info->tableName)) {
            FXTRACE(1, kCategory, "No valid name property in table description!");
            return std::nullopt;
        }
        // updateDatabaseDescDbVerDbDesc creates and fills this table itself, so a description must
        // not claim the name.
        if (info->tableName == kFXDBDescTable) {
            FXTRACE(1, kCategory, "No need to describe db version table in xml!");
            return std::nullopt;
        }
        if (!extractFieldInfoTableInfo(*node, *info) || !extractIndexInfoTableInfo(*node, *info)) return std::nullopt;
        result.push_back(info);
    }
    return result;
}

// Puts the same field objects into two containers: fieldInfos for lookup by name in the
// comparison, fieldSequence for the column order in generated statements. On false, info may
// already hold some fields; the caller discards it.
bool FXDatabaseCreator::extractFieldInfoTableInfo(const FXXmlNode& table, FXDBTableInfo& info) {
    auto fields = table.xmlNodes("field");
    if (!fields) {
        FXTRACE(1, kCategory, "No field info in table description!");
        return false;
    }
    for (const auto& node : *fields) {
        auto field = std::make_shared<FXDBFieldInfo>();
        field->name = node->attributeValue("name").value_or("");
        if (field->name.empty() || !isPlainIdentifier(field->name)) {
            FXTRACE(1, kCategory, "No valid name property in field description!");
            return false;
        }
        field->typeString = node->attributeValue("type").value_or("");
        if (field->typeString.empty()) {
            FXTRACE(1, kCategory, "No valid type property in field description!");
            return false;
        }
        field->type = FXDBFieldInfo::typeCodeOf(field->typeString);
        if (auto constraint = node->attributeValue("constraint")) {
            field->constraintString = upper(*constraint);
            field->noImport = field->constraintString->find("AUTOINCREMENT") != std::string::npos;
        }
        info.fieldInfos[field->name] = field;
        info.fieldSequence.push_back(field);
    }
    return true;
}

// Indexes are optional, unlike fields: a table without index nodes returns true. The table name
// must already be set in info, as it is copied into tblName.
bool FXDatabaseCreator::extractIndexInfoTableInfo(const FXXmlNode& table, FXDBTableInfo& info) {
    for (const auto& node : table.childXmlNodes()) {
        if (node->name() != "index") continue;
        auto index = std::make_shared<FXDBIndexInfo>();
        index->idxName = node->attributeValue("name").value_or("");
        if (index->idxName.empty() || !isPlainIdentifier(index->idxName)) {
            FXTRACE(1, kCategory, "No valid name property in index description!");
            return false;
        }
        index->fields = node->attributeValue("fields").value_or("");
        if (index->fields.empty()) {
            FXTRACE(1, kCategory, "No valid fields property in index description!");
            return false;
        }
        // The match is exact: a missing attribute or "yes" gives a non-unique index.
        index->unique = node->attributeValue("unique") == std::optional<std::string>("YES");
        index->tblName = info.tableName;
        info.indexInfos[index->idxName] = index;
    }
    return true;
}

// Records the layout the file has now, taken from the stored description if that parses, otherwise
// from SQLite's own schema tables. The map is cleared before the file is opened, so even a false
// return leaves no tables of another database in it. The caller must hold the helper's mutex.
bool FXDatabaseCreator::buildAncientDatabaseInfoDbName(const std::string& path, const std::string& dbName) {
    auto& ancient = FXDBCreatorHelper::defaultHelper();
    ancient.clearResource();
    auto db = connect(path);
    if (!db) return false;
    if (isDBDescTableExisitInDB(*db)) {
        auto desc = firstText(*db, FXFormat("SELECT %@ FROM %@", "db_desc", kFXDBDescTable));
        if (desc && !desc->empty()) {
            FXTRACE(4, kCategory, "Will read database information from ancient description.");
            FXXmlParser parser(*desc);
            auto root = parser.rootNode();
            auto tables = root ? extractTableInfoDbPathDbName(*root, path, dbName) : std::nullopt;
            if (tables) {
                for (const auto& table : *tables) ancient.ancientTableInfo[table->tableName] = table;
                db->close();
                return true;
            }
        }
    }
    FXTRACE(4, kCategory, "Will read database information from database.");
    // Names starting with "sqlite_" belong to SQLite itself, such as automatic indexes. Left in,
    // they would look like undescribed indexes to the comparison, which would try to drop them.
    auto objects = db->executeQuery(
        "SELECT type, name, tbl_name, sql FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) "
        "WHERE type != 'meta' AND name NOT LIKE 'sqlite_%'");
    for (const auto& row : objects.value_or(decltype(objects)::value_type{})) {
        std::map<std::string, std::string> o;
        for (const auto& [column, value] : row)
            if (auto t = std::get_if<std::string>(&value.storage())) o[column] = *t;
        // The reference stays valid although later o[...] reads may insert keys, because std::map
        // does not move its elements.
        const std::string& table = o["tbl_name"];
        if (!isPlainIdentifier(table) || !isPlainIdentifier(o["name"])) continue;  // nothing else goes into statements
        // Whichever row comes first creates the entry, so a table and its indexes share one object
        // in either order.
        auto& info = ancient.ancientTableInfo[table];
        if (!info) {
            info = std::make_shared<FXDBTableInfo>();
            info->tableName = table;
            info->dbName = dbName;
            info->dbFileFullPath = path;
        }
        if (o["type"] == "table") {
            auto columns = db->executeQuery(FXFormat("PRAGMA table_info(%@)", table));
            for (const auto& column : columns.value_or(decltype(columns)::value_type{})) {
                auto field = std::make_shared<FXDBFieldInfo>();
                bool pk = false, notNull = false;
                for (const auto& [key, value] : column) {
                    const auto& s = value.storage();
                    if (key == "name") field->name = std::get<std::string>(s);
                    if (key == "type" && std::holds_alternative<std::string>(s)) field->typeString = std::get<std::string>(s);
                    // SQLite reports pk as the column's position in the primary key, so the second
                    // column of a composite key has 2, and 0 means no key.
                    if (key == "pk" && std::holds_alternative<std::int64_t>(s)) pk = std::get<std::int64_t>(s) != 0;
                    if (key == "notnull" && std::holds_alternative<std::int64_t>(s)) notNull = std::get<std::int64_t>(s) != 0;
                }
                field->type = FXDBFieldInfo::typeCodeOf(field->typeString);
                // Rebuilds just these two constraints: a column with both gets "PRIMARY KEY NOT
                // NULL", one with neither gets an empty string. The comparison does not look at
                // this text.
                field->constraintString = std::string(pk ? "PRIMARY KEY " : "") + (notNull ? "NOT NULL" : "");
                info->fieldInfos[field->name] = field;
                info->fieldSequence.push_back(field);
            }
        } else if (o["type"] == "index") {
            auto index = std::make_shared<FXDBIndexInfo>();
            index->idxName = o["name"];
            index->tblName = table;
            const std::string& sql = o["sql"];
            // For "CREATE INDEX i ON t(a,b)" the brackets are at 19 and 23, so substr(20, 3) gives
            // "a,b". Without SQL text the fields stay empty.
            auto open = sql.find('('), close = sql.find(')');
            if (open != std::string::npos && close != std::string::npos && close > open)
                index->fields = sql.substr(open + 1, close - open - 1);
            index->unique = upper(sql).find("UNIQUE") != std::string::npos;
            info->indexInfos[index->idxName] = index;
        }
    }
    db->close();
    return true;
}

// Makes one statement per column, since ADD COLUMN takes a single one, in the order given. SQLite
// refuses to add a column with a PRIMARY KEY or UNIQUE constraint; such a statement fails and the
// batch is rolled back.
std::vector<std::string> FXDatabaseCreator::generateAddFieldsSqlsTableName(
    const std::vector<std::shared_ptr<FXDBFieldInfo>>& fields, const std::string& tableName) {
    std::vector<std::string> sqls;
    for (const auto& field : fields)
        sqls.push_back(FXFormat("ALTER TABLE %@ ADD COLUMN %@ %@ %@", tableName, field->name, field->typeString,
                                field->constraintString.value_or("")));
    return sqls;
}

std::string FXDatabaseCreator::generateDropIndexSql(const std::string& indexName) {
    return FXFormat("DROP INDEX %@", indexName);
}

// Walks the described tables, so a table or column that is in the file but no longer described is
// left alone. Indexes are matched by name alone: with a and b in the file and b and c described, c
// is created, a is dropped and b is kept even if its fields differ.
std::vector<std::string> FXDatabaseCreator::compareDatabaseAndGenerateSqls(
    const std::vector<std::shared_ptr<FXDBTableInfo>>& tables) {
    const auto& ancient = FXDBCreatorHelper::defaultHelper().ancientTableInfo;
    std::vector<std::string> sqls;
    for (const auto& table : tables) {
        auto found = ancient.find(table->tableName);
        if (found == ancient.end()) {
            FXTRACE(4, kCategory, "Ancient table [%@] does not exisits.", table->tableName);
            for (auto& sql : table->sqlsOfCreateTable().value_or(std::vector<std::string>{})) sqls.push_back(sql);
            continue;
        }
        FXTRACE(4, kCategory, "Ancient table [%@] exisits.", table->tableName);
        const auto& old = *found->second;
        std::vector<std::shared_ptr<FXDBFieldInfo>> added;
        for (const auto& field : table->fieldSequence) {
            // A type mismatch is just logged and yields no statement. It is judged by type code,
            // so "VARCHAR" and "DATE", both 4, count as the same.
            auto existing = old.fieldInfos.find(field->name);
            if (existing == old.fieldInfos.end())
                added.push_back(field);
            else if (existing->second->type != field->type)
                FXTRACE(1, kCategory, "Same field[%@] has different types[%d,%d]", field->name, existing->second->type,
                        field->type);
        }
        // Columns come before indexes, because a new index may cover a column added in the same
        // run.
        for (auto& sql : generateAddFieldsSqlsTableName(added, table->tableName)) sqls.push_back(sql);
        for (const auto& [name, index] : table->indexInfos)
            if (!old.indexInfos.count(name)) sqls.push_back(index->sqlOfCreateIndex());
        for (const auto& [name, index] : old.indexInfos)
            if (!table->indexInfos.count(name)) sqls.push_back(generateDropIndexSql(name));
    }
    return sqls;
}

// SQLite undoes schema changes in a rollback just like data, so if the third statement fails, the
// first two are taken back as well. An empty list executes nothing and still returns true once the
// transaction has begun.
bool FXDatabaseCreator::batchExecuteSqlsWithDbPath(const std::vector<std::string>& sqls, const std::string& path) {
    auto db = connect(path);
    if (!db) return false;
    if (!db->beginExclusiveTransaction()) {
        FXTRACE(1, kCategory, "begin transaction fail!");
        db->close();
        return false;
    }
    for (const auto& sql : sqls) {
        if (!db->executeUpdate(sql)) {
            db->rollback();
            db->close();
            FXTRACE(1, kCategory, "execute sql fail!sql:%@", sql);
            return false;
        }
    }
    db->commit();
    db->close();
    return true;
}

bool FXDatabaseCreator::updateDatabaseDescDbVerDbDesc(const std::string& path, const std::string& version,
                                                      const std::string& description) {
    auto db = connect(path);
    if (!db) return false;
    if (!isDBDescTableExisitInDB(*db)) {
        FXTRACE(4, kCategory, "Ancient table[%@] does not exisit.", kFXDBDescTable);
        if (!db->executeUpdate(FXFormat("CREATE TABLE %@(%@ TEXT NOT NULL, %@ TEXT NOT NULL)", kFXDBDescTable, "db_ver",
                                        "db_desc"))) {
            FXTRACE(1, kCategory, "Failed to create description table!");
            db->close();
            return false;
        }
    }
    auto count = db->executeQuery(FXFormat("SELECT count(1) FROM %@", kFXDBDescTable));
    bool hasRows = false;
    if (count && !count->empty() && !(*count)[0].empty())
        if (auto n = std::get_if<std::int64_t>(&(*count)[0][0].second.storage())) hasRows = *n > 0;
    // The table is kept at one row, so the UPDATE needs no WHERE and the INSERT runs just when
    // there is no row yet. Both texts are bound, since quotes in the XML would break an SQL
    // literal.
    bool written = hasRows ? db->executeUpdate(FXFormat("UPDATE %@ SET %@=?, %@=?", kFXDBDescTable, "db_ver", "db_desc"),
                                               {version, description})
                           : db->executeUpdate(FXFormat("INSERT INTO %@(%@, %@) VALUES(?, ?)", kFXDBDescTable,
                                                        "db_ver", "db_desc"),
                                               {version, description});
    db->close();
    // The version row decides the next run's work: a row that was not written
    // must not pass for an applied description.
    return written;
}
