/*
 * Keeps one user's local SQLite database: cached file and folder listings, resumable-upload
 * records, the transfer queue and small settings. Most methods bind values into SQL and run it
 * through query, update or transaction, which first retry table-making left pending and, under a
 * TenureHold of the thread, refuse work begun before the database was last closed. Rows come back
 * as dictionary values or are read in place into nodes. openDatabase has to come first;
 * closeDatabase starts a new tenure. Deletes recorded by ID let a late listing answer skip what
 * was deleted after it was asked for.
 */
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"

#include <cctype>
#include <atomic>
#include <climits>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/FileTypeOperationRecord.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "FXCore/X/Database/FXDatabaseCreator.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/data/SqliteFiles.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;

namespace {

using Text = NDDatabaseManager::Text;
using Rows = std::vector<platform::Value>;
using FileNodes = NDDatabaseManager::FileNodes;

constexpr const char* kDatabaseCategory = "DUZeruvuvoz";
// Statements address the database by this ID and not by path, so registering another user's file
// under it redirects every one of them.
constexpr std::int32_t kDB = kNDDatabaseFileID;

// The description given to FXDatabaseCreator and returned by databaseDescription. Table and column
// names must match the SQL below letter for letter, queneOrder included. The unique indexes on
// contentID and catalogID make a second plain insert of an ID fail, which is why the listing
// writes look for the row first. Many name, time and digest columns are NOT NULL, so a node with
// such a field unset cannot be stored. The index of OrlentaSdkTransList is not unique: a content
// may have several tasks.
const std::string kSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<database version="1.8" name="sdk.db">
  <table name="OrlentaSdkConfig">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="key" type="TEXT" constraint="NOT NULL"></field>
    <field name="value" type="TEXT" constraint="NOT NULL"></field>
    <index name="IDX_SYSCONFIG" unique="YES" fields="key"></index>
  </table>
  <table name="FileTypeRequestCacheTable">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="contentType" type="INTEGER" constraint="NOT NULL"></field>
    <field name="contentPage" type="INTEGER" constraint=""></field>
    <field name="lastRequest" type="INTEGER" constraint=""></field>
    <field name="localUpdateTime" type="TEXT" constraint=""></field>
  </table>
  <table name="OrlentaSdkUploadTask">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="type" type="INTEGER" constraint=""></field>
    <field name="remotePath" type="TEXT" constraint="NOT NULL"></field>
    <field name="remoteURL" type="TEXT" constraint=""></field>
    <field name="localPath" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentID" type="TEXT" constraint="NOT NULL"></field>
    <field name="parentCatalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="taskID" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentName" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentSuffix" type="TEXT" constraint=""></field>
    <field name="size" type="INTEGER" constraint="NOT NULL"></field>
    <field name="etag" type="TEXT" constraint=""></field>
    <field name="fileVersion" type="TEXT" constraint=""></field>
    <field name="digest" type="TEXT" constraint=""></field>
    <field name="createTime" type="TEXT" constraint=""></field>
    <field name="clearTime" type="TEXT" constraint=""></field>
    <field name="state" type="INTEGER" constraint=""></field>
    <field name="path" type="TEXT" constraint=""></field>
  </table>
  <table name="OrlentaSdkFileCache">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="contentID" type="TEXT" constraint="NOT NULL"></field>
    <field name="parentCatalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentName" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentSort" type="TEXT" constraint=""></field>
    <field name="contentSize" type="INTEGER" constraint="NOT NULL"></field>
    <field name="contentType" type="INTEGER" constraint=""></field>
    <field name="thumbnailURL" type="TEXT" constraint=""></field>
    <field name="bigThumbnailURL" type="TEXT" constraint=""></field>
    <field name="presentURL" type="TEXT" constraint=""></field>
    <field name="presentHURL" type="TEXT" constraint=""></field>
    <field name="presentLURL" type="TEXT" constraint=""></field>
    <field name="transferstate" type="INTEGER" constraint=""></field>
    <field name="shareType" type="INTEGER" constraint=""></field>
    <field name="proxyID" type="TEXT" constraint=""></field>
    <field name="shareDoneeCount" type="INTEGER" constraint=""></field>
    <field name="updateTime" type="TEXT" constraint="NOT NULL"></field>
    <field name="uploadTime" type="TEXT" constraint="NOT NULL"></field>
    <field name="digest" type="TEXT" constraint="NOT NULL"></field>
    <field name="fileEtag" type="TEXT" constraint="NOT NULL"></field>
    <field name="fileVersion" type="TEXT" constraint="NOT NULL"></field>
    <field name="remoteFullpath" type="TEXT" constraint=""></field>
    <field name="safestate" type="INTEGER" constraint=""></field>
    <index name="IDX_FOLDERVIEWFILECACHE" unique="YES" fields="contentID"></index>
  </table>
  <table name="OrlentaSdkFolderCache">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="catalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="parentCatalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="sysFlag" type="INTEGER" constraint=""></field>
    <field name="catalogName" type="TEXT" constraint="NOT NULL"></field>
    <field name="catalogSort" type="TEXT" constraint=""></field>
    <field name="catalogType" type="INTEGER" constraint=""></field>
    <field name="updateTime" type="TEXT" constraint="NOT NULL"></field>
    <field name="createTime" type="TEXT" constraint=""></field>
    <field name="catalogLevel" type="INTEGER" constraint=""></field>
    <field name="dirEtag" type="TEXT" constraint=""></field>
    <field name="syncToken" type="TEXT" constraint=""></field>
    <field name="localUpdateTime" type="TEXT" constraint=""></field>
    <field name="dirEtagOld" type="TEXT" constraint=""></field>
    <field name="remoteFullpath" type="TEXT" constraint=""></field>
    <field name="shareType" type="INTEGER" constraint=""></field>
    <index name="IDX_FOLDERVIEWFOLDERCACHE" unique="YES" fields="catalogID"></index>
  </table>
  <table name="OrlentaSdkFolderPreset">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="presetID" type="TEXT" constraint="NOT NULL"></field>
    <field name="catalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="parentCatalogID" type="TEXT" constraint=""></field>
    <field name="sysFlag" type="INTEGER" constraint=""></field>
    <field name="catalogName" type="TEXT" constraint=""></field>
    <field name="catalogType" type="INTEGER" constraint=""></field>
    <field name="catalogLevel" type="TEXT" constraint="NOT NULL"></field>
    <index name="IDX_ORLENTASDK_FOLDERPRESET" unique="YES" fields="presetID"></index>
  </table>
  <table name="FileTypeViewCacheTable">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="contentID" type="TEXT" constraint="NOT NULL"></field>
    <field name="parentCatalogID" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentName" type="TEXT" constraint="NOT NULL"></field>
    <field name="contentSize" type="INTEGER" constraint=""></field>
    <field name="contentType" type="INTEGER" constraint=""></field>
    <field name="thumbnailURL" type="TEXT" constraint=""></field>
    <field name="bigThumbnailURL" type="TEXT" constraint=""></field>
    <field name="presentURL" type="TEXT" constraint=""></field>
    <field name="presentHURL" type="TEXT" constraint=""></field>
    <field name="transferstate" type="INTEGER" constraint=""></field>
    <field name="presentLURL" type="TEXT" constraint=""></field>
    <field name="updateTime" type="TEXT" constraint="NOT NULL"></field>
    <field name="uploadTime" type="TEXT" constraint="NOT NULL"></field>
    <field name="digest" type="TEXT" constraint="NOT NULL"></field>
    <field name="fileEtag" type="TEXT" constraint="NOT NULL"></field>
    <field name="fileVersion" type="TEXT" constraint="NOT NULL"></field>
    <field name="localUpdateTime" type="TEXT" constraint=""></field>
    <field name="remoteFullpath" type="TEXT" constraint=""></field>
    <field name="shareType" type="INTEGER" constraint=""></field>
    <field name="safestate" type="INTEGER" constraint=""></field>
    <index name="IDX_FILETYPEVIEWCACHE" unique="YES" fields="contentID"></index>
  </table>
  <table name="OrlentaSdkTransList">
    <field name="_ID" type="INTEGER" constraint="primary key autoincrement"></field>
    <field name="transferType" type="INTEGER" constraint="NOT NULL"></field>
    <field name="contentID" type="TEXT" constraint=""></field>
    <field name="parentCatalogID" type="TEXT" constraint=""></field>
    <field name="contentName" type="TEXT" constraint=""></field>
    <field name="contentSize" type="INTEGER" constraint=""></field>
    <field name="completeSize" type="INTEGER" constraint=""></field>
    <field name="contentDesc" type="TEXT" constraint=""></field>
    <field name="contentType" type="INTEGER" constraint=""></field>
    <field name="fileEtag" type="TEXT" constraint=""></field>
    <field name="fileVersion" type="TEXT" constraint=""></field>
    <field name="digest" type="TEXT" constraint=""></field>
    <field name="taskID" type="TEXT" constraint=""></field>
    <field name="fileLocalPath" type="TEXT" constraint=""></field>
    <field name="fileURL" type="TEXT" constraint=""></field>
    <field name="createTime" type="TEXT" constraint=""></field>
    <field name="pauseTime" type="TEXT" constraint=""></field>
    <field name="resumeTime" type="TEXT" constraint=""></field>
    <field name="endTime" type="TEXT" constraint=""></field>
    <field name="state" type="INTEGER" constraint=""></field>
    <field name="urlExpireTime" type="TEXT" constraint=""></field>
    <field name="transID" type="TEXT" constraint=""></field>
    <field name="batchID" type="TEXT" constraint=""></field>
    <field name="queneOrder" type="INTEGER" constraint=""></field>
    <field name="localThumbUrl" type="TEXT" constraint=""></field>
    <field name="remoteThumbUrl" type="TEXT" constraint=""></field>
    <field name="isOfflineTask" type="BOOL" constraint=""></field>
    <field name="isSecondDownload" type="BOOL" constraint=""></field>
    <field name="isSecondUpload" type="BOOL" constraint=""></field>
    <field name="sharePath" type="TEXT" constraint=""></field>
    <field name="exifCreateTime" type="TEXT" constraint=""></field>
    <field name="safestate" type="INTEGER" constraint=""></field>
    <field name="extInfo" type="TEXT" constraint=""></field>
    <field name="eventID" type="TEXT" constraint=""></field>
    <index name="IDX_TRANSFERTASKLIST" unique="NO" fields="contentID"></index>
  </table>
</database>
)";

// The orders a folder is listed in most (newest uploads first, the album's; last changed first, the
// photo list's; by name, the listing's default, which a folder's new listing after a delete, rename,
// copy, new folder or upload reads whole), with the parent first so that its rows and their count
// are one range of the index.
constexpr const char* kListingIndexes[] = {
    "CREATE INDEX IF NOT EXISTS IDX_FILECACHE_PARENT_UPLOAD ON OrlentaSdkFileCache(parentCatalogID, uploadTime DESC)",
    "CREATE INDEX IF NOT EXISTS IDX_FILECACHE_PARENT_UPDATE ON OrlentaSdkFileCache(parentCatalogID, updateTime DESC)",
    ("CREATE INDEX IF NOT EXISTS IDX_FILECACHE_PARENT_NAME ON OrlentaSdkFileCache(parentCatalogID, "
     "contentSort COLLATE CHINESE_SUPPORT_COLLATION, contentName COLLATE CHINESE_SUPPORT_COLLATION)"),
    ("CREATE INDEX IF NOT EXISTS IDX_FOLDERCACHE_PARENT ON OrlentaSdkFolderCache(parentCatalogID, sysFlag DESC, "
     "createTime DESC)"),
    ("CREATE INDEX IF NOT EXISTS IDX_FOLDERCACHE_PARENT_NAME ON OrlentaSdkFolderCache(parentCatalogID, sysFlag DESC, "
     "catalogSort COLLATE CHINESE_SUPPORT_COLLATION, catalogName COLLATE CHINESE_SUPPORT_COLLATION)"),
};

// A function-local static exists from its first use, so the lock works even if it is taken while
// other globals are still being built.
std::mutex& virIDMutex() {
    static std::mutex m;
    return m;
}
// Empty until setVirIDProvider is called; it may be read, called or replaced only while virIDMutex
// is held.
std::function<Text()>& virIDProvider() {
    static std::function<Text()> provider;
    return provider;
}

// The deletes of files and folders by ID, each with the mark it was made at.
// They are recorded and consulted inside the transactions that make them and
// the writes that heed them, which the database runs one at a time; the lock
// only guards the record against the marks taken outside. Past kKept deletes
// the oldest are forgotten, and a mark older than a forgotten delete counts
// every ID as deleted since. Closing the file, or opening another user's,
// begins a new tenure: the marks taken before it are stale, and so is all
// that was recorded.
class CacheDeletions {
public:
    // To be taken before the request for a listing goes out. A delete recorded later gets a larger
    // number, which is how deletedSince tells the two apart.
    std::uint64_t mark() {
        std::lock_guard lock(mutex_);
        return counter_;
    }
    // The counter is raised and not reset, so marks stay comparable for as long as the process
    // runs: with the counter at 7 the new tenure starts at 8, and a mark of 7 is stale. forgotten_
    // can stay as it is, since it lies below the new tenure and the tenure test covers it.
    void beginTenure() {
        std::lock_guard lock(mutex_);
        tenure_ = ++counter_;
        byID_.clear();
        order_.clear();
    }
    bool current(std::uint64_t mark) {
        std::lock_guard lock(mutex_);
        return mark >= tenure_;
    }
    // Gives a fresh mark only if the caller's older one belongs to the present tenure. Test and
    // reading happen under one lock, so no close can fall between them.
    std::optional<std::uint64_t> markWithin(std::uint64_t tenureOf) {
        std::lock_guard lock(mutex_);
        if (tenureOf < tenure_) return std::nullopt;
        return counter_;
    }
    void record(const Text& id) {
        // A null ID leaves the record and the counter untouched.
        if (!id) return;
        std::lock_guard lock(mutex_);
        // A repeated delete moves the map entry to the newer mark, while the older queue entry
        // stays until it is dropped by age.
        byID_[*id] = ++counter_;
        order_.emplace_back(counter_, *id);
        while (order_.size() > kKept) {
            const auto& [at, old] = order_.front();
            // The map entry goes only if it still carries the mark being dropped. An ID deleted at
            // 3 and again at 9 keeps its 9 when the queue entry of 3 leaves. The names refer into
            // the front element, so pop_front has to come last.
            if (auto it = byID_.find(old); it != byID_.end() && it->second == at) byID_.erase(it);
            forgotten_ = at;
            order_.pop_front();
        }
    }
    bool deletedSince(const Text& id, std::uint64_t mark) {
        std::lock_guard lock(mutex_);
        // Where the record no longer reaches back, the answer is the cautious one. With forgotten_
        // at 100 a mark of 99 gets true for any ID, while a mark of 100 is still answered from the
        // map, since the deletes after it are kept.
        if (mark < forgotten_ || mark < tenure_) return true;
        auto it = id ? byID_.find(*id) : byID_.end();
        // The comparison is strict because a mark equals the number of the last event before it: a
        // delete at 5 followed by a mark of 5 was already known to the listing, a delete at 6 was
        // not.
        return it != byID_.end() && it->second > mark;
    }

private:
    // Bounds the queue, and with it the map, whose entries each have a queue entry of the same
    // mark.
    static constexpr std::size_t kKept = 65536;
    std::mutex mutex_;
    // Deletes and tenures draw from this one counter, which makes both comparable with a mark.
    std::uint64_t counter_ = 0;
    std::uint64_t forgotten_ = 0;
    // The lowest mark that counts as current; 0 until the first close, so early marks are
    // accepted.
    std::uint64_t tenure_ = 0;
    std::map<std::string, std::uint64_t> byID_;
    std::deque<std::pair<std::uint64_t, std::string>> order_;
};

// One record for the whole process and not one per database: a mark taken under one user must be
// recognised as stale under the next.
CacheDeletions& cacheDeletions() {
    static CacheDeletions deletions;
    return deletions;
}

// --- statements

