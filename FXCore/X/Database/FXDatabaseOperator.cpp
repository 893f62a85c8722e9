/*
 * Runs SQL on database files that callers register under a number, either at once or on one
 * background thread. Registration opens an FXDBQueue, a connection paired with a mutex, and keeps
 * it in a shared helper behind a read-write lock. Calls by file id look up the queue and work
 * through inDatabase or inTransaction, which hold the mutex while the block runs. Asynchronous
 * calls pack their input into an item and post it to the thread. The InTransaction calls skip the
 * lookup and use the connection of the transaction already running.
 */
#include "FXCore/X/Database/FXDatabaseOperator.h"

#include <sqlite3.h>

#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Value.h"

namespace {
// Indexed by code unit minus 0x4E00. The length is repeated as the bound in pinyinOrderOf, so the
// two have to change together.
const std::uint16_t kPinyinRank[20902] = {
#include "FXCore/X/Database/FXPinyinRankTable.inc"
};

void notRegistered(std::int32_t fileId) {
    FXTRACE(1, kFXTraceCategoryFramework, "Database file id [%d] has not been registered!", fileId);
}

// This and statementOf split one list into bound values and SQL text. Both rely on a first element
// that is text, which checkSqlAndArgsValidition establishes before an item is queued.
FXDBArgs argumentsOf(const FXDBArgs& sqlAndArgs) { return FXDBArgs(sqlAndArgs.begin() + 1, sqlAndArgs.end()); }
std::string statementOf(const FXDBArgs& sqlAndArgs) { return std::get<std::string>(sqlAndArgs[0].storage()); }

// SQLite passes the lengths in bytes. The text arrives as UTF-16 in native byte order because the
// collation is registered with SQLITE_UTF16, hence the casts.
int collate(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return FXDatabaseOperator::pinyinCompare(static_cast<const char16_t*>(a), aBytes,
                                             static_cast<const char16_t*>(b), bBytes);
}
}  // namespace

std::shared_ptr<FXDBQueue> FXDBQueue::open(const std::string& path) {
    auto connection = FXDBConnection::open(path);
    if (!connection) return nullptr;
    std::shared_ptr<FXDBQueue> queue(new FXDBQueue());
    queue->path_ = path;
    queue->connection_ = std::move(connection);
    return queue;
}

// The mutex is held for as long as the block runs, so a slow block holds up other users of this
// file. The connection reference must not be kept beyond the block.
void FXDBQueue::inDatabase(const std::function<void(FXDBConnection&)>& block) {
    std::lock_guard lock(mutex_);
    block(*connection_);
}

bool FXDBQueue::inTransaction(const std::function<void(FXDBConnection&, bool&)>& block) {
    std::lock_guard lock(mutex_);
    // Outside a transaction each statement would commit alone, and a failure
    // could not take back the ones before it.
    if (!connection_->beginExclusiveTransaction()) return false;
    bool rollback = false;
    block(*connection_, rollback);
    if (!rollback && connection_->commit()) return true;
    // A commit that failed (with a write-ahead log, a full disk is met only
    // there) may leave the transaction open, and every later statement would
    // run inside it; one SQLite has already rolled back needs nothing more.
    if (!sqlite3_get_autocommit(connection_->handle())) connection_->rollback();
    return false;
}

// The object is allocated once and not deleted, so it can still be used while other statics are
// being destroyed.
FXDBOperatorHelper& FXDBOperatorHelper::defaultHelper() {
    static auto* helper = new FXDBOperatorHelper();
    return *helper;
}

bool FXDBOperatorHelper::isDbFileRegistered(const std::string& path) {
    FXReadLocker read(lock);
    return registeredDbSet.count(path) != 0;
}

// Callers fill the slots their kind of work needs and pass nullptr or an empty list for the
// others. The result type is read just for queries.
std::shared_ptr<FXDBAsynExecItem>
FXDBAsynExecItem::itemWithDBQueueWithSqlAndArgsWithTransactionWithQueryHandlerWithExecHandlerWithResultType(
    std::shared_ptr<FXDBQueue> queue, FXDBArgs sqlAndArgs, FXDBTransactionAction action,
    std::function<void(std::optional<std::vector<FXDBRow>>)> queryHandler, std::function<void(bool)> execHandler,
    std::int32_t resultType) {
    auto item = std::make_shared<FXDBAsynExecItem>();
    item->dbQueue = std::move(queue);
    item->sqlAndArgs = std::move(sqlAndArgs);
    item->transactionAction = std::move(action);
    item->queryHandler = std::move(queryHandler);
    item->execHandler = std::move(execHandler);
    item->queryResultType = resultType;
    return item;
}

