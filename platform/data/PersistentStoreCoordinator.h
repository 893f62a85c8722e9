#pragma once
// Keeps the records of an object model in one SQLite file. Tables and columns
// come from the model only; every value travels as a bound parameter.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/ObjectModel.h"
#include "platform/data/SqliteFiles.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace SQLite {
class Database;
}

namespace platform::data {

inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
enum StoreErrorCode : long {
    kStoreFileCorrupt = 259,
    kNoPersistentStore = 134020,
    kStoreSaveFailed = 134030,
    kIncompatibleModel = 134100,
};

class PersistentStoreCoordinator {
public:
    using Row = std::map<std::string, Value>;
    struct StoredRow {
        std::int64_t id;
        Row values;
    };
    struct Changes {
        struct Insert {
            std::string entity;
            Row values;
        };
        struct Update {
            std::string entity;
            std::int64_t id;
            Row values;  // only the changed attributes
        };
        struct Delete {
            std::string entity;
            std::int64_t id;
        };
        std::vector<Insert> inserts;
        std::vector<Update> updates;
        std::vector<Delete> deletes;
    };

    explicit PersistentStoreCoordinator(std::shared_ptr<const ObjectModel> model);
    ~PersistentStoreCoordinator();

    const std::shared_ptr<const ObjectModel>& model() const { return model_; }

    // Opens (or creates) the store file and brings its tables to the model: a
    // new entity gets its table, a new attribute one added column. A file that is
    // no database (damaged) is moved aside and the store starts empty
    // (setAside() says so). A model change beyond that (an attribute changing
    // type) is an error, and the file is left untouched. A store that could
    // not be opened or made (a full disk) is tried again at each fetch and
    // apply until it opens, so that room given back serves the same run.
    std::optional<Error> addSQLiteStore(const std::filesystem::path& path);
    // The damaged file the last addSQLiteStore moved aside, if it did.
    std::optional<SqliteDamage> setAside() const;
    bool hasStore() const;
    std::optional<std::filesystem::path> storePath() const;
    // Closes the store; the file stays.
    void removeStore();

    std::optional<Error> fetchRows(const std::string& entity, std::vector<StoredRow>& out) const;
    std::optional<Error> fetchRow(const std::string& entity, std::int64_t id, std::optional<Row>& out) const;
    // Applies all changes in one transaction; `insertedIds` receives the new
    // ids in the order of `changes.inserts`.
    std::optional<Error> apply(const Changes& changes, std::vector<std::int64_t>& insertedIds);

private:
    // With the mutex held; the store opened lazily is state a fetch may set.
    std::optional<Error> addLocked(const std::filesystem::path& path) const;
    bool openedLocked() const;

    std::shared_ptr<const ObjectModel> model_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<SQLite::Database> db_;
    mutable std::filesystem::path path_;
    mutable std::optional<SqliteDamage> setAside_;
    mutable std::optional<std::filesystem::path> pending_;
};

}  // namespace platform::data
