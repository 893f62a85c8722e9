#pragma once
// The telephony call events the manager centre listens to. The host delivers
// each call's state change; one handler receives them, on the delivering thread.
#include <functional>
#include <mutex>
#include <string>

enum class FXCallState { Dialing, Incoming, Connected, Disconnected };

struct FXCall {
    std::string callID;
    FXCallState callState = FXCallState::Dialing;
};

class FXCallCenter {
public:
    using CallEventHandler = std::function<void(const FXCall& call)>;

    // Replaces any earlier handler.
    void setCallEventHandler(CallEventHandler handler);
    void deliverCallEvent(const FXCall& call);

private:
    std::mutex lock_;
    CallEventHandler handler_;
};