// Hands out a shared owner, so a queue in use survives the unregistering of its id. The read lock
// ends with this call, so a running statement does not hold up registration.
std::shared_ptr<FXDBQueue> FXDatabaseOperator::queueFor(std::int32_t fileId) {
    auto& helper = FXDBOperatorHelper::defaultHelper();
    FXReadLocker read(helper.lock);
    auto it = helper.dbQueueDic.find(fileId);
    if (it != helper.dbQueueDic.end()) return it->second;
    notRegistered(fileId);
    return nullptr;
}

void FXDatabaseOperator::registerDBFilePathWithDBFileID(const std::string& path, std::int32_t fileId) {
    if (path.empty()) {
        FXTRACE(1, kFXTraceCategoryFramework, "Invalid database path[%@]", path);
        return;
    }
    auto& helper = FXDBOperatorHelper::defaultHelper();
    // One write lock covers the test, the opening and the insert, so two threads cannot both open
    // the same path. Paths are compared as text: two spellings of one file count as different
    // files.
    FXWriteLocker write(helper.lock);
    if (helper.registeredDbSet.count(path)) {
        FXTRACE(1, kFXTraceCategoryFramework, "[%@] has already been registered!", path);
        return;
    }
    auto queue = FXDBQueue::open(path);
    if (!queue) {
        FXTRACE(1, kFXTraceCategoryFramework, "Failed to initialize database object with [%@]!", path);
        return;
    }
    FXTRACE(3, kFXTraceCategoryFramework, "Resgister id[%d] for db[%@].", fileId, path);
    helper.dbQueueDic[fileId] = queue;
    helper.registeredDbSet.insert(path);
}

void FXDatabaseOperator::unRegisterDBFileID(std::int32_t fileId) {
    FXTRACE(3, kFXTraceCategoryFramework, "Unresgister id[%d].", fileId);
    auto& helper = FXDBOperatorHelper::defaultHelper();
    FXWriteLocker write(helper.lock);
    auto it = helper.dbQueueDic.find(fileId);
    if (it == helper.dbQueueDic.end()) return;
    // The path has to be read from the queue before the map entry goes.
    helper.registeredDbSet.erase(it->second->path());
    helper.dbQueueDic.erase(it);  // the connection closes with the last holder of the queue
}

void FXDatabaseOperator::unRegisterAllDBFileIDs() {
    FXTRACE(4, kFXTraceCategoryFramework, "Unresgister all id.");
    auto& helper = FXDBOperatorHelper::defaultHelper();
    FXWriteLocker write(helper.lock);
    helper.dbQueueDic.clear();
    helper.registeredDbSet.clear();
}

std::uint16_t FXDatabaseOperator::pinyinOrderOf(char16_t unit) {
    // The cast lets one test cover both ends: 'A' (0x41) wraps to 45633, which is beyond 20902,
    // and keeps its own code. Units 0x4E00 to 0x9FA5 give offsets 0 to 20901 and are replaced by
    // 0x4E00 plus their rank.
    auto offset = static_cast<std::uint16_t>(unit - 0x4E00);
    if (offset < 20902) return static_cast<std::uint16_t>(0x4E00 + kPinyinRank[offset]);
    return static_cast<std::uint16_t>(unit);
}

// Works on UTF-16 units of two bytes: for 4 against 6 bytes it compares two units and, if they
// match, returns -1 so that the shorter text sorts first. The codes are widened to int so that
// their difference can be negative.
int FXDatabaseOperator::pinyinCompare(const char16_t* a, int aBytes, const char16_t* b, int bBytes) {
    int n = std::min(aBytes, bBytes) / 2;
    for (int i = 0; i < n; ++i) {
        int diff = static_cast<int>(pinyinOrderOf(a[i])) - static_cast<int>(pinyinOrderOf(b[i]));
        if (diff != 0) return diff;
    }
    if (aBytes == bBytes) return 0;
    return aBytes < bBytes ? -1 : 1;
}

