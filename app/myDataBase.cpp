/*
 * Stores upload documents in a small SQLite table. Each operation goes through withDatabase, which
 * opens the file, makes sure the table exists, runs the given work and turns an SQLite exception
 * into a logged false. The count, smallest and largest number come from single(), and an insert
 * uses them to make room before it writes. The list of numbers kept in memory changes only in
 * fillData().
 */
#include "app/myDataBase.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/data/SqliteFiles.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

// Runs `work` on a freshly opened database; false (logged) when SQLite fails.
template <class Work>
bool withDatabase(const std::filesystem::path& path, Work work) {
    // Only usage figures waiting to be sent: a damaged file goes without a word to the user.
    SqliteFiles::setAsideIfDamagedOnce(path, "DovraSDK.db");
    // The database closes when db leaves this block, also when the work throws. Creating the table
    // on each opening means a new file needs no separate setup.
    try {
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("create table if not exists SDKTable(groupID integer,body text)");
        work(db);
        return true;
    } catch (const std::exception& e) {
        Log::system().error("DovraSDK.db: {}", e.what());
        return false;
    }
}

// min and max over an empty table give one row holding NULL, so the value stays 0. A database
// error gives 0 as well.
std::int64_t single(const std::filesystem::path& path, const char* sql) {
    std::int64_t value = 0;
    withDatabase(path, [&](SQLite::Database& db) {
        SQLite::Statement q(db, sql);
        if (q.executeStep() && !q.getColumn(0).isNull()) value = q.getColumn(0).getInt64();
    });
    return value;
}

}  // namespace

myDataBase& myDataBase::sharedMyDataBase() {
    static std::mutex creation;
    static myDataBase* instance = nullptr;
    std::lock_guard lock(creation);
    if (!instance) {
        instance = new myDataBase();
        UserDefaults::standard().setObjectForKey(instance->path().string(), "baseFilePath");
    }
    return *instance;
}

std::filesystem::path myDataBase::path() const { return Files::cachesDir() / kFileName; }

bool myDataBase::insertDataGroupID(const std::string& body, std::int64_t groupID) {
    // With numbers 3 to 7 stored and a new 8, the count is 5, number 3 goes, the count is 4 and 8
    // is written. A failed removal ends the call, so the loop can't spin on a database that
    // refuses deletes.
    while (count() >= kMaxDocuments)
        if (!removeDataWithId(getID())) return false;
    return withDatabase(path(), [&](SQLite::Database& db) {
        SQLite::Statement insert(db, "insert into SDKTable(groupID, body) values(?, ?)");
        insert.bind(1, static_cast<int64_t>(groupID));
        insert.bind(2, body);
        insert.exec();
    });
}

std::vector<std::pair<std::int64_t, std::string>> myDataBase::fillData() {
    std::vector<std::pair<std::int64_t, std::string>> rows;
    withDatabase(path(), [&](SQLite::Database& db) {
        SQLite::Statement q(db, "select groupID, body from SDKTable order by rowid");
        while (q.executeStep()) rows.emplace_back(q.getColumn(0).getInt64(), q.getColumn(1).getString());
    });
    // Replaced after a failed query too, so the list matches the rows this call returns.
    dataArray_.clear();
    for (const auto& row : rows) dataArray_.push_back(row.first);
    return rows;
}

std::int64_t myDataBase::getGroupID() { return single(path(), "select max(groupID) from SDKTable"); }

std::int64_t myDataBase::getID() { return single(path(), "select min(groupID) from SDKTable"); }

std::size_t myDataBase::count() { return static_cast<std::size_t>(single(path(), "select count(*) from SDKTable")); }

// Deletes every row with this number, as the table doesn't keep numbers unique. True means the
// statement ran, even when no row matched.
bool myDataBase::removeDataWithId(std::int64_t groupID) {
    return withDatabase(path(), [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "delete from SDKTable where groupID = ?");
        remove.bind(1, static_cast<int64_t>(groupID));
        remove.exec();
    });
}
