#pragma once
// Creates a SQLite file from an XML description of its tables and upgrades it
// in place when a later description has a higher version: new tables,
// columns and indexes are added and indexes no longer described are dropped,
// in one transaction; the version and the description are then stored in the
// file's own table "fx_db_desc_tbl".
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Database/FXDBTableInfo.h"

class FXXmlNode;
class FXDBConnection;

inline constexpr const char* kFXDBDescTable = "fx_db_desc_tbl";
inline constexpr const char* kFXDBNotUsingCreator = "not_using_creator";

class FXDBCreatorHelper {
public:
    static FXDBCreatorHelper& defaultHelper();
    void clearResource() { ancientTableInfo.clear(); }
    std::map<std::string, std::shared_ptr<FXDBTableInfo>> ancientTableInfo;
    // Held while a database is created or upgraded: the tables found in the
    // file (ancientTableInfo) are one scratch list for the process, and two
    // databases set up at once on two threads read and cleared each other's.
    std::mutex mutex;

private:
    FXDBCreatorHelper() = default;
};

class FXDatabaseCreator {
public:
    static bool createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(const std::string& directory,
                                                                       const std::string& xml);
    static bool createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlPath(const std::string& directory,
                                                                       const std::string& xmlPath);

    static std::string fetchDatabaseVersion(const std::string& path);
    static bool isDBDescTableExisitInDB(FXDBConnection& connection);
    static bool isNeedUpgradeModernVer(const std::string& stored, const std::string& described);
    static std::optional<std::vector<std::shared_ptr<FXDBTableInfo>>> extractTableInfoDbPathDbName(
        const FXXmlNode& root, const std::string& path, const std::string& dbName);
    static bool extractFieldInfoTableInfo(const FXXmlNode& table, FXDBTableInfo& info);
    static bool extractIndexInfoTableInfo(const FXXmlNode& table, FXDBTableInfo& info);
    static bool buildAncientDatabaseInfoDbName(const std::string& path, const std::string& dbName);
    static std::vector<std::string> compareDatabaseAndGenerateSqls(
        const std::vector<std::shared_ptr<FXDBTableInfo>>& tables);
    static std::vector<std::string> generateAddFieldsSqlsTableName(
        const std::vector<std::shared_ptr<FXDBFieldInfo>>& fields, const std::string& tableName);
    static std::string generateDropIndexSql(const std::string& indexName);
    static bool batchExecuteSqlsWithDbPath(const std::vector<std::string>& sqls, const std::string& path);
    static bool updateDatabaseDescDbVerDbDesc(const std::string& path, const std::string& version,
                                              const std::string& description);

    // Names that go into statements: letters, digits and "_", not starting with a digit.
    static bool isPlainIdentifier(const std::string& name);
};
