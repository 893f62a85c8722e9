#include "SyncLibary/AutoSyncSetMsg.h"

#include <fmt/format.h>

std::string AutoSyncSetMsg::stringFromAlertType(long type) {
    switch (type) {
        case None: return "AutoSyncSetMsgAlertTypeNone";
        case Alert: return "AutoSyncSetMsgAlertTypeAlert";
        case AccessDenies: return "AutoSyncSetMsgAlertTypeAccessDenies";
        case PushNotification: return "AutoSyncSetMsgAlertTypePushNotification";
        case Cancel: return "AutoSyncSetMsgAlertTypeCancel";
        default: return "UnknownType";
    }
}

std::string AutoSyncSetMsg::description() const {
    return fmt::format("self.msg: {}, self.alertType: {}, self.openState: {}", msg, stringFromAlertType(alertType),
                       openState ? "YES" : "NO");
}
