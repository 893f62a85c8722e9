/*
 * Checks how bundles find resources and localised strings, and how .strings tables are parsed. The
 * fixture writes a small resources folder and points PELIX_RESOURCES at it, so Bundle::main and
 * Bundle::named answer from files the test made; the MainBundle test reads the application's own
 * resources instead. The StringTable tests mostly feed the parser text held in memory and look at
 * its entries or at the line its exception names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"

using namespace platform;
using platform::testing::LogCapture;
using platform::testing::ScopedEnvironment;

namespace {

// A failed ASSERT here leaves this helper only: the failure is recorded, but the caller carries on
// with its next line.
void write(const fs::path& path, std::string_view text) { ASSERT_TRUE(Files::writeAtomically(path, text)); }

// A resources folder of its own with one bundle, "Sample.bundle".
class BundleFixture : public ::testing::Test {
protected:
    // The counter gives each test in the process a folder of its own, so one test's files cannot
    // satisfy another's lookups.
    void SetUp() override {
        static int counter = 0;
        resources_ = Files::tmpDir() / ("resources-" + std::to_string(++counter));
        fs::path sample = resources_ / "Sample.bundle";
        write(sample / "top.json", "{}");
        write(sample / "zh-Hans.lproj" / "only-localised.png", "png");
        write(sample / "views" / "Cell.json", "{}");
        // "shared" stands in both tables and "topOnly" in this one alone, so a lookup shows both
        // the preference for the language folder and the fallback.
        write(sample / "Localizable.strings", "\"shared\" = \"top\";\n\"topOnly\" = \"from the top\";\n");
        write(sample / "zh-Hans.lproj" / "Localizable.strings", "\"shared\" = \"中文\";\n");
        write(sample / "zh-Hans.lproj" / "Broken.strings", "\"a\" = \"b\"\n\"c\" = ;");
        write(resources_ / "Info.plist", PropertyList::xmlString(Value::object({{"CFBundleVersion", "7"}})));
        env_.emplace("PELIX_RESOURCES", resources_.string());
    }

    fs::path resources_;
    // Optional because the override can be built only in SetUp, once the folder's path is known.
    std::optional<ScopedEnvironment> env_;
};

TEST(MainBundle, InfoValuesOfTheApplication) {
    auto bundle = Bundle::main();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), fs::weakly_canonical(Files::resourcesDir()));
    EXPECT_EQ(bundle->infoValue("CFBundleVersion"), Value("35"));
    EXPECT_EQ(bundle->bundleIdentifier(), "com.dovra.pelix");
    auto shortVersion = bundle->infoValue("CFBundleShortVersionString");
    ASSERT_TRUE(shortVersion && shortVersion->is_string());
    EXPECT_FALSE(shortVersion->get<std::string>().empty());
    EXPECT_EQ(bundle->infoDictionary()["CFBundleIdentifier"], "com.dovra.pelix");
    EXPECT_FALSE(bundle->infoValue("NoSuchKey"));
    EXPECT_EQ(Bundle::main(), bundle) << "one bundle object per folder";
}

TEST_F(BundleFixture, ResourcesByNameTypeAndFolder) {
    auto sample = Bundle::named("Sample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(Bundle::named("Sample.bundle"), sample);
    EXPECT_FALSE(Bundle::named("Missing"));
    EXPECT_FALSE(Bundle::named("../Sample"));
    // The "7" comes from the fixture's Info.plist, so main() follows the resources folder now in
    // force, not the one an earlier test used.
    EXPECT_EQ(Bundle::main()->infoValue("CFBundleVersion"), Value("7"));
    EXPECT_EQ(sample->infoDictionary(), Value::object()) << "a bundle without Info.plist has an empty one";

    const fs::path root = sample->bundlePath();
    struct Case {
        const char* name;
        const char* type;
        const char* subdirectory;
        std::optional<fs::path> expected;
    };
    // The type may come with or without its dot, or inside the name. The language folder is
    // searched unasked, while "views" must be named. Info.plist does exist one level above the
    // bundle, so the last two rows show that a step upwards is refused, not that the file is
    // absent.
    const std::vector<Case> cases = {
        {"top", "json", "", root / "top.json"},
        {"top", ".json", "", root / "top.json"},
        {"top.json", "", "", root / "top.json"},
        {"only-localised", "png", "", root / "zh-Hans.lproj" / "only-localised.png"},
        {"Cell", "json", "views", root / "views" / "Cell.json"},
        {"Cell", "json", "", std::nullopt},
        {"top", "png", "", std::nullopt},
        {"", "json", "", std::nullopt},
        {"../Info", "plist", "", std::nullopt},
        {"Info", "plist", "..", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subdirectory) + "/" + c.name + "." + c.type);
        EXPECT_EQ(sample->pathForResource(c.name, c.type, c.subdirectory), c.expected);
    }
}

TEST_F(BundleFixture, LocalizedStringsPreferTheLanguageFolderAndFallBack) {
    auto sample = Bundle::named("Sample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->localizedString("shared"), "中文");
    EXPECT_EQ(sample->localizedString("topOnly"), "from the top");
    // A key found nowhere comes back as itself, unless the caller gives a default.
    EXPECT_EQ(sample->localizedString("absent"), "absent");
    EXPECT_EQ(sample->localizedString("absent", "Localizable", "default text"), "default text");
    // The key exists in Localizable, but a lookup does not stray from the table it was given.
    EXPECT_EQ(sample->localizedString("shared", "NoSuchTable", "x"), "x");

    LogCapture log;
    EXPECT_EQ(sample->localizedString("a", "Broken", "fallback"), "fallback");
    EXPECT_NE(log.text().find("Broken.strings"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("line 2"), std::string::npos) << log.text();
}

TEST(StringTable, ParsesEscapesCommentsAndEncodings) {
    const std::string text = R"(/* A comment with "quotes" = ; */
