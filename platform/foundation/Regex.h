#pragma once
// Unicode regular expressions (ICU syntax, close to Perl's) over UTF-8 text.
// Match positions are given both as UTF-8 byte offsets into the text and as
// UTF-16 ranges, which is how the phone's text ranges count.
// A Regex is immutable and may be shared between threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uversion.h>

#include "platform/foundation/Error.h"

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace platform {

enum class RegexOption : unsigned {
    None = 0,
    CaseInsensitive = 1u << 0,
    AllowCommentsAndWhitespace = 1u << 1,
    IgnoreMetacharacters = 1u << 2,  // the pattern is a literal text
    DotMatchesLineSeparators = 1u << 3,
    AnchorsMatchLines = 1u << 4,     // ^ and $ at every line
    UseUnicodeWordBoundaries = 1u << 6,
};

constexpr RegexOption operator|(RegexOption a, RegexOption b) {
    return static_cast<RegexOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct RegexGroup {
    std::size_t begin = 0, end = 0;           // UTF-8 byte offsets
    std::size_t utf16Location = 0, utf16Length = 0;
    std::string text;
};

struct RegexMatch {
    // Index 0 is the whole match; a group that took no part is absent.
    std::vector<std::optional<RegexGroup>> groups;

    const RegexGroup& range() const { return *groups.at(0); }
    const std::string& text() const { return groups.at(0)->text; }
    // The text of group `index`; nothing when it took no part or does not exist.
    std::optional<std::string> group(std::size_t index) const;
};

class Regex {
public:
    // Raises Exception "InvalidRegularExpression" for a pattern that does not
    // compile; for patterns that come from outside, use compile().
    explicit Regex(std::string_view pattern, RegexOption options = RegexOption::None);
    static std::optional<Regex> compile(std::string_view pattern, RegexOption options = RegexOption::None,
                                        Error* error = nullptr);

    const std::string& pattern() const { return pattern_; }

    // The whole text matches.
    bool matches(std::string_view text) const;
    // Somewhere in the text.
    bool contains(std::string_view text) const { return firstMatch(text).has_value(); }
    // The first match at or after byte offset `from`.
    std::optional<RegexMatch> firstMatch(std::string_view text, std::size_t from = 0) const;
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const { return allMatches(text).size(); }

    // Replaces every match by `replacement`, in which $n stands for group n
    // and a backslash takes the next character literally. Raises Exception
    // "InvalidReplacement" for a reference to a group the pattern lacks.
    std::string replaceAll(std::string_view text, std::string_view replacement) const;
    std::string replaceAll(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const;

private:
    Regex(std::string pattern, std::shared_ptr<const icu::RegexPattern> compiled)
        : pattern_(std::move(pattern)), compiled_(std::move(compiled)) {}
    template <class Visit>
    void forEachMatch(std::string_view text, std::size_t from, Visit visit) const;

    std::string pattern_;
    std::shared_ptr<const icu::RegexPattern> compiled_;
};

}  // namespace platform
