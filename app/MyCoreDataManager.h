#pragma once
// The application's object store: the model "DataBase" (resource
// DataBase.momd/DataBase.json), one SQLite store Documents/DataBase.sqlite and
// the main context, built lazily and kept until clearCoreData (sign-out).
//
// A store that cannot be opened with the model (a damaged file, a change that
// lightweight migration cannot make) is logged and left untouched: the
// coordinator then has no store, fetches fail (lists stay empty) and saves
// fail with the log line.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace platform {
struct Notification;
}  // namespace platform
namespace platform::data {
class ManagedObjectContext;
class ObjectModel;
class PersistentStoreCoordinator;
}  // namespace platform::data

class MyCoreDataManager {
public:
    static constexpr const char* kModelName = "DataBase";
    static constexpr const char* kStoreFileName = "DataBase.sqlite";

    // Created once, safely against concurrent first calls; builds the stack.
    static MyCoreDataManager& getInstance();

    // Null while there is no coordinator (the model could not be loaded);
    // a later call tries again.
    std::shared_ptr<platform::data::ManagedObjectContext> mainMOC();
    std::shared_ptr<const platform::data::ObjectModel> managedObjectModel();
    // Kept even when its store could not be added.
    std::shared_ptr<platform::data::PersistentStoreCoordinator> persistentStoreCoordinator();

    // A new context on the same coordinator, owned by the caller and used on
    // one thread only; null when there is no coordinator.
    std::shared_ptr<platform::data::ManagedObjectContext> createBackgroundMoc();
    // Saves the main context when it has unsaved changes; a failure is logged
    // and the changes stay. Returns the failure.
    std::optional<platform::Error> saveMainContext();
    // Removes the store from the coordinator, deletes its file (and its
    // journal) and drops coordinator, model and main context.
    void clearCoreData();
    std::filesystem::path applicationDocumentsDirectory() const;
    std::filesystem::path storePath() const;
    // Merges another context's did-save notification into the main context
    // (main thread).
    void mocDidSave(const platform::Notification& notification);

    // "Error Domain=... Code=... \"...\"", as the store's log lines show errors.
    static std::string describe(const platform::Error& error);

private:
    MyCoreDataManager();
    std::shared_ptr<const platform::data::ObjectModel> modelLocked();
    std::shared_ptr<platform::data::PersistentStoreCoordinator> coordinatorLocked();

    std::recursive_mutex mutex_;
    std::shared_ptr<const platform::data::ObjectModel> model_;
    std::shared_ptr<platform::data::PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<platform::data::ManagedObjectContext> mainMOC_;
};