// A database opened while the disk was full has no tables, and would keep
// none for the rest of the session though room came back: its making is
// tried again before each statement until it succeeds (only while a disk
// is full does it fail, and every statement would fail then anyway).
struct PendingMaking {
    // Guards folder and also keeps two threads from making the tables at the same time.
    std::mutex mutex;
    std::optional<fs::path> folder;
    // Lets a statement see with a single atomic load that nothing is pending, without taking the
    // lock.
    std::atomic<bool> pending{false};
};
PendingMaking& pendingMaking() {
    static PendingMaking pending;
    return pending;
}
// openDatabase passes false for schemaToo because it has just run the schema itself; a later retry
// leaves the default and runs it again.
bool makeTables(const fs::path& folder, bool schemaToo = true);
// Statements that do not wait on the making: they are what it runs.
Rows statementRows(const std::string& sql, const FXDBArgs& args = {}) {
    // A failed query and one that matches nothing both give an empty list, so callers of this
    // reading cannot tell them apart.
    auto rows = FXDatabaseOperator::queryWithDBFileIDSql(kDB, sql, args);
    return rows ? std::move(*rows) : Rows{};
}
bool statement(const std::string& sql, const FXDBArgs& args = {}) {
    return FXDatabaseOperator::updateWithDBFileIDSql(kDB, sql, args);
}
// Called on the way into query, update and transaction. What it runs must use statement and
// statementRows: the other helpers would come back here and lock the same non-recursive mutex
// again on the same thread.
void makeTablesIfPending() {
    auto& pending = pendingMaking();
    if (!pending.pending.load(std::memory_order_acquire)) return;
    std::lock_guard lock(pending.mutex);
    // Another thread may have done the making while this one waited for the lock; the folder is
    // then already reset.
    if (!pending.folder) return;
    // On failure the folder and the flag stay, so the next statement tries again, and the one at
    // hand goes on and reports its own result.
    if (!makeTables(*pending.folder)) return;
    FXTRACE(FXTraceLevelInfo, kDatabaseCategory, "the cloud database's tables are made now");
    pending.folder.reset();
    // The release store pairs with the acquire load above: a thread that sees the flag cleared
    // also sees the work done before it.
    pending.pending.store(false, std::memory_order_release);
}

// The innermost hold of this thread, null when there is none. A hold set on one thread has no
// effect on the work of others.
thread_local NDDatabaseManager::TenureHold* tHold = nullptr;

// Under a hold, `action` runs in a transaction that first checks the hold's
// mark; false when the mark was stale or the transaction failed.
bool heldTransaction(NDDatabaseManager::TenureHold& hold, const FXDBTransactionAction& action) {
    // Tells a transaction whose action was not called at all from one that ran and found the mark
    // stale.
    bool ran = false;
    bool admitted = false;
    bool committed = FXDatabaseOperator::doTransactionWithDBFileIDAction(kDB, [&](FXDBTransactionHandle& handle, bool& rollback) {
        ran = true;
        // The mark is tested inside the transaction and not before it, so a tenure that ended
        // while this thread waited for its turn is still noticed.
        admitted = hold.admits();
        if (admitted) action(handle, rollback);
    });
    // No database open at all: after a sign-out that is a stale mark too.
    if (!ran) hold.admits();
    // A refused action leaves an empty transaction that may well commit, so the commit alone would
    // report success for work that was not done.
    return admitted && committed;
}

// Failure, a refused hold and no match all give an empty list here.
Rows query(const std::string& sql, const FXDBArgs& args = {}) {
    makeTablesIfPending();
    if (!tHold) return statementRows(sql, args);
    Rows rows;
    // Under a hold even a single read needs a transaction, because that is where the mark is
    // tested.
    heldTransaction(*tHold, [&](FXDBTransactionHandle& handle, bool&) {
        rows = FXDatabaseOperator::queryInTransactionSql(handle, sql, args);
    });
    return rows;
}
// The result tells whether the statement ran, not whether a row changed: for SQLite an UPDATE or
// DELETE that matches nothing is no error.
bool update(const std::string& sql, const FXDBArgs& args = {}) {
    makeTablesIfPending();
    if (!tHold) return statement(sql, args);
    bool ok = false;
    bool committed = heldTransaction(*tHold, [&](FXDBTransactionHandle& handle, bool& rollback) {
        ok = FXDatabaseOperator::updateInTransactionSql(handle, sql, args);
        // A failed statement is rolled back at once; the result needs the statement and the commit
        // to have succeeded.
        rollback = !ok;
    });
    return ok && committed;
}
// The common way to group several writes. The action asks for an undo by setting rollback;
// returning early without setting it keeps what was written so far.
bool transaction(const FXDBTransactionAction& action) {
    makeTablesIfPending();
    if (tHold) return heldTransaction(*tHold, action);
    return FXDatabaseOperator::doTransactionWithDBFileIDAction(kDB, action);
}
// For use inside a running transaction. It tests neither the hold nor the pending making, as the
// opening of the transaction has done both.
bool updateIn(FXDBTransactionHandle& handle, std::string_view sql, const FXDBArgs& args = {}) {
    return FXDatabaseOperator::updateInTransactionSql(handle, sql, args);
}

// One statement per element on one transaction; the first failure rolls the
// whole batch back.
template <class Items, class Step>
bool stopAndRollBackBatch(const Items& items, Step step) {
    // step returns false to stop: later items are not tried, and earlier ones are undone with the
    // transaction. An empty list runs no step, so the result is then that of the commit.
    return transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        for (const auto& item : items) {
            if (!step(handle, item)) {
                rollback = true;
                return;
            }
        }
    });
}

// The same write for every record of a batch, stopping and rolling back at
// the first failure.
template <class Records, class Args>
bool batchUpdate(const Records& records, const char* sql, Args args) {
    return stopAndRollBackBatch(records, [&](FXDBTransactionHandle& handle, const auto& record) {
        // A null record counts as a failure and undoes the whole batch.
        return record && updateIn(handle, sql, args(*record));
    });
}

// --- values

FXDBValue num(std::int64_t v) { return FXDBValue(static_cast<long long>(v)); }

// Values added in place, each text copied once: the writes of a listing build
// their arguments for every row.
template <class... Values>
void addArgs(FXDBArgs& args, Values&&... values) {
    (args.emplace_back(std::forward<Values>(values)), ...);
}
// The arguments bind to the question marks by position, so a call must list them in the order of
// its SQL text. The space is reserved up front, so the list does not move while it grows.
template <class... Values>
FXDBArgs argsOf(Values&&... values) {
    FXDBArgs args;
    args.reserve(sizeof...(values));
    addArgs(args, std::forward<Values>(values)...);
    return args;
}
// Truth values are stored as the integers 1 and 0, which the queries on sysFlag compare with.
FXDBValue flag(bool v) { return FXDBValue(static_cast<long long>(v ? 1 : 0)); }
// Gives the sort columns contentSort and catalogSort, through which names order without regard to
// case. A null name stays null.
FXDBValue lowerOf(const Text& text) {
    if (!text) return FXDBValue();
    return FXDBValue(platform::Text::lowercase(*text));
}
using ndtransfer::isEmpty;

// Signed decimal from the start of a text: blanks, a sign, digits; clamped.
std::int64_t int64FromText(const std::string& text) {
    // Text after the digits is ignored and no digits give 0: "  -42abc" reads as -42 and "abc" as
    // 0.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned long long value = 0;
    bool overflow = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests beforehand whether value * 10 + digit would pass ULLONG_MAX, 18446744073709551615.
        // At 1844674407370955161 a digit of 5 still fits exactly, since the limit is then that
        // same number; a digit of 6 lowers the limit by one and counts as overflow.
        if (value > (ULLONG_MAX - digit) / 10) {
            overflow = true;
            break;
        }
        value = value * 10 + digit;
    }
    if (negative) {
        // The negative range reaches one further than the positive. The magnitude
        // 9223372036854775808 is exactly LLONG_MIN and cannot be negated as a signed value, so it
        // is returned directly; anything larger is clamped to it.
        if (overflow || value > static_cast<unsigned long long>(LLONG_MAX) + 1) return LLONG_MIN;
        return value == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN : -static_cast<long long>(value);
    }
    // Positive values past LLONG_MAX are clamped to it, so an oversized text does not turn
    // negative.
    if (overflow || value > static_cast<unsigned long long>(LLONG_MAX)) return LLONG_MAX;
    return static_cast<std::int64_t>(value);
}

// A row that is no object, a missing key and a stored null all come out as nullptr. The pointer
// refers into the row and is valid only as long as the row is.
const platform::Value* field(const platform::Value& row, const char* key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return nullptr;
    return &*it;
}

// Numbers come back as decimal text, so a column may hold either kind; other kinds come back as
// their JSON text. An empty string stays a value, distinct from the missing one.
Text rowText(const platform::Value& row, const char* key) {
    auto v = field(row, key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
    if (v->is_number_unsigned()) return std::to_string(v->get<std::uint64_t>());
    return v->dump();
}

// Reads numbers leniently: a missing value is 0, a fraction is cut towards zero (3.9 gives 3), and
// text goes through int64FromText, so "12ab" gives 12.
std::int64_t int64Of(const platform::Value& row, const char* key) {
    auto v = field(row, key);
    if (!v) return 0;
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_unsigned()) return static_cast<std::int64_t>(v->get<std::uint64_t>());
    if (v->is_number_float()) return static_cast<std::int64_t>(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) return int64FromText(v->get<std::string>());
    return 0;
}

// A 32-bit reading keeps the low 32 bits.
std::int32_t int32Of(const platform::Value& row, const char* key) {
    // 4294967297, which is 2 to the power of 32 plus 1, reads as 1. The detour through unsigned
    // types makes the cut explicit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(int64Of(row, key))));
}

// Numbers are true when not 0. Text is judged by the first character after blanks, one sign and
// leading zeros: Y, T or a digit from 1 to 9 in that place means true. So "007" and "yes" are
// true, "0" and "NO" are false.
bool boolOf(const platform::Value& row, const char* key) {
    auto v = field(row, key);
    if (!v) return false;
    if (!v->is_string()) return int64Of(row, key) != 0;
    const auto& s = v->get_ref<const std::string&>();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i >= s.size()) return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Whether the query gives a row (no row when it cannot run).
bool existsIn(FXDBTransactionHandle& handle, std::string_view sql, const FXDBArgs& args) {
    // A query that fails leaves this false as well, so the callers that choose between update and
    // insert then try the insert.
    bool found = false;
    FXDatabaseOperator::eachRowInTransactionSql(handle, sql, args, [&](const FXDBRowReader&) { found = true; });
    return found;
}

// --- rows read in place, with the same readings as the dictionary rows give

// A query not yet run: the node builders read its rows in place.
struct Select {
    std::string sql;
    FXDBArgs args;
    // Not owned. It is null for a read of its own, and otherwise refers to the transaction the
    // read belongs to, which must still be running when the rows are read.
    FXDBTransactionHandle* handle = nullptr;
};
Select selectRows(std::string sql, FXDBArgs args = {}) { return {std::move(sql), std::move(args), nullptr}; }
// Binds the read to a running transaction. The folder delete needs this, as it lists sub-folders
// between its deletes.
Select selectRowsIn(FXDBTransactionHandle& handle, std::string sql, FXDBArgs args = {}) {
    return {std::move(sql), std::move(args), &handle};
}

// Every row as `make` builds it with the columns resolved once; nothing when the
// statement fails, as a failed query gives no rows.
template <class Columns, class Make>
FileNodes nodesOf(const Select& s, Make make) {
    // Shared by the folder and content readers: Columns finds the column positions and make builds
    // one node from a row. The read goes through the caller's transaction if it has one, else
    // through a checked one under the thread's hold, else directly.
    FileNodes out;
    std::optional<Columns> columns;
    auto each = [&](const FXDBRowReader& row) {
        // Positions are looked up on the first row and reused for the rest, which spares a search
        // by name for every field of every row.
        if (!columns) columns.emplace(row);
        out.push_back(make(row, *columns));
    };
    bool ok = false;
    if (s.handle)
        ok = FXDatabaseOperator::eachRowInTransactionSql(*s.handle, s.sql, s.args, each);
    else if (tHold)
        heldTransaction(*tHold, [&](FXDBTransactionHandle& handle, bool&) {
            ok = FXDatabaseOperator::eachRowInTransactionSql(handle, s.sql, s.args, each);
        });
    else
        ok = FXDatabaseOperator::eachRowWithDBFileIDSql(kDB, s.sql, s.args, each);
    // A read that broke off half way, or that a stale hold refused, gives nothing, so a partial
    // listing is not taken for the whole folder.
    if (!ok) out.clear();
    return out;
}

// Must give the same text as rowText for the same stored value. A negative position is a column
// the select did not name: the file cache's rows, for one, have no localUpdateTime.
Text readText(const FXDBRowReader& row, int column) {
    if (column < 0) return std::nullopt;
    switch (row.type(column)) {
        case FXDBRowReader::Null: return std::nullopt;
        case FXDBRowReader::Text: return std::string(row.text(column));
        case FXDBRowReader::Integer: return std::to_string(row.int64(column));
        // Goes through the same JSON text as rowText, so a fraction is spelled alike on both
        // paths.
        case FXDBRowReader::Float: return platform::Value(row.real(column)).dump();
        case FXDBRowReader::Blob: return platform::Value::binary(row.blob(column)).dump();
    }
    return std::nullopt;
}

// The counterpart of int64Of for a row in place; null, blob and an absent column read as 0.
std::int64_t readInt64(const FXDBRowReader& row, int column) {
    if (column < 0) return 0;
    switch (row.type(column)) {
        case FXDBRowReader::Integer: return row.int64(column);
        case FXDBRowReader::Float: return static_cast<std::int64_t>(row.real(column));
        case FXDBRowReader::Text: return int64FromText(std::string(row.text(column)));
        default: return 0;
    }
}

std::int32_t readInt32(const FXDBRowReader& row, int column) {
    // Cuts to the low 32 bits as int32Of does, so both ways of reading a row agree.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(readInt64(row, column))));
}

// The last row decides, and if its value is null the result is empty even when an earlier row had
// text. No rows give an empty result too.
Text lastText(const Rows& rows, const char* key) {
    Text out;
    for (const auto& row : rows) out = rowText(row, key);
    return out;
}

// The text has a fixed width of 14 digits, so comparing two such texts as strings also orders them
// in time.
std::string utcNow() {
    platform::DateFormatter formatter("yyyyMMddHHmmss", platform::TimeZone::utc());
    return formatter.stringFromDate(platform::Date::now());
}

// A user system ID names one folder inside Documents.
std::optional<fs::path> databaseFolder(const std::string& userSysId) {
    // Refuses what would not name exactly one direct sub-folder: nothing, the two dot names, a
    // path separator, and a zero byte, at which the path would end when passed on as a C string.
    if (userSysId.empty() || userSysId == "." || userSysId == ".." ||
        userSysId.find('/') != std::string::npos || userSysId.find('\0') != std::string::npos)
        return std::nullopt;
    // A second test by safeJoin on the joined path; if it refuses, no database is opened or
    // removed.
    auto userDir = platform::Files::safeJoin(platform::Files::documentsDir(), userSysId);
    if (!userDir) return std::nullopt;
    return *userDir / "db";
}

// --- content rows (FileTypeViewCacheTable)

constexpr const char* kTypeViewInsert =
    "INSERT INTO FileTypeViewCacheTable (contentID, parentCatalogID, contentName, contentSize, contentType, "
    "thumbnailURL, bigThumbnailURL, presentURL, presentHURL, presentLURL, transferstate, updateTime, uploadTime, "
    "digest, fileEtag, fileVersion, localUpdateTime, remoteFullpath, shareType, safestate) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Sets the same columns as the insert in the same order, with contentID moved from the front to
// the WHERE at the end. That is what lets both share typeViewValues.
constexpr const char* kTypeViewUpdate =
    "UPDATE FileTypeViewCacheTable SET parentCatalogID = ?, contentName = ?, contentSize = ?, contentType = ?, "
    "thumbnailURL = ?, bigThumbnailURL = ?, presentURL = ?, presentHURL = ?, presentLURL = ?, transferstate = ?, "
    "updateTime = ?, uploadTime = ?, digest = ?, fileEtag = ?, fileVersion = ?, localUpdateTime = ?, "
    "remoteFullpath = ?, shareType = ?, safestate = ? WHERE contentID = ?";
constexpr const char* kTypeViewDeleteByID = "DELETE FROM FileTypeViewCacheTable WHERE contentID = ?";

