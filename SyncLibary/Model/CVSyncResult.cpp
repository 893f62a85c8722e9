#include "SyncLibary/Model/CVSyncResult.h"

#include <filesystem>
#include <utility>

#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

using platform::Value;

namespace {

using Counter = std::optional<long long> CVSyncResult::*;

// Field name, the result key it is read from.
const std::vector<std::tuple<const char*, const char*, Counter>>& counters() {
    static const std::vector<std::tuple<const char*, const char*, Counter>> table = {
        {"serverbefore", "before_count", &CVSyncResult::serverbefore},
        {"serverafter", "after_count", &CVSyncResult::serverafter},
        {"serverskip", "skip_count", &CVSyncResult::serverskip},
        {"serverequal", "equal_count", &CVSyncResult::serverequal},
        {"serverseccess", "success_count", &CVSyncResult::serverseccess},
        {"serverfail", "fail_count", &CVSyncResult::serverfail},
        {"serverAddIds", "add_count", &CVSyncResult::serverAddIds},
        {"serverUpdateIds", "update_count", &CVSyncResult::serverUpdateIds},
        {"serverDeleteIds", "delete_count", &CVSyncResult::serverDeleteIds},
        {"addlocal", "server_add_count", &CVSyncResult::addlocal},
        {"replacelocal", "server_update_count", &CVSyncResult::replacelocal},
        {"deletelocal", "server_delete_count", &CVSyncResult::deletelocal},
    };
    return table;
}

Value infoToValue(const CVSyncInfo& info) {
    Value entry = {{"type", info.type}};
    if (info.localID) entry["localID"] = *info.localID;
    if (info.sourseID) entry["sourseID"] = *info.sourseID;
    if (info.vcardItems) entry["vcardItems"] = *info.vcardItems;
    return entry;
}

}  // namespace

std::string CVSyncResult::cachePath() {
    return (std::filesystem::path(CVSyncLibraryManager::documentPath()) / "historycacheDic").string();
}

bool CVSyncResult::parseSyncAction(const Value& result, int syncAction) {
    if (!result.is_object()) {
        CV_SYNC_LOG("resultJson should be a NSDictionary class");
        return false;
    }
    syntype = syncAction;
    if (auto id = CVJSON::cv_jsonObjectForKey(result, "sync_id")) synId = *id;
    for (const auto& [field, key, member] : counters()) {
        (void)field;
        auto value = CVJSON::cv_jsonObjectForKey(result, key);
        this->*member = value ? CVJSON::integerValue(*value) : 0;
    }
    return true;
}

bool CVSyncResult::saveToCache() const {
    Value dictionary = Value::object();
    if (syntype) dictionary["syntype"] = *syntype;
    if (synId && !synId->is_null()) dictionary["synId"] = *synId;
    if (errorcode) dictionary["errorcode"] = *errorcode;
    if (errormsg) dictionary["errormsg"] = *errormsg;
    for (const auto& [field, key, member] : counters()) {
        (void)key;
        if (this->*member) dictionary[field] = *(this->*member);
    }
    if (date) dictionary["date"] = platform::PropertyList::date(date->timeIntervalSince1970());
    if (exceptionalContact) {
        Value list = Value::array();
        for (const auto& info : *exceptionalContact)
            if (info) list.push_back(infoToValue(*info));
        dictionary["exceptionalContact"] = list;
    }
    if (!platform::PropertyList::isPropertyList(dictionary)) return false;
    return platform::PropertyList::save(dictionary, cachePath());
}

std::shared_ptr<CVSyncResult> CVSyncResult::getFromCache() {
    platform::Files::removeLeftovers(cachePath());
    std::error_code ec;
    if (!std::filesystem::exists(cachePath(), ec)) return nullptr;
    auto stored = platform::PropertyList::load(cachePath());
    if (!stored || !stored->is_object()) return nullptr;
    auto result = std::make_shared<CVSyncResult>();
    const Value& d = *stored;
    if (d.contains("syntype")) result->syntype = static_cast<int>(CVJSON::integerValue(d["syntype"]));
    if (d.contains("synId")) result->synId = d["synId"];
    if (d.contains("errorcode")) result->errorcode = CVJSON::integerValue(d["errorcode"]);
    if (d.contains("errormsg") && d["errormsg"].is_string()) result->errormsg = d["errormsg"].get<std::string>();
    for (const auto& [field, key, member] : counters()) {
        (void)key;
        if (d.contains(field)) result.get()->*member = CVJSON::integerValue(d[field]);
    }
    if (d.contains("date") && platform::PropertyList::isDate(d["date"]))
        result->date = platform::Date::fromTimeIntervalSince1970(platform::PropertyList::dateSeconds(d["date"]));
    if (d.contains("exceptionalContact") && d["exceptionalContact"].is_array()) {
        result->exceptionalContact.emplace();
        for (const auto& entry : d["exceptionalContact"]) {
            if (!entry.is_object()) continue;
            auto info = CVSyncInfo::initWithIDSidVcardItemsType(
                entry.value("localID", Value()), entry.value("sourseID", Value()),
                entry.contains("vcardItems") ? std::optional<Value>(entry["vcardItems"]) : std::nullopt,
                static_cast<int>(CVJSON::integerValue(entry.value("type", Value(0)))));
            result->exceptionalContact->push_back(info);
        }
    }
    return result;
}

void CVSyncResult::clearCache() {
    std::error_code ec;
    std::filesystem::remove(cachePath(), ec);
}
