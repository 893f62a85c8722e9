/*
 * Keeps the module rows of the life grid in SQLite: builds the statements, moves records in and
 * out of them, and switches to a database in memory when the file's folder can take nothing.
 * openDataBase sets path_ and db_, createTable then makes the table, and the other calls run their
 * statements on that connection; a statement tried without one fails with a log line. Records
 * become Columns through columnsOf and are bound by position, so the schema's field order, the
 * Column numbers and bindColumns have to agree. The map of memory caches is shared between objects
 * under a mutex.
 */
#include "features/life-home/home/Sqlite.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "features/life-home/bills/LifeText.h"
#include "messages/core/PlainJson.h"
#include "platform/data/SqliteFiles.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

// Counted from 1, like the other Column values, while SQLite's result columns count from 0; read()
// therefore subtracts one.
constexpr int kSequenceColumn = int(Sqlite::Column::Sequence);

// A record field's column: its name without the "life" prefix (lifeModuleId: moduleId).
std::string columnOfField(const std::string& field) {
    // rfind at position 0 is a prefix test. The size check leaves a bare "life" as it is, since
    // cutting the prefix would leave no first letter to lower.
    if (field.rfind("life", 0) != 0 || field.size() < 5) return field;
    std::string column = field.substr(4);
    column[0] = char(std::tolower(static_cast<unsigned char>(column[0])));
    return column;
}

// The record's fields in their order, then the cache's own two.
const std::vector<std::string>& columnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const auto& schema = *Sqlite::Record::descriptor();
        // The schema has to give its ten fields in the order of Column: bindColumns and read() go
        // by number, and insertSql has twelve fixed markers for these and the two names below.
        for (int i = 0; i < schema.field_count(); ++i) out.push_back(columnOfField(schema.field(i)->name()));
        out.push_back("desktop");
        out.push_back("isNew");
        return out;
    }();
    return names;
}

spdlog::logger& log() { return platform::Log::system(); }

bool missing(const Sqlite::Text& table) { return !table || table->empty(); }

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
// The table name has to be written into the SQL this way because a statement parameter can stand
// only for a value.
std::string quoted(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string columnList() {
    std::string out;
    for (const auto& c : columnNames()) out += (out.empty() ? "" : ", ") + c;
    return out;
}

// Optional sign and digits only, inside the 32-bit range.
std::optional<std::int32_t> pureInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // A sign with nothing after it is refused, and so is "+-5", because everything from start on
    // has to be a digit.
    std::size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size() || !std::all_of(text.begin() + long(start), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t v = 0;
    // from_chars takes a leading minus but not a plus, so a plus is stepped over: "+7" is parsed
    // from the 7, "-7" from its sign.
    auto first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), v);
    // Parsing into 64 bits lets 2147483648 be read whole and then refused by the range test; text
    // too long even for 64 bits is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// A record's "sequence" read as an integer the lenient way: the leading digits of its text (a
// number's text too), nothing as 0.
std::int32_t leadingInt(const Sqlite::Text& text) {
    if (!text) return 0;
    const std::string& s = *text;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::int64_t sign = 1, out = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    // Stops once out reaches the 32-bit maximum, so a long run of digits cannot overflow the
    // 64-bit total. "12ab" gives 12, "3.7" gives 3, and "99999999999" stops after ten digits and
    // is clamped to 2147483647.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && out < INT32_MAX; ++i) out = out * 10 + (s[i] - '0');
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sign * out, INT32_MIN, INT32_MAX));
}

