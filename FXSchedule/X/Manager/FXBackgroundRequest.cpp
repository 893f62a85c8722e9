#include "FXSchedule/X/Manager/FXBackgroundRequest.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"

std::shared_ptr<FXBackgroundRequest> FXBackgroundRequest::requestWithSequence(
    std::uint32_t sequence, const std::shared_ptr<FXManagerBase>& manager) {
    std::shared_ptr<FXBackgroundRequest> request(new FXBackgroundRequest());
    request->sequence_ = sequence;
    request->hostManager_ = manager;
    return request;
}

std::shared_ptr<FXBackgroundRequest> FXBackgroundRequest::copy() const {
    return requestWithSequence(sequence_, hostManager_.lock());
}

void FXBackgroundRequest::start() {
    inProgress_.store(true);
    finished_.store(false);
    auto self = shared_from_this();
    FXThreadManager::shareManager()->backgroundThread()->post([self] { self->main(); });
}

void FXBackgroundRequest::main() {
    auto delay = calculateDelayInterval();
    auto self = shared_from_this();
    if (delay > 0) {
        FXTRACE_FW(4, "background task executing after %d sec", delay);
        FXThread::current()->addTimer(static_cast<double>(delay), false, [self] { self->execute(); });
    } else {
        FXThread::current()->post([self] { self->execute(); });
    }
}

std::int64_t FXBackgroundRequest::delayIntervalForExecutingCount(std::int64_t n) {
    if (n >= 0 && n <= 4) return 0;
    if (n >= 5 && n <= 9) return 1;
    if (n >= 10 && n <= 14) return 2;
    if (n >= 15 && n <= 19) return 4;
    if (n >= 20 && n <= 99) return 5;
    if (n >= 100 && n <= 1999) return 7;
    if (n >= 2000 && n <= 5999) return 10;
    return 5;
}

std::int64_t FXBackgroundRequest::calculateDelayInterval() const {
    return delayIntervalForExecutingCount(FXManagerCenter::defaultCenter()->currentTaskCount());
}

void FXBackgroundRequest::execute() {
    auto manager = hostManager_.lock();
    auto session = manager ? manager->InnerUsingOperationSession(sequence_) : nullptr;
    if (!session) {
        finishRequest();  // canceled while queued
        return;
    }
    session->setBackgroundRequest(shared_from_this());
    FXTRACE_FW(3, "start to run actions in background, sequence[%d], source[%s]", sequence_,
               session->executingSource());
    manager->startToExecuteAction(session);
}

void FXBackgroundRequest::setFinishObserver(std::function<void()> observer) {
    std::lock_guard lock(observerLock_);
    finishObserver_ = std::move(observer);
}

void FXBackgroundRequest::finishRequest() {
    bool wasFinished = finished_.exchange(true);
    inProgress_.store(false);
    if (wasFinished) return;
    std::function<void()> observer;
    {
        std::lock_guard lock(observerLock_);
        observer = std::move(finishObserver_);
        finishObserver_ = nullptr;
    }
    if (observer) observer();
}

std::shared_ptr<FXBackgroundQueue> FXBackgroundQueue::create() {
    return std::shared_ptr<FXBackgroundQueue>(new FXBackgroundQueue());
}

void FXBackgroundQueue::addOperation(const std::shared_ptr<FXBackgroundRequest>& request) {
    std::weak_ptr<FXBackgroundQueue> weakSelf = shared_from_this();
    const FXBackgroundRequest* key = request.get();
    request->setFinishObserver([weakSelf, key] {
        if (auto queue = weakSelf.lock()) queue->requestFinished(key);
    });
    {
        std::lock_guard lock(lock_);
        waiting_.push_back(request);
    }
    startNextIfIdle();
}

std::size_t FXBackgroundQueue::operationCount() const {
    std::lock_guard lock(lock_);
    return waiting_.size() + (running_ ? 1 : 0);
}

void FXBackgroundQueue::startNextIfIdle() {
    std::shared_ptr<FXBackgroundRequest> next;
    {
        std::lock_guard lock(lock_);
        if (running_ || waiting_.empty()) return;
        next = waiting_.front();
        waiting_.pop_front();
        running_ = next;
    }
    next->start();
}

void FXBackgroundQueue::requestFinished(const FXBackgroundRequest* request) {
    {
        std::lock_guard lock(lock_);
        if (running_.get() != request) return;
        running_.reset();
    }
    startNextIfIdle();
}
