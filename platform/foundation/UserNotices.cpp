/*
 * Keeps one process-wide record of posted texts behind a mutex and passes each new text to the
 * handler through the main queue. While no handler is set, new texts wait in order, and setHandler
 * takes the whole backlog. Duplicates are judged by the exact text.
 */
#include "platform/foundation/UserNotices.h"

#include <cerrno>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> posted;
    std::deque<std::string> waiting;  // for a handler
    std::shared_ptr<UserNotices::Handler> handler;
};

State& state() {
    static auto* s = new State;  // used by threads that may outlive the statics
    return *s;
}

// The task holds its own share of the handler, so a text already queued still reaches the old
// handler after setHandler or reset has replaced it.
void deliver(std::shared_ptr<UserNotices::Handler> handler, std::string text) {
    Dispatch::main().async([handler = std::move(handler), text = std::move(text)] { (*handler)(text); });
}

}  // namespace

bool UserNotices::post(const std::string& text) {
    auto& s = state();
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard lock(s.mutex);
        if (std::find(s.posted.begin(), s.posted.end(), text) != s.posted.end()) return false;
        s.posted.push_back(text);
        if (!s.handler) {
            s.waiting.push_back(text);
            return true;
        }
        // Takes a share under the lock and dispatches after releasing it, so no queue work runs
        // with the mutex held.
        handler = s.handler;
    }
    deliver(std::move(handler), text);
    return true;
}

void UserNotices::setHandler(Handler handler) {
    auto& s = state();
    std::deque<std::string> waiting;
    std::shared_ptr<Handler> shared;
    {
        std::lock_guard lock(s.mutex);
        s.handler = handler ? std::make_shared<Handler>(std::move(handler)) : nullptr;
        if (!s.handler) return;
        shared = s.handler;
        waiting.swap(s.waiting);
    }
    for (auto& text : waiting) deliver(shared, std::move(text));
}

void UserNotices::postUnsaved(int error, const std::string& what) {
    // Both errors give the same text, so ENOSPC followed by EDQUOT for one `what` tells the user
    // once.
    if (error == ENOSPC || error == EDQUOT)
        post("手机存储空间已满，" + what + "无法保存，请清理存储空间");
    else if (error == EROFS)
        post("手机存储无法写入，" + what + "无法保存");
}

std::vector<std::string> UserNotices::posted() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.posted;
}

void UserNotices::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.posted.clear();
    s.waiting.clear();
    s.handler.reset();
}

}  // namespace platform