// Binds the twelve columns as parameters 1 to 12; a missing text is "", a missing id "0".
void bindColumns(SQLite::Statement& statement, const Sqlite::Columns& c) {
    const Sqlite::Text* texts[] = {&c.moduleId, &c.moduleName, &c.moduleDesc, &c.moduleStatus,
                                   &c.discount, &c.moduleType, &c.h5Url,      &c.imgUrl};
    // bind copies the text, so the temporary from value_or may end with the statement. An id that
    // is present but empty stays ""; only an absent one becomes "0".
    for (int i = 0; i < 8; ++i) statement.bind(i + 1, texts[i]->value_or(i == 0 ? "0" : ""));
    statement.bind(9, c.sequence);
    statement.bind(10, c.updateTime.value_or(""));
    statement.bind(11, c.desktop.value_or(""));
    statement.bind(12, c.isNew.value_or(""));
}

// Files that could not hold the cache in this run (a full disk, a read-only
// home, before the cache was ever made): the cache lives in memory for the
// rest of the run, one database per file that every object of it shares,
// kept alive by a connection of its own.
struct MemoryCaches {
    std::mutex mutex;
    // Keyed by the path string exactly as openDataBase received it.
    std::map<std::string, std::pair<std::string, std::unique_ptr<SQLite::Database>>> byPath;  // uri, keeper
};

MemoryCaches& memoryCaches() {
    static MemoryCaches caches;
    return caches;
}

// OPEN_URI makes SQLite read the name as a URI; by default "file:/..." with its vfs parameter
// would be taken as a plain file name.
const int kMemoryFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI;

// The in-memory database that stands for `path`, once it was made.
std::optional<std::string> memoryCacheOf(const std::string& path) {
    auto& caches = memoryCaches();
    std::lock_guard lock(caches.mutex);
    auto found = caches.byPath.find(path);
    if (found == caches.byPath.end()) return std::nullopt;
    return found->second.first;
}

std::string makeMemoryCache(const std::string& path) {
    auto& caches = memoryCaches();
    std::lock_guard lock(caches.mutex);
    // operator[] adds the entry before size() is read below, so the first path gets the name
    // numbered 1. When a keeper is already there, the stored uri is returned, and objects on the
    // same path see the same rows.
    auto& entry = caches.byPath[path];
    if (!entry.second) {
        // A name that begins with "/" is shared by every connection of the process.
        entry.first = "file:/life-module-cache-" + std::to_string(caches.byPath.size()) + "?vfs=memdb";
        entry.second = std::make_unique<SQLite::Database>(entry.first, kMemoryFlags);
    }
    return entry.first;
}

std::string insertSql(const std::string& table) {
    return "INSERT INTO " + quoted(table) + " (" + columnList() + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
}

}  // namespace

Sqlite::Sqlite() = default;
// Defined here because the header only declares SQLite::Database, and unique_ptr needs the
// complete type to delete it.
Sqlite::~Sqlite() = default;

// Column counts from 1 and the list from 0: ModuleId reads entry 0, IsNew entry 11. Nothing checks
// the range, so pass only the enum's own values.
const std::string& Sqlite::name(Column column) { return columnNames()[std::size_t(column) - 1]; }

