/*
 * Runs SQL on one SQLite connection and turns the result columns into values, query results or
 * dictionaries. Each run takes a Lease, which finds or prepares the statement, binds the arguments
 * and gives the statement back when it goes out of scope. executeUpdate steps the statement
 * itself, while executeQuery and rows build on eachRow, which hands an FXDBRowReader to a callback
 * for each row. The statement cache is shared by the runs of a connection, and the inUse flag
 * keeps a running statement from being reused or finalised.
 */
#include "FXCore/X/Database/FXDBConnection.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include "platform/data/SqliteFiles.h"

#include <algorithm>
#include <cctype>

#include "FXCore/X/Foundation/FXFormat.h"
#include "platform/foundation/Value.h"

platform::Value FXDBValue::toValue() const {
    struct Visitor {
        platform::Value operator()(std::monostate) const { return nullptr; }
        platform::Value operator()(std::int64_t v) const { return v; }
        platform::Value operator()(double v) const { return v; }
        platform::Value operator()(const std::string& v) const { return v; }
        platform::Value operator()(const platform::Bytes& v) const { return platform::Value::binary(v); }
    };
    return std::visit(Visitor{}, value_);
}

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which bytes above 127 would be where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
double numeric(const std::optional<FXDBValue>& v) {
    if (!v) return 0;
    const auto& s = v->storage();
    if (auto i = std::get_if<std::int64_t>(&s)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&s)) return *d;
    if (auto t = std::get_if<std::string>(&s)) return std::strtod(t->c_str(), nullptr);
    return 0;
}
// Integers are returned directly, since a trip through double would lose digits above 2^53. Text
// is read in base 10 up to the first character that does not fit, so "12.9" gives 12; a double
// loses its fraction, so 2.9 gives 2.
std::int64_t integral(const std::optional<FXDBValue>& v) {
    if (!v) return 0;
    const auto& s = v->storage();
    if (auto i = std::get_if<std::int64_t>(&s)) return *i;
    if (auto t = std::get_if<std::string>(&s)) return std::strtoll(t->c_str(), nullptr, 10);
    return static_cast<std::int64_t>(numeric(v));
}
}  // namespace

void FXDBQueryResult::setValueForColumn(const FXDBValue& value, const std::string& column) {
    // Names are stored in lower case and looked up the same way, so "ID" and "id" are one entry
    // and the later value replaces the earlier.
    m_dataHolder[lower(column)] = value;
}

std::optional<FXDBValue> FXDBQueryResult::valueForColumn(const std::string& column) const {
    auto it = m_dataHolder.find(lower(column));
    if (it == m_dataHolder.end()) return std::nullopt;
    return it->second;
}

std::int32_t FXDBQueryResult::intForColumn(const std::string& c) const {
    // Only the low 32 bits remain: 4294967301 comes out as 5. Columns with wider values need
    // longForColumn.
    return static_cast<std::int32_t>(integral(valueForColumn(c)));
}
std::int64_t FXDBQueryResult::longForColumn(const std::string& c) const { return integral(valueForColumn(c)); }
std::int64_t FXDBQueryResult::longLongIntForColumn(const std::string& c) const { return integral(valueForColumn(c)); }
bool FXDBQueryResult::boolForColumn(const std::string& c) const { return integral(valueForColumn(c)) != 0; }
double FXDBQueryResult::doubleForColumn(const std::string& c) const { return numeric(valueForColumn(c)); }

// Integers and doubles are written out as text; a blob, like a missing column, gives nothing.
// dataForColumn differs in taking blobs and text but no numbers.
std::optional<std::string> FXDBQueryResult::stringForColumn(const std::string& column) const {
    auto v = valueForColumn(column);
    if (!v) return std::nullopt;
    const auto& s = v->storage();
    if (auto t = std::get_if<std::string>(&s)) return *t;
    if (auto i = std::get_if<std::int64_t>(&s)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&s)) return FXFormat("%g", *d);
    return std::nullopt;
}

std::optional<platform::Bytes> FXDBQueryResult::dataForColumn(const std::string& column) const {
    auto v = valueForColumn(column);
    if (!v) return std::nullopt;
    const auto& s = v->storage();
    if (auto b = std::get_if<platform::Bytes>(&s)) return *b;
    if (auto t = std::get_if<std::string>(&s)) return platform::toBytes(*t);
    return std::nullopt;
}

