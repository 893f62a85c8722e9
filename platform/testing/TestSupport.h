#pragma once
// What every test executable shares: each test process gets its own sandbox
// root ($PELIX_HOME), removed when the process ends.
#include <filesystem>

namespace platform::testing {

std::filesystem::path testHome();

}  // namespace platform::testing
