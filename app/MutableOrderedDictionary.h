#pragma once
// Additions for signed query strings to the insertion-ordered dictionary
// (platform::Value objects keep their keys in insertion order).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/ValueForward.h"

class MutableOrderedDictionary {
public:
    // The same entries, inserted in ascending order of the keys compared
    // character by character (UTF-16 units), case-sensitive. A value that is
    // not a dictionary gives an empty one.
    static platform::Value sortMutableDictionary(const platform::Value& dictionary);
    // The entries (key, value) of a dictionary in that order, without copying them.
    static std::vector<std::pair<const std::string*, const platform::Value*>> sortedEntries(
        const platform::Value& dictionary);

    // The pairs of a URL's query, or of a bare query text: the text between
    // the first and second "?" (the whole text when it has none), split at
    // "&", each piece at "=" (key, value; further "=" parts dropped). A piece
    // without "=" is skipped. Later pairs replace earlier ones. Values stay
    // as written (no percent-decoding).
    static platform::Value parseDictWithURL(std::string_view url);
};
