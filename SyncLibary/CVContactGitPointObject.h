#pragma once
// One restore point of the user's sync history, as the user sees it.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/ValueForward.h"

class CVContactGitPointObject {
public:
    static std::vector<CVContactGitPointObject> ContactGitPointWithJSONObject(const platform::Value& list);
    // result.list of a whole reply; nothing when it is not a list.
    static std::optional<std::vector<CVContactGitPointObject>> ContactGitPointWithJSONString(const std::string& reply);
    void parse(const platform::Value& point);
    static std::string desForMode(const std::string& mode);
    static std::string desForDataFrom(const std::string& sourceType);
    std::string description() const;

    std::string version_id, user_id, device_id, action;
    std::optional<platform::Date> create_time;
    std::optional<std::string> create_time_day, create_time_hour;
    std::string item_count, skip_count;
    std::string local_add_count, local_update_count, local_delete_count;
    std::string network_add_count, network_update_count, network_delete_count, equal_count;
    std::string dataFrom;
    bool restoreable = false;
    bool is_success = false;
};
