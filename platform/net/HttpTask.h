#pragma once
// A request in flight. The client holds it until it has reported; a caller may
// keep it to cancel the request.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

namespace net_detail {
class Engine;
struct Attempt;
}

class HttpTask : public std::enable_shared_from_this<HttpTask> {
public:
    // Use HttpClient::start; public for make_shared. The request is moved in
    // once, not passed on by value: it is a large record, made for each request.
    struct Private {};
    HttpTask(Private, HttpRequest&& request, bool inlineDelivery);
    ~HttpTask();

    std::uint64_t identifier() const { return identifier_; }
    // Set at the start and never changed, so safe to read from any thread.
    const std::string& url() const { return request_.url; }
    const std::string& method() const { return request_.method; }

    // Ends the request with the failure Cancelled, unless its outcome is
    // already decided (then that outcome is still reported).
    void cancel();
    // Drops every handler first, then stops the request: nothing more is
    // reported, whatever was under way.
    void clearHandlersAndCancel();

    // True once the outcome is decided (it may not have been delivered yet).
    bool isFinished() const;

private:
    friend class net_detail::Engine;
    friend struct net_detail::Attempt;
    friend class HttpClient;

    struct HeadEvent { HttpResponse head; };
    struct DataEvent { Bytes chunk; };
    struct ProgressEvent {};
    struct CompletionEvent { HttpResponse response; };
    struct FailureEvent { Error error; };
    using Event = std::variant<HeadEvent, DataEvent, ProgressEvent>;
    using Outcome = std::variant<CompletionEvent, FailureEvent>;

    struct Handlers {
        std::function<void(const HttpResponse&)> onCompletion;
        std::function<void(const Error&)> onFailure;
        std::function<void(const HttpResponse&)> onResponse;
        std::function<void(const Bytes&)> onData;
        std::function<void(const HttpProgress&)> onProgress;
    };

    // From the network side.
    void postHead(HttpResponse head);
    void postData(const std::uint8_t* data, std::size_t size);
    void postProgress(const HttpProgress& progress);
    // False when the outcome was already decided (cancelled).
    bool complete(HttpResponse response);
    bool fail(Error error);
    bool decide(Outcome outcome);
    bool isCancelRequested() const;
    void logCancelled() const;
    // What the network side asks of a task as a try starts, under one lock.
    struct Wants {
        bool finished = false, head = false, data = false, progress = false;
    };
    Wants wants() const;

    void post(Event event);            // under mutex_
    void scheduleDrainLocked();
    // While the engine takes a turn on the main loop, the main-queue tasks
    // that have something to report are drained once the turn is over, in
    // place of a turn of their own each.
    class DeliveryBatch {
    public:
        DeliveryBatch();
        ~DeliveryBatch();  // drains them
        DeliveryBatch(const DeliveryBatch&) = delete;
        DeliveryBatch& operator=(const DeliveryBatch&) = delete;

    private:
        friend class HttpTask;
        static DeliveryBatch*& current();  // this thread's
        static std::vector<std::shared_ptr<HttpTask>>& spare();
        std::vector<std::shared_ptr<HttpTask>> tasks_;
        DeliveryBatch* outer_;
    };
    // Delivers the queued events on the calling thread; the final outcome of
    // an inline (blocking) task is moved into `result`.
    void drain(HttpResult* result = nullptr);
    bool finalDelivered() const;
    void dropHandlers();

    const std::uint64_t identifier_;
    HttpRequest request_;  // its handlers moved into handlers_; its URL and method stay as they came
    std::shared_ptr<DispatchQueue> queue_;
    const bool inline_;
    std::weak_ptr<net_detail::Engine> engine_;
    std::size_t liveSlot_ = 0;  // its place among the engine's live tasks, under the engine's lock
    bool live_ = false;
    // When the request as a whole runs out, from its first try on: the engine's thread only.
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    std::chrono::milliseconds deadlineLength_{0};
    // Where the redirects followed so far lead the next try: the engine's thread only.
    struct Redirected {
        std::string url;           // empty: the request's own
        int count = 0;
        bool asGet = false;        // the method became GET, without the body
        bool otherOrigin = false;  // not the request's origin: none of its own headers go
    };
    Redirected redirected_;
    std::uint64_t replyLimit_ = 0;  // bytes of a body kept in memory; 0: none. The engine's thread only.
    std::uint64_t downloadLimit_ = 0;  // bytes of a download's file; 0: none. The engine's thread only.

    mutable std::mutex mutex_;
    Handlers handlers_;
    // What streams in before the outcome, made only for a request that
    // streams; the outcome waits apart and goes once they have all gone.
    std::optional<std::deque<Event>> events_;
    std::optional<Outcome> outcome_;
    HttpProgress progress_;
    bool progressQueued_ = false;
    bool drainScheduled_ = false;
    bool decided_ = false;
    bool finalDelivered_ = false;
    bool silenced_ = false;
    // Told to the request observers as started: its end is told too.
    bool announced_ = false;
};

}  // namespace platform
