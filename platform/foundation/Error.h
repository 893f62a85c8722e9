#pragma once
#include <ostream>
#include <string>

namespace platform {

// An error reported to a caller as a value.
struct Error {
    std::string domain;
    long code = 0;
    std::string message;

    bool operator==(const Error&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Error& e) {
    return out << e.domain << " " << e.code << ": " << e.message;
}

}  // namespace platform
