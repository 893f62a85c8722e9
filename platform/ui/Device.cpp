/*
 * Answers questions about the device, mostly from settings read afresh on each call, so a changed
 * setting shows at once. Orientation is the exception: it lives in the single shared instance and
 * is announced by notification.
 */
#include "platform/ui/Device.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"

namespace platform {

Device& Device::currentDevice() {
    static Device device;
    return device;
}

std::string Device::systemVersion() const { return Settings::shared().string("device.system_version"); }

// Parsing stops at the first character that does not fit a number, and text without a leading
// number gives 0.
double Device::systemVersionNumber() const { return std::strtod(systemVersion().c_str(), nullptr); }

std::string Device::model() const { return Settings::shared().string("device.model"); }

std::string Device::name() const { return Settings::shared().string("device.name"); }

std::string Device::machineName() const {
    std::string configured = Settings::shared().string("device.machine");
    if (!configured.empty()) return configured;
    struct utsname u {};
    if (::uname(&u) != 0) return "unknown";
    return u.machine;
}

std::string Device::identifierForVendor() const { return Settings::shared().string("device.identifier_for_vendor"); }

// The value is stored before posting so observers read the new one. With generation off it is
// still stored, and turning generation on later does not announce it.
void Device::setOrientation(DeviceOrientation o) {
    if (o == orientation_) return;
    orientation_ = o;
    if (generating_) NotificationCenter::defaultCenter().post(DeviceOrientationDidChangeNotification, this);
}

}  // namespace platform
