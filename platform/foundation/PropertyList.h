#pragma once
// Property lists in XML and binary form, converted to and from Value.
//
// How the property-list types map onto Value (every reader and writer of
// bundle files, defaults and records relies on this):
//   dictionary  -> object (keys in file order)
//   array       -> array
//   string      -> string (UTF-8)
//   integer     -> number_integer (signed 64 bits; a Value holding an unsigned
//                  number above INT64_MAX is refused on writing)
//   real        -> number_float, also when it has no fraction: a real 2.0
//                  stays a real and an integer 2 stays an integer
//   boolean     -> boolean
//   data        -> binary (Value::binary(bytes))
//   date        -> an object with the single key "$date" holding seconds since
//                  1970-01-01 UTC as a real; see date(), isDate(), dateSeconds().
//                  Binary lists keep microseconds, XML lists whole seconds (the
//                  XML form has no fraction). Dates must fall between 1933 and
//                  2068, the range the date field of the library can hold.
//                  (The library reads a binary date in the last second before
//                  2001-01-01 as the same fraction after it.)
//   UID         -> read as the object {"CF$UID": n}, as the XML form shows it;
//                  such an object is written back as a plain dictionary.
// null has no property-list form: writing it is refused. So is a string or a
// key holding a NUL character, which the format cannot carry, or one that is
// not valid UTF-8, which would not read back. Reading refuses both the same way.
//
// Malformed input raises Exception "PropertyListError", or gives an Error of
// domain "PropertyList" through the load/tryParse forms; it never crashes.
// Nesting deeper than kMaxDepth is refused both ways.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

class PropertyList {
public:
    enum class Format { Xml, Binary };

    static constexpr const char* kExceptionName = "PropertyListError";
    static constexpr const char* kErrorDomain = "PropertyList";
    enum ErrorCode : long { Unreadable = 1, Malformed = 2, NotRepresentable = 3, WriteFailed = 4 };
    static constexpr int kMaxDepth = 256;

    // Either form, told apart by the "bplist00" magic. Raises PropertyListError.
    static Value parse(const Bytes& data);
    static Value parse(std::string_view data);
    // The same, with the failure as an Error (code Malformed).
    static std::optional<Value> tryParse(const Bytes& data, Error* error = nullptr);

    // Raises PropertyListError (NotRepresentable) for what has no property-list form.
    static Bytes serialize(const Value& value, Format format = Format::Xml);
    static std::string xmlString(const Value& value);
    // Whether serialize() would accept `value`; `why` says what is wrong.
    static bool isPropertyList(const Value& value, std::string* why = nullptr);

    // A missing or unreadable file is Unreadable, bad content Malformed.
    static std::optional<Value> load(const std::filesystem::path& path, Error* error = nullptr);
    // Writes atomically; false with the Error on failure.
    static bool save(const Value& value, const std::filesystem::path& path, Format format = Format::Xml,
                     Error* error = nullptr);

    static bool isBinary(const Bytes& data);

    static Value date(double secondsSince1970);
    static bool isDate(const Value& value);
    // Raises PropertyListError when `value` is not a date.
    static double dateSeconds(const Value& value);
};

}  // namespace platform
