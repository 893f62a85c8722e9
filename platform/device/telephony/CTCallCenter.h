#pragma once
// Calls of the phone, as the application may see them: each change of a call
// (dialling, incoming, connected, ended) reaches every call centre's handler
// on a thread of the global queue. Calls are made by tests (simulateCallEvent).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* CTCallStateDialing = "CTCallStateDialing";
inline constexpr const char* CTCallStateIncoming = "CTCallStateIncoming";
inline constexpr const char* CTCallStateConnected = "CTCallStateConnected";
inline constexpr const char* CTCallStateDisconnected = "CTCallStateDisconnected";

struct CTCall {
    std::string callID;
    std::string callState;
};

class CTCallCenter {
public:
    CTCallCenter();
    ~CTCallCenter();

    void setCallEventHandler(std::function<void(const CTCall&)> handler);
    // The calls under way (not yet disconnected).
    static std::vector<CTCall> currentCalls();

    static void simulateCallEvent(const std::string& callID, const std::string& state);

private:
    std::shared_ptr<std::function<void(const CTCall&)>> handler_;
};

}  // namespace platform
