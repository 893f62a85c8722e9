#pragma once
// String tables (".strings" files) in the phone's text format:
//
//     /* comment */  // comment to the end of the line
//     "key" = "value";
//     plainKey = "value with \"escapes\"\n and \U4E2D";
//     "key alone";                       (the value is the key)
//
// optionally wrapped in { }. Escapes: \n \t \r \" \' \\ \a \b \f \v, octal
// \ooo and \Uhhhh / \uhhhh (UTF-16 units, surrogate pairs joined); any other
// escaped character stands for itself. Files may be UTF-8 or UTF-16 with a
// byte-order mark. A later entry of the same key replaces an earlier one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

namespace platform {

class StringTable {
public:
    using Entries = std::map<std::string, std::string>;

    static constexpr const char* kExceptionName = "StringTableError";
    static constexpr const char* kErrorDomain = "StringTable";
    enum ErrorCode : long { Unreadable = 1, Malformed = 2 };

    // Raises Exception "StringTableError" naming the line of the fault.
    static Entries parse(std::string_view bytes);
    // A missing file is Unreadable, bad content Malformed.
    static std::optional<Entries> load(const std::filesystem::path& path, Error* error = nullptr);
};

}  // namespace platform
