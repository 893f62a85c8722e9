#pragma once
// The byte range a stand-in serves for a request's "Range" header.
#include <cstddef>
#include <optional>
#include <string>

namespace sandbox {

struct ByteRange {
    std::size_t first, last;
    bool satisfiable() const { return first <= last; }
};

// One "bytes=a-b", "bytes=a-" or "bytes=-n" range against a body of `size`,
// its end cut at the body's last byte. Nothing for several ranges or a
// malformed header; first > last when unsatisfiable.
std::optional<ByteRange> parseByteRange(const std::string& header, std::size_t size);

}  // namespace sandbox
