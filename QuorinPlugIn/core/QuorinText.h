#pragma once
// Text conversions the plug-in's requests and replies share.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace QuorinText {

// The integer value of a decimal text as the platform's text reader gives it:
// leading blanks, an optional sign and the digits that follow; 0 when there
// are none. A negative value reads as 0 here.
std::uint64_t unsignedValue(std::string_view text);
// Fen as yuan with exactly two decimals: 1234 gives "12.34".
std::string yuan(std::uint64_t fen);
// A flag text: true when, after leading blanks, sign and zeros, it begins
// with 1 to 9, "Y", "y", "T" or "t".
bool flag(std::string_view text);
// "&", "<" and ">" as entity references.
std::string xmlEscaped(std::string_view text);
// The record's field of that name; "" when it has none.
std::string field(const std::map<std::string, std::string>& record, const char* name);

}  // namespace QuorinText
