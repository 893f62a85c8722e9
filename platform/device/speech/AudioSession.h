#pragma once
// The audio session: its category and whether it is active, and the record
// permission: "device.microphone_authorization" (undetermined, granted,
// denied) until the user answers the request ("device.microphone_access_answer").
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

enum class RecordPermission { Undetermined, Denied, Granted };
// Ambient mixes with other sound and is silenced by the ring switch; solo
// ambient (the start) silences other sound.
enum class AudioSessionCategory { SoloAmbient, Ambient, Playback, Record, PlayAndRecord };

class AudioSession {
public:
    static AudioSession& sharedInstance();
    RecordPermission recordPermission() const;
    // Asks once; the answer comes on the main queue.
    void requestRecordPermission(std::function<void(bool granted)> response);
    void setRecordPermission(RecordPermission p);  // the user's choice (tests)

    AudioSessionCategory category() const;
    // True when taken; recording categories need the record permission granted.
    bool setCategory(AudioSessionCategory category);
    bool isActive() const;
    bool setActive(bool active);

private:
    AudioSession() = default;
    mutable std::mutex mutex_;
    std::optional<RecordPermission> answered_;
    AudioSessionCategory category_ = AudioSessionCategory::SoloAmbient;
    bool active_ = false;
};

}  // namespace platform
