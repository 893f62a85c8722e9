/*
 * Checks a vector that holds its first elements within itself and moves to the heap when they
 * outgrow that room. Elements are of a type that counts its live objects, and the tests compare
 * both the texts and that count: the texts show lost or misplaced elements, the count shows leaks
 * and double destructions. The vectors live in inner blocks so that the count can be read after
 * they are gone, when it has to be back at 0.
 */
#include "platform/foundation/InlineVector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::InlineVector;

namespace {

// An element that counts the live ones, so that a leak or a double destruction shows.
struct Counted {
    // Shared by the tests of this file, so one that left it above or below 0 would upset the
    // counts of those after it.
    static inline int live = 0;
    std::string text;
    explicit Counted(std::string t) : text(std::move(t)) { ++live; }
    Counted(const Counted& o) : text(o.text) { ++live; }
    // A move counts as a new object too, because the moved-from one is still destroyed later and
    // takes its own 1 off.
    Counted(Counted&& o) noexcept : text(std::move(o.text)) { ++live; }
    // Assignment neither creates nor ends an object, so the count stays as it is.
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --live; }
    bool operator==(const Counted& o) const { return text == o.text; }
};

std::vector<std::string> texts(const InlineVector<Counted, 2>& v) {
    std::vector<std::string> out;
    for (const auto& c : v) out.push_back(c.text);
    return out;
}

// Texts too long for the string's own room: a copy that shares or loses them shows.
std::string longText(int i) { return "a text longer than a short string holds, number " + std::to_string(i); }

}  // namespace

TEST(InlineVector, KeepsItsFirstElementsInsideAndTheRestOnTheHeapInOrder) {
    {
        InlineVector<Counted, 2> v;
        v.emplace_back(longText(0));
        v.emplace_back(longText(1));
        EXPECT_TRUE(v.isInline());
        EXPECT_EQ(v.capacity(), 2u);
        // The element added is one of the vector's own, moved away as it grows.
        v.push_back(v[0]);
        EXPECT_FALSE(v.isInline());
        for (int i = 3; i < 9; ++i) v.emplace_back(longText(i));
        EXPECT_EQ(v.size(), 9u);
        // The copy of v[0] must hold the full text although adding it made the vector leave its
        // inside room; reading the argument after moving the elements would give an empty or dead
        // string.
        EXPECT_EQ(v[2].text, longText(0));
        EXPECT_EQ(v.back().text, longText(8));
        // Nine, not more: the elements left behind by each growth have been destroyed.
        EXPECT_EQ(Counted::live, 9);
        v.clear();
        EXPECT_EQ(Counted::live, 0);
        v.emplace_back("after clear");
        EXPECT_EQ(texts(v), std::vector<std::string>{"after clear"});
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(InlineVector, CopiesAndMovesInsideOrOnTheHeapLeaveBothSidesWhole) {
    // 0, 1 and 2 elements fit inside, 3 and 7 are on the heap, so both ways of copying and moving
    // are taken, with the full inside room as the edge.
    for (int count : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(count);
        {
            InlineVector<Counted, 2> source;
            for (int i = 0; i < count; ++i) source.emplace_back(longText(i));
            // Taken before the move below, which empties source.
            const auto expected = texts(source);

            InlineVector<Counted, 2> copy(source);
            EXPECT_EQ(texts(copy), expected);
            EXPECT_TRUE(copy == source);

            InlineVector<Counted, 2> moved(std::move(source));
            EXPECT_EQ(texts(moved), expected);
            EXPECT_TRUE(source.empty());
            source.emplace_back("reused");  // a moved-from vector takes elements again
            EXPECT_EQ(texts(source), std::vector<std::string>{"reused"});

            InlineVector<Counted, 2> assigned;
            for (int i = 0; i < 4; ++i) assigned.emplace_back("old");  // on the heap before, given back
            assigned = std::move(moved);
            EXPECT_EQ(texts(assigned), expected);
            assigned = copy;
            EXPECT_EQ(texts(assigned), expected);
            const auto& itself = assigned;
            // Destroying the old elements before copying the new ones would lose them here, as
            // they are the same.
            assigned = itself;  // unchanged
            EXPECT_EQ(texts(assigned), expected);
        }
        EXPECT_EQ(Counted::live, 0);
    }
}

TEST(InlineVector, InsertsAndErasesAnywhereKeepingTheOthersInOrder) {
    {
        InlineVector<Counted, 2> v;
        v.insert(v.end(), Counted("b"));
        v.insert(v.begin(), Counted("a"));
        // The third element exceeds the room for two just as it goes between the others, so
        // growing and shifting happen in one call.
        v.insert(v.begin() + 1, Counted("between"));  // grows onto the heap
        v.insert(v.end(), Counted("c"));
        EXPECT_EQ(texts(v), (std::vector<std::string>{"a", "between", "b", "c"}));
        // erase returns the position of the element that followed the erased one; for the last
        // element that is the new end().
        EXPECT_EQ(v.erase(v.begin() + 1)->text, "b");
        const auto afterLast = v.erase(v.end() - 1);
        EXPECT_EQ(afterLast, v.end());
        v.erase(v.begin());
        EXPECT_EQ(texts(v), std::vector<std::string>{"b"});
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);
}
