#pragma once
// The game's JSON writer: a dictionary or list as indented UTF-8 text.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class JSON_chengzhang {
public:
    // Nothing for what JSON cannot carry, and for anything but a dictionary or list.
    static std::optional<std::string> toJson(const platform::Value* object);
};