// Gives "" for a row that is no object, a column it lacks and a value that is not a string. read()
// stores even the sequence as text, so that column can be fetched here too.
std::string Sqlite::rowText(const Value& row, Column column) {
    if (!row.is_object()) return {};
    const auto it = row.find(name(column));
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Sqlite::Record Sqlite::recordOf(const Value& record) {
    return messages::readPlainJson<Record>(record, messages::TextRule::AsSent);
}

Sqlite::Columns Sqlite::columnsOf(const Record& r, std::int32_t sequence, const Text& desktop, const Text& isNew) {
    // An absent field stays nullopt instead of turning into "" here, which lets bindColumns tell
    // an absent id from an empty one.
    const auto given = [](bool has, const std::string& text) { return has ? Text(text) : std::nullopt; };
    Columns c;
    c.moduleId = given(r.hasLifeModuleId(), r.lifeModuleId());
    c.moduleName = given(r.hasLifeModuleName(), r.lifeModuleName());
    c.moduleDesc = given(r.hasLifeModuleDesc(), r.lifeModuleDesc());
    c.moduleStatus = given(r.hasLifeModuleStatus(), r.lifeModuleStatus());
    c.discount = given(r.hasDiscount(), r.discount());
    c.moduleType = given(r.hasLifeModuleType(), r.lifeModuleType());
    c.h5Url = given(r.hasH5Url(), r.h5Url());
    c.imgUrl = given(r.hasImgUrl(), r.imgUrl());
    c.sequence = sequence;
    c.updateTime = given(r.hasUpdateTime(), r.updateTime());
    c.desktop = desktop;
    c.isNew = isNew;
    return c;
}

bool Sqlite::openDataBase(const Text& path) {
    if (!path) return false;
    // Set before anything can fail, because unwritable() and useMemoryCache() work from path_.
    path_ = *path;
    // Once a path has moved to memory, later opens follow it there even if the file could be
    // written again; otherwise objects on one path would see different rows.
    if (auto memory = memoryCacheOf(*path)) return openMemoryCache(*memory);
    if (platform::SqliteFiles::setAsideIfDamaged(*path, "life module cache"))
        platform::UserNotices::post("生活服务的本机记录已损坏，首页模块已恢复默认排列");
    try {
        db_ = std::make_unique<SQLite::Database>(*path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Other objects on the same file may be writing between our calls.
        db_->setBusyTimeout(2000);
        return true;
    } catch (const std::exception& e) {
        // If the constructor threw, db_ still holds any earlier connection. Dropping it makes
        // isOpen() false and keeps later calls off the old database.
        db_.reset();
        log().error("Faile to open database!");
        // Where the file cannot be made (a full disk, a read-only home) the grid would stay empty all run.
        return unwritable() && useMemoryCache(e.what());
    }
}

bool Sqlite::unwritable() const {
    // Asks about the folder rather than the file: a missing file has to be created there, and
    // SQLite puts its journal beside the database.
    const int why = platform::SqliteFiles::whyUnwritable(std::filesystem::path(path_).parent_path());
    if (why) platform::UserNotices::postUnsaved(why, "本机记录");
    return why != 0;
}

bool Sqlite::openMemoryCache(const std::string& uri) {
    try {
        db_ = std::make_unique<SQLite::Database>(uri, kMemoryFlags);
        return true;
    } catch (const std::exception&) {
        db_.reset();
        log().error("Faile to open database!");
        return false;
    }
}

bool Sqlite::useMemoryCache(const std::string& why) {
    // path_ stays empty until openDataBase has been given one, and the memory cache is looked up
    // by that path.
    if (path_.empty()) return false;
    log().error("life module cache: {} cannot hold the cache ({}); keeping it in memory for this run", path_, why);
    try {
        return openMemoryCache(makeMemoryCache(path_));
    } catch (const std::exception&) {
        log().error("Faile to open database!");
        return false;
    }
}

bool Sqlite::createTable(const Text& table) {
    if (missing(table)) return false;
    // A table that already exists is left untouched, rows included. moduleId has no unique
    // constraint, so one id inserted twice gives two rows, and an update or delete by id reaches
    // both.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(*table) + " (_id INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& c : columnNames()) sql += ", " + c + (c == name(Column::Sequence) ? " INTEGER" : " TEXT");
    sql += ")";
    // The second round serves one case: the first was refused, useMemoryCache put a memory
    // database into db_, and the same statement is run again there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (!db_) throw std::runtime_error("no connection");
            db_->exec(sql);
            return true;
        } catch (const SQLite::Exception& e) {
            log().error("Fail to create a  data table!");
            // A file without the table that cannot take it (a full disk, a read-only home) would leave
            // the grid empty for the whole run.
            const int primary = e.getErrorCode() & 0xff;
            // primary is the low byte of the code, which drops the extended part:
            // SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
            const bool refused = primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                                 primary == SQLITE_IOERR;
            // The order counts. unwritable() can post a notice to the user and useMemoryCache()
            // swaps db_, so both stand last and run only after a first attempt on a real file was
            // refused.
            if (attempt > 0 || !refused || memoryCacheOf(path_) || !unwritable() || !useMemoryCache(e.what()))
                return false;
        } catch (const std::exception&) {
            // SQLite::Exception is itself a std::exception, so its handler has to stand first.
            // What lands here, such as the missing connection, never leads to a change of
            // database.
            log().error("Fail to create a  data table!");
            return false;
        }
    }
    return false;
}

