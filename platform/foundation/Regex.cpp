#include "platform/foundation/Regex.h"

#include <fmt/format.h>
#include <unicode/regex.h>
#include <unicode/utext.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Text.h"

namespace platform {
namespace {

uint32_t icuFlags(RegexOption options) {
    const auto has = [&](RegexOption o) { return (static_cast<unsigned>(options) & static_cast<unsigned>(o)) != 0; };
    uint32_t flags = 0;
    if (has(RegexOption::CaseInsensitive)) flags |= UREGEX_CASE_INSENSITIVE;
    if (has(RegexOption::AllowCommentsAndWhitespace)) flags |= UREGEX_COMMENTS;
    if (has(RegexOption::IgnoreMetacharacters)) flags |= UREGEX_LITERAL;
    if (has(RegexOption::DotMatchesLineSeparators)) flags |= UREGEX_DOTALL;
    if (has(RegexOption::AnchorsMatchLines)) flags |= UREGEX_MULTILINE;
    if (has(RegexOption::UseUnicodeWordBoundaries)) flags |= UREGEX_UWORD;
    return flags;
}

struct UTextCloser {
    void operator()(UText* t) const { utext_close(t); }
};

// A matcher reading the UTF-8 text in place, so that its positions are byte offsets.
struct Matching {
    std::unique_ptr<UText, UTextCloser> input;
    std::unique_ptr<icu::RegexMatcher> matcher;

    Matching(const icu::RegexPattern& pattern, std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        input.reset(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
        matcher.reset(pattern.matcher(status));
        if (U_FAILURE(status) || !matcher)
            throw Exception("InvalidRegularExpression", "matcher: " + icu_support::errorName(status));
        matcher->reset(input.get());
    }
};

// UTF-16 offsets of byte offsets that mostly come in rising order.
class Utf16Cursor {
public:
    explicit Utf16Cursor(std::string_view text) : text_(text) {}
    std::size_t at(std::size_t byte) {
        if (byte < byte_) byte_ = units_ = 0;
        units_ += Text::utf16Length(text_.substr(byte_, byte - byte_));
        byte_ = byte;
        return units_;
    }

private:
    std::string_view text_;
    std::size_t byte_ = 0, units_ = 0;
};

}  // namespace

std::optional<std::string> RegexMatch::group(std::size_t index) const {
    if (index >= groups.size() || !groups[index]) return std::nullopt;
    return groups[index]->text;
}

Regex::Regex(std::string_view pattern, RegexOption options) {
    Error error;
    auto compiled = compile(pattern, options, &error);
    if (!compiled) throw Exception("InvalidRegularExpression", error.message);
    *this = std::move(*compiled);
}

std::optional<Regex> Regex::compile(std::string_view pattern, RegexOption options, Error* error) {
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu_support::unicode(pattern), icuFlags(options), where, status));
    if (U_FAILURE(status) || !compiled) {
        if (error) {
            *error = Error{"Regex", static_cast<long>(status),
                           fmt::format("{} in \"{}\" at offset {}", icu_support::errorName(status), pattern,
                                       where.offset)};
        }
        return std::nullopt;
    }
    return Regex(std::string(pattern), std::move(compiled));
}

bool Regex::matches(std::string_view text) const {
    Matching m(*compiled_, text);
    UErrorCode status = U_ZERO_ERROR;
    const bool whole = m.matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

template <class Visit>
void Regex::forEachMatch(std::string_view text, std::size_t from, Visit visit) const {
    if (from > text.size()) return;
    Matching m(*compiled_, text);
    Utf16Cursor utf16(text);
    UErrorCode status = U_ZERO_ERROR;
    bool found = m.matcher->find(static_cast<int64_t>(from), status);
    while (found && U_SUCCESS(status)) {
        RegexMatch match;
        const int32_t count = m.matcher->groupCount();
        for (int32_t g = 0; g <= count; ++g) {
            const int64_t begin = m.matcher->start64(g, status);
            const int64_t end = m.matcher->end64(g, status);
            if (begin < 0 || end < begin) {
                match.groups.emplace_back();
                continue;
            }
            RegexGroup group;
            group.begin = static_cast<std::size_t>(begin);
            group.end = static_cast<std::size_t>(end);
            group.text = std::string(text.substr(group.begin, group.end - group.begin));
            group.utf16Location = utf16.at(group.begin);
            group.utf16Length = Text::utf16Length(group.text);
            match.groups.push_back(std::move(group));
        }
        utf16.at(match.range().begin);
        if (!visit(match)) return;
        found = m.matcher->find(status);
    }
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text, std::size_t from) const {
    std::optional<RegexMatch> first;
    forEachMatch(text, from, [&](RegexMatch& match) {
        first = std::move(match);
        return false;
    });
    return first;
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
    std::vector<RegexMatch> all;
    forEachMatch(text, 0, [&](RegexMatch& match) {
        all.push_back(std::move(match));
        return true;
    });
    return all;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
    Matching m(*compiled_, text);
    const icu::UnicodeString with = icu_support::unicode(replacement);
    icu::UnicodeString out;
    UErrorCode status = U_ZERO_ERROR;
    while (m.matcher->find(status) && U_SUCCESS(status)) {
        m.matcher->appendReplacement(out, with, status);
        if (U_FAILURE(status)) {
            throw Exception("InvalidReplacement", fmt::format("\"{}\" for pattern \"{}\": {}", replacement, pattern_,
                                                              icu_support::errorName(status)));
        }
    }
    m.matcher->appendTail(out);
    return icu_support::utf8(out);
}

std::string Regex::replaceAll(std::string_view text,
                              const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string out;
    std::size_t copied = 0;
    forEachMatch(text, 0, [&](RegexMatch& match) {
        out.append(text.substr(copied, match.range().begin - copied));
        out += replacement(match);
        copied = match.range().end;
        return true;
    });
    out.append(text.substr(copied));
    return out;
}

}  // namespace platform
