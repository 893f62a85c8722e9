/*
 * Wraps one SQLite connection and runs parameterised statements on it, passing values in and rows
 * out as platform::Value. mutex_ guards db_, and each call holds it to the end, so calls on one
 * object run one after another. A null db_ means closed. SQLite exceptions are caught here and
 * become return codes or an empty optional.
 */
#include "app/framework/DavedBaseDAO.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/framework/detail/FrameworkLog.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace {

using daved::detail::log;

// SQLite counts parameters from 1. Booleans are stored as 1 or 0, and arrays and objects as their
// JSON text. Placeholders beyond the list stay NULL, while surplus values make bind throw, which
// the callers catch.
void bindAll(SQLite::Statement& statement, const std::vector<platform::Value>& parameters) {
    int index = 1;
    for (const auto& p : parameters) {
        if (p.is_null()) statement.bind(index);
        else if (p.is_boolean()) statement.bind(index, p.get<bool>() ? 1 : 0);
        else if (p.is_number_integer() || p.is_number_unsigned()) statement.bind(index, p.get<std::int64_t>());
        else if (p.is_number_float()) statement.bind(index, p.get<double>());
        else if (p.is_string()) statement.bind(index, p.get_ref<const std::string&>());
        else if (p.is_binary()) {
            const auto& bytes = p.get_binary();
            statement.bind(index, bytes.data(), static_cast<int>(bytes.size()));
        } else {
            statement.bind(index, p.dump());
        }
        ++index;
    }
}

}  // namespace

DavedBaseDAO::DavedBaseDAO() = default;

DavedBaseDAO::~DavedBaseDAO() { closeDb(); }

int DavedBaseDAO::openDb(const std::string& fileName) {
    return openDbFilePath((platform::Files::documentsDir() / fileName).string());
}

int DavedBaseDAO::openDbFilePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    try {
        // The new connection opens before the assignment closes an earlier one. On failure the
        // earlier one is closed as well, so isOpen then gives false.
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return SQLITE_OK;
    } catch (const SQLite::Exception& e) {
        db_.reset();
        log().warn("数据库打开失败");
        // The fallback code keeps a failure from ever being returned as SQLITE_OK.
        return e.getErrorCode() != SQLITE_OK ? e.getErrorCode() : SQLITE_CANTOPEN;
    }
}

void DavedBaseDAO::closeDb() {
    std::lock_guard lock(mutex_);
    db_.reset();
}

bool DavedBaseDAO::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

int DavedBaseDAO::executeUpdate(const std::string& text, const std::vector<platform::Value>& parameters) {
    std::lock_guard lock(mutex_);
    // -1 marks a closed database, distinct from SQLITE_OK, which is 0.
    if (!db_) return -1;
    try {
        SQLite::Statement statement(*db_, text);
        bindAll(statement, parameters);
        // Steps until the statement is done; rows it may yield are discarded. SQLite prepares just
        // the first statement of the text, so a script needs one call per statement.
        while (statement.executeStep()) {
        }
        return SQLITE_OK;
    } catch (const SQLite::Exception& e) {
        log().warn("数据库操作数据失败![{}]\nERROR[{}]", text, e.what());
        return e.getErrorCode() != SQLITE_OK ? e.getErrorCode() : SQLITE_ERROR;
    }
}

std::optional<std::vector<platform::Value>> DavedBaseDAO::executeQuery(const std::string& text,
                                                                      const std::vector<platform::Value>& parameters) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    std::optional<SQLite::Statement> statement;
    try {
        // Prepared in its own try block: text that does not compile returns without a log entry,
        // while errors in binding or stepping are logged.
        statement.emplace(*db_, text);
    } catch (const SQLite::Exception&) {
        return std::nullopt;  // did not prepare
    }
    std::optional<std::vector<platform::Value>> rows;
    try {
        bindAll(*statement, parameters);
        while (statement->executeStep()) {
            platform::Value row = platform::Value::object();
            for (int i = 0; i < statement->getColumnCount(); ++i) {
                SQLite::Column column = statement->getColumn(i);
                // Rows are keyed by column name, so with "SELECT 1 AS a, 2 AS a" the later value
                // wins and a is 2. Joins need distinct aliases.
                std::string name = column.getName();
                switch (column.getType()) {
                case SQLITE_INTEGER: row[name] = column.getInt64(); break;
                case SQLITE_FLOAT: row[name] = column.getDouble(); break;
                case SQLITE_TEXT: row[name] = column.getString(); break;
                case SQLITE_NULL: row[name] = nullptr; break;
                default: break;  // a blob has no entry
                }
            }
            // Created with the first row, so a query that matches nothing returns nullopt, not an
            // empty list. After an error midway, the rows read so far are returned.
            if (!rows) rows.emplace();
            rows->push_back(std::move(row));
        }
    } catch (const SQLite::Exception& e) {
        log().warn("数据库操作数据失败![{}]\nERROR[{}]", text, e.what());
    }
    return rows;
}
