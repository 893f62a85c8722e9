/*
 * Puts real files in front of SqliteFiles, sound, missing and damaged in several ways, and checks
 * which are moved aside and what a store finds afterwards. Two further tests fill a small
 * filesystem or make it read-only, to check what the user is told and that saved data stays
 * readable; without such a filesystem they return early and pass. The notices they look at are
 * shared by the whole process, so these tests reset them before and after.
 */
#include "platform/data/SqliteFiles.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/UserNotices.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The path must not hold this table yet, or CREATE TABLE throws. The connection closes on return,
// so a caller may then cut or overwrite the file.
void makeDatabase(const fs::path& path, int rows) {
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t(id INTEGER PRIMARY KEY, body TEXT)");
    SQLite::Transaction tx(db);
    // hex doubles the length: each row has 400 characters of random text, so 400 rows make about
    // 160000 and spread over many pages.
    for (int i = 0; i < rows; ++i) db.exec("INSERT INTO t(body) VALUES(hex(randomblob(200)))");
    tx.commit();
}

TEST(SqliteFiles, AFileThatIsNoDatabaseIsMovedAsideWithItsCompanions) {
    const auto dir = platform::testing::testRunFolder("sqlite");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"not SQLite at all", [](const fs::path& p) { Files::writeAtomically(p, std::string_view("garbage, no database")); }},
        {"cut short", [](const fs::path& p) {
             // Half the file keeps a good header that promises more pages than are there, so it
             // still looks like SQLite from its first bytes.
             makeDatabase(p, 400);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"its header overwritten", [](const fs::path& p) {
             // SQLite's header is the first 100 bytes. The pages behind it stay whole, but without
             // the header the file is not recognised.
             makeDatabase(p, 10);
             auto bytes = *Files::read(p);
             std::fill(bytes.begin(), bytes.begin() + 100, 0x5a);
             Files::writeAtomically(p, bytes);
         }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir / (std::string(c.what) + ".db");
        c.make(path);
        // += appends to the name itself, giving "cut short.db-wal", where / would look inside a
        // folder.
        auto wal = path;
        wal += "-wal";
        Files::writeAtomically(wal, std::string_view("stale log"));
        const auto damage = SqliteFiles::setAsideIfDamaged(path, "test store");
        ASSERT_TRUE(damage);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(wal)) << "a new database would take it for its own";
        EXPECT_TRUE(fs::exists(damage->movedTo));
        EXPECT_FALSE(damage->reason.empty());
        // The store starts anew where it was.
        makeDatabase(path, 1);
        // The second look finds a sound database, which also shows that no stale log was left to
        // be read with it.
        EXPECT_FALSE(SqliteFiles::setAsideIfDamaged(path, "test store"));
    }
}

TEST(SqliteFiles, ASoundOrMissingDatabaseIsLeftAlone) {
    const auto dir = platform::testing::testRunFolder("sqlite");
    // Anything but a regular file or a folder is left before SQLite is asked.
    EXPECT_FALSE(SqliteFiles::setAsideIfDamaged(dir / "missing.db", "test store"));
    EXPECT_FALSE(fs::exists(dir / "missing.db")) << "looking makes no file";
    makeDatabase(dir / "sound.db", 50);
    EXPECT_FALSE(SqliteFiles::setAsideIfDamaged(dir / "sound.db", "test store"));
    // SQLite reads a file of zero bytes as a database without tables, and its check answers ok.
    Files::writeAtomically(dir / "empty.db", std::string_view(""));
    EXPECT_FALSE(SqliteFiles::setAsideIfDamaged(dir / "empty.db", "test store")) << "an empty file is a new database";
    EXPECT_TRUE(SqliteFiles::meansDamaged(SQLITE_NOTADB));
    // An extended code carries the primary one in its low byte: 779 & 0xff is 11, SQLITE_CORRUPT.
    EXPECT_TRUE(SqliteFiles::meansDamaged(SQLITE_CORRUPT_INDEX));
    EXPECT_FALSE(SqliteFiles::meansDamaged(SQLITE_FULL));
    EXPECT_FALSE(SqliteFiles::meansDamaged(SQLITE_READONLY));
}

