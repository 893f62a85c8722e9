#pragma once
// What one step of an auto-sync switch reports: the text for the user, the
// state it reports and how the host should present it.
#include <string>

class AutoSyncSetMsg {
public:
    enum AlertType : long { None = 0, Alert = 1, AccessDenies = 2, PushNotification = 3, Cancel = 4 };
    static std::string stringFromAlertType(long type);
    std::string description() const;

    std::string msg;
    bool openState = false;
    long alertType = None;
};
