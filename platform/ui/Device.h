#pragma once
// The phone itself: system version (the setting "device.system_version", which
// many screens branch on), model and machine name, orientation.
#include <string>

namespace platform {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 3 };
// Masks of supported orientations.
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1u << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    InterfaceOrientationMaskLandscapeLeft = 1u << 4,
    InterfaceOrientationMaskLandscapeRight = 1u << 3,
    InterfaceOrientationMaskLandscape = (1u << 4) | (1u << 3),
    InterfaceOrientationMaskAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
    InterfaceOrientationMaskAllButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};

inline constexpr const char* DeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class Device {
public:
    static Device& currentDevice();

    std::string systemName() const { return "iOS"; }
    std::string systemVersion() const;
    // The major version as a number ("10.3.1" gives 10.3), as screens compare it.
    double systemVersionNumber() const;
    std::string model() const;        // setting "device.model"
    // The kernel's machine identifier, unless the setting "device.machine" names one.
    std::string machineName() const;
    std::string name() const;         // setting "device.name"
    std::string identifierForVendor() const;

    DeviceOrientation orientation() const { return orientation_; }
    // Posts the change notification when the orientation changes.
    void setOrientation(DeviceOrientation o);
    void beginGeneratingDeviceOrientationNotifications() { generating_ = true; }
    void endGeneratingDeviceOrientationNotifications() { generating_ = false; }
    bool isGeneratingDeviceOrientationNotifications() const { return generating_; }

    bool isProximityMonitoringEnabled() const { return proximity_; }
    void setProximityMonitoringEnabled(bool v) { proximity_ = v; }

private:
    Device() = default;
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    bool generating_ = true;
    bool proximity_ = false;
};

}  // namespace platform
