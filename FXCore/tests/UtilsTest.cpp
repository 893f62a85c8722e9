/*
 * Checks FXUtils and FXPinyinTranslator by their results: folders and files on disk, text helpers
 * against fixed values or patterns, and a table of characters with the spelling each must yield.
 * The folder checks depend on their order, since later ones use entries that earlier ones made
 * below the same document path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "FXCore/X/Foundation/FXPinyinTranslator.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Files.h"

namespace fs = std::filesystem;

TEST(FXUtils, FolderOperations) {
    fs::path docs = FXUtils::documentPath();
    // Fails because the parent is missing; recursiveCreateDirectoryInDocument makes the levels in
    // between as well.
    EXPECT_FALSE(FXUtils::makeSurePathExisted((docs / "missing-parent" / "child").string()));
    EXPECT_TRUE(FXUtils::recursiveCreateDirectoryInDocument("a/b/c"));
    EXPECT_TRUE(fs::is_directory(docs / "a" / "b" / "c"));
    // A dot and an empty part add no level, so this gives x/y.
    EXPECT_TRUE(FXUtils::recursiveCreateDirectoryInDocument("./x//y"));
    EXPECT_TRUE(fs::is_directory(docs / "x" / "y"));
    // An absolute path inside Documents is used as it is and not appended to Documents a second
    // time.
    EXPECT_TRUE(FXUtils::recursiveCreateDirectoryInDocument((docs / "abs" / "inside").string()));
    EXPECT_TRUE(fs::is_directory(docs / "abs" / "inside"));

    std::ofstream(docs / "plain") << "x";
    // An existing entry is enough, even when it is a file and not a folder.
    EXPECT_TRUE(FXUtils::makeSurePathExisted((docs / "plain").string()));
    EXPECT_TRUE(FXUtils::removeItemAtPath((docs / "a").string()));
    EXPECT_FALSE(fs::exists(docs / "a"));
    // Removing what is not there counts as success, while marking it below fails.
    EXPECT_TRUE(FXUtils::removeItemAtPath((docs / "never-there").string()));

    EXPECT_FALSE(FXUtils::addSkipBackupAttributeToItemAtPath((docs / "never-there").string()));
    EXPECT_FALSE(FXUtils::addSkipBackupAttributeToItemAtPath(""));
    EXPECT_TRUE(FXUtils::addSkipBackupAttributeToItemAtPath((docs / "plain").string()));
}

TEST(FXUtils, TextsAndFacts) {
    EXPECT_EQ(FXUtils::getTrimString("  a b  "), "a b");
    // Only blanks are trimmed; tabs stay.
    EXPECT_EQ(FXUtils::getTrimString("\ta b\t"), "\ta b\t");
    EXPECT_EQ(FXUtils::getTrimString(""), "");
    EXPECT_EQ(FXUtils::getTrimString("   "), "");
    EXPECT_TRUE(std::regex_match(FXUtils::createUUID(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_NE(FXUtils::createUUID(), FXUtils::createUUID());
    EXPECT_TRUE(std::regex_match(FXUtils::getCurrentStandardTimeStamp(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")));
    EXPECT_EQ(FXUtils::deviceNameForMachine("x86_64"), "simulator");
    EXPECT_EQ(FXUtils::deviceNameForMachine("iPhone4,1"), "iPhone 4s");
    EXPECT_EQ(FXUtils::deviceNameForMachine("iPhone9,9"), "unknown(iPhone9,9)");
    EXPECT_EQ(FXUtils::getDeviceName(), FXUtils::getDeviceName());
    EXPECT_EQ(FXUtils::getSystemVersion(), "iOS " + FXUtils::systemVersionNumber());
    // The bound also catches a wrong unit: a value in seconds would be about a thousand times too
    // small.
    EXPECT_GT(FXUtils::milliSecondsFromEpoc(), 1500000000000ull);
}

TEST(FXPinyinTranslator, SpellsReadingsInUpperCase) {
    FXPinyinTranslator::initailizeCharacterLibrary();
    FXPinyinTranslator::initailizeCharacterLibrary();  // a second call changes nothing
    struct Case {
        const char* text;
        const char* pinyin;
    } cases[] = {
        {"中国 ab1", "ZHONGGUO AB1"}, {"的", "DI"},     {"了", "LIAO"}, {"长", "ZHANG"},
        {"行", "XING"},               {"重", "ZHONG"},  {"乐", "YUE"},  {"和", "HUO"},
        {"\u00e9", "\u00c9"},         {"\ud55c", ""},   {"\u5185", ""}, {"", ""},
    };
    // A character with several readings gives one fixed reading, such as ZHONG for 重. Latin
    // letters are put in upper case, é included, and characters without a spelling vanish from the
    // result.
    for (const auto& c : cases) EXPECT_EQ(FXPinyinTranslator::translateToPinyin(c.text), c.pinyin) << c.text;
}
