#pragma once
// A property list of the game's files as a dictionary (engine-internal).
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace cocos2d {

std::optional<platform::Value> loadPlistDictionary(const std::string& filename);
// "{{x,y},{w,h}}" and "{x,y}" texts of sprite sheets; zeros where unreadable.
void parseNumbers(const std::string& text, float* out, int count);

}  // namespace cocos2d
