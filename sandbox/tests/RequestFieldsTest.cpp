// A request's fields read by name: text and number only where the request
// holds that kind, and nothing (no crash, no insertion) for a name it lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "sandbox/RequestFields.h"

using platform::Value;
using sandbox::RequestFields;

namespace {

TEST(RequestFields, ReadsEachFieldAsTheKindItHolds) {
    const RequestFields fields(Value{{"cellphone", "13800000000"}, {"amount", 12.5}, {"empty", ""}, {"list", {1, 2}}});
    const struct {
        const char* name;
        std::optional<std::string> text;
        std::optional<double> number;
        bool has;
    } cases[] = {
        {"cellphone", "13800000000", std::nullopt, true},
        {"amount", std::nullopt, 12.5, true},
        {"empty", "", std::nullopt, true},  // present and empty is not absent
        {"list", std::nullopt, std::nullopt, true},
        {"absent", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fields.field(c.name), c.text) << c.name;
        EXPECT_EQ(fields.number(c.name), c.number) << c.name;
        EXPECT_EQ(fields.has(c.name), c.has) << c.name;
    }
    EXPECT_TRUE(fields["absent"].is_null());
    EXPECT_EQ(fields["list"], Value({1, 2}));
    EXPECT_EQ(fields.size(), 4u);  // reading an absent name added nothing
}

TEST(RequestFields, ARequestThatIsNoObjectHasNoFields) {
    for (const Value& body : {Value::array({"a"}), Value("text"), Value()}) {
        const RequestFields fields(body);
        EXPECT_FALSE(fields.has("a")) << body.dump();
        EXPECT_EQ(fields.field("a"), std::nullopt) << body.dump();
        EXPECT_TRUE(fields["a"].is_null()) << body.dump();
        EXPECT_EQ(fields.all(), body);
    }
    EXPECT_EQ(RequestFields().dump(), "{}");
}

}  // namespace
