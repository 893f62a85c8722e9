#pragma once
// The audio session's property listeners. The host posts each property change
// with its change dictionary; listeners run on the posting thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/foundation/ValueForward.h"

enum class FXAudioSessionProperty { AudioRouteChange, Other };

inline constexpr const char* kFXAudioRouteChangeReasonKey = "OutputDeviceDidChange_Reason";

class FXAudioSession {
public:
    using Listener = std::function<void(FXAudioSessionProperty property, const platform::Value& change)>;

    static FXAudioSession& shared();

    // `context` identifies the listener for removal.
    void addPropertyListener(FXAudioSessionProperty property, Listener listener, const void* context);
    void removePropertyListeners(const void* context);
    void postPropertyChange(FXAudioSessionProperty property, const platform::Value& change);

private:
    struct Entry {
        FXAudioSessionProperty property;
        Listener listener;
        const void* context;
    };
    std::mutex lock_;
    std::vector<Entry> listeners_;
};
