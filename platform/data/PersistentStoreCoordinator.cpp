/*
 * Opens one SQLite file, brings its tables up to the model, then reads and writes rows in it. The
 * public methods take the mutex and hand over to helpers that expect it held, so one connection
 * serves all threads. A failed open leaves the path in pending_, and fetchRows and apply go
 * through openedLocked, which tries that path again before giving up. Z_METADATA records the type
 * name of each stored attribute, and opening compares it with the model to decide what to create,
 * add or refuse. SQLite exceptions are caught here and come back as Error values.
 */
#include "platform/data/PersistentStoreCoordinator.h"


#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>


namespace platform::data {
namespace {

// Identifiers cannot be bound as parameters, so table and column names go into the SQL text
// through here. The quotes let a name that is also an SQL keyword, such as "order", serve as a
// column.
std::string quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// The three integer widths and Boolean share INTEGER, so the column type alone cannot tell them
// apart. The exact type name is kept in Z_METADATA for that reason.
const char* columnType(AttributeType t) {
    switch (t) {
        case AttributeType::String: return "TEXT";
        case AttributeType::Double:
        case AttributeType::Date: return "REAL";
        case AttributeType::Binary: return "BLOB";
        default: return "INTEGER";
    }
}

// The order of the tests matters: is_number() is also true for floats, so the float test has to
// come first or 1.5 would be bound as the integer 1. The value's own kind decides the binding; the
// attribute's declared type is not consulted.
void bindValue(SQLite::Statement& st, int index, const Value& v) {
    if (v.is_null()) st.bind(index);
    else if (v.is_string()) st.bind(index, v.get_ref<const std::string&>());
    else if (v.is_boolean()) st.bind(index, v.get<bool>() ? 1 : 0);
    else if (v.is_number_float()) st.bind(index, v.get<double>());
    else if (v.is_number()) st.bind(index, v.get<std::int64_t>());
    else if (v.is_binary()) {
        const auto& b = v.get_binary();
        st.bind(index, b.data(), static_cast<int>(b.size()));
    } else {
        // Arrays and objects have no column type of their own and are stored as their JSON text.
        st.bind(index, v.dump());
    }
}

// Goes by the model's type, not by what SQLite stored, so a Boolean saved as 1 comes back as true
// and not as a number. NULL is tested first because the getters would turn it into 0 or an empty
// text.
Value readColumn(const SQLite::Column& c, AttributeType type) {
    if (c.isNull()) return nullptr;
    switch (type) {
        case AttributeType::String: return c.getString();
        case AttributeType::Boolean: return c.getInt64() != 0;
        case AttributeType::Double:
        case AttributeType::Date: return c.getDouble();
        case AttributeType::Binary: {
            const auto* p = static_cast<const std::uint8_t*>(c.getBlob());
            return Value::binary(Bytes(p, p + c.getBytes()));
        }
        // The 16, 32 and 64 bit attributes all come back as 64-bit integers, with no range check.
        default: return c.getInt64();
    }
}

Error sqlError(long code, const std::string& what, const std::exception& e) {
    return Error{kCocoaErrorDomain, code, what + ": " + e.what()};
}

}  // namespace

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<const ObjectModel> model)
    : model_(std::move(model)) {}

// Defined here and not in the header because the header only forward-declares SQLite::Database,
// and destroying the unique_ptr needs the complete type.
PersistentStoreCoordinator::~PersistentStoreCoordinator() = default;

std::optional<SqliteDamage> PersistentStoreCoordinator::setAside() const {
    std::lock_guard lock(mutex_);
    return setAside_;
}

std::optional<Error> PersistentStoreCoordinator::addSQLiteStore(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    // An earlier path waiting for a retry is dropped, so only the latest request can be tried
    // again.
    pending_.reset();
    auto error = addLocked(path);
    // A type conflict would fail the same way at each retry, so only other failures, such as a
    // full disk, leave the path pending.
    if (error && error->code != kIncompatibleModel) pending_ = path;
    return error;
}

// Returns at once when the store is open or nothing is pending. Otherwise it makes one attempt per
// call and forgets the pending path only when that succeeds.
bool PersistentStoreCoordinator::openedLocked() const {
    if (db_ || !pending_) return db_ != nullptr;
    if (!addLocked(*pending_)) pending_.reset();
    return db_ != nullptr;
}

