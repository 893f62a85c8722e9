#include "SekvoSDK/SekvoOperation.h"

#include <condition_variable>
#include <deque>
#include <future>

#include <pthread.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Shutdown.h"

struct SekvoThread::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> bodies;
    bool stopping = false;
    std::thread thread;
};

SekvoThread::SekvoThread() : state_(std::make_shared<State>()) {
    std::promise<std::thread::id> started;
    auto future = started.get_future();
    state_->thread = std::thread([this, &started] {
        started.set_value(std::this_thread::get_id());
        SekvoOperation::networkRequestThreadEntryPoint(*this);
    });
    id_ = future.get();
    // At exit the bodies already given run, then the thread ends before the statics they use.
    platform::Shutdown::add("the security component's worker", [state = state_] {
        {
            std::lock_guard lock(state->mutex);
            state->stopping = true;
        }
        state->wake.notify_all();
        platform::Shutdown::join(state->thread);
    });
}

void SekvoThread::perform(std::function<void()> body) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->bodies.push_back(std::move(body));
    }
    state_->wake.notify_one();
}

void SekvoThread::run() {
    auto state = state_;
    for (;;) {
        std::function<void()> body;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return !state->bodies.empty() || state->stopping; });
            if (state->bodies.empty()) return;
            body = std::move(state->bodies.front());
            state->bodies.pop_front();
        }
        body();
    }
}

SekvoOperation::SekvoOperation() = default;

SekvoThread& SekvoOperation::networkRequestThread() {
    // Made once; it lives until the exit stops it.
    static SekvoThread* thread = new SekvoThread;
    return *thread;
}

void SekvoOperation::networkRequestThreadEntryPoint(SekvoThread& thread) {
    pthread_setname_np(pthread_self(), thread.name().c_str());
    thread.run();
}

void SekvoOperation::start() {
    std::unique_lock guard(lock_);
    if (cancelled_) {
        guard.unlock();
        finishOperation();
        return;
    }
    excute_ = true;
    finish_ = false;
    auto self = shared_from_this();
    networkRequestThread().perform([self] { self->runBody(); });
}

void SekvoOperation::runBody() {
    std::unique_lock guard(lock_);
    if (cancelled_) {
        // A cancelled job does no work and reports nothing, but still leaves the queue.
        guard.unlock();
        finishOperation();
        return;
    }
    operationDidStart();
}

void SekvoOperation::operationDidStart() {
    std::lock_guard guard(lock_);
}

void SekvoOperation::finishOperation() {
    std::function<void()> handler;
    {
        std::lock_guard guard(lock_);
        if (finish_) return;
        excute_ = false;
        finish_ = true;
        std::lock_guard slot(slotMutex_);
        handler = std::move(finishedHandler_);
        finishedHandler_ = nullptr;
    }
    if (handler) handler();
}

void SekvoOperation::cancel() {
    std::lock_guard guard(lock_);
    if (finish_ || cancelled_) return;
    cancelled_ = true;
}

std::function<void()> SekvoOperation::customcompletionBlock() const {
    std::lock_guard slot(slotMutex_);
    return customcompletionBlock_;
}

void SekvoOperation::setCustomcompletionBlock(std::function<void()> block) {
    std::lock_guard slot(slotMutex_);
    customcompletionBlock_ = std::move(block);
}

std::optional<platform::Error> SekvoOperation::error() const {
    std::lock_guard slot(slotMutex_);
    return error_;
}

void SekvoOperation::setError(std::optional<platform::Error> error) {
    std::lock_guard slot(slotMutex_);
    error_ = std::move(error);
}

void SekvoOperation::setFinishedHandler(std::function<void()> handler) {
    std::lock_guard slot(slotMutex_);
    finishedHandler_ = std::move(handler);
}

void SekvoOperation::complete() {
    if (completed_.exchange(true)) return;
    if (auto block = customcompletionBlock()) block();
}

void SekvoOperation::installMainThreadCompletion(std::function<void(const std::shared_ptr<SekvoOperation>&)> onMain) {
    std::lock_guard guard(lock_);
    std::weak_ptr<SekvoOperation> weak = weak_from_this();
    setCustomcompletionBlock([weak, onMain = std::move(onMain)] {
        platform::Dispatch::main().async([weak, onMain] {
            auto self = weak.lock();
            if (!self) return;
            if (onMain) onMain(self);
            self->finishOperation();
        });
    });
}

void SekvoOperation::setCompletionBlockWithsuccessFailure(SuccessBlock success, FailureBlock failure) {
    installMainThreadCompletion([success = std::move(success), failure = std::move(failure)](
                                    const std::shared_ptr<SekvoOperation>& op) {
        sekvo::ResultCode code = op->resultCode();
        if (code != sekvo::code::Success) {
            if (failure) failure(op, code);
        } else if (success) {
            success(op);
        }
    });
}
