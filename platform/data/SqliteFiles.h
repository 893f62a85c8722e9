#pragma once
// What every SQLite store of the program does with a file that is no usable
// database (not SQLite at all, cut short, pages damaged): it is moved aside,
// with its journal, write-ahead log and shared-memory files, and the store
// starts anew, instead of failing on every start. One line goes to the log;
// the store learns what happened, to tell the user where something was lost.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

struct SqliteDamage {
    std::filesystem::path movedTo;  // the damaged file, beside the store's name
    std::string reason;             // SQLite's words
};

class SqliteFiles {
public:
    // Looks at the database file `path` (`store` names it in the log). Nothing
    // when it is missing or sound, or cannot be looked at for another reason
    // (locked, a read-only home: the store's own open then says so); when it is
    // no usable database, it is moved aside and the damage returned.
    static std::optional<SqliteDamage> setAsideIfDamaged(const std::filesystem::path& path, std::string_view store);
    // The same, once per path in a process: for stores that open their file for every operation.
    static std::optional<SqliteDamage> setAsideIfDamagedOnce(const std::filesystem::path& path, std::string_view store);
    // Whether SQLite's result code (primary or extended) says the file is no usable database.
    static bool meansDamaged(int resultCode);
    // For every connection of a store, whatever its journal: a write-ahead
    // log's -wal and -shm files stay when the last connection closes. Made
    // anew at the next open they need room and a writable folder, and without
    // them SQLite cannot even read the database: on a full disk or a
    // read-only home every read of it would fail. A rollback journal is not
    // affected.
    static void keepWriteAheadLogFiles(sqlite3* db);
    // What SQLite reports of itself (its error log, set up before its first use
    // in a program that links this file) goes to the platform's log, and a write
    // it refused because the disk is full tells the user, once a run, that
    // local records could not be saved: every store, whoever opened it.
    static void reportLogged(int resultCode, const char* message);
    // Why nothing can be made in `folder`: EROFS (mounted read-only), ENOSPC
    // (no room or no inode left), or 0 (it can, or cannot be looked at).
    static int whyUnwritable(const std::filesystem::path& folder);
};

}  // namespace platform
