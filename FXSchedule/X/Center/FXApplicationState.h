#pragma once
// The application's state as the manager centre reads it: active, inactive or
// in the background, and the time left to run in the background. The
// application shell (or a test) sets it; nothing here changes it by itself.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class FXApplicationState {
public:
    enum State { Active = 0, Inactive = 1, Background = 2 };

    static FXApplicationState& shared();

    State applicationState() const { return state_.load(); }
    void setApplicationState(State state);
    double backgroundTimeRemaining() const { return backgroundTimeRemaining_.load(); }
    void setBackgroundTimeRemaining(double seconds) { backgroundTimeRemaining_.store(seconds); }

    // Called on the setting thread after every state change.
    void addStateObserver(std::function<void(State)> observer);

private:
    std::atomic<State> state_{Active};
    std::atomic<double> backgroundTimeRemaining_{600.0};
    std::mutex observersLock_;
    std::vector<std::function<void(State)>> observers_;
};
