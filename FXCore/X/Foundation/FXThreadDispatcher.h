#pragma once
#include <memory>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"

// The receiver of every block that the dispatch functions post.
class FXThreadDispatcher : public FXObject {
public:
    static std::shared_ptr<FXThreadDispatcher> defaultDispatcher();
    // Runs the block; whatever the block holds is released when it returns.
    void executeBlock(FXBlock block);

private:
    FXThreadDispatcher() = default;
};

// 0: a normal thread, 1: a new detached thread for this block alone, 2: the
// main thread. Any other type raises "Misuse Framework". Never waits.
void FXDispatchBlockToThreadType(int threadType, FXBlock block);
// Posts to `thread` when it is a permanent thread (true); otherwise false.
bool FXDispatchBlockToPermanentThread(const std::shared_ptr<FXThread>& thread, FXBlock block);
