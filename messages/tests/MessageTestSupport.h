#pragma once
// What the message tests share: bytes as the spaced upper-case hexadecimal
// the byte examples are written in, and the name of a raised error.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"

namespace messages::testing {

inline std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

// One byte example of a table: what it shows, how to make the bytes, and the
// bytes it must give.
struct ByteExample {
    const char* what;
    std::function<std::vector<std::uint8_t>()> bytes;
    std::string expected;
};

// The name of the platform::Exception that `action` raises, or "" for none.
template <class F>
std::string raisedName(F&& action, std::string* reason = nullptr) {
    try {
        action();
    } catch (const platform::Exception& e) {
        if (reason != nullptr) *reason = e.reason();
        return e.name();
    }
    return "";
}

// Whether the class offers the delimited parse (some classes of the family lack it).
template <class T>
constexpr bool hasDelimitedParse = requires(std::istream& in) { T::parseDelimitedFromInputStream(in); };

}  // namespace messages::testing
