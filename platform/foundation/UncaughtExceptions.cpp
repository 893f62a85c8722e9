/*
 * Turns an escaped exception into a record of name, reason and call stack, and hands it to the
 * installed handler from the terminate hook before aborting. The handler sits in an atomic because
 * any thread may be the one that terminates. A separate helper runs work on the main thread, with
 * a claim flag that decides which thread does it.
 */
#include "platform/foundation/UncaughtExceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/foundation/Exception.h"
#include "platform/foundation/RunLoop.h"

namespace {

std::atomic<UncaughtExceptions::Handler> installed{nullptr};

std::string demangled(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence `free`. On failure the mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? text.get() : name;
}

[[noreturn]] void terminateWithHandler() {
    // Once only: an exception in the handler itself must not loop back here.
    static std::atomic<bool> entered{false};
    if (auto handler = installed.load(); handler && !entered.exchange(true)) {
        // Termination can also come without an exception, as when a joinable std::thread is
        // destroyed; the handler is then not called.
        if (auto current = std::current_exception()) handler(UncaughtExceptions::describe(current));
    }
    std::abort();
}

}  // namespace

void UncaughtExceptions::setHandler(Handler handler) {
    // Stored before the hook is set, so the hook finds the handler already in place.
    installed = handler;
    std::set_terminate(terminateWithHandler);
}

UncaughtExceptions::Handler UncaughtExceptions::handler() { return installed.load(); }

UncaughtException UncaughtExceptions::describe(std::exception_ptr exception) {
    UncaughtException record;
    try {
        // Rethrowing is how the type behind the pointer is reached. With a null pointer nothing is
        // thrown, and name and reason stay empty.
        if (exception) std::rethrow_exception(exception);
    } catch (const platform::Exception& e) {
        record.name = e.name();
        record.reason = e.reason();
    } catch (const std::exception& e) {
        record.name = demangled(typeid(e).name());
        record.reason = e.what();
    } catch (...) {
        // Reached by types outside both hierarchies: `throw 42` is named "int".
        auto* type = abi::__cxa_current_exception_type();
        record.name = type ? demangled(type->name()) : "UnknownException";
    }
    record.callStackSymbols = backtrace();
    return record;
}

std::vector<std::string> UncaughtExceptions::backtrace() {
    void* frames[1024];
    int count = ::backtrace(frames, 1024);
    std::vector<std::string> lines;
    if (count <= 0) return lines;
    // The texts and their pointer array are one allocation, so a single `free` releases them. If
    // it fails, each frame reads "?".
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    for (int i = 0; i < count; ++i) lines.emplace_back(symbols ? symbols.get()[i] : "?");
    return lines;
}

void UncaughtExceptions::runOnMainThread(const std::function<void()>& work) {
    if (platform::RunLoop::isMainThread()) return work();
    // Whoever claims the work first runs it: the main thread, or this thread
    // when the main thread does not come.
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::atomic<bool> claimed{false};
    };
    // Shared ownership, because the posted call may run after this function has returned; it then
    // finds the work claimed and does nothing.
    auto shared = std::make_shared<Shared>();
    platform::RunLoop::main().post([shared, work] {
        if (shared->claimed.exchange(true)) return;
        work();
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->done.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    if (shared->done.wait_for(lock, std::chrono::seconds(1), [&] { return shared->finished; })) return;
    // The lock must be free here, since the main thread needs it to report that it has finished.
    lock.unlock();
    // If the main thread claimed the work at 0.9 s and needs 3 s, this exchange finds it taken and
    // the caller waits on instead of running it twice.
    if (!shared->claimed.exchange(true)) return work();
    // The main thread is running it right now.
    lock.lock();
    shared->done.wait(lock, [&] { return shared->finished; });
}
