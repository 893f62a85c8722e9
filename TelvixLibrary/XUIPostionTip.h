#pragma once
// The two tips shown when the module may not use the position: an alert
// with a container view above its buttons, built anew for every call.
#include <memory>
#include <string>

namespace platform {
class AlertView;
}

class XUIPostionTip {
public:
    static constexpr const char* kLocationSettingsURL = "prefs:root=LOCATION_SERVICES";
    static constexpr const char* kAppSettingsURL = "app-settings:";

    // The application may not locate: on systems from 8.0 the picture and
    // "取消" / "立即开启", which opens the application's settings page.
    static std::shared_ptr<platform::AlertView> showAppSettingWithAppName(const std::string& appName);
    // The phone's location services are off.
    static std::shared_ptr<platform::AlertView> showSysLocationSettingWithAppName(const std::string& appName);
};
