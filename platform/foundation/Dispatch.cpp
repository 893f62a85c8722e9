#include "platform/foundation/Dispatch.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

#include "platform/foundation/Shutdown.h"

namespace platform {
namespace {

thread_local const DispatchQueue* tlsCurrentQueue = nullptr;

// Marks the running thread as working for `queue` for the duration of a task.
class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const DispatchQueue* queue) : saved_(tlsCurrentQueue) { tlsCurrentQueue = queue; }
    ~CurrentQueueScope() { tlsCurrentQueue = saved_; }

private:
    const DispatchQueue* saved_;
};

template <typename Queue>
void waitFor(Queue& queue, Task task) {
    std::promise<void> done;
    auto future = done.get_future();
    queue.async([&] {
        try {
            task();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    future.get();
}

class MainQueue final : public DispatchQueue {
public:
    void async(Task task) override { RunLoop::main().post(std::move(task)); }
    void after(RunLoop::Duration delay, Task task) override { RunLoop::main().schedule(delay, std::move(task), true); }
    void sync(Task task) override {
        if (isCurrent()) return task();
        waitFor(*this, std::move(task));
    }
    bool isCurrent() const override { return RunLoop::isMainThread(); }
    const std::string& label() const override { return label_; }

private:
    std::string label_ = "main";
};

class GlobalQueue final : public DispatchQueue {
public:
    // At exit the pool ends before the statics its tasks use: the tasks
    // running finish, those waiting and the delayed calls are dropped.
    GlobalQueue() : pool_(std::max(4u, std::thread::hardware_concurrency())) {
        Shutdown::add("the global dispatch queue", [this] {
            pool_.stop();
            pool_.join();
        });
    }
    ~GlobalQueue() override {
        pool_.stop();
        pool_.join();
    }
    void async(Task task) override {
        asio::post(pool_, [this, task = std::move(task)] {
            CurrentQueueScope scope(this);
            task();
        });
    }
    void after(RunLoop::Duration delay, Task task) override {
        auto timer = std::make_shared<asio::steady_timer>(pool_, delay);
        timer->async_wait([this, timer, task = std::move(task)](const std::error_code& ec) {
            if (ec) return;
            CurrentQueueScope scope(this);
            task();
        });
    }
    // A concurrent queue runs a synchronous task on the calling thread.
    void sync(Task task) override {
        CurrentQueueScope scope(this);
        task();
    }
    bool isCurrent() const override { return tlsCurrentQueue == this; }
    const std::string& label() const override { return label_; }

private:
    asio::thread_pool pool_;
    std::string label_ = "global";
};

class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label) : label_(std::move(label)), state_(std::make_shared<State>()) {
        state_->thread = std::thread([this, state = state_] {
            CurrentQueueScope scope(this);
            state->io.run();
        });
        // A queue still alive at exit ends there, after what was already queued.
        stop_ = Shutdown::add("a serial dispatch queue", [state = state_] { state->end(); });
    }
    ~SerialQueue() override {
        Shutdown::remove(stop_);
        state_->end();
    }
    void async(Task task) override { asio::post(state_->io, std::move(task)); }
    void after(RunLoop::Duration delay, Task task) override {
        auto timer = std::make_shared<asio::steady_timer>(state_->io, delay);
        timer->async_wait([timer, task = std::move(task)](const std::error_code& ec) {
            if (!ec) task();
        });
    }
    // Once the queue has ended (at exit) the task runs on the caller, which would otherwise wait for good.
    void sync(Task task) override {
        if (isCurrent() || state_->ended) return task();
        waitFor(*this, std::move(task));
    }
    bool isCurrent() const override { return tlsCurrentQueue == this; }
    const std::string& label() const override { return label_; }

private:
    struct State {
        asio::io_context io;
        asio::executor_work_guard<asio::io_context::executor_type> guard{asio::make_work_guard(io)};
        std::mutex mutex;  // the thread's end
        std::thread thread;
        std::atomic<bool> ended{false};
        // Destroyed by its own last task, the thread keeps the state alive and ends by itself.
        void end() {
            ended = true;
            asio::post(io, [this] { io.stop(); });
            std::lock_guard lock(mutex);
            Shutdown::join(thread);
        }
    };
    std::string label_;
    std::shared_ptr<State> state_;
    Shutdown::Token stop_ = 0;
};

}  // namespace

DispatchQueue& Dispatch::main() {
    static MainQueue queue;
    return queue;
}

DispatchQueue& Dispatch::global() {
    static GlobalQueue queue;
    return queue;
}

std::shared_ptr<DispatchQueue> Dispatch::serial(std::string label) {
    return std::make_shared<SerialQueue>(std::move(label));
}

}  // namespace platform
