#pragma once
// Small tests on texts that many of the component's files make alike.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"

namespace ndtext {

// Set and not empty.
inline bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

inline bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// More than `limit` UTF-16 units; nothing is never longer.
inline bool longer(const std::optional<std::string>& text, std::size_t limit) {
    return text && platform::Text::utf16Length(*text) > limit;
}

}  // namespace ndtext
