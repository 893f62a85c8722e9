/*
 * Builds the SQL that creates a described table and its indexes, and renders fields, indexes and
 * tables as text. The table joins the column texts itself and asks its index objects for their
 * statements. Nothing is executed here; the strings go back to the caller.
 */
#include "FXCore/X/Database/FXDBTableInfo.h"

#include <algorithm>
#include <cctype>

#include "FXCore/X/Foundation/FXFormat.h"

// The match ignores case but takes the whole text: "integer" gives 0, while "VARCHAR(20)" gives 4.
// Different types outside the four names therefore share code 4 and compare as equal.
std::int32_t FXDBFieldInfo::typeCodeOf(const std::string& typeText) {
    std::string upper = typeText;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "INTEGER") return 0;
    if (upper == "TEXT") return 1;
    if (upper == "REAL") return 2;
    if (upper == "BLOB") return 3;
    return 4;
}

std::string FXDBFieldInfo::description() const {
    return FXFormat("FXDBFieldInfo<%p>{name:%@, type:%d, typeString:%@, constraintString:%@, noImport:%d}",
                    static_cast<const void*>(this), name, type, typeString, constraintString, noImport);
}

std::string FXDBIndexInfo::sqlOfCreateIndex() const {
    return FXFormat("CREATE %@ INDEX %@ ON %@(%@)", unique ? "UNIQUE" : "", idxName, tblName, fields);
}

std::string FXDBIndexInfo::description() const {
    return FXFormat("FXDBIndexInfo<%p>:{idxName:%@, tblName:%@, fields:%@, unique:%d}", static_cast<const void*>(this),
                    idxName, tblName, fields, unique);
}

std::optional<std::vector<std::string>> FXDBTableInfo::sqlsOfCreateTable() const {
    if (tableName.empty()) return std::nullopt;
    std::string columns;
    // Column order comes from fieldSequence, since the fieldInfos map iterates sorted by name.
    for (const auto& field : fieldSequence) {
        if (!columns.empty()) columns += ",";
        columns += FXFormat("%@ %@ %@", field->name, field->typeString, field->constraintString.value_or(""));
    }
    // The table statement goes first, because an index can be created only on a table that exists.
    std::vector<std::string> sqls{FXFormat("CREATE TABLE %@(", tableName) + columns + ")"};
    for (const auto& [name, index] : indexInfos) sqls.push_back(index->sqlOfCreateIndex());
    return sqls;
}

std::string FXDBTableInfo::description() const {
    std::string fields, indexes, sequence;
    for (const auto& [k, f] : fieldInfos) fields += k + ":" + f->description() + ";";
    for (const auto& [k, i] : indexInfos) indexes += k + ":" + i->description() + ";";
    for (const auto& f : fieldSequence) sequence += f->description() + ";";
    return FXFormat("FXDBTableInfo<%p>{tableName:%@, dbName:%@, dbFileFullPath:%@, fieldInfos:%@, indexInfos:%@, "
                    "fieldSequence:%@}",
                    static_cast<const void*>(this), tableName, dbName, dbFileFullPath, fields, indexes, sequence);
}
