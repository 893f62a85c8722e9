/*
 * Runs SQL on files registered under numeric IDs, directly on the calling thread. A call turns its
 * ID into a path, then into a connection from openDatabase, runs the statement and hands the
 * connection to closeDatabase, which must run on every exit once the open succeeded. The main
 * thread and permanent threads keep one cached connection per path, while other threads open and
 * close one per call. A transaction instead spans several calls: its connection is parked in
 * FXDBHelper under an integer handle until endTransactionCommit. The ID map, the connection cache
 * and the handle map each have their own lock.
 */
#include "FXCore/X/Database/FXDatabaseUtil.h"

#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Value.h"

// The instance is created on first use, which the language makes thread-safe, and is never
// deleted, so it stays usable while other static objects are destroyed at exit.
FXDBHelper& FXDBHelper::defaultHelper() {
    static auto* helper = new FXDBHelper();
    return *helper;
}

std::int32_t FXDBHelper::registerTransactionWithDatabase(std::shared_ptr<FXDBConnection> connection) {
    std::lock_guard lock(transactionMutex_);
    // The addition is done unsigned because signed overflow is undefined: 2147483647 becomes
    // -2147483648 rather than failing.
    auto next = [](std::int32_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u);  // wraps past the largest
    };
    m_transactionHandleGenerator = next(m_transactionHandleGenerator);
    // -1 is skipped because beginTransaction returns it for failure. After handle -2 the first
    // step gives -1 and this second step gives 0.
    if (m_transactionHandleGenerator == -1) m_transactionHandleGenerator = next(m_transactionHandleGenerator);
    // The unsigned cast keeps negative handles usable as keys. Lookup and removal must convert the
    // same way or they would miss the entry.
    m_transactionHandleInfo[FXNumberIDWrapper(static_cast<std::uint32_t>(m_transactionHandleGenerator))] =
        std::move(connection);
    return m_transactionHandleGenerator;
}

void FXDBHelper::unregisterTransaction(std::int32_t handle) {
    std::lock_guard lock(transactionMutex_);
    m_transactionHandleInfo.erase(FXNumberIDWrapper(static_cast<std::uint32_t>(handle)));
}

// Returns a shared reference, so the caller's statement runs after transactionMutex_ is released
// and the connection outlives a concurrent unregister. An unknown handle gives null.
std::shared_ptr<FXDBConnection> FXDBHelper::databaseFromTransactionHandle(std::int32_t handle) {
    std::lock_guard lock(transactionMutex_);
    auto it = m_transactionHandleInfo.find(FXNumberIDWrapper(static_cast<std::uint32_t>(handle)));
    return it == m_transactionHandleInfo.end() ? nullptr : it->second;
}

// The value is the last handle used, not the next one: setting 41 makes the next transaction 42,
// and setting -2 makes it 0.
void FXDBHelper::setTransactionHandleGenerator(std::int32_t value) {
    std::lock_guard lock(transactionMutex_);
    m_transactionHandleGenerator = value;
}

void FXDatabaseUtil::registerDBFilePathWithDBFileID(const std::string& path, std::int32_t fileId) {
    // An empty path must never be stored, since openDatabase reads an empty path as an
    // unregistered ID.
    if (path.empty()) {
        FXTRACE(1, kFXTraceCategoryFramework, "Invalid database path[%@]", path);
        return;
    }
    FXTRACE(4, kFXTraceCategoryFramework, "Resgister id[%d] for db[%@].", fileId, path);
    auto& helper = FXDBHelper::defaultHelper();
    FXWriteLocker write(helper.dbFileDicLock);
    // Registering an ID again replaces its path.
    helper.dbFileDic[fileId] = path;
}

void FXDatabaseUtil::closeCachedConnections(
    const std::map<std::shared_ptr<FXThread>, std::shared_ptr<FXDBConnection>>& connections) {
    for (const auto& [thread, connection] : connections) {
        // The task gets its own shared reference, because the caller drops the cache entries right
        // after posting and the close may run later.
        auto c = connection;
        thread->post([c] { c->close(); });  // each connection is used only by its own thread
    }
}

