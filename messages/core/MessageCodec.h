#pragma once
// What the generated message, builder and root classes call in their
// definitions: the memoised size, serialisation into one buffer, decoding and
// each file's extension registry. The generated headers include only the list
// helpers (MessageLists.h). The error names and the registry's own class,
// which only their callers need, are in MessageSupport.h.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>

#include <google/protobuf/message.h>

#include "messages/core/MessageLists.h"
#include "platform/foundation/Bytes.h"

namespace google::protobuf {
class FileDescriptor;
}  // namespace google::protobuf

namespace messages {

class ExtensionRegistry;

namespace detail {

[[noreturn]] void raiseUninitialized();

// The encoded length, computed now (this also fills the runtime's cached sizes
// that writeWithCachedSizes relies on).
std::int32_t measure(const google::protobuf::Message& message);

// A built (sealed) message never changes, so its size is computed once and
// kept; a message still open to protoc's own setters is measured every time.
std::int32_t serializedSize(const google::protobuf::Message& message, std::atomic<std::int32_t>& memo,
                            bool sealed);

// One buffer of exactly `size` bytes, filled in place. `size` comes from
// serializedSize, which left the runtime's cached sizes in step with it.
platform::Bytes writeWithCachedSizes(const google::protobuf::Message& message, std::int32_t size);

// The length as a varint, then the encoding.
platform::Bytes writeDelimited(const google::protobuf::Message& message, std::int32_t size);

// Decodes `size` bytes into `into`; a later occurrence of a field replaces the
// earlier value, unknown fields are kept. Malformed input raises InvalidProtocolBuffer.
void mergeFromBytes(google::protobuf::Message& into, const std::uint8_t* data, std::size_t size);

// One length-prefixed message from a stream, reading nothing beyond it;
// nothing at a clean end of input. A truncated one raises InvalidProtocolBuffer.
std::optional<platform::Bytes> readDelimited(std::istream& input);

// Every extension that the file declares, at file level or inside its messages.
void registerFileExtensions(ExtensionRegistry& registry, const google::protobuf::FileDescriptor* file);

// The file's registry of those extensions, made once.
const ExtensionRegistry& fileExtensionRegistry(const google::protobuf::FileDescriptor* file);

template <class T>
T& mutableElement(google::protobuf::RepeatedPtrField<T>& list, std::int32_t index) {
    if (index < 0 || index >= list.size()) raiseIndexOutOfRange(index, static_cast<std::size_t>(list.size()));
    return *list.Mutable(index);
}

template <class T>
void mergeInto(T& result, const T& other) {
    if (&other == &T::default_instance()) return;
    if (&other == &result) {
        const T copy(other);
        result.MergeFrom(copy);
        return;
    }
    result.MergeFrom(other);
}

}  // namespace detail
}  // namespace messages
