#include "FXSchedule/X/Center/FXAudioSession.h"

#include "platform/foundation/Value.h"

#include <algorithm>

FXAudioSession& FXAudioSession::shared() {
    static auto* instance = new FXAudioSession();
    return *instance;
}

void FXAudioSession::addPropertyListener(FXAudioSessionProperty property, Listener listener, const void* context) {
    std::lock_guard lock(lock_);
    listeners_.push_back(Entry{property, std::move(listener), context});
}

void FXAudioSession::removePropertyListeners(const void* context) {
    std::lock_guard lock(lock_);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [context](const Entry& e) { return e.context == context; }),
                     listeners_.end());
}

void FXAudioSession::postPropertyChange(FXAudioSessionProperty property, const platform::Value& change) {
    std::vector<Entry> listeners;
    {
        std::lock_guard lock(lock_);
        listeners = listeners_;
    }
    for (auto& entry : listeners)
        if (entry.property == property) entry.listener(property, change);
}
