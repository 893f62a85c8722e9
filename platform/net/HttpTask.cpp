/*
 * Carries what the network side reports about one request to the caller's handlers. Head, data and
 * progress join a queue under mutex_, while the single outcome waits in a slot of its own until
 * that queue is empty. drain takes one item at a time under the lock and runs its handler after
 * letting go of it. Tasks with a queue schedule their own drain, at most one at a time; an inline
 * task schedules nothing and relies on a direct call of drain.
 */
#include "platform/net/HttpTask.h"

#include <atomic>

#include "platform/foundation/InFlight.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RequestObserver.h"
#include "platform/net/HttpError.h"
#include "platform/net/detail/Engine.h"

namespace platform {
namespace {
std::atomic<std::uint64_t> nextTaskId{1};
}

// queue_ is taken out of request_, which works because request_ is declared, and so initialised,
// before it.
HttpTask::HttpTask(Private, HttpRequest&& request, bool inlineDelivery)
    : identifier_(nextTaskId++),
      request_(std::move(request)),
      queue_(std::move(request_.queue)),
      inline_(inlineDelivery) {
    handlers_.onCompletion = std::move(request_.onCompletion);
    handlers_.onFailure = std::move(request_.onFailure);
    handlers_.onResponse = std::move(request_.onResponse);
    handlers_.onData = std::move(request_.onData);
    handlers_.onProgress = std::move(request_.onProgress);
    // A moved-from std::function holds an unspecified value, so each is set to null: request_
    // lives as long as the task and must not keep a handler's captures alive.
    request_.onCompletion = nullptr;
    request_.onFailure = nullptr;
    request_.onResponse = nullptr;
    request_.onData = nullptr;
    request_.onProgress = nullptr;
    // Matched by exactly one end, in drain, clearHandlersAndCancel or the destructor;
    // finalDelivered_ tells which of them still owes it.
    InFlight::begin();
    if (!queue_ && !inline_) {
        // One handle on the main queue for every request, instead of one made for each.
        static const std::shared_ptr<DispatchQueue> mainQueue(&Dispatch::main(), [](DispatchQueue*) {});
        // The empty deleter keeps this pointer from ever destroying the main queue, which it
        // doesn't own. An inline task without a queue leaves queue_ null, so nothing may schedule
        // a drain for it.
        queue_ = mainQueue;
    }
}

// Takes no lock, as the last reference is gone. A scheduled drain holds a reference too, so this
// can't run while one is waiting.
HttpTask::~HttpTask() {
    if (!finalDelivered_) InFlight::end();
    // Dropped undecided (its engine went): whoever heard it start hears it end.
    if (announced_ && !decided_) RequestObserver::ended(identifier_, RequestObserver::End::Cancelled, 0, "cancelled");
}

// Only the call that decides the outcome goes on to tell the engine; after a completion or an
// earlier cancel it returns at once. The engine is called with mutex_ released, since the mutex
// isn't recursive and a call back into the task would deadlock.
void HttpTask::cancel() {
    if (!fail(makeHttpError(HttpErrorCode::Cancelled, "cancelled"))) return;
    logCancelled();
    std::shared_ptr<net_detail::Engine> engine;
    {
        std::lock_guard lock(mutex_);
        engine = engine_.lock();
    }
    if (engine) engine->cancelled();
}

void HttpTask::clearHandlersAndCancel() {
    // Declared outside the locked block so that the handlers, and whatever their captures destroy,
    // go only after mutex_ is free.
    Handlers dropped;
    std::shared_ptr<net_detail::Engine> engine;
    bool undecided = false, announced = false;
    {
        std::lock_guard lock(mutex_);
        // Read before decided_ is overwritten below: a task already decided has had its end told
        // by decide, and must not have it told twice.
        undecided = !decided_;
        announced = announced_;
        silenced_ = true;
        decided_ = true;
        if (!finalDelivered_) InFlight::end();
        finalDelivered_ = true;
        events_.reset();
        outcome_.reset();
        progressQueued_ = false;
        dropped = std::move(handlers_);
        handlers_ = Handlers{};
        engine = engine_.lock();
    }
    if (undecided) {
        logCancelled();
        if (announced) RequestObserver::ended(identifier_, RequestObserver::End::Cancelled, 0, "cancelled");
    }
    if (engine) engine->cancelled();
}

// The end of a request cancelled before its outcome, beside the engine's lines
// of the others: whoever reads the log for requests under way sees it end.
void HttpTask::logCancelled() const { Log::system().debug("http {} cancelled", identifier_); }

bool HttpTask::isFinished() const {
    std::lock_guard lock(mutex_);
    return decided_;
}

// Also true after a normal completion or failure: any decided outcome counts as a reason to stop.
bool HttpTask::isCancelRequested() const { return isFinished(); }

HttpTask::Wants HttpTask::wants() const {
    std::lock_guard lock(mutex_);
    // Unlike head and progress, data isn't masked by decided_, so finished has to be looked at
    // beside it.
    return {decided_, !decided_ && handlers_.onResponse != nullptr, handlers_.onData != nullptr,
            !decided_ && handlers_.onProgress != nullptr};
}

void HttpTask::postHead(HttpResponse head) {
    std::lock_guard lock(mutex_);
    // Nothing joins the queue once the outcome is decided, which keeps the outcome last.
    if (decided_) return;
    post(HeadEvent{std::move(head)});
}

void HttpTask::postData(const std::uint8_t* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    if (decided_) return;
    // A chunk that waits at the back of the queue takes the next one too, up
    // to a size the allocator serves from its heap: a buffer grown without
    // bound is mapped afresh, page by page, on every growth.
    constexpr std::size_t kMergedChunk = 64 * 1024;
    if (events_ && !events_->empty()) {
        // Only the very last event can grow, so a head or progress event in between keeps its
        // place. With 40,000 bytes waiting, 20,000 more are merged (60,000 of 65,536), but a
        // further 10,000 start a new chunk. A chunk being delivered has already left the queue and
        // is never touched.
        if (auto* pending = std::get_if<DataEvent>(&events_->back()); pending && pending->chunk.size() + size <= kMergedChunk) {
            pending->chunk.insert(pending->chunk.end(), data, data + size);
            return;
        }
    }
    post(DataEvent{Bytes(data, data + size)});
}

void HttpTask::postProgress(const HttpProgress& progress) {
    std::lock_guard lock(mutex_);
    if (decided_) return;
    // The queued event is a mere marker and the counts are read when it is delivered. Posts of
    // 100, 200 and 300 bytes before a drain give one call, with 300.
    progress_ = progress;
    if (progressQueued_) return;
    progressQueued_ = true;
    post(ProgressEvent{});
}

// The first outcome wins: complete, fail and cancel may race, and each later one gets false and
// changes nothing.
bool HttpTask::decide(Outcome outcome) {
    // What the observers are told, taken before the outcome moves: told after the
    // lock, and so after the start that was told under it.
    auto how = RequestObserver::End::Answered;
    int status = 0;
    std::string why;
    {
        std::lock_guard lock(mutex_);
        if (decided_) return false;
        decided_ = true;
        if (announced_) {
            if (auto* done = std::get_if<CompletionEvent>(&outcome)) {
                status = done->response.status;
            } else {
                const Error& error = std::get<FailureEvent>(outcome).error;
                how = isHttpError(error, HttpErrorCode::Cancelled) ? RequestObserver::End::Cancelled
                                                                   : RequestObserver::End::Failed;
                why = error.message;
            }
        }
        outcome_.emplace(std::move(outcome));
        // An inline task is drained by its blocking caller, so it needs no turn on a queue.
        if (!inline_) scheduleDrainLocked();
        if (!announced_) return true;
    }
    RequestObserver::ended(identifier_, how, status, why);
    return true;
}

bool HttpTask::complete(HttpResponse response) { return decide(CompletionEvent{std::move(response)}); }

bool HttpTask::fail(Error error) { return decide(FailureEvent{std::move(error)}); }

void HttpTask::post(Event event) {
    if (!events_) events_.emplace();
    events_->push_back(std::move(event));
    if (!inline_) scheduleDrainLocked();
}

// Needs mutex_ held. The flag stays set until drain finds nothing left, so events posted meanwhile
// are picked up by the drain already due. The shared pointer keeps the task alive until then.
void HttpTask::scheduleDrainLocked() {
    if (drainScheduled_) return;
    drainScheduled_ = true;
    if (auto* batch = DeliveryBatch::current(); batch && queue_.get() == &Dispatch::main()) {
        batch->tasks_.push_back(shared_from_this());
        return;
    }
    queue_->async([self = shared_from_this()] { self->drain(); });
}

HttpTask::DeliveryBatch*& HttpTask::DeliveryBatch::current() {
    thread_local DeliveryBatch* batch = nullptr;
    return batch;
}

// The list a batch of this thread's had, kept for the next, which then grows none.
std::vector<std::shared_ptr<HttpTask>>& HttpTask::DeliveryBatch::spare() {
    thread_local std::vector<std::shared_ptr<HttpTask>> list;
    return list;
}

// Becomes this thread's current batch and remembers the one around it, so batches can nest. An
// inner batch finds the spare list already taken and starts with an empty one.
HttpTask::DeliveryBatch::DeliveryBatch() : outer_(std::exchange(current(), this)) { tasks_.swap(spare()); }

HttpTask::DeliveryBatch::~DeliveryBatch() {
    // Restored before the loop: a handler that schedules another drain would otherwise append to
    // tasks_ while it is being walked, invalidating the iteration.
    current() = outer_;
    // The handlers run after the engine's work of the turn, never inside it:
    // one that starts or cancels a request finds the engine as it is between turns.
    for (auto& task : tasks_) {
        // During unwinding the handlers aren't run here; each drain goes to its queue instead.
        if (std::uncaught_exceptions())
            task->queue_->async([task] { task->drain(); });
        else
            task->drain();
    }
    // Cleared first, so that the kept list holds capacity only and no task stays alive through it.
    tasks_.clear();
    if (tasks_.capacity() > spare().capacity()) tasks_.swap(spare());
}

bool HttpTask::finalDelivered() const {
    std::lock_guard lock(mutex_);
    return finalDelivered_;
}

void HttpTask::dropHandlers() {
    // Declared before the lock, hence destroyed after it: the handlers' captures are released with
    // mutex_ free. An outcome still waiting is later drained without a call.
    Handlers dropped;
    std::lock_guard lock(mutex_);
    dropped = std::move(handlers_);
    handlers_ = Handlers{};
}

// Loops until both the queue and the outcome slot are empty. If clearHandlersAndCancel has emptied
// them, it returns with result untouched, holding neither response nor error.
void HttpTask::drain(HttpResult* result) {
    for (;;) {
        std::optional<Event> event;
        std::optional<Outcome> outcome;
        HttpProgress progress;
        Handlers handlers;  // copies of what this event needs; all of them for the outcome
        {
            std::lock_guard lock(mutex_);
            if (events_ && !events_->empty()) {
                event.emplace(std::move(events_->front()));
                events_->pop_front();
                if (std::holds_alternative<ProgressEvent>(*event)) {
                    // Cleared before the handler runs, so progress posted during that call queues
                    // a fresh event.
                    progressQueued_ = false;
                    progress = progress_;
                    handlers.onProgress = handlers_.onProgress;
                } else if (std::holds_alternative<HeadEvent>(*event)) {
                    handlers.onResponse = handlers_.onResponse;
                } else {
                    handlers.onData = handlers_.onData;
                }
            } else if (outcome_) {
                outcome = std::move(outcome_);
                // Moving from an optional leaves it engaged, so without the reset the next pass
                // would deliver an emptied outcome again.
                outcome_.reset();
                if (!finalDelivered_) InFlight::end();
                finalDelivered_ = true;
                handlers = std::move(handlers_);
                handlers_ = Handlers{};
            } else {
                // Cleared under the same lock that found nothing to deliver; a post that comes
                // right after sees false and schedules a new drain, so no event is stranded.
                drainScheduled_ = false;
                return;
            }
        }
        // Handlers run without mutex_, so they may call cancel or other methods of this task. One
        // that throws is logged and the loop goes on, so a throwing onData doesn't cost the caller
        // the outcome.
        try {
            if (event) {
                std::visit(
                    [&](auto& e) {
                        using E = std::decay_t<decltype(e)>;
                        if constexpr (std::is_same_v<E, HeadEvent>) {
                            if (handlers.onResponse) handlers.onResponse(e.head);
                        } else if constexpr (std::is_same_v<E, DataEvent>) {
                            if (handlers.onData) handlers.onData(e.chunk);
                        } else {
                            if (handlers.onProgress) handlers.onProgress(progress);
                        }
                    },
                    *event);
            } else if (auto* c = std::get_if<CompletionEvent>(&*outcome)) {
                if (handlers.onCompletion) handlers.onCompletion(c->response);
            } else if (handlers.onFailure) {
                handlers.onFailure(std::get<FailureEvent>(*outcome).error);
            }
        } catch (const std::exception& e) {
            Log::system().error("http task {}: a handler threw: {}", identifier_, e.what());
        } catch (...) {
            Log::system().error("http task {}: a handler threw", identifier_);
        }
        // Moved out only after the handler has returned, because it read the same object by
        // reference.
        if (outcome && result) {
            if (auto* c = std::get_if<CompletionEvent>(&*outcome))
                result->response = std::move(c->response);
            else
                result->error = std::move(std::get<FailureEvent>(*outcome).error);
        }
    }
}

}  // namespace platform