// The 19 values between the IDs of the insert and the update. The order must follow both SQL
// texts; createTime goes into the uploadTime column and eTag into fileEtag. A new column has to be
// added here, in both statements and in the two readers of content rows.
FXDBArgs typeViewValues(const FileNode& n) {
    return {n.parentID,  n.name,          num(n.size),    num(n.type),           n.thumbURL,
            n.bigThumbURL, n.presentURL,  n.presentHURL,  n.presentLURL,         num(n.transferstate),
            n.updateTime, n.createTime,   n.digest,       num(n.eTag),           num(n.version),
            n.localUpdateTime, n.remotePath, num(n.shareType), num(n.safestate)};
}
// The ID in front makes 20 values for the insert's 20 marks.
FXDBArgs typeViewInsertArgs(const FileNode& n) {
    FXDBArgs args{n.fileNodeID};
    auto rest = typeViewValues(n);
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}
// The same values with the ID last, where the WHERE clause takes it.
FXDBArgs typeViewUpdateArgs(const FileNode& n) {
    auto args = typeViewValues(n);
    args.push_back(n.fileNodeID);
    return args;
}

// Content-type selection of the by-type view, by list type.
std::string listTypeCondition(std::int32_t listType, FXDBArgs& args) {
    // List types are not content types: 4 selects content type 5, 5 selects whatever is not 1, 2,
    // 3 or 5, and 99 is the same with 5 included. Any other value is compared directly, and only
    // then is an argument added, so text and arguments must be used together. A row whose
    // contentType is null matches none of these.
    switch (listType) {
        case 5: return "contentType NOT IN (1, 2, 3, 5)";
        case 99: return "contentType NOT IN (1, 2, 3)";
        case 4: return "contentType = 5";
        default: args.push_back(num(listType)); return "contentType = ?";
    }
}

// Returns no LIMIT, unlike fileCacheOrder, so paged callers add their own. This table has no sort
// column, hence the order by contentName. Codes not listed, 2 among them, give the oldest upload
// first.
const char* typeViewOrder(std::int32_t orderBy) {
    switch (orderBy) {
        case 0: return " ORDER BY contentName COLLATE CHINESE_SUPPORT_COLLATION ASC";
        case 1: return " ORDER BY contentName COLLATE CHINESE_SUPPORT_COLLATION DESC";
        case 3: return " ORDER BY uploadTime DESC";
        case 4: return " ORDER BY updateTime ASC";
        case 5: return " ORDER BY updateTime DESC";
        case 6: return " ORDER BY contentSize ASC";
        default: return " ORDER BY uploadTime ASC";
    }
}

// --- content rows (OrlentaSdkFileCache)

constexpr const char* kFileCacheColumns =
    "SELECT _ID, contentID, parentCatalogID, contentName, contentSize, contentType, thumbnailURL, bigThumbnailURL, "
    "presentURL, presentHURL, presentLURL, transferstate, shareType, proxyID, shareDoneeCount, updateTime, "
    "uploadTime, digest, fileEtag, fileVersion, remoteFullpath, safestate FROM OrlentaSdkFileCache";
// 22 columns with contentID first. The 21 after it stand in the order of addFileCacheFullValues,
// which the full update shares.
constexpr const char* kFileCacheInsert =
    "INSERT INTO OrlentaSdkFileCache (contentID, parentCatalogID, contentName, contentSort, contentSize, "
    "contentType, thumbnailURL, bigThumbnailURL, presentURL, presentHURL, presentLURL, transferstate, shareType, "
    "proxyID, shareDoneeCount, updateTime, uploadTime, digest, fileEtag, fileVersion, remoteFullpath, safestate) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Overwrites proxyID and shareDoneeCount too, so the node passed in must carry them; the listing's
// writes use the narrower statement below.
constexpr const char* kFileCacheUpdate =
    "UPDATE OrlentaSdkFileCache SET parentCatalogID = ?, contentName = ?, contentSort = ?, contentSize = ?, "
    "contentType = ?, thumbnailURL = ?, bigThumbnailURL = ?, presentURL = ?, presentHURL = ?, presentLURL = ?, "
    "transferstate = ?, shareType = ?, proxyID = ?, shareDoneeCount = ?, updateTime = ?, uploadTime = ?, "
    "digest = ?, fileEtag = ?, fileVersion = ?, remoteFullpath = ?, safestate = ? WHERE contentID = ?";
// The upsert's update keeps proxyID and shareDoneeCount.
constexpr const char* kFileCacheUpsertUpdate =
    "UPDATE OrlentaSdkFileCache SET parentCatalogID = ?, contentName = ?, contentSort = ?, contentSize = ?, "
    "contentType = ?, updateTime = ?, digest = ?, fileEtag = ?, fileVersion = ?, remoteFullpath = ?, "
    "uploadTime = ?, thumbnailURL = ?, bigThumbnailURL = ?, presentURL = ?, presentHURL = ?, presentLURL = ?, "
    "transferstate = ?, shareType = ?, safestate = ? WHERE contentID = ?";
// For a changed name: name, sort key, time, version and path are written, while size, parent,
// thumbnails and share data stay.
constexpr const char* kFileCacheModelUpdate =
    "UPDATE OrlentaSdkFileCache SET contentName = ?, contentSort = ?, updateTime = ?, fileVersion = ?, "
    "remoteFullpath = ? WHERE contentID = ?";
constexpr const char* kFileCacheDeleteByID = "DELETE FROM OrlentaSdkFileCache WHERE contentID = ?";

// A listed content seen as the file cache's writes read a file node, with the
// values NDUtils::changeNDContentInfoTofileNode gives the node's fields: a
// listing's page is written without making a node for each file.
struct ListedContent {
    // Most members refer into the content, so this object must not outlive it. writeListedContent
    // builds it on the stack and drops it after a single write.
    explicit ListedContent(const NDContentInfo& c)
        : fileNodeID(c.contentID), parentID(c.parentCatalogId), name(c.contentName), thumbURL(c.thumbnailURL),
          bigThumbURL(c.bigthumbnailURL), presentURL(c.presentURL), presentHURL(c.presentHURL),
          presentLURL(c.presentLURL), proxyID(c.proxyID), updateTime(c.updateTime), digest(c.digest),
          size(c.contentSize), transferstate(c.transferstate), shareType(c.shareType), eTag(c.fileEtag),
          version(c.fileVersion), safestate(c.safestate), type(static_cast<std::int32_t>(c.contentType)),
          createTime(c.uploadTime) {}
    const Text &fileNodeID, &parentID, &name, &thumbURL, &bigThumbURL, &presentURL, &presentHURL, &presentLURL,
        &proxyID, &updateTime, &digest;
    std::int64_t size, transferstate, shareType, eTag, version, safestate;
    std::int32_t type;
    // A listed content brings no such count, so a newly inserted row starts with 0; for a row
    // already there the upsert leaves the column alone.
    std::int64_t shareDoneeCount = 0;
    // A copy and not a reference like the others, because writeListedRow may fill it in and the
    // content itself is const.
    Text createTime;
    Text remotePath = std::string();
};

// The rows below are a FileNode or a ListedContent.
constexpr std::size_t kFileCacheFullColumns = 22;  // the full values and the ID
// The order must match the insert after its ID and the full update before its WHERE. The sort key
// is derived from the name here, so the two stay in step.
template <class Row>
void addFileCacheFullValues(FXDBArgs& args, const Row& n) {
    addArgs(args, n.parentID, n.name, lowerOf(n.name), num(n.size), num(n.type), n.thumbURL, n.bigThumbURL,
            n.presentURL, n.presentHURL, n.presentLURL, num(n.transferstate), num(n.shareType), n.proxyID,
            num(n.shareDoneeCount), n.updateTime, n.createTime, n.digest, num(n.eTag), num(n.version), n.remotePath,
            num(n.safestate));
}
// The ID goes first, then the 21 shared values, which fills the 22 reserved places.
template <class Row>
FXDBArgs fileCacheInsertArgs(const Row& n) {
    FXDBArgs args;
    args.reserve(kFileCacheFullColumns);
    args.emplace_back(n.fileNodeID);
    addFileCacheFullValues(args, n);
    return args;
}
// Takes the ID last for the WHERE clause, otherwise the same list as the insert.
FXDBArgs fileCacheUpdateArgs(const FileNode& n) {
    FXDBArgs args;
    args.reserve(kFileCacheFullColumns);
    addFileCacheFullValues(args, n);
    args.emplace_back(n.fileNodeID);
    return args;
}
template <class Row>
FXDBArgs fileCacheUpsertArgs(const Row& n) {
    // The order is that of kFileCacheUpsertUpdate and differs from the full list: digest follows
    // updateTime directly, and createTime comes only after the path. proxyID and shareDoneeCount
    // are left out because that statement does not set them.
    return argsOf(n.parentID, n.name, lowerOf(n.name), num(n.size), num(n.type), n.updateTime, n.digest, num(n.eTag),
                  num(n.version), n.remotePath, n.createTime, n.thumbURL, n.bigThumbURL, n.presentURL,
                  n.presentHURL, n.presentLURL, num(n.transferstate), num(n.shareType), num(n.safestate),
                  n.fileNodeID);
}
FXDBArgs fileCacheModelArgs(const FileNode& n) {
    return {n.name, lowerOf(n.name), n.updateTime, num(n.version), n.remotePath, n.fileNodeID};
}

// Each text ends in LIMIT and OFFSET, so callers must bind the limit and then the offset after
// their other values. The orders by name, by newest upload and by last change follow the columns
// and collation of the indexes on this table; changing a column or collation here makes SQLite
// sort the whole folder again.
const char* fileCacheOrder(std::int32_t orderBy) {
    switch (orderBy) {
        case 1:
            return " ORDER BY contentSort COLLATE CHINESE_SUPPORT_COLLATION DESC, "
                   "contentName COLLATE CHINESE_SUPPORT_COLLATION DESC LIMIT ? OFFSET ?";
        case 2: return " ORDER BY uploadTime ASC LIMIT ? OFFSET ?";
        case 3: return " ORDER BY uploadTime DESC LIMIT ? OFFSET ?";
        case 4: return " ORDER BY updateTime ASC LIMIT ? OFFSET ?";
        case 5: return " ORDER BY updateTime DESC LIMIT ? OFFSET ?";
        case 6: return " ORDER BY contentSize ASC LIMIT ? OFFSET ?";
        default:
            // Name order, also used for codes not listed. contentSort leads, so upper and lower
            // case fall together, and contentName settles ties such as "a.jpg" and "A.jpg".
            return " ORDER BY contentSort COLLATE CHINESE_SUPPORT_COLLATION ASC, "
                   "contentName COLLATE CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?";
    }
}

// --- folder rows (OrlentaSdkFolderCache)

constexpr const char* kFolderColumns =
    "SELECT _ID, catalogID, parentCatalogID, sysFlag, catalogName, catalogSort, catalogType, updateTime, "
    "createTime, catalogLevel, dirEtag, syncToken, localUpdateTime, dirEtagOld, remoteFullpath, shareType "
    "FROM OrlentaSdkFolderCache";
// 15 columns, sync token and listing time among them, in the order of folderInsertArgs.
constexpr const char* kFolderInsert =
    "INSERT INTO OrlentaSdkFolderCache (catalogID, parentCatalogID, sysFlag, catalogName, catalogSort, "
    "catalogType, updateTime, createTime, catalogLevel, dirEtag, syncToken, localUpdateTime, dirEtagOld, "
    "remoteFullpath, shareType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Writes every column but the ID, sync token and listing time included. A node that lacks them
// clears them in the row.
constexpr const char* kFolderUpdateFull =
    "UPDATE OrlentaSdkFolderCache SET parentCatalogID = ?, sysFlag = ?, catalogName = ?, catalogSort = ?, "
    "catalogType = ?, updateTime = ?, createTime = ?, catalogLevel = ?, dirEtag = ?, syncToken = ?, "
    "localUpdateTime = ?, dirEtagOld = ?, remoteFullpath = ?, shareType = ? WHERE catalogID = ?";
// Saving a listed folder keeps its sync token and listing time.
constexpr const char* kFolderUpdateListed =
    "UPDATE OrlentaSdkFolderCache SET parentCatalogID = ?, sysFlag = ?, catalogName = ?, catalogSort = ?, "
    "catalogType = ?, updateTime = ?, createTime = ?, catalogLevel = ?, dirEtag = ?, dirEtagOld = ?, "
    "remoteFullpath = ?, shareType = ? WHERE catalogID = ?";
// The three selects that follow look up rows by ID; both existence tests decide between update and
// insert.
constexpr const char* kFolderExists = "SELECT catalogID FROM OrlentaSdkFolderCache WHERE catalogID = ?";
constexpr const char* kFileCacheExists = "SELECT contentID FROM OrlentaSdkFileCache WHERE contentID = ?";
// Used for files a listing no longer shows in a folder, to learn which folder the cached row names
// now.
constexpr const char* kFileCacheParentByID = "SELECT parentCatalogID FROM OrlentaSdkFileCache WHERE contentID = ?";
// Sets name, sort key and the two times; etag, path, parent and sync token stay.
constexpr const char* kFolderModelUpdate =
    "UPDATE OrlentaSdkFolderCache SET catalogName = ?, catalogSort = ?, updateTime = ?, localUpdateTime = ? "
    "WHERE catalogID = ?";

// isFixed is stored in sysFlag, on which folder lists sort first, and eTag in dirEtag.
FXDBArgs folderInsertArgs(const FileNode& n) {
    return argsOf(n.fileNodeID, n.parentID, flag(n.isFixed), n.name, lowerOf(n.name), num(n.type), n.updateTime,
                  n.createTime, num(n.dirLevel), num(n.eTag), n.syncToken, n.localUpdateTime, n.dirEtagOld,
                  n.remotePath, num(n.shareType));
}
FXDBArgs folderFullUpdateArgs(const FileNode& n) {
    return {n.parentID,   flag(n.isFixed), n.name,          lowerOf(n.name), num(n.type),
            n.updateTime, n.createTime,    num(n.dirLevel), num(n.eTag),     n.syncToken,
            n.localUpdateTime, n.dirEtagOld, n.remotePath,  num(n.shareType), n.fileNodeID};
}
// Lacks the sync token and the listing time, as the statement does; 12 values and the ID.
FXDBArgs folderListedUpdateArgs(const FileNode& n) {
    return argsOf(n.parentID, flag(n.isFixed), n.name, lowerOf(n.name), num(n.type), n.updateTime, n.createTime,
                  num(n.dirLevel), num(n.eTag), n.dirEtagOld, n.remotePath, num(n.shareType), n.fileNodeID);
}
FXDBArgs folderModelArgs(const FileNode& n) {
    return {n.name, lowerOf(n.name), n.updateTime, n.localUpdateTime, n.fileNodeID};
}

// sysFlag leads in every order, so system folders stand above the others whichever way the list is
// sorted. Folders have no size, so code 6, which sorts files by size, falls to the order by name
// here.
const char* folderOrder(std::int32_t orderBy) {
    switch (orderBy) {
        case 1:
            return " ORDER BY sysFlag DESC, catalogSort COLLATE CHINESE_SUPPORT_COLLATION DESC, "
                   "catalogName COLLATE CHINESE_SUPPORT_COLLATION DESC LIMIT ? OFFSET ?";
        // Both codes sort by updateTime, oldest first; for files, 2 sorts by upload time instead.
        case 2:
        case 4: return " ORDER BY sysFlag DESC, updateTime ASC LIMIT ? OFFSET ?";
        case 3: return " ORDER BY sysFlag DESC, createTime DESC LIMIT ? OFFSET ?";
        case 5: return " ORDER BY sysFlag DESC, updateTime DESC LIMIT ? OFFSET ?";
        default:
            return " ORDER BY sysFlag DESC, catalogSort COLLATE CHINESE_SUPPORT_COLLATION ASC, "
                   "catalogName COLLATE CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?";
    }
}

struct FolderColumns {
    // Positions are found by name, so the select may list its columns in any order. A column it
    // lacks reads as an empty field.
    explicit FolderColumns(const FXDBRowReader& row)
        : catalogID(row.columnIndex("catalogID")), parentCatalogID(row.columnIndex("parentCatalogID")),
          sysFlag(row.columnIndex("sysFlag")), catalogName(row.columnIndex("catalogName")),
          catalogType(row.columnIndex("catalogType")), updateTime(row.columnIndex("updateTime")),
          catalogLevel(row.columnIndex("catalogLevel")), dirEtag(row.columnIndex("dirEtag")),
          syncToken(row.columnIndex("syncToken")), localUpdateTime(row.columnIndex("localUpdateTime")),
          dirEtagOld(row.columnIndex("dirEtagOld")), remoteFullpath(row.columnIndex("remoteFullpath")),
          shareType(row.columnIndex("shareType")), createTime(row.columnIndex("createTime")) {}
    int catalogID, parentCatalogID, sysFlag, catalogName, catalogType, updateTime, catalogLevel, dirEtag, syncToken,
        localUpdateTime, dirEtagOld, remoteFullpath, shareType, createTime;
};