std::string FXDBQueryResult::description() const {
    platform::Value values = platform::Value::object();
    for (const auto& [k, v] : m_dataHolder) values[k] = v.toValue();
    return FXFormat("FXDBQueryResult<%p>{values:%@}", static_cast<const void*>(this), values.dump());
}

std::shared_ptr<FXDBConnection> FXDBConnection::open(const std::string& path) {
    try {
        // The constructor is private, so std::make_shared could not reach it.
        std::shared_ptr<FXDBConnection> connection(new FXDBConnection());
        connection->path_ = path;
        // Runs before the open, while this connection has no handle on the file yet.
        platform::SqliteFiles::setAsideIfDamagedOnce(path, "database");
        connection->db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        platform::SqliteFiles::keepWriteAheadLogFiles(connection->db_->getHandle());
        return connection;
    } catch (const std::exception&) {
        // SQLite::Database reports a failed open by throwing. The half-built connection is
        // destroyed on the way out, and its close() copes with a null db_ and an empty cache.
        return nullptr;
    }
}

FXDBConnection::~FXDBConnection() { close(); }

// May be called again, as the destructor does after an explicit close. Afterwards handle() is
// null, so a new Lease gets no statement and the run reports failure.
void FXDBConnection::close() {
    // The file closes only once no statement of it is left.
    finalizeStatements();
    db_.reset();
}

// Serves both close() and a full cache. Entries in use are passed over because a Lease still
// points at them and will step or reset their statement; erasing the others does not move them.
void FXDBConnection::finalizeStatements() {
    for (auto it = statements_.begin(); it != statements_.end();) {
        if (it->second.inUse) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.statement);
        it = statements_.erase(it);
    }
}

sqlite3* FXDBConnection::handle() const { return db_ ? db_->getHandle() : nullptr; }

// A prepared statement with its arguments bound, for one run: the cached one
// for the text when it is free, else one of its own; reset or finalised when
// the run ends, so no run leaves a read open.
class FXDBConnection::Lease {
public:
    // Ends in one of three states: a cached statement marked as in use, a private statement with
    // cached_ null, or no statement at all. Callers must test statement() before stepping, as a
    // closed connection, bad SQL and a failed binding all show up there as null.
    Lease(FXDBConnection& connection, std::string_view sql, const FXDBArgs& args) {
        sqlite3* db = connection.handle();
        if (!db) return;
        auto it = connection.statements_.find(sql);
        if (it != connection.statements_.end() && !it->second.inUse) {
            cached_ = &it->second;
            statement_ = cached_->statement;
        } else {
            // A text not yet in the cache is prepared to stay; one that is there but busy gets a
            // private statement for this run alone. This lets a row callback run the same SQL
            // again without disturbing the outer loop.
            bool keep = it == connection.statements_.end();
            // The length is passed, so the view needs no terminating zero. No tail pointer is
            // asked for, so only the first statement of the text is prepared. Text with nothing
            // but blanks or comments returns SQLITE_OK with a null statement, hence the second
            // test.
            if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                                   &statement_, nullptr) != SQLITE_OK ||
                !statement_) {
                sqlite3_finalize(statement_);
                statement_ = nullptr;
                return;
            }
            if (keep) {
                // At 64 entries the free ones are all dropped at once. Busy ones stay, so the
                // cache can pass the limit while many runs are nested. The new statement is not in
                // the map yet and is not touched.
                if (connection.statements_.size() >= kMaxCachedStatements) connection.finalizeStatements();
                // The pointer stays valid through later insertions, as an unordered_map does not
                // move its elements when it rehashes. Only an erase would break it, and inUse
                // prevents that.
                cached_ = &connection.statements_.emplace(sql, Cached{statement_, false}).first->second;
            }
        }
        if (cached_) cached_->inUse = true;
        if (!bind(args)) {
            release();
            statement_ = nullptr;
        }
    }
    // Runs on each way out of a run, including an exception thrown by a row callback.
    ~Lease() { release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    sqlite3_stmt* statement() const { return statement_; }

private:
    // The arguments outlive the run (the bindings are cleared when it ends), so
    // SQLite reads them in place. A statement comes fresh or cleared, every
    // parameter NULL, so a NULL argument needs no binding.
    bool bind(const FXDBArgs& args) {
        // Too many arguments fail the run, while too few leave the remaining parameters NULL.
        if (args.size() > static_cast<std::size_t>(sqlite3_bind_parameter_count(statement_))) return false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            // SQLite numbers parameters from 1.
            int at = static_cast<int>(i + 1);
            const auto& s = args[i].storage();
            if (std::holds_alternative<std::monostate>(s)) continue;
            int rc = SQLITE_OK;
            if (auto v = std::get_if<std::int64_t>(&s))
                rc = sqlite3_bind_int64(statement_, at, *v);
            else if (auto d = std::get_if<double>(&s))
                rc = sqlite3_bind_double(statement_, at, *d);
            else if (auto t = std::get_if<std::string>(&s))
                rc = sqlite3_bind_text(statement_, at, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
            else if (auto b = std::get_if<platform::Bytes>(&s))
                rc = sqlite3_bind_blob(statement_, at, b->data(), static_cast<int>(b->size()), SQLITE_STATIC);
            if (rc != SQLITE_OK) return false;
        }
        return true;
    }
    // Can run twice, since statement_ is null after the first time. A cached statement is reset
    // first, which ends its read, and then loses its bindings, which point into the caller's
    // arguments; only then is it marked free for the next Lease.
    void release() {
        if (!statement_) return;
        if (cached_) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
            cached_->inUse = false;
            cached_ = nullptr;
        } else {
            sqlite3_finalize(statement_);
        }
        statement_ = nullptr;
    }

    // Null for a private statement; release() goes by this to choose between reset and finalise.
    Cached* cached_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

