#pragma once
// The process's uncaught-exception handler: when an exception escapes the top
// of any thread, the handler installed last receives it as a record, and the
// process then ends as it would without a handler (abort). Installing one
// replaces the previous one.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// The name under which a signal is reported as an exception, and where such
// a record carries its call stack.
inline constexpr const char* UncaughtExceptionHandlerSignalExceptionName = "UncaughtExceptionHandlerSignalExceptionName";
inline constexpr const char* UncaughtExceptionHandlerAddressesKey = "UncaughtExceptionHandlerAddressesKey";

struct UncaughtException {
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
    platform::Value userInfo = platform::Value::object();
};

class UncaughtExceptions {
public:
    using Handler = void (*)(const UncaughtException&);

    static void setHandler(Handler handler);
    static Handler handler();

    // The record of an exception: a named exception's name and reason, a
    // standard exception's type and what(), and the current call stack.
    static UncaughtException describe(std::exception_ptr exception);
    // The calling thread's call stack, at most 1024 frames, one text each.
    static std::vector<std::string> backtrace();

    // Runs `work` on the main thread and waits for it: directly on the main
    // thread, and on the calling thread when the main thread does not take
    // it within a second (it may be waiting for this very thread).
    static void runOnMainThread(const std::function<void()>& work);
};
