/*
 * Exercises the UserDefaults store against real files: typed reads, registered values, damaged
 * files, refused values, threads, other processes, kills and file modes. Most tests open a store
 * on a file in a new folder and then a second store on the same path, to see what really reached
 * the disk. The UserDefaultsChild tests are halves of other tests: a parent starts them by name in
 * a second process, and they skip themselves otherwise. Parent and child meet in the standard
 * store or in restartFile(), so the standard store is reset wherever a fresh load matters.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using platform::testing::LogCapture;
using platform::testing::isChildProcess;

namespace {

// The counter gives each call its own folder, so two cases with the same file name never share a
// store or a file set aside. It has no lock: call this from the test's main thread only.
fs::path freshFile(const std::string& name) {
    static int counter = 0;
    auto dir = Files::tmpDir() / ("defaults-" + std::to_string(++counter));
    fs::create_directories(dir);
    return dir / name;
}

// The store the restart test's child writes and its parent opens.
fs::path restartFile() { return Files::preferencesDir() / "restart.plist"; }

// A binary defaults file whose one string holds a NUL, as no writer of ours makes it.
Bytes nulInsideAString() {
    // Starts from a sound file and overwrites the "y" of "xyz" in place. The length stays the
    // same, so the list's structure still holds and only the string's content is bad.
    Bytes b = PropertyList::serialize(Value::object({{"a", "xyz"}}), PropertyList::Format::Binary);
    auto at = toString(b).find("xyz");
    b[at + 1] = 0;
    return b;
}

}  // namespace

// Not a test of its own: the child half of SecondProcessReadsWhatTheFirstWrote.
TEST(UserDefaultsChild, WritesForTheParent) {
    if (!isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    UserDefaults::resetStandard();
    auto& defaults = UserDefaults::standard();
    // The parent does not call synchronize() before starting this child, so finding the value here
    // shows that setting it was enough to write it.
    ASSERT_EQ(defaults.stringForKey("fromParent"), "hello child");
    defaults.setObjectForKey("13812345678", "userTelNumber");
    defaults.setIntegerForKey(35, "launches");
    // A whole number stored as a real: the parent checks that it does not come back as an integer.
    defaults.setDoubleForKey(2.0, "ratio");
    defaults.setBoolForKey(true, "agreed");
    defaults.setObjectForKey(Value::binary({1, 2, 3}), "blob");
    defaults.setObjectForKey(PropertyList::date(1481677503.5), "lastSeen");
    defaults.setObjectForKey(Value::object({{"city", "Kestal"}, {"codes", Value::array({1, 2})}}), "profile");
    ASSERT_TRUE(defaults.synchronize());
}

TEST(UserDefaults, SecondProcessReadsWhatTheFirstWrote) {
    UserDefaults::resetStandard();
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.filePath(),
              platform::testing::testHome() / "Library" / "Preferences" / "com.dovra.pelix.plist");
    defaults.setObjectForKey("hello child", "fromParent");

    // The name must match the child test above exactly. A failed assertion in the child shows here
    // as a result other than 0, and nothing below would make sense then.
    ASSERT_EQ(platform::testing::runTestInChildProcess("UserDefaultsChild.WritesForTheParent"), 0);

    // The instance already loaded picks up the other process's writes...
    ASSERT_TRUE(defaults.synchronize());
    // This instance was loaded before the child wrote, so the value can only have come in through
    // synchronize().
    EXPECT_EQ(defaults.stringForKey("userTelNumber"), "13812345678");
    // ...and so does a fresh start, with every type as it was written.
    UserDefaults::resetStandard();
    auto& fresh = UserDefaults::standard();
    EXPECT_EQ(fresh.objectForKey("launches"), Value(35));
    // 2.0 has no fraction, so only the kind of the value shows that it was kept as a real.
    EXPECT_TRUE(fresh.objectForKey("ratio")->is_number_float());
    EXPECT_EQ(fresh.objectForKey("agreed"), Value(true));
    EXPECT_EQ(fresh.dataForKey("blob"), (Bytes{1, 2, 3}));
    // The half second must survive, so a date stored in whole seconds would fail here.
    EXPECT_DOUBLE_EQ(PropertyList::dateSeconds(*fresh.objectForKey("lastSeen")), 1481677503.5);
    EXPECT_EQ(fresh.objectForKey("profile"), Value::object({{"city", "Kestal"}, {"codes", Value::array({1, 2})}}));
    EXPECT_EQ(fresh.stringForKey("fromParent"), "hello child");
    EXPECT_TRUE(PropertyList::isBinary(*Files::read(fresh.filePath())));
    // Drops the loaded instance, so that the next user of the standard store does not get this
    // one.
    UserDefaults::resetStandard();
}

TEST(UserDefaults, RegisteredDefaultsAreLookedUpAfterStoredOnesAndNeverWritten) {
    auto file = freshFile("app.plist");
    {
        UserDefaults defaults(file);
        defaults.registerDefaults(Value::object({{"volume", 5}, {"theme", "dark"}}));
        defaults.setIntegerForKey(9, "volume");
        EXPECT_EQ(defaults.integerForKey("volume"), 9);
        EXPECT_EQ(defaults.stringForKey("theme"), "dark");
        // Removing takes away only the stored 9; the registered 5 lies beneath it and is found by
        // the next read.
        defaults.removeObjectForKey("volume");
        EXPECT_EQ(defaults.integerForKey("volume"), 5) << "the registered value shows again";
        defaults.setObjectForKey("kept", "stored");

        // The merged view holds stored and registered values together. "volume" is 5 because its
        // stored value has just been removed.
        Value all = defaults.dictionaryRepresentation();
        EXPECT_EQ(all["stored"], "kept");
        EXPECT_EQ(all["theme"], "dark");
        EXPECT_EQ(all["volume"], 5);
        // Neither stored nor registered here, so the merged view draws on more than those two.
        EXPECT_TRUE(all.contains("AppleLanguages"));
        EXPECT_THROW(defaults.registerDefaults(Value::array({1})), Exception);
    }
    // "theme" was only registered and "volume" was removed, so one key is left in the file.
    EXPECT_EQ(PropertyList::load(file), Value::object({{"stored", "kept"}}));
    UserDefaults reopened(file);
    // Registered values belong to the instance that registered them; a new store has to register
    // them again.
    EXPECT_FALSE(reopened.objectForKey("theme"));
    EXPECT_EQ(reopened.stringForKey("stored"), "kept");
}

TEST(UserDefaults, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    Bytes binary = PropertyList::serialize(Value::object({{"a", 1}}), PropertyList::Format::Binary);
    // Each row fails in its own way. Cutting ten bytes damages the trailer that ends a binary
    // property list; the array is a well-formed list, but a store needs keys at its root; an empty
    // file counts as damaged too, not as a new store.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"garbage", toBytes("not a property list at all")},
        {"truncated binary", Bytes(binary.begin(), binary.end() - 10)},
        {"array at the root", PropertyList::serialize(Value::array({1}), PropertyList::Format::Xml)},
        {"empty file", {}},
        {"NUL inside a string", nulInsideAString()},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        auto file = freshFile("damaged.plist");
        ASSERT_TRUE(Files::writeAtomically(file, content));
        LogCapture log;
        UserDefaults defaults(file);
        // Asking also clears the answer, so a caller can tell the user of the loss exactly once.
        EXPECT_TRUE(defaults.takeSetAside());
        EXPECT_FALSE(defaults.takeSetAside()) << "told once";
        EXPECT_FALSE(defaults.objectForKey("a"));
        EXPECT_NE(log.text().find("damaged"), std::string::npos) << log.text();

        // The suffix is 1 for each row because freshFile() gives each its own folder, with no
        // earlier damaged file in it.
        auto aside = fs::path(file.string() + ".damaged-1");
        EXPECT_EQ(Files::read(aside), content) << "the damaged file is kept as it was";
        defaults.setObjectForKey("fresh", "b");
        // Opened while the first store still exists, so "b" must already be in the file, at the
        // path the damaged one had.
        UserDefaults next(file);
        EXPECT_FALSE(next.takeSetAside()) << "a sound file is no loss";
        EXPECT_EQ(next.stringForKey("b"), "fresh");
        EXPECT_FALSE(next.objectForKey("a"));
    }
    // A folder in the file's place: its read threw out of the store.
    auto file = freshFile("folder.plist");
    // The folder is not empty, so it has to be moved with its contents; the check for "inside"
    // below proves that.
    fs::create_directories(file / "inside");
    {
        LogCapture log;
        UserDefaults defaults(file);
        EXPECT_FALSE(defaults.objectForKey("a"));
        EXPECT_NE(log.text().find("damaged"), std::string::npos) << log.text();
        EXPECT_TRUE(fs::is_directory(file.string() + ".damaged-1/inside"));
        defaults.setObjectForKey("fresh", "b");
    }
    EXPECT_EQ(UserDefaults(file).stringForKey("b"), "fresh");
}

TEST(UserDefaults, ATextThatIsNotUtf8IsRefusedAndWhatWasSavedReadsBack) {
    auto file = freshFile("utf8.plist");
    {
        UserDefaults defaults(file);
        defaults.setObjectForKey("kept", "good");
        // A lone byte from a single-byte encoding, a bad byte nested in an array, and an overlong
        // form of NUL used as a key: the check has to reach nested values and keys as well.
        for (const Value& bad : {Value("caf\xE9"), Value::array({"ok", "\xFF"}), Value::object({{"\xC0\x80", 1}})}) {
            try {
                defaults.setObjectForKey(bad, "bad");
                // The replace handler is needed because dump() would by default throw on the very
                // text that is being reported.
                ADD_FAILURE() << "accepted " << bad.dump(-1, ' ', false, Value::error_handler_t::replace);
            } catch (const Exception& e) {
                EXPECT_EQ(e.name(), PropertyList::kExceptionName);
            }
        }
        EXPECT_FALSE(defaults.objectForKey("bad"));
        // A refused value must not stay behind in memory, where it could make this later write
        // fail.
        EXPECT_TRUE(defaults.synchronize());
    }
    LogCapture log;
    UserDefaults reopened(file);
    EXPECT_EQ(reopened.stringForKey("good"), "kept");
    // Had the bad text reached the file, opening it could have set the whole store aside and lost
    // "good" with it.
    EXPECT_EQ(log.text().find("damaged"), std::string::npos) << log.text();
}

TEST(UserDefaults, TypedReadsConvertAsThePhoneDoes) {
    UserDefaults defaults(freshFile("typed.plist"));
    struct Case {
        Value stored;
        std::optional<std::string> text;
        long long integer;
        double real;
        bool flag;
    };
    // Numbers are read from the front of a text: "  -7.9xyz" skips the spaces, stops at "x" and
    // gives -7.9, cut toward zero to -7 as an integer, while the text itself comes back unchanged.
    // "YES" and "true" are true as flags yet 0 as numbers. A real without a fraction reads as "2",
    // not "2.0". An array converts to nothing.
    const std::vector<Case> cases = {
        {"42", "42", 42, 42.0, true},
        {"  -7.9xyz", "  -7.9xyz", -7, -7.9, true},
        {"YES", "YES", 0, 0.0, true},
        {"no", "no", 0, 0.0, false},
        {"0", "0", 0, 0.0, false},
        {"true", "true", 0, 0.0, true},
        {3.75, "3.75", 3, 3.75, true},
        {2.0, "2", 2, 2.0, true},
        {-12, "-12", -12, -12.0, true},
        {true, "1", 1, 1.0, true},
        {false, "0", 0, 0.0, false},
        {Value::array({1}), std::nullopt, 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // The rows share one key, so each one replaces a value of perhaps another type, and the
        // array of the last row is still there after the loop.
        defaults.setObjectForKey(c.stored, "k");
        EXPECT_EQ(defaults.stringForKey("k"), c.text);
        EXPECT_EQ(defaults.integerForKey("k"), c.integer);
        EXPECT_DOUBLE_EQ(defaults.doubleForKey("k"), c.real);
        EXPECT_EQ(defaults.boolForKey("k"), c.flag);
    }
    EXPECT_FALSE(defaults.stringForKey("absent"));
    EXPECT_EQ(defaults.integerForKey("absent"), 0);
    EXPECT_FALSE(defaults.boolForKey("absent"));
    // "k" holds that array here, and dataForKey() does not convert it.
    EXPECT_FALSE(defaults.dataForKey("k"));

    defaults.setObjectForKey("before", "k");
    // Null inside a container is refused, and the earlier value stays; null as the whole value,
    // further down, is a removal.
    EXPECT_THROW(defaults.setObjectForKey(Value::array({1, nullptr}), "k"), Exception);
    EXPECT_EQ(defaults.stringForKey("k"), "before") << "a refused value changes nothing";
    defaults.setObjectForKey(nullptr, "k");
    EXPECT_FALSE(defaults.objectForKey("k")) << "null removes";
}

TEST(UserDefaults, WritersOnManyThreadsLoseNothing) {
    auto file = freshFile("threads.plist");
    {
        UserDefaults defaults(file);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i) {
                    // Each thread writes keys of its own, such as "t2-7" with the value 7, so all
                    // 40 must survive. The full read after each write makes reading and writing
                    // overlap.
                    defaults.setIntegerForKey(i, "t" + std::to_string(t) + "-" + std::to_string(i));
                    (void)defaults.dictionaryRepresentation();
                }
            });
        // The threads use the store by reference, so they must end before the scope destroys it.
        for (auto& th : threads) th.join();
    }
    UserDefaults reopened(file);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(reopened.integerForKey("t" + std::to_string(t) + "-" + std::to_string(i)), i);
}

TEST(UserDefaults, AFailedWriteIsReportedNotHidden) {
    // A plain file stands where the store needs a folder, so the write fails whatever rights the
    // user running the test has.
    auto blocker = freshFile("not-a-folder");
    ASSERT_TRUE(Files::writeAtomically(blocker, std::string_view("x")));
    UserDefaults defaults(blocker / "defaults.plist");
    LogCapture log;
    defaults.setObjectForKey("value", "k");
    // A failed write does not undo the change: the process goes on with the new value, and
    // synchronize() tells the caller that it is not on disk.
    EXPECT_EQ(defaults.stringForKey("k"), "value") << "kept in memory";
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_NE(log.text().find("not written"), std::string::npos) << log.text();
}

// Not a test of its own: the writer that KilledWritesLeaveTheOldOrTheNewState kills.
TEST(UserDefaultsChild, WritesInALoop) {
    if (!isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    UserDefaults defaults(restartFile());
    // "n" is what the parent's check stored after the last kill. It is absent at first and reads
    // as 0, so the first write is number 1.
    for (long n = defaults.integerForKey("n") + 1; platform::testing::childShouldGoOn(); ++n) {
        // One change, one write: the number and its record together.
        defaults.setObjectForKey(Value::object({{"n", n}, {"record", platform::testing::restartRecordText(n)}}), "state");
        // The write has to be finished before it is acknowledged. In the other order a kill
        // between the two would leave an acknowledged number that the file lacks.
        ASSERT_TRUE(defaults.synchronize());
        platform::testing::acknowledgeWrite(n);
    }
}

TEST(UserDefaults, KilledWritesLeaveTheOldOrTheNewState) {
    // A key the child never touches; finding it after each kill shows that the rest of the store
    // survives as well.
    UserDefaults(restartFile()).setObjectForKey("kept", "before");
    platform::testing::killDuringWrites("UserDefaultsChild.WritesInALoop", 50, [](long acknowledged) {
        LogCapture log;
        UserDefaults reopened(restartFile());
        auto state = reopened.objectForKey("state");
        ASSERT_TRUE(state && state->is_object()) << log.text();
        long n = state->value("n", 0L);
        // The kill can fall between the write and its acknowledgement. After an acknowledged 7 the
        // file may therefore hold 7 or 8, but nothing older or newer.
        EXPECT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
        // Number and record were written as one value, so a mismatch would mean a mixture of two
        // states.
        EXPECT_EQ(state->value("record", ""), platform::testing::restartRecordText(n));
        EXPECT_EQ(reopened.stringForKey("before"), "kept");
        EXPECT_EQ(log.text().find("damaged"), std::string::npos) << log.text();
        // A kill in the middle of a write must not leave a temporary file behind once the store
        // has been opened again.
        EXPECT_TRUE(platform::testing::temporaryFilesIn(restartFile().parent_path()).empty());
        // The next child goes on from here.
        reopened.setIntegerForKey(n, "n");
    });
}

namespace {
// Gives the permission bits alone, without the file type. lstat() looks at a link itself, not at
// its target. If it fails, the test is marked as failed and the zeroed struct gives 0.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}
}  // namespace

// Not a test of its own: the child half of TheSandboxIsTheOwnersAlone.
TEST(UserDefaultsChild, KeepsTheAddress) {
    if (!isChildProcess()) GTEST_SKIP() << "runs only as the child of another test";
    UserDefaults::resetStandard();
    UserDefaults::standard().setObjectForKey("13812345678", "userTelNumber");
    UserDefaults::standard().setObjectForKey("Kestal, 1 Harbour Road", "address");
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    // Neither this stream nor create_directories() below is given a mode, so the result shows what
    // the process applies to files that the store does not write itself.
    std::ofstream(Files::cachesDir() / "made-plainly.txt") << "a file made without a mode";
    fs::create_directories(Files::documentsDir() / "made" / "plainly");
}

// Whatever a process makes in the sandbox, and what an older version left
// there readable by others, is the owner's alone after its first start.
TEST(UserDefaults, TheSandboxIsTheOwnersAlone) {
    const auto old = Files::documentsDir() / "older";
    fs::create_directories(old);
    std::ofstream(old / "coordinates.txt") << "121.47,31.23";
    // Set explicitly, because the umask of the test run might already have made these private and
    // left the child nothing to tighten.
    fs::permissions(old, fs::perms(0755));
    fs::permissions(old / "coordinates.txt", fs::perms(0644));
    fs::permissions(Files::sandboxRoot(), fs::perms(0755));
    ASSERT_EQ(platform::testing::runTestInChildProcess("UserDefaultsChild.KeepsTheAddress"), 0);
    // The parent may have loaded the store earlier; the reset makes it read what the child wrote.
    UserDefaults::resetStandard();
    const auto defaults = UserDefaults::standard().filePath();
    EXPECT_EQ(UserDefaults::standard().stringForKey("address"), "Kestal, 1 Harbour Road");
    EXPECT_EQ(modeOf(defaults), 0600u);
    EXPECT_EQ(modeOf(Files::cachesDir() / "made-plainly.txt"), 0600u);
    EXPECT_EQ(modeOf(Files::sandboxRoot()), 0700u);
    for (const auto& entry : fs::recursive_directory_iterator(Files::sandboxRoot())) {
        // A link's own mode bits, commonly 0777, say nothing about who can read its target.
        if (entry.is_symlink()) continue;
        // 077 covers group and others, so files at 0600 and folders at 0700 both pass.
        EXPECT_EQ(modeOf(entry.path()) & 077, 0u) << entry.path() << " is readable by others";
    }
}
