#include "platform/device/speech/AudioSession.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace platform {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

RecordPermission AudioSession::recordPermission() const {
    std::lock_guard lock(mutex_);
    if (answered_) return *answered_;
    const std::string s = Settings::shared().string("device.microphone_authorization");
    return s == "denied" ? RecordPermission::Denied : s == "undetermined" ? RecordPermission::Undetermined : RecordPermission::Granted;
}

void AudioSession::setRecordPermission(RecordPermission p) {
    std::lock_guard lock(mutex_);
    answered_ = p;
}

void AudioSession::requestRecordPermission(std::function<void(bool)> response) {
    RecordPermission p = recordPermission();
    if (p == RecordPermission::Undetermined) {
        p = Settings::shared().boolean("device.microphone_access_answer") ? RecordPermission::Granted : RecordPermission::Denied;
        setRecordPermission(p);
    }
    if (response) Dispatch::main().async([response, granted = p == RecordPermission::Granted] { response(granted); });
}

}  // namespace platform
