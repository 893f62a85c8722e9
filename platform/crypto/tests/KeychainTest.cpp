/*
 * Tests the file-backed keychain: items and keys by their attributes, sharing between objects,
 * threads and processes, damaged files, a full disk, and sealing with a device key. Many tests
 * open a second Keychain on the same path to see what is really on disk, because the object that
 * made a change may answer from memory. The fixtures give each test its own folder, while tests
 * with a second process use one shared path that both sides can work out. The KeychainProcess
 * tests are the child halves and skip themselves when no parent started them.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "platform/crypto/Keychain.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class KeychainTest : public ::testing::Test {
protected:
    // Clears the folder but does not create it, so the modes checked later are those that the code
    // under test gave it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = platform::testing::testHome() / "keychains" / info->name();
        fs::remove_all(dir_);
        file_ = dir_ / "keychain.json";
    }

    // Returns the permission bits alone, without the file type. A failed stat fails the test and
    // gives 0, because the struct starts zeroed.
    static unsigned modeOf(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 0777;
    }

    fs::path dir_;
    fs::path file_;
};

const Bytes kTag = toBytes("PPPPP");

TEST_F(KeychainTest, GenericPasswordsByServiceAndAccount) {
    Keychain keychain(file_);
    EXPECT_FALSE(keychain.password("userToken", "userToken"));
    ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "first"));
    ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "second"));
    // The zero byte and 0xFF show that the data is kept as bytes, not as text that ends at a NUL.
    ASSERT_TRUE(keychain.setPassword("mail", "a@example.com", Bytes{0, 1, 0xFF}));
    ASSERT_TRUE(keychain.setPasswordText("mail", "b@example.com", ""));
    EXPECT_EQ(keychain.passwordText("userToken", "userToken"), "second");
    EXPECT_EQ(keychain.password("mail", "a@example.com"), (Bytes{0, 1, 0xFF}));
    EXPECT_EQ(keychain.passwordText("mail", "b@example.com"), "");  // an empty item is still an item
    // Both parts must match: this account exists, but under another service.
    EXPECT_FALSE(keychain.password("mail", "userToken"));
    EXPECT_EQ(keychain.accounts("mail"), (std::vector<std::string>{"a@example.com", "b@example.com"}));
    // The second set replaced the first item instead of adding one.
    EXPECT_EQ(keychain.accounts("userToken").size(), 1u);

    EXPECT_TRUE(keychain.deletePassword("mail", "a@example.com"));
    // The result tells whether there was anything to delete.
    EXPECT_FALSE(keychain.deletePassword("mail", "a@example.com"));
    EXPECT_EQ(keychain.accounts("mail"), (std::vector<std::string>{"b@example.com"}));

    // Whole items keep every attribute; setting the data alone keeps them too.
    KeychainPassword item{"", "9fbe2ffdb6bf8ba1", {}, "label", "about", toBytes("Zuraravudo"), "afterFirstUnlock"};
    ASSERT_TRUE(keychain.setItem(item));
    EXPECT_EQ(keychain.item("", "9fbe2ffdb6bf8ba1"), item);
    EXPECT_EQ(keychain.accountWithGeneric(toBytes("Zuraravudo")), "9fbe2ffdb6bf8ba1");
    // One letter short: the generic attribute is compared whole, not by prefix.
    EXPECT_FALSE(keychain.accountWithGeneric(toBytes("Zuraravud")));
    ASSERT_TRUE(keychain.setPasswordText("", "9fbe2ffdb6bf8ba1", "v"));
    EXPECT_EQ(keychain.item("", "9fbe2ffdb6bf8ba1")->generic, toBytes("Zuraravudo"));
    EXPECT_EQ(keychain.items().size(), 3u);
}

TEST_F(KeychainTest, FileIsOwnerOnlyAndSurvivesARestart) {
    {
        Keychain keychain(file_);
        ASSERT_TRUE(keychain.setPasswordText("com.example.phoneuuid", "com.example.phoneuuid", "E621E1F8"));
        ASSERT_TRUE(keychain.setKey({kTag, "server", KeychainKeyClass::Public, Bytes{0x30, 0x81}, {}}));
    }
    // Read and write for the owner alone; the folder also needs the search bit to be entered.
    EXPECT_EQ(modeOf(file_), 0600u);
    EXPECT_EQ(modeOf(dir_), 0700u);
    Keychain restarted(file_);
    EXPECT_EQ(restarted.passwordText("com.example.phoneuuid", "com.example.phoneuuid"), "E621E1F8");
    EXPECT_EQ(restarted.key(kTag)->data, (Bytes{0x30, 0x81}));
    // No temporary files are left beside it.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_TRUE(entry.path() == file_ || entry.path().extension() == ".lock") << entry.path();
}

// The file that a test and its second process share.
fs::path sharedFile() { return platform::testing::testHome() / "keychains" / "shared" / "keychain.json"; }

// The other process's half of the next test; it runs only when started by it.
TEST(KeychainProcess, ChildSide) {
    // A run of the whole test program reaches this test too, without the parent's item that it
    // expects.
    if (!platform::testing::isChildProcess()) GTEST_SKIP() << "started only by SecondProcessSeesTheItemsOfTheFirst";
    Keychain keychain(sharedFile());
    // Read before the child writes, so the test covers both directions.
    ASSERT_EQ(keychain.passwordText("svc", "parent"), "from the parent");
    ASSERT_TRUE(keychain.setPasswordText("svc", "child", "from the child"));
}

TEST_F(KeychainTest, SecondProcessSeesTheItemsOfTheFirst) {
    // SetUp clears only dir_. An item left in the shared folder by an earlier run could make the
    // last checks pass without the child's write.
    fs::remove_all(sharedFile().parent_path());
    Keychain keychain(sharedFile());
    ASSERT_TRUE(keychain.setPasswordText("svc", "parent", "from the parent"));
    ASSERT_EQ(keychain.passwordText("svc", "parent"), "from the parent");
    ASSERT_EQ(platform::testing::runTestInChildProcess("KeychainProcess.ChildSide"), 0);
    // This object read the file just before; it sees what the other process wrote at once.
    EXPECT_EQ(keychain.passwordText("svc", "child"), "from the child");
    EXPECT_EQ(keychain.accounts("svc"), (std::vector<std::string>{"parent", "child"}));
}

// A keychain that has read the file keeps it until the file there changes:
// a file put in its place is read even at the same size and times.
TEST_F(KeychainTest, AFileReplacedAtTheSameSizeAndTimesIsReadAgain) {
    // Two objects on one path: what the writer changes reaches the reader through the file.
    Keychain reader(file_), writer(file_);
    ASSERT_TRUE(writer.setPasswordText("svc", "a", "first"));
    EXPECT_EQ(reader.passwordText("svc", "a"), "first");
    EXPECT_EQ(reader.passwordText("svc", "a"), "first");
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    // The values have five letters like "first", so the file keeps its size.
    for (const char* value : {"secnd", "third"}) {
        ASSERT_TRUE(writer.setPasswordText("svc", "a", value));
        // Puts back the old access and modification times, so that neither they nor the size can
        // tell the reader of the change.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);
        struct stat after {};
        ASSERT_EQ(::stat(file_.c_str(), &after), 0);
        // Guards the test itself: at another size, the reader would have an easier sign to go by.
        ASSERT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(reader.passwordText("svc", "a"), value);
    }
    // And a file that goes is an empty keychain: removed by hand, it is seen
    // gone within the keychain's bound.
    fs::remove(file_);
    // Nothing announces a removal made by hand, so this waits instead of expecting it at once.
    EXPECT_TRUE(platform::testing::waitFor([&] { return !reader.passwordText("svc", "a"); }));
}

// Changes made around the keychain (not through it): a writer never writes
// over them, and a reader sees them within its bound, even when the lock
// file that counts the changes went with them.
TEST_F(KeychainTest, ChangesMadeAroundTheKeychainAreSeen) {
    Keychain keychain(file_), other(file_);
    ASSERT_TRUE(keychain.setPasswordText("svc", "a", "1"));
    // Makes this object hold item "a" in memory, from where it could wrongly come back.
    ASSERT_EQ(keychain.passwordText("svc", "a"), "1");
    fs::remove(file_);
    // The write has to start from what is on disk, here nothing, and not from the remembered
    // items. Otherwise "a" would return along with "b".
    ASSERT_TRUE(keychain.setPasswordText("svc", "b", "2"));
    EXPECT_EQ(keychain.accounts("svc"), (std::vector<std::string>{"b"})) << "the item removed by hand stays gone";

    // Takes the lock file along with the keychain file, so the other object starts both anew.
    fs::remove_all(dir_);
    ASSERT_TRUE(other.setPasswordText("svc", "c", "3"));
    EXPECT_TRUE(platform::testing::waitFor([&] { return keychain.accounts("svc") == std::vector<std::string>{"c"}; }));
    // From then on a change is counted where this keychain looks again: seen at once.
    ASSERT_TRUE(other.setPasswordText("svc", "d", "4"));
    EXPECT_EQ(keychain.passwordText("svc", "d"), "4");
}

TEST_F(KeychainTest, DamagedFileIsMovedAsideAndTheKeychainStartsEmpty) {
    // The system log is shared by the whole process, so the current logger is kept for the last
    // line to put back.
    const auto previous = std::make_shared<spdlog::logger>(Log::system());
    std::ostringstream log;
    auto logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
    Log::setSystem(logger);
    // In turn: JSON that is cut off, a wrong top-level type, data that is not Base64, an unknown
    // key class, a format number beyond the 64-bit integers (about 9.2e18), and a format given as
    // text.
    const std::string garbage[] = {
        "{\"format\": 1, \"genericPasswords\": [",
        "[1, 2, 3]",
        "{\"format\": 1, \"genericPasswords\": [{\"service\": \"s\", \"data\": \"@@@\"}]}",
        "{\"format\": 1, \"keys\": [{\"keyClass\": \"secret\"}]}",
        "{\"format\": 8.8e23}",
        "{\"format\": \"1\"}",
    };
    for (std::size_t i = 0; i < std::size(garbage); ++i) {
        SCOPED_TRACE(garbage[i]);
        // From the second round on, this replaces the sound file that the round before left.
        ASSERT_TRUE(Files::writeAtomically(file_, garbage[i]));
        Keychain keychain(file_);
        EXPECT_TRUE(keychain.items().empty());
        EXPECT_TRUE(keychain.takeSetAside());
        EXPECT_FALSE(keychain.takeSetAside()) << "told once";
        auto aside = file_;
        // Files set aside earlier stay, so the number goes up with each round: .damaged-1 for the
        // first text, .damaged-6 for the last.
        aside += ".damaged-" + std::to_string(i + 1);
        EXPECT_EQ(Files::readText(aside), garbage[i]);
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_NE(log.str().find(aside.string()), std::string::npos) << log.str();
        // The damaged text must not stop later writes: they go to a new file, which the next
        // object reads.
        ASSERT_TRUE(keychain.setPasswordText("s", "a", "fresh"));
        EXPECT_EQ(Keychain(file_).passwordText("s", "a"), "fresh");
    }
    // A folder in the file's place: every write was refused.
    fs::remove(file_);
    // The inner folder makes this one non-empty and shows later that it was moved with its
    // contents.
    fs::create_directories(file_ / "inside");
    {
        Keychain keychain(file_);
        EXPECT_TRUE(keychain.takeSetAside());
        EXPECT_TRUE(keychain.items().empty());
        auto aside = file_;
        // The six texts before it took numbers 1 to 6, so the folder gets 7.
        aside += ".damaged-" + std::to_string(std::size(garbage) + 1);
        EXPECT_TRUE(fs::is_directory(aside / "inside"));
        EXPECT_NE(log.str().find(aside.string()), std::string::npos) << log.str();
        ASSERT_TRUE(keychain.setPasswordText("s", "a", "after a folder"));
    }
    EXPECT_EQ(Keychain(file_).passwordText("s", "a"), "after a folder");
    EXPECT_FALSE(Keychain(file_).takeSetAside()) << "a sound file lost nothing";
    Log::setSystem(previous);
}

TEST_F(KeychainTest, KeyItemsByTagLabelAndPersistentReference) {
    Keychain keychain(file_);
    // The persistent reference is left empty here; the keychain makes it and returns it from
    // addKey.
    KeychainKey server{kTag, "server key", KeychainKeyClass::Public, Bytes{1, 2, 3}, {}};
    auto reference = keychain.addKey(server);
    ASSERT_TRUE(reference);
    EXPECT_FALSE(reference->empty());
    // A second add with the same tag and class is refused; setting replaces.
    server.data = {4, 5, 6};
    EXPECT_FALSE(keychain.addKey(server));
    // The refused add left the stored data as it was.
    EXPECT_EQ(keychain.key(kTag)->data, (Bytes{1, 2, 3}));
    auto replaced = keychain.setKey(server);
    ASSERT_TRUE(replaced);
    // Replacing a key also replaces its persistent reference, and the old one finds nothing
    // afterwards. Whoever stored it has to take the one that setKey returns.
    EXPECT_NE(*replaced, *reference);
    EXPECT_FALSE(keychain.keyWithPersistentReference(*reference));
    EXPECT_EQ(keychain.keyWithPersistentReference(*replaced)->data, (Bytes{4, 5, 6}));
    EXPECT_EQ(keychain.keyWithLabel("server key")->persistentReference, *replaced);

    // The same tag with another class is a separate item, so this add is not refused.
    ASSERT_TRUE(keychain.addKey({kTag, "own key", KeychainKeyClass::Private, Bytes{9}, {}}));
    EXPECT_EQ(keychain.key(kTag, KeychainKeyClass::Private)->label, "own key");
    EXPECT_EQ(keychain.keys().size(), 2u);
    EXPECT_TRUE(keychain.deleteKey(kTag, KeychainKeyClass::Public));
    // The private key is still there, but a look-up without a class does not find it. The deletion
    // below, also without a class, does remove it.
    EXPECT_FALSE(keychain.key(kTag));
    EXPECT_TRUE(keychain.deleteKey(kTag));
    EXPECT_FALSE(keychain.deleteKey(kTag));
    EXPECT_TRUE(keychain.keys().empty());
}

TEST_F(KeychainTest, ConcurrentWritersLoseNothing) {
    Keychain keychain(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; the keychain
        // is shared by reference.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                keychain.setPasswordText("svc", std::to_string(t) + "-" + std::to_string(i), "v");
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads with 10 accounts each, "0-0" to "3-9". If two writers started from the same state,
    // one would overwrite the other's item and the count would fall below 40.
    EXPECT_EQ(keychain.accounts("svc").size(), 40u);
    EXPECT_EQ(Keychain(file_).accounts("svc").size(), 40u);
}

// What a full disk refused reads as this run made it and is written once there
// is room, at a look-up, with no second set; what another keychain wrote
// meanwhile is newer and stays.
TEST_F(KeychainTest, AChangeAFullDiskRefusedIsWrittenOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    // Filling the disk needs a small filesystem; where this returns false, there is nothing more
    // to do here.
    if (!platform::testing::onASmallFilesystem()) return;
    Keychain keychain(file_);
    // Written while there is room, so the disk has an older value to compare with.
    ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "old"));
    ASSERT_TRUE(keychain.setPasswordText("imei", "imei", "860000000000001"));
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_FALSE(keychain.setPasswordText("userToken", "userToken", "new"));  // not on disk yet
    EXPECT_FALSE(keychain.setPasswordText("payCode", "payCode", "6200"));
    EXPECT_FALSE(keychain.setKey({kTag, "server", KeychainKeyClass::Public, Bytes{0x30, 0x81}, {}}));
    // The refused values still answer from this object's memory, so false from a set means "not on
    // disk", not "lost".
    EXPECT_EQ(keychain.passwordText("userToken", "userToken"), "new");
    EXPECT_TRUE(keychain.key(kTag));
    // A new object knows only the file, which the refused write left whole.
    EXPECT_EQ(Keychain(file_).passwordText("userToken", "userToken"), "old");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // tried again at a look-up, still refused
    EXPECT_EQ(keychain.passwordText("payCode", "payCode"), "6200");
    EXPECT_EQ(Keychain(file_).passwordText("userToken", "userToken"), "old");

    SmallFilesystem::unfill();
    Keychain other(file_);
    // The first keychain had already written its imei, so nothing of it is pending. Its later
    // write must add the pending changes to the file as it is now, and not put back its older copy
    // of the whole.
    ASSERT_TRUE(other.setPasswordText("imei", "imei", "860000000000002"));
    // Here the first keychain does hold a refused value, "6200". This one was written later, so
    // the pending value has to give way to "6201".
    ASSERT_TRUE(other.setPasswordText("payCode", "payCode", "6201"));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // This look-up does the pending write, so it has to come before the fresh object below opens
    // the file.
    EXPECT_EQ(keychain.passwordText("userToken", "userToken"), "new");
    Keychain fresh(file_);
    EXPECT_EQ(fresh.passwordText("userToken", "userToken"), "new");
    EXPECT_EQ(fresh.passwordText("imei", "imei"), "860000000000002");
    EXPECT_EQ(fresh.passwordText("payCode", "payCode"), "6201");
    // A refused key is kept and written later just as a password is.
    EXPECT_TRUE(fresh.key(kTag));
    // The keychain that held "6200" has itself gone over to the newer value.
    EXPECT_EQ(keychain.passwordText("payCode", "payCode"), "6201");
}

// Flushed at once, whatever the time since the last try: what the process
// kept is on disk before it may end, with no look-up or write after room came.
TEST_F(KeychainTest, AKeptChangeIsWrittenWhenFlushed) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    Keychain keychain(file_);
    EXPECT_TRUE(keychain.flushKept());  // nothing kept
    ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "old"));
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_FALSE(keychain.setPasswordText("userToken", "userToken", "new"));
    // False as long as something is still waiting to be written.
    EXPECT_FALSE(keychain.flushKept());  // still full: still kept
    EXPECT_EQ(Keychain(file_).passwordText("userToken", "userToken"), "old");
    SmallFilesystem::unfill();
    // No pause and no look-up come between the room and the flush, so the write can only be the
    // flush's own.
    EXPECT_TRUE(keychain.flushKept());
    EXPECT_EQ(Keychain(file_).passwordText("userToken", "userToken"), "new");
    EXPECT_TRUE(keychain.flushKept());
}

// A removal is not kept for later: it takes effect or reads as not done, so
// that a sign-out the disk refused is not done behind the user's back.
TEST_F(KeychainTest, ARemovalAFullDiskRefusedIsNotKeptForLater) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    Keychain keychain(file_);
    ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "old"));
    ASSERT_TRUE(SmallFilesystem::fill());
    // Three changes are now pending: one over an item that the disk holds, and two for items that
    // it does not.
    EXPECT_FALSE(keychain.setPasswordText("userToken", "userToken", "new"));
    EXPECT_FALSE(keychain.setPasswordText("payCode", "payCode", "6200"));
    EXPECT_FALSE(keychain.setPasswordText("imei", "imei", "860000000000001"));
    // The refused removal also drops the pending "new". If that stayed, it would be written once
    // there is room, over an item the user had asked to remove.
    EXPECT_FALSE(keychain.deletePassword("userToken", "userToken"));
    EXPECT_EQ(keychain.passwordText("userToken", "userToken"), "old");  // what the disk holds
    // The disk holds no such item, so dropping the pending change is enough, and this succeeds
    // even on a full disk.
    EXPECT_TRUE(keychain.deletePassword("payCode", "payCode"));         // never on disk: gone
    EXPECT_FALSE(keychain.password("payCode", "payCode"));
    SmallFilesystem::unfill();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // No removal touched this pending change, so the look-up writes it now that there is room.
    EXPECT_EQ(keychain.passwordText("imei", "imei"), "860000000000001");
    Keychain fresh(file_);
    // Neither the dropped "new" nor the removed payCode came back with that write.
    EXPECT_EQ(fresh.passwordText("userToken", "userToken"), "old");
    EXPECT_FALSE(fresh.password("payCode", "payCode"));
    EXPECT_EQ(fresh.passwordText("imei", "imei"), "860000000000001");
}

TEST(Keychain, StandardKeychainLivesUnderLibrary) {
    const auto file = Keychain::standard().file();
    EXPECT_EQ(file, Files::libraryDir() / "Keychains" / "keychain.json");
    ASSERT_TRUE(Keychain::standard().setPasswordText("s", "a", "b"));
    EXPECT_TRUE(fs::exists(file));
    // Also keeps the item from later tests that use the same standard keychain.
    EXPECT_TRUE(Keychain::standard().clear());
    EXPECT_TRUE(Keychain::standard().items().empty());
}

TEST_F(KeychainTest, TheLeftoverOfAKilledWriteGoesWhenTheKeychainOpensAndAWriteInProgressStays) {
    ASSERT_TRUE(Keychain(file_).setPasswordText("svc", "acct", "secret"));
    // What a process killed midway leaves: a full copy of the secrets under a temporary name.
    auto dead = file_;
    dead += ".tmp-999999-0";
    fs::copy_file(file_, dead);
    // A write of another process that is still going on holds its file locked.
    auto alive = file_;
    alive += ".tmp-999998-3";
    // An flock lock belongs to the open file description, not to the process. Held here, it keeps
    // out another open of the same file in this process just as a second process's lock would.
    int fd = ::open(alive.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The same ending after another file name: a clean-up that looked at the ending alone would
    // delete it.
    auto unrelated = dir_ / "other.json.tmp-999999-0";
    fs::copy_file(file_, unrelated);

    // Opening is enough to clear leftovers; no read or write is needed.
    Keychain reopened(file_);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(unrelated)) << "another file's temporaries are not the keychain's";
    ::close(fd);
    // Closing the descriptor has dropped the lock, so the next open finds a temporary file that
    // nobody is writing.
    EXPECT_TRUE(reopened.deletePassword("svc", "acct"));
    { Keychain opened(file_); }
    EXPECT_FALSE(fs::exists(alive)) << "once its writer is gone";
    EXPECT_FALSE(Keychain(file_).password("svc", "acct"));
}

// Not a test of its own: the writer that KilledWritesLeaveTheOldOrTheNewState kills.
TEST(KeychainProcess, WritesInALoop) {
    if (!platform::testing::isChildProcess()) GTEST_SKIP() << "started only by KilledWritesLeaveTheOldOrTheNewState";
    Keychain keychain(sharedFile());
    // Goes on after the number that the parent stored in "n" following the last kill, or starts at
    // 1 when there is none, so the numbers keep rising from one child to the next.
    for (long n = std::stol(keychain.passwordText("svc", "n").value_or("0")) + 1; platform::testing::childShouldGoOn();
         ++n) {
        // The number and the text made from it go into one item, so the parent can tell whether
        // they belong to the same write.
        ASSERT_TRUE(keychain.setPasswordText("svc", "state", std::to_string(n) + " " + platform::testing::restartRecordText(n)));
        // Comes after the set has returned: an acknowledged number is one that the keychain
        // reported as written.
        platform::testing::acknowledgeWrite(n);
    }
}

TEST_F(KeychainTest, KilledWritesLeaveTheOldOrTheNewState) {
    fs::remove_all(sharedFile().parent_path());
    // An item that the child never touches; each of its writes has to carry it along.
    ASSERT_TRUE(Keychain(sharedFile()).setPasswordText("svc", "before", "kept"));
    platform::testing::killDuringWrites("KeychainProcess.WritesInALoop", 50, [](long acknowledged) {
        Keychain reopened(sharedFile());
        auto state = reopened.passwordText("svc", "state");
        ASSERT_TRUE(state);
        long n = std::stol(*state);
        // With 7 acknowledged, the file may hold 7, or 8 if the kill fell between the write and
        // its acknowledgement. Less would be a lost write, more a number never reached.
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        // The text is worked out again from n, so a mix of two writes would not match.
        EXPECT_EQ(state->substr(state->find(' ') + 1), platform::testing::restartRecordText(n));
        EXPECT_EQ(reopened.passwordText("svc", "before"), "kept");
        // A name with "damaged" would mean that a kill left a file the keychain could not read.
        for (const auto& entry : fs::directory_iterator(sharedFile().parent_path()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        EXPECT_TRUE(platform::testing::temporaryFilesIn(sharedFile().parent_path()).empty())
            << "no copy of the secrets outlives the next open";
        // Stores the number found, not the one acknowledged, so the next child starts after what
        // is really in the file.
        ASSERT_TRUE(reopened.setPasswordText("svc", "n", std::to_string(n)));
    });
}

}  // namespace

namespace {

// A keychain whose device key lives in a folder of the test's own.
class SealedKeychainTest : public KeychainTest {
protected:
    // The base runs first because it sets and clears dir_. The key folder lies inside it, so each
    // test starts without a key.
    void SetUp() override {
        KeychainTest::SetUp();
        keys_ = dir_ / "keys";
    }
    // The bytes on disk, read without the keychain; a missing file gives an empty string.
    std::string raw() const { return Files::readText(file_).value_or(""); }
    fs::path keys_;
};

TEST_F(SealedKeychainTest, TheFileHoldsNoSecretAndTheKeyLivesOutsideTheSandbox) {
    // Relative to the sandbox root, a path outside it begins with "..".
    EXPECT_TRUE(DeviceKey::folder().lexically_relative(Files::sandboxRoot()).string().starts_with(".."))
        << "is inside the sandbox: " << DeviceKey::folder();
    EXPECT_EQ(DeviceKey::folder(), fs::path(platform::testing::testHome().string() + ".keys"));
    ASSERT_TRUE(Keychain(file_, keys_).setPasswordText("userToken", "userToken", "TOKEN-4242-secret"));
    const std::string sealed = raw();
    EXPECT_TRUE(Seal::looksSealed(bytesOf(sealed)));
    // The secret, the item's name, a field name of the plain format, and the start of the encoded
    // data as the plain file in the next test holds it.
    for (const char* clue : {"TOKEN-4242", "userToken", "genericPasswords", "VE9LRU4tNDI0Mi"})
        EXPECT_EQ(sealed.find(clue), std::string::npos) << clue;
    EXPECT_EQ(modeOf(keys_), 0700u);
    // The key was made by the first write; it lies in the folder passed in, under the keychain's
    // name.
    EXPECT_EQ(modeOf(keys_ / "keychain.key"), 0600u);
    EXPECT_EQ(Keychain(file_, keys_).passwordText("userToken", "userToken"), "TOKEN-4242-secret");
}

TEST_F(SealedKeychainTest, APlainFileIsReadOnceAndSealedWhereItLies) {
    const std::string plain = R"({"format": 1, "genericPasswords": [{"service": "userToken", "account": "userToken",
        "data": "VE9LRU4tNDI0Mi1zZWNyZXQ="}]})";
    ASSERT_TRUE(Files::writeAtomically(file_, plain));
    {
        Keychain reader(file_, keys_);
        EXPECT_EQ(reader.passwordText("userToken", "userToken"), "TOKEN-4242-secret");
        EXPECT_TRUE(Seal::looksSealed(bytesOf(raw()))) << "a read alone seals it";
        // Sealing replaced the file under this object, which must still be able to read it.
        EXPECT_EQ(reader.passwordText("userToken", "userToken"), "TOKEN-4242-secret");
    }
    EXPECT_EQ(raw().find("VE9LRU4tNDI0Mi"), std::string::npos);
    EXPECT_EQ(Keychain(file_, keys_).passwordText("userToken", "userToken"), "TOKEN-4242-secret");
    // The sealed file is for its owner alone, whatever mode the plain one had.
    EXPECT_EQ(modeOf(file_), 0600u);
    // A writer's first write seals it too.
    ASSERT_TRUE(Files::writeAtomically(file_, plain));
    // Writes a different item, so the check on userToken below shows that the plain file's items
    // were taken over and not dropped.
    ASSERT_TRUE(Keychain(file_, keys_).setPasswordText("imei", "imei", "86001"));
    EXPECT_TRUE(Seal::looksSealed(bytesOf(raw())));
    EXPECT_EQ(Keychain(file_, keys_).passwordText("userToken", "userToken"), "TOKEN-4242-secret");
}

TEST_F(SealedKeychainTest, ASealedFileThisKeyDoesNotOpenIsMovedAsideAndReadsAsNoItem) {
    ASSERT_TRUE(Keychain(file_, keys_).setPasswordText("userToken", "userToken", "T"));
    const std::string sealed = raw();
    std::string changed = sealed;
    // Flips a single bit in the middle; even that must keep the file from opening.
    changed[changed.size() / 2] ^= 0x01;
    struct Case {
        const char* what;
        std::string text;
        fs::path keys;
    };
    // The first case pairs an untouched file with another key folder; the other two pair the right
    // key with altered text.
    const Case cases[] = {
        {"another device's file (a copied sandbox)", sealed, dir_ / "other-keys"},
        {"a changed file", changed, keys_},
        {"a cut file", sealed.substr(0, sealed.size() - 5), keys_},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Files::writeAtomically(file_, c.text));
        Keychain keychain(file_, c.keys);
        EXPECT_FALSE(keychain.password("userToken", "userToken"));
        auto aside = file_;
        // The files set aside share a folder, so the three cases get the numbers 1, 2 and 3.
        aside += ".damaged-" + std::to_string(++n);
        EXPECT_EQ(Files::readText(aside), c.text) << "kept aside";
        // With the unreadable file out of the way, the key in use seals a new one that the next
        // object can open.
        ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "fresh"));
        EXPECT_EQ(Keychain(file_, c.keys).passwordText("userToken", "userToken"), "fresh");
    }
}

// A key that can never be one signed the user out at every start and kept no
// write: it goes aside with the keychain, the login screen hears of it once,
// and a new key keeps what is written from then on.
TEST_F(SealedKeychainTest, AKeyThatCannotBeOneGoesAsideWithTheKeychainAndANewKeyKeepsWhatIsWritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& key)> spoil;
    };
    const Case cases[] = {
        {"16 random bytes", [](const fs::path& key) {
             const Bytes bytes = Random::bytes(16);
             // Sets read and write for the owner, as a real key file has, so that the length is
             // what is wrong.
             ASSERT_TRUE(Files::writeAtomically(key, bytes.data(), bytes.size(), fs::perms::owner_read | fs::perms::owner_write));
         }},
        {"a folder", [](const fs::path& key) {
             // The key file has to go first, since no folder can be made below a path that is a
             // file.
             fs::remove(key);
             fs::create_directories(key / "inside");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, so both find their files under .damaged-1.
        const fs::path file = dir_ / c.what / "keychain.json", keys = dir_ / c.what / "keys";
        const fs::path key = keys / "keychain.key";
        ASSERT_TRUE(Keychain(file, keys).setPasswordText("userToken", "userToken", "T"));
        // Taken before the key is spoilt, to compare with what is set aside.
        const std::string sealed = Files::readText(file).value_or("");
        c.spoil(key);
        {
            Keychain keychain(file, keys);
            EXPECT_FALSE(keychain.password("userToken", "userToken"));
            EXPECT_TRUE(keychain.takeSetAside()) << "the login screen tells the user";
            EXPECT_FALSE(keychain.takeSetAside()) << "once";
            EXPECT_EQ(Files::readText(fs::path(file.string() + ".damaged-1")), sealed) << "the keychain is kept aside";
            EXPECT_TRUE(fs::exists(key.string() + ".damaged-1")) << "so is what was in the key's place";
            ASSERT_TRUE(keychain.setPasswordText("userToken", "userToken", "fresh"));
        }
        Keychain next(file, keys);  // the next start
        EXPECT_EQ(next.passwordText("userToken", "userToken"), "fresh");
        EXPECT_FALSE(next.takeSetAside());
        // Read means that the key was found in its place, so the one made after the damage was
        // kept.
        EXPECT_EQ(DeviceKey::get(keys, "keychain").status, DeviceKey::Status::Read);
    }
}

TEST(DeviceKey, TwoMakersAgreeOnOneKey) {
    const auto folder = platform::testing::testRunFolder("device-keys");
    // Sized before the threads start: each writes an element of its own, so they need no lock and
    // no element moves.
    std::vector<Bytes> keys(4);
    std::vector<std::thread> makers;
    // Four threads ask for a key that does not exist yet. One that loses the race has to return
    // the key that was stored, or what it sealed could not be opened later.
    for (auto& key : keys) makers.emplace_back([&] { key = DeviceKey::get(folder, "k").key; });
    for (auto& maker : makers) maker.join();
    for (const auto& key : keys) EXPECT_EQ(key, keys[0]);
    EXPECT_EQ(keys[0].size(), Seal::kKeySize);
    // A later call finds the stored key and makes no new one.
    EXPECT_EQ(DeviceKey::get(folder, "k").status, DeviceKey::Status::Read);
    EXPECT_EQ(Seal::open(keys[0], *Seal::seal(keys[0], bytesOf("x"), "a"), "b"), std::nullopt)
        << "a seal opens only in its own context";
}

}  // namespace
