#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;
using platform::Files;

// What dead writers left in a folder goes, whichever file they wrote and
// whether it exists; a write still in progress (its file locked) stays.
TEST(Files, LeftoversOfEveryFileOfAFolderGoButALiveWriteStays) {
    const fs::path dir = Files::tmpDir() / "leftovers";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(Files::writeAtomically(dir / "error_1.txt", std::string_view("kept")));
    for (const char* name : {"error_1.txt.tmp-99999-0", "error_2.txt.tmp-99999-3", "list.tmp-1-7"})
        ASSERT_TRUE(Files::writeAtomically(dir / name, std::string_view("left")));
    ASSERT_TRUE(Files::writeAtomically(dir / "live.tmp-99998-1", std::string_view("writing")));
    int live = ::open((dir / "live.tmp-99998-1").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    Files::removeLeftoversIn(dir);
    ::close(live);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"error_1.txt", "live.tmp-99998-1"}));
    EXPECT_EQ(Files::readText(dir / "error_1.txt"), "kept");
    fs::remove_all(dir);
    Files::removeLeftoversIn(dir);  // no folder: nothing to do
}

// A folder where a store's file belongs refused every save for good: it goes
// aside, with what it held, and the file is written; said once in the log.
TEST(Files, AFolderInThePlaceOfTheFileIsMovedAsideAndTheFileWritten) {
    const fs::path dir = platform::testing::testRunFolder("folder-in-place");
    fs::create_directories(dir / "list" / "inside");
    ASSERT_TRUE(Files::writeAtomically(dir / "list" / "inside" / "kept", std::string_view("old")));
    platform::testing::LogCapture log;
    EXPECT_FALSE(Files::read(dir / "list")) << "a folder has no content (the read threw)";

    ASSERT_TRUE(Files::writeAtomically(dir / "list", std::string_view("new")));
    EXPECT_EQ(Files::readText(dir / "list"), "new");
    EXPECT_EQ(Files::readText(dir / "list.damaged-1" / "inside" / "kept"), "old");
    const std::string text = log.text();
    EXPECT_NE(text.find("list was a folder where a file belongs; moved it aside to"), std::string::npos) << text;
    EXPECT_TRUE(platform::testing::temporaryFilesIn(dir).empty());

    ASSERT_TRUE(Files::writeAtomically(dir / "list", std::string_view("newer")));  // a file now: no second line
    EXPECT_EQ(log.text(), text);
}
