#pragma once
// The module's notification names and keys (each its own name), colours,
// week-day names and the cache folder.
#include <string>

#include "platform/ui/Color.h"

class TelvixConstants {
public:
    static const char* TelvixConstantsPlayNotificationName() { return "TelvixConstantsPlayNotificationName"; }
    static const char* TelvixConstantsPlayNotificationVideo() { return "TelvixConstantsPlayNotificationVideo"; }
    static const char* TelvixConstantsPlayNotificationVideoList() { return "TelvixConstantsPlayNotificationVideoList"; }
    static const char* TelvixConstantsShowMainViewController() { return "TelvixConstantsShowMainViewController"; }
    static const char* TelvixConstantsShowViewControllerNotificationName() {
        return "TelvixConstantsShowViewControllerNotificationName";
    }
    static const char* TelvixConstantsPresentViewControllerNotificationName() {
        return "TelvixConstantsPresentViewControllerNotificationName";
    }
    static const char* TelvixConstantsShowViewControllerNotificationController() {
        return "TelvixConstantsShowViewControllerNotificationController";
    }
    static const char* TelvixConstantsShowViewControllerNotificationControllerAnimated() {
        return "TelvixConstantsShowViewControllerNotificationControllerAnimated";
    }
    static const char* TelvixConstantsShowSuspendingIconNotificationName() {
        return "TelvixConstantsShowSuspendingIconNotificationName";
    }
    static const char* TelvixConstantsPlayVideoNotificationName() { return "TelvixConstantsPlayVideoNotificationName"; }
    static const char* TelvixConstantsPlayVideoNotificationSourceIndex() {
        return "TelvixConstantsPlayVideoNotificationSourceIndex";
    }
    static const char* TelvixConstantsExitFullScreenNotificationName() {
        return "TelvixConstantsExitFullScreenNotificationName";
    }
    static const char* TelvixConstantsPlayFromPushNotificationName() {
        return "TelvixConstantsPlayFromPushNotificationName";
    }
    static const char* disconnectBoxText() { return "请确认已连接电视"; }

    // 1 (Sunday) to 7 (Saturday), 8 for today; the caller keeps to 1..8.
    static std::string weekDayName(int n);

    static platform::Color titleColorForDefaultText();
    static platform::Color titleColorForSelectedText();
    static platform::Color titleColorForSelectedTVText();
    static platform::Color titleColor();

    // The user's Caches folder, made (without parents) when it is missing.
    static std::string cacheFolder();
};