// SQLite keeps collations per connection, so the name is known just to this id's queue and must be
// created again after the file is registered anew. The result is SQLite's code, or -1 for an
// unregistered id.
std::int32_t FXDatabaseOperator::createPinyinCollationWithDBFileIDCollationName(std::int32_t fileId,
                                                                                const std::string& collationName) {
    auto queue = queueFor(fileId);
    if (!queue) return -1;
    std::u16string name(collationName.begin(), collationName.end());
    int rc = SQLITE_ERROR;
    queue->inDatabase([&](FXDBConnection& db) {
        // sqlite3_create_collation16 takes the name as UTF-16 text
        rc = sqlite3_create_collation16(db.handle(), name.c_str(), SQLITE_UTF16, nullptr, collate);
    });
    return rc;
}

std::vector<FXDBRow> FXDatabaseOperator::queryWithArgsInArrayWithVAListWithDatabaseResultType(
    const std::string& sql, const std::optional<FXDBArgs>& argsInArray, const std::optional<FXDBArgs>& vaList,
    FXDBConnection& database, std::int32_t resultType) {
    // argsInArray wins over vaList, and with neither the list is empty. As the last choice is a
    // temporary, the whole expression yields a temporary copy, which the const reference keeps
    // alive to the end of the method.
    const FXDBArgs& args = argsInArray ? *argsInArray : vaList ? *vaList : FXDBArgs{};
    return database.rows(sql, args, resultType);
}

// nullopt stands for an unregistered id. In the other case the caller gets whatever rows()
// returned, which may be an empty vector.
std::optional<std::vector<FXDBRow>> FXDatabaseOperator::queryRows(std::int32_t fileId, const std::string& sql,
                                                                   const FXDBArgs& args, std::int32_t resultType) {
    auto queue = queueFor(fileId);
    if (!queue) return std::nullopt;
    std::vector<FXDBRow> rows;
    queue->inDatabase([&](FXDBConnection& db) {
        rows = queryWithArgsInArrayWithVAListWithDatabaseResultType(sql, std::nullopt, args, db, resultType);
    });
    return rows;
}

// The requested result type and the wrapper belong together: FXDBResultTypeDictionary with
// FXDBDictionaryRows here, FXDBResultTypeQueryResult with FXDBQueryResultRows in the V2 method.
std::optional<FXDatabaseOperator::Rows> FXDatabaseOperator::queryWithDBFileIDSql(std::int32_t fileId,
                                                                               const std::string& sql,
                                                                               const FXDBArgs& args) {
    auto rows = queryRows(fileId, sql, args, FXDBResultTypeDictionary);
    if (!rows) return std::nullopt;
    return FXDBDictionaryRows(std::move(*rows));
}

std::optional<FXDatabaseOperator::ResultRows> FXDatabaseOperator::queryV2WithDBFileIDSql(std::int32_t fileId,
                                                                                       const std::string& sql,
                                                                                       const FXDBArgs& args) {
    auto rows = queryRows(fileId, sql, args, FXDBResultTypeQueryResult);
    if (!rows) return std::nullopt;
    return FXDBQueryResultRows(std::move(*rows));
}

bool FXDatabaseOperator::updateWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args) {
    auto queue = queueFor(fileId);
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FXDBConnection& db) { ok = db.executeUpdate(sql, args); });
    return ok;
}

// The handle exists just while the block runs, so the action must not keep it. An empty action
// still begins and commits a transaction.
bool FXDatabaseOperator::doTransactionWithDBFileIDAction(std::int32_t fileId, const FXDBTransactionAction& action) {
    auto queue = queueFor(fileId);
    if (!queue) return false;
    return queue->inTransaction([&](FXDBConnection& db, bool& rollback) {
        FXDBTransactionHandle handle(db);
        if (action) action(handle, rollback);
    });
}

// The row callback runs inside the block, with the queue's mutex held, so long work in it blocks
// other users of the file.
bool FXDatabaseOperator::eachRowWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args,
                                                const std::function<void(const FXDBRowReader&)>& row) {
    auto queue = queueFor(fileId);
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FXDBConnection& db) { ok = db.eachRow(sql, args, row); });
    return ok;
}