// Whoever opened the store: SQLite's own report of the refused write tells the user.
TEST(SqliteFiles, AWriteRefusedForAFullDiskTellsTheUserOnceAndKeepsWhatWasSaved) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    UserNotices::reset();
    const auto path = SmallFilesystem::root() / "store.db";
    makeDatabase(path, 20);
    // Opened before the disk is filled and kept through both attempts, so the refusal meets a
    // connection in use.
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE);
    ASSERT_TRUE(SmallFilesystem::fill());
    // Two refused transactions, so that a notice given per write would show up twice below.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool refused = false;
        try {
            SQLite::Transaction tx(db);
            for (int i = 0; i < 200; ++i) db.exec("INSERT INTO t(body) VALUES(hex(randomblob(4000)))");
            tx.commit();
        } catch (const SQLite::Exception& e) {
            refused = true;
            EXPECT_FALSE(SqliteFiles::meansDamaged(e.getErrorCode())) << e.what();
        }
        EXPECT_TRUE(refused) << "the disk was full, yet the write went through";
    }
    EXPECT_EQ(UserNotices::posted(),
              std::vector<std::string>{"手机存储空间已满，本机记录无法保存，请清理存储空间"}) << "told once, not per write";
    SmallFilesystem::unfill();
    // The refused transactions were rolled back whole: none of their rows is counted, only the 20
    // from before.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM t").getInt(), 20) << "what was saved before stays";
    UserNotices::reset();
}

// A store with a write-ahead log is read on a full disk and on a read-only
// home as on any other: its log's files were kept when it closed (made again
// there, they could not be, and no read would go through), and the look for
// damage neither takes it for damaged nor removes them.
TEST(SqliteFiles, AWriteAheadLogStoreStaysReadableOnAFullDiskAndAReadOnlyHome) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    UserNotices::reset();
    const auto path = SmallFilesystem::root() / "logged.db";
    // The setting belongs to a connection, not to the file, so each one opened here has to ask for
    // it again.
    auto open = [&] {
        auto db = std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SqliteFiles::keepWriteAheadLogFiles(db->getHandle());
        return db;
    };
    // Opens a connection of its own and closes it at once, so every count is also a last close
    // that could take the log's files away.
    auto count = [&] { return open()->execAndGet("SELECT count(*) FROM t").getInt(); };
    {
        auto db = open();
        ASSERT_EQ(db->execAndGet("PRAGMA journal_mode = WAL").getString(), "wal");
        db->exec("CREATE TABLE t(id INTEGER PRIMARY KEY, body TEXT)");
        for (int i = 0; i < 20; ++i) db->exec("INSERT INTO t(body) VALUES(hex(randomblob(200)))");
    }
    // Both files are needed: the log with the changes and the shared memory that indexes it.
    auto companions = [&] {
        return fs::exists(fs::path(path.string() + "-wal")) && fs::exists(fs::path(path.string() + "-shm"));
    };
    ASSERT_TRUE(companions()) << "the log's files went with the last connection";
    EXPECT_FALSE(SqliteFiles::setAsideIfDamaged(path, "logged store"));
    EXPECT_TRUE(companions()) << "the look for damage removed the log's files";

    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_EQ(count(), 20);
    try {
        open()->exec("INSERT INTO t(body) VALUES(hex(randomblob(8000)))");
        ADD_FAILURE() << "the disk was full, yet the write went through";
    } catch (const SQLite::Exception& e) {
        // The low byte is compared, as SQLite may return an extended code.
        EXPECT_EQ(e.getErrorCode() & 0xff, SQLITE_FULL) << e.what();
    }
    EXPECT_EQ(count(), 20);
    SmallFilesystem::unfill();

    // Space is back by now, so this part depends on the read-only mount alone.
    ASSERT_TRUE(SmallFilesystem::makeReadOnly());
    EXPECT_EQ(count(), 20);
    ASSERT_TRUE(SmallFilesystem::makeWritable());
    UserNotices::reset();
}

}  // namespace
