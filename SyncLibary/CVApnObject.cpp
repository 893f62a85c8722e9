#include "SyncLibary/CVApnObject.h"

#include <fmt/format.h>

#include "SyncLibary/CVJSON.h"

void CVApnObject::parse(const platform::Value& message) {
    auto m = CVJSON::nonEmptyString(message, "m");
    actionType = m == std::optional<std::string>("as") ? 1 : 0;
    if (!actionType) return;
    if (auto id = CVJSON::cv_jsonObjectForKey(message, "id")) autoSyncSN = CVJSON::stringValue(*id).value_or("");
    if (auto user = CVJSON::cv_jsonObjectForKey(message, "uid")) uid = CVJSON::stringValue(*user).value_or("");
    if (auto t = CVJSON::cv_jsonObjectForKey(message, "t"); t && t->is_string()) title = t->get<std::string>();
    auto c = CVJSON::cv_jsonObjectForKey(message, "c");
    shouldAskForUserPermission = c && CVJSON::integerValue(*c) == 1;
}

std::string CVApnObject::description() const {
    return fmt::format("CVApnObject --- actionType: {}, autoSyncSN: {}, uid: {}, shouldAskForUserPermission: {}, title: {}",
                       actionType, autoSyncSN, uid, shouldAskForUserPermission ? 1 : 0, title);
}