// This and the next three methods are for use inside an action run by inTransaction, whose thread
// already holds the queue's mutex. They go straight to the handle's connection, while a call by
// file id for the same file would go for that mutex a second time.
bool FXDatabaseOperator::eachRowInTransactionSql(FXDBTransactionHandle& handle, std::string_view sql,
                                                 const FXDBArgs& args,
                                                 const std::function<void(const FXDBRowReader&)>& row) {
    return handle.dbHandleInTransaction().eachRow(sql, args, row);
}

FXDatabaseOperator::Rows FXDatabaseOperator::queryInTransactionSql(FXDBTransactionHandle& handle,
                                                                   const std::string& sql, const FXDBArgs& args) {
    return FXDBDictionaryRows(handle.dbHandleInTransaction().rows(sql, args, FXDBResultTypeDictionary));
}

FXDatabaseOperator::ResultRows FXDatabaseOperator::queryV2InTransactionSql(FXDBTransactionHandle& handle,
                                                                           const std::string& sql,
                                                                           const FXDBArgs& args) {
    return FXDBQueryResultRows(handle.dbHandleInTransaction().rows(sql, args, FXDBResultTypeQueryResult));
}

bool FXDatabaseOperator::updateInTransactionSql(FXDBTransactionHandle& handle, std::string_view sql,
                                                const FXDBArgs& args) {
    return handle.dbHandleInTransaction().executeUpdate(sql, args);
}

// If the second of three statements fails, the first is rolled back and the third is not run. The
// result needs both flags: ok alone would miss a failed commit, and committed alone would be true
// for an empty batch.
bool FXDatabaseOperator::batchUpdateWithDBFileIDSqls(std::int32_t fileId, const std::vector<std::string>& sqls) {
    auto queue = queueFor(fileId);
    if (!queue) return false;
    bool ok = false;  // an empty batch did nothing, and says so
    bool committed = queue->inTransaction([&](FXDBConnection& db, bool& rollback) {
        for (const auto& sql : sqls) {
            ok = db.executeUpdate(sql);
            if (!ok) {
                FXTRACE(3, kFXTraceCategoryFramework, "Failed to execute upate with sql[%@]", sql);
                rollback = true;
                break;
            }
        }
    });
    return ok && committed;
}

// Element 0 is the statement and the rest are its arguments. The later split reads element 0 as
// text without a test, so this has to run first.
bool FXDatabaseOperator::checkSqlAndArgsValidition(const FXDBArgs& sqlAndArgs) {
    if (sqlAndArgs.empty()) {
        FXTRACE(1, kFXTraceCategoryFramework, "sql and args invalid");
        return false;
    }
    if (!sqlAndArgs[0].isText()) {
        FXTRACE(1, kFXTraceCategoryFramework, "sql sentence type error!");
        return false;
    }
    return true;
}

// One thread, started on first use, serves all files, so work queued for one database can wait for
// that of another. Its holder is not deleted and stays usable during static destruction.
std::shared_ptr<FXThread> FXDatabaseOperator::dbAsynOperatorThread() {
    static std::once_flag once;
    static std::shared_ptr<FXThread>* thread = nullptr;
    std::call_once(once, [] { thread = new std::shared_ptr<FXThread>(FXThread::startRunLoopThread({}, {})); });
    return *thread;
}

void FXDatabaseOperator::asynQuery(const std::shared_ptr<FXDBAsynExecItem>& item) {
    std::vector<FXDBRow> rows;
    item->dbQueue->inDatabase([&](FXDBConnection& db) {
        rows = queryWithArgsInArrayWithVAListWithDatabaseResultType(statementOf(item->sqlAndArgs),
                                                                    argumentsOf(item->sqlAndArgs), std::nullopt, db,
                                                                    item->queryResultType);
    });
    // Called after inDatabase has returned, so the mutex is free again. The handler still runs on
    // the background thread, and a slow one delays the items behind it.
    if (item->queryHandler) item->queryHandler(std::move(rows));
}

void FXDatabaseOperator::asynExecute(const std::shared_ptr<FXDBAsynExecItem>& item) {
    bool ok = false;
    item->dbQueue->inDatabase(
        [&](FXDBConnection& db) { ok = db.executeUpdate(statementOf(item->sqlAndArgs), argumentsOf(item->sqlAndArgs)); });
    if (item->execHandler) item->execHandler(ok);
}

