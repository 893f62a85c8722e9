#pragma once
// The names of the exceptions the UI classes raise.

namespace platform::detail {

inline constexpr const char* kInconsistency = "NSInternalInconsistencyException";
inline constexpr const char* kBadArgument = "NSInvalidArgumentException";

}  // namespace platform::detail
