#pragma once
// The life module's database object: one SQLite file with the module-grid table.
#include <memory>
#include <string>

namespace SQLite {
class Database;
}

class Sqlite {
public:
    Sqlite();
    ~Sqlite();
    // Opens the file, creating it when missing; logs "Faile to open database!" when it cannot.
    bool openDataBase(const std::string& path);
    // The module-grid table under that name, unless it exists.
    bool createTable(const std::string& table);
    void closeDataBase();
    bool isOpen() const { return db_ != nullptr; }
    SQLite::Database* database() const { return db_.get(); }

private:
    std::unique_ptr<SQLite::Database> db_;
};
