#pragma once
// One SQLite connection with statements whose arguments are always bound, and
// the result rows in the two forms the database layer hands out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Value.h"

namespace SQLite {
class Database;
}
struct sqlite3;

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

    bool executeUpdate(const std::string& sql, const FXDBArgs& args = {});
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
    std::string path_;
    std::unique_ptr<SQLite::Database> db_;
};

// Unpacks rows of one form.
std::vector<platform::Value> FXDBDictionaryRows(std::vector<FXDBRow> rows);
std::vector<FXDBQueryResult> FXDBQueryResultRows(std::vector<FXDBRow> rows);
