/*
 * Checks that member functions exposed by pointer can be called by a selector name. The
 * constructor exposes the members, the FX_SELECTOR entries supply their names, and fxSelector
 * gives the same name back to callers.
 */
#include <gtest/gtest.h>

#include "FXCore/X/Foundation/FXObject.h"

namespace {

class Greeter : public FXObject {
public:
    Greeter() {
        expose<&Greeter::greetWith>();
        expose<&Greeter::reset>();
    }
    FXId greetWith(FXId name, FXId punctuation) {
        return FXId(FXDescription(name) + FXDescription(punctuation));
    }
    void reset() { ++resets; }
    int resets = 0;
};

}  // namespace

// The name is free text tied to the member here; its two colons match the two arguments.
FX_SELECTOR(&Greeter::greetWith, "greet:with:")
FX_SELECTOR(&Greeter::reset, "reset")

TEST(FXSelectorRegistry, AnExposedMemberAnswersTheNameItsEntryGives) {
    auto greeter = std::make_shared<Greeter>();
    EXPECT_EQ(fxSelector<&Greeter::greetWith>(), "greet:with:");
    ASSERT_TRUE(greeter->respondsToSelector("greet:with:"));
    EXPECT_EQ(greeter->argumentsCountForSelector(fxSelector<&Greeter::greetWith>()), 2);
    auto answer = greeter->performSelectorWithObjects(fxSelector<&Greeter::greetWith>(),
                                                      {FXId(std::string("hi")), FXId(std::string("!"))});
    EXPECT_EQ(FXDescription(answer), "hi!");
    greeter->performSelectorWithObjects(fxSelector<&Greeter::reset>(), {});
    EXPECT_EQ(greeter->resets, 1);
    // A name that arrives as data is resolved where it arrives.
    EXPECT_FALSE(greeter->respondsToSelector("greet:"));
}