// a line comment
"plain" = "value";
"escapes"="tab\tnewline\nquote\" apostrophe\' backslash\\ octal\101";
"unicode" = "\U4E2D\u6587 \UD83D\UDE00 lone \UD800.";
unquoted_key.1 = bare-value;
"key alone";
"multi
line" = "spans
lines"; "plain" = "replaced";
)";
    auto entries = StringTable::parse(text);
    // "plain" is given twice and the later value wins, which is why six entries remain at the end,
    // not seven.
    EXPECT_EQ(entries["plain"], "replaced");
    // Octal 101 is 65, the letter A.
    EXPECT_EQ(entries["escapes"], "tab\tnewline\nquote\" apostrophe' backslash\\ octalA");
    // Two \U escapes forming a surrogate pair join into one character; a lone surrogate becomes
    // U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(entries["unicode"], "中文 😀 lone \xEF\xBF\xBD.");
    EXPECT_EQ(entries["unquoted_key.1"], "bare-value");
    EXPECT_EQ(entries["key alone"], "key alone");
    EXPECT_EQ(entries["multi\nline"], "spans\nlines");
    EXPECT_EQ(entries.size(), 6u);

    // The outer braces of a dictionary are optional.
    EXPECT_EQ(StringTable::parse("{ \"a\" = \"b\"; }"), (StringTable::Entries{{"a", "b"}}));
    EXPECT_TRUE(StringTable::parse("  /* nothing */ ").empty());

    // UTF-16 little-endian with a byte-order mark, as the phone's tools write it.
    std::string utf16 = "\xFF\xFE";
    // Writes each unit low byte first. The emoji takes two units, so the decoder has to join a
    // surrogate pair here too.
    for (char16_t unit : std::u16string(u"\"k\" = \"中😀\";")) {
        utf16 += char(unit & 0xFF);
        utf16 += char(unit >> 8);
    }
    EXPECT_EQ(StringTable::parse(utf16)["k"], "中😀");
    EXPECT_EQ(StringTable::parse("\xEF\xBB\xBF\"k\" = \"v\";")["k"], "v");
}

TEST(StringTable, MalformedTablesNameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"a\" = \"b\"", "line 1"},           // no semicolon
        {"\"a\" = \"b\";\n\"c\" \"d\";", "line 2"},
        {"\"a\" = ;", "line 1"},
        {"\n\n\"a\" = \"unterminated;", "line 3"},
        {"/* open comment", "line 1"},
        {"\"a\" = \"b\";\n}", "line 2"},
        {"{ \"a\" = \"b\"; ", "line 1"},
        {"\"a\" = \"\\U\";", "line 1"},
        {"\xFF\xFE\x41", "odd length"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            StringTable::parse(text);
            // Reached only if parse raised nothing.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), StringTable::kExceptionName);
            EXPECT_NE(e.reason().find(where), std::string::npos) << e.reason();
        }
    }
    // Unlike parse, load reports a missing file through the Error argument and an empty result.
    Error error;
    EXPECT_FALSE(StringTable::load(Files::tmpDir() / "missing.strings", &error));
    EXPECT_EQ(error.code, StringTable::Unreadable);
}

}  // namespace
