#include "SyncLibary/CVContactGitPointObject.h"

#include <fmt/format.h>

#include "SyncLibary/CVJSON.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {
std::string textOf(const Value& point, const char* key) {
    auto value = CVJSON::cv_jsonObjectForKey(point, key);
    if (!value) return "(null)";
    return value->is_string() ? value->get<std::string>() : value->dump();
}
}  // namespace

std::string CVContactGitPointObject::desForMode(const std::string& mode) {
    if (mode == "m" || mode == "d") return "智能同步";
    if (mode == "i" || mode == "id") return "上传通讯录";
    if (mode == "o" || mode == "od") return "下载通讯录";
    if (mode == "di") return "同步初始化";
    if (mode == "b") return "还原通讯录";
    if (mode == "or") return "还原下载通讯录";
    if (mode == "wb") return "网页备份";
    if (mode == "mp") return "Quorral升级备份";
    if (mode == "mm") return "Nimbra通讯录升级备份";
    if (mode == "dii") return "智能同步上传";
    if (mode == "dio") return "智能同步下载";
    return "未知模式";
}

std::string CVContactGitPointObject::desForDataFrom(const std::string& sourceType) {
    if (sourceType == "1") return "来自于WEB";
    if (sourceType == "2") return "来自于WAP";
    if (sourceType == "3") return "来自于客户端";
    if (sourceType == "4") return "来自于自动触发";
    if (sourceType == "5") return "来自于开发平台";
    return "来自于未知设备";
}

void CVContactGitPointObject::parse(const Value& point) {
    auto text = [&point](const char* key) {
        auto value = CVJSON::cv_jsonObjectForKey(point, key);
        return value ? CVJSON::stringValue(*value).value_or("") : std::string();
    };
    version_id = text("version_id");
    user_id = text("user_id");
    device_id = text("device_id");
    action = desForMode(text("mode"));
    create_time = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text("create_time"));
    if (create_time) {
        create_time_day = platform::DateFormatter("yyyy-MM-dd").stringFromDate(*create_time);
        create_time_hour = platform::DateFormatter("HH:mm").stringFromDate(*create_time);
    }
    item_count = textOf(point, "after_count") + "人";
    skip_count = textOf(point, "skip_count");
    local_add_count = textOf(point, "add_count");
    local_update_count = textOf(point, "update_count");
    local_delete_count = textOf(point, "delete_count");
    network_add_count = textOf(point, "server_add_count");
    network_update_count = textOf(point, "server_update_count");
    network_delete_count = textOf(point, "server_delete_count");
    equal_count = textOf(point, "equal_count");
    const std::string source = text("source_type");
    if (source == "3") {
        auto origin = CVJSON::cv_jsonObjectForKey(point, "source");
        auto model = origin ? CVJSON::nonEmptyString(*origin, "model") : std::nullopt;
        dataFrom = model ? "来自于" + *model : "来自于未知设备";
    } else {
        dataFrom = desForDataFrom(source);
    }
    restoreable = CVJSON::cv_jsonObjectForKey(point, "restoreable") == Value("1");
    is_success = CVJSON::cv_jsonObjectForKey(point, "is_success") == Value("1");
}

std::vector<CVContactGitPointObject> CVContactGitPointObject::ContactGitPointWithJSONObject(const Value& list) {
    std::vector<CVContactGitPointObject> points;
    if (!list.is_array()) return points;
    for (const auto& element : list) {
        CVContactGitPointObject point;
        point.parse(element);
        points.push_back(point);
    }
    return points;
}

std::optional<std::vector<CVContactGitPointObject>> CVContactGitPointObject::ContactGitPointWithJSONString(const std::string& reply) {
    auto parsed = CVJSON::objectFromCVJSONString(reply).value_or(Value());
    auto result = CVJSON::cv_jsonObjectForKey(parsed, "result").value_or(Value());
    auto list = CVJSON::cv_jsonObjectForKey(result, "list");
    if (!list || !list->is_array()) return std::nullopt;
    return ContactGitPointWithJSONObject(*list);
}

std::string CVContactGitPointObject::description() const {
    return fmt::format(
        "ContactGitPointObject -- version_id: {}, user_id: {}, action: {}, create_time_day: {}, create_time_hour: {}, "
        "item_count:{}, skip_count:{}, local_add_count:{}, local_update_count:{}, local_delete_count:{},network_add_count:{}, "
        "network_update_count:{},network_delete_count:{},equal_count:{},dataFrom:{}",
        version_id, user_id, action, create_time_day.value_or("(null)"), create_time_hour.value_or("(null)"), item_count,
        skip_count, local_add_count, local_update_count, local_delete_count, network_add_count, network_update_count,
        network_delete_count, equal_count, dataFrom);
}
