#pragma once
// Numbers read from JSON values where the value may turn out to be null:
// null reads as zero instead of failing.
#include "platform/foundation/ValueForward.h"

class NSNullNullCast {
public:
    // Null and values without a number read as 0; a number as itself; a text
    // by its leading decimal number ("42abc" is 42), as a text's intValue does.
    static int intValue(const platform::Value& value);
    static float floatValue(const platform::Value& value);
};