// The reverse of folderInsertArgs: any nonzero sysFlag gives isFixed, and dirEtag becomes eTag.
// The sort key is not read back, since each write derives it from the name again.
std::shared_ptr<FileNode> folderNodeFromReader(const FXDBRowReader& row, const FolderColumns& c) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = readText(row, c.catalogID);
    node->parentID = readText(row, c.parentCatalogID);
    node->isFixed = readInt64(row, c.sysFlag) != 0;
    node->name = readText(row, c.catalogName);
    node->type = readInt32(row, c.catalogType);
    node->updateTime = readText(row, c.updateTime);
    node->dirLevel = readInt32(row, c.catalogLevel);
    node->eTag = readInt64(row, c.dirEtag);
    node->syncToken = readText(row, c.syncToken);
    node->localUpdateTime = readText(row, c.localUpdateTime);
    node->dirEtagOld = readText(row, c.dirEtagOld);
    node->remotePath = readText(row, c.remoteFullpath);
    node->shareType = readInt32(row, c.shareType);
    node->createTime = readText(row, c.createTime);
    // Files and folders share the FileNode type, and this flag is what tells them apart.
    node->isFile = false;
    return node;
}

FileNodes folderNodes(const Select& s) { return nodesOf<FolderColumns>(s, folderNodeFromReader); }

// catalogID is unique, so a lookup by ID finds at most one row; by parent and name several may
// match, and the last one read is used.
std::shared_ptr<FileNode> lastFolderNode(const Select& s) {
    auto nodes = folderNodes(s);
    return nodes.empty() ? nullptr : nodes.back();
}


// --- upload records (OrlentaSdkUploadTask)

constexpr const char* kUploadByTaskColumns =
    "SELECT remotePath, remoteURL, localPath, contentID, parentCatalogID, taskID, contentName, contentSuffix, "
    "size, etag, fileVersion, digest, createTime, path FROM OrlentaSdkUploadTask";

// Paths given by the caller win over those stored, as they are the key the row was found by. The
// lookup by task ID passes neither and takes both from the row.
void fillTransNode(TransNode& node, const platform::Value& row, const Text& remotePath, const Text& localPath) {
    node.url = rowText(row, "remoteURL");
    node.taskID = rowText(row, "taskID");
    node.localPath = localPath ? localPath : rowText(row, "localPath");
    // A new FileNode replaces the one the node had, so details kept only there are dropped.
    auto file = std::make_shared<FileNode>();
    file->fileNodeID = rowText(row, "contentID");
    file->parentID = rowText(row, "parentCatalogID");
    file->name = rowText(row, "contentName");
    file->suffix = rowText(row, "contentSuffix");
    file->size = int64Of(row, "size");
    // etag and fileVersion are text columns but numbers in the node; int64Of converts either form.
    file->eTag = int64Of(row, "etag");
    file->version = int64Of(row, "fileVersion");
    file->digest = rowText(row, "digest");
    file->createTime = rowText(row, "createTime");
    file->path = rowText(row, "path");
    file->remotePath = remotePath ? remotePath : rowText(row, "remotePath");
    file->isFile = true;
    node.file = file;
}

// --- transfer queue (OrlentaSdkTransList)

std::int32_t stateCode(const TaskInfo& task) { return task.state ? task.state->getState() : 0; }

// The columns of the updates in the order given; `key` names the WHERE column.
FXDBArgs taskValues(const TaskInfo& t, bool contentIDFirst, bool withContentID) {
    // The two flags fit one list to the statements: contentID before the parent for the insert and
    // the update by task ID, the parent first for the other updates, and no contentID at all where
    // it serves only as the WHERE key. Each caller adds its key or further columns at the end.
    FXDBArgs args{num(t.transferType)};
    if (contentIDFirst) {
        args.push_back(t.contentID);
        args.push_back(t.parentCatalogID);
    } else {
        args.push_back(t.parentCatalogID);
        if (withContentID) args.push_back(t.contentID);
    }
    // These 28 values follow ND_TASK_SET_TAIL one by one. A change in one place without the other
    // would shift values into the wrong columns, often without an error, as SQLite takes most
    // types anywhere.
    FXDBArgs rest{t.contentName,      num(t.contentSize), num(t.completeSize), t.contentDesc,
                  num(t.contentType), t.fileEtag,         t.fileVersion,       t.digest,
                  t.taskID,           t.fileLocalPath,    t.fileUrl,           t.createTime,
                  t.pauseTime,        t.resumeTime,       t.endTime,           num(stateCode(t)),
                  t.urlExpireTime,    t.transID,          t.batchID,           num(t.queueOrder),
                  t.localThumbUrl,    t.remoteThumbUrl,   flag(t.isOfflineTask), flag(t.isSecondDownload),
                  flag(t.isSecondUpload), t.sharePath,    t.exifCreateTime,    num(t.safestate)};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

constexpr const char* kTaskInsert =
    "INSERT INTO OrlentaSdkTransList (transferType, contentID, parentCatalogID, contentName, contentSize, "
    "completeSize, contentDesc, contentType, fileEtag, fileVersion, digest, taskID, fileLocalPath, fileURL, "
    "createTime, pauseTime, resumeTime, endTime, state, urlExpireTime, transID, batchID, queneOrder, "
    "localThumbUrl, remoteThumbUrl, isOfflineTask, isSecondDownload, isSecondUpload, sharePath, exifCreateTime, "
    "safestate, extInfo, eventID) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// A macro and not a constant, because the compiler joins only string literals. It ends with a
// blank so that WHERE can follow. extInfo and eventID are not in it: they are written at the
// insert, and the updates leave them as they are.
#define ND_TASK_SET_TAIL                                                                                    \
    "contentName = ?, contentSize = ?, completeSize = ?, contentDesc = ?, contentType = ?, fileEtag = ?, "   \
    "fileVersion = ?, digest = ?, taskID = ?, fileLocalPath = ?, fileURL = ?, createTime = ?, pauseTime = ?, " \
    "resumeTime = ?, endTime = ?, state = ?, urlExpireTime = ?, transID = ?, batchID = ?, queneOrder = ?, "    \
    "localThumbUrl = ?, remoteThumbUrl = ?, isOfflineTask = ?, isSecondDownload = ?, isSecondUpload = ?, "     \
    "sharePath = ?, exifCreateTime = ?, safestate = ? "
constexpr const char* kTaskUpdateByTransID =
    "UPDATE OrlentaSdkTransList SET transferType = ?, parentCatalogID = ?, contentID = ?, " ND_TASK_SET_TAIL
    "WHERE transID = ?";
// contentID is the key and is not set, so its arguments are built with withContentID false.
constexpr const char* kTaskUpdateByContentID =
    "UPDATE OrlentaSdkTransList SET transferType = ?, parentCatalogID = ?, " ND_TASK_SET_TAIL "WHERE contentID = ?";
constexpr const char* kTaskUpdateByContentName =
    "UPDATE OrlentaSdkTransList SET transferType = ?, parentCatalogID = ?, contentID = ?, " ND_TASK_SET_TAIL
    "WHERE contentName = ?";
// Here contentID comes before the parent, as in the insert; its arguments need contentIDFirst
// true.
constexpr const char* kTaskUpdateByTaskID =
    "UPDATE OrlentaSdkTransList SET transferType = ?, contentID = ?, parentCatalogID = ?, " ND_TASK_SET_TAIL
    "WHERE taskID = ?";
#undef ND_TASK_SET_TAIL
constexpr const char* kTaskDeleteByTransID = "DELETE FROM OrlentaSdkTransList WHERE transID = ?";

// 31 shared values and the two that only the insert writes make the 33 marks.
FXDBArgs taskInsertArgs(const TaskInfo& t) {
    auto args = taskValues(t, true, true);
    args.push_back(t.extInfo);
    args.push_back(t.eventID);
    return args;
}
// transID appears twice, once among the values set and once as the key.
FXDBArgs taskUpdateByTransIDArgs(const TaskInfo& t) {
    auto args = taskValues(t, false, true);
    args.push_back(t.transID);
    return args;
}

// One batch inside a running transaction, kept or undone as a whole, as if
// it had a transaction of its own.
template <class Items, class Step>
bool savepointBatch(FXDBTransactionHandle& handle, const Items& items, Step step) {
    // With no savepoint there is nothing to fall back to, so the batch is not begun.
    if (!updateIn(handle, "SAVEPOINT batch")) return false;
    for (const auto& item : items) {
        if (!step(handle, item)) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must be released
            // as well. The transaction around it goes on, and the caller decides about the batches
            // before and after.
            updateIn(handle, "ROLLBACK TO batch");
            updateIn(handle, "RELEASE batch");
            return false;
        }
    }
    return updateIn(handle, "RELEASE batch");
}

// The listing's writes of one node: an update of the row when the cache has it, else an insert.
bool writeListedFolder(FXDBTransactionHandle& handle, const std::shared_ptr<FileNode>& node) {
    if (!node) return false;
    // A folder already known keeps its sync token and listing time; a new one is inserted with
    // those of the node.
    if (existsIn(handle, kFolderExists, argsOf(node->fileNodeID)))
        return updateIn(handle, kFolderUpdateListed, folderListedUpdateArgs(*node));
    return updateIn(handle, kFolderInsert, folderInsertArgs(*node));
}

template <class Row>
bool writeListedRow(FXDBTransactionHandle& handle, Row& row) {
    // Looks for the row first, because an insert of a known contentID would fail on the unique
    // index and a replace would lose proxyID and shareDoneeCount.
    if (existsIn(handle, kFileCacheExists, argsOf(row.fileNodeID)))
        return updateIn(handle, kFileCacheUpsertUpdate, fileCacheUpsertArgs(row));
    // uploadTime must not be null, so a new row without one takes its update time. For a FileNode
    // this changes the caller's object too.
    if (!row.createTime) row.createTime = row.updateTime;
    return updateIn(handle, kFileCacheInsert, fileCacheInsertArgs(row));
}

// A null node returns false, which undoes its batch.
bool writeListedFile(FXDBTransactionHandle& handle, const std::shared_ptr<FileNode>& node) {
    return node && writeListedRow(handle, *node);
}

bool writeListedContent(FXDBTransactionHandle& handle, const std::shared_ptr<NDContentInfo>& content) {
    if (!content) return false;
    // Lives only for this one write, while the content it refers to is held by the caller.
    ListedContent row(*content);
    return writeListedRow(handle, row);
}

// Needs nothing but the node's ID. It leaves no entry in the deletion record, since it serves rows
// that a listing itself reports as gone.
bool deleteListedFile(FXDBTransactionHandle& handle, const std::shared_ptr<FileNode>& node) {
    return node && updateIn(handle, kFileCacheDeleteByID, argsOf(node->fileNodeID));
}

}  // namespace

// ============================================================ the file

std::shared_ptr<NDDatabaseManager> NDDatabaseManager::shareInstance() {
    static const auto instance = std::make_shared<NDDatabaseManager>();
    return instance;
}

// Returns the schema text itself, not what the open file holds.
const std::string& NDDatabaseManager::databaseDescription() { return kSchema; }

// The provider is later called with this lock held, so it must not call this method or the query
// for normal folders; the mutex is not recursive, and the thread would wait for itself.
void NDDatabaseManager::setVirIDProvider(std::function<Text()> provider) {
    std::lock_guard lock(virIDMutex());
    virIDProvider() = std::move(provider);
}

// The steps depend on each other: another user's file is closed first, then a damaged file is set
// aside before the schema runs on it, then the file is registered so that statements can find it,
// and last come the collation, the journal mode and the indexes. No result is returned: an invalid
// ID leaves no database open, and tables that could not be made are left pending.
void NDDatabaseManager::openDatabase(const std::string& userSysId) {
    auto folder = databaseFolder(userSysId);
    // One user's database is open at a time: the one open is closed unless it
    // is this user's. Registered over it, its path would stay registered, and
    // that user's next sign-on in this run could not open the file again:
    // every listing would read as empty.
    if (!folder || !FXDBOperatorHelper::defaultHelper().isDbFileRegistered((*folder / kNDDatabaseFileName).string()))
        closeDatabase();
    if (!folder) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "invalid user system ID, no database opened: %@", userSysId);
        return;
    }
    FXTRACE(FXTraceLevelDebug, kDatabaseCategory, "SDK database path is: %@", folder->string());
    // SQLite creates a missing file but not a missing folder, so the folder has to be there first.
    FXUtils::recursiveCreateDirectoryInDocument(folder->string());
    // The listings come again from the server; the transfers not finished are lost.
    if (platform::SqliteFiles::setAsideIfDamaged(*folder / kNDDatabaseFileName, "cloud database"))
        platform::UserNotices::post("云空间的本机记录已损坏，已重新建立，未完成的上传和下载请重新开始");
    // A failure does not end the opening: the file is still registered if possible, and the result
    // is looked at below, where the making is put off.
    const bool made = FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(folder->string(), kSchema);
    FXDatabaseOperator::registerDBFilePathWithDBFileID((*folder / kNDDatabaseFileName).string(), kDB);
    // Before the tables' making: the index of the by-name order sorts with it.
    FXDatabaseOperator::createPinyinCollationWithDBFileIDCollationName(kDB, kNDPinyinCollation);
    {
        // Drops what was left pending for an earlier folder, so that no later statement makes
        // tables there. The lock is confined to this block because the failure path below takes
        // the same mutex again.
        auto& pending = pendingMaking();
        std::lock_guard lock(pending.mutex);
        pending.folder.reset();
        pending.pending.store(false, std::memory_order_release);
    }
    // makeTables is reached only when the schema succeeded, hence false for its second argument.
    if (!made || !makeTables(*folder, false)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "the cloud database's tables could not be made; tried again at its next use");
        auto& pending = pendingMaking();
        std::lock_guard lock(pending.mutex);
        // The folder is stored before the flag is raised, so a thread that sees the flag finds a
        // folder to work on.
        pending.folder = *folder;
        pending.pending.store(true, std::memory_order_release);
    }
    // The files keep the platform's default modes: there are no protection classes here.
}

namespace {
// The tables, the journal's mode and the indexes of the open database; false
// when any could not be made (a full disk), so that it is tried again.
bool makeTables(const fs::path& folder, bool schemaToo) {
    // Only a retry comes through here; it repeats everything from the folder on, as it is not
    // known how far the first attempt got.
    if (schemaToo) {
        FXUtils::recursiveCreateDirectoryInDocument(folder.string());
        if (!FXDatabaseCreator::createOrUpgradeDatabaseWithDBFilePathWithDBDescXmlData(folder.string(), kSchema))
            return false;
    }
    // A file that could not be made could not be opened either.
    const std::string path = (folder / kNDDatabaseFileName).string();
    // A file that could not be opened at sign-on is registered now. Registering gives no result
    // that is used here, so it is asked about a second time.
    if (!FXDBOperatorHelper::defaultHelper().isDbFileRegistered(path)) {
        FXDatabaseOperator::registerDBFilePathWithDBFileID(path, kDB);
        if (!FXDBOperatorHelper::defaultHelper().isDbFileRegistered(path)) return false;
        // The collation belongs to the registration just made and must exist before the by-name
        // indexes, which sort with it.
        FXDatabaseOperator::createPinyinCollationWithDBFileIDCollationName(kDB, kNDPinyinCollation);
    }
    // Collects failures without stopping, so that whatever can be made is made; one failure is
    // enough to have all of it tried again. Repeating is harmless because the indexes are made IF
    // NOT EXISTS.
    bool made = true;
    // A transfer writes its task's state at each step: with a rollback journal
    // each write waited for the disk several times (some thirty syncs an
    // upload, a fifth of a second on a busy disk). With a write-ahead log
    // synced at its checkpoints, a crash of the application loses nothing and
    // one of the system the last steps' states, which a transfer finds again
    // from the service when it resumes.
    if (lastText(statementRows("PRAGMA journal_mode = WAL"), "journal_mode").value_or("") != "wal" ||
        !statement("PRAGMA synchronous = NORMAL")) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "the cloud database keeps its rollback journal");
        made = false;
    }
    // A file made before these indexes gets them now; a folder then reads in the order it is shown
    // without sorting every row of it.
    for (const char* sql : kListingIndexes)
        if (!statement(sql)) {
            // One index failing does not keep the others from being made.
            FXTRACE(FXTraceLevelError, kDatabaseCategory, "could not add an index: %@", std::string(sql));
            made = false;
        }
    return made;
}
}  // namespace