int FXDBRowReader::columnCount() const { return sqlite3_column_count(statement_); }

std::string FXDBRowReader::columnName(int column) const {
    const char* name = sqlite3_column_name(statement_, column);
    return name ? name : "";
}

// The names are read once, on the first call, and kept for the life of the reader, so looking up a
// column in each row costs no further calls for names. If two columns share a name, the first
// wins.
int FXDBRowReader::columnIndex(std::string_view name) const {
    if (names_.empty()) {
        int columns = sqlite3_column_count(statement_);
        names_.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const char* column = sqlite3_column_name(statement_, c);
            names_.emplace_back(column ? column : "");
        }
    }
    // The sizes are compared first because sqlite3_strnicmp looks only at the given number of
    // characters: "id" would otherwise match "idx". It folds the case of ASCII letters only.
    for (std::size_t c = 0; c < names_.size(); ++c)
        if (names_[c].size() == name.size() &&
            sqlite3_strnicmp(names_[c].data(), name.data(), static_cast<int>(name.size())) == 0)
            return static_cast<int>(c);
    return -1;
}

// The assertion makes the plain cast valid. Ask for the type before reading the column in another
// form, because SQLite leaves the type undefined after a conversion.
FXDBRowReader::Type FXDBRowReader::type(int column) const {
    static_assert(Integer == SQLITE_INTEGER && Float == SQLITE_FLOAT && Text == SQLITE_TEXT && Blob == SQLITE_BLOB &&
                  Null == SQLITE_NULL);
    return static_cast<Type>(sqlite3_column_type(statement_, column));
}
std::int64_t FXDBRowReader::int64(int column) const { return sqlite3_column_int64(statement_, column); }
double FXDBRowReader::real(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view FXDBRowReader::text(int column) const {
    // The text is fetched before its size, so that the size is that of the UTF-8 form after any
    // conversion. A NULL column gives an empty view.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    int n = sqlite3_column_bytes(statement_, column);
    return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

// Copies the bytes, so the result outlives the row. SQLite returns a null pointer for an empty
// blob as well as for NULL, and both give empty Bytes.
platform::Bytes FXDBRowReader::blob(int column) const {
    auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    int n = sqlite3_column_bytes(statement_, column);
    return p ? platform::Bytes(p, p + n) : platform::Bytes();
}

FXDBValue FXDBRowReader::value(int column) const {
    switch (type(column)) {
        case SQLITE_NULL: return FXDBValue();
        case SQLITE_INTEGER: return FXDBValue(static_cast<long long>(int64(column)));
        case SQLITE_FLOAT: return FXDBValue(real(column));
        case SQLITE_BLOB: return FXDBValue(blob(column));
        // Text is what remains; it is copied because the view does not last beyond the current
        // row.
        default: return FXDBValue(std::string(text(column)));
    }
}

bool FXDBConnection::executeUpdate(std::string_view sql, const FXDBArgs& args) {
    Lease lease(*this, sql, args);
    if (!lease.statement()) return false;
    int rc;
    while ((rc = sqlite3_step(lease.statement())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// One reader serves the whole run, so its list of names is built at most once. It reads through
// the leased statement and must not be kept after the return. True means that the statement
// reached its end, even with no rows.
bool FXDBConnection::eachRow(std::string_view sql, const FXDBArgs& args,
                             const std::function<void(const FXDBRowReader&)>& row) {
    Lease lease(*this, sql, args);
    if (!lease.statement()) return false;
    FXDBRowReader reader(lease.statement());
    int rc;
    while ((rc = sqlite3_step(lease.statement())) == SQLITE_ROW) row(reader);
    return rc == SQLITE_DONE;
}

// An empty list means that the query ran and found nothing; nullopt means that it failed, and rows
// gathered before the failure are dropped.
std::optional<std::vector<std::vector<std::pair<std::string, FXDBValue>>>> FXDBConnection::executeQuery(
    const std::string& sql, const FXDBArgs& args) {
    std::vector<std::vector<std::pair<std::string, FXDBValue>>> rows;
    std::vector<std::string> names;
    bool done = eachRow(sql, args, [&](const FXDBRowReader& reader) {
        int columns = reader.columnCount();
        // Names are collected at the first row and shared by the later ones.
        if (names.empty())
            for (int c = 0; c < columns; ++c) names.emplace_back(reader.columnName(c));
        std::vector<std::pair<std::string, FXDBValue>> out;
        out.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            if (reader.type(c) != SQLITE_NULL) out.emplace_back(names[static_cast<std::size_t>(c)], reader.value(c));
        rows.push_back(std::move(out));
    });
    if (!done) return std::nullopt;
    return rows;
}

// Result type 911 gives query results and any other value gives dictionaries. Dictionaries keep
// the column names as SQLite reports them, while query results lower their case. A failed
// statement and one without rows both return an empty list.
std::vector<FXDBRow> FXDBConnection::rows(const std::string& sql, const FXDBArgs& args, std::int32_t resultType) {
    // Each row straight into its form; NULLs left out, as in executeQuery.
    std::vector<FXDBRow> out;
    std::vector<std::string> names;
    bool done = eachRow(sql, args, [&](const FXDBRowReader& reader) {
        int columns = reader.columnCount();
        if (names.empty())
            for (int c = 0; c < columns; ++c) names.emplace_back(reader.columnName(c));
        if (resultType == FXDBResultTypeQueryResult) {
            FXDBQueryResult result;
            for (int c = 0; c < columns; ++c)
                if (reader.type(c) != SQLITE_NULL)
                    result.setValueForColumn(reader.value(c), names[static_cast<std::size_t>(c)]);
            out.emplace_back(std::move(result));
        } else {
            platform::Value dict = platform::Value::object();
            for (int c = 0; c < columns; ++c) {
                if (reader.type(c) == SQLITE_NULL) continue;
                // Two columns of the same name share one slot, so the later non-NULL value stays.
                auto& slot = dict[names[static_cast<std::size_t>(c)]];
                switch (reader.type(c)) {
                    case SQLITE_INTEGER: slot = reader.int64(c); break;
                    case SQLITE_FLOAT: slot = reader.real(c); break;
                    case SQLITE_BLOB: slot = platform::Value::binary(reader.blob(c)); break;
                    default: slot = std::string(reader.text(c));
                }
            }
            out.emplace_back(std::move(dict));
        }
    });
    // A statement that fails part-way gives no rows, as before.
    if (!done) out.clear();
    return out;
}

// Takes the rows by value, so a caller that moves them in pays for no copies. Rows of the other
// form are skipped, which can make the result shorter than the input.
std::vector<platform::Value> FXDBDictionaryRows(std::vector<FXDBRow> rows) {
    std::vector<platform::Value> out;
    for (auto& row : rows)
        if (auto* v = std::get_if<platform::Value>(&row)) out.push_back(std::move(*v));
    return out;
}

// The counterpart for rows asked for with type 911; dictionary rows are left out.
std::vector<FXDBQueryResult> FXDBQueryResultRows(std::vector<FXDBRow> rows) {
    std::vector<FXDBQueryResult> out;
    for (auto& row : rows)
        if (auto* v = std::get_if<FXDBQueryResult>(&row)) out.push_back(std::move(*v));
    return out;
}
