#include "SyncLibary/CVSyncMap.h"

#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kMapFile = "CVSyncMap";
constexpr const char* kGroupMapFile = "GroupMap";
constexpr const char* kSyncInfoFile = "SyncInfomation";
constexpr const char* kLastSyncFile = "LastSyncInfomation";
constexpr const char* kLastSyncFileName = "LastSyncFileName";

std::atomic<bool> mapSetAside{false};

// Every read opens the list: what a killed write left beside it goes first.
// One that does not read (cut short, empty, a folder) is kept aside, and the
// list starts again from the next save.
std::optional<Value> readList(const fs::path& file) {
    platform::Files::removeLeftovers(file);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    platform::Error error;
    auto value = platform::PropertyList::load(file, &error);
    if (!value) {
        const auto aside = platform::Files::moveAside(file);
        platform::Log::system().warn("{} cannot be read ({}); moved aside to {}", file.string(), error.message,
                                     aside ? aside->string() : std::string("(could not move)"));
        if (file.filename() == kMapFile) mapSetAside = true;
    }
    return value;
}

// Binary lists keep the fractions of the modification dates.
bool writeList(const Value& value, const fs::path& file) {
    if (!platform::PropertyList::isPropertyList(value)) return false;
    return platform::PropertyList::save(value, file, platform::PropertyList::Format::Binary);
}

Value dateValue(platform::Date date) { return platform::PropertyList::date(date.timeIntervalSince1970()); }

std::optional<platform::Date> dateOf(const Value& value) {
    if (!platform::PropertyList::isDate(value)) return std::nullopt;
    return platform::Date::fromTimeIntervalSince1970(platform::PropertyList::dateSeconds(value));
}

std::string lastSyncedUser() {
    auto last = CVSyncMap::getLastSyncDic();
    if (!last) return "";
    return CVJSON::cv_jsonObjectForKey(*last, kLastSyncFileName).value_or(Value("")).is_string()
               ? (*last)[kLastSyncFileName].get<std::string>()
               : "";
}

void removeFile(const std::optional<fs::path>& file) {
    if (!file) return;
    std::error_code ec;
    fs::remove(*file, ec);
}

}  // namespace

bool CVSyncMap::takeMapSetAside() { return mapSetAside.exchange(false); }

bool CVSyncMap::sameDate(const std::optional<platform::Date>& a, const std::optional<platform::Date>& b) {
    if (!a || !b) return !a && !b;
    return std::fabs(a->timeIntervalSince1970() - b->timeIntervalSince1970()) < 0.001;
}

std::optional<fs::path> CVSyncMap::getDirectory(const std::string& userId) { return CVUtility::userDirectory(userId); }

std::optional<fs::path> CVSyncMap::filePathFileName(const std::string& userId, const std::string& name) {
    auto folder = getDirectory(userId);
    if (!folder) return std::nullopt;
    return *folder / name;
}

std::optional<Value> CVSyncMap::getMutableDictionaryFile(const std::string& userId, const std::string& name) {
    auto file = filePathFileName(userId, name);
    if (!file) return std::nullopt;
    auto value = readList(*file);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

bool CVSyncMap::updateMutableDictionaryFileFileNameDicValue(const std::string& userId, const std::string& name,
                                                           const Value& dictionary) {
    auto file = filePathFileName(userId, name);
    return file && dictionary.is_object() && writeList(dictionary, *file);
}

std::optional<Value> CVSyncMap::getLastSyncDic() { return getMutableDictionaryFile("", kLastSyncFile); }

bool CVSyncMap::updateLastSyncDic(const Value& dictionary) {
    return updateMutableDictionaryFileFileNameDicValue("", kLastSyncFile, dictionary);
}

std::optional<Value> CVSyncMap::getUserSyncInfomation(const std::string& userId) {
    return getMutableDictionaryFile(userId, kSyncInfoFile);
}

bool CVSyncMap::updateUserSyncInfomationDic(const std::string& userId, const Value& dictionary) {
    return updateMutableDictionaryFileFileNameDicValue(userId, kSyncInfoFile, dictionary);
}

CVSyncMap::Map CVSyncMap::getUserSyncMap(const std::string& userId) {
    Map map;
    auto file = filePathFileName(userId, kMapFile);
    if (!file) return map;
    auto list = readList(*file);
    if (!list || !list->is_array()) return map;
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        auto id = CVJSON::stringValue(entry.value("ID", Value()));
        if (!id) continue;
        auto info = CVSyncInfo::initWithIDSidDateTypeIsSync(Value(*id), entry.value("SID", Value("0")),
                                                           dateOf(entry.value("Date", Value())), CVSyncInfo::kAdded,
                                                           CVJSON::stringValue(entry.value("IsSync", Value("0"))));
        map[*id] = info;
    }
    return map;
}

