#pragma once
// What every test executable shares: each test process gets its own sandbox
// root ($PELIX_HOME), removed when the process ends.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform::testing {

// How long a test waits for something asynchronous: generous, since the
// tests run on a loaded machine and under the sanitizers two or three
// times slower.
inline constexpr std::chrono::seconds kWaitTimeout{20};

// Runs the main loop until `done` holds: false once `timeout` has passed.
bool waitFor(const std::function<bool()>& done, RunLoop::Duration timeout = kWaitTimeout);

std::filesystem::path testHome();
// A folder of the sandbox (created) that belongs to this run of the current
// test: a test repeated in one process (--gtest_repeat) finds none of the
// files its earlier runs left.
std::filesystem::path testRunFolder(const std::string& name);

// Runs one test of this executable in a second process with the same sandbox
// root (a restart of the application, as far as its stores can tell) and
// returns its exit status: 0 when the test passed. Inside it, isChildProcess()
// is true; a child-side test returns at once (skipped) in a normal run.
int runTestInChildProcess(const std::string& fullTestName);
bool isChildProcess();
// For a test that needs a fresh process (a once-only state of the process):
// in a normal run it runs the current test again in a child process, checks
// that it passed there and returns false (the test returns at once); in that
// child it returns true and the test goes on.
bool inAProcessOfItsOwn();
// The same without waiting: the process id (or -1), for the caller to end and reap.
int startTestInChildProcess(const std::string& fullTestName);

// Restart tests of a store. The child test writes in a loop and calls
// acknowledgeWrite(n) after its n-th write has returned; killDuringWrites
// starts it `kills` times, kills it with SIGKILL at a random moment once it
// has acknowledged a write or more, and then calls `check` with the last
// acknowledged n (the store must hold write n or n + 1, undamaged).
void acknowledgeWrite(long n);
void killDuringWrites(const std::string& childTest, int kills, const std::function<void(long acknowledged)>& check);
// A text of a few kilobytes that only write n has: a record read back must match its n.
std::string restartRecordText(long n);
// Whether a child writer should go on: false after a minute, should its parent be gone.
bool childShouldGoOn();
// The files in `dir` that an atomic write left behind.
std::vector<std::filesystem::path> temporaryFilesIn(const std::filesystem::path& dir);

}  // namespace platform::testing
