#pragma once
// A filesystem of a few megabytes that one test has to itself, to see what
// the program does on a full disk or a read-only home: a tmpfs mounted over
// the test's sandbox root ($PELIX_HOME) in a user and mount namespace of the
// test's own. Read-only means remounted so: tests run as root, whom
// permissions do not stop.
//
// unshare() refuses to give a process with threads a user namespace, and a
// test process has them (the framework's workers), so the test runs again in
// a child process that is made inside the new namespaces before it starts:
//
//   TEST(Store, SaysWhenTheDiskIsFull) {
//       if (!onASmallFilesystem()) return;  // here the child ran the test
//       ...                                 // the sandbox root is a 4 MB tmpfs
//       ASSERT_TRUE(SmallFilesystem::fill());
//   }
//
// A second process of the test (runTestInChildProcess, a restart) shares the
// namespaces and so the small filesystem. Where no namespace can be made the
// test is skipped and says why; with the environment CI=true that is a failure.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::testing {

// In the test's own process: runs the current test again in the child on the
// small filesystem, checks that it passed and returns false. In that child:
// true (the test goes on).
bool onASmallFilesystem(std::uintmax_t bytes = 4u << 20);

class SmallFilesystem {
public:
    // True inside the child that onASmallFilesystem made.
    static bool active();
    // Where it is mounted: the sandbox root.
    static std::filesystem::path root();

    // Takes every byte and every inode left, with files in a folder of the
    // filesystem's root, so nothing more can be written. False when it could
    // not fill (the reason is added to the test's failure).
    static bool fill();
    // Gives the room that fill() took back.
    static void unfill();

    // Remounts the filesystem read-only, or writable again. The kernel refuses
    // while a file of it is open for writing (EBUSY): end the process that
    // holds it (a restart) before making the home read-only.
    static bool makeReadOnly();
    static bool makeWritable();

    static std::uintmax_t freeBytes();
};

}  // namespace platform::testing
