#pragma once
// What the cloud database benchmarks share: a home folder of their own for
// the run, the user's database file, and the pinyin collation for raw SQLite.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "platform/foundation/Files.h"

namespace cloudbench {

struct Home {
    explicit Home(const std::string& name) {
        root = std::filesystem::temp_directory_path() / ("pelix-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        ::setenv("PELIX_HOME", root.c_str(), 1);
    }
    ~Home() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

// The user's database, opened in the benchmark's home.
inline std::shared_ptr<NDDatabaseManager> openDb(const char* user) {
    static Home home(user);
    auto db = NDDatabaseManager::shareInstance();
    db->openDatabase(user);
    return db;
}

inline std::string dbPath(const char* user) {
    return (platform::Files::documentsDir() / user / "db" / "sdk.db").string();
}

inline int collate(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return FXDatabaseOperator::pinyinCompare(static_cast<const char16_t*>(a), aBytes, static_cast<const char16_t*>(b),
                                             bBytes);
}

inline void addCollation(sqlite3* handle) {
    sqlite3_create_collation(handle, "CHINESE_SUPPORT_COLLATION", SQLITE_UTF16, nullptr, collate);
}

}  // namespace cloudbench