bool CVSyncMap::saveMapMapDic(const std::string& userId, const Map& map) {
    auto file = filePathFileName(userId, kMapFile);
    if (!file) return false;
    Value list = Value::array();
    for (const auto& [id, info] : map) {
        if (!info->sourseID) info->sourseID = "0";
        Value entry = {{"ID", info->localID.value_or(id)}, {"SID", *info->sourseID},
                       {"IsSync", info->isSync.value_or("0")}};
        if (info->date) entry["Date"] = dateValue(*info->date);
        list.push_back(std::move(entry));
    }
    return writeList(list, *file);
}

std::optional<CVSyncMap::DateTable> CVSyncMap::getContactsDateDic() {
    auto book = CVAddrBookObject::newABAddressBook();
    if (!book) return std::nullopt;
    const auto people = book->copyArrayOfAllPeople();
    if (people.empty()) return std::nullopt;
    DateTable table;
    for (const auto& person : people) {
        auto modified = person->copyDate(platform::kABPersonModificationDateProperty);
        if (!modified) continue;
        auto phones = person->copyMultiValue(platform::kABPersonPhoneProperty);
        if (phones && phones->getCount() > CVAddrBookObject::kMaxPhoneNumbers) continue;
        table[std::to_string(person->getRecordID())] = *modified;
    }
    return table;
}

bool CVSyncMap::hasSynced() { return !lastSyncedUser().empty(); }

std::optional<std::vector<platform::ABRecordID>> CVSyncMap::getChangedGroupMembers(const std::string& userId) {
    auto stored = getMutableDictionaryFile(userId, kGroupMapFile);
    if (!stored) return std::nullopt;
    CVBasicModel::IdTable names;
    CVBasicModel::MemberTable members;
    CVBasicManager::model()->getGroupsInfoGroupIdGroupMemberContactGroups(nullptr, &names, &members, nullptr);
    std::set<platform::ABRecordID> changed;
    auto storedMembers = [](const Value& group) {
        std::set<platform::ABRecordID> ids;
        for (const auto& id : group.value("GroupMember", Value::array())) ids.insert(static_cast<platform::ABRecordID>(CVJSON::integerValue(id)));
        return ids;
    };
    Value remaining = *stored;
    for (const auto& [id, name] : names) {
        const std::string key = std::to_string(id);
        std::vector<platform::ABRecordID> current;
        if (auto found = members.find(id); found != members.end()) current = found->second;
        if (remaining.contains(key) && remaining[key].is_object()) {
            const Value& group = remaining[key];
            const auto before = storedMembers(group);
            if (group.value("GroupName", Value()) == name) {
                for (auto member : current)
                    if (!before.count(member)) changed.insert(member);
            } else {
                changed.insert(current.begin(), current.end());
            }
            for (auto member : before)
                if (std::find(current.begin(), current.end(), member) == current.end()) changed.insert(member);
            remaining.erase(key);
        } else {
            changed.insert(current.begin(), current.end());
        }
    }
    for (const auto& [key, group] : remaining.items())
        if (group.is_object())
            for (auto member : storedMembers(group)) changed.insert(member);
    return std::vector<platform::ABRecordID>(changed.begin(), changed.end());
}

std::optional<std::set<platform::ABRecordID>> CVSyncMap::getChangedContactsWithGroup(const std::string& userId) {
    auto members = getChangedGroupMembers(userId);
    if (!members) return std::nullopt;
    return std::set<platform::ABRecordID>(members->begin(), members->end());
}