// path_ and the keeper of a memory cache stay, so opening the same path again finds the rows kept
// in memory.
void Sqlite::closeDataBase() { db_.reset(); }

// Stores all the rows or none. An empty list commits an empty transaction and returns true.
bool Sqlite::insertRows(const Text& table, const std::vector<Columns>& rows) {
    if (!db_ || missing(table)) {
        log().error("Fail to insert a data!");
        return false;
    }
    // Declared before the statement so that it is destroyed after it: the statement is finalized
    // first, then an uncommitted transaction rolls back.
    std::unique_ptr<SQLite::Transaction> transaction;
    std::unique_ptr<SQLite::Statement> statement;
    try {
        transaction = std::make_unique<SQLite::Transaction>(*db_);
        statement = std::make_unique<SQLite::Statement>(*db_, insertSql(*table));
    } catch (const std::exception&) {
        log().error("Fail to insert a data!");
        return false;  // the transaction rolls back, no row
    }
    try {
        for (const auto& row : rows) {
            bindColumns(*statement, row);
            statement->exec();
            // SQLite refuses new values for a statement that has run and was not reset. The old
            // values need no clearing, since bindColumns sets all twelve.
            statement->reset();
        }
        statement.reset();
        transaction->commit();
        return true;
    } catch (const std::exception&) {
        log().error("error");
        return false;
    }
}

bool Sqlite::insertDataShenghuoByDicAndNumIsNew(const Text& table, const Record& record, std::int32_t num,
                                                const Text& isNew) {
    // num serves twice, as the sequence and as the place that decides the desktop flag: 10 gives
    // "yes", 11 gives "no".
    return insertRows(table, {columnsOf(record, num, num < kDesktopPlaces ? "yes" : "no", isNew)});
}

bool Sqlite::insertDataShenghuoByDicAndNumIsNew(const Text& table, const Value& record, std::int32_t num,
                                                const Text& isNew) {
    return insertDataShenghuoByDicAndNumIsNew(table, recordOf(record), num, isNew);
}

bool Sqlite::insertDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const Record& record,
                                                               std::int32_t sequence, const Text& desktop,
                                                               const Text& isNew) {
    return insertRows(table, {columnsOf(record, sequence, desktop, isNew)});
}

bool Sqlite::insertDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const Value& record,
                                                               std::int32_t sequence, const Text& desktop,
                                                               const Text& isNew) {
    return insertDataShenghuoByDicSetSequenceSetDesktopIsNew(table, recordOf(record), sequence, desktop, isNew);
}

bool Sqlite::insertStoreDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const Value& record,
                                                                    std::int32_t sequence, const Text& desktop,
                                                                    const Text& isNew) {
    return insertDataShenghuoByDicSetSequenceSetDesktopIsNew(table, record, sequence, desktop, isNew);
}

bool Sqlite::insertDataShenghuoByArray(const Text& table, const Value& records) {
    if (!records.is_array()) return false;
    std::vector<Columns> rows;
    for (const auto& record : lifetext::itemsOf<Record>(records, messages::TextRule::AsSent)) {
        // Counts the rows built so far, so the desktop flag follows the place in the array while
        // the sequence comes from the record: a first record with sequence "40" is stored with 40
        // and "yes".
        const auto place = std::int32_t(rows.size());
        rows.push_back(columnsOf(record, leadingInt(record.hasSequence() ? Text(record.sequence()) : std::nullopt),
                                 place < kDesktopPlaces ? "yes" : "no", "no"));
    }
    return insertRows(table, rows);
}

