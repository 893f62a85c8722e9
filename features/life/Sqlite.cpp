/*
 * Opens, prepares and closes one SQLite file through SQLiteCpp. openDataBase has to succeed before
 * createTable can work. Exceptions from the library stop here and become a log line and a false
 * result.
 */
#include "features/life/Sqlite.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/foundation/Log.h"

Sqlite::Sqlite() = default;
// Defined here because the unique_ptr needs the complete SQLite::Database to delete it.
Sqlite::~Sqlite() = default;

bool Sqlite::openDataBase(const std::string& path) {
    try {
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return true;
    } catch (const std::exception&) {
        // Drops a database opened earlier too, so isOpen is false after a failed open.
        db_.reset();
        platform::Log::system().error("Faile to open database!");
        return false;
    }
}

bool Sqlite::createTable(const std::string& table) {
    if (!db_) return false;
    // The name is the caller's constant; quoted as an identifier all the same.
    std::string quoted = "\"";
    // Doubles each quote inside the name: a"b becomes "a""b".
    for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    try {
        db_->exec("CREATE TABLE IF NOT EXISTS " + quoted +
                  " (_id INTEGER PRIMARY KEY AUTOINCREMENT, moduleId TEXT, moduleName TEXT, moduleDesc TEXT, "
                  "moduleStatus TEXT, discount TEXT, moduleType TEXT, h5Url TEXT, imgUrl TEXT, sequence INTEGER, "
                  "updateTime TEXT, desktop TEXT, isNew TEXT)");
        return true;
    } catch (const std::exception& e) {
        platform::Log::system().error("create table {} failed: {}", table, e.what());
        return false;
    }
}

void Sqlite::closeDataBase() { db_.reset(); }
