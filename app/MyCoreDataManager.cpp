/*
 * Builds a store stack in order: model, coordinator with its SQLite store, main context. Each
 * stage is made from the one before on first request and cached in a member, and mutex_ guards
 * those three pointers. The public getters take the lock, while the Locked helpers expect the
 * caller to hold it. Saves and merges run after the lock is released. clearCoreData empties all
 * three members, so the next request starts again from the model.
 */
#include "app/MyCoreDataManager.h"

#include "app/LifeAccount.h"
#include "app/NotificationFolder.h"
#include "app/NotificationInfo.h"
#include "app/PXContact.h"
#include "app/PXIMFriendApply.h"
#include "app/RedBadge.h"
#include "platform/data/ManagedObjectContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserNotices.h"

using namespace platform;
using namespace platform::data;

namespace {

template <class Entity>
void registerEntity() {
    // The captureless lambda is a factory that makes an Entity under its own entity name.
    ManagedObject::registerEntityClass(Entity::entityName(), [] { return std::make_shared<Entity>(); });
}

void registerEntityClasses() {
    registerEntity<LifeAccount>();
    registerEntity<NotificationFolder>();
    registerEntity<NotificationInfo>();
    registerEntity<RedBadge>();
    registerEntity<PXContact>();
    registerEntity<PXIMFriendApply>();
}

void logUnresolved(const Error& error) {
    Log::system().error("Unresolved error {}, {{NSLocalizedDescription = \"{}\";}}", MyCoreDataManager::describe(error),
                        error.message);
}

}  // namespace

MyCoreDataManager& MyCoreDataManager::getInstance() {
    // Nothing deletes the instance, so code that runs during process exit can still use it.
    static MyCoreDataManager* instance = new MyCoreDataManager();  // lives for the process
    return *instance;
}

MyCoreDataManager::MyCoreDataManager() {
    // Classes are registered first, so the factories are in place before a context exists that
    // could create objects. Nothing called from this constructor may call getInstance, whose
    // static is still being initialised.
    registerEntityClasses();
    mainMOC();
    managedObjectModel();
}

std::string MyCoreDataManager::describe(const Error& error) {
    return "Error Domain=" + error.domain + " Code=" + std::to_string(error.code) + " \"" + error.message + "\"";
}

std::filesystem::path MyCoreDataManager::applicationDocumentsDirectory() const { return Files::documentsDir(); }

std::filesystem::path MyCoreDataManager::storePath() const { return applicationDocumentsDirectory() / kStoreFileName; }

std::shared_ptr<const ObjectModel> MyCoreDataManager::managedObjectModel() {
    std::lock_guard lock(mutex_);
    return modelLocked();
}

std::shared_ptr<const ObjectModel> MyCoreDataManager::modelLocked() {
    if (model_) return model_;
    auto folder = Bundle::main()->pathForResource(kModelName, "momd");
    // A missing resource and a failed load end in the same log line. model_ is assigned only after
    // load returns, so a failure leaves it null.
    try {
        if (!folder) throw Exception("NSInvalidArgumentException", std::string("no model resource ") + kModelName + ".momd");
        model_ = std::make_shared<const ObjectModel>(ObjectModel::load(*folder / (std::string(kModelName) + ".json")));
    } catch (const Exception& e) {
        logUnresolved(Error{kCocoaErrorDomain, kIncompatibleModel, e.reason()});
    }
    return model_;
}

std::shared_ptr<PersistentStoreCoordinator> MyCoreDataManager::persistentStoreCoordinator() {
    std::lock_guard lock(mutex_);
    return coordinatorLocked();
}

std::shared_ptr<PersistentStoreCoordinator> MyCoreDataManager::coordinatorLocked() {
    if (coordinator_) return coordinator_;
    auto model = modelLocked();
    if (!model) return nullptr;
    // The member is set before the store is added, so a store that fails to open is logged once
    // and not tried again until clearCoreData.
    coordinator_ = std::make_shared<PersistentStoreCoordinator>(model);
    if (auto error = coordinator_->addSQLiteStore(storePath())) logUnresolved(*error);
    if (coordinator_->setAside()) UserNotices::post("本机保存的缴费账户和消息已损坏，已清空，请重新添加");
    return coordinator_;
}

std::shared_ptr<ManagedObjectContext> MyCoreDataManager::mainMOC() {
    std::lock_guard lock(mutex_);
    if (mainMOC_) return mainMOC_;
    if (auto coordinator = coordinatorLocked()) mainMOC_ = ManagedObjectContext::create(coordinator);
    return mainMOC_;
}

std::shared_ptr<ManagedObjectContext> MyCoreDataManager::createBackgroundMoc() {
    auto coordinator = persistentStoreCoordinator();
    return coordinator ? ManagedObjectContext::create(coordinator) : nullptr;
}

std::optional<Error> MyCoreDataManager::saveMainContext() {
    std::shared_ptr<ManagedObjectContext> context;
    {
        // Only the pointer is copied under the lock. The copy keeps the context alive during the
        // save even if clearCoreData runs meanwhile, and reading the member directly avoids
        // building a stack just to save.
        std::lock_guard lock(mutex_);
        context = mainMOC_;
    }
    if (!context || !context->hasChanges()) return std::nullopt;
    auto error = context->save();
    if (error) logUnresolved(*error);
    return error;
}

void MyCoreDataManager::clearCoreData() {
    std::lock_guard lock(mutex_);
    auto path = storePath();
    // The store is detached before its files are deleted, and only when the coordinator really has
    // it at this path.
    if (coordinator_ && coordinator_->storePath() == path) coordinator_->removeStore();
    std::error_code ignored;
    // The empty suffix is the database itself, the others are SQLite's side files. A journal left
    // behind could be applied to the next database of that name. The error_code overload keeps
    // absent files from throwing.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix, ignored);
    coordinator_.reset();
    model_.reset();
    mainMOC_.reset();
}

void MyCoreDataManager::mocDidSave(const Notification& notification) {
    if (auto context = mainMOC()) context->mergeChangesFromContextDidSaveNotification(notification);
}
