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

AudioSessionCategory AudioSession::category() const {
    std::lock_guard lock(mutex_);
    return category_;
}

bool AudioSession::setCategory(AudioSessionCategory category) {
    const bool records = category == AudioSessionCategory::Record || category == AudioSessionCategory::PlayAndRecord;
    if (records && recordPermission() != RecordPermission::Granted) return false;
    std::lock_guard lock(mutex_);
    category_ = category;
    return true;
}

bool AudioSession::isActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

bool AudioSession::setActive(bool active) {
    std::lock_guard lock(mutex_);
    active_ = active;
    return true;
}

}  // namespace platform