bool CVSyncMap::IsAddressBookDiffWithLastSync() {
    const std::string userId = lastSyncedUser();
    if (userId.empty()) return false;
    Map working = getUserSyncMap(userId);
    bool different = false;
    for (const auto& [id, date] : getContactsDateDic().value_or(DateTable{})) {
        auto found = working.find(id);
        if (found != working.end() && sameDate(found->second->date, date) && found->second->isSync != "0")
            working.erase(found);
        else
            different = true;
    }
    if (!working.empty()) different = true;
    if (different) return true;
    auto members = getChangedGroupMembers(userId);
    return members && !members->empty();
}

CVSyncMap::ChangedContacts CVSyncMap::getChangedContacts(const DateTable& dates) {
    ChangedContacts changes;
    DateTable remaining = dates;
    for (const auto& [id, date] : getContactsDateDic().value_or(DateTable{})) {
        auto found = remaining.find(id);
        if (found == remaining.end() || !sameDate(found->second, date)) changes.changedIds.push_back(id);
        if (found != remaining.end()) remaining.erase(found);
    }
    for (const auto& [id, date] : remaining)
        changes.deleted.push_back(CVSyncInfo::initWithIDSidDateTypeIsSync(Value(id), Value(), date, CVSyncInfo::kDeleted, "0"));
    return changes;
}

long CVSyncMap::deletedInfosChangedContacts(const std::vector<CVSyncInfoRef>& records, std::vector<CVSyncInfoRef>& changed) {
    for (const auto& record : records) {
        record->type = CVSyncInfo::kDeleted;
        changed.push_back(record);
    }
    return static_cast<long>(records.size());
}

std::vector<CVSyncInfoRef> CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(const std::string& userId, int selection,
                                                                           long* outCount) {
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("+[CVSyncMap getNeedQuickSyncContacts:type:isChanged:]", 6);
    const bool onlyChanges = (selection & kOnlyChangesFlag) != 0;
    const bool withDeletions = selection == kSelectionWithDeletions || selection == (kOnlyChangesFlag | kSelectionAll);
    const auto groupChanges = getChangedContactsWithGroup(userId).value_or(std::set<platform::ABRecordID>{});
    Map working = getUserSyncMap(userId);
    std::vector<CVSyncInfoRef> list;
    long added = 0, modified = 0, deleted = 0;
    for (const auto& [id, date] : getContactsDateDic().value_or(DateTable{})) {
        auto found = working.find(id);
        if (found == working.end()) {
            list.push_back(CVSyncInfo::initWithIDSidDateTypeIsSync(Value(id), Value(), date, CVSyncInfo::kAdded, "0"));
            ++added;
            continue;
        }
        auto record = found->second;
        working.erase(found);
        if (CVJSON::integerValue(std::string_view(record->sourseID.value_or("0"))) <= 0) {
            record->type = CVSyncInfo::kAdded;
            list.push_back(record);
            ++added;
        } else if (!sameDate(record->date, date) || record->isSync == "0" ||
                   groupChanges.count(static_cast<platform::ABRecordID>(CVJSON::integerValue(std::string_view(id))))) {
            record->type = CVSyncInfo::kModified;
            list.push_back(record);
            ++modified;
        } else if (!onlyChanges) {
            record->type = CVSyncInfo::kUnchanged;
            list.push_back(record);
        }
    }
    if (withDeletions) {
        std::vector<CVSyncInfoRef> gone;
        for (const auto& [id, record] : working) gone.push_back(record);
        deleted = deletedInfosChangedContacts(gone, list);
    }
    if (outCount) *outCount = onlyChanges ? added + modified + deleted : deleted;
    std::string summary;
    auto part = [&summary](const char* format, long n) {
        if (n <= 0) return;
        if (!summary.empty()) summary += ",";
        summary += fmt::format(fmt::runtime(format), n);
    };
    part("增加{}人", added);
    part("修改{}人", modified);
    part("删除{}人", deleted);
    if (!summary.empty()) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObjectForKey(fmt::format("{}{}{},重新开启智能同步后，云端通讯录也将变化",
                                             NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm"), "手机通讯录", summary),
                                 kContactChangeMaxStr);
        defaults.synchronize();
    }
    log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    return list;
}

