/*
 * Drives FXTraceLog and FXTraceConfig against real files and reads the results back as text. A
 * message that passes the level of its category is formatted, handed to the background thread and
 * appended to the current file, whose content moves to a numbered file once it is full. The first
 * test works on the shared configuration, so it has to drain that thread before reading; the
 * others build configurations over Documents folders of their own and call outputMessage directly,
 * which shows its effect at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/tests/FXTestSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are, so texts compare byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // The order of a directory_iterator is unspecified; sorting makes the result comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A configuration of its own, in a fresh folder standing in for Documents.
std::shared_ptr<FXTraceConfig> freshConfig(const std::string& name) {
    auto docs = platform::testing::testHome() / ("trace-" + name);
    fs::remove_all(docs);  // a repeated test finds no files of its earlier run
    fs::create_directories(docs);
    return std::make_shared<FXTraceConfig>(docs.string());
}

}  // namespace

TEST(FXTraceLog, LevelsFollowTheApplicationsSettingsAndLinesHaveTheirFormat) {
    auto config = FXTraceConfig::config();
    auto background = FXThreadManager::shareManager()->backgroundThread();
    // With the defaults, level 4 is dropped everywhere.
    EXPECT_FALSE(FXTraceLogPasses(4, "DUZeruvuvoz"));
    // The level is a ceiling: a message passes when its number is not above the limit.
    EXPECT_TRUE(FXTraceLogPasses(3, "DUZeruvuvoz"));

    config->setTraceDirMockName("log");
    config->setTraceLevel(4);
    config->setOutputConsole(false);
    config->setCatchUncatchedException(false);
    config->setMaxTraceLogCount(9);
    // A category's own limit goes before the general one. FrameworkX stops at 3 while other
    // categories go up to 4, so of the three messages below only the FrameworkX one of level 4 is
    // dropped.
    config->setTraceLevelForCategory(3, "FrameworkX");
    ASSERT_TRUE(config->lockConfig(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE")));
    // The folder name was changed before the first message, so no folder of the default name has
    // been made.
    EXPECT_FALSE(fs::exists(fs::path(FXUtils::documentPath()) / "FXTrace"));

    FXTraceLog(4, "/src/FXCore/Dropped.mm", 1, "-[A b]", "FrameworkX", "dropped %d", 1);
    FXTraceLog(3, "/src/FXCore/Kept.mm", 42, "-[Kept run:]", "FrameworkX", "kept %@ %d", std::string("x"), 7);
    FXTraceLog(4, "/src/Disk.mm", 9, "-[Disk go]", "DUZeruvuvoz", "debug %s", "line");
    // Without the drain the file could be read before the lines have arrived in it.
    fxDrain(background);

    auto text = readAll(fs::path(FXUtils::documentPath()) / "log" / "FXTracing.log");
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[Kept\.mm:42\]\[-\[Kept run:\]\]\[)" +
                    std::to_string(config->currentPid()) + R"(:[0-9a-f]+\]\[FrameworkX\]\[Info\] kept x 7\n)");
    EXPECT_TRUE(std::regex_search(text, line)) << text;
    EXPECT_NE(text.find("[DUZeruvuvoz][Debug] debug line\n"), std::string::npos);

    // Locked settings ignore setters until unlocked with the same key.
    config->setTraceLevel(0);
    EXPECT_EQ(config->traceLevel(), 4);
    // A second lock with another key is refused while the first one holds, and it does not replace
    // the key: the first key still unlocks below.
    EXPECT_FALSE(config->lockConfig(std::string("OTHER")));
    EXPECT_FALSE(config->unlockConfig(std::string("WRONG")));
    EXPECT_FALSE(config->unlockConfig(std::nullopt));
    EXPECT_TRUE(config->unlockConfig(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE")));
    EXPECT_TRUE(config->unlockConfig(std::string("anything")));  // not locked
    // A lock needs a key. Without one nothing is locked, so the setter that follows takes effect.
    EXPECT_FALSE(config->lockConfig(std::nullopt));
    config->setTraceLevel(3);
    EXPECT_EQ(config->traceLevel(), 3);
}

TEST(FXTraceConfig, SwitchesFullFilesAndKeepsOnlyTheNewestOnes) {
    auto config = freshConfig("rotate");
    // With a limit of 5 bytes each line written below fills the file, so each later call switches
    // first. Five lines make four switches, and the limit of two keeps the files of the last two.
    config->setSwitchFileSize(5);
    config->setMaxTraceLogCount(2);
    const fs::path dir = config->traceLogDirPath();
    config->outputMessage("0123456789A\n");  // one line may overrun the size
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"FXTracing.log"});
    config->outputMessage("second\n");  // finds the file full: switch first
    EXPECT_EQ(readAll(dir / "FXTracing.log"), "second\n");
    ASSERT_EQ(config->switchedFileList().size(), 1u);
    EXPECT_EQ(readAll(config->switchedFileList()[0]), "0123456789A\n");

    config->outputMessage("third line\n");
    config->outputMessage("fourth line\n");
    config->outputMessage("fifth line\n");
    auto kept = config->switchedFileList();
    // The list runs from oldest to newest; the fifth line is not in it, as it is still in the
    // current file.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(readAll(kept[0]), "third line\n");
    EXPECT_EQ(readAll(kept[1]), "fourth line\n");
    // Two switched files and the current one: the older switched files are gone from the disk, not
    // just from the list.
    EXPECT_EQ(namesIn(dir).size(), 3u);
    // names of switches within one second differ by one in their counter
    auto a = fs::path(kept[0]).stem().string(), b = fs::path(kept[1]).stem().string();
    // The counter is the last two digits of the stem. The comparison is modulo 100 because 99 is
    // followed by 00.
    int ca = std::stoi(a.substr(a.size() - 2)), cb = std::stoi(b.substr(b.size() - 2));
    EXPECT_EQ((ca + 1) % 100, cb);
}

TEST(FXTraceConfig, SwitchedFileNamesAndTheirCounterWrap) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so a tm_mon of 4 is printed as 05. Each
    // part is padded to two digits after the year, and the counter 7 closes the name as 07.
    t.tm_year = 2016 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 30;
    EXPECT_EQ(FXTraceConfig::switchedFileName(t, 7), "FXTrace2016050409053007.log");

    auto config = freshConfig("counter");
    std::vector<int> counters;
    // 101 paths give 100 steps, so the step from 99 to 0 is passed wherever the counter began.
    for (int i = 0; i < 101; ++i) {
        auto path = config->generateSwitchedFilePath();
        ASSERT_TRUE(path);
        auto stem = fs::path(*path).stem().string();
        counters.push_back(std::stoi(stem.substr(stem.size() - 2)));
    }
    for (std::size_t i = 1; i < counters.size(); ++i) EXPECT_EQ(counters[i], (counters[i - 1] + 1) % 100);
}

TEST(FXTraceConfig, AStaleSnapshotCountsAsTheNewestSwitchedFile) {
    auto docs = platform::testing::testHome() / "trace-stale";
    fs::create_directories(docs / "FXTrace");
    // Created out of order, so the order expected below has to come from the list: the file ending
    // in 00, the one ending in 01, then the snapshot.
    for (auto name : {"LastCatchedException.snap", "FXTrace2016050409053001.log", "FXTrace2016050409053000.log"})
        std::ofstream(docs / "FXTrace" / name) << "x";
    // Built after the files exist, so it has to find them in the folder and cannot know them from
    // its own switches.
    FXTraceConfig config(docs.string());
    auto list = config.switchedFileList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(fs::path(list[0]).filename(), "FXTrace2016050409053000.log");
    EXPECT_EQ(fs::path(list[2]).filename(), "LastCatchedException.snap");
}

TEST(FXTraceConfig, MovingTheDirectoryDeletesTheOldOne) {
    auto config = freshConfig("move");
    auto old = fs::path(config->traceLogDirPath());
    config->outputMessage("line\n");
    config->setTraceDirMockName("FXTrace");  // same name: nothing happens
    EXPECT_TRUE(fs::exists(old / "FXTracing.log"));
    config->setTraceDirMockName("log");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(config->traceDirMockName(), "log");
    config->outputMessage("moved\n");
    // The move does not carry earlier text along: the new file holds just the line written after
    // it.
    EXPECT_EQ(readAll(old.parent_path() / "log" / "FXTracing.log"), "moved\n");
}

TEST(FXTraceConfig, WritesEachExceptionSnapshotOnce) {
    auto config = freshConfig("snap");
    auto e = std::make_exception_ptr(platform::Exception("Misuse Framework", "first"));
    config->writeExceptionSnapshot(e);
    auto text = readAll(config->exceptionFilePath());
    EXPECT_NE(text.find("Last exception catched date:"), std::string::npos);
    EXPECT_NE(text.find("\nException name:Misuse Framework, description:first\n\nCall stack:\n"), std::string::npos);
    // Deleting the file first tells the two cases apart: had the second call written, the file
    // would be back.
    fs::remove(config->exceptionFilePath());
    config->writeExceptionSnapshot(e);  // the same exception again, as the uncaught handler would
    EXPECT_FALSE(fs::exists(config->exceptionFilePath()));
    // A different exception is written again. One that is not a platform::Exception gives its
    // what() text as the description.
    config->writeExceptionSnapshot(std::make_exception_ptr(std::runtime_error("second")));
    EXPECT_NE(readAll(config->exceptionFilePath()).find("description:second"), std::string::npos);
}

// The trace file goes on with the lines written once room is back, whether the
// disk filled while it was open or was full when the folder was to be made.
TEST(FXTraceConfig, LinesAreWrittenAgainOnceAFullDiskHasRoom) {
    using platform::testing::SmallFilesystem;
    // Outside a small file system the test ends here and counts as passed.
    if (!platform::testing::onASmallFilesystem()) return;
    const auto docs = SmallFilesystem::root() / "Documents";
    fs::create_directories(docs);
    {
        FXTraceConfig config(docs.string());
        config.outputMessage("before\n");
        ASSERT_TRUE(SmallFilesystem::fill());
        // The file is already open, so room runs out within this line and part of it stays in the
        // file.
        config.outputMessage(std::string(64 * 1024, 'x') + "\n");
        SmallFilesystem::unfill();
        config.outputMessage("after\n");
        const auto text = readAll(config.currentFilePath());
        EXPECT_EQ(text.rfind("before\n", 0), 0u);
        // What the full disk cut short is ended: the next line starts a line of its own.
        EXPECT_TRUE(text.ends_with("x\nafter\n")) << text.substr(text.size() > 80 ? text.size() - 80 : 0);
    }
    // The second half needs the folder gone, so that the new configuration has to make it on a
    // full disk. The block above has ended the first configuration before its folder is removed.
    fs::remove_all(docs / kFXTraceDefaultDirName);
    ASSERT_TRUE(SmallFilesystem::fill());
    FXTraceConfig config(docs.string());
    EXPECT_FALSE(config.dirPrepared());
    // A line that finds no folder is dropped, not held back: the file later contains just the line
    // written after it.
    config.outputMessage("lost\n");
    SmallFilesystem::unfill();
    // Nothing else is called between the return of room and this check, so dirPrepared itself
    // tries again to make the folder.
    EXPECT_TRUE(config.dirPrepared());
    config.outputMessage("kept\n");
    EXPECT_EQ(readAll(config.currentFilePath()), "kept\n");
}
