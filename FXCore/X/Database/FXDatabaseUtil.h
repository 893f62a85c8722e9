#pragma once
// Connection-based database access by file ID: connections cached per thread
// on the main and permanent threads, transactions known by an integer handle.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FXCore/X/Database/FXDBConnection.h"
#include "FXCore/X/Foundation/FXNumberIDWrapper.h"
#include "FXCore/X/Foundation/FXReadWriteLock.h"

class FXThread;

class FXDBHelper {
public:
    static FXDBHelper& defaultHelper();

    std::int32_t registerTransactionWithDatabase(std::shared_ptr<FXDBConnection> connection);
    void unregisterTransaction(std::int32_t handle);
    std::shared_ptr<FXDBConnection> databaseFromTransactionHandle(std::int32_t handle);
    // Lets tests start the handle numbers near the wrap.
    void setTransactionHandleGenerator(std::int32_t value);

    std::map<std::int32_t, std::string> dbFileDic;
    FXReadWriteLock dbFileDicLock;
    // path -> (owning thread -> cached connection)
    std::map<std::string, std::map<std::shared_ptr<FXThread>, std::shared_ptr<FXDBConnection>>> dbHandleDic;
    FXReadWriteLock dbHandleDicLock;

private:
    FXDBHelper() = default;
    std::mutex transactionMutex_;
    std::unordered_map<FXNumberIDWrapper, std::shared_ptr<FXDBConnection>> m_transactionHandleInfo;
    std::int32_t m_transactionHandleGenerator = 0;
};

class FXDatabaseUtil {
public:
    using Rows = std::vector<platform::Value>;
    using ResultRows = std::vector<FXDBQueryResult>;

    static void registerDBFilePathWithDBFileID(const std::string& path, std::int32_t fileId);
    static void unRegisterDBFileID(std::int32_t fileId);
    static void unRegisterAllDBFileIDs();
    static bool needCacheDbHandle(const std::shared_ptr<FXThread>& thread);
    static std::shared_ptr<FXDBConnection> openDatabase(std::int32_t fileId);
    static void closeDatabase(const std::shared_ptr<FXDBConnection>& connection);
    static std::vector<FXDBRow> queryWithVAListWithDatabaseResultType(const std::string& sql, const FXDBArgs& args,
                                                                      FXDBConnection& database,
                                                                      std::int32_t resultType);
    static std::optional<Rows> queryWithDBFileIDSql(std::int32_t fileId, const std::string& sql,
                                                    const FXDBArgs& args = {});
    static std::optional<ResultRows> queryV2WithDBFileIDSql(std::int32_t fileId, const std::string& sql,
                                                            const FXDBArgs& args = {});
    static bool updateWithDBFileIDSql(std::int32_t fileId, const std::string& sql, const FXDBArgs& args = {});
    // −1 when no transaction could begin.
    static std::int32_t beginTransaction(std::int32_t fileId);
    static bool updateInTransactionSql(std::int32_t handle, const std::string& sql, const FXDBArgs& args = {});
    static std::optional<Rows> queryInTransactionSql(std::int32_t handle, const std::string& sql,
                                                     const FXDBArgs& args = {});
    static std::optional<ResultRows> queryV2InTransactionSql(std::int32_t handle, const std::string& sql,
                                                             const FXDBArgs& args = {});
    static void endTransactionCommit(std::int32_t handle, bool commit);
    static bool batchUpdateWithDBFileIDSqls(std::int32_t fileId, const std::vector<std::string>& sqls);

private:
    static std::optional<std::vector<FXDBRow>> queryRows(std::int32_t fileId, const std::string& sql,
                                                         const FXDBArgs& args, std::int32_t resultType);
    static void closeCachedConnections(
        const std::map<std::shared_ptr<FXThread>, std::shared_ptr<FXDBConnection>>& connections);
};