void FXDatabaseUtil::unRegisterDBFileID(std::int32_t fileId) {
    FXTRACE(4, kFXTraceCategoryFramework, "Unresgister id[%d].", fileId);
    auto& helper = FXDBHelper::defaultHelper();
    std::string path;
    {
        // The path is copied out so that this lock is released before the connection cache is
        // locked. The two dictionary locks are never held together here, which rules out a
        // lock-order deadlock between them.
        FXReadLocker read(helper.dbFileDicLock);
        auto it = helper.dbFileDic.find(fileId);
        if (it == helper.dbFileDic.end()) {
            FXTRACE(1, kFXTraceCategoryFramework, "Database file id[%d] has not been registered!", fileId);
            return;
        }
        path = it->second;
    }
    {
        FXReadLocker read(helper.dbHandleDicLock);
        auto it = helper.dbHandleDic.find(path);
        if (it != helper.dbHandleDic.end()) closeCachedConnections(it->second);
    }
    {
        FXWriteLocker write(helper.dbHandleDicLock);
        helper.dbHandleDic.erase(path);
    }
    FXWriteLocker write(helper.dbFileDicLock);
    helper.dbFileDic.erase(fileId);
}

void FXDatabaseUtil::unRegisterAllDBFileIDs() {
    FXTRACE(4, kFXTraceCategoryFramework, "Unresgister all id.");
    auto& helper = FXDBHelper::defaultHelper();
    {
        // The IDs go first, so an openDatabase call that looks up its ID from here on gets null
        // instead of a new connection.
        FXWriteLocker write(helper.dbFileDicLock);
        helper.dbFileDic.clear();
    }
    {
        FXReadLocker read(helper.dbHandleDicLock);
        for (const auto& [path, connections] : helper.dbHandleDic) closeCachedConnections(connections);
    }
    FXWriteLocker write(helper.dbHandleDicLock);
    helper.dbHandleDic.clear();
}

// Decides both whether openDatabase caches and whether closeDatabase closes, so the two must keep
// using this same test. A null thread counts as not cacheable.
bool FXDatabaseUtil::needCacheDbHandle(const std::shared_ptr<FXThread>& thread) {
    if (!thread) return false;
    return thread == FXThread::mainThread() || FXThreadManager::shareManager()->isPermanentThread(thread);
}

std::shared_ptr<FXDBConnection> FXDatabaseUtil::openDatabase(std::int32_t fileId) {
    auto& helper = FXDBHelper::defaultHelper();
    std::string path;
    {
        FXReadLocker read(helper.dbFileDicLock);
        auto it = helper.dbFileDic.find(fileId);
        if (it != helper.dbFileDic.end()) path = it->second;
    }
    if (path.empty()) {
        FXTRACE(1, kFXTraceCategoryFramework, "Database file id [%d] has not been registered!", fileId);
        return nullptr;
    }
    auto thread = FXThread::current();
    if (!needCacheDbHandle(thread)) {
        // This connection belongs to the caller alone, who must pass it to closeDatabase on this
        // same kind of thread.
        auto connection = FXDBConnection::open(path);
        if (!connection) FXTRACE(1, kFXTraceCategoryFramework, "Open [%@] failed!", path);
        return connection;
    }
    {
        FXReadLocker read(helper.dbHandleDicLock);
        auto byPath = helper.dbHandleDic.find(path);
        if (byPath != helper.dbHandleDic.end()) {
            auto cached = byPath->second.find(thread);
            if (cached != byPath->second.end()) return cached->second;
        }
    }
    // No second lookup is needed after switching locks: the inner key is the current thread, so no
    // other thread can have added this entry in between.
    FXWriteLocker write(helper.dbHandleDicLock);
    auto& byThread = helper.dbHandleDic[path];
    auto connection = FXDBConnection::open(path);
    // A failed open is not cached, so the next call on this thread tries again.
    if (connection) byThread[thread] = connection;
    return connection;
}

// On a caching thread this does nothing and the connection stays open for the next call. Callers
// can therefore call it after every use without knowing which kind they hold.
void FXDatabaseUtil::closeDatabase(const std::shared_ptr<FXDBConnection>& connection) {
    if (!connection) return;
    if (!needCacheDbHandle(FXThread::current())) connection->close();
}

std::vector<FXDBRow> FXDatabaseUtil::queryWithVAListWithDatabaseResultType(const std::string& sql,
                                                                           const FXDBArgs& args,
                                                                           FXDBConnection& database,
                                                                           std::int32_t resultType) {
    return database.rows(sql, args, resultType);
}

std::optional<std::vector<FXDBRow>> FXDatabaseUtil::queryRows(std::int32_t fileId, const std::string& sql,
                                                               const FXDBArgs& args, std::int32_t resultType) {
    auto db = openDatabase(fileId);
    // Nothing means that no connection could be had. Once one is open, the result is always set,
    // even when the vector is empty.
    if (!db) return std::nullopt;
    auto rows = queryWithVAListWithDatabaseResultType(sql, args, *db, resultType);
    // The rows are already collected in the vector, so the connection can be closed before they
    // are converted and returned.
    closeDatabase(db);
    return rows;
}