// The tenure ends before the file goes and before another can be registered
// under the ID: a write that finds the next user's file finds its mark stale.
void NDDatabaseManager::closeDatabase() {
    cacheDeletions().beginTenure();
    // From here until the next openDatabase, statements find no file under the ID; the read
    // helpers give empty results.
    FXDatabaseOperator::unRegisterDBFileID(kDB);
}

// Deletes the whole db folder, and with it the files SQLite keeps beside the database. It neither
// closes the database nor ends the tenure; closeDatabase does both.
void NDDatabaseManager::removeDatabase(const std::string& userSysId) {
    auto folder = databaseFolder(userSysId);
    if (!folder) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "invalid user system ID, no database removed: %@", userSysId);
        return;
    }
    FXTRACE(FXTraceLevelDebug, kDatabaseCategory, "SDK database path is: %@", folder->string());
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link whose target is missing still counts as
    // present and is removed.
    if (!fs::exists(fs::symlink_status(*folder, ec))) return;
    // remove_all removes a link and not what it points to. The error code form reports failure
    // without throwing.
    fs::remove_all(*folder, ec);
    if (ec) FXTRACE(FXTraceLevelError, kDatabaseCategory, "Remove database error:%@", ec.message());
}

// The unique index on key allows one row at most. An empty result means no such key or a failed
// read.
Text NDDatabaseManager::querySdkConfigValueForKey(const std::string& key) {
    return lastText(query("SELECT value FROM OrlentaSdkConfig WHERE key = ?", {key}), "value");
}

// Reads first and then updates or inserts, without a transaction around the two. If two threads
// both find the key missing, the unique index refuses the second insert and that call returns
// false. A null value is refused by the NOT NULL column.
bool NDDatabaseManager::setSdkConfigValueForKey(const Text& value, const std::string& key) {
    if (querySdkConfigValueForKey(key)) return update("UPDATE OrlentaSdkConfig SET value = ? WHERE key = ?", {value, key});
    return update("INSERT INTO OrlentaSdkConfig (key, value) VALUES (?, ?)", {key, value});
}

// The ID may be a file or a folder and may be cached in several tables, so all three are written.
// Each statement runs whether or not the one before succeeded, and a table without the ID counts
// as success.
bool NDDatabaseManager::updateCacheShareTypeWithFileNodeID(std::int64_t shareType, const Text& nodeID) {
    if (isEmpty(nodeID)) return false;
    bool a = update("UPDATE FileTypeViewCacheTable SET shareType = ? WHERE contentID = ?", {num(shareType), nodeID});
    bool b = update("UPDATE OrlentaSdkFileCache SET shareType = ? WHERE contentID = ?", {num(shareType), nodeID});
    bool c = update("UPDATE OrlentaSdkFolderCache SET shareType = ? WHERE catalogID = ?", {num(shareType), nodeID});
    return a && b && c;
}

// Reads a row of either content table. uploadTime becomes createTime, and columns missing from the
// row leave empty texts and zeros. Its field list must stay equal to that of
// contentNodeFromReader.
std::shared_ptr<FileNode> NDDatabaseManager::getFileNodeByDic(const platform::Value& row) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = rowText(row, "contentID");
    node->parentID = rowText(row, "parentCatalogID");
    node->name = rowText(row, "contentName");
    node->size = int64Of(row, "contentSize");
    node->type = int32Of(row, "contentType");
    node->thumbURL = rowText(row, "thumbnailURL");
    node->bigThumbURL = rowText(row, "bigThumbnailURL");
    node->presentURL = rowText(row, "presentURL");
    node->presentHURL = rowText(row, "presentHURL");
    node->presentLURL = rowText(row, "presentLURL");
    node->transferstate = int32Of(row, "transferstate");
    node->updateTime = rowText(row, "updateTime");
    node->createTime = rowText(row, "uploadTime");
    node->digest = rowText(row, "digest");
    node->eTag = int64Of(row, "fileEtag");
    node->version = int64Of(row, "fileVersion");
    node->localUpdateTime = rowText(row, "localUpdateTime");
    node->remotePath = rowText(row, "remoteFullpath");
    node->shareType = int32Of(row, "shareType");
    node->isFile = true;
    node->safestate = int64Of(row, "safestate");
    return node;
}

namespace {
// The same reading as getFileNodeByDic, from the row in place.
struct ContentColumns {
    explicit ContentColumns(const FXDBRowReader& row)
        : contentID(row.columnIndex("contentID")), parentCatalogID(row.columnIndex("parentCatalogID")),
          contentName(row.columnIndex("contentName")), contentSize(row.columnIndex("contentSize")),
          contentType(row.columnIndex("contentType")), thumbnailURL(row.columnIndex("thumbnailURL")),
          bigThumbnailURL(row.columnIndex("bigThumbnailURL")), presentURL(row.columnIndex("presentURL")),
          presentHURL(row.columnIndex("presentHURL")), presentLURL(row.columnIndex("presentLURL")),
          transferstate(row.columnIndex("transferstate")), updateTime(row.columnIndex("updateTime")),
          uploadTime(row.columnIndex("uploadTime")), digest(row.columnIndex("digest")),
          fileEtag(row.columnIndex("fileEtag")), fileVersion(row.columnIndex("fileVersion")),
          localUpdateTime(row.columnIndex("localUpdateTime")), remoteFullpath(row.columnIndex("remoteFullpath")),
          shareType(row.columnIndex("shareType")), safestate(row.columnIndex("safestate")) {}
    int contentID, parentCatalogID, contentName, contentSize, contentType, thumbnailURL, bigThumbnailURL, presentURL,
        presentHURL, presentLURL, transferstate, updateTime, uploadTime, digest, fileEtag, fileVersion,
        localUpdateTime, remoteFullpath, shareType, safestate;
};

// One instance of ContentColumns serves all rows of a query, so this may be called only with rows
// of the select it was made from.
std::shared_ptr<FileNode> contentNodeFromReader(const FXDBRowReader& row, const ContentColumns& c) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = readText(row, c.contentID);
    node->parentID = readText(row, c.parentCatalogID);
    node->name = readText(row, c.contentName);
    node->size = readInt64(row, c.contentSize);
    node->type = readInt32(row, c.contentType);
    node->thumbURL = readText(row, c.thumbnailURL);
    node->bigThumbURL = readText(row, c.bigThumbnailURL);
    node->presentURL = readText(row, c.presentURL);
    node->presentHURL = readText(row, c.presentHURL);
    node->presentLURL = readText(row, c.presentLURL);
    node->transferstate = readInt32(row, c.transferstate);
    node->updateTime = readText(row, c.updateTime);
    node->createTime = readText(row, c.uploadTime);
    node->digest = readText(row, c.digest);
    node->eTag = readInt64(row, c.fileEtag);
    node->version = readInt64(row, c.fileVersion);
    node->localUpdateTime = readText(row, c.localUpdateTime);
    node->remotePath = readText(row, c.remoteFullpath);
    node->shareType = readInt32(row, c.shareType);
    // Both content tables hold files only, so the flag is set here and not read from the row.
    node->isFile = true;
    node->safestate = readInt64(row, c.safestate);
    return node;
}

// Serves both tables, SELECT * on the by-type view and the named columns of the file cache, since
// positions are found by column name.
FileNodes contentNodes(NDDatabaseManager&, const Select& s) { return nodesOf<ContentColumns>(s, contentNodeFromReader); }

// With contentID unique this is the one match; a search by parent and name may find several and
// takes the last.
std::shared_ptr<FileNode> lastContentNode(NDDatabaseManager& manager, const Select& s) {
    auto nodes = contentNodes(manager, s);
    return nodes.empty() ? nullptr : nodes.back();
}
}  // namespace

// ============================================================ by-type view cache

bool NDDatabaseManager::insertFileTypeViewCache(const std::shared_ptr<FileNode>& node) {
    // A plain insert: a contentID already in the table makes it fail, and the row there stays as
    // it was.
    return node && update(kTypeViewInsert, typeViewInsertArgs(*node));
}

// The result tells only about the commit. Rows refused along the way, duplicates for example, do
// not turn it to false; an empty list does.
bool NDDatabaseManager::insertFileTypeViewCacheList(const FileNodes& nodes) {
    if (nodes.empty()) return false;
    // A node that cannot be stored is passed over; the others are kept.
    return transaction([&](FXDBTransactionHandle& handle, bool&) {
        for (const auto& node : nodes)
            if (node) updateIn(handle, kTypeViewInsert, typeViewInsertArgs(*node));
    });
}

bool NDDatabaseManager::updateFileTypeViewCache(const std::shared_ptr<FileNode>& node) {
    return node && update(kTypeViewUpdate, typeViewUpdateArgs(*node));
}

// All or nothing, unlike the insert of a list above: a null node or a failed statement undoes the
// whole batch. A node whose ID is not in the table changes nothing and is no failure.
bool NDDatabaseManager::updateFileTypeViewCacheArray(const FileNodes& nodes) {
    if (nodes.empty()) return false;
    return batchUpdate(nodes, kTypeViewUpdate, typeViewUpdateArgs);
}

bool NDDatabaseManager::updateFolderViewFileCacheForRename(const std::shared_ptr<FileNode>& node) {
    if (!node) return false;
    // Writes the by-type table. The row in the folder's file cache is changed by
    // updateFolderViewFileCacheForRenamefile, which calls this method first.
    return update(
        "UPDATE FileTypeViewCacheTable SET contentName = ?, updateTime = ?, fileEtag = ?, remoteFullpath = ?, "
        "localUpdateTime = ? WHERE contentID = ?",
        {node->name, node->updateTime, num(node->eTag), node->remotePath, node->localUpdateTime, node->fileNodeID});
}

// Rows come in no stated order; callers that need one use the ordered queries below.
FileNodes NDDatabaseManager::queryFileTypeViewCacheByType(std::int32_t listType) {
    FXDBArgs args;
    auto condition = listTypeCondition(listType, args);
    return contentNodes(*this, selectRows("SELECT * FROM FileTypeViewCacheTable WHERE " + condition, args));
}

FileNodes NDDatabaseManager::queryFileTypeViewCacheUploadDESCByTypeAndOffsetAndLimit(std::int32_t contentType,
                                                                                     std::int64_t offset,
                                                                                     std::int64_t limit) {
    // The parameters name the offset first, but the SQL takes the limit first, and the argument
    // list follows the SQL.
    return contentNodes(*this, selectRows("SELECT * FROM FileTypeViewCacheTable WHERE contentType = ? "
                                     "ORDER BY uploadTime DESC LIMIT ? OFFSET ?",
                                     {num(contentType), num(limit), num(offset)}));
}

// Returns every row of the type, as typeViewOrder adds no limit.
FileNodes NDDatabaseManager::queryAllFileTypeViewCacheUploadTypeOrderBy(std::int32_t contentType,
                                                                        std::int32_t orderBy) {
    return contentNodes(*this, selectRows(std::string("SELECT * FROM FileTypeViewCacheTable WHERE contentType = ?") +
                                         typeViewOrder(orderBy),
                                     {num(contentType)}));
}

FileNodes NDDatabaseManager::queryFileTypeViewCacheUploadTypeOrderByAndOffsetAndLimit(std::int32_t contentType,
                                                                                      std::int32_t orderBy,
                                                                                      std::int64_t offset,
                                                                                      std::int64_t limit) {
    // The limit is added here because typeViewOrder leaves it out; it has to come after the ORDER
    // BY.
    return contentNodes(*this, selectRows(std::string("SELECT * FROM FileTypeViewCacheTable WHERE contentType = ?") +
                                         typeViewOrder(orderBy) + " LIMIT ? OFFSET ?",
                                     {num(contentType), num(limit), num(offset)}));
}

// Uses the same condition as queryFileTypeViewCacheByType, so it clears exactly the rows that
// query would show for the list type.
bool NDDatabaseManager::deleteFileTypeViewCacheByType(std::int32_t listType) {
    FXDBArgs args;
    auto condition = listTypeCondition(listType, args);
    return update("DELETE FROM FileTypeViewCacheTable WHERE " + condition, args);
}

bool NDDatabaseManager::deleteFileTypeViewCacheByContentID(const Text& contentID) {
    return update(kTypeViewDeleteByID, {contentID});
}

// One failed delete keeps all rows; an ID not in the table is no failure. An empty list is
// answered with false and touches nothing.
bool NDDatabaseManager::deleteFileTypeViewCacheByContentIDArray(const std::vector<std::string>& contentIDs) {
    if (contentIDs.empty()) return false;
    return stopAndRollBackBatch(contentIDs, [](FXDBTransactionHandle& handle, const std::string& id) {
        return updateIn(handle, kTypeViewDeleteByID, {id});
    });
}

bool NDDatabaseManager::deleteAllFileTypeViewCache() { return update("DELETE FROM FileTypeViewCacheTable"); }

// The table has no unique index on contentType, so a second insert of a type adds a second row.
// The caller chooses between this and the update.
bool NDDatabaseManager::insertFileTypeRequestCache(const std::shared_ptr<FileTypeOperationRecord>& record) {
    if (!record) return false;
    return update("INSERT INTO FileTypeRequestCacheTable (contentType, contentPage, lastRequest, localUpdateTime) "
                  "VALUES (?, ?, ?, ?)",
                  {num(record->contentType), num(record->contentPage), num(record->lastRequest),
                   record->localUpdateTime});
}

// Without a row of the type nothing is written, and the result is still true.
bool NDDatabaseManager::updateFileTypeRequestCache(const std::shared_ptr<FileTypeOperationRecord>& record) {
    if (!record) return false;
    return update("UPDATE FileTypeRequestCacheTable SET contentPage = ?, lastRequest = ?, localUpdateTime = ? "
                  "WHERE contentType = ?",
                  {num(record->contentPage), num(record->lastRequest), record->localUpdateTime,
                   num(record->contentType)});
}

// Null means that no request of this type is noted, or that the read failed. If several rows
// exist, the first one read is used.
std::shared_ptr<FileTypeOperationRecord> NDDatabaseManager::queryFileTypeRequestCacheByContentType(
    std::int32_t contentType) {
    auto rows = query("SELECT contentType, contentPage, lastRequest, localUpdateTime FROM FileTypeRequestCacheTable "
                      "WHERE contentType = ?",
                      {num(contentType)});
    if (rows.empty()) return nullptr;
    auto record = std::make_shared<FileTypeOperationRecord>();
    record->contentType = int32Of(rows.front(), "contentType");
    record->contentPage = int32Of(rows.front(), "contentPage");
    record->lastRequest = int32Of(rows.front(), "lastRequest");
    record->localUpdateTime = rowText(rows.front(), "localUpdateTime");
    return record;
}

bool NDDatabaseManager::deleteFileTypeRequestCacheByContentType(std::int32_t contentType) {
    return update("DELETE FROM FileTypeRequestCacheTable WHERE contentType = ?", {num(contentType)});
}

bool NDDatabaseManager::deleteAllFileTypeRequestCache() { return update("DELETE FROM FileTypeRequestCacheTable"); }

// ============================================================ preset folders

bool NDDatabaseManager::insertFolderPresetCatalogInfo(const Text& presetID, const std::shared_ptr<CatalogInfo>& catalog) {
    // catalogLevel is a text column in this table, so the number is written as text; isFixedDir is
    // reduced to 0 or 1. A presetID already present makes the insert fail on its unique index.
    if (!catalog) return false;
    return update("INSERT INTO OrlentaSdkFolderPreset (presetID, catalogID, parentCatalogID, sysFlag, catalogName, "
                  "catalogType, catalogLevel) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {presetID, catalog->catalogID, catalog->parentCatalogId, flag(catalog->isFixedDir != 0),
                   catalog->catalogName, num(catalog->catalogType), std::to_string(catalog->catalogLevel)});
}

// Leads from a preset's ID to the folder's ID in the folder cache, which is the key of the other
// folder queries.
Text NDDatabaseManager::queryFolderPresetCatalogID(const Text& presetID) {
    return lastText(query("SELECT catalogID FROM OrlentaSdkFolderPreset WHERE presetID = ?", {presetID}),
                    "catalogID");
}

bool NDDatabaseManager::deleteFolderPreset(const Text& presetID) {
    return update("DELETE FROM OrlentaSdkFolderPreset WHERE presetID = ?", {presetID});
}

bool NDDatabaseManager::deleteAllFolderPreset() { return update("DELETE FROM OrlentaSdkFolderPreset"); }

