/*
 * Routes blocks to a normal, a new or the main thread, or to a given permanent one. Each block is
 * wrapped in a task that hands it to the shared dispatcher on the target thread.
 */
#include "FXCore/X/Foundation/FXThreadDispatcher.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "platform/foundation/Exception.h"

std::shared_ptr<FXThreadDispatcher> FXThreadDispatcher::defaultDispatcher() {
    static auto* instance = new std::shared_ptr<FXThreadDispatcher>(new FXThreadDispatcher());
    return *instance;
}

void FXThreadDispatcher::executeBlock(FXBlock block) {
    if (block) block();
}

namespace {
FXThread::Task executeLater(FXBlock block) {
    return [block = std::move(block)]() mutable {
        // Moved out of the task, so the block's captures are released on the target thread once it
        // has run, not when the task object goes.
        FXThreadDispatcher::defaultDispatcher()->executeBlock(std::move(block));
    };
}
}  // namespace

void FXDispatchBlockToThreadType(int threadType, FXBlock block) {
    switch (threadType) {
        case 0:
            FXThreadManager::shareManager()->normalThread()->post(executeLater(std::move(block)));
            return;
        case 1:
            FXThread::detachNewThread(executeLater(std::move(block)));
            return;
        case 2:
            FXThread::mainThread()->post(executeLater(std::move(block)));
            return;
        default:
            throw platform::Exception(kFXMisuseFramework, "I don't know the dispatch thread type!");
    }
}

bool FXDispatchBlockToPermanentThread(const std::shared_ptr<FXThread>& thread, FXBlock block) {
    // Nothing is posted on false; the block is then destroyed without running.
    if (!FXThreadManager::shareManager()->isPermanentThread(thread)) return false;
    thread->post(executeLater(std::move(block)));
    return true;
}
