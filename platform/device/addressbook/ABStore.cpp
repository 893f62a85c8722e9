/*
 * Keeps people, groups, sources and memberships in one SQLite database and serves them as whole
 * snapshots. Reads and saves take mutex_ and go through openedLocked, which opens the database
 * again if an earlier try failed. A save runs the caller's writes and raises the generation in one
 * transaction; load compares that number with its kept snapshot to decide whether to read the rows
 * again. Prepared statements are kept between calls, so each must be reset before it is used
 * again.
 */
#include "platform/device/addressbook/ABStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/data/SqliteFiles.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace platform {

namespace {

// Run at each opening, so each statement must do nothing on a store that already has its tables
// and rows. AUTOINCREMENT keeps the id of a deleted person or group from being given to a new one.
// The key of members lets a person be in a group only once.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sources(id INTEGER PRIMARY KEY, type INTEGER NOT NULL, name TEXT NOT NULL);
INSERT OR IGNORE INTO sources(id, type, name) VALUES(0, 0, 'Local');
CREATE TABLE IF NOT EXISTS people(id INTEGER PRIMARY KEY AUTOINCREMENT, source_id INTEGER NOT NULL DEFAULT 0,
    properties TEXT NOT NULL, image BLOB, created REAL, modified REAL);
CREATE TABLE IF NOT EXISTS groups(id INTEGER PRIMARY KEY AUTOINCREMENT, source_id INTEGER NOT NULL DEFAULT 0,
    properties TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS members(group_id INTEGER NOT NULL, person_id INTEGER NOT NULL, position INTEGER NOT NULL,
    PRIMARY KEY(group_id, person_id));
)sql";

// Text that does not parse, or parses to something other than an object, such as [1], is logged
// and becomes an empty object, so that one bad row does not end the whole load.
Value parseProperties(const std::string& text, const char* table, long long id) {
    Value v = Value::parse(text, nullptr, false);
    if (v.is_object()) return v;
    Log::system().warn("address book: damaged properties of {} {}, read as empty", table, id);
    return Value::object();
}

// No image is bound as NULL, which load reports as hasImage false and loadImage as nothing.
void bindImage(SQLite::Statement& q, int index, const std::optional<Bytes>& image) {
    if (image)
        q.bind(index, image->data(), static_cast<int>(image->size()));
    else
        q.bind(index);
}

// A NULL column would read as 0.0, which is also a real moment in seconds since 1970, so it is
// told apart first.
std::optional<double> optionalReal(const SQLite::Column& c) {
    if (c.isNull()) return std::nullopt;
    return c.getDouble();
}

}  // namespace

ABStore& ABStore::shared() {
    static std::mutex mutex;
    static std::unique_ptr<ABStore> store;
    static fs::path root;  // the sandbox the store lies in
    std::lock_guard lock(mutex);
    // Asked for by every handle, check of access and save: the folders are
    // made once a sandbox, not looked up on the disk each time.
    fs::path now = Files::sandboxRootPath();
    if (!store || now != root) {
        const auto path = Files::libraryDir() / "AddressBook" / "AddressBook.sqlitedb";
        // A changed root that still leads to the same file keeps the open connection; only another
        // path replaces the store.
        if (!store || store->path() != path) store.reset(new ABStore(path));
        root = std::move(now);
    }
    return *store;
}

// A failed opening does not throw: db_ stays null and the next use tries again.
ABStore::ABStore(std::filesystem::path path) : path_(std::move(path)) { open(); }

// Defined here because the unique_ptr members need the complete SQLite types, which the header
// only declares.
ABStore::~ABStore() = default;

bool ABStore::openedLocked() {
    if (!db_) open();
    return db_ != nullptr;
}

