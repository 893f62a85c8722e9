#pragma once
// The device's output volume, 0 to 1: what the system volume view's slider
// shows and sets. Changes post SystemVolumeDidChangeNotification with
// {"volume": value}. (The screen's brightness is platform::Screen's.)
#include <mutex>

namespace platform {

inline constexpr const char* SystemVolumeDidChangeNotification = "SystemVolumeDidChangeNotification";

class SystemVolume {
public:
    static SystemVolume& shared();
    double outputVolume() const;
    // Clamped to 0...1; a value that is not a number is ignored.
    void setOutputVolume(double volume);

private:
    SystemVolume();
    mutable std::mutex mutex_;
    double volume_;
};

}  // namespace platform
