#include "sandbox/contacts/ContactsCloud.h"

#include "platform/foundation/Value.h"

#include <algorithm>
#include <ctime>
#include <set>

using platform::Value;

namespace sandbox {
namespace {

Value error(const std::string& code, const std::string& message) { return {{"error", {{"code", code}, {"message", message}}}}; }

std::string text(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "";
}

Value objectOf(const Value& params, const char* key) {
    auto found = params.find(key);
    return found != params.end() && found->is_object() ? *found : Value::object();
}

std::string nowText() {
    std::time_t t = std::time(nullptr);
    // Every serving thread asks at once: localtime's result is one buffer for the whole process.
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// A user's record as the kept file holds it (sealed), and back; nothing for
// one that is not a record this stand-in wrote.
Value keptValue(const std::string& id, const ContactsCloud::User& u) {
    Value snapshots = Value::object();
    for (const auto& [version, contacts] : u.snapshots) snapshots[version] = Value(contacts);
    return {{"user", id},
            {"contacts", Value(u.contacts)},
            {"localIds", Value(u.localIds)},
            {"nextId", u.nextId},
            {"syncToken", u.syncToken},
            {"enableSync", u.enableSync},
            {"autoSync", u.autoSync},
            {"clearMapNext", u.clearMapNext},
            {"points", Value(u.points)},
            {"snapshots", snapshots},
            {"pendingRestore", u.pendingRestore ? Value(*u.pendingRestore) : Value()},
            {"changedElsewhere", Value(u.changedElsewhere)},
            {"deletedElsewhere", Value(u.deletedElsewhere)},
            {"pushMessages", Value(u.pushMessages)}};
}

std::optional<std::pair<std::string, ContactsCloud::User>> keptUserOf(const std::string& text) {
    const Value v = Value::parse(text, nullptr, false);
    if (!v.is_object() || !v.contains("user") || !v["user"].is_string()) return std::nullopt;
    ContactsCloud::User u;
    try {
        u.contacts = v.value("contacts", Value::object()).get<std::map<std::string, Value>>();
        u.localIds = v.value("localIds", Value::object()).get<std::map<std::string, std::string>>();
        u.nextId = v.value("nextId", u.nextId);
        u.syncToken = v.value("syncToken", std::string());
        u.enableSync = v.value("enableSync", true);
        u.autoSync = v.value("autoSync", false);
        u.clearMapNext = v.value("clearMapNext", false);
        u.points = v.value("points", Value::array()).get<std::vector<Value>>();
        const Value snapshots = v.value("snapshots", Value::object());
        for (const auto& [version, contacts] : snapshots.items())
            u.snapshots[version] = contacts.get<std::map<std::string, Value>>();
        if (const Value pending = v.value("pendingRestore", Value()); pending.is_string())
            u.pendingRestore = pending.get<std::string>();
        u.changedElsewhere = v.value("changedElsewhere", Value::array()).get<std::vector<std::string>>();
        u.deletedElsewhere = v.value("deletedElsewhere", Value::array()).get<std::vector<std::string>>();
        u.pushMessages = v.value("pushMessages", Value::array()).get<std::vector<Value>>();
    } catch (const std::exception&) {
        return std::nullopt;  // a value of another type
    }
    return std::pair{v["user"].get<std::string>(), std::move(u)};
}

const char* const kSealContext = "contacts-cloud user";

}  // namespace

void ContactsCloud::keepIn(const std::filesystem::path& folder, const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!kept_.open(folder, name)) return;
    const Value& all = kept_.value();
    const Value users = all.is_object() ? all.value("users", Value::object()) : Value::object();
    if (users.is_object())
        for (const auto& [owner, sealed] : users.items()) {
            // The context names the owner: a record moved under another user's HMAC does not open.
            const auto text = sealed.is_string() ? kept_.unseal(sealed.get<std::string>(), kSealContext + (":" + owner))
                                                 : std::nullopt;
            auto kept = text ? keptUserOf(*text) : std::nullopt;
            if (!kept || kept_.ownerOf(kept->first) != owner) continue;
            users_[kept->first] = std::move(kept->second);
            sealed_[owner] = {*text, sealed.get<std::string>()};
        }
    if (all.is_object() && all.value("syncIds", Value()).is_number_integer())
        syncIds_ = std::max(syncIds_, all["syncIds"].get<long long>());
    keepLocked();
}

void ContactsCloud::keepLocked() {
    if (!kept_.isOpen()) return;
    Value users = Value::object();
    for (const auto& [id, u] : users_) {
        const std::string owner = kept_.ownerOf(id);
        auto text = keptValue(id, u).dump();
        auto& [plain, sealed] = sealed_[owner];
        // Sealing takes a fresh nonce: a record that did not change keeps its sealed text, and the file its text.
        if (sealed.empty() || plain != text) {
            sealed = kept_.seal(text, kSealContext + (":" + owner));
            plain = std::move(text);
        }
        users[owner] = sealed;
    }
    kept_.write(Value{{"syncIds", syncIds_}, {"users", users}});
}

std::string ContactsCloud::addElsewhere(const std::string& user, const Value& record) {
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    auto& u = users_[user];
    const std::string id = std::to_string(u.nextId++);
    u.contacts[id] = record;
    u.changedElsewhere.push_back(id);
    return id;
}

void ContactsCloud::deleteElsewhere(const std::string& user, const std::string& serverId) {
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    auto& u = users_[user];
    u.contacts.erase(serverId);
    u.deletedElsewhere.push_back(serverId);
}

void ContactsCloud::setEnableSync(const std::string& user, bool enabled) {
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    users_[user].enableSync = enabled;
}

void ContactsCloud::setClearMap(const std::string& user) {
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    users_[user].clearMapNext = true;
}

ContactsCloud::User ContactsCloud::snapshot(const std::string& user) const {
    std::lock_guard lock(mutex_);
    auto found = users_.find(user);
    return found == users_.end() ? User{} : found->second;
}

Value ContactsCloud::sync(const std::string& user, const std::string& mode, const Value& params) {
    static const std::set<std::string> modes = {"m", "i", "o", "d", "di", "od", "id", "or", "dii", "dio"};
    if (!modes.count(mode)) return error("-32602", "sync_mode " + mode + " is not known");
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    auto& u = users_[user];
    // Only the quick sync keeps the token it is given: a client that holds none yet sends an empty one.
    // One the service holds none for (it lost the user's sync) is no more current than an old one.
    const std::string token = text(params.value("sync_token", Value()));
    if (mode == "d" && !token.empty() && token != u.syncToken)
        return error("-32010", "sync_token is not the current one");
    const Value items = objectOf(params, "items");
    // The keys only a record written to the phone holds: the phone's own
    // records never carry them, so an upload that does was not read from it.
    static const std::set<std::string> writtenOnly = {"tel",          "car_tel", "work_mobile", "home_mobile",
                                                      "other_mobile", "fax",     "email",       "website",
                                                      "address"};
    for (const auto& [localId, record] : items.items()) {
        if (!record.is_object()) return error("-32602", "items[" + localId + "] is not a contact record");
        for (const auto& [key, value] : record.items())
            if (writtenOnly.count(key))
                return error("-32602", "items[" + localId + "] holds " + key + ", which no record read from a phone holds");
    }
    const Value updates = objectOf(params, "update_id_map"), deletes = objectOf(params, "delete_id_map"),
                equals = objectOf(params, "equal_id_map");
    std::vector<std::string> adds;
    if (auto found = params.find("add_ids"); found != params.end() && found->is_array())
        for (const auto& id : *found) adds.push_back(text(id));
    // A record travels for a contact that a list names (new, changed or
    // unchanged), in every mode: one on its own would be stored unasked or
    // dropped without a word.
    for (const auto& [localId, record] : items.items())
        if (std::find(adds.begin(), adds.end(), localId) == adds.end() && !updates.contains(localId) &&
            !equals.contains(localId))
            return error("-32602", "items[" + localId + "] is named by no id list");

    const long long before = static_cast<long long>(u.contacts.size());
    Value result = Value::object();
    Value addMap = Value::object(), updateMap = Value::object(), deleteMap = Value::object(), equalMap = Value::object();
    Value serverItems = Value::object(), serverAdds = Value::array(), serverUpdates = Value::object(),
          serverDeletes = Value::object(), shadows = Value::array();
    long long added = 0, updated = 0, deleted = 0;
    auto store = [&](const std::string& localId, Value record, const std::string& knownId) {
        record.erase("contact_id");
        std::string id = knownId;
        if (id.empty() || id == "0" || !u.contacts.count(id)) {
            id = std::to_string(u.nextId++);
            addMap[localId] = id;
            ++added;
        } else {
            updateMap[localId] = id;
            ++updated;
        }
        u.contacts[id] = std::move(record);
        u.localIds[id] = localId;
    };
    auto knownIdOf = [&](const std::string& localId) {
        if (updates.contains(localId)) return text(updates[localId]);
        if (equals.contains(localId)) return text(equals[localId]);
        if (items.contains(localId)) return text(items[localId].value("contact_id", Value("")));
        return std::string();
    };
    if (mode == "i" || mode == "id" || mode == "dii") {
        std::set<std::string> kept;
        for (const auto& [localId, record] : items.items()) {
            store(localId, record, knownIdOf(localId));
            kept.insert(addMap.contains(localId) ? text(addMap[localId]) : text(updateMap[localId]));
        }
        for (auto it = u.contacts.begin(); it != u.contacts.end();) {
            if (!kept.count(it->first)) {
                it = u.contacts.erase(it);
                ++deleted;
            } else {
                ++it;
            }
        }
    } else if (mode == "o" || mode == "od" || mode == "dio" || mode == "or") {
        if (mode == "or" && u.pendingRestore && u.snapshots.count(*u.pendingRestore)) u.contacts = u.snapshots[*u.pendingRestore];
        u.pendingRestore.reset();
        std::set<std::string> local;
        for (const auto& id : adds) local.insert(id);
        for (const auto& [localId, value] : updates.items()) local.insert(localId);
        for (const auto& [localId, value] : equals.items()) local.insert(localId);
        for (const auto& id : local) shadows.push_back(id);
        for (const auto& [id, record] : u.contacts) {
            serverAdds.push_back(id);
            serverItems[id] = record;
        }
    } else if (mode == "m") {
        std::set<std::string> referenced;
        for (const auto& [localId, record] : items.items()) {
            store(localId, record, knownIdOf(localId));
            referenced.insert(addMap.contains(localId) ? text(addMap[localId]) : text(updateMap[localId]));
        }
        for (const auto& [id, record] : u.contacts)
            if (!referenced.count(id)) {
                serverAdds.push_back(id);
                serverItems[id] = record;
            }
    } else {  // incremental: only the changes travel
        // After a backup, restore or merge the phone resets its map and sends
        // every contact as new: one the service holds the very same record of,
        // not yet claimed by another, is that one, or each such sync would
        // double the cloud. (The phone's own ids are no guide: another phone
        // of the same subscriber numbers its contacts alike.)
        std::set<std::string> claimed;
        auto heldFor = [&](Value record) {
            record.erase("contact_id");
            for (const auto& [id, held] : u.contacts)
                if (!claimed.count(id) && held == record) return id;
            return std::string();
        };
        for (const auto& localId : adds) {
            if (!items.contains(localId)) continue;
            if (const std::string held = heldFor(items[localId]); !held.empty()) {
                Value record = items[localId];
                record.erase("contact_id");
                u.contacts[held] = std::move(record);
                u.localIds[held] = localId;
                addMap[localId] = held;
                claimed.insert(held);
                ++added;
                continue;
            }
            store(localId, items[localId], "");
            claimed.insert(text(addMap[localId]));
        }
        for (const auto& [localId, serverId] : updates.items())
            if (items.contains(localId)) store(localId, items[localId], text(serverId));
        for (const auto& [localId, serverId] : deletes.items()) {
            if (u.contacts.erase(text(serverId))) ++deleted;
            deleteMap[localId] = serverId;
        }
        for (const auto& [localId, serverId] : equals.items()) {
            if (mode == "di" && items.contains(localId)) store(localId, items[localId], text(serverId));
            else equalMap[localId] = serverId;
        }
        for (const auto& id : u.changedElsewhere) {
            if (!u.contacts.count(id)) continue;
            serverItems[id] = u.contacts[id];
            if (u.localIds.count(id)) serverUpdates[id] = u.localIds[id];
            else serverAdds.push_back(id);
        }
        for (const auto& id : u.deletedElsewhere)
            if (u.localIds.count(id)) serverDeletes[id] = u.localIds[id];
        u.changedElsewhere.clear();
        u.deletedElsewhere.clear();
        u.syncToken.clear();
        if (u.clearMapNext) result["clear_map"] = 1;
        u.clearMapNext = false;
    }
    // Every mode's result carries the token, a backup's ("i") too; an
    // incremental sync moves it on, the others hand on the current one.
    if (u.syncToken.empty()) u.syncToken = "T" + std::to_string(syncIds_) + "-" + user;
    result["sync_token"] = u.syncToken;
    const long long syncId = syncIds_++;
    result["sync_id"] = syncId;
    result["before_count"] = before;
    result["after_count"] = static_cast<long long>(u.contacts.size());
    result["skip_count"] = 0;
    result["equal_count"] = static_cast<long long>(equalMap.size());
    result["success_count"] = added + updated + deleted;
    result["fail_count"] = 0;
    result["add_count"] = added;
    result["update_count"] = updated;
    result["delete_count"] = deleted;
    result["server_add_count"] = static_cast<long long>(serverAdds.size());
    result["server_update_count"] = static_cast<long long>(serverUpdates.size());
    result["server_delete_count"] = static_cast<long long>(serverDeletes.size() + shadows.size());
    for (const auto& [key, map] : std::vector<std::pair<const char*, Value*>>{
             {"add_id_map", &addMap}, {"update_id_map", &updateMap}, {"delete_id_map", &deleteMap}, {"equal_id_map", &equalMap},
             {"server_items", &serverItems}, {"server_update_id_map", &serverUpdates}, {"server_delete_id_map", &serverDeletes}})
        if (!map->empty()) result[key] = *map;
    if (!serverAdds.empty()) result["server_add_ids"] = serverAdds;
    if (!shadows.empty()) result["shadow_delete_ids"] = shadows;

    const std::string version = "v" + std::to_string(syncId);
    u.snapshots[version] = u.contacts;
    u.points.push_back({{"version_id", version}, {"user_id", user}, {"device_id", text(params.value("device_id", Value()))},
                        {"mode", mode}, {"create_time", nowText()}, {"after_count", std::to_string(u.contacts.size())},
                        {"skip_count", "0"}, {"add_count", std::to_string(added)}, {"update_count", std::to_string(updated)},
                        {"delete_count", std::to_string(deleted)}, {"server_add_count", std::to_string(serverAdds.size())},
                        {"server_update_count", std::to_string(serverUpdates.size())},
                        {"server_delete_count", std::to_string(serverDeletes.size())}, {"equal_count", std::to_string(equalMap.size())},
                        {"source_type", "3"}, {"source", {{"model", "iPhone"}}}, {"restoreable", "1"}, {"is_success", "1"}});
    return {{"result", result}};
}

Value ContactsCloud::acknowledge(const std::string& user, const Value& params) {
    std::lock_guard lock(mutex_);
    const Keeper keeper{*this};
    auto& u = users_[user];
    if (text(params.value("sync_token", Value())) != u.syncToken) return error("-32010", "sync_token is not the current one");
    for (const char* key : {"add_ids", "update_ids"}) {
        const Value ids = objectOf(params, key);
        for (const auto& [serverId, localId] : ids.items()) u.localIds[serverId] = text(localId);
    }
    const Value deletes = objectOf(params, "delete_ids");
    for (const auto& [serverId, localId] : deletes.items()) u.localIds.erase(serverId);
    return {{"result", "1"}};
}

}  // namespace sandbox
