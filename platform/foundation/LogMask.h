#pragma once
// Masking of credentials and personal data before they reach a log. The line
// formats themselves belong to the code that writes them; `maskLine` is the
// rule every line passes where it is written.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LogMask {
public:
    using Masker = std::function<std::string(std::string_view)>;

    // The first `keep` characters and "****" ("ab12cdef" gives "ab12****");
    // a token shorter than twice `keep` is all stars. Empty stays empty.
    static std::string maskToken(std::string_view token, std::size_t keep = 4);
    // Passwords and SMS codes: "******" whatever their length. Empty stays empty.
    static std::string maskSecret(std::string_view secret);
    // The first 3 and last 4 digits ("13812345678" gives "138****5678");
    // fewer than 8 digits give "****". Empty stays empty.
    static std::string maskPhone(std::string_view phone);
    // Identity-card numbers: the first 3 and last 4 characters ("330****1234");
    // fewer than 8 characters give "****". Empty stays empty.
    static std::string maskIdentity(std::string_view id);
    // Card and account numbers: "****" and the last 4 digits ("****1234"); a
    // text of 4 digits or fewer is no whole number and stays as it is.
    static std::string maskCard(std::string_view card);
    // Message texts: only their length in characters ("<12 chars>"). Empty stays empty.
    static std::string maskText(std::string_view text);

    // The rule of every log line: personal fields by name (phone numbers,
    // identity and card numbers, message texts) in JSON, in "key=value&..."
    // texts and as XML elements, then phone numbers (11 digits from 13 up, or
    // with 86 before), identity numbers (17 digits and a digit or X, or 15
    // digits, with a birth date) and card numbers (16 to 19 digits) wherever
    // they stand on their own, a percent escape before them counting as none
    // of their digits ("%2213812345678").
    static std::string maskLine(std::string_view line);
    // False when maskLine leaves the line as it is: no field opener and no
    // number that could have a personal shape. One pass, no copy.
    static bool mayChange(std::string_view line);
    // The masker `maskLine` uses for a field of this name, or null when its value is no personal data.
    static const Masker* personalFieldMasker(std::string_view name);

    // `text` with the values of the named fields masked, wherever they stand
    // as "name":value in JSON or as name=value in a "key=value&..." text.
    // Names match regardless of case; a JSON value that is not a text
    // becomes a masked text; null, objects and arrays are left alone.
    static std::string maskFields(std::string_view text, const std::vector<std::string>& fields,
                                  const Masker& masker = &LogMask::maskSecret);
    // The same with a rule that tells, for each field name found, whether its value is masked.
    using NameRule = std::function<bool(std::string_view name)>;
    static std::string maskFields(std::string_view text, const NameRule& isMasked,
                                  const Masker& masker = &LogMask::maskSecret);
    // The same with a masker of its own for each name (null: the value stays).
    // XML elements (<name>value</name>) are matched here too.
    using MaskerRule = std::function<const Masker*(std::string_view name)>;
    static std::string maskFieldsByName(std::string_view text, const MaskerRule& maskerFor);
    // A masker of its own for each name in one pass, JSON and "key=value&..." only, as maskFields.
    // With a `limit`, only the first `limit` bytes of the result are sure to be there (a log line
    // that keeps no more need not mask the rest); they are those of the whole result.
    static std::string maskFieldsByRule(std::string_view text, const MaskerRule& maskerFor,
                                        std::size_t limit = std::string_view::npos);

private:
    static std::string maskFieldsWith(std::string_view text, const NameRule& isMasked, const MaskerRule& maskerFor,
                                      bool xml, std::size_t limit = std::string_view::npos);
};

}  // namespace platform
