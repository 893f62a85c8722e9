#pragma once
// The database layer of the cloud components: files registered under numeric
// IDs, every statement on a file serialised through that file's queue, with
// bound arguments, transactions, a pinyin collation and asynchronous forms
// served by one database thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FXCore/X/Database/FXDBConnection.h"
#include "FXCore/X/Foundation/FXReadWriteLock.h"

// The serialised queue of one file: owns the file's single connection.
class FXDBQueue {
public:
    static std::shared_ptr<FXDBQueue> open(const std::string& path);
    const std::string& path() const { return path_; }
    void inDatabase(const std::function<void(FXDBConnection&)>& block);
    // Exclusive transaction; rolled back when the block sets the flag. True
    // only when it committed (false also when it could not begin: the block
    // then does not run).
    bool inTransaction(const std::function<void(FXDBConnection&, bool& rollback)>& block);

private:
    FXDBQueue() = default;
    std::string path_;
    std::mutex mutex_;
    std::shared_ptr<FXDBConnection> connection_;
};

class FXDBTransactionHandle {
public:
    explicit FXDBTransactionHandle(FXDBConnection& connection) : dbHandleInTransaction_(connection) {}
    FXDBConnection& dbHandleInTransaction() const { return dbHandleInTransaction_; }

private:
    FXDBConnection& dbHandleInTransaction_;
};

using FXDBTransactionAction = std::function<void(FXDBTransactionHandle& handle, bool& rollback)>;

class FXDBOperatorHelper {
public:
    static FXDBOperatorHelper& defaultHelper();
    bool isDbFileRegistered(const std::string& path);

    std::map<std::int32_t, std::shared_ptr<FXDBQueue>> dbQueueDic;
    std::set<std::string> registeredDbSet;
    FXReadWriteLock lock;

private:
    FXDBOperatorHelper() = default;
};

// One posted piece of asynchronous work.
struct FXDBAsynExecItem {
    std::shared_ptr<FXDBQueue> dbQueue;
    FXDBArgs sqlAndArgs;
    FXDBTransactionAction transactionAction;
    std::function<void(std::optional<std::vector<FXDBRow>>)> queryHandler;
    std::function<void(bool)> execHandler;
    std::int32_t queryResultType = FXDBResultTypeDictionary;

    static std::shared_ptr<FXDBAsynExecItem> itemWithDBQueueWithSqlAndArgsWithTransactionWithQueryHandlerWithExecHandlerWithResultType(
        std::shared_ptr<FXDBQueue> queue, FXDBArgs sqlAndArgs, FXDBTransactionAction action,
        std::function<void(std::optional<std::vector<FXDBRow>>)> queryHandler, std::function<void(bool)> execHandler,
        std::int32_t resultType);
};

class FXThread;

class FXDatabaseOperator {
public:
    using Rows = std::vector<platform::Value>;
    using ResultRows = std::vector<FXDBQueryResult>;

    static void registerDBFilePathWithDBFileID(const std::string& path, std::int32_t fileId);
    static void unRegisterDBFileID(std::int32_t fileId);
    static void unRegisterAllDBFileIDs();
    static std::int32_t createPinyinCollationWithDBFileIDCollationName(std::int32_t fileId,
                                                                       const std::string& collationName);

    static std::vector<FXDBRow> queryWithArgsInArrayWithVAListWithDatabaseResultType(
        const std::string& sql, const std::optional<FXDBArgs>& argsInArray, const std::optional<FXDBArgs>& vaList,
        FXDBConnection& database, std::int32_t resultType);

    // Nothing when no file is registered under the ID.
    static std::optional<Rows> queryWithDBFileIDSql(std::int32_t fileId, const std::string& sql,
                                                    const FXDBArgs& args = {});
    static std::optional<ResultRows> queryV2WithDBFileIDSql(std::int32_t fileId, const std::string& sql,
                                                            const FXDBArgs& args = {});
    // Each row read in place on the file's queue (or in the transaction); false
    // when no file is registered or the statement cannot run.
    static bool eachRowWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args,
                                       const std::function<void(const FXDBRowReader&)>& row);
    static bool eachRowInTransactionSql(FXDBTransactionHandle& handle, std::string_view sql, const FXDBArgs& args,
                                        const std::function<void(const FXDBRowReader&)>& row);
    static bool updateWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args = {});
    static bool doTransactionWithDBFileIDAction(std::int32_t fileId, const FXDBTransactionAction& action);
    static Rows queryInTransactionSql(FXDBTransactionHandle& handle, const std::string& sql, const FXDBArgs& args = {});
    static ResultRows queryV2InTransactionSql(FXDBTransactionHandle& handle, const std::string& sql,
                                              const FXDBArgs& args = {});
    static bool updateInTransactionSql(FXDBTransactionHandle& handle, std::string_view sql, const FXDBArgs& args = {});
    static bool batchUpdateWithDBFileIDSqls(std::int32_t fileId, const std::vector<std::string>& sqls);

    // AsynOperator: all return at once; handlers run on the database thread
    // (or at once on the caller's thread when the call is refused).
    static void asynQueryWithDBFileIDSqlAndArgsResultHandler(std::int32_t fileId, const FXDBArgs& sqlAndArgs,
                                                             std::function<void(std::optional<Rows>)> handler);
    static void asynQueryV2WithDBFileIDSqlAndArgsResultHandler(std::int32_t fileId, const FXDBArgs& sqlAndArgs,
                                                               std::function<void(std::optional<ResultRows>)> handler);
    static void asynUpdateWithDBFileIDSqlAndArgsResultHandler(std::int32_t fileId, const FXDBArgs& sqlAndArgs,
                                                              std::function<void(bool)> handler);
    static void asynDoTransactionWithDBFileIDActionResultHandler(std::int32_t fileId, FXDBTransactionAction action,
                                                                 std::function<void(bool)> handler);

    static bool checkSqlAndArgsValidition(const FXDBArgs& sqlAndArgs);
    static std::shared_ptr<FXThread> dbAsynOperatorThread();
    static void asynQuery(const std::shared_ptr<FXDBAsynExecItem>& item);
    static void asynExecute(const std::shared_ptr<FXDBAsynExecItem>& item);
    static void asynTransaction(const std::shared_ptr<FXDBAsynExecItem>& item);

    // The collation's comparison over UTF-16 code units (byte lengths given).
    static int pinyinCompare(const char16_t* a, int aBytes, const char16_t* b, int bBytes);
    static std::uint16_t pinyinOrderOf(char16_t unit);

private:
    static std::shared_ptr<FXDBQueue> queueFor(std::int32_t fileId);
    static std::optional<std::vector<FXDBRow>> queryRows(std::int32_t fileId, const std::string& sql,
                                                         const FXDBArgs& args, std::int32_t resultType);
    static void asynQueryWithType(std::int32_t fileId, const FXDBArgs& sqlAndArgs, std::int32_t type,
                                  std::function<void(std::optional<std::vector<FXDBRow>>)> handler);
};
