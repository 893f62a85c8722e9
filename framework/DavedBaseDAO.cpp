#include "framework/DavedBaseDAO.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "framework/detail/FrameworkLog.h"
#include "platform/data/SqliteFiles.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

namespace {

using daved::detail::log;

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

// The same for a statement of SQLite's own; SQLite's result code.
int bindAll(sqlite3_stmt* statement, const std::vector<platform::Value>& parameters) {
    int index = 1, status = SQLITE_OK;
    for (const auto& p : parameters) {
        if (p.is_null()) status = sqlite3_bind_null(statement, index);
        else if (p.is_boolean()) status = sqlite3_bind_int(statement, index, p.get<bool>() ? 1 : 0);
        else if (p.is_number_integer() || p.is_number_unsigned())
            status = sqlite3_bind_int64(statement, index, p.get<std::int64_t>());
        else if (p.is_number_float()) status = sqlite3_bind_double(statement, index, p.get<double>());
        else if (p.is_string()) {
            const auto& text = p.get_ref<const std::string&>();
            status = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else if (p.is_binary()) {
            const auto& bytes = p.get_binary();
            status = sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const std::string text = p.dump();
            status = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (status != SQLITE_OK) return status;
        ++index;
    }
    return status;
}

}  // namespace

void DavedBaseDAO::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

DavedBaseDAO::DavedBaseDAO() = default;

DavedBaseDAO::~DavedBaseDAO() { closeDb(); }

int DavedBaseDAO::openDb(const std::string& fileName) {
    return openDbFilePath((platform::Files::documentsDir() / fileName).string());
}

int DavedBaseDAO::openDbFilePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    try {
        prepared_.clear();
        platform::SqliteFiles::setAsideIfDamaged(path, "database");
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return SQLITE_OK;
    } catch (const SQLite::Exception& e) {
        db_.reset();
        log().warn("数据库打开失败");
        return e.getErrorCode() != SQLITE_OK ? e.getErrorCode() : SQLITE_CANTOPEN;
    }
}

void DavedBaseDAO::closeDb() {
    std::lock_guard lock(mutex_);
    prepared_.clear();  // before the database they belong to
    db_.reset();
}

bool DavedBaseDAO::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

int DavedBaseDAO::executeUpdate(const std::string& text, const std::vector<platform::Value>& parameters) {
    std::lock_guard lock(mutex_);
    if (!db_) return -1;
    try {
        SQLite::Statement statement(*db_, text);
        bindAll(statement, parameters);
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
    auto found = prepared_.find(text);
    if (found == prepared_.end()) {
        sqlite3_stmt* made = nullptr;
        if (sqlite3_prepare_v2(db_->getHandle(), text.c_str(), static_cast<int>(text.size()), &made, nullptr) !=
                SQLITE_OK ||
            !made) {
            sqlite3_finalize(made);
            return std::nullopt;  // did not prepare
        }
        if (prepared_.size() >= 64) prepared_.clear();  // a caller building its texts: start again
        found = prepared_.emplace(text, std::unique_ptr<sqlite3_stmt, Finalize>(made)).first;
    }
    sqlite3_stmt* statement = found->second.get();
    // Whatever happens below, the statement is left reset with no values bound.
    struct Rewind {
        sqlite3_stmt* s;
        ~Rewind() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } rewind{statement};
    std::optional<std::vector<platform::Value>> rows;
    int status = bindAll(statement, parameters);
    while (status == SQLITE_OK && (status = sqlite3_step(statement)) == SQLITE_ROW) {
        status = SQLITE_OK;
        platform::Value row = platform::Value::object();
        const int columns = sqlite3_column_count(statement);
        // Room for every column at once, not grown column by column.
        static_cast<platform::Value::object_t::Container&>(row.get_ref<platform::Value::object_t&>())
            .reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            if (!name) continue;
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: row[name] = static_cast<std::int64_t>(sqlite3_column_int64(statement, i)); break;
            case SQLITE_FLOAT: row[name] = sqlite3_column_double(statement, i); break;
            case SQLITE_TEXT: {
                const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row[name] = std::string(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
                break;
            }
            case SQLITE_NULL: row[name] = nullptr; break;
            default: break;  // a blob has no entry
            }
        }
        if (!rows) rows.emplace();
        rows->push_back(std::move(row));
    }
    if (status != SQLITE_DONE)
        log().warn("数据库操作数据失败![{}]\nERROR[{}]", text, sqlite3_errmsg(db_->getHandle()));
    return rows;
}