// ============================================================ folder cache, writing

bool NDDatabaseManager::insertFolderViewFolderCache(const std::shared_ptr<FileNode>& node) {
    // Fails for a folder already cached. The list form below updates such a folder instead.
    return node && update(kFolderInsert, folderInsertArgs(*node));
}

// Writes as a listing does: known folders are updated and keep their sync token and listing time,
// new ones are inserted. One failure undoes the list.
bool NDDatabaseManager::insertFolderViewFolderCacheWithArray(const FileNodes& nodes) {
    return stopAndRollBackBatch(nodes, writeListedFolder);
}

// A narrow update: sysFlag, path, share type and the sync columns stay as they are.
bool NDDatabaseManager::updateFolderViewFolderCache(const std::shared_ptr<FileNode>& node) {
    if (!node) return false;
    return update("UPDATE OrlentaSdkFolderCache SET parentCatalogID = ?, catalogName = ?, catalogType = ?, "
                  "updateTime = ?, catalogLevel = ?, dirEtag = ? WHERE catalogID = ?",
                  {node->parentID, node->name, num(node->type), node->updateTime, num(node->dirLevel),
                   num(node->eTag), node->fileNodeID});
}

// Also writes the sync token, listing time and old etag from the node, so it is meant for a node
// read from this cache and not for one fresh from a listing.
bool NDDatabaseManager::updateFolderViewFolderCacheWithFullFileNode(const std::shared_ptr<FileNode>& node) {
    return node && update(kFolderUpdateFull, folderFullUpdateArgs(*node));
}

bool NDDatabaseManager::updateFolderViewFolderCacheWithFullFileNodeArray(const FileNodes& nodes) {
    return batchUpdate(nodes, kFolderUpdateFull, folderFullUpdateArgs);
}

// For a renamed folder: it leaves parent, type, level and sync token alone, but writes the node's
// etag, path and listing time.
bool NDDatabaseManager::updateFolderViewFolderCacheWithFileNode(const std::shared_ptr<FileNode>& node) {
    if (!node) return false;
    return update("UPDATE OrlentaSdkFolderCache SET catalogName = ?, catalogSort = ?, updateTime = ?, dirEtag = ?, "
                  "remoteFullpath = ?, localUpdateTime = ? WHERE catalogID = ?",
                  {node->name, lowerOf(node->name), node->updateTime, num(node->eTag), node->remotePath,
                   node->localUpdateTime, node->fileNodeID});
}

// Narrower than the update above, as it leaves etag and path untouched; a single failure undoes
// the list.
bool NDDatabaseManager::updateFolderViewFolderCacheWithCatalogModelArray(const FileNodes& nodes) {
    return batchUpdate(nodes, kFolderModelUpdate, folderModelArgs);
}

bool NDDatabaseManager::updateFolderViewFolderCacheLocalUpdateTime(const Text& catalogID) {
    return update("UPDATE OrlentaSdkFolderCache SET localUpdateTime = ? WHERE catalogID = ?", {"", catalogID});
}

bool NDDatabaseManager::updateFolderViewFolderCacheNeedSync(const Text& catalogID) {
    // Without a catalog ID the statement has no WHERE, so the listing time of every cached folder
    // is rewritten; with an ID only that folder's is.
    if (isEmpty(catalogID)) return update("UPDATE OrlentaSdkFolderCache SET localUpdateTime = ?", {""});
    return updateFolderViewFolderCacheLocalUpdateTime(catalogID);
}

// Called once a folder is synchronised, it records the token, the time and the etag together.
// dirEtagOld takes the etag stored in the row, so a later difference between the two columns shows
// that the folder has changed since.
bool NDDatabaseManager::updateFolderViewFileCacheSyncTokenWithCatalogID(const Text& syncToken, const Text& catalogID) {
    return update("UPDATE OrlentaSdkFolderCache SET syncToken = ?, localUpdateTime = ?, dirEtagOld = dirEtag "
                  "WHERE catalogID = ?",
                  {syncToken, utcNow(), catalogID});
}

// Wraps the walk over the tree in one transaction. rollback is not set, so folders that could be
// saved are kept even when others could not.
bool NDDatabaseManager::updateFolderViewFolderCacheWithCatalogNode(const std::shared_ptr<CatalogNode>& root) {
    return transaction([&](FXDBTransactionHandle& handle, bool&) {
        updateFolderViewFolderCacheWithCatalogNodeNoTransactionTransaction(root, handle);
    });
}

bool NDDatabaseManager::updateFolderViewFolderCacheWithCatalogNodeNoTransactionTransaction(
    const std::shared_ptr<CatalogNode>& node, FXDBTransactionHandle& handle) {
    // A node without a child list ends the recursion. The root itself is not saved, only what lies
    // below it, because each folder is written by its parent's loop.
    if (!node || !node->childNodeList) return true;
    for (const auto& child : *node->childNodeList) {
        if (!child) continue;
        // A folder that cannot be saved is passed over; the walk goes on.
        updateFolderViewFolderCacheCatalogNameCatalogIDParentCatalogIDTransaction(child->catalogName, child->catalogID,
                                                                                 node->catalogID, handle);
        // The children are visited even if their folder could not be saved.
        updateFolderViewFolderCacheWithCatalogNodeNoTransactionTransaction(child, handle);
    }
    return true;
}

bool NDDatabaseManager::updateFolderViewFolderCacheCatalogNameCatalogIDParentCatalogIDTransaction(
    const Text& name, const Text& catalogID, const Text& parentCatalogID, FXDBTransactionHandle& handle) {
    // A folder already cached gets its new name and keeps everything else, its parent included.
    if (existsIn(handle, kFolderExists, {catalogID}))
        return updateIn(handle, "UPDATE OrlentaSdkFolderCache SET catalogName = ? WHERE catalogID = ?",
                        {name, catalogID});
    return updateIn(handle, kFolderInsert,
                    {catalogID, parentCatalogID, 0, name, lowerOf(name), 0, "", "", 0, 0, nullptr, nullptr, nullptr,
                     nullptr, 0});
}

// ============================================================ folder cache, reading

std::shared_ptr<FileNode> NDDatabaseManager::queryFolderViewFolderCacheByCatalogID(const Text& catalogID) {
    // Null is returned both for an unknown folder and for a failed read.
    return lastFolderNode(selectRows(std::string(kFolderColumns) + " WHERE catalogID = ?", {catalogID}));
}

std::shared_ptr<FileNode> NDDatabaseManager::queryFolderViewFolderCacheByParentCatalogIDName(
    const Text& parentCatalogID, const Text& name) {
    // SQLite compares the name byte by byte here, so a different case is a different folder.
    return lastFolderNode(
        selectRows(std::string(kFolderColumns) + " WHERE parentCatalogID = ? AND catalogName = ?", {parentCatalogID, name}));
}

FileNodes NDDatabaseManager::queryFolderViewFolderCacheByParentCatalogID(const Text& parentCatalogID) {
    return folderNodes(selectRows(std::string(kFolderColumns) + " WHERE parentCatalogID = ?", {parentCatalogID}));
}

FileNodes NDDatabaseManager::queryFolderViewFolderCacheByParentCatalogIDWithFMDatabase(const Text& parentCatalogID,
                                                                                      FXDBTransactionHandle& handle) {
    // Reads through the transaction's own handle, as deleteFolderTree needs while its deletes are
    // not yet committed.
    return folderNodes(selectRowsIn(handle, std::string(kFolderColumns) + " WHERE parentCatalogID = ?", {parentCatalogID}));
}

FileNodes NDDatabaseManager::queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset(
    const Text& parentCatalogID, std::int32_t orderBy, std::int64_t limit, std::int64_t offset) {
    // folderOrder ends in LIMIT and OFFSET, so these two follow the parent in the arguments.
    return folderNodes(selectRows(std::string(kFolderColumns) + " WHERE parentCatalogID = ?" + folderOrder(orderBy),
                             {parentCatalogID, num(limit), num(offset)}));
}

// A failed read counts as 0 as well, so 0 does not prove that the folder is empty.
std::int64_t NDDatabaseManager::queryFolderViewFolderCacheCountByParentCatalogID(const Text& parentCatalogID) {
    auto rows = query("SELECT COUNT(*) AS folderCount FROM OrlentaSdkFolderCache WHERE parentCatalogID = ?",
                      {parentCatalogID});
    return rows.empty() ? 0 : int32Of(rows.front(), "folderCount");
}

FileNodes NDDatabaseManager::queryFolderViewFolderCacheNormalFoldersStartCatalogName(const Text& parentCatalogID,
                                                                                    const Text& startName) {
    // Ends of the catalog IDs left out of the result; the user's virID is put in front of each to
    // form the whole ID.
    static const char* const kSystemSuffixes[] = {"00019700101000000061", "00019700101000000041",
                                                  "00019700101000000045", "00019700101000000043",
                                                  "00019700101000000046", "00019700101000000044"};
    Text virID;
    {
        // The provider is called under its lock, but the lock is released before the query runs.
        std::lock_guard lock(virIDMutex());
        if (virIDProvider()) virID = virIDProvider()();
    }
    FXDBArgs args{parentCatalogID};
    // Six values for the six marks of NOT IN below; a suffix added to the list needs a mark there
    // too. With no provider, or none giving an ID, the suffixes stand alone.
    for (const char* suffix : kSystemSuffixes) args.push_back(virID.value_or("") + suffix);
    std::string sql = std::string(kFolderColumns) +
                      " WHERE parentCatalogID = ? AND catalogID NOT IN (?, ?, ?, ?, ?, ?)";
    // Continues a list after a given name; without one the condition is left out, because a
    // comparison with null would match no row.
    if (!isEmpty(startName)) {
        sql += " AND catalogName > ?";
        args.push_back(startName);
    }
    return folderNodes(selectRows(sql + " ORDER BY catalogSort ASC", args));
}

FileNodes NDDatabaseManager::queryFolderViewFolderCacheSystemFolders(const Text& parentCatalogID) {
    // Folders are written through flag, so a fixed folder has exactly 1 in sysFlag.
    return folderNodes(selectRows(std::string(kFolderColumns) + " WHERE parentCatalogID = ? AND sysFlag = 1 "
                                                           "ORDER BY catalogSort ASC",
                             {parentCatalogID}));
}

// ============================================================ folder cache, deleting

namespace {
// The folder's row, then its sub-folders (each wholly), then its files; or the
// files before the sub-folders when `filesFirst`.
bool deleteFolderTree(NDDatabaseManager& manager, const Text& catalogID, FXDBTransactionHandle& handle,
                      bool filesFirst) {
    // The folder's own row goes first, before its children are listed. If parents ever formed a
    // loop, the walk would still end, as each row is gone before its children are followed.
    if (!updateIn(handle, "DELETE FROM OrlentaSdkFolderCache WHERE catalogID = ?", {catalogID})) return false;
    if (filesFirst && !manager.deleteFolderViewFileCacheByParentCatalogIDWithFMDatabase(catalogID, handle))
        return false;
    // The children are read completely before the first of them is deleted, so the deletes do not
    // disturb the read. They go through the method that deletes files first, so filesFirst decides
    // the order at the top level only.
    for (const auto& child : manager.queryFolderViewFolderCacheByParentCatalogIDWithFMDatabase(catalogID, handle))
        if (!manager.deleteFolderViewFolderCacheByCatalogIDWithFMDatabase(child->fileNodeID, handle)) return false;
    if (!filesFirst && !manager.deleteFolderViewFileCacheByParentCatalogIDWithFMDatabase(catalogID, handle))
        return false;
    return true;
}
}  // namespace

bool NDDatabaseManager::deleteFolderViewFolderCacheByCatalogID(const Text& catalogID) {
    return transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        // Any failure in the tree undoes the whole delete. No entry is made in the deletion record
        // here, which the form with a list of IDs does.
        rollback = !deleteFolderViewFolderCacheByCatalogIDWithFMDatabase(catalogID, handle);
    });
}

bool NDDatabaseManager::deleteFolderViewFolderCacheByCatalogIDs(const std::vector<std::string>& catalogIDs) {
    return stopAndRollBackBatch(catalogIDs, [this](FXDBTransactionHandle& handle, const std::string& id) {
        // Recorded within the same transaction, so a listing written after it finds the entry and
        // does not bring the folder back. Only the IDs given are recorded, not those of what lies
        // below them. If the batch is undone the entry stays, and answers asked for earlier then
        // pass over the folder.
        cacheDeletions().record(id);
        return deleteFolderTree(*this, id, handle, false);
    });
}

// For callers that already have a transaction. It is also the step deleteFolderTree takes for each
// sub-folder, so the two call each other down the tree.
bool NDDatabaseManager::deleteFolderViewFolderCacheByCatalogIDWithFMDatabase(const Text& catalogID,
                                                                             FXDBTransactionHandle& handle) {
    return deleteFolderTree(*this, catalogID, handle, true);
}

// Removes the direct sub-folders' rows only; their own sub-folders and files stay in the cache.
bool NDDatabaseManager::deleteFolderViewFolderCacheByParentCatalogID(const Text& parentCatalogID) {
    return update("DELETE FROM OrlentaSdkFolderCache WHERE parentCatalogID = ?", {parentCatalogID});
}

bool NDDatabaseManager::deleteAllFolderViewFolderCache() { return update("DELETE FROM OrlentaSdkFolderCache"); }

// ============================================================ folder file cache

std::shared_ptr<FileNode> NDDatabaseManager::queryFolderViewFileCacheByContentID(const Text& contentID) {
    return lastContentNode(*this, selectRows(std::string(kFileCacheColumns) + " WHERE contentID = ?", {contentID}));
}

FileNodes NDDatabaseManager::queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset(
    const Text& parentCatalogID, std::int32_t orderBy, std::int64_t limit, std::int64_t offset) {
    // fileCacheOrder ends in LIMIT and OFFSET, so the limit is bound before the offset.
    return contentNodes(*this, selectRows(std::string(kFileCacheColumns) + " WHERE parentCatalogID = ?" +
                                         fileCacheOrder(orderBy),
                                     {parentCatalogID, num(limit), num(offset)}));
}

FileNodes NDDatabaseManager::queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffsetAndContentType(
    const Text& parentCatalogID, std::int32_t orderBy, std::int64_t limit, std::int64_t offset,
    std::uint64_t contentType) {
    // The type condition stands before the order, so its value is bound second, ahead of limit and
    // offset.
    return contentNodes(*this, selectRows(std::string(kFileCacheColumns) + " WHERE parentCatalogID = ? AND contentType = ?" +
                                         fileCacheOrder(orderBy),
                                     {parentCatalogID, num(static_cast<std::int64_t>(contentType)), num(limit),
                                      num(offset)}));
}

// Counts rows without reading them, from the range of one parent in the index. A failed read gives
// 0.
std::int64_t NDDatabaseManager::queryFolderViewFileCacheCountByParentCatalogID(const Text& parentCatalogID) {
    auto rows =
        query("SELECT COUNT(*) AS fileCount FROM OrlentaSdkFileCache WHERE parentCatalogID = ?", {parentCatalogID});
    return rows.empty() ? 0 : int32Of(rows.front(), "fileCount");
}

std::int64_t NDDatabaseManager::queryFolderViewFileCacheCountByParentCatalogIDAndContentType(
    const Text& parentCatalogID, std::int64_t contentType) {
    auto rows = query("SELECT COUNT(*) AS fileCount FROM OrlentaSdkFileCache WHERE parentCatalogID = ? AND "
                      "contentType = ?",
                      {parentCatalogID, num(contentType)});
    return rows.empty() ? 0 : int32Of(rows.front(), "fileCount");
}

std::shared_ptr<FileNode> NDDatabaseManager::queryFolderViewFileCacheByParentCatalogIDName(const Text& parentCatalogID,
                                                                                          const Text& name) {
    // The comparison is exact in case. Nothing in the table keeps names unique within a folder, so
    // the last match counts.
    return lastContentNode(*this, selectRows(std::string(kFileCacheColumns) + " WHERE parentCatalogID = ? AND contentName = ?",
                                        {parentCatalogID, name}));
}

