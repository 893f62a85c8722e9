#pragma once
// The model of a database description: fields, indexes and tables.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FXDBFieldInfo {
public:
    std::string name;
    std::int32_t type = 4;  // 0 INTEGER, 1 TEXT, 2 REAL, 3 BLOB, 4 anything else
    std::string typeString;
    std::optional<std::string> constraintString;  // upper-cased
    bool noImport = false;                        // AUTOINCREMENT: the database fills it

    static std::int32_t typeCodeOf(const std::string& typeText);
    std::string description() const;
};

class FXDBIndexInfo {
public:
    std::string idxName;
    std::string tblName;
    std::string fields;
    bool unique = false;

    std::string sqlOfCreateIndex() const;
    std::string description() const;
};

class FXDBTableInfo {
public:
    std::string tableName;
    std::string dbName;
    std::string dbFileFullPath;
    std::map<std::string, std::shared_ptr<FXDBFieldInfo>> fieldInfos;
    std::map<std::string, std::shared_ptr<FXDBIndexInfo>> indexInfos;
    std::vector<std::shared_ptr<FXDBFieldInfo>> fieldSequence;

    // The CREATE TABLE statement and one CREATE INDEX per index; nothing for
    // a table without a name.
    std::optional<std::vector<std::string>> sqlsOfCreateTable() const;
    std::string description() const;
};
