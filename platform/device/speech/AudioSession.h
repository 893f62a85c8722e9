#pragma once
// The audio session's record permission: "device.microphone_authorization"
// (undetermined, granted, denied) until the user answers the request
// ("device.microphone_access_answer").
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

enum class RecordPermission { Undetermined, Denied, Granted };

class AudioSession {
public:
    static AudioSession& sharedInstance();
    RecordPermission recordPermission() const;
    // Asks once; the answer comes on the main queue.
    void requestRecordPermission(std::function<void(bool granted)> response);
    void setRecordPermission(RecordPermission p);  // the user's choice (tests)

private:
    AudioSession() = default;
    mutable std::mutex mutex_;
    std::optional<RecordPermission> answered_;
};

}  // namespace platform
