/*
 * Tests the number generator, the wrappers that compare and hash the objects they hold, and the
 * helpers that call methods by selector name. Named serves as the object in most of this: it has
 * value equality, a copy method and selectors with and without a result, and its calls counter
 * shows whether a method really ran.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "FXCore/X/Foundation/FXNumberIDGenerator.h"
#include "FXCore/X/Foundation/FXObjectWrappers.h"
#include "FXCore/X/Foundation/NSObjectAdditions.h"

namespace {

class Named : public FXObject {
public:
    explicit Named(std::string n) : name(std::move(n)) {
        // Methods can be called by name only if they are exposed; absent: below is not, and yields
        // an empty result.
        exposeSelector("noResult", &Named::noResult);
        exposeSelector("grow:", &Named::grow);
        exposeSelector("name", &Named::nameValue);
        exposeSelector("isCalled:", &Named::isCalled);
    }
    // Equality goes by name alone and ignores calls. The hash uses the same field, so equal
    // objects have equal hashes, as hashed lookups require.
    bool isEqual(const FXObject& other) const override {
        auto o = dynamic_cast<const Named*>(&other);
        return o && o->name == name;
    }
    std::size_t hash() const override { return std::hash<std::string>()(name); }
    // The copy takes over the name but starts with calls at 0.
    std::shared_ptr<FXObject> copyObject() override { return std::make_shared<Named>(name); }
    void noResult() { ++calls; }
    void grow(FXId array) {
        ++calls;
        // any_cast needs exactly this type; a value holding anything else throws
        // std::bad_any_cast. The caller therefore passes the shared pointer to the list, not the
        // list.
        auto list = std::any_cast<std::shared_ptr<FXArray>>(array);
        list->push_back(FXWrap(std::make_shared<Named>("late")));
    }
    FXId nameValue() { return FXId(name); }
    // Compares the description of the argument, so a string matches when its text is the name.
    FXId isCalled(FXId n) { return FXId(FXDescription(n) == name); }
    std::string name;
    int calls = 0;
};

}  // namespace

TEST(FXNumberIDGenerator, RunsFromOneAndWrapsPastTheInvalidNumbers) {
    FXNumberIDGenerator generator(true);
    EXPECT_EQ(generator.numberID().value(), 1u);
    EXPECT_EQ(generator.numberID().value(), 2u);
    // Two below the largest 32-bit value. The next number, 4294967294, is the last valid one;
    // 4294967295 and 0 are both invalid, so the one after it is 1.
    generator.setCurrentAllocID(4294967293u);
    EXPECT_EQ(generator.numberID().value(), 4294967294u);
    EXPECT_EQ(generator.numberID().value(), 1u);
    for (auto [n, valid] : std::vector<std::pair<std::uint32_t, bool>>{{0, false}, {0xFFFFFFFFu, false}, {1, true},
                                                                       {4294967294u, true}})
        EXPECT_EQ(FXNumberIDGenerator::isValidNumberID(n), valid) << n;
}

TEST(FXWrappers, EqualityFollowsEachWrappersRule) {
    std::unordered_map<FXNumberIDWrapper, int> table{{FXNumberIDWrapper::wrapperWithID(7), 1}};
    // Looked up with a second wrapper, so the entry is found by the value 7 and not by identity.
    EXPECT_EQ(table.count(FXNumberIDWrapper(7)), 1u);
    // A wrapped 7 and a plain 7 are different values, as the types differ.
    EXPECT_FALSE(FXIsEqual(FXId(FXNumberIDWrapper(7)), FXId(7)));
    EXPECT_FALSE(FXIsEqual(FXId(FXNumberIDWrapper(7)), FXId{}));

    auto a = std::make_shared<Named>("same"), b = std::make_shared<Named>("same");
    // Retain and copy wrappers go by the value of what they hold, so a and b, two objects with the
    // name same, count as equal. The assign wrapper further down compares identity and tells them
    // apart.
    EXPECT_EQ(FXObjectRetainWrapper(FXWrap(a)), FXObjectRetainWrapper(FXWrap(b)));
    EXPECT_EQ(FXObjectCopyWrapper(FXWrap(a)), FXObjectCopyWrapper(FXWrap(b)));
    EXPECT_EQ(FXObjectRetainWrapper(FXId(std::string("t"))), FXObjectRetainWrapper(FXId(std::string("t"))));
    EXPECT_FALSE(FXObjectAssignWrapper(a) == FXObjectAssignWrapper(b));
    EXPECT_EQ(FXObjectAssignWrapper(a), FXObjectAssignWrapper(a));
    EXPECT_EQ(FXObjectAssignWrapper(nullptr), FXObjectAssignWrapper(nullptr));
    // Two empty values are unequal in a retain wrapper, though two null pointers are equal in an
    // assign wrapper.
    EXPECT_FALSE(FXObjectRetainWrapper(FXId{}) == FXObjectRetainWrapper(FXId{}));
    EXPECT_EQ(std::hash<FXObjectRetainWrapper>()(FXObjectRetainWrapper(FXWrap(a))),
              std::hash<FXObjectRetainWrapper>()(FXObjectRetainWrapper(FXWrap(b))));
}

TEST(FXWrappers, ACopyWrapperKeepsItsValueWhenTheOriginalChanges) {
    auto original = std::make_shared<Named>("before");
    auto wrapper = FXObjectCopyWrapper::wrapperWithObject(FXWrap(original));
    original->name = "after";
    EXPECT_EQ(FXCast<Named>(wrapper.object())->name, "before");
    auto copy = wrapper;  // copying the wrapper copies the object again
    EXPECT_NE(FXCast<Named>(copy.object()).get(), FXCast<Named>(wrapper.object()).get());
}

TEST(NSObjectAdditions, PerformsWhatResponderHaveAndYieldsNilOtherwise) {
    auto named = std::make_shared<Named>("n");
    // A method without a result yields an empty value, just like a missing method. Only the calls
    // counter below tells the two apart.
    EXPECT_FALSE(NSObjectAdditions::performSelectorWithObjectWithObjectWithObject(FXWrap(named), "noResult", {}, {}, {})
                     .has_value());
    EXPECT_EQ(named->calls, 1);
    EXPECT_FALSE(NSObjectAdditions::performSelectorWithObjectWithObjectWithObjectWithObjectWithObjectWithObjectWithObject(
                     FXWrap(named), "absent:", {}, {}, {}, {}, {}, {}, {})
                     .has_value());
    // A plain string is not an FXObject and has no selectors; the call yields an empty value and
    // does not throw.
    EXPECT_FALSE(NSObjectAdditions::performSelectorWithObjectWithObjectWithObject(FXId(std::string("text")), "noResult",
                                                                                  {}, {}, {})
                     .has_value());
}

TEST(NSArrayAdditions, WalksASnapshotAndSkipsNonResponders) {
    auto list = std::make_shared<FXArray>();
    auto first = std::make_shared<Named>("first");
    list->push_back(FXWrap(first));
    list->push_back(FXId(std::string("no methods")));
    // The list is its own argument, so grow: appends to it during the pass. It goes from two
    // elements to three, and the third is not called because the pass walks the elements present
    // at the start.
    NSArrayAdditions::performWithObject(*list, "grow:", FXId(list));
    EXPECT_EQ(first->calls, 1);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(FXCast<Named>((*list)[2])->calls, 0) << "an element added during the pass was visited";

    // The search has to get past the string in the middle, which has no name selector, to reach
    // the third element.
    EXPECT_EQ(FXCast<Named>(NSArrayAdditions::objectWithValueForKey(*list, FXId(std::string("late")), "name"))->name,
              "late");
    EXPECT_EQ(NSArrayAdditions::objectWithClass<Named>(*list), first);
    EXPECT_TRUE(NSArrayAdditions::containsObjectWithSelector(*list, FXId(std::string("late")), "isCalled:"));
    EXPECT_FALSE(NSArrayAdditions::containsObjectWithSelector(*list, FXId(std::string("none")), "isCalled:"));
    // Unlike performWithObject, this call does not skip the string element: an element that lacks
    // the selector makes it throw.
    EXPECT_THROW(NSArrayAdditions::makeObjectsPerformSelectorWithObjectWithObject(*list, "noResult", {}, {}),
                 std::exception);
}
