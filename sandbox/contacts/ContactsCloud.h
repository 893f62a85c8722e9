#pragma once
// The contacts cloud behind the contacts-sync stand-in: per user a store of
// contacts under server ids, the current sync token, the restore points of
// every sync, changes made from elsewhere since the last quick sync, and the
// push messages waiting for the device. Kept in a file over a new process of
// the service once keepIn names it.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/KeptFile.h"

namespace sandbox {

class ContactsCloud {
public:
    struct User {
        std::map<std::string, platform::Value> contacts;   // server id -> contact record
        std::map<std::string, std::string> localIds;       // server id -> the device's local id
        long long nextId = 1001;
        std::string syncToken;                             // "" until the first incremental sync
        bool enableSync = true;
        bool autoSync = false;
        bool clearMapNext = false;
        std::vector<platform::Value> points;               // restore points, newest last
        std::map<std::string, std::map<std::string, platform::Value>> snapshots;  // version -> contacts
        std::optional<std::string> pendingRestore;         // version a pull asked for
        std::vector<std::string> changedElsewhere;         // server ids added or changed from another device
        std::vector<std::string> deletedElsewhere;         // server ids deleted from another device
        std::vector<platform::Value> pushMessages;
    };

    // The result of "contact/syncn" in `mode`, or an error member.
    platform::Value sync(const std::string& user, const std::string& mode, const platform::Value& params);
    // The result of "contact/sync/ack", or an error member.
    platform::Value acknowledge(const std::string& user, const platform::Value& params);

    // Changes from another device (tests).
    std::string addElsewhere(const std::string& user, const platform::Value& record);
    void deleteElsewhere(const std::string& user, const std::string& serverId);
    void setEnableSync(const std::string& user, bool enabled);
    void setClearMap(const std::string& user);

    User snapshot(const std::string& user) const;
    // Runs `change` on the user's record under the lock.
    template <class F>
    auto with(const std::string& user, F&& change) {
        std::lock_guard lock(mutex_);
        const Keeper keeper{*this};
        return change(users_[user]);
    }

    // Keeps every user's record (contacts, token, restore points, what waits
    // for the device) in <folder>/<name>.json from here on, and takes back
    // now the users that file holds, in place of what was seeded for them:
    // a new process of the service goes on where the last one stopped, and
    // the tokens the devices hold stay current. Each user is there by the
    // HMAC of its id, its record sealed (it holds the contacts' numbers).
    void keepIn(const std::filesystem::path& folder, const std::string& name);

private:
    // Writes the kept file (under the lock) if what it holds has changed.
    void keepLocked();
    // Keeps what a change under the lock did once it is over, whichever way it returns.
    struct Keeper {
        ContactsCloud& cloud;
        ~Keeper() { cloud.keepLocked(); }
    };

    mutable std::mutex mutex_;
    std::map<std::string, User> users_;
    long long syncIds_ = 1;
    KeptFile kept_;
    std::map<std::string, std::pair<std::string, std::string>> sealed_;  // owner -> record's text, its sealed form
};

}  // namespace sandbox