Value CVSyncMap::getSyncMapDic(const std::vector<CVSyncInfoRef>& list) {
    Value adds = Value::object(), updates = Value::object(), deletes = Value::object();
    for (const auto& info : list) {
        if (!info->localID || !info->sourseID) continue;
        Value* target = info->type == CVSyncInfo::kAdded      ? &adds
                        : info->type == CVSyncInfo::kModified ? &updates
                        : info->type == CVSyncInfo::kDeleted  ? &deletes
                                                              : nullptr;
        if (target) (*target)[*info->sourseID] = *info->localID;
    }
    Value result = Value::object();
    if (!adds.empty()) result["add_ids"] = adds;
    if (!updates.empty()) result["update_ids"] = updates;
    if (!deletes.empty()) result["delete_ids"] = deletes;
    return result;
}

bool CVSyncMap::updateGroupMap(const std::string& userId) {
    CVBasicModel::IdTable names;
    CVBasicModel::MemberTable members;
    CVBasicManager::model()->getGroupsInfoGroupIdGroupMemberContactGroups(nullptr, &names, &members, nullptr);
    Value map = Value::object();
    for (const auto& [id, people] : members) {
        if (id <= 0 || people.empty()) continue;
        map[std::to_string(id)] = {{"GroupName", names.count(id) ? names[id] : std::string()}, {"GroupMember", people}};
    }
    return updateMutableDictionaryFileFileNameDicValue(userId, kGroupMapFile, map);
}

void CVSyncMap::cleanMap(const std::string& userId) {
    removeFile(filePathFileName(userId, kSyncInfoFile));
    removeFile(filePathFileName(userId, kMapFile));
}

bool CVSyncMap::clearMap(const std::string& userId) {
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("+[CVSyncMap clearMap:]", 6);
    cleanMap(userId);
    Map map;
    for (const auto& [id, date] : getContactsDateDic().value_or(DateTable{}))
        map[id] = CVSyncInfo::initWithIDSidDateTypeIsSync(Value(id), Value(), date, CVSyncInfo::kAdded, "0");
    const bool saved = saveMapMapDic(userId, map);
    const bool groups = updateGroupMap(userId);
    log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    return saved && groups;
}

void CVSyncMap::clearMaps(const std::vector<std::string>& userIds) {
    for (const auto& userId : userIds) clearMap(userId);
}

bool CVSyncMap::updateMapWithSyncChangedSyncInfos(const std::string& userId, const std::vector<CVSyncInfoRef>& list) {
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("+[CVSyncMap updateMapWithSyncChanged:syncInfos:]", 6);
    Map map = getUserSyncMap(userId);
    DateTable dates = getContactsDateDic().value_or(DateTable{});
    const platform::Date now = platform::Clock::now();
    for (const auto& info : list) {
        // A cloud contact that was not written has no local id to be kept under.
        if (!info || !info->localID) continue;
        const std::string& id = *info->localID;
        if (info->type == CVSyncInfo::kDeleted || info->type == CVSyncInfo::kDeleteAccepted) {
            map.erase(id);
            dates.erase(id);
            continue;
        }
        auto date = dates.count(id) ? dates[id] : now;
        if (auto found = map.find(id); found != map.end()) {
            found->second->sourseID = info->sourseID;
            found->second->isSync = "1";
            found->second->date = date;
        } else {
            info->isSync = "1";
            info->date = date;
            map[id] = info;
        }
        dates.erase(id);
    }
    for (const auto& [id, date] : dates) {
        if (auto found = map.find(id); found != map.end()) {
            if (!sameDate(found->second->date, date)) {
                found->second->date = date;
                found->second->isSync = "0";
            }
        } else {
            map[id] = CVSyncInfo::initWithIDSidDateTypeIsSync(Value(id), Value(), date, CVSyncInfo::kAdded, "0");
        }
    }
    const bool saved = saveMapMapDic(userId, map);
    const bool groups = updateGroupMap(userId);
    updateLastSyncDic({{kLastSyncFileName, userId}});
    log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    return saved && groups;
}