std::optional<FXDatabaseUtil::Rows> FXDatabaseUtil::queryWithDBFileIDSql(std::int32_t fileId, const std::string& sql,
                                                                       const FXDBArgs& args) {
    auto rows = queryRows(fileId, sql, args, FXDBResultTypeDictionary);
    if (!rows) return std::nullopt;
    return FXDBDictionaryRows(std::move(*rows));
}

std::optional<FXDatabaseUtil::ResultRows> FXDatabaseUtil::queryV2WithDBFileIDSql(std::int32_t fileId,
                                                                               const std::string& sql,
                                                                               const FXDBArgs& args) {
    auto rows = queryRows(fileId, sql, args, FXDBResultTypeQueryResult);
    if (!rows) return std::nullopt;
    return FXDBQueryResultRows(std::move(*rows));
}

bool FXDatabaseUtil::updateWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args) {
    auto db = openDatabase(fileId);
    if (!db) return false;
    bool ok = db->executeUpdate(sql, args);
    closeDatabase(db);
    return ok;
}

// On success the connection is deliberately left open and the helper's map holds it. Each handle
// other than -1 must reach endTransactionCommit, which ends the transaction and removes the entry.
std::int32_t FXDatabaseUtil::beginTransaction(std::int32_t fileId) {
    auto db = openDatabase(fileId);
    if (!db) return -1;
    if (!db->beginExclusiveTransaction()) {
        FXTRACE(1, kFXTraceCategoryFramework, "begin transaction fail, dbid[%d]", fileId);
        closeDatabase(db);
        return -1;
    }
    return FXDBHelper::defaultHelper().registerTransactionWithDatabase(db);
}

namespace {
std::shared_ptr<FXDBConnection> transactionConnection(std::int32_t handle) {
    auto db = FXDBHelper::defaultHelper().databaseFromTransactionHandle(handle);
    if (!db) FXTRACE(1, kFXTraceCategoryFramework, "DB Transaction NOT found");
    return db;
}
}  // namespace

bool FXDatabaseUtil::updateInTransactionSql(std::int32_t handle, const std::string& sql, const FXDBArgs& args) {
    auto db = transactionConnection(handle);
    // An unknown handle short-circuits to false without running the statement.
    return db && db->executeUpdate(sql, args);
}

std::optional<FXDatabaseUtil::Rows> FXDatabaseUtil::queryInTransactionSql(std::int32_t handle, const std::string& sql,
                                                                        const FXDBArgs& args) {
    auto db = transactionConnection(handle);
    if (!db) return std::nullopt;
    return FXDBDictionaryRows(db->rows(sql, args, FXDBResultTypeDictionary));
}

std::optional<FXDatabaseUtil::ResultRows> FXDatabaseUtil::queryV2InTransactionSql(std::int32_t handle,
                                                                                const std::string& sql,
                                                                                const FXDBArgs& args) {
    auto db = transactionConnection(handle);
    if (!db) return std::nullopt;
    return FXDBQueryResultRows(db->rows(sql, args, FXDBResultTypeQueryResult));
}

void FXDatabaseUtil::endTransactionCommit(std::int32_t handle, bool commit) {
    auto db = transactionConnection(handle);
    if (!db) return;
    // The transaction is ended before the handle is removed and the connection closed, as both
    // ending calls need it open.
    commit ? db->commit() : db->rollback();
    FXDBHelper::defaultHelper().unregisterTransaction(handle);
    closeDatabase(db);
}

bool FXDatabaseUtil::batchUpdateWithDBFileIDSqls(std::int32_t fileId, const std::vector<std::string>& sqls) {
    auto db = openDatabase(fileId);
    if (!db) return false;
    if (!db->beginExclusiveTransaction()) {
        FXTRACE(1, kFXTraceCategoryFramework, "begin transaction fail, dbid[%d]", fileId);
        closeDatabase(db);
        return false;
    }
    // Stops at the first failure and undoes everything: if the second of three statements fails,
    // the first is rolled back and the third never runs. An empty list just commits an empty
    // transaction.
    for (const auto& sql : sqls) {
        if (!db->executeUpdate(sql)) {
            FXTRACE(4, kFXTraceCategoryFramework, "db transaction rollback, dbid[%d]", fileId);
            db->rollback();
            closeDatabase(db);
            return false;
        }
    }
    bool ok = db->commit();
    // A failed commit can leave the transaction open, and a cached connection would carry it into
    // the thread's next call, so it is rolled back first.
    if (!ok) db->rollback();
    closeDatabase(db);
    return ok;
}
