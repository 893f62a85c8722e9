#pragma once
// The plug-in's six-character entry of SMS codes: an edit, typed or pasted,
// is taken only while the field then holds six characters at most, and the
// screen's button is on exactly when six stand.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

namespace SixCharacterEntry {

inline constexpr std::size_t kLength = 6;

struct Edit {
    bool taken;  // the field takes it
    bool full;   // six characters stand once it is made (or, refused, already)
};

// An insertion or a replacement by text; a deletion (no text) is the screen's own.
inline Edit insertion(const platform::TextField& field, platform::Range range, const std::string& text) {
    const std::size_t held = platform::utf16::length(field.text());
    const std::size_t after = held - std::min(range.length, held) + platform::utf16::length(text);
    const bool taken = after <= kLength;
    return {taken, (taken ? after : held) >= kLength};
}

}  // namespace SixCharacterEntry
