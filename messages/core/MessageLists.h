#pragma once
// What the generated message headers call inline: reading a list element by
// its index and appending a range of elements or of pointers to them. The rest
// of what the generated classes call is in MessageCodec.h, which only their
// definitions include, so that a change there compiles no reader of a message.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <google/protobuf/repeated_ptr_field.h>

namespace messages::detail {

[[noreturn]] void raiseIndexOutOfRange(std::int64_t index, std::size_t count);
[[noreturn]] void raiseNullElement();

template <class T>
const T& element(const google::protobuf::RepeatedPtrField<T>& list, std::int32_t index) {
    if (index < 0 || index >= list.size()) raiseIndexOutOfRange(index, static_cast<std::size_t>(list.size()));
    return list.Get(index);
}

template <class T>
const T& itemOf(const T& item) {
    return item;
}

// Elements handed over as the pointers that build() returns.
template <class T, class P>
    requires(!std::is_same_v<std::remove_cvref_t<P>, T>) && requires(const P& p) {
        { *p } -> std::convertible_to<const T&>;
        static_cast<bool>(p);
    }
const T& itemOf(const P& pointer) {
    if (!pointer) raiseNullElement();
    return *pointer;
}

template <class T, class Range>
void appendAll(google::protobuf::RepeatedPtrField<T>& list, const Range& items) {
    for (const auto& item : items) list.Add()->CopyFrom(itemOf<T>(item));
}

}  // namespace messages::detail