bool Sqlite::insertDataShenghuoSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
    const Text& table, const Columns& columns) {
    try {
        if (!db_ || missing(table)) throw std::runtime_error("no table");
        SQLite::Statement statement(*db_, insertSql(*table));
        bindColumns(statement, columns);
        // Only the log line tells a failed run from a failed preparation or binding; both return
        // false. No transaction is opened, as SQLite makes a single statement atomic by itself.
        try {
            statement.exec();
        } catch (const std::exception&) {
            log().error("error");
            return false;
        }
        return true;
    } catch (const std::exception&) {
        log().error("Fail to insert a data!");
        return false;
    }
}

// A desktop of nullopt means no filter. An empty table gives an empty array, while nullopt marks a
// failure: a read that breaks off midway drops the rows gathered so far.
std::optional<Value> Sqlite::read(const Text& table, const Text& desktop) {
    if (missing(table)) return std::nullopt;
    struct Row {
        std::int32_t sequence;
        Value record;
    };
    std::vector<Row> rows;
    try {
        if (!db_) throw std::runtime_error("no connection");
        SQLite::Statement statement(*db_, "SELECT " + columnList() + " FROM " + quoted(*table));
        while (statement.executeStep()) {
            // Columns by position; the record hands "updateTime" before "sequence".
            auto text = [&](int column) { return statement.getColumn(column - 1).getString(); };
            // Kept as an integer beside the record for the sort below; compared as text, "10"
            // would come before "2".
            const std::int32_t sequence = statement.getColumn(kSequenceColumn - 1).getInt();
            if (desktop && text(int(Column::Desktop)) != *desktop) continue;
            Value record = Value::object();
            const auto& names = columnNames();
            for (int column = 1; column <= 8; ++column) record[names[std::size_t(column - 1)]] = text(column);
            record[name(Column::UpdateTime)] = text(int(Column::UpdateTime));
            record[name(Column::Sequence)] = std::to_string(sequence);
            record[name(Column::Desktop)] = text(int(Column::Desktop));
            record[name(Column::IsNew)] = text(int(Column::IsNew));
            rows.push_back(Row{sequence, std::move(record)});
        }
    } catch (const std::exception&) {
        log().error("Fail to get data1111111!");
        return std::nullopt;
    }
    // Stable, so rows with the same sequence keep the order in which the SELECT returned them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.sequence < b.sequence; });
    Value out = Value::array();
    for (auto& row : rows) out.push_back(std::move(row.record));
    return out;
}

std::optional<Value> Sqlite::getShenghuoData(const Text& table) { return read(table, std::nullopt); }

std::optional<Value> Sqlite::getShenghuoDataByDesktop(const Text& table, const Text& desktop) {
    // Passing a missing desktop on would make read() return the whole table, so it is answered
    // here with an empty array.
    if (!desktop) return missing(table) ? std::nullopt : std::optional<Value>(Value::array());
    return read(table, desktop);
}

bool Sqlite::updataShenghuoDataSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
    const Text& table, const Columns& columns) {
    if (missing(table)) return false;
    std::string set;
    for (const auto& c : columnNames()) set += (set.empty() ? "" : ", ") + c + " = ?";
    try {
        if (!db_) throw std::runtime_error("no connection");
        SQLite::Statement statement(*db_, "UPDATE " + quoted(*table) + " SET " + set + " WHERE " + name(Column::ModuleId) + " = ?");
        bindColumns(statement, columns);
        // Parameter 13 follows the twelve of the SET list. An absent id looks for "0", the value
        // bindColumns stores for it.
        statement.bind(13, columns.moduleId.value_or("0"));
        // An id that no row has is no error: zero rows change and the call returns true.
        statement.exec();
        return true;
    } catch (const std::exception& e) {
        log().error("Fail to update data!");
        log().error("Error:{}", db_ ? db_->getErrorMsg() : e.what());
        return false;
    }
}