FileNodes NDDatabaseManager::queryFolderViewFileCacheByParentCatalogIDStartContentNamePageSize(
    const Text& parentCatalogID, const Text& startName, std::int32_t pageSize) {
    // Two statements, because a null start name in the comparison would match no row at all. The
    // first page is asked for without a name, the following ones with the last name seen.
    if (isEmpty(startName))
        return contentNodes(*this, selectRows(std::string(kFileCacheColumns) +
                                             " WHERE parentCatalogID = ? ORDER BY contentSort ASC LIMIT ?",
                                         {parentCatalogID, num(pageSize)}));
    return contentNodes(*this, selectRows(std::string(kFileCacheColumns) +
                                         " WHERE parentCatalogID = ? AND contentName > ? ORDER BY contentSort ASC "
                                         "LIMIT ?",
                                     {parentCatalogID, startName, num(pageSize)}));
}

FileNodes NDDatabaseManager::queryFolderViewFileCacheByParentCatalogID(const Text& parentCatalogID) {
    return contentNodes(*this, selectRows(std::string(kFileCacheColumns) + " WHERE parentCatalogID = ?", {parentCatalogID}));
}

std::vector<std::string> NDDatabaseManager::queryFolderViewFileCacheThumbnailURLsByParentCatalogID(
    const Text& parentCatalogID) {
    std::vector<std::string> urls;
    // Reads the by-type table and not the folder's file cache, and there only contents of type 1.
    // Rows without a thumbnail URL are left out, so the list may be shorter than the number of
    // contents.
    for (const auto& row : query("SELECT thumbnailURL FROM FileTypeViewCacheTable WHERE parentCatalogID = ? AND "
                                 "contentType = ?",
                                 {parentCatalogID, 1}))
        if (auto url = rowText(row, "thumbnailURL")) urls.push_back(*url);
    return urls;
}

bool NDDatabaseManager::insertFolderViewFileCache(const std::shared_ptr<FileNode>& node) {
    // Fails if the contentID is already cached; the list form below updates the row in that case.
    return node && update(kFileCacheInsert, fileCacheInsertArgs(*node));
}

// Goes through writeListedFile: known rows keep proxyID and shareDoneeCount, and new ones without
// an upload time get their update time. One failure undoes the list.
bool NDDatabaseManager::insertFolderViewFileCacheWithArray(const FileNodes& nodes) {
    return stopAndRollBackBatch(nodes, writeListedFile);
}

bool NDDatabaseManager::saveFolderViewFileCacheWithArray(const FileNodes& nodes) {
    return insertFolderViewFileCacheWithArray(nodes);
}

// Writes all columns from the node, proxyID and shareDoneeCount included, so a node without them
// resets them.
bool NDDatabaseManager::updateFolderViewFileCache(const std::shared_ptr<FileNode>& node) {
    return node && update(kFileCacheUpdate, fileCacheUpdateArgs(*node));
}

bool NDDatabaseManager::updateFolderViewFileCacheWithContentArray(const FileNodes& nodes) {
    return batchUpdate(nodes, kFileCacheUpdate, fileCacheUpdateArgs);
}

bool NDDatabaseManager::updateFolderViewFileCacheWithContentModel(const std::shared_ptr<FileNode>& node) {
    return node && update(kFileCacheModelUpdate, fileCacheModelArgs(*node));
}

// One failed write undoes the list; an ID not cached is no failure.
bool NDDatabaseManager::updateFolderViewFileCacheWithContentModelArray(const FileNodes& nodes) {
    return batchUpdate(nodes, kFileCacheModelUpdate, fileCacheModelArgs);
}

bool NDDatabaseManager::updateFolderViewFileCacheForRenamefile(const std::shared_ptr<FileNode>& node) {
    if (!node) return false;
    // Renames the row in the by-type table as well. Its result is not used, so the outcome
    // reported is that of the file cache alone.
    updateFolderViewFileCacheForRename(node);
    return update("UPDATE OrlentaSdkFileCache SET contentName = ?, contentSort = ?, updateTime = ?, fileEtag = ?, "
                  "remoteFullpath = ? WHERE contentID = ?",
                  {node->name, lowerOf(node->name), node->updateTime, num(node->eTag), node->remotePath,
                   node->fileNodeID});
}

bool NDDatabaseManager::deleteFolderViewFileCacheByParentCatalogID(const Text& parentCatalogID) {
    return update("DELETE FROM OrlentaSdkFileCache WHERE parentCatalogID = ?", {parentCatalogID});
}

// Part of the folder delete, so it runs on the caller's transaction and is undone with it.
bool NDDatabaseManager::deleteFolderViewFileCacheByParentCatalogIDWithFMDatabase(const Text& parentCatalogID,
                                                                                FXDBTransactionHandle& handle) {
    return updateIn(handle, "DELETE FROM OrlentaSdkFileCache WHERE parentCatalogID = ?", {parentCatalogID});
}

bool NDDatabaseManager::deleteFolderViewFileCacheByContentID(const Text& contentID) {
    return update(kTypeViewDeleteByID, {contentID});
}

bool NDDatabaseManager::deleteFolderViewFileCacheByFileNodes(const FileNodes& nodes) {
    // Deletes by ID whatever folder the rows are in; a null node undoes the whole list.
    return stopAndRollBackBatch(nodes, deleteListedFile);
}

// Take it before a listing is requested and pass it to applyFolderCacheBatches, or before an
// upload whose file is written by insertFolderViewFileCacheUnlessDeletedSince.
NDDatabaseManager::DeletionMark NDDatabaseManager::cacheDeletionMark() { return cacheDeletions().mark(); }

bool NDDatabaseManager::isCurrentMark(DeletionMark mark) { return cacheDeletions().current(mark); }

// For work that asks several times: it gives each request a new mark, and none once the database
// has been closed since the first.
std::optional<NDDatabaseManager::DeletionMark> NDDatabaseManager::cacheDeletionMarkWithin(DeletionMark tenureOf) {
    return cacheDeletions().markWithin(tenureOf);
}

// Holds may be nested: each remembers the one it replaced. Since they are kept per thread, a hold
// must end on the thread that made it, the innermost first.
NDDatabaseManager::TenureHold::TenureHold(DeletionMark mark) : mark_(mark), outer_(tHold) { tHold = this; }

// Brings back the outer hold, or none.
NDDatabaseManager::TenureHold::~TenureHold() { tHold = outer_; }

bool NDDatabaseManager::TenureHold::admits() {
    if (cacheDeletions().current(mark_)) return true;
    // Traced once per hold, as each further statement under it would be refused for the same
    // reason. A mark that has become stale stays so, because the tenure only rises.
    if (!refused_) FXTRACE(FXTraceLevelInfo, kDatabaseCategory, "the database was closed since the work began, its reads and writes are refused");
    refused_ = true;
    return false;
}

// Gives the thread's hold, or null; the pointer is valid only while that hold exists.
NDDatabaseManager::TenureHold* NDDatabaseManager::TenureHold::current() { return tHold; }

bool NDDatabaseManager::insertFolderViewFileCacheUnlessDeletedSince(const std::shared_ptr<FileNode>& node,
                                                                   DeletionMark mark) {
    if (!node) return false;
    return transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        // A file deleted since the mark is passed over without a rollback, so the call still
        // returns true if the commit succeeds: nothing to write is not a failure.
        if (cacheDeletions().deletedSince(node->fileNodeID, mark)) return;
        rollback = !updateIn(handle, kFileCacheInsert, fileCacheInsertArgs(*node));
    });
}

// Writes one page of a folder's listing: rows to drop, folders and files to store. Every part runs
// in one transaction, and several non-empty parts get a savepoint each, so one that fails is
// undone by itself. The result is true only if every part and the commit succeeded; false may
// therefore still mean that some parts were kept.
bool NDDatabaseManager::applyFolderCacheBatches(const FileNodes& filesToDelete, const FileNodes& filesMovedAway,
                                                const FileNodes& foldersToWrite, const FileNodes& filesToWrite,
                                                bool deletesFirst, std::optional<DeletionMark> deletedSince,
                                                const Contents& contentsToWrite) {
    bool ok = true;
    // Declared outside the transaction's action because notDeleted returns references to them.
    FileNodes keptFolders, keptFiles;
    Contents keptContents;
    // Without a mark the list is used as it is, uncopied. With one, items deleted since are left
    // out. Null items stay in, so that the write step meets them and fails the batch. It is called
    // inside the transaction, where no delete can come between the test and the write.
    auto notDeleted = [&](const auto& items, auto& kept, auto idOf) -> const auto& {
        if (!deletedSince) return items;
        for (const auto& item : items)
            if (!item || !cacheDeletions().deletedSince(idOf(*item), *deletedSince)) kept.push_back(item);
        return kept;
    };
    auto nodeID = [](const FileNode& node) -> const Text& { return node.fileNodeID; };
    // With a write-ahead log every statement may succeed and the commit alone
    // meet the full disk: the page is kept only when both did.
    bool stale = false;
    bool committed = transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        // An answer asked for a database since closed belongs to another user's cache, or to none.
        if (deletedSince && !cacheDeletions().current(*deletedSince)) {
            // The return leaves the transaction empty and ok true, so a stale answer is no failure
            // for the caller; the trace below tells of it.
            stale = true;
            return;
        }
        // A copy, since the files found to have left the folder are added to it.
        FileNodes deletions = filesToDelete;
        // A file missing from a listing was either deleted or moved. Its row is dropped only if it
        // still names the folder the file left.
        for (const auto& moved : filesMovedAway) {
            // The last row of the ID decides, as the lookup by ID reads it.
            Text parent;
            bool found = false;
            FXDatabaseOperator::eachRowInTransactionSql(handle, kFileCacheParentByID, {moved->fileNodeID},
                                                        [&](const FXDBRowReader& row) {
                                                            found = true;
                                                            parent = readText(row, 0);
                                                        });
            // If the row of file f names folder B while the file is reported as gone from A,
            // another listing has already placed it, and the row stays. If it still names A, it is
            // stale and goes.
            if (found && parent == moved->parentID) {
                auto gone = std::make_shared<FileNode>();
                gone->isFile = true;
                // The ID is all that deleteListedFile reads, so the other fields stay unset.
                gone->fileNodeID = moved->fileNodeID;
                deletions.push_back(gone);
            }
        }
        const auto& folders = notDeleted(foldersToWrite, keptFolders, nodeID);
        const auto& files = notDeleted(filesToWrite, keptFiles, nodeID);
        const auto& contents = notDeleted(contentsToWrite, keptContents,
                                          [](const NDContentInfo& content) -> const Text& { return content.contentID; });
        // A page's only batch is undone with the transaction: a savepoint would
        // journal every page of the file the batch changes (most pages of a
        // listing hold files alone).
        const bool alone = !deletions.empty() + !folders.empty() + !files.empty() + !contents.empty() == 1;
        // Runs one part of the page. An empty list is skipped and costs no savepoint.
        auto run = [&](const auto& items, auto step) {
            if (items.empty()) return;
            if (!alone) {
                // The savepoint undid this part only, so the transaction goes on and the next
                // parts are still written.
                if (!savepointBatch(handle, items, step)) ok = false;
                return;
            }
            for (const auto& item : items)
                if (!step(handle, item)) {
                    ok = false;
                    // With a single part there is nothing else to keep, so the whole transaction
                    // is undone in place of a savepoint.
                    rollback = true;
                    return;
                }
        };
        // Files arrive as nodes or as listed contents; both end in writeListedRow and are treated
        // alike.
        auto writeFiles = [&] {
            run(files, writeListedFile);
            run(contents, writeListedContent);
        };
        // The order matters when an ID is both deleted and written: with the deletes first its row
        // is there at the end, with the deletes last it is gone.
        if (deletesFirst) {
            run(deletions, deleteListedFile);
            run(folders, writeListedFolder);
            writeFiles();
        } else {
            writeFiles();
            run(folders, writeListedFolder);
            run(deletions, deleteListedFile);
        }
    });
    if (stale) FXTRACE(FXTraceLevelInfo, kDatabaseCategory, "the database was closed since the answer was asked for, nothing written");
    return ok && committed;
}

bool NDDatabaseManager::deleteFolderViewFileCacheByFileNodeIDs(const std::vector<std::string>& contentIDs) {
    return stopAndRollBackBatch(contentIDs, [](FXDBTransactionHandle& handle, const std::string& id) {
        // Entered in the record within the delete's transaction, so a listing asked for before
        // this moment does not bring the file back. An entry whose delete is undone stays; old
        // answers then only pass over that file.
        cacheDeletions().record(id);
        return updateIn(handle, kFileCacheDeleteByID, {id});
    });
}

// Empties the file cache alone; the by-type view and the folders are separate tables, and the
// deletion record is not touched.
bool NDDatabaseManager::deleteAllFolderViewFileCache() { return update("DELETE FROM OrlentaSdkFileCache"); }

// ============================================================ resumable-upload records

bool NDDatabaseManager::saveTransNodeInfo(const std::shared_ptr<TransNode>& node) {
    if (!node) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "transNode can not be nil");
        return false;
    }
    // An empty node stands in for a missing file, so the test below refuses it like a file without
    // IDs.
    FileNode none;
    const FileNode& file = node->file ? *node->file : none;
    // These five belong to the table's NOT NULL columns, and the two paths are the key under which
    // an upload is found again.
    if (isEmpty(file.remotePath) || isEmpty(node->localPath) || isEmpty(node->taskID) || isEmpty(file.fileNodeID) ||
        isEmpty(file.parentID)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory,
                "invalid param! remotePath:%@, localPath:%@, taskID:%@,                 contentID:%@, parentID:%@, "
                "path:%@",
                file.remotePath, node->localPath, node->taskID, file.fileNodeID, file.parentID, file.path);
        return false;
    }
    // The pair of paths identifies an upload. The table has no unique index on it, so this count
    // is what keeps the insert from adding a second row for the same pair.
    auto rows = query("SELECT COUNT(*) AS transCount FROM OrlentaSdkUploadTask WHERE remotePath = ? AND localPath = ?",
                      {file.remotePath, node->localPath});
    std::int64_t count = rows.empty() ? 0 : int64Of(rows.front(), "transCount");
    FXDBValue size = num(static_cast<std::int64_t>(static_cast<std::uint64_t>(file.size)));
    FXDBValue etag = num(static_cast<std::int64_t>(static_cast<std::uint64_t>(file.eTag)));
    // fileVersion is a text column, so the number is stored as text and read back through int64Of.
    std::string version = std::to_string(static_cast<long long>(file.version));
    // Neither the update nor the insert writes the state column; updateTransferStateWithState does
    // that, so saving a record again keeps the state it has.
    if (count > 0)
        return update("UPDATE OrlentaSdkUploadTask SET remoteURL = ?, contentID = ?, parentCatalogID = ?, taskID = ?, "
                      "contentName = ?, contentSuffix = ?, size = ?, etag = ?, fileVersion = ?, digest = ?, "
                      "createTime = ?, path = ? WHERE remotePath = ? AND localPath = ?",
                      {node->url, file.fileNodeID, file.parentID, node->taskID, file.name, file.suffix, size, etag,
                       version, file.digest, file.createTime, file.path, file.remotePath, node->localPath});
    return update("INSERT INTO OrlentaSdkUploadTask (remotePath, remoteURL, localPath, contentID, parentCatalogID, "
                  "taskID, contentName, contentSuffix, size, etag, fileVersion, digest, createTime, path) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {file.remotePath, node->url, node->localPath, file.fileNodeID, file.parentID, node->taskID,
                   file.name, file.suffix, size, etag, version, file.digest, file.createTime, file.path});
}

// True means that the arguments were usable, not that a record was found: with no matching row the
// node stays as it was. If several rows match, the last one fills it.
bool NDDatabaseManager::getTransNodeInfoWithLocalPathToTransNode(const Text& remotePath, const Text& localPath,
                                                                 const std::shared_ptr<TransNode>& node) {
    if (isEmpty(remotePath) || isEmpty(localPath) || !node) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "invalid param!");
        return false;
    }
    for (const auto& row : query(std::string(kUploadByTaskColumns) + " WHERE remotePath = ? AND localPath = ?",
                                 {remotePath, localPath}))
        fillTransNode(*node, row, remotePath, localPath);
    return true;
}

bool NDDatabaseManager::getTransNodeInfoToTransNode(const Text& taskID, const std::shared_ptr<TransNode>& node) {
    if (isEmpty(taskID) || !node) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "invalid param!");
        return false;
    }
    // No paths are passed, so both come from the row. As above, the result does not tell whether a
    // row was found.
    for (const auto& row : query(std::string(kUploadByTaskColumns) + " WHERE taskID = ?", {taskID}))
        fillTransNode(*node, row, std::nullopt, std::nullopt);
    return true;
}

