#pragma once
// Small readers the coin screens share: texts of the string table, fields of
// a reply that may come as text or number, and how a phone number is shown.
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/foundation/Bundle.h"

namespace cointext {

using platform::localized;
// The string table's formats: each "%@", "%d" or "%lu" takes the next argument as text.
std::string format(const std::string& format, std::initializer_list<std::string> arguments);
// A field as text: a string as it is, a number as written; nothing otherwise.
std::optional<std::string> text(const platform::Value& object, const char* key);
// "+%.2fMB" (or with the given sign) when the text reads as a decimal number.
std::optional<std::string> megabytes(const std::optional<std::string>& count, char sign = '+');
// A present, non-null field as text: a string as it is, anything else as
// written in JSON; nothing when absent or null.
std::optional<std::string> presentText(const platform::Value& object, const char* key);
// The number of characters (not bytes) of UTF-8 text.
std::size_t characterCount(const std::string& text);
// The first `n` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t n);
// 11-character text as its first three characters, "****" and the rest from the eighth.
std::string masked(const std::string& text);

}  // namespace cointext
