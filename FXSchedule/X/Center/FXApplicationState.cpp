#include "FXSchedule/X/Center/FXApplicationState.h"

FXApplicationState& FXApplicationState::shared() {
    static auto* instance = new FXApplicationState();
    return *instance;
}

void FXApplicationState::setApplicationState(State state) {
    state_.store(state);
    std::vector<std::function<void(State)>> observers;
    {
        std::lock_guard lock(observersLock_);
        observers = observers_;
    }
    for (auto& observer : observers) observer(state);
}

void FXApplicationState::addStateObserver(std::function<void(State)> observer) {
    std::lock_guard lock(observersLock_);
    observers_.push_back(std::move(observer));
}
