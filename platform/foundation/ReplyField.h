#pragma once
// The fields of a reply schema: each field's name with where it stands, so that
// the client that reads a reply and the stand-in that writes it share one name.
#include <cstdint>
#include <string>

namespace platform::reply {

// An attribute of an element, read as text.
struct Attribute {
    const char* name;
};

// A child element holding a value of type T (text or a number).
template <class T>
struct Child {
    const char* name;
};
using TextChild = Child<std::string>;
using NumberChild = Child<std::int64_t>;

// An element that holds other fields.
struct Element {
    const char* name;
};

// A header of an HTTP reply.
struct Header {
    const char* name;
};

}  // namespace platform::reply
