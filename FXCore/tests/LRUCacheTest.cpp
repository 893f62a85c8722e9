/*
 * Checks a bounded cache that orders its entries by last use and hands an evicted entry back to
 * the caller. Reads and writes both move a key to the newest place, and setObjectForKey returns
 * the entry pushed out, if there was one. The last test covers a cache that copies its values.
 */
#include <gtest/gtest.h>

#include "FXCore/X/Foundation/FXLRULimitCache.h"
#include "FXCore/X/Foundation/FXObject.h"

namespace {
// Gives a missing value a visible text, so a failed lookup shows up in the comparison instead of
// throwing from any_cast.
std::string text(const FXId& v) { return v.has_value() ? std::any_cast<std::string>(v) : "<nil>"; }
FXId s(const char* v) { return FXId(std::string(v)); }

class Box : public FXObject {
public:
    explicit Box(int v) : value(v) {}
    std::shared_ptr<FXObject> copyObject() override { return std::make_shared<Box>(value); }
    int value;
};
}  // namespace

TEST(FXLRULimitCache, EvictsTheLeastRecentlyUsedAndReportsIt) {
    FXLRULimitCache cache(false, 2, false);
    EXPECT_FALSE(cache.setObjectForKey(s("A"), "a"));
    EXPECT_FALSE(cache.setObjectForKey(s("B"), "b"));
    // Reading "a" makes "b" the oldest entry, so "b" is the one that "c" pushes out.
    EXPECT_EQ(text(cache.objectForKey("a")), "A");
    auto evicted = cache.setObjectForKey(s("C"), "c");
    ASSERT_TRUE(evicted);
    EXPECT_EQ(evicted->key, "b");
    EXPECT_EQ(text(evicted->value), "B");
    EXPECT_EQ(cache.allKeysFromNewestToOldest(), (std::vector<std::string>{"c", "a"}));

    // replacing an existing key in a full cache evicts nothing
    EXPECT_FALSE(cache.setObjectForKey(s("A2"), "a"));
    EXPECT_EQ(cache.allKeysFromNewestToOldest(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(text(cache.oldestItem()->value()), "C");

    // Lowering the capacity trims at once from the oldest end: "c" goes and "a" stays.
    cache.setCapability(1);
    EXPECT_EQ(cache.allKeysFromNewestToOldest(), std::vector<std::string>{"a"});
    cache.removeAllObjects();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.capability(), 1);
    cache.removeObjectForKey("missing");
}

TEST(FXLRULimitCache, ZeroAndNegativeCapacities) {
    FXLRULimitCache none(true, 0, false);
    // With capacity 0 nothing is stored, yet a pair comes back with neither key nor value.
    auto pair = none.setObjectForKey(s("v"), "k");
    ASSERT_TRUE(pair);
    EXPECT_FALSE(pair->key);
    EXPECT_FALSE(pair->value.has_value());
    EXPECT_EQ(none.count(), 0u);

    FXLRULimitCache unbounded(false, -1, false);
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(unbounded.setObjectForKey(FXId(i), std::to_string(i)));
    EXPECT_EQ(unbounded.count(), 300u);
}

TEST(FXLRULimitCache, ACopyingCacheIsolatesItsValues) {
    FXLRULimitCache cache(false, 4, true);
    auto box = std::make_shared<Box>(1);
    cache.setObjectForKey(FXWrap(box), "k");
    box->value = 2;
    // Copies are made on both storing and reading, so neither changing the original to 2 nor
    // changing the read object to 3 reaches the cached 1.
    auto read = FXCast<Box>(cache.objectForKey("k"));
    EXPECT_EQ(read->value, 1);
    read->value = 3;
    EXPECT_EQ(FXCast<Box>(cache.objectForKey("k"))->value, 1);
}
