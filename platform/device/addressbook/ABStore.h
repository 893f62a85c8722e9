#pragma once
// The contacts store behind every address-book handle: one SQLite file under
// Library/AddressBook in the sandbox, shared by the handles of this process
// and by later processes. A handle reads a snapshot and writes its changes in
// one transaction; the store's generation tells handles that another one saved.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/addressbook/ABTypes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace SQLite {
class Database;
class Statement;
}

namespace platform {

struct ABStoredRecord {
    ABRecordID id = kABRecordInvalidID;
    ABRecordID sourceID = 0;
    Value properties = Value::object();  // property id (text) -> stored value
    bool hasImage = false;
    std::optional<double> created, modified;  // people: seconds since 1970
    std::int64_t sourceType = 0;              // sources
};

struct ABStoreSnapshot {
    std::int64_t generation = 0;
    std::vector<ABStoredRecord> people, groups, sources;
    std::vector<std::pair<ABRecordID, ABRecordID>> members;  // (group, person), in joining order
};

class ABStore {
public:
    // The store of the current sandbox root, opened on first use.
    static ABStore& shared();

    // Every handle made reads the whole store: the last snapshot is kept and
    // shared until a save (by any process) moves the generation on.
    std::shared_ptr<const ABStoreSnapshot> load();
    std::int64_t generation();
    std::optional<Bytes> loadImage(ABRecordID person);

    std::optional<ABAuthorizationStatus> authorization();
    void setAuthorization(ABAuthorizationStatus status);

    // A further source (an account); returns its record id.
    ABRecordID addSource(std::int64_t type, const std::string& name);

    // Writes inside one transaction; every write of a failed save is undone.
    // A person's properties come as their JSON text.
    class Writer {
    public:
        ABRecordID insertPerson(ABRecordID source, const std::string& properties, const std::optional<Bytes>& image,
                                double now);
        void updatePerson(ABRecordID id, const std::string& properties, bool imageChanged,
                          const std::optional<Bytes>& image, double now);
        void deletePerson(ABRecordID id);
        ABRecordID insertGroup(ABRecordID source, const Value& properties);
        void updateGroup(ABRecordID id, const Value& properties);
        void deleteGroup(ABRecordID id);
        void setMembers(ABRecordID group, const std::vector<ABRecordID>& people);

    private:
        friend class ABStore;
        using Statements = std::map<const char*, std::unique_ptr<SQLite::Statement>>;
        Writer(SQLite::Database& db, Statements& statements);
        ~Writer();
        // A save writes hundreds of rows with the same few statements: each is prepared once, for every save.
        // `bindsEvery`: the caller binds every parameter, so the last row's bindings need no clearing.
        SQLite::Statement& prepared(const char* sql, bool bindsEvery = false);
        SQLite::Database& db_;
        Statements& statements_;
        // A save inserts its new people one after another with one statement, found once, and
        // their rows mostly share a source and have no image: those two stay bound from the row before.
        SQLite::Statement* insertPerson_ = nullptr;
        std::optional<ABRecordID> boundSource_;
        bool boundNoImage_ = false;
    };
    // Runs `writes` and commits; the new generation on success, the error otherwise.
    std::optional<std::int64_t> save(const std::function<void(Writer&)>& writes, Error* error);

    const std::filesystem::path& path() const { return path_; }

    ~ABStore();

private:
    explicit ABStore(std::filesystem::path path);
    void open();
    // With mutex_ held: a store that could not be opened or made (a full disk)
    // is tried again at each use, so that room given back serves the same run.
    bool openedLocked();

    std::filesystem::path path_;
    std::unique_ptr<SQLite::Database> db_;
    bool openFailureLogged_ = false;
    // Asked on every look-up of a record: prepared once (after db_, so they go first).
    std::unique_ptr<SQLite::Statement> generationQuery_, authorizationQuery_;
    // The statements of saves (see Writer), kept from one save to the next.
    std::map<const char*, std::unique_ptr<SQLite::Statement>> writeStatements_;
    // Those of a read of the whole store (load), kept the same way: a handle reads it after each save.
    std::map<const char*, std::unique_ptr<SQLite::Statement>> readStatements_;
    std::shared_ptr<const ABStoreSnapshot> snapshot_;
    // The user's choice as the file holds it (nothing: none stored), read once
    // and kept: every handle made and every read and save asks for it. As on
    // the phone, where the system ends an application whose access the user
    // changes, a process goes on with the choice it started with unless it
    // changes it itself.
    std::optional<std::optional<ABAuthorizationStatus>> authorization_;
    std::mutex mutex_;
};

}  // namespace platform
