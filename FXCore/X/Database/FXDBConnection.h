#pragma once
// One SQLite connection with statements whose arguments are always bound, and
// the result rows in the two forms the database layer hands out.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace SQLite {
class Database;
}
struct sqlite3;
struct sqlite3_stmt;

// NULL, a 64-bit integer, a double, a text or a blob.
class FXDBValue {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, platform::Bytes>;
    FXDBValue() = default;
    FXDBValue(std::nullptr_t) {}
    FXDBValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    FXDBValue(long v) : value_(static_cast<std::int64_t>(v)) {}
    FXDBValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FXDBValue(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    FXDBValue(bool v) : value_(static_cast<std::int64_t>(v)) {}
    FXDBValue(double v) : value_(v) {}
    FXDBValue(const char* v) : value_(std::string(v)) {}
    FXDBValue(std::string v) : value_(std::move(v)) {}
    FXDBValue(platform::Bytes v) : value_(std::move(v)) {}
    FXDBValue(const std::optional<std::string>& v) {
        if (v) value_ = *v;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    const Storage& storage() const { return value_; }
    // The value as a dictionary row holds it.
    platform::Value toValue() const;
    bool operator==(const FXDBValue& other) const { return value_ == other.value_; }

private:
    Storage value_;
};

using FXDBArgs = std::vector<FXDBValue>;

// One row with case-blind column names.
class FXDBQueryResult {
public:
    void setValueForColumn(const FXDBValue& value, const std::string& column);
    std::optional<FXDBValue> valueForColumn(const std::string& column) const;
    std::int32_t intForColumn(const std::string& column) const;
    std::int64_t longForColumn(const std::string& column) const;
    std::int64_t longLongIntForColumn(const std::string& column) const;
    bool boolForColumn(const std::string& column) const;
    double doubleForColumn(const std::string& column) const;
    std::optional<std::string> stringForColumn(const std::string& column) const;
    std::optional<FXDBValue> dateForColumn(const std::string& column) const { return valueForColumn(column); }
    std::optional<platform::Bytes> dataForColumn(const std::string& column) const;
    std::string description() const;
    std::size_t columnCount() const { return m_dataHolder.size(); }

private:
    std::map<std::string, FXDBValue> m_dataHolder;
};

// The current row of a running statement, read in place: no copy of the row
// is made, so a caller builds its own records straight from the columns.
class FXDBRowReader {
public:
    // The storage classes, as SQLite numbers them.
    enum Type { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };
    explicit FXDBRowReader(sqlite3_stmt* statement) : statement_(statement) {}
    int columnCount() const;
    std::string columnName(int column) const;
    // The column of that name, case-blind; -1 when the statement has none.
    int columnIndex(std::string_view name) const;
    Type type(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    // The text of the column (valid until the next read of the statement).
    std::string_view text(int column) const;
    platform::Bytes blob(int column) const;
    FXDBValue value(int column) const;

private:
    sqlite3_stmt* statement_;
    mutable std::vector<std::string> names_;
};

inline constexpr std::int32_t FXDBResultTypeDictionary = 110;
inline constexpr std::int32_t FXDBResultTypeQueryResult = 911;

using FXDBRow = std::variant<platform::Value, FXDBQueryResult>;

class FXDBConnection {
public:
    // Opens read-write, creating the file; nothing when the open fails.
    static std::shared_ptr<FXDBConnection> open(const std::string& path);
    ~FXDBConnection();

    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    void close();
    sqlite3* handle() const;

    bool executeUpdate(std::string_view sql, const FXDBArgs& args = {});
    // Calls `row` for each row as it is stepped; false when the statement
    // cannot run (rows already visited stay visited).
    bool eachRow(std::string_view sql, const FXDBArgs& args, const std::function<void(const FXDBRowReader&)>& row);
    // Every row as (column name, value) pairs, NULLs left out; nothing when the
    // statement cannot run.
    std::optional<std::vector<std::vector<std::pair<std::string, FXDBValue>>>> executeQuery(const std::string& sql,
                                                                                             const FXDBArgs& args = {});
    bool beginExclusiveTransaction() { return executeUpdate("BEGIN EXCLUSIVE TRANSACTION"); }
    bool commit() { return executeUpdate("COMMIT"); }
    bool rollback() { return executeUpdate("ROLLBACK"); }

    // Rows in the form of the result type (110 dictionaries, 911 query results).
    std::vector<FXDBRow> rows(const std::string& sql, const FXDBArgs& args, std::int32_t resultType);

private:
    FXDBConnection() = default;
    class Lease;
    void finalizeStatements();

    // Statements prepared once per text and reset after each use; one in use
    // (a statement run again from inside its own row callback) is not shared.
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    // Looked up by the text as given, so that a statement run often costs no copy of its text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kMaxCachedStatements = 64;
    std::string path_;
    std::unique_ptr<SQLite::Database> db_;
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> statements_;
};

// Unpacks rows of one form.
std::vector<platform::Value> FXDBDictionaryRows(std::vector<FXDBRow> rows);
std::vector<FXDBQueryResult> FXDBQueryResultRows(std::vector<FXDBRow> rows);