// column goes into the SQL as it stands and moduleId is dereferenced unchecked, so callers must
// pass a name from columnNames() and an id that is set.
bool Sqlite::update(const Text& table, const std::string& column, const Text& moduleId, const Value& value) {
    try {
        if (!db_) throw std::runtime_error("no connection");
        SQLite::Statement statement(*db_, "UPDATE " + quoted(*table) + " SET " + column + " = ? WHERE " + name(Column::ModuleId) + " = ?");
        if (value.is_number_integer())
            statement.bind(1, value.get<std::int32_t>());
        else
            statement.bind(1, value.get<std::string>());
        statement.bind(2, *moduleId);
        statement.exec();
        return true;
    } catch (const std::exception& e) {
        log().error("Fail to update data!");
        log().error("Error:{}", db_ ? db_->getErrorMsg() : e.what());
        return false;
    }
}

bool Sqlite::updataShenghuoDataSetModuleIdSetKeySetValue(const Text& table, const Text& moduleId, const Text& key,
                                                         const Text& value) {
    if (missing(table)) return false;
    const int row = getSqliteRow(key);
    // getSqliteRow answers 1 for an absent or unknown key, so only "sequence" itself enters this
    // branch.
    if (row == kSequenceColumn) {
        if (!moduleId || !value) return true;
        // Text such as "12a" changes nothing and still returns true; "+7" is stored as the number
        // 7.
        auto number = pureInt(*value);
        if (!number) return true;
        return update(table, name(Column::Sequence), moduleId, Value(*number));
    }
    // Tested before the name is looked up, so an unknown key without a value also returns true.
    if (!key || !value || !moduleId) return true;
    // Only one of the twelve names ever reaches the statement text.
    if (std::find(columnNames().begin(), columnNames().end(), *key) == columnNames().end()) {
        log().error("Fail to update data!");
        log().error("Error:no such column: {}", *key);
        return false;
    }
    return update(table, *key, moduleId, Value(*value));
}

bool Sqlite::updataShenghuoDataSetModuleIdSetValue(const Text& table, const Text& moduleId, const Text& desktop) {
    if (missing(table)) return false;
    if (!moduleId || !desktop) return true;
    return update(table, name(Column::Desktop), moduleId, Value(*desktop));
}

// Without a moduleId nothing is bound, so sql must then hold no marker. Callers get no result: a
// failure shows only in the log, with one text for preparing and another for running.
void Sqlite::runDelete(const std::string& sql, const Text& moduleId, const char* prepareFailure) {
    std::unique_ptr<SQLite::Statement> statement;
    try {
        if (!db_) throw std::runtime_error("no connection");
        statement = std::make_unique<SQLite::Statement>(*db_, sql);
    } catch (const std::exception&) {
        log().error("{}", prepareFailure);
        return;
    }
    try {
        if (moduleId) statement->bind(1, *moduleId);
        statement->exec();
    } catch (const std::exception&) {
        log().error("error!");
    }
}

void Sqlite::deleteShenghuoDataByModuleId(const Text& table, const Text& moduleId) {
    if (missing(table) || !moduleId) return;
    runDelete("DELETE FROM " + quoted(*table) + " WHERE " + name(Column::ModuleId) + " = ?", moduleId, "Fail to delete data!!!!!!");
}

// Removes the rows but keeps the table, so inserts can follow without createTable. AUTOINCREMENT
// goes on counting _id from where it was.
void Sqlite::deleteAllData(const Text& table) {
    if (missing(table)) return;
    runDelete("DELETE FROM " + quoted(*table), std::nullopt, "Fail to delete data!");
}

int Sqlite::getSqliteRow(const Text& column) {
    // 1 is also moduleId's number, so a result of 1 does not prove that the name exists; the
    // update by key therefore looks the name up again.
    if (!column) return 1;
    for (std::size_t i = 0; i < columnNames().size(); ++i)
        if (*column == columnNames()[i]) return int(i) + 1;
    return 1;
}
