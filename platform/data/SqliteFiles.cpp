#include "platform/data/SqliteFiles.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserNotices.h"

namespace platform {
namespace fs = std::filesystem;

bool SqliteFiles::meansDamaged(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void SqliteFiles::keepWriteAheadLogFiles(sqlite3* db) {
    if (!db) return;
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

namespace {

// SQLite's verdict on the file: nothing when it reads as a database.
std::optional<std::string> damage(const fs::path& path, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    // Read and write, not create: a hot journal is rolled back rather than taken for damage.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string reason;
    if (rc == SQLITE_OK) {
        // Closing last, the look would otherwise remove the log's files.
        SqliteFiles::keepWriteAheadLogFiles(db);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                if (verdict && std::string_view(verdict) != "ok") {
                    reason = verdict;
                    damaged = true;
                }
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            reason = sqlite3_errmsg(db);
            damaged = SqliteFiles::meansDamaged(rc) || SqliteFiles::meansDamaged(sqlite3_extended_errcode(db));
        }
        sqlite3_finalize(check);
    } else {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = SqliteFiles::meansDamaged(rc);
    }
    sqlite3_close_v2(db);
    if (!damaged) return std::nullopt;
    return reason;
}

}  // namespace

std::optional<SqliteDamage> SqliteFiles::setAsideIfDamaged(const fs::path& path, std::string_view store) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    std::optional<std::string> reason;
    if (fs::is_directory(status)) {
        // SQLite cannot open it, now or at any later start.
        reason = "a folder where the database belongs";
    } else {
        if (!fs::is_regular_file(status)) return std::nullopt;
        bool damaged = false;
        reason = damage(path, damaged);
        if (!damaged) return std::nullopt;
    }
    auto aside = Files::moveAside(path);
    if (!aside) {
        Log::system().error("{}: {} is no usable database ({}) and cannot be moved aside", store, path.string(), *reason);
        return std::nullopt;
    }
    // Its companions would be taken for the new database's.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto companion = path;
        companion += suffix;
        if (!fs::exists(companion, ec)) continue;
        auto moved = *aside;
        moved += suffix;
        fs::rename(companion, moved, ec);
        if (ec) fs::remove(companion, ec);
    }
    Log::system().error("{}: {} is no usable database ({}); moved aside to {} and started anew", store, path.string(),
                        *reason, aside->string());
    return SqliteDamage{*aside, *reason};
}

std::optional<SqliteDamage> SqliteFiles::setAsideIfDamagedOnce(const fs::path& path, std::string_view store) {
    static std::mutex mutex;
    static std::set<fs::path> looked;
    {
        std::lock_guard lock(mutex);
        if (!looked.insert(path).second) return std::nullopt;
    }
    return setAsideIfDamaged(path, store);
}

namespace {

// A journal that cannot be made on a full disk is "unable to open", not
// "full", and the system error SQLite names then is not always the one that
// stopped it: the folder of the file it names says whether it has room.
int unwritableBecause(std::string_view message) {
    const auto end = message.rfind(") - ");
    const auto begin = end == std::string_view::npos ? end : message.rfind('(', end);
    if (begin == std::string_view::npos) return 0;
    const fs::path file(std::string(message.substr(begin + 1, end - begin - 1)));
    if (!file.is_absolute()) return 0;
    return SqliteFiles::whyUnwritable(file.parent_path());
}

}  // namespace

int SqliteFiles::whyUnwritable(const fs::path& folder) {
    struct statvfs room {};
    if (statvfs(folder.c_str(), &room) != 0) return 0;
    if (room.f_flag & ST_RDONLY) return EROFS;
    if (room.f_bavail == 0 || room.f_favail == 0) return ENOSPC;
    return 0;
}

void SqliteFiles::reportLogged(int resultCode, const char* message) {
    const int primary = resultCode & 0xff;
    const char* text = message ? message : "";
    const int unsaved = primary == SQLITE_FULL ? ENOSPC
                        : primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ? unwritableBecause(text)
                                                                                : 0;
    if (unsaved) {
        Log::system().error("sqlite ({}): {}", resultCode, text);
        UserNotices::postUnsaved(unsaved, "本机记录");
    } else if (primary == SQLITE_WARNING || primary == SQLITE_NOTICE) {
        Log::system().debug("sqlite: {}", text);
    } else {
        // Most are answers a store handles itself (a busy file, a constraint).
        Log::system().debug("sqlite ({}): {}", resultCode, text);
    }
}

namespace {

void sqliteLogged(void*, int resultCode, const char* message) { SqliteFiles::reportLogged(resultCode, message); }

// SQLite takes its log only before its first use: at load time, before main.
[[gnu::constructor]] void watchSqlite() {
    sqlite3_config(SQLITE_CONFIG_LOG, sqliteLogged, nullptr);
}

}  // namespace

}  // namespace platform
