#include "FXCore/X/Database/FXDBConnection.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "FXCore/X/Foundation/FXFormat.h"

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
std::int64_t integral(const std::optional<FXDBValue>& v) {
    if (!v) return 0;
    const auto& s = v->storage();
    if (auto i = std::get_if<std::int64_t>(&s)) return *i;
    if (auto t = std::get_if<std::string>(&s)) return std::strtoll(t->c_str(), nullptr, 10);
    return static_cast<std::int64_t>(numeric(v));
}
}  // namespace

void FXDBQueryResult::setValueForColumn(const FXDBValue& value, const std::string& column) {
    m_dataHolder[lower(column)] = value;
}

std::optional<FXDBValue> FXDBQueryResult::valueForColumn(const std::string& column) const {
    auto it = m_dataHolder.find(lower(column));
    if (it == m_dataHolder.end()) return std::nullopt;
    return it->second;
}

std::int32_t FXDBQueryResult::intForColumn(const std::string& c) const {
    return static_cast<std::int32_t>(integral(valueForColumn(c)));
}
std::int64_t FXDBQueryResult::longForColumn(const std::string& c) const { return integral(valueForColumn(c)); }
std::int64_t FXDBQueryResult::longLongIntForColumn(const std::string& c) const { return integral(valueForColumn(c)); }
bool FXDBQueryResult::boolForColumn(const std::string& c) const { return integral(valueForColumn(c)) != 0; }
double FXDBQueryResult::doubleForColumn(const std::string& c) const { return numeric(valueForColumn(c)); }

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
        std::shared_ptr<FXDBConnection> connection(new FXDBConnection());
        connection->path_ = path;
        connection->db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return connection;
    } catch (const std::exception&) {
        return nullptr;
    }
}

FXDBConnection::~FXDBConnection() = default;

void FXDBConnection::close() { db_.reset(); }

sqlite3* FXDBConnection::handle() const { return db_ ? db_->getHandle() : nullptr; }

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3* db, const std::string& sql, const FXDBArgs& args, Statement& out) {
    if (!db) return false;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &out.stmt, nullptr) != SQLITE_OK ||
        !out.stmt)
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        int at = static_cast<int>(i + 1);
        const auto& s = args[i].storage();
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(s))
            rc = sqlite3_bind_null(out.stmt, at);
        else if (auto v = std::get_if<std::int64_t>(&s))
            rc = sqlite3_bind_int64(out.stmt, at, *v);
        else if (auto d = std::get_if<double>(&s))
            rc = sqlite3_bind_double(out.stmt, at, *d);
        else if (auto t = std::get_if<std::string>(&s))
            rc = sqlite3_bind_text(out.stmt, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        else if (auto b = std::get_if<platform::Bytes>(&s))
            rc = sqlite3_bind_blob(out.stmt, at, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

bool FXDBConnection::executeUpdate(const std::string& sql, const FXDBArgs& args) {
    Statement statement;
    if (!prepare(handle(), sql, args, statement)) return false;
    int rc;
    while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

std::optional<std::vector<std::vector<std::pair<std::string, FXDBValue>>>> FXDBConnection::executeQuery(
    const std::string& sql, const FXDBArgs& args) {
    Statement statement;
    if (!prepare(handle(), sql, args, statement)) return std::nullopt;
    std::vector<std::vector<std::pair<std::string, FXDBValue>>> rows;
    int rc;
    while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
        std::vector<std::pair<std::string, FXDBValue>> row;
        int columns = sqlite3_column_count(statement.stmt);
        for (int c = 0; c < columns; ++c) {
            std::string name = sqlite3_column_name(statement.stmt, c);
            switch (sqlite3_column_type(statement.stmt, c)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(name, FXDBValue(static_cast<long long>(sqlite3_column_int64(statement.stmt, c))));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(name, FXDBValue(sqlite3_column_double(statement.stmt, c)));
                    break;
                case SQLITE_BLOB: {
                    auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement.stmt, c));
                    int n = sqlite3_column_bytes(statement.stmt, c);
                    row.emplace_back(name, FXDBValue(platform::Bytes(p, p + n)));
                    break;
                }
                default: {
                    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement.stmt, c));
                    int n = sqlite3_column_bytes(statement.stmt, c);
                    row.emplace_back(name, FXDBValue(std::string(p ? p : "", static_cast<std::size_t>(n))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

std::vector<FXDBRow> FXDBConnection::rows(const std::string& sql, const FXDBArgs& args, std::int32_t resultType) {
    std::vector<FXDBRow> out;
    auto raw = executeQuery(sql, args);
    if (!raw) return out;
    for (auto& row : *raw) {
        if (resultType == FXDBResultTypeQueryResult) {
            FXDBQueryResult result;
            for (auto& [name, value] : row) result.setValueForColumn(value, name);
            out.emplace_back(std::move(result));
        } else {
            platform::Value dict = platform::Value::object();
            for (auto& [name, value] : row) dict[name] = value.toValue();
            out.emplace_back(std::move(dict));
        }
    }
    return out;
}

std::vector<platform::Value> FXDBDictionaryRows(std::vector<FXDBRow> rows) {
    std::vector<platform::Value> out;
    for (auto& row : rows)
        if (auto* v = std::get_if<platform::Value>(&row)) out.push_back(std::move(*v));
    return out;
}

std::vector<FXDBQueryResult> FXDBQueryResultRows(std::vector<FXDBRow> rows) {
    std::vector<FXDBQueryResult> out;
    for (auto& row : rows)
        if (auto* v = std::get_if<FXDBQueryResult>(&row)) out.push_back(std::move(*v));
    return out;
}
