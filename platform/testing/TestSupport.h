#pragma once
// What every test executable shares: each test process gets its own sandbox
// root ($PELIX_HOME), removed when the process ends.
#include <filesystem>
#include <string>

namespace platform::testing {

std::filesystem::path testHome();

// Runs one test of this executable in a second process with the same sandbox
// root (a restart of the application, as far as its stores can tell) and
// returns its exit status: 0 when the test passed. Inside it, isChildProcess()
// is true; a child-side test returns at once (skipped) in a normal run.
int runTestInChildProcess(const std::string& fullTestName);
bool isChildProcess();

}  // namespace platform::testing