// Works on a local connection and hands it to db_ at the very end, so a failure at any step leaves
// the members db_ and path_ as they were.
std::optional<Error> PersistentStoreCoordinator::addLocked(const std::filesystem::path& path) const {
    std::unique_ptr<SQLite::Database> db;
    try {
        std::error_code ec;
        // The error code is ignored on purpose of flow: if the directory could not be made,
        // opening the file below fails and reports it.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        // Has to run before the open, while no connection holds the file. The result is
        // overwritten at each attempt, retries included.
        setAside_ = SqliteFiles::setAsideIfDamaged(path, "entity store");
        db = std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // SQLite reads the file lazily, so the constructor alone can succeed on a file that is no
        // database.
        db->exec("SELECT count(*) FROM sqlite_master");  // fails on a file that is not a database
    } catch (const std::exception& e) {
        return sqlError(kStoreFileCorrupt, "cannot open the store " + path.string(), e);
    }
    try {
        // Covers the whole schema change. Leaving the block without commit(), by exception or by
        // the early return below, rolls back every table and column made so far.
        SQLite::Transaction tx(*db);
        db->exec("CREATE TABLE IF NOT EXISTS Z_METADATA (ZENTITY TEXT NOT NULL, ZATTRIBUTE TEXT NOT NULL, "
                 "ZTYPE TEXT NOT NULL, PRIMARY KEY (ZENTITY, ZATTRIBUTE))");
        // Entity name to attribute name to stored type name.
        std::map<std::string, std::map<std::string, std::string>> known;
        {
            SQLite::Statement q(*db, "SELECT ZENTITY, ZATTRIBUTE, ZTYPE FROM Z_METADATA");
            while (q.executeStep()) known[q.getColumn(0).getString()][q.getColumn(1).getString()] = q.getColumn(2).getString();
        }
        // Written once the tables stand: a statement prepared before a table
        // changes is prepared again by SQLite at its next step, with a line
        // in the log ("database schema has changed") for each.
        std::vector<std::pair<std::string, const AttributeDescription*>> added;
        // The pointers stay valid because the model is const and model_ keeps it alive.
        auto remember = [&](const std::string& entity, const AttributeDescription& a) { added.emplace_back(entity, &a); };
        for (const auto& entity : model_->entities()) {
            auto it = known.find(entity.name);
            if (it == known.end()) {
                std::string sql = "CREATE TABLE " + quoted(entity.name) + " (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT";
                for (const auto& a : entity.attributes) sql += ", " + quoted(a.name) + " " + columnType(a.type);
                db->exec(sql + ")");
                for (const auto& a : entity.attributes) remember(entity.name, a);
                continue;
            }
            for (const auto& a : entity.attributes) {
                auto stored = it->second.find(a.name);
                if (stored == it->second.end()) {
                    // Rows already in the table read NULL in the added column; the model's
                    // defaultValue is not applied here.
                    db->exec("ALTER TABLE " + quoted(entity.name) + " ADD COLUMN " + quoted(a.name) + " " +
                             columnType(a.type));
                    remember(entity.name, a);
                } else if (stored->second != ObjectModel::typeName(a.type)) {
                    // Suppose one entity has just gained a column and the next one changes "flag"
                    // from int16 to string: this return undoes the new column too.
                    return Error{kCocoaErrorDomain, kIncompatibleModel,
                                 "the store's " + entity.name + "." + a.name + " is " + stored->second +
                                     ", the model's is " + ObjectModel::typeName(a.type)};
                }
            }
        }
        if (!added.empty()) {
            SQLite::Statement addMeta(*db, "INSERT INTO Z_METADATA (ZENTITY, ZATTRIBUTE, ZTYPE) VALUES (?, ?, ?)");
            for (const auto& [entity, a] : added) {
                // A statement that has run must be reset before it accepts new bindings.
                addMeta.reset();
                addMeta.bind(1, entity);
                addMeta.bind(2, a->name);
                addMeta.bind(3, ObjectModel::typeName(a->type));
                addMeta.exec();
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        return sqlError(kStoreFileCorrupt, "cannot prepare the store " + path.string(), e);
    }
    db_ = std::move(db);
    path_ = path;
    return std::nullopt;
}

bool PersistentStoreCoordinator::hasStore() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

std::optional<std::filesystem::path> PersistentStoreCoordinator::storePath() const {
    std::lock_guard lock(mutex_);
    // While a failed open waits for its retry there is no path to report, although pending_ holds
    // one.
    if (!db_) return std::nullopt;
    return path_;
}

void PersistentStoreCoordinator::removeStore() {
    std::lock_guard lock(mutex_);
    // Without this, the next fetch or apply could reopen a store the caller has just closed.
    pending_.reset();
    db_.reset();
}

// Rows are appended to `out`, which is not cleared first, and a failure midway leaves the rows
// read so far in it.
std::optional<Error> PersistentStoreCoordinator::fetchRows(const std::string& entityName,
                                                           std::vector<StoredRow>& out) const {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return Error{kCocoaErrorDomain, kNoPersistentStore, "no persistent store"};
    const EntityDescription* entity = model_->entity(entityName);
    if (!entity) return Error{kCocoaErrorDomain, kNoPersistentStore, "no entity named " + entityName};
    std::string sql = "SELECT Z_PK";
    for (const auto& a : entity->attributes) sql += ", " + quoted(a.name);
    // AUTOINCREMENT hands out growing ids, so this order is the order of insertion.
    sql += " FROM " + quoted(entity->name) + " ORDER BY Z_PK";
    try {
        SQLite::Statement q(*db_, sql);
        while (q.executeStep()) {
            StoredRow row{q.getColumn(0).getInt64(), {}};
            // Column 0 is Z_PK, so attribute i sits in column i + 1. This relies on the SELECT
            // list being built from the same vector in the same order.
            for (std::size_t i = 0; i < entity->attributes.size(); ++i)
                row.values[entity->attributes[i].name] =
                    readColumn(q.getColumn(static_cast<int>(i + 1)), entity->attributes[i].type);
            out.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        return sqlError(kStoreFileCorrupt, "fetch of " + entityName + " failed", e);
    }
    return std::nullopt;
}

// Reads the whole table through fetchRows and picks the row by id, so its cost grows with the
// table. An unknown id is no error: `out` is then empty. On a failed fetch `out` keeps its former
// value.
std::optional<Error> PersistentStoreCoordinator::fetchRow(const std::string& entityName, std::int64_t id,
                                                          std::optional<Row>& out) const {
    std::vector<StoredRow> rows;
    if (auto error = fetchRows(entityName, rows)) return error;
    out.reset();
    for (auto& r : rows)
        if (r.id == id) out = std::move(r.values);
    return std::nullopt;
}

// Inserts run first, then updates, then deletes, so a row both updated and deleted ends up gone.
// An update or delete whose id matches no row changes nothing and is not an error.
std::optional<Error> PersistentStoreCoordinator::apply(const Changes& changes, std::vector<std::int64_t>& insertedIds) {
    std::lock_guard lock(mutex_);
    if (!openedLocked()) return Error{kCocoaErrorDomain, kNoPersistentStore, "no persistent store"};
    insertedIds.clear();
    try {
        SQLite::Transaction tx(*db_);
        for (const auto& ins : changes.inserts) {
            std::string cols, marks;
            for (const auto& [name, v] : ins.values) {
                cols += (cols.empty() ? "" : ", ") + quoted(name);
                marks += marks.empty() ? "?" : ", ?";
            }
            // SQLite does not accept an empty column list, so a row without values needs the
            // DEFAULT VALUES form.
            std::string sql = cols.empty() ? "INSERT INTO " + quoted(ins.entity) + " DEFAULT VALUES"
                                           : "INSERT INTO " + quoted(ins.entity) + " (" + cols + ") VALUES (" + marks + ")";
            SQLite::Statement st(*db_, sql);
            int i = 1;
            // Walks the same map as the loop that built the column list, so the nth marker gets
            // the nth value.
            for (const auto& [name, v] : ins.values) bindValue(st, i++, v);
            st.exec();
            // Must be read before the next insert on this connection replaces it.
            insertedIds.push_back(db_->getLastInsertRowid());
        }
        for (const auto& up : changes.updates) {
            // With no values the SET clause would be empty and the statement would not parse.
            if (up.values.empty()) continue;
            std::string sets;
            for (const auto& [name, v] : up.values) sets += (sets.empty() ? "" : ", ") + quoted(name) + " = ?";
            SQLite::Statement st(*db_, "UPDATE " + quoted(up.entity) + " SET " + sets + " WHERE Z_PK = ?");
            int i = 1;
            for (const auto& [name, v] : up.values) bindValue(st, i++, v);
            // After the loop i is one past the last value: with two changed attributes they take
            // markers 1 and 2, and the id takes 3.
            st.bind(i, static_cast<std::int64_t>(up.id));
            st.exec();
        }
        for (const auto& del : changes.deletes) {
            SQLite::Statement st(*db_, "DELETE FROM " + quoted(del.entity) + " WHERE Z_PK = ?");
            st.bind(1, static_cast<std::int64_t>(del.id));
            st.exec();
        }
        tx.commit();
    } catch (const std::exception& e) {
        // The transaction has been rolled back, so the ids gathered so far belong to no row.
        insertedIds.clear();
        return sqlError(kStoreSaveFailed, "save failed", e);
    }
    return std::nullopt;
}

}  // namespace platform::data
