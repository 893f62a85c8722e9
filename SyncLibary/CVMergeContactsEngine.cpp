#include "SyncLibary/CVMergeContactsEngine.h"

#include <thread>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/foundation/Shutdown.h"

namespace {
// The write thread this thread is, while it writes.
thread_local std::shared_ptr<CVMergeContactsEngine::WriteThread> currentWrite;
}  // namespace

std::shared_ptr<CVMergeContactsEngine> CVMergeContactsEngine::create() {
    auto engine = std::shared_ptr<CVMergeContactsEngine>(new CVMergeContactsEngine());
    CVBasicManager::model()->writeLocalLog(fmt::format("{},{},{}\n", NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm:ss"),
                                                       "CVMergeContactsEngine", "init"));
    CVSyncLibraryManager::sharedAddrBook()->delegate = std::static_pointer_cast<CVAddrBookDelegate>(engine);
    engine->setSyncAction(0);
    return engine;
}

bool CVMergeContactsEngine::start() { return startAction(0); }

bool CVMergeContactsEngine::isWriteThreadExecuting() const {
    auto thread = writecontactThread;
    return thread && thread->executing;
}

void CVMergeContactsEngine::cancelWithObject(const std::string& object) {
    CVSyncNetworkEngine::cancelWithObject(object);
    if (isWriteThreadExecuting()) return;  // the address book's stop reports it
    shouldCancel();
}

void CVMergeContactsEngine::writeContactsInBackground() {
    if (auto earlier = writecontactThread; earlier && earlier->executing) earlier->cancelled = true;
    auto thread = std::make_shared<WriteThread>();
    writecontactThread = thread;
    auto engine = self<CVMergeContactsEngine>();
    platform::Shutdown::detach([engine, thread] {
        currentWrite = thread;
        if (!thread->cancelled) engine->writeBack();
        thread->executing = false;
        currentWrite.reset();
    });
}

void CVMergeContactsEngine::allDataControlFinished() {
    if (currentWrite && currentWrite->cancelled) return;  // a later answer took over
    CVFullSyncEngine::allDataControlFinished();
    if (auto thread = writecontactThread) {
        if (thread->executing && thread != currentWrite) thread->cancelled = true;
        writecontactThread.reset();
    }
}
