#pragma once
// Access to one SQLite database file: statements that change data and
// queries whose rows come back as dictionaries (column name → value). Values
// always travel as bound parameters for the statement's "?" placeholders.
// Statements of one access object are serialised; the same thread may
// enter again.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Value.h"

namespace SQLite {
class Database;
}
struct sqlite3_stmt;

class DavedBaseDAO {
public:
    DavedBaseDAO();
    ~DavedBaseDAO();
    DavedBaseDAO(const DavedBaseDAO&) = delete;
    DavedBaseDAO& operator=(const DavedBaseDAO&) = delete;

    // A file in the Documents folder, created when missing; SQLite's result code (0: opened).
    int openDb(const std::string& fileName);
    int openDbFilePath(const std::string& path);
    void closeDb();
    bool isOpen() const;

    // Parameters: texts as text, integers and reals as numbers, booleans as
    // 0 or 1, null as NULL, binary values as blobs. SQLite's result code
    // (0: done), -1 without an open database.
    int executeUpdate(const std::string& statement, const std::vector<platform::Value>& parameters = {});
    // The rows, each an object: integers (all 64 bits), reals, texts and
    // null; a blob column is left out. Nothing when no row matched or the
    // statement could not be prepared.
    std::optional<std::vector<platform::Value>> executeQuery(const std::string& statement,
                                                             const std::vector<platform::Value>& parameters = {});

private:
    mutable std::recursive_mutex mutex_;
    // Queries prepared once per open database (a few dozen at most): most
    // callers run the same few again and again.
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>> prepared_;
    std::unique_ptr<SQLite::Database> db_;
};