void FXDatabaseOperator::asynTransaction(const std::shared_ptr<FXDBAsynExecItem>& item) {
    bool committed = item->dbQueue->inTransaction([&](FXDBConnection& db, bool& rollback) {
        FXDBTransactionHandle handle(db);
        if (item->transactionAction) item->transactionAction(handle, rollback);
    });
    // The handler gets false for a transaction that did not begin, for a requested rollback and
    // for a failed commit alike.
    if (item->execHandler) item->execHandler(committed);
}

// Invalid input or an unregistered id is answered on the caller's thread before this method
// returns. Otherwise the handler runs later on the background thread, so it must cope with both.
void FXDatabaseOperator::asynQueryWithType(std::int32_t fileId, const FXDBArgs& sqlAndArgs, std::int32_t type,
                                           std::function<void(std::optional<std::vector<FXDBRow>>)> handler) {
    if (!checkSqlAndArgsValidition(sqlAndArgs)) {
        if (handler) handler(std::nullopt);
        return;
    }
    auto queue = queueFor(fileId);
    if (!queue) {
        if (handler) handler(std::nullopt);
        return;
    }
    // The item owns the queue and its own copy of the arguments, so pending work is not disturbed
    // when the id is unregistered or the caller's list goes away.
    auto item = FXDBAsynExecItem::itemWithDBQueueWithSqlAndArgsWithTransactionWithQueryHandlerWithExecHandlerWithResultType(
        queue, sqlAndArgs, nullptr, std::move(handler), nullptr, type);
    dbAsynOperatorThread()->post([item] { asynQuery(item); });
}

void FXDatabaseOperator::asynQueryWithDBFileIDSqlAndArgsResultHandler(std::int32_t fileId, const FXDBArgs& sqlAndArgs,
                                                                      std::function<void(std::optional<Rows>)> handler) {
    // The wrapping lambda is not null even if handler is, so the null test in asynQueryWithType
    // passes and the real handler has to be tested inside.
    asynQueryWithType(fileId, sqlAndArgs, FXDBResultTypeDictionary,
                      [handler](std::optional<std::vector<FXDBRow>> rows) {
                          if (!handler) return;
                          if (!rows) return handler(std::nullopt);
                          handler(FXDBDictionaryRows(std::move(*rows)));
                      });
}

void FXDatabaseOperator::asynQueryV2WithDBFileIDSqlAndArgsResultHandler(
    std::int32_t fileId, const FXDBArgs& sqlAndArgs, std::function<void(std::optional<ResultRows>)> handler) {
    asynQueryWithType(fileId, sqlAndArgs, FXDBResultTypeQueryResult,
                      [handler](std::optional<std::vector<FXDBRow>> rows) {
                          if (!handler) return;
                          if (!rows) return handler(std::nullopt);
                          handler(FXDBQueryResultRows(std::move(*rows)));
                      });
}

// Invalid input, an unregistered id and a failed statement all reach the handler as false.
void FXDatabaseOperator::asynUpdateWithDBFileIDSqlAndArgsResultHandler(std::int32_t fileId, const FXDBArgs& sqlAndArgs,
                                                                       std::function<void(bool)> handler) {
    if (!checkSqlAndArgsValidition(sqlAndArgs)) {
        if (handler) handler(false);
        return;
    }
    auto queue = queueFor(fileId);
    if (!queue) {
        if (handler) handler(false);
        return;
    }
    auto item = FXDBAsynExecItem::itemWithDBQueueWithSqlAndArgsWithTransactionWithQueryHandlerWithExecHandlerWithResultType(
        queue, sqlAndArgs, nullptr, nullptr, std::move(handler), FXDBResultTypeDictionary);
    dbAsynOperatorThread()->post([item] { asynExecute(item); });
}

// There is no SQL to check here: the item carries an empty list, which asynTransaction does not
// read.
void FXDatabaseOperator::asynDoTransactionWithDBFileIDActionResultHandler(std::int32_t fileId,
                                                                          FXDBTransactionAction action,
                                                                          std::function<void(bool)> handler) {
    auto queue = queueFor(fileId);
    if (!queue) {
        if (handler) handler(false);
        return;
    }
    auto item = FXDBAsynExecItem::itemWithDBQueueWithSqlAndArgsWithTransactionWithQueryHandlerWithExecHandlerWithResultType(
        queue, {}, std::move(action), nullptr, std::move(handler), FXDBResultTypeDictionary);
    dbAsynOperatorThread()->post([item] { asynTransaction(item); });
}