void ABStore::open() {
    std::error_code ec;
    // A failure is left in ec unread; without the folder, the opening below fails and is logged
    // there.
    std::filesystem::create_directories(path_.parent_path(), ec);
    // A damaged file is kept aside for inspection; the user gets an empty book, not a crash. Any other
    // trouble (a full disk, a read-only home) leaves the file as it is.
    SqliteFiles::setAsideIfDamaged(path_, "address book");
    try {
        // Every use of the connection holds mutex_: SQLite's own lock on it would only be taken again on
        // each call (dozens for each person a save writes).
        db_ = std::make_unique<SQLite::Database>(path_.string(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
        // In milliseconds: a call that meets another connection's lock waits up to five seconds
        // before it fails.
        db_->setBusyTimeout(5000);  // another process may be saving
        db_->exec(kSchema);
        openFailureLogged_ = false;
    } catch (const SQLite::Exception& e) {
        // The schema may have failed on a connection that did open; dropping it makes db_ null,
        // which is how openedLocked knows to try again.
        db_.reset();
        // Tried again at each use while it fails: said once.
        if (!openFailureLogged_)
            Log::system().error("address book: cannot open store {}: {}", path_.string(), e.what());
        openFailureLogged_ = true;
    }
}

namespace {
// The one row a prepared single-value query finds, as text; the statement is left reset.
std::optional<std::string> metaValue(SQLite::Database& db, std::unique_ptr<SQLite::Statement>& query, const char* sql) {
    // Prepared on the first call and kept by the caller in `query`, which must therefore be used
    // with one text only.
    if (!query) query = std::make_unique<SQLite::Statement>(db, sql);
    query->reset();
    std::optional<std::string> value;
    // getString copies the text, so the value outlives the reset below, which ends the read and
    // frees the statement for the next call.
    if (query->executeStep()) value = query->getColumn(0).getString();
    query->reset();
    return value;
}
constexpr const char* kGenerationQuery = "SELECT value FROM meta WHERE key = 'generation'";
}  // namespace

std::shared_ptr<const ABStoreSnapshot> ABStore::load() {
    std::lock_guard lock(mutex_);
    // The result is never null: a store that cannot be opened gives an empty snapshot of
    // generation 0.
    auto made = std::make_shared<ABStoreSnapshot>();
    ABStoreSnapshot& s = *made;
    if (!openedLocked()) return made;
    try {
        SQLite::Transaction reading(*db_);  // the generation and the rows of one moment
        if (auto value = metaValue(*db_, generationQuery_, kGenerationQuery))
            s.generation = std::stoll(*value);
        // With a kept snapshot of generation 4, a save by another process makes the stored number
        // 5 and the rows are read again; while it is still 4, the same object is shared.
        // Generation 0 means no save has been counted yet, and such a snapshot is not reused.
        // Returning here ends the read transaction by its destructor.
        if (snapshot_ && snapshot_->generation == s.generation && s.generation != 0) return snapshot_;
        const auto prepared = [this](const char* sql) -> SQLite::Statement& {
            auto& statement = readStatements_[sql];
            if (!statement) statement = std::make_unique<SQLite::Statement>(*db_, sql);
            statement->tryReset();  // a read that failed half way may have left it there
            return *statement;
        };
        SQLite::Statement& p =
            prepared("SELECT id, source_id, properties, image IS NOT NULL, created, modified FROM people ORDER BY id");
        while (p.executeStep()) {
            ABStoredRecord r;
            r.id = p.getColumn(0).getInt();
            r.sourceID = p.getColumn(1).getInt();
            r.properties = parseProperties(p.getColumn(2).getString(), "person", r.id);
            // Only whether there is an image is read here; the bytes stay in the file until
            // loadImage asks for them.
            r.hasImage = p.getColumn(3).getInt() != 0;
            r.created = optionalReal(p.getColumn(4));
            r.modified = optionalReal(p.getColumn(5));
            s.people.push_back(std::move(r));
        }
        SQLite::Statement& q = prepared("SELECT id, source_id, properties FROM groups ORDER BY id");
        while (q.executeStep()) {
            ABStoredRecord r;
            r.id = q.getColumn(0).getInt();
            r.sourceID = q.getColumn(1).getInt();
            r.properties = parseProperties(q.getColumn(2).getString(), "group", r.id);
            s.groups.push_back(std::move(r));
        }
        SQLite::Statement& src = prepared("SELECT id, type, name FROM sources ORDER BY id");
        while (src.executeStep()) {
            ABStoredRecord r;
            r.id = src.getColumn(0).getInt();
            r.sourceType = src.getColumn(1).getInt64();
            // A source has no JSON text: its name column is put under the key "name", not under a
            // property id.
            r.properties = {{"name", src.getColumn(2).getString()}};
            s.sources.push_back(std::move(r));
        }
        SQLite::Statement& m = prepared("SELECT group_id, person_id FROM members ORDER BY group_id, position");
        while (m.executeStep()) s.members.emplace_back(m.getColumn(0).getInt(), m.getColumn(1).getInt());
        for (SQLite::Statement* done : {&p, &q, &src, &m}) done->reset();  // no read left open on the file
        reading.commit();
        // Kept only once all rows are read and the transaction has ended, so a failed read does
        // not replace the earlier snapshot.
        snapshot_ = made;
    } catch (const std::exception& e) {
        // Any statement may have been under way when the error came; resetting them all leaves no
        // read open on the file.
        for (auto& [sql, statement] : readStatements_)
            if (statement) statement->tryReset();
        Log::system().error("address book: reading {} failed: {}", path_.string(), e.what());
    }
    return made;
}

// Gives 0 when the store cannot be opened or read, as well as before the first save.
std::int64_t ABStore::generation() {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return 0;
    try {
        auto value = metaValue(*db_, generationQuery_, kGenerationQuery);
        return value ? std::stoll(*value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<Bytes> ABStore::loadImage(ABRecordID person) {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return std::nullopt;
    try {
        SQLite::Statement q(*db_, "SELECT image FROM people WHERE id = ?");
        q.bind(1, person);
        if (!q.executeStep() || q.getColumn(0).isNull()) return std::nullopt;
        const SQLite::Column c = q.getColumn(0);
        const auto* data = static_cast<const std::uint8_t*>(c.getBlob());
        // The blob's memory belongs to the statement and is valid only while it stands on this
        // row, so the bytes are copied before q goes.
        return Bytes(data, data + c.getBytes());
    } catch (const std::exception& e) {
        Log::system().error("address book: reading an image failed: {}", e.what());
        return std::nullopt;
    }
}

std::optional<ABAuthorizationStatus> ABStore::authorization() {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return std::nullopt;
    // The outer optional says whether the file has been asked, the inner one what it held. With no
    // row stored, the first call keeps an empty inner value, and later calls return nothing
    // without a query.
    if (authorization_) return *authorization_;
    try {
        std::optional<ABAuthorizationStatus> status;
        if (auto value = metaValue(*db_, authorizationQuery_, "SELECT value FROM meta WHERE key = 'authorization'")) {
            const int v = std::stoi(*value);
            // A number outside the known range counts as no choice stored.
            if (v >= kABAuthorizationStatusNotDetermined && v <= kABAuthorizationStatusAuthorized)
                status = static_cast<ABAuthorizationStatus>(v);
        }
        authorization_ = status;
        return status;
    } catch (const std::exception&) {
        // Nothing is kept after a failure, so the next call asks the file again.
        return std::nullopt;
    }
}

void ABStore::setAuthorization(ABAuthorizationStatus status) {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return;
    try {
        SQLite::Statement q(*db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('authorization', ?)");
        q.bind(1, std::to_string(static_cast<int>(status)));
        q.exec();
        // Changed only after the write went through, so that later reads agree with the file.
        authorization_ = std::optional<ABAuthorizationStatus>(status);
    } catch (const std::exception& e) {
        authorization_.reset();  // read from the file again
        Log::system().error("address book: storing the authorisation failed: {}", e.what());
    }
}

ABRecordID ABStore::addSource(std::int64_t type, const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return kABRecordInvalidID;
    snapshot_.reset();  // sources are not counted in the generation
    // The schema puts in source 0, so MAX(id) has a value and the first added source gets id 1.
    SQLite::Statement q(*db_, "INSERT INTO sources(id, type, name) VALUES((SELECT MAX(id) + 1 FROM sources), ?, ?)");
    q.bind(1, type);
    q.bind(2, name);
    q.exec();
    return static_cast<ABRecordID>(db_->getLastInsertRowid());
}

std::optional<std::int64_t> ABStore::save(const std::function<void(Writer&)>& writes, Error* error) {
    std::lock_guard lock(mutex_);
    const auto fail = [&](const std::string& message) -> std::optional<std::int64_t> {
        Log::system().error("address book: save failed: {}", message);
        if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, message};
        return std::nullopt;
    };
    if (!openedLocked()) return fail("the contacts store could not be opened");
    try {
        // If an exception leaves the block before commit, the destructor rolls back all the
        // writes.
        SQLite::Transaction transaction(*db_);
        Writer writer(*db_, writeStatements_);
        // The callback runs with mutex_ held, and the mutex is not recursive: it must write
        // through `writer` and not call load, loadImage or other locking methods of the store,
        // which would block. Throwing a std::exception from it undoes the save and returns its
        // message as the error.
        writes(writer);
        // The first save stores '1'; after that '7' becomes '8'. It is raised even if the callback
        // wrote nothing, and within the same transaction, so no reader sees new rows under the old
        // number.
        writer
            .prepared("INSERT INTO meta(key, value) VALUES('generation', '1') ON CONFLICT(key) DO UPDATE SET "
                      "value = CAST(CAST(value AS INTEGER) + 1 AS TEXT)",
                      true)
            .exec();
        // Read back before the commit, while no other connection can write, so the number returned
        // belongs to this very save.
        const auto value = metaValue(*db_, generationQuery_, kGenerationQuery);
        if (!value) throw std::runtime_error("the store's generation is missing");
        const std::int64_t generation = std::stoll(*value);
        transaction.commit();
        return generation;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

ABStore::Writer::Writer(SQLite::Database& db, Statements& statements) : db_(db), statements_(statements) {}
ABStore::Writer::~Writer() = default;

SQLite::Statement& ABStore::Writer::prepared(const char* sql, bool bindsEvery) {
    // The key is the pointer, not the text it points to: pass string literals, which live as long
    // as the map. A map's nodes do not move, so references handed out earlier stay good when
    // another statement is added.
    auto& statement = statements_[sql];
    if (!statement) statement = std::make_unique<SQLite::Statement>(db_, sql);
    // What the last use of the statement left (the error of a failed save) is no concern of this one.
    statement->tryReset();
    // A reset keeps the bindings; clearing them makes a parameter the caller leaves out NULL
    // instead of the last row's value.
    if (!bindsEvery) statement->clearBindings();
    return *statement;
}

ABRecordID ABStore::Writer::insertPerson(ABRecordID source, const std::string& properties, const std::optional<Bytes>& image,
                                         double now) {
    if (insertPerson_) {
        insertPerson_->tryReset();  // a reset keeps the bindings
    } else {
        insertPerson_ =
            &prepared("INSERT INTO people(source_id, properties, image, created, modified) VALUES(?, ?, ?, ?, ?)", true);
        // The statement may come from an earlier save with that save's values still bound, so this
        // writer assumes nothing: the first insert binds all five parameters, as `bindsEvery`
        // promises.
        boundSource_.reset();
        boundNoImage_ = false;
    }
    SQLite::Statement& q = *insertPerson_;
    // For three people of source 0 without an image, the first binds everything, the next two only
    // properties and dates. A fourth with an image binds parameter 3 and clears boundNoImage_, so
    // a fifth without one binds NULL again and does not inherit that image.
    if (boundSource_ != source) {
        q.bind(1, source);
        boundSource_ = source;
    }
    // SQLite reads the caller's string directly, so it must stay alive and unchanged until exec is
    // done; each insert binds its own before running.
    q.bindNoCopy(2, properties);
    if (image || !boundNoImage_) {
        bindImage(q, 3, image);
        boundNoImage_ = !image;
    }
    q.bind(4, now);
    q.bind(5, now);
    q.exec();
    return static_cast<ABRecordID>(db_.getLastInsertRowid());
}

void ABStore::Writer::updatePerson(ABRecordID id, const std::string& properties, bool imageChanged,
                                   const std::optional<Bytes>& image, double now) {
    // When the image has not changed, the stored one is left alone and `image` is ignored. The
    // creation date is not touched in either case.
    SQLite::Statement& q = prepared(imageChanged ? "UPDATE people SET properties = ?, modified = ?, image = ? WHERE id = ?"
                                          : "UPDATE people SET properties = ?, modified = ? WHERE id = ?");
    q.bindNoCopy(1, properties);
    q.bind(2, now);
    if (imageChanged) bindImage(q, 3, image);
    // The id comes last, so its number depends on which of the two texts was chosen.
    q.bind(imageChanged ? 4 : 3, id);
    q.exec();
}

void ABStore::Writer::deletePerson(ABRecordID id) {
    // The schema has no foreign keys, so the memberships must be deleted here or they would stay
    // behind.
    SQLite::Statement& m = prepared("DELETE FROM members WHERE person_id = ?");
    m.bind(1, id);
    m.exec();
    SQLite::Statement& q = prepared("DELETE FROM people WHERE id = ?");
    q.bind(1, id);
    q.exec();
}

ABRecordID ABStore::Writer::insertGroup(ABRecordID source, const Value& properties) {
    SQLite::Statement& q = prepared("INSERT INTO groups(source_id, properties) VALUES(?, ?)");
    q.bind(1, source);
    // dump() gives a temporary string, so this uses the copying bind; bindNoCopy would leave
    // SQLite with freed memory at exec.
    q.bind(2, properties.dump());
    q.exec();
    return static_cast<ABRecordID>(db_.getLastInsertRowid());
}

void ABStore::Writer::updateGroup(ABRecordID id, const Value& properties) {
    SQLite::Statement& q = prepared("UPDATE groups SET properties = ? WHERE id = ?");
    q.bind(1, properties.dump());
    q.bind(2, id);
    q.exec();
}

void ABStore::Writer::deleteGroup(ABRecordID id) {
    // Only the links go; the people who were in the group stay.
    SQLite::Statement& m = prepared("DELETE FROM members WHERE group_id = ?");
    m.bind(1, id);
    m.exec();
    SQLite::Statement& q = prepared("DELETE FROM groups WHERE id = ?");
    q.bind(1, id);
    q.exec();
}

// Replaces the whole list: the old rows go first, and an empty `people` leaves the group without
// members.
void ABStore::Writer::setMembers(ABRecordID group, const std::vector<ABRecordID>& people) {
    SQLite::Statement& clear = prepared("DELETE FROM members WHERE group_id = ?");
    clear.bind(1, group);
    clear.exec();
    SQLite::Statement& add = prepared("INSERT OR IGNORE INTO members(group_id, person_id, position) "
                          "SELECT ?, id, ? FROM people WHERE id = ?");  // a person deleted meanwhile is left out
    // Counts each entry, even one that adds no row. For {5, 9, 5, 7} with person 9 deleted, 5 gets
    // position 0, the second 5 is ignored, and 7 gets 3; the gaps do no harm, since load only
    // sorts by position.
    int position = 0;
    for (ABRecordID person : people) {
        add.bind(1, group);
        add.bind(2, position++);
        add.bind(3, person);
        add.exec();
        // A statement that has run to its end must be reset before it can be bound and run for the
        // next person.
        add.reset();
        add.clearBindings();
    }
}

}  // namespace platform
