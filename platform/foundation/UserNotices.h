#pragma once
// What the platform has to tell the user that no screen asked for: a store
// found damaged and started anew, a disk too full to save. Posted from any
// thread; each text reaches the user at most once a run, on the main thread,
// through the handler the application sets (those posted before it is set
// wait for it).
#include <functional>
#include <string>
#include <vector>

namespace platform {

class UserNotices {
public:
    using Handler = std::function<void(const std::string& text)>;

    // Queues `text` unless it was posted before in this run; false then.
    static bool post(const std::string& text);
    // Where a write failed for want of room (ENOSPC, EDQUOT) or a read-only
    // disk (EROFS), tells the user, in words, that `what` could not be saved:
    // once a run for each. Other errors are no news for the user here.
    static void postUnsaved(int error, const std::string& what);
    // Called on the main queue with each text; nothing stops it but another handler.
    static void setHandler(Handler handler);
    // Texts posted in this run, in order (tests).
    static std::vector<std::string> posted();
    // Forgets the texts posted and the handler (tests).
    static void reset();
};

}  // namespace platform
