/*
 * Checks that JSON text keeps the order in which keys were added, and that a value JSON cannot
 * carry gives no text at all.
 */
#include "platform/foundation/JsonText.h"

#include "platform/foundation/Value.h"

#include <cmath>

#include <gtest/gtest.h>

using platform::Value;
using platform::jsonText;

TEST(JsonText, WritesDictionariesAndArraysInTheirOrderAndRefusesWhatJsonCannotCarry) {
    Value ordered = Value::object();
    ordered["z"] = 1;
    ordered["a"] = Value::array({"一", 2.5});
    EXPECT_EQ(jsonText(ordered), std::optional<std::string>("{\n  \"z\": 1,\n  \"a\": [\n    \"一\",\n    2.5\n  ]\n}"));
    EXPECT_EQ(jsonText(Value::array()), std::optional<std::string>("[]"));
    // Plain text, a number and null are refused at the top level; NaN, bytes that are not UTF-8
    // and binary are refused inside a container too.
    for (const Value& refused : {Value("text"), Value(3), Value(nullptr), Value{{"n", std::nan("")}},
                                 Value{{"bad", std::string("\xff\xfe")}}, Value::array({Value::binary({1, 2})})})
        EXPECT_EQ(jsonText(refused), std::nullopt) << refused.type_name();
}
