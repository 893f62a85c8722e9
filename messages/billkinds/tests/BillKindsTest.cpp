// The table of bill kinds holds together: what each row names is there (its
// pictures in resources/, its texts in the string tables, its messages among
// the known message types), and no two rows share what tells them apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "messages/billkinds/BillKinds.h"
#include "messages/core/MessageTypeRegistry.h"
#include "platform/foundation/Files.h"

namespace fs = std::filesystem;
using billkinds::kBillKinds;

namespace {

// The path is built from the source directory given at compile time, so the tests do not depend on
// the directory they are started in.
const fs::path kResources = fs::path(PELIX_SOURCE_DIR) / "resources";

// The keys of every string table of every language.
std::set<std::string> stringKeys() {
    // The keys of all languages go into one set, so a key counts as present once any table of any
    // language has it.
    std::set<std::string> keys;
    // Matches a quoted key at the start of a line, followed by an equals sign. The key may contain
    // escaped characters such as \" and is captured without its outer quotes.
    const std::regex entry(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*=)re");
    for (const auto& language : fs::directory_iterator(kResources)) {
        if (language.path().extension() != ".lproj") continue;
        for (const auto& table : fs::directory_iterator(language.path())) {
            if (table.path().extension() != ".strings") continue;
            // A table that cannot be read counts as empty and adds no keys.
            std::istringstream lines(platform::Files::readText(table.path()).value_or(""));
            std::smatch m;
            for (std::string line; std::getline(lines, line);)
                if (std::regex_search(line, m, entry)) keys.insert(m[1].str());
        }
    }
    return keys;
}

// Either the double-size picture or the plain one is enough.
bool pictureExists(const std::string& name) {
    return fs::exists(kResources / (name + "@2x.png")) || fs::exists(kResources / (name + ".png"));
}

TEST(BillKinds, WhatEachKindNamesIsThere) {
    const auto keys = stringKeys();
    // Without this stop, an empty set would report every text of every kind as missing and hide
    // the real cause.
    ASSERT_GT(keys.size(), 100u) << "the string tables were not read";
    const auto& registry = messages::MessageTypeRegistry::shared();
    for (const auto& kind : kBillKinds) {
        SCOPED_TRACE(kind.name);
        for (const char* picture : {kind.recordPicture, kind.carouselPicture})
            EXPECT_TRUE(pictureExists(picture)) << "no picture " << picture << " in resources/";
        const auto& t = kind.texts;
        // An empty key means that the kind shows no such text, as with water's wrongNumber, and is
        // skipped.
        for (const char* key : {t.title, t.numberLabel, t.placeholder, t.wrongNumber, t.savedAccounts, t.consumption, t.recordFee, t.carouselTip})
            if (*key) {
                EXPECT_TRUE(keys.count(key)) << "no text " << key << " in the string tables";
            }
        EXPECT_TRUE(registry.entryFor(kind.messages.companies)) << kind.messages.companies;
        EXPECT_TRUE(registry.entryFor(kind.messages.bill)) << kind.messages.bill;
        // The order travels as plain JSON and is registered under that transport, so the default
        // lookup used for the other two would not do.
        EXPECT_TRUE(registry.entryFor(kind.messages.order, messages::Transport::PlainJson)) << kind.messages.order;
        // These two are only checked for not being empty; whether the screen class exists is not
        // tested here.
        EXPECT_TRUE(*kind.historyKey && *kind.billScreen);
    }
}

TEST(BillKinds, NoTwoKindsShareWhatTellsThemApart) {
    std::set<std::string> names, histories;
    std::set<int> costTypes, slots;
    for (const auto& kind : kBillKinds) {
        // insert reports false in second if the value is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        EXPECT_TRUE(histories.insert(kind.historyKey).second) << kind.historyKey;
        EXPECT_TRUE(costTypes.insert(kind.costType).second) << kind.name;
        EXPECT_TRUE(slots.insert(kind.carouselSlot).second) << kind.name;
        // The lookups return the first matching row, so comparing addresses proves that each row
        // is found by its own values.
        EXPECT_EQ(billkinds::named(kind.name), &kind);
        EXPECT_EQ(billkinds::ofCostType(kind.costType), &kind);
        EXPECT_EQ(billkinds::inCarouselSlot(kind.carouselSlot), &kind);
    }
    // The query's cost types and the home's tip places count from 1 and 0 with no gap.
    const int count = int(std::size(kBillKinds));
    // As the values are distinct, the smallest and the largest are enough: three different whole
    // numbers from 1 to 3 leave no gap.
    EXPECT_EQ(*costTypes.begin(), 1);
    EXPECT_EQ(*costTypes.rbegin(), count);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), count - 1);
    EXPECT_EQ(billkinds::named("petrol"), nullptr);
    EXPECT_EQ(billkinds::ofCostType(0), nullptr);
}

}  // namespace