bool NDDatabaseManager::updateTransferStateWithState(const Text& taskID, std::int64_t state) {
    if (isEmpty(taskID)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "taskID can not be empty!");
        return false;
    }
    // Writes the upload record only; the state of the task in the transfer queue is a column of
    // another table.
    return update("UPDATE OrlentaSdkUploadTask SET state = ? WHERE taskID = ?", {num(state), taskID});
}

// Appends to the caller's list and does not clear it first. A failed read adds nothing and still
// returns true.
bool NDDatabaseManager::getFailedTransList(TransNodes* failedTransArray) {
    if (!failedTransArray) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "failedTransArrry can not be nil!");
        return false;
    }
    // Picks the records whose state was set to 10000, and gives each a node of its own.
    for (const auto& row : query(std::string(kUploadByTaskColumns) + " WHERE state = ?", {10000})) {
        auto node = std::make_shared<TransNode>();
        fillTransNode(*node, row, std::nullopt, std::nullopt);
        failedTransArray->push_back(node);
    }
    return true;
}

bool NDDatabaseManager::deleteTransNodeInfoWithLocalPath(const Text& remotePath, const Text& localPath) {
    if (isEmpty(remotePath) || isEmpty(localPath)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "remotePath or localPath can not be empty!");
        return false;
    }
    // Removes every record of the pair; when there is none the statement still succeeds.
    return update("DELETE FROM OrlentaSdkUploadTask WHERE remotePath = ? AND localPath = ?", {remotePath, localPath});
}

bool NDDatabaseManager::deleteTransNodeInfo(const Text& taskID) {
    if (isEmpty(taskID)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "taskID can not be empty!");
        return false;
    }
    return update("DELETE FROM OrlentaSdkUploadTask WHERE taskID = ?", {taskID});
}

bool NDDatabaseManager::deleteTransBeforeTime(const Text& time) {
    if (isEmpty(time)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "time can not be empty!");
        return false;
    }
    // Compares texts, which follows time only if both sides have the same fixed-width format.
    // Records without a createTime are not matched and stay.
    return update("DELETE FROM OrlentaSdkUploadTask WHERE createTime <= ?", {time});
}

bool NDDatabaseManager::updateTransTimeWithTime(const Text& taskID, const Text& time) {
    if (isEmpty(taskID) || isEmpty(time)) {
        FXTRACE(FXTraceLevelError, kDatabaseCategory, "taskID or operationTime can not be empty!");
        return false;
    }
    // Replaces the record's createTime, the column deleteTransBeforeTime compares, so a renewed
    // record outlives the next clearing.
    return update("UPDATE OrlentaSdkUploadTask SET createTime = ? WHERE taskID = ?", {time, taskID});
}

// ============================================================ transfer queue

std::shared_ptr<TaskInfo> NDDatabaseManager::getTaskInfoByDictionary(const platform::Value& row) {
    // Reads a queue row into a task. Columns the query did not name leave their fields empty, as
    // with extInfo and eventID in queryAllTransferTask.
    auto task = std::make_shared<TaskInfo>();
    task->transferType = int32Of(row, "transferType");
    task->contentID = rowText(row, "contentID");
    task->parentCatalogID = rowText(row, "parentCatalogID");
    task->contentName = rowText(row, "contentName");
    task->contentSize = int64Of(row, "contentSize");
    task->completeSize = int64Of(row, "completeSize");
    task->contentDesc = rowText(row, "contentDesc");
    task->contentType = int32Of(row, "contentType");
    task->fileEtag = rowText(row, "fileEtag");
    task->fileVersion = rowText(row, "fileVersion");
    task->digest = rowText(row, "digest");
    task->taskID = rowText(row, "taskID");
    task->fileLocalPath = rowText(row, "fileLocalPath");
    task->fileUrl = rowText(row, "fileURL");
    task->createTime = rowText(row, "createTime");
    task->pauseTime = rowText(row, "pauseTime");
    task->resumeTime = rowText(row, "resumeTime");
    task->endTime = rowText(row, "endTime");
    // The code is turned into a state object; stateCode does the reverse when the task is written.
    // A missing state reads as 0.
    task->state = NDTransTaskState::getTransStateObj(int32Of(row, "state"));
    task->urlExpireTime = rowText(row, "urlExpireTime");
    task->transID = rowText(row, "transID");
    task->batchID = rowText(row, "batchID");
    task->queueOrder = int32Of(row, "queneOrder");
    task->localThumbUrl = rowText(row, "localThumbUrl");
    task->remoteThumbUrl = rowText(row, "remoteThumbUrl");
    // These columns are declared BOOL, and SQLite may give back numbers or text for them, so they
    // go through the lenient reading.
    task->isOfflineTask = boolOf(row, "isOfflineTask");
    task->isSecondDownload = boolOf(row, "isSecondDownload");
    task->isSecondUpload = boolOf(row, "isSecondUpload");
    task->sharePath = rowText(row, "sharePath");
    task->exifCreateTime = rowText(row, "exifCreateTime");
    task->safestate = int64Of(row, "safestate");
    task->extInfo = rowText(row, "extInfo");
    task->eventID = rowText(row, "eventID");
    return task;
}

namespace {
NDDatabaseManager::TaskInfos taskInfos(NDDatabaseManager& manager, const Rows& rows) {
    NDDatabaseManager::TaskInfos out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(manager.getTaskInfoByDictionary(row));
    return out;
}
// Takes the first row, unlike the lookups of files and folders, which take the last.
std::shared_ptr<TaskInfo> firstTask(NDDatabaseManager& manager, const Rows& rows) {
    return rows.empty() ? nullptr : manager.getTaskInfoByDictionary(rows.front());
}
std::int64_t taskCount(const Rows& rows) { return rows.empty() ? 0 : int32Of(rows.front(), "taskCount"); }

// A stored NULL state reads as 0, the upload wait state, so it counts as unfinished.
constexpr const char* kUnfinished = "IFNULL(state, 0) NOT IN (3, 1003)";
}  // namespace

NDDatabaseManager::TaskInfos NDDatabaseManager::queryAllTransferTask() {
    // The list of columns ends before extInfo and eventID, so the tasks returned here have both
    // unset; the other queries read whole rows.
    return taskInfos(*this, query("SELECT _ID, transferType, contentID, parentCatalogID, contentName, contentSize, "
                                  "completeSize, contentDesc, contentType, fileEtag, fileVersion, digest, taskID, "
                                  "fileLocalPath, fileURL, createTime, pauseTime, resumeTime, endTime, state, "
                                  "urlExpireTime, transID, batchID, queneOrder, localThumbUrl, remoteThumbUrl, "
                                  "isOfflineTask, isSecondDownload, isSecondUpload, sharePath, exifCreateTime, "
                                  "safestate FROM OrlentaSdkTransList"));
}

// Covers every transfer type, backups and restores included.
NDDatabaseManager::TaskInfos NDDatabaseManager::queryAllUnFinishTransferTask() {
    return taskInfos(*this, query(std::string("SELECT * FROM OrlentaSdkTransList WHERE ") + kUnfinished));
}

// Latest first by endTime as text. A task with no endTime comes last, as SQLite sorts null below
// any value.
NDDatabaseManager::TaskInfos NDDatabaseManager::queryAllFinishTransferTask() {
    return taskInfos(*this, query("SELECT * FROM OrlentaSdkTransList WHERE state IN (3, 1003) ORDER BY endTime DESC"));
}

std::int64_t NDDatabaseManager::queryAllFinishUploadNum() {
    return taskCount(query("SELECT COUNT(*) AS taskCount FROM OrlentaSdkTransList WHERE state = ?", {KUploadFinish}));
}

std::int64_t NDDatabaseManager::queryAllFinishDownloadNum() {
    return taskCount(
        query("SELECT COUNT(*) AS taskCount FROM OrlentaSdkTransList WHERE state = ?", {KDownLoadFinish}));
}

// Several tasks may share a contentID, since the index on it is not unique; the first row read is
// returned.
std::shared_ptr<TaskInfo> NDDatabaseManager::queryTransferTaskByContentID(const Text& contentID) {
    return firstTask(*this, query("SELECT * FROM OrlentaSdkTransList WHERE contentID = ?", {contentID}));
}

std::shared_ptr<TaskInfo> NDDatabaseManager::queryTransferTaskByTaskID(const Text& taskID) {
    return firstTask(*this, query("SELECT * FROM OrlentaSdkTransList WHERE taskID = ?", {taskID}));
}

// The one write that stores extInfo and eventID. The table has no unique index, so a task inserted
// twice appears twice.
bool NDDatabaseManager::insertTransferTask(const std::shared_ptr<TaskInfo>& task) {
    return task && update(kTaskInsert, taskInsertArgs(*task));
}

// Either all tasks are stored or none, so a batch is not queued by half.
bool NDDatabaseManager::insertTransferTasks(const TaskInfos& tasks) {
    return batchUpdate(tasks, kTaskInsert, taskInsertArgs);
}

// A task without a transID changes nothing, since a comparison with null matches no row.
bool NDDatabaseManager::updateTransferTaskByTransID(const std::shared_ptr<TaskInfo>& task) {
    return task && update(kTaskUpdateByTransID, taskUpdateByTransIDArgs(*task));
}

bool NDDatabaseManager::updateTransferTasks(const TaskInfos& tasks) {
    return batchUpdate(tasks, kTaskUpdateByTransID, taskUpdateByTransIDArgs);
}

bool NDDatabaseManager::updateTransferTaskByContentID(const std::shared_ptr<TaskInfo>& task) {
    if (!task) return false;
    // contentID is left out of the values and added once as the key.
    auto args = taskValues(*task, false, false);
    args.push_back(task->contentID);
    return update(kTaskUpdateByContentID, args);
}

bool NDDatabaseManager::updateTransferTaskByContentName(const std::shared_ptr<TaskInfo>& task) {
    if (!task) return false;
    // contentID is part of the values here, and the name is bound twice, once to be set and once
    // as the key.
    auto args = taskValues(*task, false, true);
    args.push_back(task->contentName);
    return update(kTaskUpdateByContentName, args);
}

bool NDDatabaseManager::updateTransferTaskByTaskID(const std::shared_ptr<TaskInfo>& task) {
    if (!task) return false;
    // The values put contentID before the parent, as this statement and the insert expect.
    auto args = taskValues(*task, true, true);
    args.push_back(task->taskID);
    return update(kTaskUpdateByTaskID, args);
}

namespace {
// Every unfinished task of a kind to the given upload and download codes.
bool updateUnfinishedTasks(std::int32_t taskKind, std::int32_t contentType, std::int32_t uploadCode,
                           std::int32_t downloadCode) {
    // taskKind 0 covers transfer types 0 and 1, and taskKind 2 covers type 3. Any other kind
    // writes nothing, and the empty transaction decides the result.
    return transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        if (taskKind == 0) {
            // A contentType of 0 means all types; otherwise both statements get the same added
            // condition and one more argument each.
            bool byType = contentType != 0;
            std::string typeCondition = byType ? " AND contentType = ?" : "";
            FXDBArgs up{uploadCode}, down{downloadCode};
            if (byType) {
                up.push_back(contentType);
                down.push_back(contentType);
            }
            // The second statement runs only if the first succeeded, and a failure of either
            // undoes both. Finished tasks, state 3 for type 0 and 1003 for type 1, are left alone;
            // IFNULL lets a task without a state count as unfinished.
            if (!updateIn(handle,
                          "UPDATE OrlentaSdkTransList SET state = ? WHERE transferType = 0 AND IFNULL(state, 0) <> 3" +
                              typeCondition,
                          up) ||
                !updateIn(handle,
                          "UPDATE OrlentaSdkTransList SET state = ? WHERE transferType = 1 AND "
                          "IFNULL(state, 0) <> 1003" +
                              typeCondition,
                          down))
                rollback = true;
        } else if (taskKind == 2) {
            // The content type is not considered for this kind.
            if (!updateIn(handle,
                          "UPDATE OrlentaSdkTransList SET state = ? WHERE transferType = 3 AND IFNULL(state, 0) <> 1003",
                          {downloadCode}))
                rollback = true;
        }
    });
}

// For fixed statements without arguments that belong together: the first failure undoes those
// before it.
bool runStatementsInTransaction(std::initializer_list<const char*> statements) {
    return transaction([&](FXDBTransactionHandle& handle, bool& rollback) {
        for (const char* sql : statements) {
            if (!updateIn(handle, sql)) {
                rollback = true;
                return;
            }
        }
    });
}
}  // namespace

bool NDDatabaseManager::updateAllUnfinishedTasksToWaitWithFileType(std::int32_t taskKind, std::int32_t contentType) {
    return updateUnfinishedTasks(taskKind, contentType, KUploadWait, KDownLoadWait);
}

// Differs from the change to waiting only in the two codes written.
bool NDDatabaseManager::updateAllUnfinishedTasksToUserPausedWithFileType(std::int32_t taskKind,
                                                                         std::int32_t contentType) {
    return updateUnfinishedTasks(taskKind, contentType, KUploadUserPaused, KDownLoadUserPaused);
}

bool NDDatabaseManager::updateAllRunningTasksToAutoPaused() {
    // Types 0 and 4 use the upload codes, and 1, 3 and 5 the download codes. A backup (type 4) in
    // state 2 goes to 10; states not named stay as they are. Only uploads need IFNULL, because a
    // missing state reads as 0, which is an upload code.
    return runStatementsInTransaction(
        {"UPDATE OrlentaSdkTransList SET state = 10 WHERE transferType IN (0, 4) AND IFNULL(state, 0) IN (0, 2, 14)",
         "UPDATE OrlentaSdkTransList SET state = 10010 WHERE transferType IN (1, 3, 5) AND "
         "state IN (1000, 1002, 10014)"});
}

bool NDDatabaseManager::updateAllAutoPausedTasksToWait() {
    // Takes up what updateAllRunningTasksToAutoPaused put aside, and only that. The former state
    // is not remembered: an upload that was at 2 when it was paused comes back as 0 and waits its
    // turn again.
    return runStatementsInTransaction(
        {"UPDATE OrlentaSdkTransList SET state = 0 WHERE transferType IN (0, 4) AND state = 10",
         "UPDATE OrlentaSdkTransList SET state = 1000 WHERE transferType IN (1, 3, 5) AND state = 10010"});
}

bool NDDatabaseManager::deleteTasksWithTransIDs(const std::vector<std::string>& transIDs) {
    // One failure keeps all the tasks; IDs no longer in the table are no failure.
    return stopAndRollBackBatch(transIDs, [](FXDBTransactionHandle& handle, const std::string& id) {
        return updateIn(handle, kTaskDeleteByTransID, {id});
    });
}

bool NDDatabaseManager::deleteTransferTaskByTransID(const Text& transID) {
    return update(kTaskDeleteByTransID, {transID});
}

bool NDDatabaseManager::deleteTransferTaskByContentID(const Text& contentID) {
    // Removes every task of the content, since several may share its ID.
    return update("DELETE FROM OrlentaSdkTransList WHERE contentID = ?", {contentID});
}

bool NDDatabaseManager::deleteTransferTaskByContentName(const Text& contentName) {
    return update("DELETE FROM OrlentaSdkTransList WHERE contentName = ?", {contentName});
}

bool NDDatabaseManager::deleteTransferTaskByTaskID(const Text& taskID) {
    return update("DELETE FROM OrlentaSdkTransList WHERE taskID = ?", {taskID});
}

// Kind 0 clears transfer types 0 and 1, kind 2 clears type 3. Other kinds return false and delete
// nothing, so tasks of types 4 and 5 are not reached from here.
bool NDDatabaseManager::delAllFinishTask(std::int32_t taskKind) {
    if (taskKind == 0)
        return update("DELETE FROM OrlentaSdkTransList WHERE transferType IN (0, 1) AND state IN (3, 1003)");
    if (taskKind == 2) return update("DELETE FROM OrlentaSdkTransList WHERE transferType = 3 AND state = 1003");
    return false;
}

// The counterpart for unfinished tasks with the same kinds. kUnfinished and the IFNULL below let a
// task without a state count as unfinished, where a bare comparison with null would leave it in
// the table.
bool NDDatabaseManager::delAllUnFinishTask(std::int32_t taskKind) {
    if (taskKind == 0)
        return update(std::string("DELETE FROM OrlentaSdkTransList WHERE transferType IN (0, 1) AND ") + kUnfinished);
    if (taskKind == 2)
        return update("DELETE FROM OrlentaSdkTransList WHERE transferType = 3 AND IFNULL(state, 0) <> 1003");
    return false;
}
