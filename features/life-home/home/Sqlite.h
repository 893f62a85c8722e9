#pragma once
// The life-module cache: one connection to "shenghuo.db" and its grid table
// of modules (id, texts, the user's order, home-grid and new flags). Several
// objects may be open on one file; every statement is prepared, run and
// finished inside its call, values always bound, the table name quoted.
//
// The columns are the module record's fields (its "life" prefix left off:
// lifeModuleId is the column moduleId), then the cache's own desktop and
// isNew. Rows come back as objects of the twelve columns' texts ("sequence"
// as decimal text), ascending by the integer sequence. A record's value is
// stored as the service wrote it (a number as its decimal text), a missing
// or null one as "" ("0" for the id).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/life/QueryLifeModuleList3181.pb.h"
#include "platform/foundation/ValueForward.h"

namespace SQLite {
class Database;
}

class Sqlite {
public:
    using Text = std::optional<std::string>;
    using Record = QueryLifeModuleList::Reply::ItemList;
    // The columns in their order, numbered from 1.
    enum class Column { ModuleId = 1, ModuleName, ModuleDesc, ModuleStatus, Discount, ModuleType, H5Url, ImgUrl,
                        Sequence, UpdateTime, Desktop, IsNew };
    static const std::string& name(Column column);
    // A row's text in that column ("" when it has none).
    static std::string rowText(const platform::Value& row, Column column);
    // The twelve data columns of a row, for the inserts and the full update.
    struct Columns {
        Text moduleId, moduleName, moduleDesc, moduleStatus, discount, moduleType, h5Url, imgUrl;
        std::int32_t sequence = 0;
        Text updateTime, desktop, isNew;
    };
    static constexpr const char* kTable = "shenghuogrid";
    // The home grid holds the first eleven places.
    static constexpr std::int32_t kDesktopPlaces = 11;

    Sqlite();
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Opens the file, creating it when missing; logs "Faile to open database!" when it cannot.
    // A file that cannot be opened, or cannot take the table, is replaced by a
    // cache in memory for the rest of the run, shared by every object opened on it.
    bool openDataBase(const Text& path);
    bool createTable(const Text& table);
    void closeDataBase();
    bool isOpen() const { return db_ != nullptr; }

    // Inserts; false when nothing was stored. A record given as an object is
    // read through the record's schema, its values as the service wrote them.
    bool insertDataShenghuoByDicAndNumIsNew(const Text& table, const Record& record, std::int32_t num, const Text& isNew);
    bool insertDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const Record& record, std::int32_t sequence,
                                                           const Text& desktop, const Text& isNew);
    bool insertDataShenghuoByDicAndNumIsNew(const Text& table, const platform::Value& record, std::int32_t num,
                                            const Text& isNew);
    bool insertDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const platform::Value& record,
                                                           std::int32_t sequence, const Text& desktop,
                                                           const Text& isNew);
    bool insertStoreDataShenghuoByDicSetSequenceSetDesktopIsNew(const Text& table, const platform::Value& record,
                                                                std::int32_t sequence, const Text& desktop,
                                                                const Text& isNew);
    bool insertDataShenghuoSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
        const Text& table, const Columns& columns);
    bool insertDataShenghuoByArray(const Text& table, const platform::Value& records);

    // Readers: nothing for a missing table name or a failed read.
    std::optional<platform::Value> getShenghuoData(const Text& table);
    std::optional<platform::Value> getShenghuoDataByDesktop(const Text& table, const Text& desktop);

    bool updataShenghuoDataSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(
        const Text& table, const Columns& columns);
    // One column by name; "sequence" takes only integer text. An unknown
    // column is refused (false, nothing run); a missing input runs nothing (true).
    bool updataShenghuoDataSetModuleIdSetKeySetValue(const Text& table, const Text& moduleId, const Text& key,
                                                     const Text& value);
    bool updataShenghuoDataSetModuleIdSetValue(const Text& table, const Text& moduleId, const Text& desktop);

    void deleteShenghuoDataByModuleId(const Text& table, const Text& moduleId);
    void deleteAllData(const Text& table);

    // The column's number, moduleId 1 ... isNew 12; any other name gives 1.
    static int getSqliteRow(const Text& column);
    // A record as the object the service or the bundled list gives it.
    static Record recordOf(const platform::Value& record);
    // A record's twelve columns with the cache's own values.
    static Columns columnsOf(const Record& record, std::int32_t sequence, const Text& desktop, const Text& isNew);

private:
    bool insertRows(const Text& table, const std::vector<Columns>& rows);
    std::optional<platform::Value> read(const Text& table, const Text& desktop);
    void runDelete(const std::string& sql, const Text& moduleId, const char* prepareFailure);
    bool update(const Text& table, const std::string& column, const Text& moduleId, const platform::Value& value);

    bool openMemoryCache(const std::string& uri);
    bool useMemoryCache(const std::string& why);
    // Whether the file's folder can take nothing (the user is told, once a run).
    bool unwritable() const;

    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
};
